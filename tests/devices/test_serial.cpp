// The scale and the barcode reader on real serial lines (socat pseudo-terminal
// pairs): the settings applied to the port, frames split into odd pieces, busy
// and missing ports, and "PORT.INI".

#include "devices/balanca.h"
#include "devices/filtro_pacotes.h"
#include "devices/perifericos.h"
#include "devices/porta_serial.h"
#include "devices/portas.h"
#include "tests/devices/aviso.h"
#include "tests/devices/pty.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

using namespace devices;

namespace {

// Every warning checked in this file is expected to carry this title.
const QString kAviso = QStringLiteral(".:: Advertência ::.");

// Each test gets its own device and module folders inside a temporary directory. Serial lines
// appear there only when a test links a pseudo-terminal end with ligaCom, so an unlinked COM name
// has nothing to open.
class Serial : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        dev = temp.path() + QStringLiteral("/dev");
        modulo = temp.path() + QStringLiteral("/modulo/");
        QDir().mkpath(dev);
        ambiente.setDeviceFolder(dev);
        ambiente.setModuleFolder(modulo);
    }

    // The demo's serial scale item: COM1 9600 8N1, STX ... CR, stability at 2, weight at 3-9.
    static TParametrizacaoPeriferico balancaSerial(const QString &porta)
    {
        // In "\x02S0012400kg", position 1 is STX and position 2 is the stability character 'S'.
        // Positions 3 to 9 hold "0012400", which with 3 decimals reads as 12.400. A moving frame
        // "\x02M0003500kg" reads as 3.500.
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.TipoRotinaBalanca = QStringLiteral("G");
        p.balancaComunicacao = QStringLiteral("S");
        p.PortaComunicacao = porta;
        p.BitsSegundos = 9600;
        p.BitsDados = 8;
        p.BitsParada = 1;
        p.Paridade = ppNenhum;
        p.CaracterInicio = 2;
        p.CaracterFim = 13;
        p.CaracterEstab = QStringLiteral("S");
        p.PosicoesInicioEstab = 2;
        p.PosicoesInicioPeso = 3;
        p.TamanhoString = 7;
        p.NumeroDecimais = 3;
        p.UtilizaEstabilizacaoBalanca = 1;
        return p;
    }

    testsupport::TestEnvironment ambiente;
    QTemporaryDir temp;
    QString dev, modulo;
};

} // namespace

TEST_F(Serial, ScaleFramesSplitIntoOddPiecesBecomeWeights)
{
    if (!devtest::temSocat())
        GTEST_SKIP() << "socat is not installed";
    devtest::ParPty par(temp.path(), QStringLiteral("linha"));
    ASSERT_TRUE(par.pronto());
    // Linking number 1 makes the pty end appear as ttyS0, the device CaminhoDispositivo gives for
    // COM1.
    ASSERT_TRUE(devtest::ligaCom(dev, 1, par.a));

    const TParametrizacaoPeriferico p = balancaSerial(QStringLiteral("COM1"));
    PortaSerial porta;
    // The object name is the section name used in PORT.INI when the port is stored or loaded.
    porta.setObjectName(QStringLiteral("ComPortBalanca"));
    FiltroPacotes filtro;
    filtro.setStartString(QStringLiteral("\x02"));
    filtro.setStopString(QStringLiteral("\r"));
    filtro.setIncludeStrings(true);
    // The filter reads from the port and cuts each STX…CR packet with both delimiters kept. The
    // handler below passes each packet to the scale.
    filtro.setComPort(&porta);
    TBalanca balanca;
    AplicaParametrizacao(balanca, p);
    std::vector<std::pair<double, bool>> lidas;
    // Each packet is processed first, so the weight and stability recorded are those of that
    // packet.
    QObject::connect(&filtro, &FiltroPacotes::Packet, [&](const QString &pacote) {
        balanca.processarString(pacote);
        lidas.emplace_back(double(balanca.Peso()), balanca.PesoEstavel());
    });

    // AbreBalanca resolves COM1 to the linked device and applies the 9600 speed from the settings.
    ASSERT_TRUE(AbreBalanca(&porta, p));
    EXPECT_EQ(porta.baudRate(), 9600);
    EXPECT_EQ(porta.portName(), dev + QStringLiteral("/ttyS0"));

    // Line noise, a cut frame, then frames in motion and stable, CR LF after each.
    const QByteArray ruido = QByteArray("\xff", 1) + QByteArray(1, '\0') + "noise\x02M00";
    devtest::Escritor escala(par.b, ruido + "\x02M0003500kg\r\n\x02S0012400kg\r\n");
    ASSERT_TRUE(devtest::esperaAte([&] { return lidas.size() >= 6; }));
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const bool estavel = lidas[i].second;
        // Every reading is checked by its own stability flag: stable readings must weigh 12.4 and
        // moving ones 3.5.
        EXPECT_DOUBLE_EQ(lidas[i].first, estavel ? 12.4 : 3.5);
    }
    // The first two readings differ in stability, so both frame kinds were read in turn.
    EXPECT_NE(lidas[0].second, lidas[1].second);
}

