// The station window's life: creation, show (its start-up steps), close,
// destruction, the company's station parameters, resize and the timers.

#include "station/impressao_etiquetas.h"

#include "station/componentes.h"
#include "station/num_edit.h"

#include "db/query_model.h"
#include "devices/balanca.h"
#include "devices/filtro_pacotes.h"
#include "devices/perifericos.h"
#include "devices/porta_serial.h"
#include "labels/etiqueta.h"
#include "labels/gera_etiqueta.h"
#include "dialogs/guarded.h"
#include "dialogs/lookup_combo.h"
#include "dialogs/mensagens.h"
#include "dialogs/modal.h"
#include "env/timer.h"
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

namespace {

// The label worker's messages reach the operator as the station's standard
// message, over the station window.
class MensagensDaEstacao final : public labels::TMensagensEtiqueta {
public:
    explicit MensagensDaEstacao(QWidget *janela) : m_janela(janela) {}
    void MensagemPadrao(const QString &texto, int tamanhoFonte, bool disparaSomErro) override
    {
        dialogs::MensagemPadrao(labels::TextoParaJanela(texto), tamanhoFonte, disparaSomErro, m_janela.data());
    }

private:
    QPointer<QWidget> m_janela;
};

} // namespace

namespace station {

// ---------------------------------------------------------------- FormCreate

TF_ImpressaoEtiquetas::TF_ImpressaoEtiquetas(login::TF_ImpressaoEtiquetasLogin &login)
    : dialogs::TF_Single_Form5(&login)
    , F_Login(login)
{
    // 1. The base form's creation step ran; the window's areas.
    montaJanela();
    montaConsultas();
    montaConsultasOrdens();
    montaGradeProdutos();
    montaConsultasTaras();
    ligaEventosOrdens();
    ligaEventosEntrada();
    ligaEventosTaras();
    montaConsultasLote();
    montaConsultasLotesAbate();
    ligaEventosLotesAbate();

    // 2.
    vPreEtiquetasID = 0;
    gerandoCaixaEmLoteEspecificadoPeloUsuario = false;

    // 3. Companions, the frame parser, the module's station message form.
    F_ImpressaoEtiquetaSaldoProducao = new TF_ImpressaoEtiquetaSaldoProducao(this);
    F_ImpressaoEtiquetaQuantidade = new TF_ImpressaoEtiquetaQuantidade(this);
    F_MensagemPadrao = new dialogs::TF_MensagemPadrao(this);
    // objBalanca is the scale reader's own parser (Captura).
    if (!dialogs::F_ImpressaoEtiquetasMensagem())
        F_ImpressaoEtiquetasMensagem = new dialogs::TF_ImpressaoEtiquetasMensagem(this);
    labels::InstalaMensagensEtiqueta(std::make_shared<MensagensDaEstacao>(this));

    // 4. Weights are shown and converted with a point while the station exists.
    session::DefineSeparadores(QLatin1Char('.'), QLatin1Char(','));

    // 5.
    sqlBuscaLoteOP = Q_BuscaLoteOP.SQL.Text();
    sqlBuscaLote = Q_BuscaLote.SQL.Text();

    // 6.
    F_ControleParadaProducao = new TF_ControleParadaProducao(this);

    Timer1->start();
    setWindowState(windowState() | Qt::WindowMaximized);
    if (QScreen *tela = screen())
        setGeometry(tela->availableGeometry());
}

void TF_ImpressaoEtiquetas::montaConsultas()
{
    Q_Parametros.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ T.PRODUCAO, T.REPROCESSAMENTO, T.RECLASSIFICACAO,\n"
        "       TO_CHAR(T.HORA_INICIO_DIA, 'HH24:MI') HORA_INICIO_DIA, TO_CHAR(SYSDATE, 'HH24:MI') HORA_TRANSACAO,\n"
        "       T.IMPRESSAO_AUTOMATICA_PRODUCAO, T.IMPRESSAO_AUTOMATICA_MIUDOS, T.IMPRESSAO_AUTOMATICA_TENDAL,\n"
        "       T.UTILIZA_ESTOCAGEM_PRODUCAO, T.UTILIZA_ESTOCAGEM_MIUDOS, T.TARA_CARRETILHA, T.TARA_GANCHEIRA,\n"
        "       T.DESMONTAR_PALLET_LER_ETQ_EXP, T.UTILIZA_CONTROLE_PARADAS, T.ID_MOTIVO_ESTORNO,\n"
        "       NVL(T.LIMITE_TEMPO_ESTORNO_ETIQUETA, 5) LIMITE_TEMPO_ESTORNO_ETIQUETA,\n"
        "       T.UTILIZA_COLETA_AMOSTRA_LOTE, T.QUANTIDADE_SEGUNDA_VIA, T.CONFIRMAR_PRODUTO_SAIDA_PROD,\n"
        "       T.INFORMAR_LAYOUT_REPROCESSO, T.MIUDOS, T.DESOSSA, T.ATUALIZA_TARA_EMBALAGEM,\n"
        "       T.TIPO_MOV_INDUSTRIALIZADO, T.IMPRIME_LOTE_ABATE_TESTEIRA, T.SQL_CARNE_COM_OSSO,\n"
        "       NVL(PEC.HABILITADO_UE, 0) HABILITADO_UE\n"
        "  FROM ORVEK_PCP.PARAMETROS T\n"
        "  LEFT JOIN ORVEK_PEC.PARAMETROS PEC ON PEC.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        " WHERE T.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q_Parametros.AfterOpen = [this](db::Query &) { Q_ParametrosAfterOpen(); };

    Q_ParametroNumeroEtiqueta.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ P.ID_PARAMETRO_NUMERO_ETIQUETA, P.CODIGO_EMPRESA, P.FORMATO_NUMERO_CAIXA,\n"
        "       P.IMPRIME_EMPRESA, E.SIF\n"
        "  FROM ORVEK_PCP.PARAMETRO_NUMERO_ETIQUETA P, ORVEK_FIS.EMPRESA E\n"
        " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    // The workstation's scale items, the default first. INDICE is the rank of
    // the item's connection (its port, or its address) among the workstation's
    // distinct connections.
    qryBalanca.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ PB.DESCRICAO_BALANCA, B.ID_BALANCA, PB.ID_PARAMETRO_BALANCA_ITEM, PB.PORTA,\n"
        "       PB.ID_PARAMETRO_BALANCA, TMP.INDICE, PB.PADRAO, P.CODIGO_EMPRESA, B.NOME_MODELO_BALANCA\n"
        "  FROM ORVEK_PCP.PARAMETRO_BALANCA_ITEM PB\n"
        "  JOIN ORVEK_PCP.BALANCA B ON B.ID_BALANCA = PB.ID_BALANCA\n"
        "  JOIN ORVEK_PCP.PARAMETRO_BALANCA P ON P.ID_PARAMETRO_BALANCA = PB.ID_PARAMETRO_BALANCA\n"
        "  LEFT JOIN (SELECT NVL(X.PORTA, X.IP || DECODE(X.IP_PORTA, NULL, NULL, ':' || X.IP_PORTA)) CONEXAO,\n"
        "                    ROW_NUMBER() OVER (ORDER BY X.PORTA, X.IP_PORTA, X.IP) - 1 INDICE\n"
        "               FROM ORVEK_PCP.PARAMETRO_BALANCA_ITEM X\n"
        "               JOIN ORVEK_PCP.PARAMETRO_BALANCA Y ON Y.ID_PARAMETRO_BALANCA = X.ID_PARAMETRO_BALANCA\n"
        "              WHERE Y.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "                AND Y.ESTACAO = :NOME_ESTACAO\n"
        "              GROUP BY X.PORTA, X.IP_PORTA, X.IP) TMP\n"
        "    ON TMP.CONEXAO = NVL(PB.PORTA, PB.IP || DECODE(PB.IP_PORTA, NULL, NULL, ':' || PB.IP_PORTA))\n"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND P.ESTACAO = :NOME_ESTACAO\n"
        " ORDER BY PB.PADRAO DESC, PB.ID_PARAMETRO_BALANCA_ITEM"));

    // The production lots a user may use: of an operation, or of one order item.
    Q_BuscaLote.SQL.setText(
        QStringLiteral("SELECT /*PRG# 4902*/ T.NUMERO_LOTE, T.DESCRICAO, T.OPERACAO, T.ID_PARAMETRO_LOTE\n"
                       "  FROM ORVEK_PCP.PARAMETRO_LOTE T, ORVEK_PCP.PARAMETRO_LOTE_USUARIO U\n"
                       " WHERE T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                       "   AND T.ID_PARAMETRO_LOTE = U.ID_PARAMETRO_LOTE\n"
                       "   AND T.ORIGEM = :ORIGEM\n"
                       "   AND T.OPERACAO = :OPERACAO\n"
                       "   AND U.USUARIO LIKE :USERNAME"));
    Q_BuscaLoteOP.SQL.setText(
        QStringLiteral("SELECT /*PRG# 4902*/ T.NUMERO_LOTE, T.DESCRICAO, T.OPERACAO\n"
                       "  FROM ORVEK_VEN.PRODUTO P, ORVEK_PCP.ITEM_TABELA_PCP I, ORVEK_PCP.PARAMETRO_LOTE T,\n"
                       "       ORVEK_PCP.PARAMETRO_LOTE_USUARIO U\n"
                       " WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                       "   AND I.ID_PARAMETRO_LOTE = T.ID_PARAMETRO_LOTE\n"
                       "   AND T.ID_PARAMETRO_LOTE = U.ID_PARAMETRO_LOTE\n"
                       "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                       "   AND T.ORIGEM = :ORIGEM\n"
                       "   AND I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP\n"
                       "   AND I.ID_TABELA_PCP = :ID_TABELA_PCP\n"
                       "   AND U.USUARIO LIKE :USERNAME"));
}

