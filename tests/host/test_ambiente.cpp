// The library's production environment prints for real: the printing code's
// jobs reach the device that the environment's mapping names.

#include "host/ambiente.h"
#include "labels/impressao.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

TEST(AmbienteDeProducao, ImprimeNoDispositivoDaPorta)
{
    testsupport::TestEnvironment ambiente;
    ambiente.setPrinterTransport(host::AmbienteDeProducao().printerTransport);

    labels::ImprimePorta(QStringLiteral("^XA^FDteste^FS^XZ"), QStringLiteral("LPT2"));
    QFile lp1(ambiente.deviceFolder() + QStringLiteral("/lp1"));
    ASSERT_TRUE(lp1.open(QIODevice::ReadOnly));
    EXPECT_EQ(lp1.readAll(), QByteArray("^XA^FDteste^FS^XZ\r\n"));
}

} // namespace
