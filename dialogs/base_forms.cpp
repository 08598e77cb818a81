/*
 * Builds the module's base forms. TFormBase puts a tool bar above Client and installs itself as an
 * event filter on the whole application, so its eventFilter sees a key before the control it is
 * meant for. Keys aimed at the form's own controls go to FormKeyDown, then FormKeyPress.
 * FormKeyPress turns Enter into a move to the next grid column, a click on the focused button, or
 * a move to the next control. The derived forms add buttons through adicionaBotao, which places
 * them before m_acaoFinal when that is set.
 */
#include "dialogs/base_forms.h"

#include "dialogs/guarded.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QLineEdit>
#include <QValidator>
#include <QVBoxLayout>

namespace dialogs {

namespace {
// Never rejects input: on every edit it rewrites the whole text to the chosen case and returns
// Acceptable.
class CaixaValidator : public QValidator {
public:
    CaixaValidator(bool maiusculas, QObject *parent) : QValidator(parent), m_maiusculas(maiusculas) {}
    State validate(QString &input, int &) const override
    {
        input = m_maiusculas ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    bool m_maiusculas;
};
} // namespace

void forcaMaiusculas(QLineEdit *edit)
{
    // The edit is the validator's parent, so the validator is deleted together with the edit.
    edit->setValidator(new CaixaValidator(true, edit));
}

void forcaMinusculas(QLineEdit *edit)
{
    edit->setValidator(new CaixaValidator(false, edit));
}

TFormBase::TFormBase(QWidget *parent) : QDialog(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setSizeConstraint(QLayout::SetMinimumSize);

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBar->setIconSize(QSize(24, 24));
    m_layout->addWidget(ToolBar);

    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("Client"));
    // Stretch 1 gives Client all the extra height, and the tool bar keeps its own height.
    m_layout->addWidget(Client, 1);

    // The form sees its controls' keys first.
    qApp->installEventFilter(this);
}

TFormBase::~TFormBase()
{
    // The removal is skipped when the application object no longer exists.
    if (qApp)
        qApp->removeEventFilter(this);
}

QToolButton *TFormBase::adicionaBotao(const QString &texto, const QString &dica, QStyle::StandardPixmap icone)
{
    auto *b = new QToolButton(ToolBar);
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // SP_CustomBase is the default argument and means a button without an icon.
    if (icone != QStyle::SP_CustomBase)
        b->setIcon(style()->standardIcon(icone));
    b->setMinimumSize(96, 40);
    b->setFocusPolicy(Qt::TabFocus);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    // TF_Single_Form5 sets m_acaoFinal to the "&Sair" button, so later buttons go before it. In
    // TFilter5 it stays null, so buttons are appended in the order they are added.
    if (m_acaoFinal)
        ToolBar->insertWidget(m_acaoFinal, b);
    else
        ToolBar->addWidget(b);
    return b;
}

void TFormBase::proximaColuna(QAbstractItemView *grade)
{
    QAbstractItemModel *model = grade ? grade->model() : nullptr;
    if (!model || model->columnCount() == 0)
        return;
    const QModelIndex atual = grade->currentIndex();
    const int linha = atual.isValid() ? atual.row() : 0;
    if (model->rowCount() == 0)
        return;
    auto *tabela = qobject_cast<QTableView *>(grade);
    const int colunas = model->columnCount();
    int c = atual.isValid() ? atual.column() : -1;
    // The loop takes at most one step per column and skips columns a QTableView hides. For
    // example, with 4 columns, column 0 hidden and column 3 current, it tries 0 and then stops at
    // 1. With no current index, c starts at -1 and the first visible column of row 0 is chosen.
    for (int i = 0; i < colunas; ++i) {
        c = (c + 1) % colunas;
        if (!tabela || !tabela->isColumnHidden(c))
            break;
    }
    grade->setCurrentIndex(model->index(linha, c));
}

bool TFormBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *alvo = qobject_cast<QWidget *>(watched);
        // A key a control ignored travels on to its parents: the form takes it
        // once, where it was first delivered (the form's focused control).
        QWidget *foco = focusWidget();
        // The filter gets keys from every window in the application. It acts only on a visible
        // widget of this form that is also the form's focused widget, or any such widget when the
        // form has no focus widget.
        if (alvo && (alvo == this || isAncestorOf(alvo)) && alvo->isVisible() && (!foco || foco == alvo)) {
            auto *e = static_cast<QKeyEvent *>(event);
            bool consumido = false;
            // FormKeyPress runs only when FormKeyDown returned false. A consumed key is swallowed
            // before the control sees it.
            guarded(this, [&] { consumido = FormKeyDown(alvo, e) || FormKeyPress(alvo, e); });
            if (consumido)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TFormBase::FormKeyDown(QWidget *, QKeyEvent *)
{
    return false;
}

bool TFormBase::FormKeyPress(QWidget *alvo, QKeyEvent *e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    // Return or keypad Enter with Shift, Ctrl or Alt is left to the control.
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    QWidget *foco = alvo;
    // The grid's own viewport or editor may hold the focus: look up to the grid.
    for (QWidget *w = foco; w && w != this; w = w->parentWidget()) {
        if (auto *grade = qobject_cast<QAbstractItemView *>(w)) {
            proximaColuna(grade);
            return true;
        }
    }
    // In TF_Single_Form5 a multi-line editor keeps Enter for its own new lines. In TFilter5, Enter
    // moves on from the editor like from any other control.
    if (m_memoRecebeEnter && (qobject_cast<QPlainTextEdit *>(foco) || qobject_cast<QTextEdit *>(foco)))
        return false;
    if (auto *botao = qobject_cast<QAbstractButton *>(foco)) {
        botao->click(); // Enter presses the focused button, tool buttons included
        return true;
    }
    // Any other control passes the focus to the next one in tab order, and the key is consumed.
    focusNextChild();
    return true;
}

void TFormBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs for show events the program causes, not for spontaneous ones the window system
    // sends.
    if (!event->spontaneous())
        guarded(this, [&] { FormShow(); });
}

TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TFormBase(parent)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    m_memoRecebeEnter = true;

