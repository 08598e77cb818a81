// The label issue from the station window on the demo plant: a weighed box
// confirmed becomes one production row and one printer job; the refusals
// before it; one label per piece for a raw-material return; a double press;
// a printer that refuses and comes back; a scale lost before the press.

#include "tests/station/estacao_fixture.h"
#include "tests/station/nucleo_fixture.h"
#include "tests/station/operador_gravado.h"

#include "tests/devices/cena_tcp.h"
#include "tests/devices/pty.h"

#include "station/componentes.h"
#include "station/core/emissao.h"
#include "station/core/entrada.h"
#include "station/core/estacao.h"
#include "station/core/lotes.h"
#include "station/core/pesagem.h"
#include "station/core/taras.h"
#include "station/core/regras_emissao.h"
#include "station/core/requisicao.h"

#include "devices/leitura_balanca.h"
#include "labels/etiqueta.h"
#include "labels/gera_etiqueta.h"
#include "labels/requisicao_item.h"
#include "labels/servico_etiquetas.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

namespace {

using devtest::CenaTcp;
using devtest::esperaAte;
using estacaotest::EstacaoTest;

// Each case is a weight in kilograms and the value ArredondaPeso must return at three decimals. A
// trailing 5 goes away from zero on both signs: 1.0005 becomes 1.001 and -1.0005 becomes -1.001. A
// 4 goes down, so 4.0004 becomes 4.0.
TEST(RegrasEmissao, WeightsRoundHalvesAwayFromZero)
{
    struct Caso {
        double kg, esperado;
    };
    // 0.1235 rounds up to 0.124, and 20.0 passes through unchanged. Exact doubles are compared, so
    // any drift in how ArredondaPeso rounds shows up here as a failed case.
    const Caso casos[] = {{1.0005, 1.001}, {2.0015, 2.002}, {-1.0005, -1.001},
                          {4.0004, 4.0},   {20.0, 20.0},    {0.1235, 0.124}};
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(labels::ArredondaPeso(c.kg), c.esperado) << c.kg;
}

// AplicaPesosCaixa is applied twice to the same box weights. First it is applied as a plain box,
// then with retornoPorPeca set. The second run shows each weight split over the 5 pieces.
TEST(RegrasEmissao, ReturnPerPieceSharesTheWeights)
{
    labels::TPesosCaixa p;
    p.pesoGravar = 20.0;
    p.tara = 0.8;
    p.taraAgregada = 0.5;
    p.pesoEmbalagemAgregado = 0.02;
    p.taraEmbalagem = 0.3;
    p.pesoEmbalagemExterna = 0.5;
    p.pecas = 5;
    p.qtdEtiquetas = 5;

    // Without retornoPorPeca the label carries the box's weights whole. Its tare comes out as 0.8
    // - 0.02 + 0.5 = 1.28.
    labels::TEtiqueta plain;
    labels::AplicaPesosCaixa(plain, p);
    EXPECT_DOUBLE_EQ(plain.pesoLiquido, 20.0);
    EXPECT_DOUBLE_EQ(plain.pesoBruto, 20.5);
    EXPECT_DOUBLE_EQ(plain.tara, 1.28); // 0.8 - 0.02 + 0.5
    EXPECT_EQ(plain.qtdPC, 5);
    EXPECT_FALSE(plain.etiquetaRetornoMateriaPrima);

    // Setting this flag turns the same box into per-piece labels. Each weight is divided by pecas
    // = 5: net 20 / 5 = 4.0, gross 20.5 / 5 = 4.1, tare 1.28 / 5 = 0.256 and packaging tare 0.3 /
    // 5 = 0.06. The whole 20 kg stays in pesoRetornoMateriaPrima, and qtdeEtiquetaRetorno records
    // the 5 labels.
    p.retornoPorPeca = true;
    labels::TEtiqueta peca;
    labels::AplicaPesosCaixa(peca, p);
    EXPECT_DOUBLE_EQ(peca.pesoLiquido, 4.0);
    EXPECT_DOUBLE_EQ(peca.pesoBruto, 4.1);
    EXPECT_DOUBLE_EQ(peca.tara, 0.256);
    EXPECT_DOUBLE_EQ(peca.taraEmbalagem, 0.06);
    EXPECT_DOUBLE_EQ(peca.taraCaixa, 0.1);
    EXPECT_EQ(peca.qtdPC, 1);
    EXPECT_TRUE(peca.etiquetaRetornoMateriaPrima);
    EXPECT_DOUBLE_EQ(peca.pesoRetornoMateriaPrima, 20.0);
    EXPECT_DOUBLE_EQ(peca.qtdeEtiquetaRetorno, 5);

    // One piece is a plain box; a product without a return lot labels the box once.
    EXPECT_EQ(station::core::QuantidadeEtiquetasConfirmacao(station::core::RetornoPorPeca(true, true, 5), 5), 5);
    // The middle flag of RetornoPorPeca is the return lot. Without it a 5-piece box still gets a
    // single label.
    EXPECT_EQ(station::core::QuantidadeEtiquetasConfirmacao(station::core::RetornoPorPeca(true, false, 5), 5), 1);
    // With a return lot but only one piece, the count is 1. Per-piece labelling changes nothing
    // for a single piece.
    EXPECT_EQ(station::core::QuantidadeEtiquetasConfirmacao(station::core::RetornoPorPeca(true, true, 1), 1), 1);
}

// `hoje` is a day number whose fraction is the time of day. The window is checked against the
// whole day, so with 3 configured days every day from 45363 to 45369 is allowed.
TEST(RegrasEmissao, DateWindowAndMovement)
{
    const double hoje = 45366.4375; // 15/03/2024 10:30
    const auto j = [&](double dia, double n) { return station::core::VerificaJanelaDataImpressao(dia, hoje, n); };
    // Both edges are inclusive: exactly 3 days before or after is still allowed. One day further,
    // 45362 or 45370, is refused.
    EXPECT_TRUE(j(45366 - 3, 3).permitida);
    EXPECT_TRUE(j(45366 + 3, 3).permitida);
    EXPECT_FALSE(j(45366 - 4, 3).permitida);
    EXPECT_FALSE(j(45366 + 4, 3).permitida);
    // Zero configured days means the window is not parametrized at all, which is not the same as
    // an empty window. The window tests further down expect their own message for this case.
    EXPECT_FALSE(j(45366, 0).parametrizada);
    // `primeira` is the first allowed day, 45366 - 3 = 45363, with no time fraction.
    EXPECT_DOUBLE_EQ(j(45366, 3).primeira, 45363);

    // The three species passed in are production "PRD", reprocessing "REP" and reclassification
    // "RCL". Production's movement type is 10, reprocessing's is 11, and reclassification has a
    // null type.
    const auto m = [](const char *operacao, bool reclassifica) {
        return station::core::CalculaMovimentoEtiqueta(QString::fromLatin1(operacao), reclassifica, "PRD", "REP", "RCL",
                                                       10, QVariant(11), QVariant());
    };
    // The operation code picks the species: PR for production, RP for reprocessing, RC for
    // reclassification. RP also takes reprocessing's type, 11.
    EXPECT_EQ(m("PR", false).especie, "PRD");
    EXPECT_EQ(m("RP", false).especie, "REP");
    EXPECT_EQ(m("RP", false).tipo, 11);
    EXPECT_EQ(m("RC", false).especie, "RCL");
    EXPECT_EQ(m("RC", false).tipo, 10) << "no reclassification type: production's stays";
    // The reclassify flag overrides the operation, so a production operation is also filed under
    // the reclassification species.
    EXPECT_EQ(m("PR", true).especie, "RCL");
}

class EmissaoTest : public EstacaoTest {
protected:
    // The clock and the scale are set before any test opens the station, because the station reads
    // both when it opens.
    void SetUp() override
    {
        // SetUp adds 10.5 / 24 to the programmed day, which puts the clock at 10:30 on that day.
        // The local clock is set to match, so the dates the window shows agree with the server's
        // dates.
        EstacaoTest::SetUp();
        // The demo's orders are programmed for the day the plant was made.
        ambiente.setServerNow(
            um("SELECT DATA_PROGRAMACAO FROM ORVEK_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 1").asFloat() + 10.5 / 24);
        // If the local clock differed from the server's, the print date the window proposes could
        // fall on another day than the one these tests compare against.
        ambiente.setLocalNow(ambiente.serverNow());
        // The station's scale is ours: a demo running on this machine is not weighed.
        exec("UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = :P WHERE ID_PARAMETRO_BALANCA_ITEM = 1",
             {{"P", engine::Value::integer(cena.servidor.serverPort())}});
        // The highest box id before the test starts is kept here. novas() then counts only the
        // boxes this test recorded. On an empty table NVL makes the limit 0.
        m_ultimaDemo = qint64(um("SELECT NVL(MAX(ID_LOTE_ENTRADA), 0) FROM ORVEK_PCP.LOTE_ENTRADA").asFloat());
    }

