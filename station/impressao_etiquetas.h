#pragma once

// TF_ImpressaoEtiquetas, "Saída da Produção": the production-output station,
// the window in which an operator weighs and labels the boxes that leave a
// production line.
//
// This header declares the whole window: its areas and components, the state
// shared by the station's operations, and every operation's entry point. The
// code lives in one file per area:
//
//   inicio.cpp          creation, show, close, destruction, parameters, timers
//   janela.cpp          the areas and components (how the window looks)
//   modos.cpp           operating modes, the key map, F1, the enabling rules,
//                       the print date and the multiple-labels switch
//   selecao_balanca.cpp the workstation's scale list and chooser at start-up
//   pesagem.cpp         weighing: the scale connections and the chooser, the
//                       weights panel showing the core's reading (gross/tare/net
//                       as numbers, core::Pesagem), the lamps, request mode and
//                       the weight file
//   ordens.cpp          production orders: the order search, the order combo,
//                       the production day, item closing (core/ordens.h)
//   linha_processo.cpp  the change of line and of process
//   grade_produtos.cpp  the product grid of lines that work in stages
//   entrada_produto.cpp the product entry: the product edit and its readers,
//                       the product search, leaving the edit, internal
//                       labels, the piece count (the core's entrada.h)
//   taras.cpp           tares, containers and rods, standard weight, the
//                       shelf check and the terminal's last boxes (core::Taras)
//   lote.cpp            the production lot, its button and the lot dialog
//   lotes_abate.cpp     the slaughter lots of the box and of a listed box
//                       (both over the core's lotes.h)
//   emissao.cpp         the label issue: the confirmation, the request handed
//                       to the label service and what the window does on its
//                       reports, the date and traceability controls (rules in
//                       regras_emissao.h)
//   pendentes.cpp       entry points of operations still to come: each one
//                       names the operation that replaces it
//
// Each further operation (weighing, orders and products, lots, product entry,
// tares, label issue, reversal, ...) adds its own .cpp that defines the
// entry points declared here and takes them out of pendentes.cpp.
//
// The window reads its context (line, process, company, kind of production,
// reversal rights, printer port, user, peripheral settings) from the login
// form that opened it, for as long as it runs. The station's state, rules and
// statements live in its core (core/estacao.h): the modes, the company's
// parameters and the kind of production in estacao(), the orders in ordens(),
// the product entry in entrada(), the production and slaughter lots in
// lotes(), the scale and its reading in pesagem(), the tares in taras().

#include "station/companheiros.h"
#include "station/core/entrada.h"
#include "station/core/estacao.h"
#include "station/core/lotes.h"
#include "station/core/ordens.h"
#include "station/core/pesagem.h"
#include "station/core/regras.h"
#include "station/core/requisicao.h"
#include "station/core/taras.h"

#include "db/query.h"
#include "devices/captura_balanca.h"
#include "devices/leitura_balanca.h"
#include "devices/parametrizacao.h"
#include "dialogs/base_forms.h"
#include "dialogs/modal.h"
#include "labels/gera_etiqueta.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;
class QTcpSocket;
class QToolButton;

namespace db {
class QueryModel;
}

namespace devices {
class FiltroPacotes;
class PortaSerial;
class TBalanca;
} // namespace devices

namespace dialogs {
class TDBLookupComboBox;
class TF_ImpressaoEtiquetasMensagem;
class TF_MensagemPadrao;
} // namespace dialogs

namespace env {
class Timer;
}

namespace labels {
class ServicoEtiquetas;
} // namespace labels

namespace login {
class TF_ImpressaoEtiquetasLogin;
}

namespace station {

class TChaveDupla;
class TNumEdit;
class TRotuloClicavel;

// Ordering of the product grid (the index of cmbClassificar).
using TOrdemProdutosProcesso = core::TOrdemProdutosProcesso;

class TF_ImpressaoEtiquetas : public dialogs::TF_Single_Form5 {
    Q_OBJECT
public:
    // FormCreate. The login form owns the window and stays underneath it; the
    // module's label service and memory outlive it.
    TF_ImpressaoEtiquetas(login::TF_ImpressaoEtiquetasLogin &login, labels::ServicoEtiquetas &servico,
                          core::MemoriaModulo &memoria);
    // FormDestroy.
    ~TF_ImpressaoEtiquetas() override;

