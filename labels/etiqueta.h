#pragma once

// The label request: every box label the station produces passes through one
// TEtiqueta and one generation worker (labels/gera_etiqueta.h).
//
// A producer (the station's label issue, second copy and last label, pallets,
// quantity labels, estacao-label) fills a TEtiqueta on the user-interface
// thread and hands it to TGeraEtiquetaTesteira::CriarEtq. The worker copies
// the record whole and never writes anything back into the producer's copy.
//
// References to the producer's forms. The core of labels/ links no Qt
// Widgets, so the controls a request carries are small interfaces that the
// producer implements (labels/referencias_qt.h adapts QProgressBar,
// QStatusBar and QWidget):
//   - TBarraProgressao  the gauge advanced once per label,
//   - TBarraStatus      the status bar in simple-text mode,
//   - TPainelConfirmacao the panel flashed for 800 ms after a good label.
// Queries are the producer's own db::Query objects. The worker touches every
// reference only inside its synchronised steps, which run on the
// user-interface thread while the worker waits (the thread that owns the
// QCoreApplication; without one, on the worker itself), except
// Q_EtiquetaInterna and Q_ParametrosAdicionais, which it reads directly.
// Whatever a request references must outlive it: a form that is closing
// first calls TGeraEtiquetaTesteira::EncerraTodas().
//
// The worker's messages reach the operator through TMensagensEtiqueta, a
// module-wide service that the station installs (its MensagemPadrao) and
// estacao-label installs (it prints them); tests install one that records.
// Until one is installed the messages go to the log.

#include "db/value.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class QTimer;

namespace db {
class Query;
}