    // Production on line 1 with the product entered.
    station::TF_ImpressaoEtiquetas &produz(const char *produto = "101", int linha = 1)
    {
        // The product is entered the way the window takes it: F1, the code typed into the edit,
        // then leaving the edit. Messages shown while the product loads are cleared, so each test
        // sees only the messages of its own issue.
        abreEstacao(linha);
        capturaErros();
        tecla(Qt::Key_F1);
        e->PoeProdutoNoEdit(QString::fromLatin1(produto));
        e->Edit2Exit();
        modal.clear();
        return *e;
    }

    // A stable box on the scale, as the reader gives it to the station.
    void pesa(double bruto)
    {
        // The reading is marked both read and stable, with the confirmation on, so the station
        // takes it as a box ready to confirm.
        devices::SaidaLeitura s;
        s.leu = true;
        s.estavel = true;
        s.peso = bruto;
        s.bruto = devices::Peso::deQuilos(bruto);
        // The tare is the station's current tare, so the net is always `bruto` minus that tare.
        // Callers pass 20 plus the tare to get a 20 kg net.
        s.tara = devices::Peso::deQuilos(e->taras().p_tara);
        s.liquido = devices::Peso::deQuilos(bruto - e->taras().p_tara);
        s.confirmacao = devices::Confirmacao::Liga;
        e->pesagem().AplicaLeitura(s);
    }

    // The confirmation as the operator presses it, through the module's handler.
    void confirma()
    {
        // The button's click handler is called with the button as sender, just as a press would.
        // The call is wrapped by dialogs::guarded, so modal messages are recorded instead of
        // blocking.
        dialogs::guarded(e.get(), [&] { e->BitBtn31Click(e->BitBtn3); });
    }

    // Boxes recorded by the test (the demo plant has its own before).
    std::string novas() const { return "LE.ID_LOTE_ENTRADA > " + std::to_string(m_ultimaDemo); }
    // Only the boxes past m_ultimaDemo are counted, so the demo plant's own boxes never enter the
    // totals.
    int caixas() { return int(um("SELECT COUNT(1) FROM ORVEK_PCP.LOTE_ENTRADA LE WHERE " + novas()).asFloat()); }

    int jobs() { return int(ambiente.printer().jobs().size()); }

    // The messages of the issue (a loaded machine may also see the scale's
    // connection check give up on the test's silent scale: not ours).
    std::vector<dialogs::Message> mensagens() const
    {
        // Only the scale's connection-check message is dropped here. Every other modal message is
        // kept, in the order it was shown.
        std::vector<dialogs::Message> r;
        for (const dialogs::Message &m : modal.messages)
            if (!m.text.startsWith(QStringLiteral("Porta de Comunicação parametrizada")))
                r.push_back(m);
        return r;
    }

    // The station is armed for the next box.
    void rearmada()
    {
        // After an issue or a refusal, weighing must be active again and vContinuar set. Otherwise
        // the next box could not be confirmed.
        EXPECT_TRUE(e->pesagem().pesagemAtiva);
        EXPECT_TRUE(e->vContinuar);
    }

