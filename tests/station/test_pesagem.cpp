// Weighing in the station window: the scale list and the chooser, real scales
// feeding the window (estacao-scale simulate over TCP and over a socat serial
// pair), a scale that goes away and comes back (found again by itself, or by
// choosing it), request mode, the weight file, "Peso Padrão", and the device
// warnings. The simulators and the test's scales talk in real time; the
// station's pauses, checks and retries wait for the test's clock. And the
// weighing without a window: the station's core reading a box of the demo
// plant's product 101.

#include "tests/station/estacao_fixture.h"
#include "tests/station/nucleo_fixture.h"

#include "tests/devices/cena_tcp.h"
#include "tests/devices/pty.h"
#include "tests/devices/simulacao.h"

#include "db/engine/demo.h"
#include "devices/filtro_pacotes.h"
#include "devices/porta_serial.h"
#include "env/environment.h"
#include "env/errors.h"
#include "station/componentes.h"
#include "station/core/estacao.h"
#include "station/core/pesagem.h"
#include "station/core/taras.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QToolButton>

#include <optional>

namespace {

using devtest::esperaAte;
using devtest::Simulacao;
using estacaotest::EstacaoTest;

// What the operator sees after each reading: gross, net and the confirm button.
struct Visto {
    QString bruto, liquido;
    bool confirma = false;
};

// The workstation's scale item on a TCP port of this machine.
void ItemNaPorta(session::TDataModule_Library &dm, int item, quint16 porta)
{
    dm.Database1.execute(
        "UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = :P WHERE ID_PARAMETRO_BALANCA_ITEM = :I",
        {{"P", engine::Value::integer(porta)}, {"I", engine::Value::integer(item)}});
}

class PesagemTest : public EstacaoTest {
protected:
    // The station opened and production started (F1) on the scale item chosen.
    station::TF_ImpressaoEtiquetas &produz(int item = 1)
    {
        auto &w = abreEstacao();
        if (item != 1)
            escolhe(item);
        tecla(Qt::Key_F1);
        if (w.pesagem().Captura().Dispositivo() == w.ssClientBalanca)
            conectaBalancaTcp();
        // After each reading the window has applied, what it shows.
        QObject::connect(
            &w.pesagem().Captura(), &devices::CapturaBalanca::Leitura, &w, [this, &w](const devices::SaidaLeitura &s) {
                if (s.leu)
                    vistos.push_back({w.lblPesoBruto->text(), w.lblPesoLiq->text(), w.BitBtn3->isEnabled()});
            });
        return w;
    }
    void escolhe(int item)
    {
        // The choice sets the standard-weight and automatic switches from the
        // loaded product; these tests load none and keep their own switch.
        const bool automatica = e->CheckBox2->isChecked();
        e->cmbBalanca->setKeyValue(engine::Value::integer(item));
        e->cmbBalancaClick();
        e->CheckBox2->setChecked(automatica);
    }
    void itemNaPorta(int item, quint16 porta) { ItemNaPorta(*dm, item, porta); }
    // A reading of that weight was shown with the button in that state (by
    // value: the Lider shows "012.340").
    bool viu(double bruto, bool confirma) const
    {
        for (const Visto &v : vistos)
            if (peso(v.bruto) == bruto && v.confirma == confirma)
                return true;
        return false;
    }
    static std::optional<double> peso(const QString &texto)
    {
        bool ok = false;
        const double p = texto.toDouble(&ok);
        return ok ? std::optional<double>(p) : std::nullopt;
    }
    static bool caixa(const QString &texto) { return peso(texto) == 12.34 || peso(texto) == 7.125; }

