// What a handler lets escape: a host's guarded event dispatch hands it back
// to the module, whose handler shows it; a silent abort stays silent.

#include "tests/host/frame_fixture.h"

#include "dialogs/guarded.h"
#include "host/etiquetas.h"

#include <QApplication>
#include <QVariant>

#include <stdexcept>

namespace {

using frametest::FrameTest;

TEST_F(FrameTest, TheModuleTakesBackWhatEscapedTheHostsHandlers)
{
    std::vector<QString> vistos;
    dialogs::setExceptionHandler(
        [&](QObject *, const std::exception &e) { vistos.push_back(QString::fromUtf8(e.what())); });
    const QVariant f = qApp->property(kTrataExcecaoModulo);
    ASSERT_TRUE(f.isValid()) << "the test's application is the host's: the module tells it where to hand errors";
    const auto trata = reinterpret_cast<TrataExcecaoModuloFn>(f.value<quintptr>());

    trata(qApp, std::make_exception_ptr(engine::Error("ORA-00942: table or view does not exist")));
    trata(qApp, std::make_exception_ptr(dialogs::SilentAbort()));

    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0], "ORA-00942: table or view does not exist");
    dialogs::setExceptionHandler({});

    host::Finaliza();
    EXPECT_FALSE(qApp->property(kTrataExcecaoModulo).isValid()) << "a module that has ended takes nothing";
}

} // namespace