    B_Sair = adicionaBotao(tr("&Sair"), tr("Fechar a tela"), QStyle::SP_DialogCloseButton);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    // The derived forms' buttons go before "&Sair", which stays last.
    m_acaoFinal = ToolBar->actions().constLast();

    PopupMenu1 = new QMenu(this);
    Sair1 = PopupMenu1->addAction(tr("&Sair"));
    // Esc anywhere in the window triggers Sair1, which clicks B_Sair. So Esc, the menu item and
    // the button all run the same B_SairClick, which derived forms may override.
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    addAction(Sair1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(mapToGlobal(p)); });

    connectGuarded(B_Sair, &QToolButton::clicked, this, &TF_Single_Form5::B_SairClick);
    connectGuarded(Sair1, &QAction::triggered, this, &TF_Single_Form5::Sair1Click);
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    B_Sair->click();
}

TFilter5::TFilter5(QWidget *parent) : TFormBase(parent)
{
    m_memoRecebeEnter = false;
    SpeedButton2 = adicionaBotao(tr("&OK"), QString(), QStyle::SP_DialogOkButton);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton1 = adicionaBotao(tr("&Cancela"), QString(), QStyle::SP_DialogCancelButton);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));

    connectGuarded(SpeedButton2, &QToolButton::clicked, this, &TFilter5::SpeedButton2Click);
    connectGuarded(SpeedButton1, &QToolButton::clicked, this, &TFilter5::SpeedButton1Click);
}

void TFilter5::SpeedButton2Click()
{
    // Clearing the focus sends the focused control its focus-out before the dialog closes. The
    // same is done before reject below.
    if (QWidget *f = focusWidget())
        f->clearFocus();
    accept();
}

void TFilter5::SpeedButton1Click()
{
    if (QWidget *f = focusWidget())
        f->clearFocus();
    reject();
}

} // namespace dialogs