    login::TF_ImpressaoEtiquetasLogin &F_Login;
    // The module's label service: the window queues its label requests there,
    // shows the worker's messages and follows its reports while it is open.
    labels::ServicoEtiquetas &ServicoEtiquetas;

    // ------------------------------------------------------------ tool bars
    QToolButton *B_SaldoProducao = nullptr;         // "Saldo &Produção"
    QToolButton *btnEtqPallet = nullptr;            // "Etq. Pallet"
    QToolButton *btnCarregarGRF = nullptr;          // "&Carregar GRF"
    QToolButton *btnLerPreEtiqueta = nullptr;       // "<F9> &Ler Pré-Etiqueta"
    QWidget *ToolBar2 = nullptr;                    // the mode buttons
    QToolButton *B_Producao = nullptr;              // "<F1> Pr&odução"
    QToolButton *btnProduto = nullptr;              // "<F2> Produto"
    QToolButton *B_UltimaEtiqueta = nullptr;        // "<F8> Última Etq"
    QToolButton *B_SegundaVia = nullptr;            // "<F10>2ª &Via"
    QToolButton *B_Estorno = nullptr;               // "<F11>&Estorno"
    QToolButton *b_EstornaUltimaEtiqueta = nullptr; // "<Alt+F11>&Est. Última"
    QToolButton *B_Tara = nullptr;                  // "<Alt+F6>Tara"
    QToolButton *B_Lote = nullptr;                  // "<Alt+F9>&Lote"
    QToolButton *B_Reprocessamento = nullptr;       // "<F7>Repro&cessar"
    QFrame *pnlParar = nullptr;
    QToolButton *b_parar = nullptr; // "<F12> Parar"
    QAction *Replicar1 = nullptr;   // pop-up menu "Replicar", Alt+F3: no action

    // ------------------------------------------------------------ main panel
    QFrame *Panel3 = nullptr;                                // line, process, order, scale, order label, lot, user
    dialogs::TDBLookupComboBox *DBLookupComboBox2 = nullptr; // the login's line list
    QFrame *pnlProcesso = nullptr;
    dialogs::TDBLookupComboBox *cmbProcessoDetalhe = nullptr; // the login's process list
    dialogs::TDBLookupComboBox *cmbPrioridadeOP = nullptr;    // the order list (Q_OrdemProducao)
    QLabel *lblBalanca = nullptr;                             // "Balança"
    dialogs::TDBLookupComboBox *cmbBalanca = nullptr;         // the workstation's scales (qryBalanca)
    TChaveDupla *StatusBalanca = nullptr;                     // lamp: the scale is connected
    QFrame *pnlEtiqueta = nullptr;
    QLineEdit *edtEtiqueta = nullptr;         // "Etiqueta O.P(F7)"
    QLabel *Label22 = nullptr;                // production lot number
    QLabel *Label16 = nullptr;                // production lot description
    QLabel *Label17 = nullptr;                // production lot detail
    QLabel *Label14 = nullptr;                // user
    QLabel *Label15 = nullptr;                // kind of production
    QGroupBox *gbRastreabilidadePc = nullptr; // "Rastreabilidade Peças"

