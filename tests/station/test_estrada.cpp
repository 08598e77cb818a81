// The road of one box, end to end, through the real station window: the
// operator logs in on the barcode line, presses F1 and scans the product's
// GTIN-13; estacao-scale simulate puts boxes on the scale over TCP and
// estacao-printer is the workstation's label printer. Each box that is issued
// must reach the printer exactly once, as a label that tells the same box
// number, product, net weight and dates as the production row it recorded; a
// printer that refuses the job leaves no box counted and the operator told.
// The simulators run in real time; the station's pauses and retries wait for
// the test's clock.

#include "tests/station/estacao_fixture.h"

#include "tests/devices/pty.h"
#include "tests/devices/simulacao.h"
#include "tests/labels/impressora_teste.h"

#include "labels/servico_etiquetas.h"
#include "labels/transporte_impressora.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

namespace {

using devtest::esperaAte;
using devtest::Simulacao;
using estacaotest::EstacaoTest;

constexpr int kLinhaCodigoBarras = 8; // DESOSSA - CODIGO DE BARRAS: products by GTIN-13
constexpr const char *kGtinProduto101 = "7891234501011";

void espera(int ms)
{
    esperaAte([] { return false; }, ms);
}

// What a box label tells, read back from its ZPL (the demo's box layout).
struct Rotulo {
    QString caixa, produto, liquido, producao, validade;
};

Rotulo leRotulo(const QByteArray &zpl)
{
    const QString texto = QString::fromUtf8(zpl);
    const auto campo = [&](const char *padrao) {
        const QRegularExpressionMatch m = QRegularExpression(QString::fromUtf8(padrao)).match(texto);
        return m.hasMatch() ? m.captured(1) : QString();
    };
    Rotulo r;
    r.caixa = campo(R"(\^FDCAIXA: ([^^]*)\^FS)");
    r.produto = campo(R"(\^FD(\d+) - [^^]*\^FS)");
    r.liquido = campo(R"(PESO LÍQUIDO \(KG\)\^FS\s*\^FO\d+,\d+\^A0N,\d+,\d+\^FD([^^]*)\^FS)");
    r.producao = campo(R"(\^FDPRODUÇÃO: ([^^]*)\^FS)");
    r.validade = campo(R"(\^FDVALIDADE: ([^^]*)\^FS)");
    return r;
}

// Counts the times a widget is shown (the confirmation panel's flashes).
class ContaExibicoes : public QObject {
public:
    explicit ContaExibicoes(QWidget *alvo) : QObject(alvo) { alvo->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show)
            ++vezes;
        return false;
    }
    int vezes = 0;
};

// A production row as the label should tell it.
struct Linha {
    QString caixa, produto, liquido, producao, validade;
    double peso = 0;
};

class EstradaTest : public EstacaoTest {
protected:
    void SetUp() override
    {
        EstacaoTest::SetUp();
        ASSERT_TRUE(temp.isValid());
        // Mid-morning of the day the line's order is programmed for.
        ambiente.setServerNow(
            um("SELECT DATA_PROGRAMACAO FROM ORVEK_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 8").asFloat() + 10.5 / 24);
        // The printer the station uses in production: raw TCP to the port of the login.
        ambiente.setPrinterTransport(std::make_shared<labels::TransporteImpressora>());
        ultimoId = um("SELECT NVL(MAX(ID_LOTE_ENTRADA), 0) FROM ORVEK_PCP.LOTE_ENTRADA").asFloat();
    }

    void TearDown() override
    {
        if (servico)
            servico->Encerra(); // before the scale and the printer go
        EstacaoTest::TearDown();
        balanca.reset();
        impressora.reset();
    }

    // estacao-printer on 127.0.0.1 (the same port once it has one), with its options.
    void ligaImpressora(const QStringList &opcoes = {})
    {
        impressora.reset();
        QStringList args = opcoes;
        if (portaImpressora != 0)
            args += {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(portaImpressora)};
        impressora.emplace(args);
        ASSERT_TRUE(impressora->rodando()) << impressora->saida().toStdString();
        portaImpressora = impressora->porta;
    }