// ---------------------------------------------------------------- FormDestroy

TF_ImpressaoEtiquetas::~TF_ImpressaoEtiquetas()
{
    // A request still running holds references to this window's controls.
    labels::TGeraEtiquetaTesteira::EncerraTodas();
    labels::InstalaMensagensEtiqueta(nullptr);

    // The companions go first, then the parser; the module-wide message
    // forms are forgotten before they are freed.
    delete F_ImpressaoEtiquetaSaldoProducao;
    delete F_ImpressaoEtiquetaQuantidade;
    delete F_ImpressaoEtiquetasMensagem.data();
    delete F_MensagemPadrao;
    F_MensagemPadrao = nullptr;

    // No frame reaches a window that is going.
    Captura->Desliga();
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

db::Value TF_ImpressaoEtiquetas::ColunaLinha(const QString &coluna)
{
    return F_Login.Q_Linha.FieldByName(coluna).value();
}

qint64 TF_ImpressaoEtiquetas::EmpresaDaLinha()
{
    return F_Login.Q_Linha.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
}

double TF_ImpressaoEtiquetas::IdLinha()
{
    return F_Login.Q_Linha.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).AsFloat();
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
    return !v.isNull() && v.isNumber() && v.asFloat() == 1;
}

// ---------------------------------------------------------------- parameters