    // ------------------------------------------------------------ entry area
    QLineEdit *Edit2 = nullptr;               // product code
    QToolButton *SpeedButton1 = nullptr;      // "Pesquisa Produto"
    QSpinBox *AdrockSpinEdit1 = nullptr;      // "Peças (F3)"
    QDateEdit *AdrockDateTimeEdit1 = nullptr; // print date
    QCheckBox *Checkbox_Data = nullptr;
    TRotuloClicavel *lblDataImpressao = nullptr; // "&Data Impressão"
    QCheckBox *cbDataFixa = nullptr;
    TRotuloClicavel *lblFixar = nullptr; // "&Fixar"
    QFrame *pnlDataAbate = nullptr;      // "Data Abate(Rep.)"
    QDateEdit *cxDataAbateRep = nullptr;
    QGroupBox *GroupBox2 = nullptr;           // "Taras"
    QLabel *lblEmbalagem = nullptr;           // PESO_EMBALAGEM of Q_Tara
    QLabel *lblEmbalagemPlastica = nullptr;   // PESO_EMBALAGEM_PLASTICA
    QLabel *lblEmbalagemIndividual = nullptr; // EMBALAGEM_INDIVIDUAL
    QLabel *lblEmbalagemColetiva = nullptr;   // EMBALAGEM_COLETIVA
    QLabel *lblCarretilha = nullptr;
    QLabel *lblGancheira = nullptr;
    QFrame *pnlTaraRecipienteIndustrial = nullptr;
    dialogs::TDBLookupComboBox *cmbRecipienteIndustrial = nullptr;
    TNumEdit *edtVaras = nullptr; // rods, no decimals
    QLabel *lblTaraRecipiente = nullptr;
    QLabel *lblTaraVara = nullptr;

    // ------------------------------------------------------------ weights panel
    QFrame *PnlPesos = nullptr;
    QLabel *lblPesoBruto = nullptr;            // "Peso Bruto"
    QLabel *lblTara = nullptr;                 // "Tara"
    QLabel *lblPesoLiq = nullptr;              // "Peso Líquido"
    QCheckBox *CheckBox5 = nullptr;            // "Peso Padrão"
    QCheckBox *cbPesoPadraoVariavel = nullptr; // "&Peso Padrão Variável"
    TNumEdit *ndtPesoPadrao = nullptr;         // standard weight, 3 decimals
    QCheckBox *CheckBox2 = nullptr;            // "&Pesagem Automática"
    QCheckBox *CheckBox1 = nullptr;            // "&Múltiplas Etiquetas"
    QPushButton *BitBtn3 = nullptr;            // the confirm button
    TChaveDupla *b_Liga = nullptr;             // scale switch
    TChaveDupla *LedConfirma = nullptr;        // lamp: the weighing may be confirmed
    QLabel *Label5 = nullptr;                  // product banner / messages
    QFrame *pnlEtiquetaExpedida = nullptr;     // confirmation panel
    QLabel *lblConfirmaPesagem = nullptr;

    // ------------------------------------------------------------ slaughter lots
    QGroupBox *pnlLoteAbate = nullptr;       // "Lote Abate (F3)"
    QTableView *DBCtrlGrid3 = nullptr;       // the box's slaughter lots (Q_LoteAbate)
    QLineEdit *dbeNumeroLote = nullptr;      // "Número Lote"
    QLineEdit *dbeQuantidadePecas = nullptr; // "Qtd de peças"
    QPushButton *b_confirmaLote = nullptr;   // "Confirma (F5)"

    // ------------------------------------------------------------ summary and products
    QFrame *PnlResumo = nullptr; // the last boxes of this terminal
    QTableView *grdResumo = nullptr;
    QGroupBox *pnlResumoLote = nullptr; // slaughter lots of the listed box
    QTableView *DBCtrlGrid2 = nullptr;
    QGroupBox *PnlPallet = nullptr; // the open pallet
    QLabel *lb_Programado = nullptr;
    QLabel *lb_Produzido = nullptr;
    QLabel *lb_Saldo = nullptr;
    QLabel *lb_UndProgramado = nullptr;
    QLabel *lb_UndProduzido = nullptr;
    QLabel *lb_UndSaldo = nullptr;
    QLabel *lb_Pallet = nullptr;
    QPushButton *b_pallet = nullptr;        // "<F4>Encerrar"
    QPushButton *b_reabrirpallet = nullptr; // "<F6> Reabrir "
    QFrame *pnlProdutosProcessos = nullptr; // products of the process
    QComboBox *cmbItens = nullptr;          // "Todos", "Minha Estação"
    QComboBox *cmbClassificar = nullptr;    // "Descrição", "Código Produto", "Mais Produzido"
    QListView *ctrlProdutos = nullptr;      // the product grid (rows of 50 pixels)
    int ctrlProdutosLinhas = 0;             // rows the product grid shows (FormResize)