    CenaTcp cena;
    qint64 m_ultimaDemo = 0;
};

// The whole path for one box: the press, one row in LOTE_ENTRADA, one printer job, the box listed
// in the summary, and the station re-armed with the product kept.
TEST_F(EmissaoTest, APlainBoxIsRecordedPrintedListedAndTheStationReArms)
{
    auto &w = produz();
    // The gross is 20 plus the tare, so the recorded net is exactly 20.0.
    pesa(20.0 + w.taras().p_tara);
    ASSERT_TRUE(w.BitBtn3->isEnabled());
    tecla(Qt::Key_F5);
    EXPECT_FALSE(w.BitBtn3->isEnabled()) << "off until the next weighing";
    // The label is produced asynchronously. Pending events are processed before the result is
    // read, so its end has been reported when Sucesso() is checked.
    ASSERT_TRUE(esperaEtiqueta());
    testsupport::processEvents();
    ASSERT_TRUE(w.v_gera_etiqueta.Sucesso())
        << (w.v_gera_etiqueta.mensagens.empty() ? std::string()
                                                : w.v_gera_etiqueta.mensagens.front().texto.toStdString());
    // erros.front() is evaluated only when the expectation fails, that is, only when the list is
    // not empty.
    EXPECT_TRUE(erros.empty()) << erros.front().toStdString();

    ASSERT_EQ(caixas(), 1);
    ASSERT_EQ(jobs(), 1);
    const engine::Result r =
        exec("SELECT LE.NUMERO_CAIXA, P.CODIGO_PRODUTO, LE.PESO, TO_CHAR(LE.DATA_PRODUCAO, 'DD/MM/YYYY') PRODUCAO,"
             "       TO_CHAR(LE.DATA_VALIDADE, 'DD/MM/YYYY') VALIDADE, LE.QUANTIDADE, LE.ID_ITEM_TABELA_PCP"
             "  FROM ORVEK_PCP.LOTE_ENTRADA LE JOIN ORVEK_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO"
             " WHERE " +
             novas() + " ORDER BY LE.ID_LOTE_ENTRADA DESC");
    // The query is ordered by descending id, so row 0 is the newest box. It is the only one after
    // the count above.
    const auto &caixa = r.rows.at(0);
    const QString numero = QString::fromStdString(caixa.at(0).asText());
    EXPECT_EQ(caixa.at(1).asText(), "101");
    EXPECT_DOUBLE_EQ(caixa.at(2).asFloat(), 20.0);
    // Column 6 is ID_ITEM_TABELA_PCP. The box must belong to order item 1.
    EXPECT_EQ(caixa.at(6).asFloat(), 1);
    // Made and printed on the test's day; product 101 keeps 15 days.
    const QDate dia = db::toQDateTime(std::floor(ambiente.serverNow())).date();
    // The production date is the server's day, without its time. The expiry date is that day plus
    // product 101's 15 days.
    EXPECT_EQ(QString::fromStdString(caixa.at(3).asText()), dia.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(QString::fromStdString(caixa.at(4).asText()), dia.addDays(15).toString(QStringLiteral("dd/MM/yyyy")));
    // The job carries the same box, product, net weight and dates.
    const QString zpl = QString::fromUtf8(ambiente.printer().jobs().at(0).data);
    // The job goes to the printer address configured for the demo line.
    EXPECT_EQ(ambiente.printer().jobs().at(0).destination, "127.0.0.1:9100");
    EXPECT_TRUE(zpl.contains(numero)) << zpl.toStdString();
    EXPECT_TRUE(zpl.contains(QStringLiteral("101 - "))) << zpl.toStdString();
    // The net weight is printed with a decimal comma and three decimals.
    EXPECT_TRUE(zpl.contains(QStringLiteral("20,000"))) << zpl.toStdString();
    EXPECT_TRUE(zpl.contains(QString::fromStdString(caixa.at(3).asText()))) << zpl.toStdString();
    EXPECT_TRUE(zpl.contains(QString::fromStdString(caixa.at(4).asText()))) << zpl.toStdString();

    // Listed among the last boxes of this terminal; armed again.
    ASSERT_TRUE(w.taras().Q_Resumo.Active());
    // The box must be in the summary query by its number, with the same 20 kg net as the row.
    ASSERT_TRUE(w.taras().Q_Resumo.Locate(QStringLiteral("NUMERO_CAIXA"), db::fromQString(numero)));
    EXPECT_EQ(w.taras().Q_Resumo.FieldByName(QStringLiteral("NUMERO_CAIXA")).AsString(), numero);
    EXPECT_DOUBLE_EQ(w.taras().Q_Resumo.FieldByName(QStringLiteral("PESO")).AsFloat(), 20.0);
    rearmada();
    // validou is cleared for the next box, and the product code stays in the edit.
    EXPECT_FALSE(w.validou);
    EXPECT_EQ(w.Edit2->text(), "101");

    // A press with the same box still on the scale (no new weighing) issues nothing.
    tecla(Qt::Key_F5);
    // The box is still the same reading, with no new weighing in between. The second F5 must end
    // without a new job or a new row.
    ASSERT_TRUE(esperaEtiqueta());
    EXPECT_EQ(jobs(), 1);
    EXPECT_EQ(caixas(), 1);

    // Look at it as the operator does: the confirmation panel while the
    // window flashes it, then the window with the last boxes.
    if (qEnvironmentVariableIsSet("ESTACAO_SHOTS_DIR")) {
        // This part runs only when the shots directory is set. The window is resized to a fixed
        // size and weighed again. The first grab is scheduled 300 ms after the press, while the
        // confirmation panel is still shown.
        w.setWindowState(Qt::WindowNoState);
        w.resize(1366, 768);
        testsupport::processEvents();
        pesa(20.0 + w.taras().p_tara);
        QTimer::singleShot(300, &w, [&w] { testsupport::grab(&w, QStringLiteral("estacao_etiqueta")); });
        confirma();
        esperaEtiqueta();
        testsupport::processEvents();
        testsupport::grab(&w, QStringLiteral("estacao_depois"));
    }
}

// Each refusal is set up on a freshly loaded station. The test checks the message's text and form,
// that nothing was recorded or printed, the state of the confirm button, and that the station
// re-armed.
TEST_F(EmissaoTest, RefusalsShowTheirMessageIssueNothingAndReArm)
{
    // `fonte` also chooses the form of the message. A nonzero value means a standard message with
    // that font size and the error sound. Zero means a warning message box.
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        QString texto;
        int fonte;           // 0: a warning dialog
        bool confirmaLigado; // the confirm button after the refusal
    };
    // Builds a case setup that runs a single SQL statement. The statement is run only when the
    // case's turn comes.
    const auto sql = [this](const char *s) { return [this, s] { exec(s); }; };
    const Caso casos[] = {
        {"internal labels missing",
         sql("UPDATE ORVEK_VEN.PRODUTO SET EXIGE_ETIQUETA_INTERNA = 1 WHERE CODIGO_PRODUTO = '101'"),
         QStringLiteral("É necessário informar as etiquetas Internas <F3>"), 18, true},
        {"slaughter lots not confirmed",
         [this] {
             // The order requires slaughter lots on the label. The lot panel is shown, its confirm
             // button is disabled, and the lot query is closed, which leaves the lots unconfirmed.
             exec("UPDATE ORVEK_PCP.TABELA_PCP SET LOTE_ABATE_ETIQUETA = 1 WHERE ID_TABELA_PCP = 1");
             e->pnlLoteAbate->setVisible(true);
             e->b_confirmaLote->setEnabled(false);
             e->lotes().Q_LoteAbate.Close();
         },
         QStringLiteral("É necessário confirmar os Lotes <F3>"), 18, false},
        {"item concluded",
         [this] {
             // Every item of the product closed meanwhile: no open order is left for it.
             exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C' WHERE SEQUENCIAL_PRODUTO = "
                  "(SELECT SEQUENCIAL_PRODUTO FROM ORVEK_VEN.PRODUTO WHERE CODIGO_PRODUTO = '101')");
             // The item the product was on is cleared, so the station has to look again and finds
             // the item closed.
             e->ordens().id_item_tabela_pcp_new.clear();
         },
         QStringLiteral("Item já concluído!"), 18, true},
        {"invalid order", [this] { e->ordens().vIdTabelaPcP = 0; },
         QStringLiteral(
             "Ordem de Produção inválida!\nVerifique se a OP existe e foi iniciada pelo controle de Produção"),
         18, true},
        {"date one day past the window",
         [this] { e->AdrockDateTimeEdit1->setDate(db::toQDateTime(ambiente.serverNow() - 4).date()); },
         QStringLiteral(
             "Data de Impressão não permitida! \nSão válidas apenas datas entre %1 e %2 conforme limite de 3 "
             "dias configurado nos parametros de produção, aba Pesagem Desossa!"),
         0, false},
        {"no days configured", sql("UPDATE ORVEK_PCP.PARAMETROS SET DIAS_LIMITE_PRODUCAO = NULL"),
         QStringLiteral(
             "É necessário parametrizar \"Dias Limite de Produção\" no cadastro de parâmetro de produção, aba "
             "Pesagem Desossa"),
         0, false},
        {"negative net",
         [this] { e->pesagem().MostraPesos(e->pesagem().Mostrado().bruto, devices::Peso::deGramas(-250)); },
         QStringLiteral("Peso Líquido inválido!\nVerifique o peso para não ser negativo"), 18, false},
        {"pre-label missing", [this] { e->entrada().vUtilizaPrePesagem = true; },
         QStringLiteral("É Necessário ler a Pré-Etiqueta!"), 18, false},
    };
    // Every case after the first starts from a fresh station (reinicia). This keeps one case's
    // setup from reaching the next.
    bool primeiro = true;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (!primeiro)
            reinicia();
        primeiro = false;
        produz();
        pesa(20.0 + e->taras().p_tara);
        // The case's setup runs after the weighing, so it changes only the check it targets and
        // not the reading.
        c.prepara();
        // Weighing and vContinuar are switched off before the press. If rearmada() later finds
        // them on, the refusal path itself turned them back on.
        e->pesagem().pesagemAtiva = false;
        e->vContinuar = false;
        confirma();
        ASSERT_TRUE(esperaEtiqueta());
        EXPECT_EQ(jobs(), 0);
        EXPECT_EQ(caixas(), 0);
        const std::vector<dialogs::Message> vistas = mensagens();
        ASSERT_FALSE(vistas.empty());
        const dialogs::Message &m = vistas.front();
        QString texto = c.texto;
        // Only the date-window text has the two placeholders. They become the server's day minus 3
        // and plus 3, the 3 configured days.
        if (texto.contains(QLatin1String("%1")))
            texto = texto.arg(db::dateToString(std::floor(ambiente.serverNow()) - 3),
                              db::dateToString(std::floor(ambiente.serverNow()) + 3));
        EXPECT_EQ(m.text, texto);
        if (c.fonte) {
            EXPECT_EQ(m.kind, dialogs::MessageKind::MensagemPadrao);
            EXPECT_EQ(m.fontSize, c.fonte);
            EXPECT_TRUE(m.errorSound);
        } else {
            EXPECT_EQ(m.kind, dialogs::MessageKind::MessageBox);
            EXPECT_EQ(m.icon, dialogs::Icon::Warning);
        }
        // Whether confirm stays enabled depends on the refusal. Order and item refusals and a
        // missing internal label leave it on. Date, weight, lot and pre-label refusals turn it off
        // until the next weighing.
        EXPECT_EQ(e->BitBtn3->isEnabled(), c.confirmaLigado);
        EXPECT_FALSE(e->validou);
        rearmada();
        EXPECT_TRUE(erros.empty()) << erros.front().toStdString();
    }
}

