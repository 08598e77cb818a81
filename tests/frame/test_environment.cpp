// The environment: what SYSDATE reads in the sessions the module opens, the
// test fixture putting back what it replaced, the clear refusal of the
// transports when a program installed none, and the clock of time that passes
// (the test's manual clock and the timers on it, and the system's).

#include "env/environment.h"
#include "env/timer.h"

#include "db/connection.h"
#include "db/engine/demo.h"
#include "db/value.h"
#include "tests/support/demo_database.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace {

// One second expressed as a fraction of a day, because date-times are day counts.
constexpr double kSegundo = 1.0 / 86400.0;

TEST(Environment, SessionsOfTheModuleReadTheServerClockAndTheFixtureRestoresIt)
{
    db::Connection conexao{QString()};
    const auto sysdate = [&] { return conexao.execute("SELECT SYSDATE FROM DUAL").rows.at(0).at(0).asFloat(); };
    {
        testsupport::TestEnvironment ambiente;
        conexao.open(QString::fromStdString(testsupport::freshDemoDatabase()), QLatin1String(engine::demo::kErpUser),
                     QLatin1String(engine::demo::kErpPassword));
        // Inside a TestEnvironment, SYSDATE returns the fixture's fixed time, and setServerNow
        // changes it even for a session that is already open.
        EXPECT_DOUBLE_EQ(sysdate(), testsupport::fixedNow());
        ambiente.setServerNow(testsupport::fixedNow() + 1.5);
        EXPECT_DOUBLE_EQ(sysdate(), testsupport::fixedNow() + 1.5) << "a new clock reaches an open session";
        {
            // Fixtures stack: the inner one replaces the clock, and its destruction restores the
            // outer one's clock.
            testsupport::TestEnvironment dentro;
            dentro.setServerNow(45000.25);
            EXPECT_DOUBLE_EQ(sysdate(), 45000.25);
        }
        EXPECT_DOUBLE_EQ(sysdate(), testsupport::fixedNow() + 1.5) << "the inner fixture put the outer one back";
    }
    // Once every fixture is gone, SYSDATE and localNow follow the system clock, checked within
    // five seconds.
    const double agora = db::fromQDateTime(QDateTime::currentDateTime());
    EXPECT_NEAR(sysdate(), agora, 5 * kSegundo) << "without a test environment: the system clock";
    EXPECT_NEAR(env::localNow(), agora, 5 * kSegundo);
}

TEST(Environment, WithoutTransportsTheCallerGetsAClearError)
{
    // install returns the environment it replaced, which is put back at the end of the test. The
    // system environment installs no transports.
    const env::Environment anterior = env::install(env::systemEnvironment());
    env::PrintJob job;
    job.destination = QStringLiteral("LPT1");
    job.data = "^XA^XZ";
    try {
        env::printerTransport()->send(job);
        ADD_FAILURE() << "a job went nowhere without an error";
    } catch (const env::TransportError &e) {
        // The failure is reported at the Open stage, and the message names the job's destination.
        EXPECT_EQ(e.stage(), env::TransportError::Stage::Open);
        EXPECT_EQ(e.message(), QStringLiteral("no printer transport installed (job for LPT1)"));
    }
    EXPECT_THROW(env::scaleTransports()->create(env::ScaleTransportFactory::Link::Tcp, nullptr), std::runtime_error);
    env::install(anterior);
}

} // namespace