    // A new box of `bruto` kg arrives on the scale and stays there: the
    // simulator is started afresh on the scale's port; the station finds it
    // again (its retry, every second), and the empty platform it reads first
    // arms a new weighing.
    void poeCaixa(const char *bruto)
    {
        balanca.reset();
        const QString roteiro = temp.filePath(QStringLiteral("caixa.txt"));
        QFile f(roteiro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bruto) + '\n');
        f.close();
        balanca.emplace(QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(portaBalanca),
                                    QStringLiteral("--rate"), QStringLiteral("20"), QStringLiteral("--script"), roteiro,
                                    QStringLiteral("--empty"), QStringLiteral("1"), QStringLiteral("--hold"),
                                    QStringLiteral("600")});
        ASSERT_NE(balanca->porta, 0) << balanca->primeiraLinha.toStdString();
        portaBalanca = balanca->porta;
        if (e)
            reconectaBalanca();
    }

    // The product as a keyboard-wedge reader sends it: every character and
    // Enter at once, well inside the reader's 200 ms window.
    void lePorCodigoDeBarras(const QString &codigo)
    {
        e->Edit2->setFocus();
        for (QChar c : codigo) {
            QKeyEvent k(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(e->Edit2, &k);
        }
        testsupport::pressKey(e->Edit2, Qt::Key_Return);
    }

    // Login on the barcode line with the printer and the first box ready, F1,
    // the product scanned.
    station::TF_ImpressaoEtiquetas &produzindo(const char *bruto)
    {
        ligaImpressora();
        exec("UPDATE ORVEK_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = :P WHERE ESTACAO = 'ESTACAO01'",
             {{"P", engine::Value::text(impressora->endereco().toStdString())}});
        poeCaixa(bruto);
        exec("UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = :P WHERE ID_PARAMETRO_BALANCA_ITEM = 1",
             {{"P", engine::Value::integer(portaBalanca)}});
        auto &w = abreEstacao(kLinhaCodigoBarras);
        tecla(Qt::Key_F1);
        conectaBalancaTcp();
        lePorCodigoDeBarras(QString::fromLatin1(kGtinProduto101));
        EXPECT_EQ(w.Edit2->text(), "101");
        flashes = new ContaExibicoes(w.pnlEtiquetaExpedida);
        return w;
    }

    // The box on the scale is shown stable and can be confirmed.
    bool caixaPronta(const char *bruto)
    {
        return esperaAte([&] { return e->lblPesoBruto->text() == QLatin1String(bruto) && e->BitBtn3->isEnabled(); },
                         10000);
    }

    // The station's own messages to the operator (a scale warning that a busy
    // machine may raise while the scale connects is not one of them).
    std::vector<QString> mensagensDaEstacao() const
    {
        std::vector<QString> textos;
        for (const dialogs::Message &m : modal.messages)
            if (m.kind == dialogs::MessageKind::MensagemPadrao || m.kind == dialogs::MessageKind::StationMessage)
                textos.push_back(m.text);
        return textos;
    }
    static std::string primeira(const std::vector<QString> &textos)
    {
        return textos.empty() ? std::string() : textos.front().toStdString();
    }

    // The production rows recorded since the test began, oldest first.
    std::vector<Linha> linhasNovas()
    {
        const engine::Result r = exec(
            "SELECT L.NUMERO_CAIXA, P.CODIGO_PRODUTO, L.PESO, TO_CHAR(L.DATA_PRODUCAO, 'DD/MM/YYYY'),"
            " TO_CHAR(L.DATA_VALIDADE, 'DD/MM/YYYY')"
            " FROM ORVEK_PCP.LOTE_ENTRADA L JOIN ORVEK_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
            " WHERE L.ID_LOTE_ENTRADA > :U ORDER BY L.ID_LOTE_ENTRADA",
            {{"U", engine::Value::real(ultimoId)}});
        std::vector<Linha> linhas;
        for (const auto &row : r.rows) {
            Linha l;
            l.caixa = QString::fromStdString(row.at(0).asText());
            l.produto = QString::fromStdString(row.at(1).asText());
            l.peso = row.at(2).asFloat();
            l.liquido = QString::number(l.peso, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
            l.producao = QString::fromStdString(row.at(3).asText());
            l.validade = QString::fromStdString(row.at(4).asText());
            linhas.push_back(l);
        }
        return linhas;
    }

    // The label and the row tell the same box.
    static void mesmaCaixa(const QByteArray &job, const Linha &linha, double liquido)
    {
        const Rotulo r = leRotulo(job);
        EXPECT_FALSE(linha.caixa.isEmpty());
        EXPECT_EQ(r.caixa, linha.caixa);
        EXPECT_EQ(r.produto, "101");
        EXPECT_EQ(linha.produto, "101");
        EXPECT_DOUBLE_EQ(linha.peso, liquido);
        EXPECT_EQ(r.liquido, linha.liquido);
        EXPECT_EQ(r.producao, linha.producao);
        EXPECT_EQ(r.validade, linha.validade);
        EXPECT_FALSE(r.validade.isEmpty());
        EXPECT_TRUE(job.trimmed().endsWith("^XZ"));
    }

    QTemporaryDir temp;
    std::optional<testlabels::ImpressoraSimulada> impressora;
    std::optional<Simulacao> balanca;
    quint16 portaImpressora = 0;
    quint16 portaBalanca = 0;
    double ultimoId = 0;
    ContaExibicoes *flashes = nullptr;
};

TEST_F(EstradaTest, BoxesFromTheScaleToThePrinter)
{
    auto &w = produzindo("20.800"); // box tare 0.800: 20.000 net

    // Automatic weighing: the stable box issues its label by itself, once,
    // and the confirmation panel flashes.
    w.CheckBox2->setChecked(true);
    ASSERT_TRUE(esperaAte([&] { return impressora->jobs(0, 0).size() >= 1; }, 15000)) << primeira(mensagensDaEstacao());
    ASSERT_TRUE(ociosa());
    testsupport::grab(&w, QStringLiteral("estrada_etiqueta"));
    // The same box left on the scale issues nothing more.
    espera(1500);
    QList<QByteArray> jobs = impressora->jobs();
    ASSERT_EQ(jobs.size(), 1);
    std::vector<Linha> linhas = linhasNovas();
    ASSERT_EQ(linhas.size(), 1u);
    mesmaCaixa(jobs.at(0), linhas.at(0), 20.0);
    EXPECT_EQ(flashes->vezes, 1);
    // The panel stays for the operator's eye until its time on the station's clock runs out.
    EXPECT_FALSE(w.pnlEtiquetaExpedida->isHidden());
    ambiente.advance(w.TimerConfirmaPesagem->interval());
    EXPECT_TRUE(w.pnlEtiquetaExpedida->isHidden());
    EXPECT_TRUE(mensagensDaEstacao().empty()) << primeira(mensagensDaEstacao());
    // The box is among the terminal's last boxes.
    ASSERT_TRUE(w.taras().Q_Resumo.Active());
    EXPECT_TRUE(
        w.taras().Q_Resumo.Locate(QStringLiteral("NUMERO_CAIXA"), db::Value::text(linhas.at(0).caixa.toStdString())));

    // Automatic weighing off: the next box waits for F5; pressed twice in a
    // hurry, it is still one label.
    w.CheckBox2->setChecked(false);
    poeCaixa("21.300");
    ASSERT_TRUE(caixaPronta("21.300")) << w.lblPesoBruto->text().toStdString();
    espera(500);
    EXPECT_EQ(impressora->jobs().size(), 1) << "nothing issued before F5";
    tecla(Qt::Key_F5);
    tecla(Qt::Key_F5);
    jobs = impressora->jobs(2, 15000);
    ASSERT_TRUE(ociosa());
    espera(500);
    jobs = impressora->jobs();
    ASSERT_EQ(jobs.size(), 2);
    linhas = linhasNovas();
    ASSERT_EQ(linhas.size(), 2u);
    mesmaCaixa(jobs.at(1), linhas.at(1), 20.5);
    EXPECT_NE(linhas.at(1).caixa, linhas.at(0).caixa);
    EXPECT_EQ(flashes->vezes, 2);

    // A blank product issues nothing, even with a box ready to confirm.
    poeCaixa("19.900");
    ASSERT_TRUE(caixaPronta("19.900"));
    w.Edit2->clear();
    w.BitBtn31Click(w.BitBtn3);
    ASSERT_TRUE(ociosa());
    espera(500);
    EXPECT_EQ(impressora->jobs().size(), 2);
    EXPECT_EQ(linhasNovas().size(), 2u);
    EXPECT_TRUE(mensagensDaEstacao().empty()) << primeira(mensagensDaEstacao());
}

TEST_F(EstradaTest, APrinterThatRefusesPrintsNothingTheOperatorIsToldAndTheNextBoxPrintsOnceItIsBack)
{
    auto &w = produzindo("20.800");
    w.CheckBox2->setChecked(false);
    ligaImpressora({QStringLiteral("--refuse")}); // accepts and resets every connection
    ASSERT_TRUE(caixaPronta("20.800"));
    tecla(Qt::Key_F5);
    ASSERT_TRUE(esperaAte([&] { return !mensagensDaEstacao().empty(); }, 20000));
    ASSERT_TRUE(ociosa());
    // The operator was told which printer failed (and answered); the label
    // does not count as issued: no confirmation flash, nothing printed.
    ASSERT_EQ(mensagensDaEstacao().size(), 1u);
    EXPECT_TRUE(mensagensDaEstacao().front().startsWith(
        QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !").arg(impressora->endereco())))
        << primeira(mensagensDaEstacao());
    EXPECT_EQ(flashes->vezes, 0);
    EXPECT_TRUE(impressora->jobs().isEmpty());

    // The printer is back on its port: the next box is labelled as usual.
    ligaImpressora();
    modal.clear();
    poeCaixa("21.800");
    ASSERT_TRUE(caixaPronta("21.800"));
    tecla(Qt::Key_F5);
    const QList<QByteArray> jobs = impressora->jobs(1, 15000);
    ASSERT_TRUE(ociosa());
    ASSERT_EQ(jobs.size(), 1) << primeira(mensagensDaEstacao());
    const std::vector<Linha> linhas = linhasNovas();
    ASSERT_FALSE(linhas.empty());
    mesmaCaixa(jobs.at(0), linhas.back(), 21.0);
    EXPECT_EQ(flashes->vezes, 1);
    EXPECT_TRUE(mensagensDaEstacao().empty()) << primeira(mensagensDaEstacao());
}

} // namespace
