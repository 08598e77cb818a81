/*
 * Holds two message dialogs. TF_MensagemPadrao is a modal message with an OK button;
 * MensagemPadrao prepares it, hands it to showMessage and sends calls made on other threads to the
 * application's thread. TF_ImpressaoEtiquetasMensagem is the station's message with Yes, No and
 * OK. MostraOk and Pergunta set its text, font, colour and visible buttons, and ShowModal builds a
 * Message from them, shows it, and maps the answer to resultado and the dialog's result. Each
 * button handler records its button with setButtonOf before closing.
 */
#include "dialogs/mensagens.h"

#include "dialogs/servicos.h"

#include "dialogs/guarded.h"
#include "dialogs/modal.h"
#include "dialogs/som_erro.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QThread>
#include <QVBoxLayout>

namespace dialogs {

namespace {

// The shared large bold button: at least 130 by 48 pixels, with a font three points above the
// default.
QPushButton *botaoGrande(const QString &texto, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    b->setMinimumSize(130, 48);
    QFont f = b->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    b->setFont(f);
    return b;
}

} // namespace

// ---------------------------------------------------------------- TF_MensagemPadrao

TF_MensagemPadrao::TF_MensagemPadrao(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    setWindowTitle(tr("Mensagem"));

    pnlMsg = new QFrame(this);
    pnlMsg->setObjectName(QStringLiteral("pnlMsg"));
    pnlMsg->setFrameShape(QFrame::StyledPanel);
    // Without autoFillBackground the frame would not paint the palette's light-yellow Window
    // colour.
    pnlMsg->setAutoFillBackground(true);
    QPalette pal = pnlMsg->palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xF2));
    pnlMsg->setPalette(pal);

    lblMsg = new QLabel(pnlMsg);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    lblMsg->setFixedSize(620, 230); // fixed: long texts wrap, large fonts stay inside
    auto *lp = new QVBoxLayout(pnlMsg);
    lp->addWidget(lblMsg, 0, Qt::AlignCenter);

    btnOk = botaoGrande(tr("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnSim = botaoGrande(tr("&Sim"), this);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnNao = botaoGrande(tr("&Não"), this);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    btnOk->setDefault(true);
    btnOk->setAutoDefault(true);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSim);
    botoes->addWidget(btnNao);
    botoes->addWidget(btnOk);
    botoes->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlMsg);
    layout->addLayout(botoes);
    // SetFixedSize sizes the dialog to its contents and stops the user from resizing it, so hidden
    // buttons take no room.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connectGuarded(btnOk, &QPushButton::clicked, this, &TF_MensagemPadrao::btnOkClick);
    connectGuarded(btnSim, &QPushButton::clicked, this, &TF_MensagemPadrao::btnSimClick);
    connectGuarded(btnNao, &QPushButton::clicked, this, &TF_MensagemPadrao::btnNaoClick);
}

void TF_MensagemPadrao::Prepara(const QString &texto, int tamanhoFonte, bool disparaSomErro)
{
    QFont f = lblMsg->font();
    // Zero or a negative size keeps the label's current size; the text is bold either way.
    if (tamanhoFonte > 0)
        f.setPointSize(tamanhoFonte);
    f.setBold(true);
    lblMsg->setFont(f);
    // Leading and trailing blanks and line breaks are dropped.
    lblMsg->setText(texto.trimmed());
    DisparaSomErro = disparaSomErro;
    // Prepara always leaves only OK visible.
    btnSim->setVisible(false);
    btnNao->setVisible(false);
    btnOk->setVisible(true);
}

void TF_MensagemPadrao::btnOkClick()
{
    setButtonOf(this, Button::Ok);
    // OK and Sim accept; Não rejects.
    accept();
}

void TF_MensagemPadrao::btnSimClick()
{
    setButtonOf(this, Button::Yes);
    accept();
}

void TF_MensagemPadrao::btnNaoClick()
{
    setButtonOf(this, Button::No);
    reject();
}

