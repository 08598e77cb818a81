#pragma once

// The two base forms from which most of the module's windows derive.
//
// Both see the keys of their controls before the controls do (a form-wide
// key preview): Enter moves the focus to the next control, so an operator
// wearing gloves fills a form with the numeric keypad alone; in a grid Enter
// moves to the next column and wraps from the last to the first. A focused
// button keeps Enter (it presses the button).
//
//   TF_Single_Form5: a sizeable window with a tool bar holding "&Sair" (Esc).
//   TFilter5:        a dialog with "&OK" and "&Cancela" on its tool bar.
//
// Derived forms put their controls into Client (give it a layout) and add
// tool buttons with adicionaBotao().

#include <QDialog>
#include <QStyle>

class QAbstractItemView;
class QAction;
class QLineEdit;
class QKeyEvent;
class QMenu;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace dialogs {

class TFormBase : public QDialog {
    Q_OBJECT
public:
    explicit TFormBase(QWidget *parent = nullptr);
    ~TFormBase() override;

    QToolBar *ToolBar = nullptr;
    QWidget *Client = nullptr;

    // A tool button with text beside its icon, large enough for a gloved hand.
    QToolButton *adicionaBotao(const QString &texto, const QString &dica,
                               QStyle::StandardPixmap icone = QStyle::SP_CustomBase);

    // Enter in a grid: the next visible column of the current row, wrapping to the first.
    static void proximaColuna(QAbstractItemView *grade);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // Called for every key pressed in one of the form's controls, before the
    // control sees it. Return true to consume the key.
    virtual bool FormKeyDown(QWidget *alvo, QKeyEvent *e);
    // The base forms' Enter rule; runs when FormKeyDown left the key alone.
    virtual bool FormKeyPress(QWidget *alvo, QKeyEvent *e);
    // Once, when the form is shown.
    virtual void FormShow() {}

    // Whether a multi-line editor keeps Enter (TF_Single_Form5) or not (TFilter5).
    bool m_memoRecebeEnter = true;
    // Tool buttons added later are inserted before this one.
    QAction *m_acaoFinal = nullptr;

private:
    QVBoxLayout *m_layout = nullptr;
};

class TF_Single_Form5 : public TFormBase {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);

    QToolButton *B_Sair = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Sair1 = nullptr;

    virtual void B_SairClick();
    void Sair1Click();
};

class TFilter5 : public TFormBase {
    Q_OBJECT
public:
    explicit TFilter5(QWidget *parent = nullptr);

    QToolButton *SpeedButton2 = nullptr; // "&OK"
    QToolButton *SpeedButton1 = nullptr; // "&Cancela"

    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();
};

// Turns every letter typed into an edit into upper (or lower) case as it is
// typed or pasted (the edit's character case). setText() is not converted.
void forcaMaiusculas(QLineEdit *edit);
void forcaMinusculas(QLineEdit *edit);

} // namespace dialogs