    // ------------------------------------------------------------ timers
    env::Timer *Timer1 = nullptr;               // 500 ms, scale lamp
    env::Timer *Timer2 = nullptr;               // 500 ms, weight file (off)
    env::Timer *TimerEtiquetaLida = nullptr;    // 4000 ms, confirmation panel (off)
    env::Timer *TimerLeitorUSB = nullptr;       // 200 ms, keyboard-wedge reader (off)
    env::Timer *TimerConfirmaPesagem = nullptr; // 800 ms once, hides the confirmation panel after a good label

    // ------------------------------------------------------------ devices
    // The scale's frames go from its connection to its model's reader in the
    // core (pesagem().Captura()), which keeps the weighing state between frames.
    devices::PortaSerial *ComPortBalanca = nullptr;         // the scale's serial port (a component of the list)
    devices::FiltroPacotes *ComDataPacketBalanca = nullptr; // its packet filter (start and stop kept), the capture's
    QTcpSocket *ssClientBalanca = nullptr;                  // a TCP scale
    devices::PortaSerial *ComPortLeitor = nullptr;          // barcode reader 1
    devices::FiltroPacotes *DataPacketLeitor = nullptr;
    QList<QPointer<QObject>> FListaDeBalanca; // one connection per scale port

    // ------------------------------------------------------------ companions
    TF_ImpressaoEtiquetaSaldoProducao *F_ImpressaoEtiquetaSaldoProducao = nullptr;
    TF_ImpressaoEtiquetaQuantidade *F_ImpressaoEtiquetaQuantidade = nullptr;
    dialogs::TF_MensagemPadrao *F_MensagemPadrao = nullptr;
    QPointer<dialogs::TF_ImpressaoEtiquetasMensagem>
        F_ImpressaoEtiquetasMensagem; // created here when the module has none
    TF_ControleParadaProducao *F_ControleParadaProducao = nullptr;

    // ------------------------------------------------------------ queries
    // The production parameters, the order list (cmbPrioridadeOP), the product
    // in its order item and the product grid are the core's (estacao(),
    // ordens()); the lots' datasets are lotes'; the scale lists are pesagem()'s;
    // the tares, containers, shelves and the last boxes are taras'.
    db::Query Q_BuscaPallet;
    db::Query Q_BuscaPalletAnterior;
    db::Query Q_Arquivos;
    db::Query Q_Rastreabilidade;
    db::Query Q_GRF;

    // ------------------------------------------------------------ state
    // The modes (Operacao, producao, Estorno, ...), the kind of production,
    // the movements, the label's layout and language, the orders, the product
    // entry and the lots are the core's: estacao(), ordens(), entrada(), lotes().
    int teclaPressionada = 0; // the last key seen (a Qt key code)
    // Labels and boxes
    int replicar = 0; // 1: "&Múltiplas Etiquetas" ticked
    bool multiplas_etiquetas = false;
    int contador_botao = 0;
    QString numero_caixa;
    int habilita_botao = 0;
    bool validou = false;
    bool vContinuar = false;
    QString clausula_in;
    // The last label request the window queued, as the service reports it
    // (id 0: none yet): its labels so far, its messages, and its end.
    labels::TEstadoGeracao v_gera_etiqueta;
    // The last request the window queued, as the service received it.
    labels::TEtiqueta ultimaRequisicao;
    bool permite_alterar_data_impressa = false;
    double peso_bruto_repl = 0, peso_liq_repl = 0, tara_repl = 0;
    // Pallets
    double nId_Pallet = 0, nId_PalletAnterior = 0;

