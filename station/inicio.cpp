// The station window's life: creation, show (its start-up steps), close,
// destruction, the company's station parameters, resize and the timers.

#include "station/impressao_etiquetas.h"
#include "station/vista_janela.h"

#include "station/componentes.h"
#include "station/core/consulta.h"
#include "station/num_edit.h"
#include "station/operador_janela.h"

#include "db/query_model.h"
#include "devices/balanca.h"
#include "devices/filtro_pacotes.h"
#include "devices/perifericos.h"
#include "devices/porta_serial.h"
#include "dialogs/guarded.h"
#include "dialogs/lookup_combo.h"
#include "dialogs/mensagens.h"
#include "dialogs/modal.h"
#include "env/timer.h"
#include "labels/afinidade.h"
#include "labels/etiqueta.h"
#include "labels/servico_etiquetas.h"
#include "login/impressao_etiquetas_login.h"
#include "session/separadores.h"
#include "session/u_orvek.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTcpSocket>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace station {

// ---------------------------------------------------------------- FormCreate

TF_ImpressaoEtiquetas::TF_ImpressaoEtiquetas(login::TF_ImpressaoEtiquetasLogin &login,
                                             labels::ServicoEtiquetas &servico, core::MemoriaModulo &memoria)
    : dialogs::TF_Single_Form5(&login)
    , F_Login(login)
    , ServicoEtiquetas(servico)
    , m_operador(std::make_unique<OperadorJanela>(this))
    , m_vista(std::make_unique<VistaJanela>(*this))
    , m_estacao(std::make_unique<core::Estacao>(*m_operador, memoria))
{
    m_estacao->setVista(m_vista.get());
    m_estacao->setContexto(login.Contexto());

    // 1. The base form's creation step ran; the window's areas.
    montaJanela();
    montaGradeProdutos();
    ligaEventosEstacao();
    ligaEventosOrdens();
    ligaEventosEntrada();
    ligaEventosTaras();
    ligaEventosLote();
    ligaEventosLotesAbate();

    // 2.
    entrada().vPreEtiquetasID = 0;
    lotes().gerandoCaixaEmLoteEspecificadoPeloUsuario = false;

    // 3. Companions, the frame parser, the module's station message form.
    F_ImpressaoEtiquetaSaldoProducao = new TF_ImpressaoEtiquetaSaldoProducao(this);
    F_ImpressaoEtiquetaQuantidade = new TF_ImpressaoEtiquetaQuantidade(this);
    F_MensagemPadrao = new dialogs::TF_MensagemPadrao(this);
    // objBalanca is the scale reader's own parser (the core's capture).
    if (!dialogs::F_ImpressaoEtiquetasMensagem(this))
        F_ImpressaoEtiquetasMensagem = new dialogs::TF_ImpressaoEtiquetasMensagem(this);
    // The label worker's messages reach the operator as the station's standard
    // message, over the station window, while the window is open.
    ServicoEtiquetas.setTratadorMensagens([this](quint64, const labels::TMensagemEtiqueta &m) {
        ESTACAO_NA_THREAD(this);
        dialogs::MensagemPadrao(labels::TextoParaJanela(m.texto), m.tamanhoFonte, m.disparaSomErro, this);
    });
    LigaServicoEtiquetas();

    // 4. Weights are shown and converted with a point while the station exists.
    session::DefineSeparadores(QLatin1Char('.'), QLatin1Char(','));

    // 6.
    F_ControleParadaProducao = new TF_ControleParadaProducao(this);

    Timer1->start();
    setWindowState(windowState() | Qt::WindowMaximized);
    if (QScreen *tela = screen())
        setGeometry(tela->availableGeometry());
}

// ---------------------------------------------------------------- FormDestroy

