// Where the settings' port names lead on Linux, and the module folder.

#include "devices/portas.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using namespace devices;

namespace {

class Portas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        raiz = temp.path();
        dev = raiz + QStringLiteral("/dev");
        modulo = raiz + QStringLiteral("/modulo/");
        QDir().mkpath(dev + QStringLiteral("/pts"));
        for (const char *nome : {"ttyUSB0", "ttyUSB10", "ttyUSB2", "ttyACM0", "ttyUSBx", "pts/3"}) {
            QFile f(dev + QLatin1Char('/') + QLatin1String(nome));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ambiente.setDeviceFolder(dev);
        ambiente.setModuleFolder(modulo);
    }
    testsupport::TestEnvironment ambiente;
    QTemporaryDir temp;
    QString raiz, dev, modulo;
};

} // namespace

// Worked cases: COMn leads to ttyS(n-1), so "COM12:" gives ttyS11 once the colon is dropped and
// "\\.\COM3" gives ttyS2 without its prefix. LPTn leads to lp(n-1) and "prn" to lp0. COM0 has no
// ttyS and becomes dev/COM0. A name that already exists in the device folder is found whatever its
// case. An unknown absolute path and the empty string come back unchanged.
TEST_F(Portas, NamesOfTheSettings)
{
    struct Caso {
        QString nome;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {QStringLiteral("COM1"), dev + QStringLiteral("/ttyS0")},
        {QStringLiteral("com3"), dev + QStringLiteral("/ttyS2")},
        {QStringLiteral("COM12:"), dev + QStringLiteral("/ttyS11")},
        {QStringLiteral("\\\\.\\COM3"), dev + QStringLiteral("/ttyS2")},
        {QStringLiteral("LPT1"), dev + QStringLiteral("/lp0")},
        {QStringLiteral("LPT3"), dev + QStringLiteral("/lp2")},
        {QStringLiteral("prn"), dev + QStringLiteral("/lp0")},
        {QStringLiteral("COM0"), dev + QStringLiteral("/COM0")},
        {QStringLiteral("ttyUSB0"), dev + QStringLiteral("/ttyUSB0")},
        // The loader upper-cases names: paths are found again without regard to case.
        {QStringLiteral("TTYUSB0"), dev + QStringLiteral("/ttyUSB0")},
        {QStringLiteral("TTYACM0"), dev + QStringLiteral("/ttyACM0")},
        {dev.toUpper() + QStringLiteral("/TTYUSB2"), dev + QStringLiteral("/ttyUSB2")},
        {dev.toUpper() + QStringLiteral("/PTS/3"), dev + QStringLiteral("/pts/3")},
        {QStringLiteral("/nowhere/ttyX"), QStringLiteral("/nowhere/ttyX")},
        {QString(), QString()},
    };
    // The name is printed with a failure so the case that broke can be told apart.
    for (const Caso &c : casos)
        EXPECT_EQ(CaminhoDispositivo(c.nome), c.esperado) << c.nome.toStdString();
}

// The order is numeric (2 before 10), not text order (10 before 2). ttyACM comes after every
// ttyUSB. ttyUSBx, which has no number, and pts/3 are left out.
TEST_F(Portas, UsbAdaptersInNumberOrder)
{
    EXPECT_EQ(PortasUsb(), (QStringList{QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB2"),
                                        QStringLiteral("ttyUSB10"), QStringLiteral("ttyACM0")}));
}

TEST_F(Portas, PortIniMapsAPortToAnotherDevice)
{
    {
        // The inner braces destroy the QSettings before the lookups below, so the file is on disk
        // when CaminhoDispositivo reads it.
        QSettings ini(PastaTemporariaModulo() + QLatin1String(kArquivoPortas), QSettings::IniFormat);
        ini.setValue(QStringLiteral("DISPOSITIVOS/COM3"), dev + QStringLiteral("/ttyUSB0"));
        ini.setValue(QStringLiteral("DISPOSITIVOS/LPT1"), QStringLiteral("usb/lp0"));
    }
    EXPECT_EQ(CaminhoDispositivo(QStringLiteral("COM3")), dev + QStringLiteral("/ttyUSB0"));
    // A relative value such as "usb/lp0" is taken inside the device folder. PRN follows the LPT1
    // entry, and COM4, which has no entry, falls back to ttyS3.
    EXPECT_EQ(CaminhoDispositivo(QStringLiteral("LPT1")), dev + QStringLiteral("/usb/lp0"));
    EXPECT_EQ(CaminhoDispositivo(QStringLiteral("PRN")), dev + QStringLiteral("/usb/lp0"));
    EXPECT_EQ(CaminhoDispositivo(QStringLiteral("COM4")), dev + QStringLiteral("/ttyS3"));
}

TEST_F(Portas, ModuleFolderIsCreatedAndEndsWithASlash)
{
    EXPECT_EQ(PastaTemporariaModulo(), modulo);
    EXPECT_TRUE(QDir(modulo).exists());

    // The default lies in the temporary folder (this test's, here).
    const QByteArray tmpdir = qgetenv("TMPDIR");
    // TMPDIR is saved and put back so later tests see the real temporary folder. An empty module
    // folder makes the default apply.
    qputenv("TMPDIR", raiz.toLocal8Bit());
    ambiente.setModuleFolder(QString());
    const QString padrao = PastaTemporariaModulo();
    qputenv("TMPDIR", tmpdir);
    // The default is the temporary folder plus "/QUILLORA/", with the trailing slash, and
    // PastaTemporariaModulo creates it.
    EXPECT_EQ(padrao, raiz + QStringLiteral("/QUILLORA/"));
    EXPECT_TRUE(QDir(padrao).exists());
}