    // ------------------------------------------------------------ start-up (inicio.cpp)
    void Timer1Timer();
    void TimerEtiquetaLidaTimer();
    void TimerConfirmaPesagemTimer();
    // The station's core: the model its handlers call and redraw from.
    core::Estacao &estacao() const { return *m_estacao; }
    core::Ordens &ordens() const { return m_estacao->ordens(); }
    // Its product entry (the product of the box, pieces, internal labels) and its lots.
    core::EntradaProduto &entrada() const { return m_estacao->entrada(); }
    core::Lotes &lotes() const { return m_estacao->lotes(); }
    // The scale and the weighing (pesagemAtiva, parametroPeriferico,
    // Peso_Gravar, the reading shown); the tares and weight checks (p_tara,
    // peso_minimo, Q_Resumo, ...).
    core::Pesagem &pesagem() const { return m_estacao->pesagem(); }
    core::Taras &taras() const { return m_estacao->taras(); }
    // What the login handed over (user, line, process, rights, port).
    const core::ContextoEstacao &contexto() const { return m_estacao->contexto(); }
    // Takes the login's choices again after the operator moved the line or
    // the process; the kind of production stays what it was until the core's
    // change of line takes the new line's.
    void AtualizaContexto();
    // The line's company and id.
    qint64 EmpresaDaLinha();
    double IdLinha();
    // A message box over the window (configuration and rights problems).
    void MostraMensagem(dialogs::Icon icone, const QString &texto);
    // Whether a check or a lamp reads "on" for a database switch (1 only).
    static bool Ligado(const db::Value &v);

    // ------------------------------------------------------------ modes and keys (modos.cpp)
    void B_ProducaoClick();
    void Habilita_Desabilita_Botoes(bool situacao);
    // Enables the two reversal buttons by the user's reversal right.
    void AjustaBotoesEstorno();
    void Checkbox_DataClick();
    void lblDataImpressaoClick();
    void lblFixarClick();
    void AdrockDateTimeEdit1PropertiesChange();
    void AdrockDateTimeEdit1Exit();
    void CheckBox1Click();
    void btnProdutoClick();
    void btnEtqPalletClick();
    // What the key map sees of the window now.
    core::SituacaoTeclas SituacaoAtual() const;
    // Runs one action of the key map.
    void ExecutaAcao(core::AcaoTecla acao);
    // Label15, F1's caption and the buttons that every kind of production
    // enables, for the core's kind of production.
    void AjustaTipoProducao(bool trocaDeLinha);
    // The entry controls as Habilita_Desabilita_Botoes left them.
    void MostraBotoes(bool situacao);
    // The product edit's colour for the line (barcode lines keep it grey).
    bool IdentificaProdutoPorCodigoBarras();
    // Shows or hides a button of the tool bar (its action, so that the bar
    // lays itself out again).
    void MostraNaBarra(QToolButton *botao, bool visivel);
    // Whether a control can take the focus now.
    static bool PodeFocar(const QWidget *w);
    // Paints an edit's background (the window's or the button-face colour).
    static void Pinta(QWidget *w, bool editavel);

    // ------------------------------------------------------------ scales at start-up (selecao_balanca.cpp)
    // Opens the workstation's scale list, chooses its first item, loads its
    // settings; false when the workstation has no scale.
    bool CarregaBalancas();
    void AtualizaSeletorBalanca();
    // Opens barcode reader 1 when it is a serial reader; a reader that will not
    // open is shown as its device warning and the caller goes on.
    void AbreLeitor1();
    // Whether the scale's serial port is open.
    bool BalancaSerialConectada() const;
    void LimpaBuffersBalanca();