namespace {

// What a test does with its timers, in order.
struct Passo {
    // One step of a timer scenario: start a timer, stop it, or advance the test clock.
    enum Tipo {
        Inicia,
        Para,
        Avanca
    } tipo;
    // The letter is the key that finds the timer in the test's map.
    char timer = 0; // 'A'...: which timer (Inicia, Para)
    int ms = 0;     // Inicia: interval; Avanca: how far
    // Used only by Inicia, to mark the timer as single-shot.
    bool unico = false;
};

Passo inicia(char timer, int ms, bool unico = false)
{
    return {Passo::Inicia, timer, ms, unico};
}
Passo para(char timer)
{
    // Aggregate initialisation leaves ms at 0 and unico false for a stop step.
    return {Passo::Para, timer};
}
Passo avanca(int ms)
{
    return {Passo::Avanca, 0, ms};
}

TEST(Clock, TimersFireAtTheirMomentsInOrder)
{
    struct Caso {
        const char *nome;
        std::vector<Passo> passos;
        QStringList disparos; // timer@moment, in the order they fired
    };
    // Expected firings are "letter@milliseconds" on the monotonic clock. For example, a 200 ms
    // repeating timer advanced by 1000 fires at 200 through 1000, and the next 150 plus 50 reach
    // 1200. A timer restarted at 200 with a 300 ms interval next fires at 500.
    const Caso casos[] = {
        {"a single shot fires once, at its moment and not a millisecond before",
         {inicia('A', 300, true), avanca(299), avanca(1), avanca(1000)},
         {"A@300"}},
        {"less than an interval fires nothing", {inicia('A', 500), avanca(499)}, {}},
        {"a repeating timer fires every interval, in one advance or in steps",
         {inicia('A', 200), avanca(1000), avanca(150), avanca(50)},
         {"A@200", "A@400", "A@600", "A@800", "A@1000", "A@1200"}},
        {"timers fire in the order of their moments; at one moment, in the order they were started",
         {inicia('A', 500, true), inicia('B', 200), inicia('C', 200, true), avanca(600)},
         {"B@200", "C@200", "B@400", "A@500", "B@600"}},
        {"a stopped timer fires no more", {inicia('A', 200), avanca(450), para('A'), avanca(1000)}, {"A@200", "A@400"}},
        {"stopping a timer that is not running changes nothing",
         {para('A'), inicia('A', 100, true), avanca(100)},
         {"A@100"}},
        {"starting it again counts from then",
         {inicia('A', 300), avanca(200), inicia('A', 300), avanca(299), avanca(1)},
         {"A@500"}},
        {"a new interval takes effect when it starts again",
         {inicia('A', 100), avanca(100), inicia('A', 250), avanca(500)},
         {"A@100", "A@350", "A@600"}},
        {"a single shot started again after it fired fires again",
         {inicia('A', 100, true), avanca(100), inicia('A', 100, true), avanca(300)},
         {"A@100", "A@200"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets a fresh environment, so its monotonic clock starts at 0.
        testsupport::TestEnvironment ambiente;
        std::map<char, std::unique_ptr<env::Timer>> timers;
        QStringList disparos;
        for (const Passo &p : c.passos) {
            if (p.tipo == Passo::Avanca) {
                ambiente.advance(p.ms);
                continue;
            }
            // operator[] inserts an empty pointer for a new letter. The timer is created and
            // connected only once, so restarting it never adds a second handler.
            std::unique_ptr<env::Timer> &t = timers[p.timer];
            if (!t) {
                t = std::make_unique<env::Timer>();
                // The letter is captured by value. The list is captured by reference and outlives
                // every timer in the case.
                QObject::connect(t.get(), &env::Timer::timeout, [&disparos, nome = p.timer] {
                    disparos << QStringLiteral("%1@%2").arg(QLatin1Char(nome)).arg(env::monotonicNow());
                });
            }
            // A stop step on a letter not yet started creates the timer and then stops it.
            if (p.tipo == Passo::Para) {
                t->stop();
                EXPECT_FALSE(t->isActive());
            } else {
                t->setSingleShot(p.unico);
                t->start(p.ms);
                EXPECT_TRUE(t->isActive());
                EXPECT_EQ(t->interval(), p.ms);
            }
        }
        EXPECT_EQ(disparos, c.disparos);
    }
}

TEST(Clock, HandlersMayStopOrDeleteTheirTimerAndCallsGoWithTheirContext)
{
    testsupport::TestEnvironment ambiente;
    // A repeating timer is running again when its handler runs: the handler may stop it.
    env::Timer repete;
    int vezes = 0;
    // On its second firing, at 200 ms, the handler stops the repeating timer, so the count stays
    // at 2 for the rest of the advance.
    QObject::connect(&repete, &env::Timer::timeout, [&] {
        EXPECT_TRUE(repete.isActive());
        if (++vezes == 2)
            repete.stop();
    });
    // A single shot is not running any more when its handler runs, and may delete itself.
    auto *unico = new env::Timer;
    unico->setSingleShot(true);
    bool ativoNoDisparo = true;
    QObject::connect(unico, &env::Timer::timeout, [&] {
        ativoNoDisparo = unico->isActive();
        delete unico;
    });
    repete.start(100);
    unico->start(150);
    // A call whose context is gone never runs.
    auto contexto = std::make_unique<QObject>();
    bool chamou = false;
    env::callAfter(120, contexto.get(), [&] { chamou = true; });
    contexto.reset();
    // Three items are pending before the advance: the repeating timer, the single shot and the
    // delayed call, even though the call's context is already gone. After the advance none are
    // left.
    EXPECT_EQ(ambiente.clock().pending(), 3);
    ambiente.advance(1000);
    EXPECT_EQ(vezes, 2);
    EXPECT_FALSE(ativoNoDisparo);
    EXPECT_FALSE(chamou);
    EXPECT_EQ(ambiente.clock().pending(), 0);
}

TEST(Clock, FixedDateTimesMoveWithItAndATimerStaysOnTheClockItStartedOn)
{
    // One millisecond expressed as a fraction of a day.
    constexpr double kMs = 1.0 / 86400000.0;
    testsupport::TestEnvironment ambiente;
    // The local clock is set half a day ahead of the server clock, and both move with every
    // advance.
    ambiente.setLocalNow(testsupport::fixedNow() + 0.5);
    env::Timer timer;
    timer.setSingleShot(true);
    double localNoDisparo = 0;
    QObject::connect(&timer, &env::Timer::timeout, [&] { localNoDisparo = env::localNow(); });
    timer.start(1500);
    {
        // Another environment meanwhile: its clock is not the timer's.
        testsupport::TestEnvironment outro;
        // Advancing another environment's clock does not fire a timer started on this one's.
        outro.advance(5000);
        EXPECT_TRUE(timer.isActive());
    }
    ambiente.advance(90000);
    EXPECT_FALSE(timer.isActive());
    // The date-time the handler read is the timer's moment.
    EXPECT_NEAR(localNoDisparo, testsupport::fixedNow() + 0.5 + 1500 * kMs, 1e-9);
    EXPECT_NEAR(env::localNow(), testsupport::fixedNow() + 0.5 + 90000 * kMs, 1e-9);
    EXPECT_NEAR(env::serverNow(), testsupport::fixedNow() + 90000 * kMs, 1e-9);
    EXPECT_EQ(env::monotonicNow(), 90000);
    // A clock of the test's own is left where it is.
    ambiente.setServerClock([] { return 45000.0; });
    ambiente.advance(60000);
    EXPECT_EQ(env::serverNow(), 45000.0);
}

TEST(Clock, WithoutATestEnvironmentTimersRunOnQtsClock)
{
    testsupport::application();
    const env::Environment anterior = env::install(env::systemEnvironment());
    EXPECT_EQ(env::timerClock(), env::systemTimerClock());
    env::Timer timer;
    timer.setSingleShot(true);
    int disparos = 0;
    QObject::connect(&timer, &env::Timer::timeout, [&] { ++disparos; });
    env::Timer parado;
    QObject::connect(&parado, &env::Timer::timeout, [&] { ADD_FAILURE() << "a stopped timer fired"; });
    // A timer started and stopped before the event loop runs must never fire.
    parado.start(0);
    parado.stop();
    const qint64 inicio = env::monotonicNow();
    timer.start(0);
    // Processes events for up to 100 waits of 10 ms, stopping as soon as the zero-interval single
    // shot has fired.
    for (int i = 0; i < 100 && disparos == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    EXPECT_EQ(disparos, 1);
    EXPECT_GE(env::monotonicNow(), inicio);
    env::install(anterior);
}

} // namespace
