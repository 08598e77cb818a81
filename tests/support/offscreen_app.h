#pragma once

// The offscreen application of the widget tests. Including this header is
// enough: it registers a GoogleTest environment that creates one QApplication
// (platform "offscreen" unless QT_QPA_PLATFORM says otherwise) before the
// first test and destroys it after the last. Tests delete their own widgets.
//
// A screenshot of any widget: testsupport::grab(widget, "name") writes
// /tmp/shots/name.png (the folder is created).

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

// Shows the widget offscreen, lays it out and saves /tmp/shots/<name>.png.
// Returns the file path.
QString grab(QWidget *widget, const QString &name);

namespace detail {
bool registerOffscreenApplication();
inline const bool offscreenApplicationRegistered = registerOffscreenApplication();
} // namespace detail

} // namespace testsupport