    // ------------------------------------------------------------ weighing (pesagem.cpp)
    // One connection component per scale port of the workstation, owned by the login.
    void CriaListaBalancas();
    // The chosen scale's settings into the reader (the frame parser of generic scales).
    void ConfiguraBalanca();
    // The events of the scale and of the weighing in the core.
    void ligaEventosPesagem();
    // Connects the chosen scale: the serial port of the list at the chooser's
    // INDICE, or the TCP client. Device warnings are shown and the station goes on.
    void ConectaBalanca(const devices::TParametrizacaoPeriferico &p);
    void cmbBalancaClick();
    // File mode: b_Liga on and off, and Timer2's tick.
    void Liga();
    void Desliga();
    void Timer2Timer();
    void ConfirmaPesagem();
    // Request mode, the first step of the confirmation: a press of the confirm
    // button that is not the scale's answer (sender other than the packet
    // filter) with "Peso Padrão" off arms a new weighing and asks the scale for
    // a weight; the label follows the answer. True when it did so (the
    // confirmation issues nothing now).
    bool PedeLeituraBalanca(QObject *sender);
    // The weights panel shows the core's: gross, tare and net.
    void MostraPesos();
    // A reading the core applied: the confirm button and LedConfirma, and what
    // follows a confirmable one (ConfirmaPesagem, the label in request mode).
    void AplicaLeitura(const devices::SaidaLeitura &s);
    // A scale lost during production (the TCP scale dropped the connection, the
    // serial line was unplugged) is tried again every second, without
    // warnings, until it answers; the chooser and F1 connect it at once.
    void BalancaMudouStatus(bool ligada);
    void ReconectaBalanca();

    // ------------------------------------------------------------ operations still to come (pendentes.cpp)
    // Barcode readers
    void DataPacketLeitorPacket(const QString &str);
    // The internal-label conference form ("Etiquetas Lidas") over qEtq, with a
    // pending 22-digit code for its manual field; true when the operator
    // confirmed it.
    bool ConferenciaEtiquetasInternas(const QString &codigoPendente);
    // Quantity labels: the quantity form of a replicated weighing issues the
    // labels itself.
    void AbreFormularioQuantidade();
    // Pallets: the full pallet is concluded and its label printed before the
    // next box's label.
    void ConcluirPallet();
    void ImprimeEtiquetaPallet();
    // Reversal, second copy, last label
    void B_EstornoClick();
    void b_EstornaUltimaEtiquetaClick();
    void B_SegundaViaClick();
    void B_UltimaEtiquetaClick();
    // Pallets
    void habilitarPallet(int ativa);
    void b_palletClick();
    void b_reabrirpalletClick();
    // Production stops
    void b_pararClick();
    // Pre-labels
    void btnLerPreEtiquetaClick();
    // Quantity labels and balance, graphic packages
    void B_SaldoProducaoClick();
    void btnCarregarGRFClick();

    // The processes and label-reading panels follow the login's line.
    void AjustaPaineisDaLinha();

    // ------------------------------------------------------------ label issue (emissao.cpp)
    // The confirmation of a weighing (the confirm button, F5, the scale's
    // answer in request mode, automatic weighing): checks, then one request to
    // the label worker. The station is armed again on every path.
    void BitBtn31Click(QObject *sender);
    // Fills the request of the box being weighed (the product the entry
    // decoded) and starts the worker; the first box number, or empty when no
    // product is entered.
    QString ImprimeEtiqueta(int qtdEtq, const QString &numeroCaixa, bool somenteImpressao);
    // Whether a label is printed for the product (else the box is only recorded).
    bool ImprimirEtiqueta(const QString &codigo_produto);
    // The print date and piece-traceability controls.
    void AtualizaControlesEtiqueta();
    // Confirmations handled (each run of the checks after the request step):
    // what the weighing's tests count.
    int ConfirmacoesTratadas = 0;
    // The label service's reports of the window's requests (the window's
    // thread): a label done reopens the window's lists of that request and
    // flashes the confirmation panel for a good one; the request's end
    // becomes v_gera_etiqueta.
    void EtiquetaConcluida(quint64 requisicao, const labels::TResultadoEtiqueta &resultado);
    void RequisicaoTerminada(quint64 requisicao, const labels::TEstadoGeracao &estado);
    // Shows the confirmation panel over the weights; TimerConfirmaPesagem hides it.
    void MostraConfirmacaoPesagem();