    // The display and the confirm button follow the boxes: the button goes on
    // with a stable box and off while it moves and on the empty scale. Then,
    // with automatic weighing, each box is confirmed once.
    void segueCaixas(station::TF_ImpressaoEtiquetas &w)
    {
        ASSERT_TRUE(esperaAte([&] { return viu(12.34, true) || viu(7.125, true); }, 10000));
        ASSERT_TRUE(esperaAte([&] { return viu(0, false); }, 5000));
        for (const Visto &v : vistos) {
            EXPECT_EQ(v.bruto, v.liquido) << "no tare";
            if (v.confirma) {
                EXPECT_TRUE(caixa(v.bruto)) << v.bruto.toStdString();
            }
        }
        EXPECT_EQ(w.ConfirmacoesTratadas, 0) << "nobody pressed it";

        vistos.clear();
        w.CheckBox2->setChecked(true);
        ASSERT_TRUE(esperaAte([&] { return confirmacoes() >= 3; }, 15000)) << "confirmations: " << confirmacoes();
        int caixas = 0; // boxes seen on the scale, from one empty reading to the next
        bool temCaixa = false;
        for (const Visto &v : vistos) {
            if (peso(v.bruto) != 0.0) {
                temCaixa = true;
            } else if (temCaixa) {
                ++caixas;
                temCaixa = false;
            }
        }
        EXPECT_LE(confirmacoes(), caixas + 1);
        EXPECT_GE(confirmacoes(), caixas - 1);
        EXPECT_TRUE(w.pesagem().Captura().StatusBalanca());
        w.Timer1Timer();
        EXPECT_TRUE(w.StatusBalanca->StateOn());
    }

    // Confirmations that reached the label issue's checks.
    int confirmacoes() const { return e->ConfirmacoesTratadas; }