TEST_F(Serial, SettingsAppliedToTheScalePort)
{
    struct Caso {
        const char *nome;
        int velocidade, dados;
        double parada;
        TParidadePeriferico paridade;
        TControleFluxo fluxo;
        qint32 velocidadeEsperada;
        QSerialPort::DataBits dadosEsperados;
        QSerialPort::StopBits paradaEsperada;
        QSerialPort::Parity paridadeEsperada;
        QSerialPort::FlowControl fluxoEsperado;
    };
    // The port starts at 4800 bit/s, 8 data bits: values outside the lists keep them.
    const std::vector<Caso> casos = {
        {"9600 8N1", 9600, 8, 1, ppNenhum, cfNenhum, 9600, QSerialPort::Data8, QSerialPort::OneStop,
         QSerialPort::NoParity, QSerialPort::NoFlowControl},
        {"7200 keeps the speed, 9 keeps the data bits", 7200, 9, 2, ppPar, cfHardware, 4800, QSerialPort::Data8,
         QSerialPort::TwoStop, QSerialPort::EvenParity, QSerialPort::HardwareControl},
        {"115200 7O1.5", 115200, 7, 1.5, ppImpar, cfSoftware, 115200, QSerialPort::Data7, QSerialPort::OneAndHalfStop,
         QSerialPort::OddParity, QSerialPort::SoftwareControl},
        {"no stop bits value selects two", 256000, 5, 0, ppMarca, cfNenhum, 256000, QSerialPort::Data5,
         QSerialPort::TwoStop, QSerialPort::MarkParity, QSerialPort::NoFlowControl},
        {"space parity", 14400, 6, 1, ppEspaco, cfNenhum, 14400, QSerialPort::Data6, QSerialPort::OneStop,
         QSerialPort::SpaceParity, QSerialPort::NoFlowControl},
    };
    // COM9 is never linked, so opening fails. The settings must still be applied to the closed
    // port and a warning raised.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TParametrizacaoPeriferico p = balancaSerial(QStringLiteral("COM9")); // no such port here
        p.BitsSegundos = c.velocidade;
        p.BitsDados = c.dados;
        p.BitsParada = c.parada;
        p.Paridade = c.paridade;
        p.ControleFluxo = c.fluxo;
        PortaSerial porta;
        // Starting at 4800 makes a speed outside the list, such as 7200, show up as kept.
        porta.setBaudRate(4800);
        // avisoDe captures the warning raised during the call, if any.
        const auto aviso = devtest::avisoDe([&] { AbreBalanca(&porta, p); });
        EXPECT_FALSE(porta.isOpen());
        // Port() keeps the settings name COM9, not the resolved device path.
        EXPECT_EQ(porta.Port(), QStringLiteral("COM9"));
        EXPECT_EQ(porta.baudRate(), c.velocidadeEsperada);
        EXPECT_EQ(porta.dataBits(), c.dadosEsperados);
        EXPECT_EQ(porta.stopBits(), c.paradaEsperada);
        EXPECT_EQ(porta.parity(), c.paridadeEsperada);
        EXPECT_EQ(porta.flowControl(), c.fluxoEsperado);
        ASSERT_TRUE(aviso);
        EXPECT_EQ(aviso->title(), kAviso);
        EXPECT_EQ(aviso->icon(), env::DeviceError::Icon::Warning);
        EXPECT_EQ(aviso->text(),
                  QStringLiteral("Porta de Comunicação parametrizada \"COM9\" não existe ou está indisponível."));
    }
}

