#pragma once

// Every modal interaction of the module goes through one service: message
// boxes with icons, the station's standard messages, and every dialog's exec().
// In production the service shows the window and waits for the operator. In
// tests a scripted service is installed: it records each message (text, kind,
// font size, icon) and answers questions and dialogs from a script, so no test
// ever blocks on a real modal loop.

#include <QFlags>
#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace dialogs {

enum class Icon {
    None,
    Information,
    Warning,
    Error,
    Question
};

enum class Button {
    None = 0,
    Ok = 0x1,
    Cancel = 0x2,
    Yes = 0x4,
    No = 0x8,
    Abort = 0x10,
    Retry = 0x20,
    Ignore = 0x40,
};
Q_DECLARE_FLAGS(Buttons, Button)

// Which window showed the message.
enum class MessageKind {
    MessageBox,     // a system message box with an icon
    MensagemPadrao, // the standard station message (font size, optional error sound)
    StationMessage, // the station message form (Yes/No questions, error sound)
    ErrorDialog,    // the error dialog
    Other,
};

struct Message {
    MessageKind kind = MessageKind::MessageBox;
    QString title;
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Button::Ok;
    Button defaultButton = Button::None;
    int fontSize = 0; // 0 = the window's own
    bool errorSound = false;
    // The module's own window that shows this message (the standard message,
    // the station message form, the error dialog), already filled by the caller.
    // In production the service runs it with exec() and reads the button it
    // closed with (see buttonOf); a scripted service answers without running it.
    // nullptr: the service shows a message box with the icon.
    QDialog *dialog = nullptr;
};

// The button a module window closed with: its dynamic property "modalButton"
// (set by the window's own buttons), else Ok for an accepted and Cancel for a
// rejected dialog. setButtonOf() is what the window's buttons call.
Button buttonOf(const QDialog *dialog);
void setButtonOf(QDialog *dialog, Button button);

// The module's service is the one its module object was given (ServicosModulo,
// dialogs/servicos.h), and a window finds it through the services it was
// handed. Which service the shipped library's module object starts with is
// decided once, when it starts: the production service, unless the program
// that loads the library installed another beforehand. That one seam lives
// in the shared library libestacao_modal.so (modal_service.cpp), which
// libetiquetas.so and a test's own host program both load; the library
// itself holds no scripted service, and nothing outside the process's own
// code (no file, no variable) can put one in place.
class ModalService {
public:
    virtual ~ModalService() = default;

    // What a test's host program does before it loads the library (nullptr
    // removes it); the module reads it once when it starts (installed()).
    static void install(std::unique_ptr<ModalService> service);
    // The service install() put in place, nullptr for none.
    static ModalService *installed();

    // Shows a message modally and returns the button chosen.
    virtual Button message(QWidget *parent, const Message &m) = 0;
    // Runs a dialog modally (QDialog::exec in production); returns its result code.
    virtual int exec(QDialog *dialog) = 0;
};

// Shortcuts through the service of the window (modalDe(parent), modalDe(dialog)).
// showMessage may be called from a worker thread: the message is then shown on
// the user-interface thread and the worker waits for the operator's answer.
Button showMessage(QWidget *parent, const Message &m);
int execDialog(QDialog *dialog);

// The production service: real message boxes (icon, Portuguese button texts
// through tr(), the default button), QDialog::exec for dialogs.
class ProductionModalService : public ModalService {
public:
    Button message(QWidget *parent, const Message &m) override;
    int exec(QDialog *dialog) override;
};

// Default window titles of the message boxes, by icon ("Aviso", "Erro", ...).
QString defaultTitle(Icon icon);

} // namespace dialogs

Q_DECLARE_OPERATORS_FOR_FLAGS(dialogs::Buttons)