namespace labels {

// The gauge of a request (the quantity window's, when labels are replicated).
class TBarraProgressao {
public:
    virtual ~TBarraProgressao() = default;
    virtual void setMaximo(int maximo) = 0;
    virtual void setPosicao(int posicao) = 0;
    virtual int posicao() const = 0;
};

// A status bar shown in simple-text mode.
class TBarraStatus {
public:
    virtual ~TBarraStatus() = default;
    virtual void LimpaPaineis() = 0; // clears its panels, switches to simple text
    virtual void setTextoSimples(const QString &texto) = 0;
};

// The confirmation panel of the station.
class TPainelConfirmacao {
public:
    virtual ~TPainelConfirmacao() = default;
    virtual void Mostra() = 0; // show and repaint at once
    virtual void Oculta() = 0;
};

// How the worker's messages reach the operator. Called on the user-interface
// thread, inside the worker's synchronised step MostraMensagem; it returns when
// the operator has closed the message (the worker waits meanwhile).
class TMensagensEtiqueta {
public:
    virtual ~TMensagensEtiqueta() = default;
    virtual void MensagemPadrao(const QString &texto, int tamanhoFonte, bool disparaSomErro) = 0;
};

// The worker's texts break their lines with a carriage return (CR), as the
// plant's messages always have; a Qt window breaks lines at LF and would show
// a CR as a blank. A service that shows the texts in a window passes them
// through this first (CR LF and CR become LF).
QString TextoParaJanela(const QString &texto);

// Installs the module's message service (nullptr: messages go to the log).
void InstalaMensagensEtiqueta(std::shared_ptr<TMensagensEtiqueta> servico);
std::shared_ptr<TMensagensEtiqueta> MensagensEtiqueta();

// A slaughter lot of the box and the pieces taken from it.
class TLoteAbate {
public:
    QVariant idLoteAbate;
    QVariant quantidadePeca;
};

// The slaughter lots of a box: entries (a text each, as the producer lists
// them) whose objects are TLoteAbate. Created by the producer, owned by the
// request from then on; the worker frees it once the lots are recorded.
class TListaLoteAbate {
public:
    struct Entrada {
        QString texto;
        std::unique_ptr<TLoteAbate> objeto;
    };
    void Add(const QString &texto, std::unique_ptr<TLoteAbate> objeto);
    int Count() const { return int(m_entradas.size()); }
    const QString &Strings(int i) const { return m_entradas.at(std::size_t(i)).texto; }
    TLoteAbate *Objects(int i) const { return m_entradas.at(std::size_t(i)).objeto.get(); }
    void Delete(int i); // frees the entry and its object
    void Clear();

private:
    std::vector<Entrada> m_entradas;
};

// The label request record, its fields in the order every producer knows them.
// Weights are kilograms. Date-times are days since 30 Dec 1899. A null QVariant
// is an absent value, written to the database as NULL. The original's 80-bit
// floats (weights, line id) are doubles here: three decimals of kilograms and
// ids far below 2^53 lose nothing.
struct TEtiqueta {
    TBarraProgressao *BarraProgressao = nullptr; // gauge advanced once per label (max = qtdEtiquetas)
    TBarraStatus *BarraStatus = nullptr;         // "Etiquetas Impressas: n de m"
    db::Query *Q_Rastreabilidade = nullptr;      // reopened after each label (piece control only)
    db::Query *Q_Resumo = nullptr;               // reopened after each label
    db::Query *Q_BuscaPallet = nullptr;          // reopened after each label (pallet items only)
    db::Query *Q_SaldoProducao = nullptr;        // reopened and repositioned (process mode only)
    int iteracaoEtiquetas = 0;                   // label being produced (1-based); the worker's
    bool geraLoteEntrada = false;                // record a production row per label
    bool geraProducaoAutomatica = false;         // also an automatic-production row (pre-label)
    bool validaTesteira = false;                 // run the validations before each label
    bool seta2ViaImpressa = false;               // second copy of an existing box
    QVariant idMotivoSegundaVia;                 // its reason
    bool validaPcPrdRastreabilidade = false;     // pieces against the traceable pieces left
    bool atualizaPrateleira = false;             // allocate a shelf slot to the new box
    bool usaSpoolImpressora = false;             // spooler (true) or port; a port request holds the global lock
    bool imprimeTesteira = false;                // print the label (false: record only)
    bool utilizaRendimento = false;              // yield control is active
    bool OrdemProducaoGenerica = false;          // check the quantity produced against the item's
    bool retornoValidacaoTesteira = false;       // the worker's outcome of the last label
    int qtdEtiquetas = 0;                        // labels of the request; <= 0 is taken as 1
    bool validaQtdMinima = false;
    int qtdPcMinima = 0;
    bool validaQtdMaxima = false;
    int qtdPcMaxima = 0;
    bool validaPesoMinimoMaximo = false;
    double pesoMinimo = 0;
    double pesoMaximo = 0;
    bool ImprimePallet = false; // carried, not read by the worker
    double PreEtiquetaID = 0;   // pre-label of the box (0 = none)
    double PreEtiquetaQtdePecas = 0;
    QString PreEtiquetasLeitura;  // raw pre-label reading
    QVariant idLoteEntradaGerado; // the worker's: id of the row it created
    QString origemProcessoLinha;  // the line's TIPO_PROCESSO ("D", "E", "M", "I", "T")
    QString operacaoProcessoTela; // "PR" from the issue flow
    double sequencialProduto = 0;
    QString codigoProduto;
    QString unidadeMedidaProduto; // "U": counted in units
    QString tipoPrateleira;       // "P" product shelves, "A" loose shelves
    QString portaImpressora;
    int qtdPC = 0; // pieces in the box
    bool validaTara = false;
    double tara = 0;
    double taraEmbalagem = 0;
    double taraCaixa = 0;
    bool validaPeso = false;
    double pesoLiquido = 0;
    double pesoBruto = 0;
    db::DateTime dataProducao = 0;
    db::DateTime dataImpressa = 0;
    bool validarDataValidade = false; // production date against the stock horizon
    db::DateTime dataValidade = 0;
    QVariant dataAbate;        // date
    QVariant dataCongelamento; // date
    QVariant sexo;             // text
    int producao = 0;          // 1 = production output
    int reimpressao = 0;
    int reprocessamento = 0;
    int reclassificacao = 0; // not read by the worker
    double tipoMovimento = 0;
    QString especieMovimento;
    QString numeroCaixa; // "ISENTO" (any case): exempt from numbering
    QString codigoSif;
    double numeroLote = 0;
    double idParametroLote = 0;
    QVariant idLocalProducao;
    QVariant tipoEmbalagem;
    QVariant idOrdemVenda;
    QVariant sequencialPedido;
    QVariant idTabelaPcp;
    QVariant idItemTabelaPcp;
    QVariant idLoteAnteriorRep;
    QString cracha; // carcass badge
    QVariant idCarcacaPesagem;
    QVariant idLoteEntrada; // existing row (second copy, reprint)
    int banda = 0;
    double idLinhaProducao = 0;
    QVariant codigoEmpresa;
    bool validaIdiomaProduto = false;
    QVariant idIdioma;
    double idLayoutImpressao = 0;
    double idLayoutImpressaoSecundaria = 0; // < 1: none
    bool imprimeCodigoFabricaCodBar = false;
    QString codigoFabricaCodBar;
    QString sqlFixaImpressao; // replaces the layout's SQL when not blank
    QVariant codigoCliente;
    QVariant codigoProdutoSimilar;
    QVariant sequencialProdutoSimilar;
    QVariant idPallet;
    QVariant idGancheira;
    qint16 atualizaLoteAbate = 0; // 1 = link the box to listaLoteAbate
    QString nomeTerminal;
    std::shared_ptr<TListaLoteAbate> listaLoteAbate; // may be empty; the request owns it
    double pesoPadraoReal = 0;                       // 0 = none
    bool utilizaProcessoProducao = false;
    double idProcesso = 0; // 0 = none
    QString agruparProcesso;
    TPainelConfirmacao *pnlConfirmaPesagem = nullptr; // flashed for 800 ms after a good label
    QTimer *TimerConfirmaPesagem = nullptr;           // carried, not used by the worker
    double qtdeVara = 0;
    double idRecipienteIndustrial = 0; // 0 = none
    double taraTotalVara = 0;
    double pesoRecipiente = 0;
    db::Query *Q_EtiquetaInterna = nullptr; // internal labels read into this box
    QString rastreabilidade;
    db::Query *Q_ParametrosAdicionais = nullptr; // extra layout parameters (internal labels)
    bool etiquetaInterna = false;                // set by the constructor
    bool atualizarQuantidadeEtiquetasInternasImpressas = false;
    QString dataBaseName; // alias of the worker's statements; blank = "data_base"
    bool setaImpressaoClassificacaoFinalRastreabilidade = false;
    QString codigoBarrasEtiquetaInterna;
    QVariant idRecepcaoOrigem;
    QVariant idRastreioOrigem;
    bool etiquetaRetornoMateriaPrima = false; // raw-material return label
    double pesoRetornoMateriaPrima = 0;       // return weight still to label
    double qtdeEtiquetaRetorno = 0;           // return labels still to print
};

} // namespace labels