void TF_ImpressaoEtiquetas::AbreParametros()
{
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(EmpresaDaLinha());
    Q_Parametros.Open();
}

void TF_ImpressaoEtiquetas::Q_ParametrosAfterOpen()
{
    // 1. Without the production movement type nothing can be recorded.
    const db::Value producao = Q_Parametros.FieldByName(QStringLiteral("PRODUCAO")).value();
    if (producao.isNull()) {
        MostraMensagem(dialogs::Icon::Error,
                       tr("É necessário configurar a especie de movimentação da produção nos Parâmetros de Produção!"));
        dialogs::Abort();
    }
    // 2. and 3. The species of the movement types.
    const auto especie = [](const db::Value &tipo) {
        return session::VariantParaTexto(
            session::BuscaValor(QStringLiteral("ORVEK_MAT.TIPO_MOVIMENTACAO"), QStringLiteral("CODIGO_ESPECIE"),
                                QStringLiteral("CODIGO_TIPO_MOVIMENTACAO"), db::toVariant(tipo)));
    };
    v_especieMovimento = especie(producao);
    const db::Value reprocessamento = Q_Parametros.FieldByName(QStringLiteral("REPROCESSAMENTO")).value();
    v_especieReprocessamento = reprocessamento.isNull() ? QString() : especie(reprocessamento);
    const db::Value reclassificacao = Q_Parametros.FieldByName(QStringLiteral("RECLASSIFICACAO")).value();
    v_especieReclassificacao = reclassificacao.isNull() ? QString() : especie(reclassificacao);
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
    // 2. A clean box state.
    vUtilizaPrePesagem = false;
    qtdePecaLoteOld = 0;
    p_pesoCarretilha = p_pesoGancheira = p_tara = 0;
    codigoEAN13Lido.clear();
    codigoEAN13LidoOld.clear();
    generica = 1;
    multiplas_etiquetas = utilizaControlePC = DataProducaoDataAbate = verifica_tara = pesagemAtiva =
        leituraEtiquetaPorcionado = false;
    gbRastreabilidadePc->setVisible(false);
    idioma = 0;
    replicar = 0;
    contador_botao = 0;
    Label22->clear();
    Edit2->clear();

    // 3. Today's date to print, the user, production mode.
    const db::DateTime agora = session::DataHoraServidor();
    AdrockDateTimeEdit1->setDate(db::toQDateTime(std::floor(agora)).date());
    Label5->clear();
    Label14->setText(session::UsuarioBanco());
    Operacao = QStringLiteral("PR");
    ler_peso = false;
    numero_caixa.clear();
    reclassifica = producao = Estorno = false;
    layout_padrao = true;

    // 4. Nothing to enter before F1.
    Edit2->setEnabled(false);
    Pinta(Edit2, false);
    AdrockSpinEdit1->setEnabled(false);
    Pinta(AdrockSpinEdit1, false);
    SpeedButton1->setEnabled(false);
    Checkbox_Data->setEnabled(false);
    cbDataFixa->setEnabled(false);

    // 5.
    utiliza_rendimento = session::LeConfiguracao(QStringLiteral("utiliza_rendimento"));
    if (!utiliza_rendimento.isValid() || utiliza_rendimento.isNull())
        utiliza_rendimento = 0;
    v_permite_data_abate_impres_etq =
        session::LeConfiguracao(QStringLiteral("permite_data_abate_impres_etq")).toDouble() == 1;

    // 6. The login's line, and the panels it asks for.
    DBLookupComboBox2->setKeyValue(ColunaLinha(QStringLiteral("ID_LINHA_PRODUCAO")));
    AjustaPaineisDaLinha();
    if (BalancaSerialConectada())
        LimpaBuffersBalanca();

    // 7.
    AbreParametros();

    // 8.
    CarregaBalancas();

    // 9. Only deboning and sausages confirm a weighing before F1.
    const QString tipo = F_Login.v_origem;
    if (tipo != QLatin1String("D") && tipo != QLatin1String("E")) {
        BitBtn3->setEnabled(false);
        LedConfirma->setStateOn(false);
    }

    // 10.
    AjustaTipoProducao();

    // 11.
    tipo_movimento = Q_Parametros.FieldByName(QStringLiteral("PRODUCAO")).AsFloat();

    // 12. Standard weight only for the operators who may use it.
    CheckBox5->setEnabled(false);
    ndtPesoPadrao->setVisible(false);
    {
        db::Query q;
        q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ UTILIZA_PESO_PADRAO FROM ORVEK_RH.FUNCIONARIO"));
        q.SQL.Add(QStringLiteral("WHERE UPPER(USERNAME) = UPPER(:USERNAME)"));
        q.ParamByName(QStringLiteral("USERNAME")).setAsString(session::UsuarioBanco());
        q.Open();
        if (!q.IsEmpty())
            CheckBox5->setVisible(Ligado(q.FieldByName(QStringLiteral("UTILIZA_PESO_PADRAO")).value()));
    }

    // 13. The factory code printed in box numbers.
    vEmpresaEtiqueta = F_Login.Q_Linha.FieldByName(QStringLiteral("CODIGO_FABRICA")).AsString();
    Q_ParametroNumeroEtiqueta.Close();
    Q_ParametroNumeroEtiqueta.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(EmpresaDaLinha());
    Q_ParametroNumeroEtiqueta.Open();
    if (vEmpresaEtiqueta.isEmpty() &&
        Ligado(Q_ParametroNumeroEtiqueta.FieldByName(QStringLiteral("IMPRIME_EMPRESA")).value())) {
        MostraMensagem(dialogs::Icon::Error,
                       tr("É necessário preencher o Código de Fábrica no Cadastro de Linhas de Produção!"));
        dialogs::Abort();
    }

    // 14.
    AjustaBotoesEstorno();

    // 15.
    AbreOrdemProducao();

    // 16.
    nomeTerminal = session::NomeEstacao();

    // 17.
    AtualizaPainelLoteAbate();
    CarregaLotesAbateOrdem(Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).AsFloat());

    // 18.
    edtEtiqueta->setEnabled(false);
    Pinta(edtEtiqueta, false);

    // 19. Production stops, when the company controls them.
    const bool paradas = Ligado(Q_Parametros.FieldByName(QStringLiteral("UTILIZA_CONTROLE_PARADAS")).value());
    pnlParar->setVisible(paradas);
    if (paradas)
        F_ControleParadaProducao->gerenciarParada(TF_ControleParadaProducao::SaidaProducao, IdLinha());

    // 20. The products of the process.
    if (!pnlProcesso->isHidden()) {
        EscolheFiltroProdutos();
        atualizarGridProdutosProcessos(nomeTerminal, TOrdemProdutosProcesso(cmbClassificar->currentIndex()),
                                       cmbItens->currentIndex(),
                                       F_Login.Q_Processo.FieldByName(QStringLiteral("ID_PROCESSO")).AsFloat(),
                                       Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).AsFloat());
    }

    // 21.
    lblConfirmaPesagem->setAlignment(Qt::AlignCenter);
    lblConfirmaPesagem->setWordWrap(true);
    lblConfirmaPesagem->setText(tr("Pesagem") + QLatin1Char('\n') + tr("Realizada"));

    // 22. Container tares for the (empty) product, and the pre-label controls.
    CarregaRecipienteIndustrial(QString());
    RestauraUltimoRecipiente();
    CalculaTaraRecipiente();
    AtualizaControlesPreEtiqueta();

    // 23. Nothing is left uncommitted: the connection commits every statement.

    // 24.
    vAumomatizarLeituraPreEtiquetaSaidaProducao = false;

    // 25.
    BuscaResumoProducao(Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).AsFloat());
}