// The date is exactly 3 days before the server's day, on the edge of the 3-day window. It must
// still issue without any message.
TEST_F(EmissaoTest, ThePrintDateMayBeExactlyTheConfiguredDaysAway)
{
    auto &w = produz();
    // The fixed-date box is enabled and checked. This keeps the window from replacing the typed
    // date with the day's date before the check.
    w.cbDataFixa->setEnabled(true);
    w.cbDataFixa->setChecked(true); // the operator keeps the date
    w.AdrockDateTimeEdit1->setDate(db::toQDateTime(ambiente.serverNow() - 3).date());
    pesa(20.0 + w.taras().p_tara);
    confirma();
    ASSERT_TRUE(esperaEtiqueta());
    EXPECT_TRUE(mensagens().empty()) << mensagens().front().text.toStdString();
    EXPECT_EQ(caixas(), 1);
    EXPECT_EQ(jobs(), 1);
}

// AtualizaControlesEtiqueta decides whether the date checkbox is enabled. It is enabled only when
// the operator's employee record allows changing the date, the order has not fixed the date, and
// the date does not follow the slaughter.
TEST_F(EmissaoTest, PrintDateControlsFollowTheOperatorTheOrderAndTheLabelRead)
{
    auto &w = produz();
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        bool checkbox; // Checkbox_Data enabled (and then ticked)
    };
    const Caso casos[] = {
        {"the operator may change the date", [] {}, true},
        {"the operator may not", [this] { exec("UPDATE ORVEK_RH.FUNCIONARIO SET PERMITE_ALTERAR_DATA_IMPRESSA = 0"); },
         false},
        {"the order fixed the date", [&w] { w.ordens().data_etiqueta_informada_op = true; }, false},
        {"the date follows the slaughter", [&w] { w.entrada().DataProducaoDataAbate = true; }, false},
    };
    // Each case starts from the permitted state with the box unchecked. Its setup then removes one
    // condition before the controls are updated.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        exec("UPDATE ORVEK_RH.FUNCIONARIO SET PERMITE_ALTERAR_DATA_IMPRESSA = 1");
        w.ordens().data_etiqueta_informada_op = false;
        w.entrada().DataProducaoDataAbate = false;
        w.Checkbox_Data->setChecked(false);
        c.prepara();
        w.AtualizaControlesEtiqueta();
        EXPECT_EQ(w.Checkbox_Data->isEnabled(), c.checkbox);
        if (c.checkbox) {
            // When the box is enabled it also comes up checked.
            EXPECT_TRUE(w.Checkbox_Data->isChecked());
        }
    }
    // Following the slaughter without a slaughter date: the server's day.
    EXPECT_EQ(w.AdrockDateTimeEdit1->date(), db::toQDateTime(ambiente.serverNow()).date());

    // A portioned label brings its own production date, fixed.
    w.entrada().DataProducaoDataAbate = false;
    // A portioned label read in brings its production date, two days before the server's day. The
    // date edit takes that day, is disabled, and the fixed-date box is checked.
    w.entrada().leituraEtiquetaPorcionado = true;
    w.entrada().etiquetaPorcionado.dataProducao = std::floor(ambiente.serverNow()) - 2;
    w.AtualizaControlesEtiqueta();
    EXPECT_FALSE(w.Checkbox_Data->isEnabled());
    EXPECT_EQ(w.AdrockDateTimeEdit1->date(), db::toQDateTime(ambiente.serverNow() - 2).date());
    EXPECT_FALSE(w.AdrockDateTimeEdit1->isEnabled());
    EXPECT_TRUE(w.cbDataFixa->isChecked());
}

// An empty product code must stop both the direct call and the button press. There must be no row,
// no job and no message, and the station must re-arm.
TEST_F(EmissaoTest, ABlankProductIssuesNothing)
{
    auto &w = produz();
    pesa(20.0 + w.taras().p_tara);
    w.Edit2->clear();
    // ImprimeEtiqueta returns an empty string when the product is blank.
    EXPECT_EQ(w.ImprimeEtiqueta(1, QString(), false), QString());
    // The button is enabled by hand so that the press reaches the handler. This shows the handler
    // itself refuses a blank product.
    w.BitBtn3->setEnabled(true);
    confirma();
    ASSERT_TRUE(esperaEtiqueta());
    EXPECT_EQ(caixas(), 0);
    EXPECT_EQ(jobs(), 0);
    EXPECT_TRUE(mensagens().empty());
    rearmada();
}

// A product set for per-piece return labels, with a return lot that validates neither weight nor
// pieces. Each of the box's 5 pieces becomes its own label.
TEST_F(EmissaoTest, AReturnPerPieceProductPrintsOneLabelPerPiece)
{
    exec("INSERT INTO ORVEK_PCP.PARAMETROS_PRODUTO_RETORNO (ID_PARAMETROS_PRODUTO_RETORNO, ID_PARAMETROS, "
         "SEQUENCIAL_PRODUTO, RETORNO_MP_ETIQUETA_POR_PECA) "
         "SELECT 1, 1, SEQUENCIAL_PRODUTO, 1 FROM ORVEK_VEN.PRODUTO WHERE CODIGO_PRODUTO = '101'");
    // A return lot that checks neither weights nor pieces: each label is a piece.
    exec("UPDATE ORVEK_PCP.PARAMETRO_LOTE SET RETORNO_MATERIA_PRIMA = 1, VALIDA_PESO = 0, VALIDA_QTDE_PECA = 0 "
         "WHERE ID_PARAMETRO_LOTE = 1");
    auto &w = produz();
    // The spin edit is the piece count. A 20 kg net over 5 pieces gives 5 rows of 4.0 kg, one
    // piece each.
    w.AdrockSpinEdit1->setValue(5);
    pesa(20.0 + w.taras().p_tara);
    confirma();
    ASSERT_TRUE(esperaEtiqueta());
    ASSERT_TRUE(w.v_gera_etiqueta.Sucesso());
    EXPECT_EQ(jobs(), 5);
    const engine::Result r =
        exec("SELECT LE.PESO, LE.QUANTIDADE, LE.NUMERO_CAIXA FROM ORVEK_PCP.LOTE_ENTRADA LE WHERE " + novas() +
             " ORDER BY LE.ID_LOTE_ENTRADA");
    ASSERT_EQ(r.rows.size(), 5u);
    QStringList numeros;
    for (const auto &linha : r.rows) {
        EXPECT_DOUBLE_EQ(linha.at(0).asFloat(), 4.0);
        EXPECT_EQ(linha.at(1).asFloat(), 1);
        numeros << QString::fromStdString(linha.at(2).asText());
    }
    // Every label gets its own box number. After removing duplicates, five numbers must remain.
    numeros.removeDuplicates();
    EXPECT_EQ(numeros.size(), 5) << "a box number per label";
}

