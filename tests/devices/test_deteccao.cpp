// Finding the scale among several serial ports (pseudo-terminals standing in
// for COM1, COM3 and COM7) and recording its port for the scale item.

#include "devices/perifericos.h"
#include "devices/portas.h"

#include "db/connection.h"
#include "db/engine/demo.h"
#include "tests/devices/aviso.h"
#include "tests/devices/pty.h"
#include "tests/support/demo_database.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

using namespace devices;

namespace {

// Fixture and tests for serial-port detection on scale item 2 of a demo database. SetUp builds a
// temporary device folder holding pseudo-terminal pairs linked as COM1, COM3 and COM7, and points
// the test environment at it. It then sets the item to COM3 with detection on. Each test may start
// an Escritor on one pair's far end, opens the configured port through abre and runs
// DetectaPortaSerialBalanca. It then checks the port object, any warning caught by avisoDe, and
// the PORTA column read back by portaDoItem. Both helpers need SetUp's connection and device
// links.
class Deteccao : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without the helper the pairs cannot be made, so the fixture is skipped rather than
        // failed; TearDown still runs afterwards, which is why it tests conexao.
        if (!devtest::temSocat())
            GTEST_SKIP() << "socat is not installed";
        ASSERT_TRUE(temp.isValid());
        dev = temp.path() + QStringLiteral("/dev");
        QDir().mkpath(dev);
        // The device and module folders are moved into the temporary directory, so port names
        // resolve to the links created below.
        ambiente.setDeviceFolder(dev);
        ambiente.setModuleFolder(temp.path() + QStringLiteral("/modulo"));
        // COM1, COM3 and COM7 exist; the other COM ports do not.
        for (int n : {1, 3, 7}) {
            pares[n] = std::make_unique<devtest::ParPty>(temp.path(), QStringLiteral("com%1").arg(n));
            ASSERT_TRUE(pares[n]->pronto());
            // End a of each pair is exposed under its COM name in dev; end b is left for a test's
            // Escritor to write into, so a scale on COM7 means writing to pares[7]->b.
            ASSERT_TRUE(devtest::ligaCom(dev, n, pares[n]->a));
        }
        conexao = std::make_unique<db::Connection>(QStringLiteral("Data_Base"));
        conexao->open(QString::fromStdString(testsupport::freshDemoDatabase()), QLatin1String(engine::demo::kErpUser),
                      QLatin1String(engine::demo::kErpPassword));
        // The demo's serial scale item, told to look for its scale, configured on COM3.
        conexao->execute("UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET PORTA = 'COM3', DETECTAR_PORTA_SERIAL = 1 "
                         "WHERE ID_PARAMETRO_BALANCA_ITEM = 2");
    }
    void TearDown() override
    {
        // conexao is still null when SetUp was skipped or stopped before creating it.
        if (conexao)
            conexao->close();
    }

    QString portaDoItem()
    {
        // Read straight from the table, so the tests see what detection wrote for the item rather
        // than what the port object holds.
        const engine::Result r =
            conexao->execute("SELECT PORTA FROM ORVEK_PCP.PARAMETRO_BALANCA_ITEM WHERE ID_PARAMETRO_BALANCA_ITEM = 2");
        return QString::fromStdString(r.rows.at(0).at(0).asText());
    }

    // Loads the item's settings and opens its port as the station does.
    TParametrizacaoPeriferico abre(PortaSerial &porta)
    {
        // The settings are loaded the way the station loads them. The expectation confirms that
        // SetUp's DETECTAR_PORTA_SERIAL = 1 was picked up before the port is opened on COM3.
        const TParametrizacaoPeriferico p =
            BuscaParametrizacaoPeriferico(engine::demo::kCompany, QLatin1String(engine::demo::kWorkstation), 2);
        EXPECT_EQ(p.detectar_porta_serial, 1);
        EXPECT_TRUE(AbreBalanca(&porta, p));
        return p;
    }

    // Bytes each test's Escritor sends as the scale; a port counts as holding the scale only where
    // these arrive.
    static QByteArray quadros() { return QByteArray("\x02S0012400kg\r\n"); }

    testsupport::TestEnvironment ambiente;
    QTemporaryDir temp;
    QString dev;
    // Indexed by COM number, so only slots 1, 3 and 7 are filled and size 8 leaves room for index
    // 7.
    std::unique_ptr<devtest::ParPty> pares[8];
    std::unique_ptr<db::Connection> conexao;
};

} // namespace