void TF_ImpressaoEtiquetas::EscolheFiltroProdutos()
{
    db::Query q;
    q.SQL.Add(QStringLiteral("select /*PRG# 4902*/ 1"));
    q.SQL.Add(
        QStringLiteral("  from orvek_pcp.linha_proc_terminal_produto ltp, orvek_pcp.linha_producao_proc_terminal lt,"));
    q.SQL.Add(QStringLiteral("       orvek_pcp.parametro_balanca p"));
    q.SQL.Add(QStringLiteral(" where lt.id_linha_producao_proc_term = ltp.id_linha_producao_proc_term"));
    q.SQL.Add(QStringLiteral("   and lt.id_parametro_balanca = p.id_parametro_balanca"));
    q.SQL.Add(QStringLiteral("   and lt.tipo = 'S'"));
    q.SQL.Add(QStringLiteral("   and p.estacao = :nome_computador"));
    q.ParamByName(QStringLiteral("nome_computador")).setAsString(nomeTerminal);
    q.Open();
    cmbItens->setCurrentIndex(q.IsEmpty() ? 0 : 1);
}

void TF_ImpressaoEtiquetas::AjustaPaineisDaLinha()
{
    login::TF_ImpressaoEtiquetasLogin &l = F_Login;
    const bool etapas = l.Q_Linha.FieldByName(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).AsInteger() == 1;
    pnlProcesso->setVisible(etapas);
    pnlProdutosProcessos->setVisible(etapas);
    MostraNaBarra(B_SaldoProducao, !etapas);
    if (etapas)
        cmbProcessoDetalhe->setKeyValue(l.Q_Processo.FieldByName(QStringLiteral("ID_PROCESSO")).value());
    pnlEtiqueta->setVisible(l.Q_Linha.FieldByName(QStringLiteral("LOCALIZA_OP_SAID_PROD_CODBARRA")).AsInteger() == 1);
}

// ---------------------------------------------------------------- FormClose, FormResize, timers

void TF_ImpressaoEtiquetas::closeEvent(QCloseEvent *event)
{
    dialogs::guarded(this, [this] { FormClose(); });
    dialogs::TF_Single_Form5::closeEvent(event);
}

void TF_ImpressaoEtiquetas::FormClose()
{
    // Requests still running stop before their next label and end here.
    labels::TGeraEtiquetaTesteira::EncerraTodas();
    pesagemAtiva = false;
    if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
        devices::FechaDispositivo(ComPortLeitor);
}

void TF_ImpressaoEtiquetas::resizeEvent(QResizeEvent *event)
{
    dialogs::TF_Single_Form5::resizeEvent(event);
    dialogs::guarded(this, [this] { FormResize(); });
}

void TF_ImpressaoEtiquetas::FormResize()
{
    ctrlProdutosLinhas = LinhasGradeProdutos(ctrlProdutos->height());
}

void TF_ImpressaoEtiquetas::TimerEtiquetaLidaTimer()
{
    if (!pnlEtiquetaExpedida->isHidden()) {
        pnlEtiquetaExpedida->setVisible(false);
        TimerEtiquetaLida->stop();
    }
}

} // namespace station