void TF_MensagemPadrao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Set after the base showEvent, so Enter answers OK.
    btnOk->setFocus();
    if (DisparaSomErro)
        TocaSomErro();
}

void MensagemPadrao(const QString &texto, int tamanhoFonte, bool disparaSomErro, QWidget *parent)
{
    QCoreApplication *app = QCoreApplication::instance();
    // Called from another thread, it re-enters on the application's thread and blocks until the
    // dialog is closed; that block is what keeps the captured references valid.
    if (app && QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(
            app, [&] { MensagemPadrao(texto, tamanhoFonte, disparaSomErro, parent); }, Qt::BlockingQueuedConnection);
        return;
    }
    // A stack form that lives until showMessage returns.
    TF_MensagemPadrao form(parent);
    form.Prepara(texto, tamanhoFonte, disparaSomErro);

    Message m;
    m.kind = MessageKind::MensagemPadrao;
    m.title = form.windowTitle();
    // The label's text, already trimmed by Prepara.
    m.text = form.lblMsg->text();
    m.buttons = Button::Ok;
    m.defaultButton = Button::Ok;
    m.fontSize = tamanhoFonte;
    m.errorSound = disparaSomErro;
    m.dialog = &form;
    showMessage(parent, m);
}

// ---------------------------------------------------------------- TF_ImpressaoEtiquetasMensagem

TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasMensagem"));
    setMinimumSize(720, 360);

    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setWordWrap(true);
    Panel1->setMargin(16);
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, palette().color(QPalette::Button)); // the menu colour
    Panel1->setPalette(pal);

    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    auto *lp = new QVBoxLayout(Panel1);
    lp->addWidget(Label1);
    lp->addStretch();

    SpeedButton2 = botaoGrande(tr("&Sim"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton3 = botaoGrande(tr("&Não"), this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton1 = botaoGrande(tr("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));

    No2 = new QAction(tr("&Não"), this);
    No2->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(No2); // hidden: reachable by its shortcut only

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(SpeedButton2);
    botoes->addWidget(SpeedButton3);
    botoes->addWidget(SpeedButton1);
    botoes->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1, 1);
    layout->addLayout(botoes);

    connectGuarded(SpeedButton2, &QPushButton::clicked, this, &TF_ImpressaoEtiquetasMensagem::SpeedButton2Click);
    connectGuarded(SpeedButton3, &QPushButton::clicked, this, &TF_ImpressaoEtiquetasMensagem::SpeedButton3Click);
    connectGuarded(SpeedButton1, &QPushButton::clicked, this, &TF_ImpressaoEtiquetasMensagem::SpeedButton1Click);
    // Escape runs Não's handler through the hidden action, so it answers No even while Não is
    // hidden.
    connectGuarded(No2, &QAction::triggered, this, &TF_ImpressaoEtiquetasMensagem::SpeedButton3Click);

    // The first one created in a serviced window serves the module's windows.
    if (ServicosModulo *servicos = servicosDe(parent); servicos && !servicos->mensagemEstacao)
        servicos->mensagemEstacao = this;
}

TF_ImpressaoEtiquetasMensagem::~TF_ImpressaoEtiquetasMensagem() = default;

TF_ImpressaoEtiquetasMensagem *F_ImpressaoEtiquetasMensagem(const QObject *obj)
{
    const ServicosModulo *servicos = servicosDe(obj);
    // Null when no serviced window has created this dialog.
    return servicos ? servicos->mensagemEstacao.data() : nullptr;
}

void TF_ImpressaoEtiquetasMensagem::setCorFonte(const QColor &cor)
{
    // Both labels get the colour, so the main text and the detail always match.
    for (QLabel *l : {Panel1, Label1}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        l->setPalette(p);
    }
}

void TF_ImpressaoEtiquetasMensagem::setTamanhoFonte(int pontos)
{
    QFont f = Panel1->font();
    // The same rule as Prepara; only Panel1's font changes, and Label1 keeps its own.
    if (pontos > 0)
        f.setPointSize(pontos);
    f.setBold(true);
    Panel1->setFont(f);
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton2Click()
{
    // Clearing the focus first gives the focused control its focus-out before the dialog closes.
    if (QWidget *w = focusWidget())
        w->clearFocus();
    // 6 for Yes, 7 for No and 1 for OK, the same values ShowModal sets.
    resultado = 6;
    setButtonOf(this, Button::Yes);
    accept();
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton3Click()
{
    if (QWidget *w = focusWidget())
        w->clearFocus();
    resultado = 7;
    setButtonOf(this, Button::No);
    reject();
}

void TF_ImpressaoEtiquetasMensagem::SpeedButton1Click()
{
    resultado = 1;
    setButtonOf(this, Button::Ok);
    accept();
}

void TF_ImpressaoEtiquetasMensagem::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first visible button takes Enter: the answer a gloved hand gives most.
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton3}) {
        // isHidden rather than isVisible, since the buttons are not visible yet while the dialog
        // is still being shown.
        if (!b->isHidden()) {
            b->setDefault(true);
            b->setFocus();
            break;
        }
    }
    // The error sound plays on every showing.
    TocaSomErro();
}

int TF_ImpressaoEtiquetasMensagem::ShowModal()
{
    Message m;
    m.kind = MessageKind::StationMessage;
    const QString principal = Panel1->text().trimmed();
    const QString detalhe = Label1->text().trimmed();
    // Example: Panel1 "Etiqueta" and Label1 "Lote" give "Lote\nEtiqueta"; when one of them is
    // empty, the other stands alone.
    m.text = principal.isEmpty() ? detalhe : (detalhe.isEmpty() ? principal : detalhe + QLatin1Char('\n') + principal);
    // Panel1's font size, or Label1's when Panel1's text is empty.
    m.fontSize = (principal.isEmpty() ? Label1 : Panel1)->font().pointSize();
    Buttons botoes;
    if (!SpeedButton2->isHidden())
        botoes |= Button::Yes;
    if (!SpeedButton3->isHidden())
        botoes |= Button::No;
    if (!SpeedButton1->isHidden())
        botoes |= Button::Ok;
    m.buttons = botoes;
    // OK if visible, else Yes if visible, else No; for Pergunta that is Yes.
    m.defaultButton = !SpeedButton1->isHidden() ? Button::Ok : (!SpeedButton2->isHidden() ? Button::Yes : Button::No);
    m.errorSound = true;
    m.dialog = this;

    // Reset before showing. Any answer other than Yes or OK, including a close without a button,
    // counts as No (7, Rejected).
    resultado = 0;
    const Button b = showMessage(parentWidget(), m);
    switch (b) {
    case Button::Yes:
        resultado = 6;
        setResult(QDialog::Accepted);
        break;
    case Button::Ok:
        resultado = 1;
        setResult(QDialog::Accepted);
        break;
    default:
        resultado = 7;
        setResult(QDialog::Rejected);
        break;
    }
    // result() returns the value that setResult just stored.
    return result();
}

int TF_ImpressaoEtiquetasMensagem::MostraOk(const QString &texto, int tamanhoFonte, const QColor &cor)
{
    // Label1 is cleared so that ShowModal sends Panel1's text alone.
    Label1->clear();
    Panel1->setText(texto);
    setTamanhoFonte(tamanhoFonte);
    setCorFonte(cor);
    SpeedButton2->setVisible(false);
    SpeedButton3->setVisible(false);
    SpeedButton1->setVisible(true);
    return ShowModal();
}

bool TF_ImpressaoEtiquetasMensagem::Pergunta(const QString &texto, int tamanhoFonte, const QColor &cor)
{
    Label1->clear();
    Panel1->setText(texto);
    setTamanhoFonte(tamanhoFonte);
    setCorFonte(cor);
    SpeedButton2->setVisible(true);
    SpeedButton3->setVisible(true);
    SpeedButton1->setVisible(false);
    // True only for Yes; No, Escape or any other close gives false.
    return ShowModal() == QDialog::Accepted && resultado == 6;
}

} // namespace dialogs