TEST_F(EmissaoTest, TheBoxCarriesItsSlaughterLots)
{
    // Product 113 (order 11) prints the slaughter lots of its raw material;
    // the list starts with its last box's lots: 3 pieces of lot 1, 1 of lot 2.
    exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET QTD_MINIMA_PECAS = 1, QTD_MAXIMA_PECAS = 10 WHERE ID_TABELA_PCP = 11");
    // Product 113 belongs to order 11. The order's piece limits were widened to 1 to 10 just
    // above, so the 4 lot pieces stay within them.
    auto &w = produz("113");
    w.AtualizaPainelLoteAbate();
    // The order's lots are loaded and the lot query is opened if still closed. PreparaLotesAbate
    // then fills the list from the last box, which gives 2 rows.
    w.CarregaLotesAbateOrdem(w.IdOrdemAtual());
    ASSERT_FALSE(w.pnlLoteAbate->isHidden());
    if (!w.lotes().Q_LoteAbate.Active())
        w.lotes().Q_LoteAbate.Open();
    w.PreparaLotesAbate();
    ASSERT_EQ(w.lotes().Q_LoteAbate.RecordCount(), 2);
    // A row left without pieces is not part of the box.
    w.lotes().Q_LoteAbate.Append();
    w.lotes().Q_LoteAbate.FieldByName(QStringLiteral("SEQUENCIA")).setAsInteger(2);
    w.lotes().Q_LoteAbate.FieldByName(QStringLiteral("QUANTIDADE_PECA")).setAsInteger(0);
    w.lotes().Q_LoteAbate.Post();
    ASSERT_EQ(w.lotes().Q_LoteAbate.RecordCount(), 3);
    w.b_confirmaLoteClick();
    modal.clear();
    pesa(20.0 + w.taras().p_tara);
    confirma();
    ASSERT_TRUE(esperaEtiqueta());
    ASSERT_TRUE(w.v_gera_etiqueta.Sucesso()) << (mensagens().empty() ? "" : mensagens().front().text.toStdString());
    EXPECT_TRUE(mensagens().empty());
    const engine::Result r =
        exec("SELECT LE.QUANTIDADE, LA.ID_LOTE_ABATE, LA.QUANTIDADE_PECA"
             "  FROM ORVEK_PCP.LOTE_ENTRADA LE"
             "  JOIN ORVEK_PCP.LOTE_ENTRADA_LOTE_ABATE LA ON LA.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA"
             " WHERE " +
             novas() + " ORDER BY LA.ID_LOTE_ABATE");
    // Only the two lots with pieces are linked to the box. The box's quantity is their total, 3 +
    // 1 = 4.
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows.at(0).at(0).asFloat(), 4);
    EXPECT_EQ(r.rows.at(0).at(2).asFloat(), 3);
    EXPECT_EQ(r.rows.at(1).at(2).asFloat(), 1);
}

TEST_F(EmissaoTest, APortionedLabelBoxPrintsTheLabelOfItsProduct)
{
    // "F", product 101 in 8 digits, gross and net grams, 4 pieces, the day.
    const QString dia = db::toQDateTime(ambiente.serverNow()).date().toString(QStringLiteral("ddMMyyyy"));
    // The label is typed as the product code. The station must decode it into product 101 and take
    // the label's pieces.
    const QByteArray etiqueta = (QStringLiteral("F00000101020800020000004") + dia).toLatin1();
    auto &w = produz(etiqueta.constData());
    ASSERT_EQ(w.entrada().codigoProduto, "101");
    pesa(20.0 + w.taras().p_tara);
    confirma();
    ASSERT_TRUE(esperaEtiqueta());
    testsupport::processEvents();
    ASSERT_TRUE(w.v_gera_etiqueta.Sucesso()) << (mensagens().empty() ? "" : mensagens().front().text.toStdString());

    // Recorded and printed as product 101, with the label's pieces.
    const engine::Result r =
        exec("SELECT P.CODIGO_PRODUTO, LE.PESO, LE.QUANTIDADE, LE.NUMERO_CAIXA FROM ORVEK_PCP.LOTE_ENTRADA LE"
             "  JOIN ORVEK_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO WHERE " +
             novas());
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].at(0).asText(), "101");
    EXPECT_DOUBLE_EQ(r.rows[0].at(1).asFloat(), 20.0);
    EXPECT_EQ(r.rows[0].at(2).asFloat(), 4);
    ASSERT_EQ(jobs(), 1);
    const QString zpl = QString::fromUtf8(ambiente.printer().jobs().at(0).data);
    EXPECT_TRUE(zpl.contains(QString::fromStdString(r.rows[0].at(3).asText()))) << zpl.toStdString();
    EXPECT_TRUE(zpl.contains(QStringLiteral("101 - "))) << zpl.toStdString();
    // The request the window kept for the box asks for the front label to be printed
    // (imprimeTesteira).
    EXPECT_EQ(w.ultimaRequisicao.codigoProduto, "101");
    EXPECT_TRUE(w.ultimaRequisicao.imprimeTesteira);
}

// Every field of two requests, by name; numeroCaixa is drawn afresh for
// each request and is left out.
void MesmaRequisicao(const labels::TEtiqueta &a, const labels::TEtiqueta &b)
{
// On a mismatch each failure names the field that differs. Lists are compared only by their size.
#define CAMPO(f) EXPECT_EQ(a.f, b.f) << #f
    CAMPO(geraLoteEntrada);
    CAMPO(geraProducaoAutomatica);
    CAMPO(validaTesteira);
    CAMPO(seta2ViaImpressa);
    CAMPO(idMotivoSegundaVia);
    CAMPO(validaPcPrdRastreabilidade);
    CAMPO(atualizaPrateleira);
    CAMPO(usaSpoolImpressora);
    CAMPO(imprimeTesteira);
    CAMPO(utilizaRendimento);
    CAMPO(OrdemProducaoGenerica);
    CAMPO(qtdEtiquetas);
    CAMPO(validaQtdMinima);
    CAMPO(qtdPcMinima);
    CAMPO(validaQtdMaxima);
    CAMPO(qtdPcMaxima);
    CAMPO(validaPesoMinimoMaximo);
    CAMPO(pesoMinimo);
    CAMPO(pesoMaximo);
    CAMPO(ImprimePallet);
    CAMPO(PreEtiquetaID);
    CAMPO(PreEtiquetaQtdePecas);
    CAMPO(PreEtiquetasLeitura);
    CAMPO(origemProcessoLinha);
    CAMPO(operacaoProcessoTela);
    CAMPO(sequencialProduto);
    CAMPO(codigoProduto);
    CAMPO(unidadeMedidaProduto);
    CAMPO(tipoPrateleira);
    CAMPO(portaImpressora);
    CAMPO(qtdPC);
    CAMPO(validaTara);
    CAMPO(tara);
    CAMPO(taraEmbalagem);
    CAMPO(taraCaixa);
    CAMPO(validaPeso);
    CAMPO(pesoLiquido);
    CAMPO(pesoBruto);
    CAMPO(dataProducao);
    CAMPO(dataImpressa);
    CAMPO(validarDataValidade);
    CAMPO(dataValidade);
    CAMPO(dataAbate);
    CAMPO(dataCongelamento);
    CAMPO(sexo);
    CAMPO(producao);
    CAMPO(reimpressao);
    CAMPO(reprocessamento);
    CAMPO(reclassificacao);
    CAMPO(tipoMovimento);
    CAMPO(especieMovimento);
    CAMPO(codigoSif);
    CAMPO(numeroLote);
    CAMPO(idParametroLote);
    CAMPO(idLocalProducao);
    CAMPO(tipoEmbalagem);
    CAMPO(idOrdemVenda);
    CAMPO(sequencialPedido);
    CAMPO(idTabelaPcp);
    CAMPO(idItemTabelaPcp);
    CAMPO(idLoteAnteriorRep);
    CAMPO(cracha);
    CAMPO(idCarcacaPesagem);
    CAMPO(idLoteEntrada);
    CAMPO(banda);
    CAMPO(idLinhaProducao);
    CAMPO(codigoEmpresa);
    CAMPO(validaIdiomaProduto);
    CAMPO(idIdioma);
    CAMPO(idLayoutImpressao);
    CAMPO(idLayoutImpressaoSecundaria);
    CAMPO(imprimeCodigoFabricaCodBar);
    CAMPO(codigoFabricaCodBar);
    CAMPO(sqlFixaImpressao);
    CAMPO(codigoCliente);
    CAMPO(codigoProdutoSimilar);
    CAMPO(sequencialProdutoSimilar);
    CAMPO(idPallet);
    CAMPO(idGancheira);
    CAMPO(atualizaLoteAbate);
    CAMPO(nomeTerminal);
    CAMPO(listaLoteAbate.size());
    CAMPO(pesoPadraoReal);
    CAMPO(utilizaProcessoProducao);
    CAMPO(idProcesso);
    CAMPO(agruparProcesso);
    CAMPO(qtdeVara);
    CAMPO(idRecipienteIndustrial);
    CAMPO(taraTotalVara);
    CAMPO(pesoRecipiente);
    CAMPO(etiquetasInternas.size());
    CAMPO(rastreabilidade);
    CAMPO(parametrosAdicionais.size());
    CAMPO(etiquetaInterna);
    CAMPO(atualizarQuantidadeEtiquetasInternasImpressas);
    CAMPO(dataBaseName);
    CAMPO(setaImpressaoClassificacaoFinalRastreabilidade);
    CAMPO(codigoBarrasEtiquetaInterna);
    CAMPO(idRecepcaoOrigem);
    CAMPO(idRastreioOrigem);
    CAMPO(etiquetaRetornoMateriaPrima);
    CAMPO(pesoRetornoMateriaPrima);
    CAMPO(qtdeEtiquetaRetorno);
#undef CAMPO
}

