// What a handler lets escape: a host's guarded event dispatch hands it back
// to the module, which sorts it by type as it does for its own handlers: a
// device's warning in its own box, a silent abort silent, the rest to the
// error dialog's handler.

#include "tests/host/frame_fixture.h"

#include "db/error.h"
#include "dialogs/guarded.h"
#include "env/errors.h"
#include "host/etiquetas.h"

#include <QApplication>
#include <QVariant>

namespace {

using frametest::FrameTest;

TEST_F(FrameTest, TheModuleTakesBackWhatEscapedTheHostsHandlers)
{
    std::vector<QString> vistos;
    modulo->servicos().tratador = [&](QObject *, const std::exception &e) {
        vistos.push_back(QString::fromUtf8(e.what()));
    };
    const QVariant f = qApp->property(kTrataExcecaoModulo);
    ASSERT_TRUE(f.isValid()) << "the test's application is the host's: the module tells it where to hand errors";
    const auto trata = reinterpret_cast<TrataExcecaoModuloFn>(f.value<quintptr>());

    trata(qApp, std::make_exception_ptr(db::Error::fromDatabase(942, "ORA-00942: table or view does not exist")));
    trata(qApp, std::make_exception_ptr(dialogs::SilentAbort()));
    trata(qApp, std::make_exception_ptr(env::DeviceError(
                    QStringLiteral("Leitor Serial parametrizado \"COM7\" não existe ou está indisponível."),
                    QStringLiteral(".:: Advertência ::."))));

    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0], "ORA-00942: table or view does not exist");
    ASSERT_EQ(modal.messages.size(), 1u) << "the device's warning is shown, as the device asked for it";
    EXPECT_EQ(modal.last().title, ".:: Advertência ::.");
    EXPECT_EQ(modal.last().icon, dialogs::Icon::Warning);
    EXPECT_EQ(modal.last().buttons, dialogs::Buttons(dialogs::Button::Ok));
    modulo->servicos().tratador = {};

    modulo.reset();
    EXPECT_FALSE(qApp->property(kTrataExcecaoModulo).isValid()) << "a module that has ended takes nothing";
}

} // namespace