TF_ImpressaoEtiquetas::~TF_ImpressaoEtiquetas()
{
    // The window's requests end here (FormClose has normally ended them); no
    // report or message reaches the window afterwards.
    ServicoEtiquetas.disconnect(this);
    ServicoEtiquetas.Encerra();
    ServicoEtiquetas.setTratadorMensagens({});

    // The companions go first, then the parser; the module-wide message
    // forms are forgotten before they are freed.
    delete F_ImpressaoEtiquetaSaldoProducao;
    delete F_ImpressaoEtiquetaQuantidade;
    delete F_ImpressaoEtiquetasMensagem.data();
    delete F_MensagemPadrao;
    F_MensagemPadrao = nullptr;

    // No frame reaches a window that is going.
    pesagem().Captura().Desliga();
    for (const QPointer<QObject> &conexao : std::as_const(FListaDeBalanca)) {
        if (auto *porta = qobject_cast<devices::PortaSerial *>(conexao.data())) {
            if (porta->isOpen())
                porta->close();
        } else if (auto *socket = qobject_cast<QTcpSocket *>(conexao.data())) {
            if (socket->state() != QAbstractSocket::UnconnectedState)
                socket->abort();
        }
    }
    FListaDeBalanca.clear();
    if (ComPortBalanca && ComPortBalanca->isOpen())
        ComPortBalanca->close();
    if (ComPortLeitor && ComPortLeitor->isOpen())
        ComPortLeitor->close();
    if (ssClientBalanca)
        ssClientBalanca->abort();

    // Back to the module's own number format, whatever was set before.
    session::DefineSeparadores(QLatin1Char(','), QLatin1Char('.'));
}

// ---------------------------------------------------------------- the login's line

void TF_ImpressaoEtiquetas::AtualizaContexto()
{
    core::ContextoEstacao c = F_Login.Contexto();
    c.origem = contexto().origem;
    m_estacao->setContexto(std::move(c));
}

qint64 TF_ImpressaoEtiquetas::EmpresaDaLinha()
{
    return contexto().linha.CODIGO_EMPRESA;
}

double TF_ImpressaoEtiquetas::IdLinha()
{
    return contexto().linha.ID_LINHA_PRODUCAO;
}

void TF_ImpressaoEtiquetas::MostraMensagem(dialogs::Icon icone, const QString &texto)
{
    dialogs::Message m;
    m.kind = dialogs::MessageKind::MessageBox;
    m.icon = icone;
    m.buttons = dialogs::Button::Ok;
    m.text = texto;
    dialogs::showMessage(this, m);
}

bool TF_ImpressaoEtiquetas::Ligado(const db::Value &v)
{
    return core::Ligado(v);
}

// ---------------------------------------------------------------- what the core says of the station

void TF_ImpressaoEtiquetas::ligaEventosEstacao()
{
    core::Estacao &e = estacao();
    connect(&e, &core::Estacao::tipoProducaoMudou, this, &TF_ImpressaoEtiquetas::AjustaTipoProducao);
    connect(&e, &core::Estacao::botoesHabilitados, this, &TF_ImpressaoEtiquetas::MostraBotoes);
    // The banner shows the product the core loaded.
    connect(&e, &core::Estacao::descricaoProdutoMudou, this, [this] { MostraDescricao(estacao().descricaoProduto()); });
    // Standard weight only for the operators who may use it.
    connect(&e, &core::Estacao::pesoPadraoDoFuncionarioLido, this, [this] {
        CheckBox5->setEnabled(false);
        ndtPesoPadrao->setVisible(false);
        if (const std::optional<bool> usa = estacao().funcionarioUtilizaPesoPadrao)
            CheckBox5->setVisible(*usa);
    });
}

// ---------------------------------------------------------------- FormShow

void TF_ImpressaoEtiquetas::FormShow()
{
    // An abort at any step, after its message, leaves the later steps undone
    // and the window open (the base form runs this guarded).
    ExecutaFormShow();
}