// The window's request for a box is compared with RequisicaoDoItem's request for the same order
// item, gross and pieces. Apart from the box number, every field must match.
TEST_F(EmissaoTest, TheWindowAndEstacaoLabelMakeTheSameRequestForABox)
{
    auto &w = produz();
    w.AdrockSpinEdit1->setValue(4);
    const double bruto = 20.0 + w.taras().p_tara;
    pesa(bruto);
    confirma();
    ASSERT_TRUE(esperaEtiqueta());
    const labels::TEtiqueta &janela = w.ultimaRequisicao;
    ASSERT_EQ(janela.codigoProduto, "101");
    ASSERT_EQ(janela.qtdPC, 4);

    // estacao-label for the same order item, reading and pieces, on a core
    // of its own (it computes the tare as the station does).
    estacaotest::OperadorGravado operador;
    // The order item is taken from the window's request, so both requests point at the same item.
    // RequisicaoDoItem gets its own recording operator, which must receive no message.
    station::core::PedidoCaixaItem pedido;
    pedido.idItemTabelaPcp = janela.idItemTabelaPcp.toDouble();
    pedido.pesoBruto = bruto;
    pedido.pecas = 4;
    const labels::TEtiqueta ferramenta = station::core::RequisicaoDoItem(operador, pedido);
    EXPECT_TRUE(operador.mensagens.empty());
    // Each request draws its own box number, so the two must differ. This is why MesmaRequisicao
    // leaves numeroCaixa out.
    EXPECT_NE(ferramenta.numeroCaixa, janela.numeroCaixa);
    MesmaRequisicao(janela, ferramenta);
}

// The confirmation without a window: a line's core, the product entered
// through the core, a stable reading, the checks, and the request.
class EmissaoNucleoTest : public estacaotest::NucleoTest {
protected:
    // Product 101 of line 1 entered, its lot and tares taken, 4 pieces, and a
    // stable reading of `liquido` kg net on the scale.
    station::core::Estacao &pesada(double liquido)
    {
        namespace core = station::core;
        // The core is driven without a window, in the window's order: start-up, product decode,
        // order search and product details. Then come the item's lot, the lot search with the
        // current order and the item's keys, the pieces, and a tare for 4 pieces.
        core::Estacao &e = inicia(1);
        e.entrada().Decodifica(QStringLiteral("101"));
        carregaProduto(QStringLiteral("101"));
        const core::DetalhesProduto &d = e.ordens().detalhes;
        e.lotes().AplicaLoteDoItem(d);
        core::ChaveLote chave;
        chave.idTabelaPcp = e.ordens().IdOrdemAtual();
        chave.produtoNoItem = true;
        chave.idTabelaPcpItem = d.ID_TABELA_PCP;
        chave.idItemTabelaPcp = d.ID_ITEM_TABELA_PCP;
        chave.operacao = e.Operacao;
        chave.origem = e.Origem;
        e.lotes().BuscaLote(chave);
        e.entrada().setPecas(4);
        e.taras().Atualiza_Tara(4);
        devices::SaidaLeitura s;
        s.leu = s.estavel = true;
        // The gross is the wanted net plus the tare just computed. A negative `liquido` therefore
        // gives a negative net with the same gross logic.
        s.bruto = devices::Peso::deQuilos(liquido + e.taras().p_tara);
        s.tara = devices::Peso::deQuilos(e.taras().p_tara);
        s.liquido = devices::Peso::deQuilos(liquido);
        s.peso = s.bruto.quilos();
        s.confirmacao = devices::Confirmacao::Liga;
        e.pesagem().AplicaLeitura(s);
        return e;
    }

    // The request chooses the current order and prints on the server's day, without its time.
    // Tests move the date from there.
    station::core::PedidoConfirmacao pedido()
    {
        station::core::PedidoConfirmacao p;
        p.ordemEscolhida = estacao->ordens().OrdemAtual().ID_TABELA_PCP;
        p.dataImpressao = std::floor(ambiente.serverNow());
        return p;
    }
};

TEST_F(EmissaoNucleoTest, FromAReadingToTheRequestOfTheBox)
{
    namespace core = station::core;
    core::Estacao &e = pesada(20.0);
    // Valida here means every check passed without a message to the operator. The weight to record
    // is the net, 20.0.
    ASSERT_EQ(e.emissao().VerificaConfirmacao(pedido()).confirmacao, core::Confirmacao::Valida);
    EXPECT_TRUE(operador.mensagens.empty());
    EXPECT_DOUBLE_EQ(e.pesagem().Peso_Gravar, 20.0);

    // The request is built from the core's weighed box, for 1 label with no extra text. It is then
    // checked field by field against the order item's rows in the database.
    const labels::TEtiqueta r =
        core::MontaRequisicao(core::CaixaDaEstacao(e, core::VistaCaixa()), e.contexto(), 1, QString(), false).etiqueta;
    // The rows the box comes from: the product, its item in order 1, the item's lot.
    const engine::Result linha = exec(
        "SELECT P.SEQUENCIAL_PRODUTO, I.ID_ITEM_TABELA_PCP, PL.NUMERO_LOTE, I.ID_PARAMETRO_LOTE,"
        "       NVL(P.IMPRIMIR_ETIQUETA_PRODUCAO, 0)"
        "  FROM ORVEK_PCP.ITEM_TABELA_PCP I JOIN ORVEK_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        "  JOIN ORVEK_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = I.ID_PARAMETRO_LOTE"
        " WHERE I.ID_TABELA_PCP = 1 AND P.CODIGO_PRODUTO = '101'");
    ASSERT_EQ(linha.rows.size(), 1u);
    const auto &l = linha.rows[0];
    EXPECT_EQ(r.codigoProduto, "101");
    EXPECT_DOUBLE_EQ(r.sequencialProduto, l.at(0).asFloat());
    EXPECT_DOUBLE_EQ(r.idItemTabelaPcp.toDouble(), l.at(1).asFloat());
    EXPECT_DOUBLE_EQ(r.idTabelaPcp.toDouble(), 1);
    EXPECT_DOUBLE_EQ(r.numeroLote, l.at(2).asFloat());
    EXPECT_DOUBLE_EQ(r.idParametroLote, l.at(3).asFloat());
    // The front-label flag comes from the product's column, with NVL turning a missing value into
    // 0, so a missing value means no front label.
    EXPECT_EQ(r.imprimeTesteira, l.at(4).asInteger() == 1);
    EXPECT_DOUBLE_EQ(r.idLinhaProducao, 1);
    EXPECT_DOUBLE_EQ(r.pesoLiquido, 20.0);
    EXPECT_DOUBLE_EQ(r.tara, e.taras().p_tara);
    // The tare must be the station's tare, and it must be above zero. This confirms the tare was
    // actually computed for the 4 pieces.
    EXPECT_GT(r.tara, 0);
    EXPECT_EQ(r.qtdPC, 4);
    EXPECT_DOUBLE_EQ(r.dataImpressa, std::floor(ambiente.serverNow()));
    EXPECT_FALSE(r.numeroCaixa.isEmpty());
    EXPECT_EQ(r.producao, 1);
}

