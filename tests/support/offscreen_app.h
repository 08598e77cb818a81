#pragma once

// The offscreen application of the widget tests. Including this header is
// enough: it registers a GoogleTest environment that creates one QApplication
// (platform "offscreen" unless QT_QPA_PLATFORM says otherwise) before the
// first test and destroys it after the last. Tests delete their own widgets.
//
// A screenshot of any widget: testsupport::grab(widget, "name") writes
// name.png into shotsFolder(): the folder ESTACAO_SHOTS_DIR names, to keep the
// pictures and look at them, else a folder inside the test's own temporary
// folder, removed with it.

#include <gtest/gtest.h>

#include <QString>
#include <Qt>

class QApplication;
class QWidget;

#include <ostream>

// Failure messages show texts as text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace testsupport {

class OffscreenApplication : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

// The application (created on first use when a test runs before the environment).
QApplication &application();

// Lets queued events and deferred deletions run.
void processEvents();

// Sends a key press and release to a widget through the application (so
// event filters and key previews see it, as with a real key).
void pressKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Where screenshots and other pictures of the tests go (created).
QString shotsFolder();

// Shows the widget offscreen, lays it out and saves <shotsFolder>/<name>.png.
// Returns the file path.
QString grab(QWidget *widget, const QString &name);

namespace detail {
bool registerOffscreenApplication();
inline const bool offscreenApplicationRegistered = registerOffscreenApplication();
} // namespace detail

} // namespace testsupport