    std::vector<Visto> vistos;
};

// A fast line of two boxes in turn (12.340 and 7.125 kg), about a third of a second each.
QStringList linhaRapida(const QString &roteiro)
{
    return {QStringLiteral("--rate"),  QStringLiteral("100"), QStringLiteral("--script"), roteiro,
            QStringLiteral("--empty"), QStringLiteral("0.1"), QStringLiteral("--hold"),   QStringLiteral("0.15")};
}

QString escreveRoteiro(const QTemporaryDir &temp)
{
    const QString roteiro = temp.filePath(QStringLiteral("pesos.txt"));
    QFile f(roteiro);
    if (f.open(QIODevice::WriteOnly))
        f.write("12.340\n7.125\n");
    return roteiro;
}

TEST_F(PesagemTest, ScaleListAndChooser)
{
    auto &w = abreEstacao();
    // One connection per port of ESTACAO01: COM1, then the TCP scales; the login owns them.
    ASSERT_EQ(w.FListaDeBalanca.size(), 2);
    EXPECT_TRUE(qobject_cast<devices::PortaSerial *>(w.FListaDeBalanca.at(0).data()));
    EXPECT_TRUE(qobject_cast<QTcpSocket *>(w.FListaDeBalanca.at(1).data()));
    EXPECT_EQ(w.FListaDeBalanca.at(0)->parent(), l.get());

    // Choosing the Toledo: its settings, its reader, the display reset.
    w.pesagem().MostraPesos(devices::Peso::deGramas(5000), devices::Peso::deGramas(5000));
    w.BitBtn3->setEnabled(true);
    escolhe(3);
    EXPECT_EQ(w.pesagem().parametroPeriferico.id_parametro_balanca_item.toInt(), 3);
    EXPECT_EQ(w.pesagem().Captura().Leitor().Modelo(), "TOLEDO");
    EXPECT_EQ(w.lblPesoBruto->text(), "0.00");
    EXPECT_EQ(w.lblPesoLiq->text(), "0.000");
    EXPECT_FALSE(w.BitBtn3->isEnabled());
    EXPECT_FALSE(w.LedConfirma->StateOn());

    // A scale in request mode with a product entered waits for the operator.
    exec("UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET PROTOCOLO_CAPTURA_PESO = 1 WHERE ID_PARAMETRO_BALANCA_ITEM = 1");
    w.Edit2->setText(QStringLiteral("1001"));
    escolhe(1);
    EXPECT_EQ(w.pesagem().Captura().Leitor().Modelo(), "G");
    EXPECT_EQ(w.lblPesoBruto->text(), "Aguardando pesagem...");
    EXPECT_TRUE(w.BitBtn3->isEnabled());
    EXPECT_TRUE(w.LedConfirma->StateOn());
}

TEST_F(PesagemTest, DeviceWarningsAreShownAndTheStationGoesOn)
{
    struct Caso {
        const char *nome;
        int item;
        QString texto;
    };
    const quint16 livre = [] {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        return s.serverPort();
    }();
    const Caso casos[] = {
        {"serial port missing", 2,
         QStringLiteral("Porta de Comunicação parametrizada \"COM1\" não existe ou está indisponível.")},
        {"nothing listening on the TCP port", 3,
         QStringLiteral("Porta de Comunicação parametrizada \"127.0.0.1:%1\" não existe ou está indisponível.")
             .arg(livre)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        reinicia();
        itemNaPorta(3, livre);
        auto &w = abreEstacao();
        escolhe(c.item);
        // A missing port says so at once; a TCP scale when its connection
        // check gives up on it.
        ambiente.advance(devices::kPausaAbertura + devices::kEsperaConexao);
        ASSERT_FALSE(modal.messages.empty());
        EXPECT_EQ(modal.last().text, c.texto);
        EXPECT_EQ(modal.last().title, ".:: Advertência ::.");
        EXPECT_EQ(modal.last().icon, dialogs::Icon::Warning);
        EXPECT_EQ(modal.last().buttons, dialogs::Buttons(dialogs::Button::Ok));
        EXPECT_FALSE(w.pesagem().Captura().StatusBalanca());
        // Still usable (once a refused connection is over): production starts.
        ASSERT_TRUE(esperaAte([&] { return w.ssClientBalanca->state() == QAbstractSocket::UnconnectedState; }));
        tecla(Qt::Key_F1);
        EXPECT_FALSE(w.B_Producao->isEnabled());
        if (c.item == 3) {
            // The TCP scale switched on later is found without the operator.
            QTcpServer tarde;
            ASSERT_TRUE(tarde.listen(QHostAddress::LocalHost, livre));
            ambiente.advance(kIntervaloReconexao + devices::kPausaAbertura);
            EXPECT_TRUE(esperaAte([&] { return tarde.hasPendingConnections(); }, 5000));
        }
    }
}

TEST_F(PesagemTest, SimulatedTcpScaleThroughBoxesAndAReconnection)
{
    QTemporaryDir temp;
    const QString roteiro = escreveRoteiro(temp);
    std::optional<Simulacao> sim;
    sim.emplace(QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")} + linhaRapida(roteiro));
    ASSERT_NE(sim->porta, 0) << sim->primeiraLinha.toStdString();
    const quint16 porta = sim->porta;
    itemNaPorta(1, porta);
    auto &w = produz();
    segueCaixas(w);
    testsupport::grab(&w, QStringLiteral("estacao_pesando"));

    // The scale goes away: the lamp goes off, the display keeps its last values,
    // nothing is confirmable.
    ASSERT_TRUE(sim->para());
    sim.reset();
    ASSERT_TRUE(esperaAte([&] { return !w.pesagem().Captura().StatusBalanca(); }));
    const QString ultimo = w.lblPesoBruto->text(); // the last frame before it went
    ambiente.advance(300);
    w.Timer1Timer();
    EXPECT_FALSE(w.StatusBalanca->StateOn());
    EXPECT_FALSE(w.BitBtn3->isEnabled());
    EXPECT_EQ(w.lblPesoBruto->text(), ultimo);

    // Meanwhile the station tries again every second, without a word.
    for (int i = 0; i < 2; ++i)
        reconectaBalanca();
    ASSERT_TRUE(esperaAte([&] { return w.ssClientBalanca->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(modal.messages.empty()) << modal.texts().front().toStdString();

    // It comes back on the same port: the station finds it by itself.
    sim.emplace(QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(porta)} + linhaRapida(roteiro));
    ASSERT_EQ(sim->porta, porta) << sim->primeiraLinha.toStdString();
    reconectaBalanca();
    int antes = confirmacoes();
    ASSERT_TRUE(esperaAte([&] { return confirmacoes() >= antes + 2; }, 15000));
    w.Timer1Timer();
    EXPECT_TRUE(w.StatusBalanca->StateOn());

    // Choosing the scale again connects it at once, as a new connection.
    antes = confirmacoes();
    escolhe(1);
    ASSERT_TRUE(esperaAte([&] { return confirmacoes() >= antes + 1; }, 15000));
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_TRUE(sim->para());
}

TEST_F(PesagemTest, SimulatedSerialScaleAndAnUnpluggedLine)
{
    if (!devtest::temSocat())
        GTEST_SKIP() << "socat is not installed";
    QTemporaryDir temp;
    const QString roteiro = escreveRoteiro(temp);
    // COM1 of ESTACAO01 (item 2) is one end of a socat pair; the simulator,
    // with the item's own settings, writes to the other.
    const QString dev = ambiente.deviceFolder();
    QProcessEnvironment senha = QProcessEnvironment::systemEnvironment();
    senha.insert(QStringLiteral("ESTACAO_DB_PASSWORD"), QLatin1String(engine::demo::kErpPassword));
    const QStringList doItem = {QStringLiteral("--settings"), QString::fromStdString(file),
                                QStringLiteral("--station"),  QStringLiteral("ESTACAO01"),
                                QStringLiteral("--item"),     QStringLiteral("2"),
                                QStringLiteral("--user"),     QLatin1String(engine::demo::kErpUser)};
    auto liga = [&](std::optional<devtest::ParPty> &par, std::optional<Simulacao> &sim) {
        par.emplace(temp.path(), QStringLiteral("com1"));
        ASSERT_TRUE(par->pronto());
        ASSERT_TRUE(devtest::ligaCom(dev, 1, par->a));
        sim.emplace(doItem + QStringList{QStringLiteral("--device"), par->b} + linhaRapida(roteiro), senha);
        ASSERT_TRUE(sim->primeiraLinha.startsWith(QStringLiteral("writing to"))) << sim->primeiraLinha.toStdString();
    };
    std::optional<devtest::ParPty> par;
    std::optional<Simulacao> sim;
    liga(par, sim);

    auto &w = produz(2);
    ASSERT_TRUE(modal.messages.empty()) << modal.texts().front().toStdString();
    ASSERT_TRUE(w.BalancaSerialConectada());
    segueCaixas(w);

    // The line is unplugged: the port closes, the lamp goes off.
    sim.reset();
    par.reset();
    ASSERT_TRUE(esperaAte([&] { return !w.pesagem().Captura().StatusBalanca(); }, 6000));
    EXPECT_FALSE(w.BalancaSerialConectada());
    EXPECT_FALSE(w.BitBtn3->isEnabled());

    // Plugged in again: the station opens it by itself and reads it, without a
    // restart and without a warning while it was away.
    liga(par, sim);
    reconectaBalanca();
    const int antes = confirmacoes();
    ASSERT_TRUE(esperaAte([&] { return confirmacoes() >= antes + 2; }, 15000));
    EXPECT_TRUE(w.BalancaSerialConectada());
    EXPECT_TRUE(w.pesagem().Captura().StatusBalanca());
    EXPECT_TRUE(modal.messages.empty()) << modal.texts().front().toStdString();
}

TEST_F(PesagemTest, EveryModelFromItsItemSettings)
{
    QTemporaryDir temp;
    const QString roteiro = escreveRoteiro(temp);
    QProcessEnvironment senha = QProcessEnvironment::systemEnvironment();
    senha.insert(QStringLiteral("ESTACAO_DB_PASSWORD"), QLatin1String(engine::demo::kErpPassword));
    const char *modelos[] = {"TOLEDO", "LIDER", "LIBRATEK", "DIGITRON"};
    for (int item = 3; item <= 6; ++item) {
        SCOPED_TRACE(modelos[item - 3]);
        reinicia();
        vistos.clear();
        const quint16 porta = [] {
            QTcpServer s;
            s.listen(QHostAddress::LocalHost, 0);
            return s.serverPort();
        }();
        itemNaPorta(item, porta);
        // The item's simulator, from the same settings the station reads.
        Simulacao sim(QStringList{QStringLiteral("--settings"), QString::fromStdString(file),
                                  QStringLiteral("--station"), QStringLiteral("ESTACAO01"), QStringLiteral("--item"),
                                  QString::number(item), QStringLiteral("--user"),
                                  QLatin1String(engine::demo::kErpUser)} +
                          linhaRapida(roteiro),
                      senha);
        ASSERT_EQ(sim.porta, porta) << sim.primeiraLinha.toStdString();
        auto &w = produz(item);
        EXPECT_EQ(w.pesagem().Captura().Leitor().Modelo(), QLatin1String(modelos[item - 3]));
        // A product on the banner and its details (limit weight 0): the model
        // readers read only then.
        w.estacao().setDescricaoProduto(QStringLiteral("1001 - PERNIL"));
        w.ordens().detalhesAbertos = w.ordens().temDetalhes = true;
        w.ordens().detalhes = {};
        w.ordens().detalhes.LIMITE_PESO = 0;
        segueCaixas(w);
        EXPECT_TRUE(sim.para());
    }
}

using devtest::CenaTcp;

// The demo's generic TCP frame: STX, stability, 7 digits (3 decimals), "kg", CR.
QByteArray quadro(const char *estab, const char *digitos)
{
    return QByteArray("\x02") + estab + digitos + "kg\r";
}

TEST_F(PesagemTest, RequestModeAsksOnceAndIssuesOnTheAnswer)
{
    CenaTcp cena;
    itemNaPorta(1, cena.servidor.serverPort());
    exec("UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET PROTOCOLO_CAPTURA_PESO = 1, COMANDO_LEITURA_BALANCA = 82 "
         "WHERE ID_PARAMETRO_BALANCA_ITEM = 1");
    auto &w = produz();
    ASSERT_TRUE(cena.aceita());
    ASSERT_TRUE(esperaAte([&] { return w.pesagem().Captura().Conectada(); }));
    w.Edit2->setText(QStringLiteral("1001"));
    w.pesagem().pesagemAtiva = true; // what the product entry leaves once the product is loaded

    // F5: one character, 'R', goes to the scale; nothing is issued yet.
    tecla(Qt::Key_F5);
    ASSERT_TRUE(esperaAte([&] { return cena.cliente->bytesAvailable() > 0; }));
    testsupport::processEvents();
    EXPECT_EQ(cena.cliente->readAll(), QByteArray("R"));
    EXPECT_EQ(w.ConfirmacoesTratadas, 0);

    // The answer: shown, and issued once, as the scale's (a press of the
    // button itself would only have asked again).
    cena.envia(quadro("M", "0012400"));
    ASSERT_TRUE(esperaAte([&] { return w.ConfirmacoesTratadas > 0; }));
    EXPECT_EQ(w.lblPesoBruto->text(), "12.400");
    ASSERT_EQ(w.ConfirmacoesTratadas, 1);
    // A frame nobody asked for issues nothing.
    cena.envia(quadro("S", "0012400"));
    ASSERT_TRUE(esperaAte([&] { return vistos.size() >= 2; }));
    EXPECT_EQ(w.ConfirmacoesTratadas, 1);
}

TEST_F(PesagemTest, FramesIgnoredWithStandardWeightAndStaleOnesAfterAReconnection)
{
    CenaTcp cena;
    itemNaPorta(1, cena.servidor.serverPort());
    // The generic reader waits 300 ms before reading each frame.
    exec("UPDATE ORVEK_PCP.PARAMETRO_BALANCA SET SLEEP = 300");
    auto &w = produz();
    ASSERT_TRUE(cena.aceita());
    ASSERT_TRUE(esperaAte([&] { return w.pesagem().Captura().Conectada(); }));
    w.CheckBox2->setChecked(true);

    // The time of the scale's last bytes: the clock's, which moves.
    const auto chegou = [&] {
        return w.pesagem().Captura().Leitor().objBalanca.UltimaLeituraBalanca() == env::localNow();
    };

    // "Peso Padrão" ticked: frames change nothing.
    w.CheckBox5->setChecked(true);
    cena.envia(quadro("M", "0000000") + quadro("S", "0012400"));
    ASSERT_TRUE(esperaAte([&] { return w.pesagem().Captura().StatusBalanca(); }));
    ambiente.advance(500);
    EXPECT_TRUE(vistos.empty());
    EXPECT_EQ(w.lblPesoBruto->text(), "0.000");
    w.CheckBox5->setChecked(false);

    // A stable box waiting out its 300 ms when the scale is chosen again:
    // it was read before the reconnection, and is never confirmed.
    cena.envia(quadro("S", "0012400"));
    ASSERT_TRUE(esperaAte(chegou));
    ambiente.advance(100); // received, and waiting out its 300 ms
    escolhe(1);
    ambiente.advance(500);
    EXPECT_EQ(w.ConfirmacoesTratadas, 0);
    EXPECT_FALSE(w.BitBtn3->isEnabled());

    // Fresh frames after it are.
    cena.envia(quadro("S", "0012400"));
    ASSERT_TRUE(esperaAte(chegou));
    ambiente.advance(300);
    ASSERT_TRUE(esperaAte([&] { return w.ConfirmacoesTratadas > 0; }));
    EXPECT_EQ(w.lblPesoBruto->text(), "12.400");
}

TEST_F(PesagemTest, WeightFileTicks)
{
    QTemporaryDir temp;
    const QString arquivo = temp.filePath(QStringLiteral("peso.txt"));
    CenaTcp mudo; // the Lider's TCP port: nobody there speaks
    itemNaPorta(4, mudo.servidor.serverPort());
    auto &w = produz(4); // Lider: the first 8 characters of the file's line
    l->arquivo_balanca = arquivo;
    w.AtualizaContexto(); // the login hands its weight file over
    w.Edit2->setText(QStringLiteral("1001"));
    w.pesagem().pesagemAtiva = true; // what the product entry leaves once the product is loaded
    w.pesagem().validaPesoMinimoMaximo = true;
    // The product in its order, with a limit weight of 0.5 kg.
    w.ordens().detalhesAbertos = w.ordens().temDetalhes = true;
    w.ordens().detalhes = {};
    w.ordens().detalhes.LIMITE_PESO = 0.5;
    w.CheckBox2->setChecked(true);
    w.b_Liga->setStateOn(false);
    w.b_Liga->setStateOn(true);
    EXPECT_TRUE(w.Timer2->isActive());

    const auto tique = [&](const char *linha) {
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(linha);
        f.close();
        w.Timer2Timer();
        EXPECT_FALSE(QFile::exists(arquivo)) << "read and deleted";
    };
    // Right after the switch: 0.20 below the limit, then the same box three
    // times: only the fourth tick fills the buffer's first and last slots alike.
    tique("0000.200\r\n");
    EXPECT_EQ(w.lblPesoBruto->text(), "0.200");
    tique("0010.000\r\n");
    tique("0010.000\r\n");
    EXPECT_EQ(w.ConfirmacoesTratadas, 0);
    tique("0010.000\r\n");
    EXPECT_EQ(w.lblPesoBruto->text(), "10.000");
    ASSERT_EQ(w.ConfirmacoesTratadas, 1);
    // Confirmed: the switch went off and on again, the file is read afresh.
    EXPECT_TRUE(w.b_Liga->StateOn());
    EXPECT_TRUE(w.Timer2->isActive());
    EXPECT_EQ(w.pesagem().Leitor().ligou, 1);
}

// ---------------------------------------------------------------- without a window

// The core of a station on the demo plant, with the socket of its TCP scale,
// which outlives the core as the window's does.
class PesagemNucleoTest : public estacaotest::NucleoTest {
protected:
    void TearDown() override
    {
        estacao.reset();
        estacaotest::NucleoTest::TearDown();
    }
    QTcpSocket socket;
};

TEST_F(PesagemNucleoTest, TheCoreWeighsABoxOfProduct101AsNumbers)
{
    CenaTcp cena;
    ItemNaPorta(*dm, 1, cena.servidor.serverPort());
    std::vector<devices::SaidaLeitura> lidas;
    station::core::Estacao &e = inicia(1);
    station::core::Pesagem &pesagem = e.pesagem();

    // Product 101 in its order item: a box of 0.800.
    carregaProduto(QStringLiteral("101"));
    ASSERT_TRUE(e.ordens().temDetalhes);
    e.taras().Atualiza_Tara(std::nullopt);
    EXPECT_EQ(pesagem.Mostrado().tara, devices::Peso::deGramas(800));

    // The workstation's default scale, connected as F1 connects it; the
    // product on the banner and in the product edit.
    pesagem.CarregaParametros(1);
    pesagem.ConfiguraBalanca();
    ASSERT_TRUE(pesagem.ConectaBalanca(pesagem.parametroPeriferico, nullptr, nullptr, &socket));
    // Its connection starts after the pause, and its check finds it up.
    ambiente.advance(devices::kPausaAbertura);
    ASSERT_TRUE(cena.aceita());
    ASSERT_TRUE(esperaAte([&] { return pesagem.Captura().Conectada(); }));
    ambiente.advance(devices::kEsperaConexao);
    e.setDescricaoProduto(e.ordens().detalhes.DESCRICAO);
    e.textoProduto = QStringLiteral("101");
    pesagem.pesagemAtiva = true;
    QObject::connect(&pesagem, &station::core::Pesagem::leituraAplicada, &pesagem,
                     [&lidas](const devices::SaidaLeitura &s) { lidas.push_back(s); });

    // The empty platform arms a new weighing; the box settles on it.
    cena.envia(quadro("M", "0000000"));
    ASSERT_TRUE(esperaAte([&] { return lidas.size() == 1; }));
    EXPECT_FALSE(lidas.back().confirmavel());
    cena.envia(quadro("S", "0020800"));
    ASSERT_TRUE(esperaAte([&] { return lidas.size() == 2; }));
    EXPECT_TRUE(lidas.back().confirmavel());
    const station::core::PesosMostrados &m = pesagem.Mostrado();
    EXPECT_EQ(m.estado, station::core::PesosMostrados::Estado::Pesos);
    EXPECT_EQ(m.bruto, devices::Peso::deGramas(20800));
    EXPECT_EQ(m.tara, devices::Peso::deGramas(800));
    EXPECT_EQ(m.liquido, devices::Peso::deGramas(20000));
    EXPECT_EQ(pesagem.Peso_Gravar, 20.0) << "exactly: the net to the gram, not 20.8 - 0.8";
    EXPECT_TRUE(operador.mensagens.empty());

    // Request mode waits for the operator's press; the panel says so in place of a gross weight.
    pesagem.AguardaPesagem();
    EXPECT_EQ(pesagem.Mostrado().estado, station::core::PesosMostrados::Estado::AguardandoPesagem);
    EXPECT_EQ(pesagem.Mostrado().BrutoMostrado(), devices::Peso());
    EXPECT_EQ(pesagem.Mostrado().liquido, devices::Peso());
}

// A weight file subtracts the tares as they are at the tick: recomputed
// (a container put on since counts) unless the operator verified them, and a
// tare the register makes negative stops the file's weighing.
TEST_F(PesagemNucleoTest, TheWeightFileSubtractsTheTaresAsTheyAreNow)
{
    QTemporaryDir temp;
    const QString arquivo = temp.filePath(QStringLiteral("peso.txt"));
    struct Caso {
        const char *nome;
        bool verificada;
        double recipiente;                   // container and rods put on after the tare was shown
        std::optional<qint64> liquidoGramas; // none: the weighing stopped
    };
    const Caso casos[] = {
        {"recomputed", false, 1.0, 20000 - 1800},
        {"verified: the tare shown stays", true, 1.0, 20000 - 800},
        {"negative: stopped", false, -5.0, std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        station::core::Estacao &e = inicia(1);
        station::core::ContextoEstacao contexto = e.contexto();
        contexto.arquivoBalanca = arquivo;
        e.setContexto(contexto);
        carregaProduto(QStringLiteral("101")); // a tare of 0.800
        e.taras().Atualiza_Tara(std::nullopt);
        e.textoProduto = QStringLiteral("101");
        e.taras().verifica_tara = c.verificada;
        e.taras().vTaraTotalRecipiente = c.recipiente;
        station::core::Pesagem &pesagem = e.pesagem();
        pesagem.Leitor().Configura(devices::TParametrizacaoPeriferico(), QStringLiteral("LIDER"));
        pesagem.LigaArquivo();
        pesagem.Leitor().ligou = 0; // the platform was seen empty
        operador.mensagens.clear();

        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0020.000\r\n");
        f.close();
        if (c.liquidoGramas) {
            pesagem.LeArquivo();
            EXPECT_EQ(pesagem.Mostrado().liquido, devices::Peso::deGramas(*c.liquidoGramas));
            EXPECT_TRUE(operador.mensagens.empty());
        } else {
            EXPECT_THROW(pesagem.LeArquivo(), env::SilentAbort);
            ASSERT_EQ(operador.mensagens.size(), 1u);
            EXPECT_TRUE(operador.ultima().texto.startsWith("O valor da tara não pode ser menor que zero!"));
            EXPECT_FALSE(pesagem.Leitor().Timer2Ligado());
        }
    }
}

} // namespace