// The request validates weights as the box's lot says now: a lot without
// parameters validates none, whatever the lot before it did.
TEST_F(EmissaoNucleoTest, WeightValidationFollowsTheLotsParametersOrNone)
{
    namespace core = station::core;
    core::Estacao &e = pesada(20.0);
    struct Caso {
        const char *lote;
        bool valida;
    };
    // Weight validation is switched on before each lot, as a previous lot could have left it. Lot
    // 1 turns it on, while lots 8 and 999 switch it off in both the box and the weighing.
    for (const Caso &c : {Caso{"1", true}, Caso{"8", false}, Caso{"999", false}}) {
        SCOPED_TRACE(c.lote);
        e.pesagem().validaPesoMinimoMaximo = true; // as the previous lot left it
        e.lotes().setNumeroLote(QString::fromLatin1(c.lote));
        const core::CaixaPesada caixa = core::CaixaDaEstacao(e, core::VistaCaixa());
        EXPECT_EQ(caixa.validaPesoMinimoMaximo, c.valida);
        EXPECT_EQ(e.pesagem().validaPesoMinimoMaximo, c.valida);
    }
}

// The box's dates for a label printed on 15/03/2024 (45366): the order's
// expiry date, else the item's days, else the product's (101: 15 days);
// freezing after the item's days; a carcass rail ("T") counts the item's
// days and prints neither freezing date nor sex.
TEST_F(EmissaoNucleoTest, TheBoxsDatesFromThePrintedDay)
{
    namespace core = station::core;
    // All cases share one weighed core. Each case overwrites the order's day and the item details
    // it needs.
    core::Estacao &e = pesada(20.0);
    struct Caso {
        const char *nome;
        const char *origem;
        double diasValidade;
        std::optional<double> dataValidade;
        double diasCongelamento;
        double validade;
        std::optional<double> congelamento;
        bool sexo;
    };
    // Worked from day 45366: the item's 20 days give 45386, and an order expiry date of 45400 wins
    // over them. With no days on the item, product 101's 15 days give 45381. Two freezing days
    // give 45368.
    const Caso casos[] = {
        {"the item's days", "P", 20, std::nullopt, 0, 45386, std::nullopt, true},
        {"the order's expiry date", "P", 20, 45400, 0, 45400, std::nullopt, true},
        {"the product's days", "P", 0, std::nullopt, 0, 45381, std::nullopt, true},
        {"frozen", "P", 20, std::nullopt, 2, 45386, 45368, true},
        {"carcass rail", "T", 20, 45400, 2, 45386, std::nullopt, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        e.ordens().p_data = 45366;
        core::DetalhesProduto &d = e.ordens().detalhes;
        d.DIAS_VALIDADE = c.diasValidade;
        d.DATA_VALIDADE = c.dataValidade ? db::Value::date(*c.dataValidade) : db::Value();
        d.DIAS_CONGELAMENTO = c.diasCongelamento;
        d.SEXO = db::Value::text("M");
        // The origin is changed only on a copy of the context. The core's own context stays as it
        // is for the next case.
        core::ContextoEstacao contexto = e.contexto();
        contexto.origem = QString::fromLatin1(c.origem);
        const labels::TEtiqueta r =
            core::MontaRequisicao(core::CaixaDaEstacao(e, core::VistaCaixa()), contexto, 1, QString(), false).etiqueta;
        EXPECT_DOUBLE_EQ(r.dataImpressa, 45366);
        EXPECT_DOUBLE_EQ(r.dataValidade, c.validade);
        EXPECT_EQ(r.dataCongelamento.isNull(), !c.congelamento);
        if (c.congelamento) {
            EXPECT_DOUBLE_EQ(db::fromVariant(r.dataCongelamento).asFloat(), *c.congelamento);
        }
        EXPECT_EQ(r.sexo.isNull(), !c.sexo);
    }
}

// Each case sets up a refusal and checks the result of VerificaConfirmacao: whether the date was
// refused, how many messages were told, and the last message's kind and text.
TEST_F(EmissaoNucleoTest, RefusalsAreToldAndSayWhatTheWindowDoes)
{
    namespace core = station::core;
    using Tipo = estacaotest::OperadorGravado::Tipo;
    struct Caso {
        const char *nome;
        double liquido;
        std::function<void(core::Estacao &, core::PedidoConfirmacao &)> prepara;
        core::Confirmacao esperada;
        bool dataRecusada;
        Tipo tipo; // of the last message
        QString texto;
        // Most refusals tell the operator once. The combined case tells both of its refusals.
        size_t mensagens = 1;
    };
    // A date outside the window becomes a confirmation question to the operator. The recording
    // operator answers No when no answer is queued, so the date is refused. The text of that
    // question is not checked.
    const Caso casos[] = {
        {"invalid order", 20.0, [](core::Estacao &e, core::PedidoConfirmacao &) { e.ordens().vIdTabelaPcP = 0; },
         core::Confirmacao::Recusada, false, Tipo::MensagemPadrao,
         QStringLiteral(
             "Ordem de Produção inválida!\nVerifique se a OP existe e foi iniciada pelo controle de Produção")},
        {"negative net", -0.25, [](core::Estacao &, core::PedidoConfirmacao &) {}, core::Confirmacao::PesoRecusado,
         false, Tipo::MensagemPadrao, QStringLiteral("Peso Líquido inválido!\nVerifique o peso para não ser negativo")},
        {"date past the window", 20.0, [](core::Estacao &, core::PedidoConfirmacao &p) { p.dataImpressao -= 4; },
         core::Confirmacao::DataRecusada, true, Tipo::Confirma, QString()},
        // Both told; the weights stop the box, and the window still takes the
        // operator to the date.
        {"date past the window and a negative net", -0.25,
         [](core::Estacao &, core::PedidoConfirmacao &p) { p.dataImpressao -= 4; }, core::Confirmacao::PesoRecusado,
         true, Tipo::MensagemPadrao, QStringLiteral("Peso Líquido inválido!\nVerifique o peso para não ser negativo"),
         2},
    };
    // Each case weighs a new core. Messages from the start-up are cleared before the check.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        core::Estacao &e = pesada(c.liquido);
        operador.mensagens.clear();
        core::PedidoConfirmacao p = pedido();
        c.prepara(e, p);
        // The weight refusal is the result returned, yet dataRecusada stays set. This is what lets
        // the window still send the operator to the date.
        const auto [confirmacao, dataRecusada] = e.emissao().VerificaConfirmacao(p);
        EXPECT_EQ(confirmacao, c.esperada);
        EXPECT_EQ(dataRecusada, c.dataRecusada);
        ASSERT_EQ(operador.mensagens.size(), c.mensagens);
        EXPECT_EQ(operador.mensagens.back().tipo, c.tipo);
        if (!c.texto.isEmpty()) {
            EXPECT_EQ(operador.mensagens.back().texto, c.texto);
        }
    }
}

