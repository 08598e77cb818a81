#pragma once

// The module's own failures, by kind, so that the code that catches them (the
// error dialog's handler, a form, a command-line tool) decides by type and
// never by the words of a message.
//
//   db::Error (db/error.h)   the access layer and the database
//   ModuleError              the module's configuration and local files
//   DeviceError              a peripheral the operator must hear about
//   SilentAbort              an operation that has shown its own message

#include <QString>

#include <exception>
#include <stdexcept>

namespace env {

// A problem of the module itself: the installation's configuration, a local
// file (PORT.INI, a print file), a value of the wrong kind given to a routine.
// The text is written for the operator (already translated).
class ModuleError : public std::runtime_error {
public:
    explicit ModuleError(const QString &text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// A peripheral (scale, barcode reader) that did not open or answer. It carries
// the operator's warning as the station shows it: a message box with this
// title and icon and an OK button. The devices never show it themselves; the
// form that called them does (dialogs::showDeviceError), and one that
// lets it escape gets the same box from the module's exception handler.
class DeviceError : public std::runtime_error {
public:
    enum class Icon {
        Warning,
        Error,
        Information
    };

    DeviceError(const QString &text, const QString &title, Icon icon = Icon::Warning)
        : std::runtime_error(text.toStdString())
        , m_title(title)
        , m_icon(icon)
    {}

    QString text() const { return QString::fromStdString(what()); }
    QString title() const { return m_title; }
    Icon icon() const { return m_icon; }

private:
    QString m_title;
    Icon m_icon;
};

// The operation was cancelled after it showed its own message to the
// operator: nothing more is shown. Thrown by the forms (dialogs::Abort) and
// by the station's core, whose messages reach the operator through the form;
// the forms' guarded handlers end quietly on it.
class SilentAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

} // namespace env