void TF_ImpressaoEtiquetas::ExecutaFormShow()
{
    // 1. What the login hands over.
    m_estacao->setContexto(F_Login.Contexto());

    // 2. to 5. A clean box state in production mode, today's date to print,
    // nothing to enter before F1; the configuration switches.
    estacao().Reinicia();
    multiplas_etiquetas = false;
    gbRastreabilidadePc->setVisible(false);
    ReiniciaControles();
    Checkbox_Data->setEnabled(false);
    cbDataFixa->setEnabled(false);

    // 6. The login's line, and the panels it asks for.
    DBLookupComboBox2->setKeyValue(db::Value::real(IdLinha()));
    AjustaPaineisDaLinha();
    if (BalancaSerialConectada())
        LimpaBuffersBalanca();

    // 7.
    estacao().AbreParametros();

    // 8.
    CarregaBalancas();

    // 9. Only deboning and sausages confirm a weighing before F1.
    const QString tipo = contexto().origem;
    if (tipo != QLatin1String("D") && tipo != QLatin1String("E")) {
        BitBtn3->setEnabled(false);
        LedConfirma->setStateOn(false);
    }

    // 10. to 13. The kind of production, the movement type, standard weight
    // and the factory code printed in box numbers.
    estacao().AssumeLinha(false);

    // 14.
    AjustaBotoesEstorno();

    // 15. to 17., 20., 22., 24. and 25. The order list and the workstation's
    // name, the slaughter lots, the product grid, the containers of no
    // product yet, the pre-label controls, the last boxes.
    estacao().IniciaNaLinha();

    // 18.
    edtEtiqueta->setEnabled(false);
    Pinta(edtEtiqueta, false);

    // 19. Production stops, when the company controls them.
    const bool paradas = estacao().Parametros().UTILIZA_CONTROLE_PARADAS;
    pnlParar->setVisible(paradas);
    if (paradas)
        F_ControleParadaProducao->gerenciarParada(TF_ControleParadaProducao::SaidaProducao, IdLinha());

    // 21.
    lblConfirmaPesagem->setAlignment(Qt::AlignCenter);
    lblConfirmaPesagem->setWordWrap(true);
    lblConfirmaPesagem->setText(tr("Pesagem") + QLatin1Char('\n') + tr("Realizada"));

    // 23. Nothing is left uncommitted: the connection commits every statement.
}

void TF_ImpressaoEtiquetas::ReiniciaControles()
{
    // The core has put its modes and the box back (ReiniciaCaixa); the window's part of the box.
    replicar = 0;
    contador_botao = 0;
    Edit2->clear();
    AdrockDateTimeEdit1->setDate(db::toQDateTime(std::floor(session::DataHoraServidor())).date());
    Label5->clear();
    Label14->setText(session::UsuarioBanco());
    numero_caixa.clear();
    Edit2->setEnabled(false);
    Pinta(Edit2, false);
    SpeedButton1->setEnabled(false);
    AdrockSpinEdit1->setEnabled(false);
    Pinta(AdrockSpinEdit1, false);
}

void TF_ImpressaoEtiquetas::AjustaPaineisDaLinha()
{
    // The login's lists moved (its line, and the processes of that line).
    AtualizaContexto();
    const core::ContextoEstacao &c = contexto();
    const bool etapas = c.linha.POSSUI_ETAPAS_PRODUCAO == 1;
    pnlProcesso->setVisible(etapas);
    pnlProdutosProcessos->setVisible(etapas);
    MostraNaBarra(B_SaldoProducao, !etapas);
    if (etapas)
        cmbProcessoDetalhe->setKeyValue(c.processo.ID_PROCESSO != 0 ? db::Value::real(c.processo.ID_PROCESSO)
                                                                    : db::Value());
    pnlEtiqueta->setVisible(c.linha.LOCALIZA_OP_SAID_PROD_CODBARRA == 1);
}

// ---------------------------------------------------------------- FormClose, FormResize, timers

void TF_ImpressaoEtiquetas::closeEvent(QCloseEvent *event)
{
    dialogs::guarded(this, [this] { FormClose(); });
    dialogs::TF_Single_Form5::closeEvent(event);
}

void TF_ImpressaoEtiquetas::FormClose()
{
    // The label in progress finishes whole, queued requests are dropped, and
    // the worker's thread ends here.
    ServicoEtiquetas.Encerra();
    pesagem().pesagemAtiva = false;
    if (pesagem().parametroPeriferico.TipoLeitor == QLatin1String("S"))
        devices::FechaDispositivo(ComPortLeitor);
}

void TF_ImpressaoEtiquetas::resizeEvent(QResizeEvent *event)
{
    dialogs::TF_Single_Form5::resizeEvent(event);
    dialogs::guarded(this, [this] { FormResize(); });
}

void TF_ImpressaoEtiquetas::FormResize()
{
    // The rows share the grid's height (the grid's delegate reads the count).
    ctrlProdutosLinhas = core::LinhasGradeProdutos(ctrlProdutos->height());
    ctrlProdutos->doItemsLayout();
}

void TF_ImpressaoEtiquetas::TimerEtiquetaLidaTimer()
{
    if (!pnlEtiquetaExpedida->isHidden()) {
        pnlEtiquetaExpedida->setVisible(false);
        TimerEtiquetaLida->stop();
    }
}

void TF_ImpressaoEtiquetas::TimerConfirmaPesagemTimer()
{
    pnlEtiquetaExpedida->setVisible(false);
}

} // namespace station
