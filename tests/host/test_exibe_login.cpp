// The login opens only when the server's clock and the local one are at most
// three hours apart (modal call); the non-modal call opens it without a check.

#include "tests/host/frame_fixture.h"

#include "db/error.h"
#include "dialogs/guarded.h"
#include "host/modulo.h"

#include <QDialog>
#include <QPointer>

#include <stdexcept>

namespace {

using frametest::FrameTest;

// Date-times are counted in days, so one second is 1/86400 of a day and three hours is 10800/86400
// = 0.125.
constexpr double kSegundo = 1.0 / 86400.0;
constexpr double kTresHoras = 3 * 3600 * kSegundo;

class ExibeLoginTest : public FrameTest {
protected:
    // Every test here starts after DBSync, so "Data_Base" runs on the host session whose SYSDATE
    // is the environment's server clock.
    void SetUp() override
    {
        FrameTest::SetUp();
        modulo->DBSync(host_.get());
    }

    void relogios(double servidor, double local)
    {
        ambiente.setServerNow(servidor);
        ambiente.setLocalNow(local);
    }
};

TEST_F(ExibeLoginTest, ModalLoginOpensOnlyWithinThreeHours)
{
    struct Caso {
        const char *nome;
        double servidorMenosLocal;
        bool abre;
    };
    // Three hours apart in either direction still opens the login; one second more is refused, in
    // both directions.
    const Caso casos[] = {
        {"same time", 0, true},
        {"server exactly 3 h ahead", kTresHoras, true},
        {"server 3 h 1 s ahead", kTresHoras + kSegundo, false},
        {"server exactly 3 h behind", -kTresHoras, true},
        {"server 3 h 1 s behind", -kTresHoras - kSegundo, false},
    };
    // A time whose fraction is exact in binary, and an ordinary one.
    const double locais[] = {45000.5, engine::encodeDateTime(2025, 3, 14, 10, 17, 23)};

    // With an ordinary local time, adding kTresHoras may round, so the exact three-hour cases also
    // check that the comparison holds at the limit.
    for (double local : locais) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(testing::Message() << c.nome << " at " << local);
            // The scripted modal's record is cleared so that each case counts only its own
            // messages and dialogs.
            modal.clear();
            relogios(local + c.servidorMenosLocal, local);

            modulo->Ex_F_ImpressaoEtiquetasLogin(true);

            if (c.abre) {
                EXPECT_TRUE(modal.messages.empty());
                ASSERT_EQ(modal.dialogsRun.size(), 1u);
                EXPECT_EQ(modal.dialogsRun[0], "login::TF_ImpressaoEtiquetasLogin");
            } else {
                EXPECT_TRUE(modal.dialogsRun.empty());
                ASSERT_EQ(modal.messages.size(), 1u);
                const dialogs::Message &m = modal.messages[0];
                EXPECT_EQ(m.text, "Data/hora do servidor é muito diferente do computador local.");
                EXPECT_EQ(m.icon, dialogs::Icon::Warning);
                EXPECT_EQ(m.buttons, dialogs::Buttons(dialogs::Button::Ok));
            }
            // Events are processed before the check, so a deletion deferred to the event loop has
            // already run.
            testsupport::processEvents();
            EXPECT_EQ(modulo->F_ImpressaoEtiquetasLogin(), nullptr) << "the modal login is freed in both cases";
        }
    }
}

TEST_F(ExibeLoginTest, NonModalLoginOpensWithoutClockCheckAndStays)
{
    // Two days apart is far beyond the three-hour limit, so an opened login shows the non-modal
    // call makes no check.
    relogios(45000.5 + 2.0, 45000.5); // two days apart

    modulo->Ex_F_ImpressaoEtiquetasLogin(false);

    EXPECT_TRUE(modal.messages.empty());
    EXPECT_TRUE(modal.dialogsRun.empty());
    QDialog *login = modulo->F_ImpressaoEtiquetasLogin();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    EXPECT_FALSE(login->isModal());

    login->close();
    testsupport::processEvents();
    // Closing the dialog alone is enough for the module to drop it once events run.
    EXPECT_EQ(modulo->F_ImpressaoEtiquetasLogin(), nullptr) << "closed, the login goes";
}

TEST_F(ExibeLoginTest, ALoginOpenAtLibExitKeepsAnsweringThroughTheModulesServices)
{
    modulo->Ex_F_ImpressaoEtiquetasLogin(false);
    QPointer<QDialog> login = modulo->F_ImpressaoEtiquetasLogin();
    ASSERT_FALSE(login.isNull());

    // The module ends while the non-modal login is still open.
    modulo.reset();

    ASSERT_FALSE(login.isNull()) << "LibExit leaves an open login alone";
    // With the login as context, what escapes goes to the ended module's services, so the scripted
    // modal records it.
    dialogs::guarded(login, [] { throw std::runtime_error("ORA-03113: end-of-file on communication channel"); });
    ASSERT_EQ(modal.messages.size(), 1u) << "answered by the module's service, never a window nobody scripted";
    EXPECT_EQ(modal.last().text, "ORA-03113: end-of-file on communication channel");
    login->close();
    testsupport::processEvents();
    EXPECT_TRUE(login.isNull());
}

TEST_F(ExibeLoginTest, ServerClockFailurePropagatesAndFreesTheModalForm)
{
    // Releasing the connection leaves it without a session, so the clock check's query fails.
    dm().Database1.release(); // "Data_Base" has no session: SYSDATE cannot be read

    // The failure comes before any message or dialog; after events run, the modal form created for
    // the call is gone too.
    EXPECT_THROW(modulo->Ex_F_ImpressaoEtiquetasLogin(true), db::Error);

    EXPECT_TRUE(modal.messages.empty());
    EXPECT_TRUE(modal.dialogsRun.empty());
    testsupport::processEvents();
    EXPECT_EQ(modulo->F_ImpressaoEtiquetasLogin(), nullptr);
}

} // namespace
