/*
 * Keeps one process-wide QApplication for the widget tests. application() creates it lazily or
 * adopts one already running. The registered environment creates it before the first test and
 * deletes it after the last. The helpers send key events, run queued work and save screenshots
 * through it.
 */
#include "tests/support/offscreen_app.h"

#include "tests/support/demo_database.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPixmap>
#include <QWidget>

namespace testsupport {

namespace {
// QApplication keeps references to argc and argv, so they live at namespace scope for the whole
// run.
int g_argc = 1;
char g_nome[] = "estacao-test";
char *g_argv[] = {g_nome, nullptr};
QApplication *g_app = nullptr;
} // namespace

QApplication &application()
{
    if (!g_app) {
        // Only an unset or empty QT_QPA_PLATFORM is replaced, and it has to be set before the
        // QApplication exists to take effect.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // An application made elsewhere is adopted, and TearDown will still delete it.
        if (auto *existente = qobject_cast<QApplication *>(QCoreApplication::instance()))
            g_app = existente;
        else
            g_app = new QApplication(g_argc, g_argv);
    }
    return *g_app;
}

void OffscreenApplication::SetUp()
{
    application();
}

void OffscreenApplication::TearDown()
{
    if (g_app) {
        // Deferred deletions run first, so widgets queued with deleteLater go while the
        // application still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete g_app;
        g_app = nullptr;
    }
}

void processEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void pressKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(widget, &release);
}

QString shotsFolder()
{
    QString folder = qEnvironmentVariable("ESTACAO_SHOTS_DIR");
    if (folder.isEmpty())
        folder = QDir(QString::fromStdString(tempDir())).filePath(QStringLiteral("shots"));
    QDir().mkpath(folder);
    return folder;
}

QString grab(QWidget *widget, const QString &name)
{
    const QString path = QDir(shotsFolder()).filePath(name + QStringLiteral(".png"));
    // A hidden widget is shown only for the picture and hidden again; a visible one is left as it
    // was.
    const bool estavaVisivel = widget->isVisible();
    if (!estavaVisivel)
        widget->show();
    processEvents();
    widget->grab().save(path);
    if (!estavaVisivel)
        widget->hide();
    return path;
}

namespace detail {
bool registerOffscreenApplication()
{
    ::testing::AddGlobalTestEnvironment(new OffscreenApplication);
    return true;
}
} // namespace detail

} // namespace testsupport