// Two presses in one turn of the event loop must give one label. So must presses while a request
// is still running.
TEST_F(EmissaoTest, PressedTwiceIssuesOneLabel)
{
    auto &w = produz();
    // Twice in the same turn of the event loop.
    pesa(20.0 + w.taras().p_tara);
    // The second call comes before any event is processed. It must find the box already taken.
    confirma();
    confirma();
    ASSERT_TRUE(esperaEtiqueta());
    EXPECT_EQ(jobs(), 1);
    EXPECT_EQ(caixas(), 1);

    // A second press while the request still runs: its end has not been
    // reported yet (no event was processed since the first press).
    pesa(20.0 + w.taras().p_tara);
    tecla(Qt::Key_F5);
    // The request has not reported its end yet. The next F5 and the mouse click both arrive while
    // it is still running.
    ASSERT_FALSE(w.v_gera_etiqueta.terminado);
    tecla(Qt::Key_F5);
    w.BitBtn3->click();
    ASSERT_TRUE(esperaEtiqueta());
    testsupport::processEvents();
    // The second weighing gives exactly one more job and one more row, so the two extra presses
    // issue nothing.
    EXPECT_EQ(jobs(), 2);
    EXPECT_EQ(caixas(), 2);
}

TEST_F(EmissaoTest, APrinterThatRefusesCountsNoLabelAndTheNextBoxIsFine)
{
    auto &w = produz();
    // The printer refuses to open its connection. The issue must report one result that was not
    // printed, show the standard message naming the port, send no job, and re-arm.
    ambiente.printer().failOn(QStringLiteral("127.0.0.1:9100"), env::TransportError::Stage::Open);
    pesa(20.0 + w.taras().p_tara);
    confirma();
    ASSERT_TRUE(esperaEtiqueta());
    testsupport::processEvents();
    EXPECT_FALSE(w.v_gera_etiqueta.Sucesso());
    ASSERT_EQ(w.v_gera_etiqueta.resultados.size(), 1u);
    EXPECT_FALSE(w.v_gera_etiqueta.resultados.front().impressa);
    ASSERT_FALSE(mensagens().empty());
    EXPECT_EQ(mensagens().front().kind, dialogs::MessageKind::MensagemPadrao);
    EXPECT_TRUE(mensagens().front().text.startsWith(
        QStringLiteral("Problemas ao abrir conexão com a porta 127.0.0.1:9100 da impressora !")))
        << mensagens().front().text.toStdString();
    EXPECT_EQ(jobs(), 0);
    rearmada();

    // The printer is back: the next box prints.
    ambiente.printer().failOn(QString(), env::TransportError::Stage::Open);
    modal.clear();
    pesa(20.0 + w.taras().p_tara);
    confirma();
    ASSERT_TRUE(esperaEtiqueta());
    EXPECT_TRUE(w.v_gera_etiqueta.Sucesso());
    EXPECT_EQ(jobs(), 1);
    // The next box's single result is printed. So a failed job leaves nothing behind that blocks
    // the station.
    EXPECT_TRUE(w.v_gera_etiqueta.resultados.front().impressa);
}

TEST_F(EmissaoTest, RequestModeIssuesOnTheScalesAnswerAndWaitsForTheNextPress)
{
    // The scale is switched to request mode with a read command. In this mode the press only asks
    // the scale for a weight, and the answer to that request is the box that gets issued.
    exec("UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET PROTOCOLO_CAPTURA_PESO = 1, COMANDO_LEITURA_BALANCA = 82 "
         "WHERE ID_PARAMETRO_BALANCA_ITEM = 1");
    auto &w = produz();
    // The station connects to the test's TCP scale. The test waits until the capture reports the
    // connection before the first press.
    conectaBalancaTcp();
    ASSERT_TRUE(cena.aceita());
    ASSERT_TRUE(esperaAte([&] { return w.pesagem().Captura().Conectada(); }));
    ASSERT_TRUE(w.BitBtn3->isEnabled());
    EXPECT_EQ(w.lblPesoBruto->text(), "Aguardando pesagem...");

    // F5 only asks the scale; its answer is the box.
    tecla(Qt::Key_F5);
    ASSERT_TRUE(esperaAte([&] { return cena.cliente->bytesAvailable() > 0; }));
    // The press sends the read request R to the scale. No job exists yet.
    EXPECT_EQ(cena.cliente->readAll(), QByteArray("R"));
    EXPECT_EQ(jobs(), 0);
    // The answer frame is the gross in grams, 20000 plus the tare in grams, right-justified to 7
    // digits. This gives a 20.000 kg net.
    cena.envia(QByteArray("\x02S") +
               QByteArray::number(qRound(20000 + w.taras().p_tara * 1000)).rightJustified(7, '0') + "kg\r");
    // Up to 30 s are allowed for the issue to finish after the answer arrives.
    ASSERT_TRUE(esperaAte([&] { return w.v_gera_etiqueta.terminado; }, 30000));
    EXPECT_EQ(jobs(), 1);
    EXPECT_EQ(caixas(), 1);
    EXPECT_DOUBLE_EQ(um("SELECT MAX(PESO) FROM ORVEK_PCP.LOTE_ENTRADA LE WHERE " + novas()).asFloat(), 20.0);

    // Armed again once the confirmation has been seen (the label-read timer's
    // interval after the issue): waiting for the next press.
    ambiente.advance(w.TimerEtiquetaLida->interval() - 1);
    EXPECT_FALSE(w.BitBtn3->isEnabled());
    ambiente.advance(1);
    EXPECT_TRUE(w.BitBtn3->isEnabled());
    EXPECT_EQ(w.lblPesoBruto->text(), "Aguardando pesagem...");
    EXPECT_EQ(w.lblPesoLiq->text(), "0.000");
    EXPECT_TRUE(w.LedConfirma->StateOn());
    EXPECT_EQ(jobs(), 1);
}

TEST_F(EmissaoTest, AScaleLostBeforeThePressIssuesNothing)
{
    auto &w = produz();
    conectaBalancaTcp();
    ASSERT_TRUE(cena.aceita());
    ASSERT_TRUE(esperaAte([&] { return w.pesagem().Captura().Conectada(); }));
    // A stable box: STX, stability, 7 digits with 3 decimals, "kg", CR.
    const QByteArray caixa = "\x02S0020500kg\r";
    // The same stable frame is sent four times. This gives the station enough readings to accept
    // the box and enable confirm.
    for (int i = 0; i < 4; ++i)
        cena.envia(caixa);
    ASSERT_TRUE(esperaAte([&] { return w.BitBtn3->isEnabled(); }));
    EXPECT_EQ(w.lblPesoBruto->text(), "20.500");

    // The scale goes away before the operator presses F5.
    cena.cliente->abort();
    ASSERT_TRUE(esperaAte([&] { return !w.pesagem().Captura().Conectada(); }));
    testsupport::processEvents();
    EXPECT_FALSE(w.BitBtn3->isEnabled());
    EXPECT_EQ(w.lblPesoBruto->text(), "20.500") << "the display keeps the last reading";
    // F5 with the scale gone must issue nothing, and the station must still re-arm for when the
    // scale returns.
    tecla(Qt::Key_F5);
    ASSERT_TRUE(esperaEtiqueta());
    EXPECT_EQ(jobs(), 0);
    EXPECT_EQ(caixas(), 0);
    rearmada();
}

} // namespace