    // ------------------------------------------------------------ product entry (entrada_produto.cpp)
    void Edit2Enter();
    void Edit2Change();
    // Leaving the product edit: the product in its order item, pieces, lot,
    // limits, tares and standard weight; the weighing armed.
    void Edit2Exit();
    // The keyboard-wedge reader's window has passed: a code typed by hand is wiped.
    void TimerLeitorUSBTimer();
    // The product of a GTIN-13 registered for the line's company.
    void LocalizaProdutoGTIN(const QString &gtin);
    // The product search ("Pesquisa Produto").
    void SpeedButton1Click();
    bool LeEtiquetasInternas(bool forcar);
    void AtualizaControlesPreEtiqueta();
    void AdrockSpinEdit1Enter();
    void AdrockSpinEdit1Change();
    void AdrockSpinEdit1Exit();
    // Puts a product the station found itself into the product edit (never
    // wiped by the reader's window).
    void PoeProdutoNoEdit(const QString &codigo);

    // ------------------------------------------------------------ tares and standard weight (taras.cpp)
    void Atualiza_Tara();
    // The tare group shows the core's tares.
    void MostraTaras();
    void CarregaRecipienteIndustrial(const QString &codigo_produto);
    void RestauraUltimoRecipiente();
    void CalculaTaraRecipiente();
    void B_TaraClick();
    void ConfiguraPesoPadrao(bool argumento);
    void CheckBox5Click();
    void AtualizaPesoPadrao();
    void ndtPesoPadraoEnter();
    void ndtPesoPadraoExit();
    // With "Peso Padrão Variável": the net weight shown must lie in the
    // product's band; false (after its message) when it does not. Inside, the
    // box records the standard net weight and vPesoPadraoReal the weighed one.
    bool VerificaPesoPadraoVariavel();
    void VerificaPrateleira();
    void BuscaResumoProducao(double idTabelaPcp);

    // ------------------------------------------------------------ production lot (lote.cpp)
    // The lot of the current order item (or of the operation), unless the
    // operator chose one by hand: that one stays, painted red.
    void BuscaLote();
    // Loads the parameters of the core's lot number.
    void CarregaParametroLote();
    void B_LoteClick();

    // ------------------------------------------------------------ slaughter lots (lotes_abate.cpp)
    void AtualizaPainelLoteAbate();
    void CarregaLotesAbateOrdem(double idTabelaPcp);
    void PreparaLotesAbate();
    void GroupBox3Enter();
    void b_confirmaLoteClick();
    // The lot grid's own keys (Enter, Ctrl+Delete); true when the key was used.
    bool DBCtrlGrid3KeyDown(QWidget *alvo, QKeyEvent *e);
    void Q_LoteAbateBeforePost();
    void Q_LoteAbateAfterPost();
    void Q_LoteAbateAfterInsert();
    void Q_LoteAbateAfterScroll();
    void Q_LoteAbateAfterClose();
    void Q_ResumoAfterScroll();

    // ------------------------------------------------------------ orders and products (ordens.cpp, linha_processo.cpp)
    // Finds the order and order item of a product (the company's default
    // orders, else the line's priority list, else the next order) and
    // positions Q_OrdemProducao and the order combo on it.
    void LocalizaOrdemProducao(const QString &codigo_produto);
    // The next order of the line's priority list for the product in the product edit.
    void LocalizaProximaOrdem();
    // Closes the order item whose planned quantity is reached and asks the
    // database to close the order.
    void VerificaQuantidadeProduzida();
    // The production day, the print date and p_data.
    void AtualizaDataProducao();
    // The current order of the order list (0 when none).
    double IdOrdemAtual();
    // Lines that work in stages show their processes and the product grid.
    bool ModoProcesso() const;
    void DBLookupComboBox2Enter();
    void DBLookupComboBox2CloseUp();
    void cmbProcessoDetalheEnter();
    void cmbProcessoDetalheCloseUp();
    void cmbPrioridadeOPEnter();
    void cmbPrioridadeOPClick();
    void cmbPrioridadeOPCloseUp();
    // The order list opened (pallet labels of its order) and moved.
    void Q_OrdemProducaoAfterOpen(int ativa);
    void Q_OrdemProducaoAfterScroll();