// One QSerialPort holds ttyS1 open while COM2 is tried. While it is held, PortaSerialExiste
// reports the port as missing and the open is refused with the same warning as a missing port.
TEST_F(Serial, BusyPortIsRefusedWithTheWarning)
{
    if (!devtest::temSocat())
        GTEST_SKIP() << "socat is not installed";
    devtest::ParPty par(temp.path(), QStringLiteral("ocupada"));
    ASSERT_TRUE(par.pronto());
    ASSERT_TRUE(devtest::ligaCom(dev, 2, par.a));
    QSerialPort outro;
    outro.setPortName(dev + QStringLiteral("/ttyS1"));
    ASSERT_TRUE(outro.open(QIODevice::ReadWrite));

    EXPECT_FALSE(PortaSerialExiste(QStringLiteral("COM2")));
    PortaSerial porta;
    const auto aviso = devtest::avisoDe([&] { AbreBalanca(&porta, balancaSerial(QStringLiteral("COM2"))); });
    EXPECT_FALSE(porta.isOpen());
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->text(),
              QStringLiteral("Porta de Comunicação parametrizada \"COM2\" não existe ou está indisponível."));

    outro.close();
    // Once the other holder closes, COM2 counts as present again.
    EXPECT_TRUE(PortaSerialExiste(QStringLiteral("COM2")));
}

// Closing the port stores its settings under its object name in the module folder's PORT.INI. A
// later port with the same name and empty settings loads them from there.
TEST_F(Serial, ClosingStoresThePortAndAWorkstationWithoutSettingsLoadsIt)
{
    if (!devtest::temSocat())
        GTEST_SKIP() << "socat is not installed";
    devtest::ParPty par(temp.path(), QStringLiteral("ini"));
    ASSERT_TRUE(par.pronto());
    ASSERT_TRUE(devtest::ligaCom(dev, 3, par.a));

    TParametrizacaoPeriferico p = balancaSerial(QStringLiteral("COM3"));
    p.BitsSegundos = 19200;
    p.BitsDados = 7;
    p.Paridade = ppPar;
    p.BitsParada = 2;
    {
        PortaSerial porta;
        porta.setObjectName(QStringLiteral("ComPortBalanca"));
        ASSERT_TRUE(AbreBalanca(&porta, p));
        // The INI is checked only after FechaDispositivo, which is what writes the section.
        FechaDispositivo(&porta);
        EXPECT_FALSE(porta.isOpen());
    }
    QSettings ini(modulo + QStringLiteral("PORT.INI"), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("ComPortBalanca/Port")).toString(), QStringLiteral("COM3"));
    EXPECT_EQ(ini.value(QStringLiteral("ComPortBalanca/BaudRate")).toInt(), 19200);

    // No settings row: the port takes PORT.INI's settings but opens nothing,
    // because the record names no port.
    PortaSerial outra;
    outra.setObjectName(QStringLiteral("ComPortBalanca"));
    EXPECT_FALSE(AbreBalanca(&outra, TParametrizacaoPeriferico{}));
    EXPECT_FALSE(outra.isOpen());
    EXPECT_EQ(outra.Port(), QStringLiteral("COM3"));
    EXPECT_EQ(outra.baudRate(), 19200);
    EXPECT_EQ(outra.dataBits(), QSerialPort::Data7);
    EXPECT_EQ(outra.parity(), QSerialPort::EvenParity);
    EXPECT_EQ(outra.stopBits(), QSerialPort::TwoStop);
}

// The settings are written to an explicit folder and to a blank folder name, which goes to the
// module folder. Both copies must read back identically, with an empty folder name reading from
// the module folder.
TEST_F(Serial, PortIniRoundTrip)
{
    PortaSerial porta;
    porta.setObjectName(QStringLiteral("ComPortLeitor"));
    porta.setPort(QStringLiteral("COM4"));
    porta.setBaudRate(38400);
    porta.setDataBits(QSerialPort::Data7);
    porta.setStopBits(QSerialPort::OneAndHalfStop);
    porta.setParity(QSerialPort::MarkParity);
    porta.setFlowControl(QSerialPort::HardwareControl);
    const QString outraPasta = temp.path() + QStringLiteral("/outra");
    QDir().mkpath(outraPasta);
    ASSERT_TRUE(GravaConfiguracaoPorta(porta, outraPasta, QStringLiteral("PORT.INI")));
    // A folder name of only spaces counts as blank and selects the module folder.
    ASSERT_TRUE(GravaConfiguracaoPorta(porta, QStringLiteral("  "), QStringLiteral("PORT.INI"))); // module folder
    EXPECT_TRUE(QFileInfo::exists(modulo + QStringLiteral("PORT.INI")));

    for (const QString &pasta : {outraPasta, QString()}) {
        PortaSerial lida;
        lida.setObjectName(QStringLiteral("ComPortLeitor"));
        CarregaConfiguracaoPorta(lida, pasta, QStringLiteral("PORT.INI"));
        EXPECT_EQ(lida.Port(), QStringLiteral("COM4"));
        EXPECT_EQ(lida.baudRate(), 38400);
        EXPECT_EQ(lida.dataBits(), QSerialPort::Data7);
        EXPECT_EQ(lida.stopBits(), QSerialPort::OneAndHalfStop);
        EXPECT_EQ(lida.parity(), QSerialPort::MarkParity);
        EXPECT_EQ(lida.flowControl(), QSerialPort::HardwareControl);
        // Another component's section is not touched.
        PortaSerial balanca;
        balanca.setObjectName(QStringLiteral("ComPortBalanca"));
        CarregaConfiguracaoPorta(balanca, pasta, QStringLiteral("PORT.INI"));
        // Only ComPortLeitor was written, so this port has no section and keeps COM1 and 9600, the
        // values it has when nothing is loaded.
        EXPECT_EQ(balanca.Port(), QStringLiteral("COM1"));
        EXPECT_EQ(balanca.baudRate(), 9600);
    }
}