TEST_F(Deteccao, FindsTheScaleOnAnotherPortAndRecordsIt)
{
    devtest::Escritor balanca(pares[7]->b, quadros());
    PortaSerial porta;
    const TParametrizacaoPeriferico p = abre(porta);
    // No warning is raised. The scale answered on COM7 while the item named COM3, so the port ends
    // up on COM7 and that name is written back.
    EXPECT_FALSE(devtest::avisoDe([&] { DetectaPortaSerialBalanca(p, &porta); }));
    EXPECT_EQ(porta.Port(), QStringLiteral("COM7"));
    EXPECT_TRUE(porta.isOpen());
    EXPECT_EQ(portaDoItem(), QStringLiteral("COM7"));
}

TEST_F(Deteccao, ScaleOnTheConfiguredPortWritesNothing)
{
    devtest::Escritor balanca(pares[3]->b, quadros());
    PortaSerial porta;
    const TParametrizacaoPeriferico p = abre(porta);
    // PORTA is overwritten after the settings were read, so any write by detection would replace
    // MARK. The check below proves that a scale on the configured port causes no write.
    conexao->execute("UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET PORTA = 'MARK' WHERE ID_PARAMETRO_BALANCA_ITEM = 2");
    EXPECT_FALSE(devtest::avisoDe([&] { DetectaPortaSerialBalanca(p, &porta); }));
    EXPECT_EQ(porta.Port(), QStringLiteral("COM3"));
    EXPECT_TRUE(porta.isOpen());
    EXPECT_EQ(portaDoItem(), QStringLiteral("MARK")); // untouched
}

TEST_F(Deteccao, NoScaleAnywhereWarnsAndKeepsThePort)
{
    PortaSerial porta;
    const TParametrizacaoPeriferico p = abre(porta);
    // No Escritor runs here, so COM1, COM3 and COM7 all stay silent.
    const auto aviso = devtest::avisoDe([&] { DetectaPortaSerialBalanca(p, &porta); });
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->text(), QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está ligada "
                                            "e conectada na Estação de Trabalho!!"));
    EXPECT_EQ(aviso->icon(), env::DeviceError::Icon::Warning);
    // After failing, the originally opened COM3 stays open and the stored port is unchanged.
    EXPECT_EQ(porta.Port(), QStringLiteral("COM3"));
    EXPECT_TRUE(porta.isOpen());
    EXPECT_EQ(portaDoItem(), QStringLiteral("COM3"));
}

TEST_F(Deteccao, FindsTheScaleOnAUsbAdapter)
{
    // COM1 to COM20 are silent; the scale hangs on the second USB adapter.
    devtest::ParPty usb(temp.path(), QStringLiteral("usb"));
    ASSERT_TRUE(usb.pronto());
    ASSERT_TRUE(QFile::link(pares[1]->a, dev + QStringLiteral("/ttyUSB0"))); // COM1 again: probed once
    // Both links sit in dev beside the COM links, so finding ttyACM1 requires detection to look
    // past COM numbers.
    ASSERT_TRUE(QFile::link(usb.a, dev + QStringLiteral("/ttyACM1")));
    devtest::Escritor balanca(usb.b, quadros());
    PortaSerial porta;
    const TParametrizacaoPeriferico p = abre(porta);
    EXPECT_FALSE(devtest::avisoDe([&] { DetectaPortaSerialBalanca(p, &porta); }));
    // The port object keeps the device name's case, while the value stored for the item below is
    // upper-cased.
    EXPECT_EQ(porta.Port(), QStringLiteral("ttyACM1"));
    EXPECT_TRUE(porta.isOpen());
    // Recorded for the item, and opened by that name at the next start.
    EXPECT_EQ(portaDoItem(), QStringLiteral("TTYACM1"));
    porta.close();
    // The settings are reread after close. AbreBalanca must therefore turn the stored TTYACM1 back
    // into the ttyACM1 link under dev, as the last check shows.
    const TParametrizacaoPeriferico depois =
        BuscaParametrizacaoPeriferico(engine::demo::kCompany, QLatin1String(engine::demo::kWorkstation), 2);
    PortaSerial outra;
    ASSERT_TRUE(AbreBalanca(&outra, depois));
    EXPECT_EQ(outra.portName(), dev + QStringLiteral("/ttyACM1"));
}

TEST_F(Deteccao, OnlyWhenTheItemAsksForIt)
{
    devtest::Escritor balanca(pares[7]->b, quadros());
    PortaSerial porta;
    TParametrizacaoPeriferico p = abre(porta);
    // The flag is cleared only in the copy, not in the table, which shows the call reads it from
    // the struct it is given; the scale on COM7 is then ignored.
    p.detectar_porta_serial = 0;
    DetectaPortaSerialBalanca(p, &porta);
    EXPECT_EQ(porta.Port(), QStringLiteral("COM3"));
    EXPECT_EQ(portaDoItem(), QStringLiteral("COM3"));
}