    // ------------------------------------------------------------ product grid (grade_produtos.cpp)
    void atualizarGridProdutosProcessos(const QString &vNomeTerminal, TOrdemProdutosProcesso ordenacao,
                                        double filtraMinhaEstacao, double idProcessoProducao, double idTabelaPcp);
    // The grid for the current order and process, with the chosen filter and order.
    void RecarregaGradeProdutos();
    void ctrlProdutosClick();
    void cmbItensCloseUp();
    void cmbClassificarCloseUp();

protected:
    void FormShow() override;
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;
    // Enter in the product edit, the piece count, the standard weight and the
    // rod count is theirs (it reads a code or moves on by their rules).
    bool FormKeyPress(QWidget *alvo, QKeyEvent *e) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    void FormClose();
    void FormResize();

private:
    // janela.cpp
    void montaJanela();
    QWidget *montaBarraModos();
    QWidget *montaPainelPrincipal();
    QWidget *montaEntrada();
    QWidget *montaPesos();
    QWidget *montaTaras();
    QWidget *montaLotesAbate();
    QWidget *montaLateral();
    void ligaEventos();
    // inicio.cpp
    void ligaEventosEstacao();
    void ExecutaFormShow();
    // The box's controls as the start-up and a change of line leave them.
    void ReiniciaControles();
    // ordens.cpp
    void ligaEventosOrdens();
    // grade_produtos.cpp
    void montaGradeProdutos();
    // entrada_produto.cpp
    void ligaEventosEntrada();
    bool Edit2Tecla(QKeyEvent *e);
    bool AdrockSpinEdit1Tecla(QKeyEvent *e);
    // The banner shows the product's description.
    void MostraDescricao(const QString &descricao);
    // The slaughter-lot panels shown (the list gives the pieces) or hidden.
    void MostraPainelLoteAbate(bool aplica);
    // The industrial container's panel shown or hidden.
    void MostraRecipiente(bool usa);
    // The core's sequences apply their steps to the components through it.
    friend class VistaJanela;
    void PintaPecas(bool editavel);
    void LimpaRotulosLote();
    void DesligaBalanca();
    // Whether the product edit holds what the station put there itself.
    bool ProdutoDoPrograma() const;
    // taras.cpp
    void ligaEventosTaras();
    // The automatic-print parameter of the line's kind of production.
    bool AutomaticaPelaOrigem(bool industrializadoComoMiudos);
    // lote.cpp, lotes_abate.cpp
    void ligaEventosLote();
    void ligaEventosLotesAbate();
    // The lot shown (Label22, Label16, Label17) and its colours: red while
    // the operator's own lot is in force.
    void MostraLote();
    void PintaLote();
    // Shows the current slaughter-lot row in the two lot fields.
    void MostraLinhaLoteAbate();
    bool m_mostrandoLinhaLote = false;
    bool m_inserindoLote = false;

    std::unique_ptr<db::QueryModel> m_modeloResumo;
    env::Timer *m_reconexaoBalanca = nullptr; // pesagem.cpp: the retry of a lost scale
    std::unique_ptr<db::QueryModel> m_modeloResumoLote;
    std::unique_ptr<db::QueryModel> m_modeloLoteAbate;
    std::unique_ptr<db::QueryModel> m_modeloProdutos;
    // emissao.cpp
    void RearmaEstacao();
    bool LoteRetornoMateriaPrima();
    bool ProdutoRetornaPorPeca();
    // What the window's panels say of the box being weighed.
    core::VistaCaixa VistaDaCaixa();
    void LigaServicoEtiquetas();
    // The window's lists a request of the window refreshes after each label.
    struct ListasDaRequisicao {
        bool rastreabilidade = false;
        bool pallet = false;
        bool saldoProducao = false;
        bool etiquetasInternas = false;
    };
    std::map<quint64, ListasDaRequisicao> m_listasRequisicao;
    bool m_confirmando = false; // a confirmation is running (its messages run event loops)
    env::Timer *m_rearmaPedido = nullptr;
    // entrada_produto.cpp: the product the station last put into the product edit.
    QString m_produtoDoPrograma;

    // The core and how it speaks to the operator (declared last: built after
    // the other members and gone before them).
    std::unique_ptr<core::Operador> m_operador;
    std::unique_ptr<core::Vista> m_vista;
    std::unique_ptr<core::Estacao> m_estacao;
};

} // namespace station