// AbreLeitorSerial opens the reader port, hooks the filter to it and sets the filter's stop string
// from the settings.
TEST_F(Serial, BarcodeReaderPacketsAndSpeeds)
{
    if (!devtest::temSocat())
        GTEST_SKIP() << "socat is not installed";
    devtest::ParPty par(temp.path(), QStringLiteral("leitor"));
    ASSERT_TRUE(par.pronto());
    ASSERT_TRUE(devtest::ligaCom(dev, 2, par.a));

    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacaoLeitor = QStringLiteral("COM2");
    p.TipoLeitor = QStringLiteral("S");
    p.StringFimLeitor = QStringLiteral("\r\n");
    p.BitsSegundosLeitor = 115200; // not a reader speed: the port keeps its own
    p.BitsDadosLeitor = 8;
    p.BitsParadaLeitor = 1;
    PortaSerial porta;
    // Starting at 9600 makes it visible when an unlisted reader speed leaves the port's speed
    // alone.
    porta.setBaudRate(9600);
    FiltroPacotes filtro;
    QStringList codigos;
    QObject::connect(&filtro, &FiltroPacotes::Packet, [&](const QString &c) { codigos.append(c); });
    ASSERT_TRUE(AbreLeitorSerial(&porta, &filtro, p));
    EXPECT_EQ(porta.baudRate(), 9600);
    EXPECT_EQ(filtro.StopString(), QStringLiteral("\r\n"));
    EXPECT_EQ(filtro.ComPort(), &porta);

    devtest::Escritor leitor(par.b, "7891234567895\r\n");
    // Three codes are awaited, and each must arrive without its CR LF terminator.
    ASSERT_TRUE(devtest::esperaAte([&] { return codigos.size() >= 3; }));
    for (const QString &c : codigos)
        EXPECT_EQ(c, QStringLiteral("7891234567895"));
    FechaDispositivo(&porta);

    // 19200 is an accepted reader speed. The same port and filter reopen after closing and take
    // it.
    p.BitsSegundosLeitor = 19200;
    ASSERT_TRUE(AbreLeitorSerial(&porta, &filtro, p));
    EXPECT_EQ(porta.baudRate(), 19200);
    FechaDispositivo(&porta);

    // COM8 is never linked, so the reader warning, with its own wording, is raised.
    p.PortaComunicacaoLeitor = QStringLiteral("COM8");
    const auto aviso = devtest::avisoDe([&] { AbreLeitorSerial(&porta, &filtro, p); });
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->text(), QStringLiteral("Leitor Serial parametrizado \"COM8\" não existe ou está indisponível."));
    EXPECT_EQ(aviso->title(), kAviso);
}

TEST_F(Serial, UnknownDevice)
{
    // A plain QObject is no port the code knows, so AbreBalanca raises the unknown-device warning
    // instead of trying to open anything.
    QObject outro;
    const auto aviso = devtest::avisoDe([&] { AbreBalanca(&outro, balancaSerial(QStringLiteral("COM1"))); });
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->text(), QStringLiteral("Dispositivo desconhecido.\nEntre em contato com o suporte técnico!"));
    EXPECT_EQ(aviso->icon(), env::DeviceError::Icon::Warning);
}
