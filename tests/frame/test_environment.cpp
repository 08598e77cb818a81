// The environment: what SYSDATE reads in the sessions the module opens, the
// test fixture putting back what it replaced, and the clear refusal of the
// transports when a program installed none.

#include "env/environment.h"

#include "db/connection.h"
#include "db/engine/demo.h"
#include "db/value.h"
#include "tests/support/demo_database.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

constexpr double kSegundo = 1.0 / 86400.0;

TEST(Environment, SessionsOfTheModuleReadTheServerClockAndTheFixtureRestoresIt)
{
    db::Connection conexao{QString()};
    const auto sysdate = [&] { return conexao.execute("SELECT SYSDATE FROM DUAL").rows.at(0).at(0).asFloat(); };
    {
        testsupport::TestEnvironment ambiente;
        conexao.open(QString::fromStdString(testsupport::freshDemoDatabase()), QLatin1String(engine::demo::kErpUser),
                     QLatin1String(engine::demo::kErpPassword));
        EXPECT_DOUBLE_EQ(sysdate(), testsupport::fixedNow());
        ambiente.setServerNow(testsupport::fixedNow() + 1.5);
        EXPECT_DOUBLE_EQ(sysdate(), testsupport::fixedNow() + 1.5) << "a new clock reaches an open session";
        {
            testsupport::TestEnvironment dentro;
            dentro.setServerNow(45000.25);
            EXPECT_DOUBLE_EQ(sysdate(), 45000.25);
        }
        EXPECT_DOUBLE_EQ(sysdate(), testsupport::fixedNow() + 1.5) << "the inner fixture put the outer one back";
    }
    const double agora = db::fromQDateTime(QDateTime::currentDateTime());
    EXPECT_NEAR(sysdate(), agora, 5 * kSegundo) << "without a test environment: the system clock";
    EXPECT_NEAR(env::localNow(), agora, 5 * kSegundo);
}

TEST(Environment, WithoutTransportsTheCallerGetsAClearError)
{
    const env::Environment anterior = env::install(env::systemEnvironment());
    env::PrintJob job;
    job.destination = QStringLiteral("LPT1");
    job.data = "^XA^XZ";
    try {
        env::printerTransport()->send(job);
        ADD_FAILURE() << "a job went nowhere without an error";
    } catch (const env::TransportError &e) {
        EXPECT_EQ(e.stage(), env::TransportError::Stage::Open);
        EXPECT_EQ(e.message(), QStringLiteral("no printer transport installed (job for LPT1)"));
    }
    EXPECT_THROW(env::scaleTransports()->create(env::ScaleTransportFactory::Link::Tcp, nullptr), std::runtime_error);
    env::install(anterior);
}

} // namespace
