/*
 * Implements the module's error dialog and makes it the exception handler. instalaTradutorDeErros
 * stores in the services a handler that forwards to TF_Erro::Translate. Translate unwraps database
 * errors and sends texts carrying "CTB_ONLINE" to RamoContabil; every other text goes to Traduz,
 * which asks the server for the operator's wording, fills Memo1 and shows the dialog through
 * showMessage. The raw text stays in sMensagemTecnica so the context menu can copy both texts.
 * RamoContabil records the server's inconsistencies, lists them in
 * TF_ProcessarContabilizacaoInconsistencia and clears them again whether or not the list
 * succeeded.
 */
#include "dialogs/erro.h"

#include "dialogs/contabilizacao.h"
#include "dialogs/guarded.h"
#include "dialogs/modal.h"
#include "dialogs/servicos.h"

#include "db/error.h"
#include "db/query.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <stdexcept>

namespace dialogs {

namespace {

const QColor kMarinho(0x00, 0x00, 0x80);

// Runs a statement text on a query of its own, which is destroyed on return; a failure of ExecSQL
// propagates to the caller.
void executaBloco(const QString &texto)
{
    db::Query q;
    q.SQL.Add(texto);
    q.ExecSQL();
}

} // namespace

TF_Erro *F_Erro(const QObject *obj)
{
    const ServicosModulo *servicos = servicosDe(obj);
    return servicos ? servicos->erro.data() : nullptr;
}

void instalaTradutorDeErros(ServicosModulo &servicos)
{
    // The lambda holds the services through a QPointer, so a copy of the handler that outlives the
    // services finds null instead of a dangling pointer. Without a dialog it rethrows as
    // std::runtime_error, which handleException catches and shows as a plain error box.
    servicos.tratador = [s = QPointer<ServicosModulo>(&servicos)](QObject *sender, const std::exception &e) {
        if (TF_Erro *erro = s ? s->erro.data() : nullptr)
            erro->Translate(sender, e);
        else
            throw std::runtime_error(e.what()); // no dialog: handleException shows the plain box
    };
}

TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(tr("Mensagem"));
    setFixedSize(520, 300);

    auto *icone = new QLabel(this);
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(40, 40));
    icone->setAlignment(Qt::AlignCenter);

    auto *titulo = new QLabel(tr("Mensagem"), this);
    QFont ft = titulo->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 2);
    titulo->setFont(ft);
    QPalette pt = titulo->palette();
    pt.setColor(QPalette::WindowText, Qt::white);
    titulo->setPalette(pt);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // The custom policy replaces the edit's own context menu with PopupMenu1, which the lambda
    // connected below opens.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    Memo1->setFocusPolicy(Qt::NoFocus);
    QPalette pm = Memo1->palette();
    pm.setColor(QPalette::Text, kMarinho);
    pm.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(pm);
    QFont fm = Memo1->font();
    fm.setPointSize(fm.pointSize() + 2);
    Memo1->setFont(fm);

    SpeedButton1 = new QPushButton(tr("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setDefault(true);
    SpeedButton1->setMinimumSize(110, 40);
    QFont fb = SpeedButton1->font();
    fb.setBold(true);
    fb.setPointSize(fb.pointSize() + 2);
    SpeedButton1->setFont(fb);
    QPalette pb = SpeedButton1->palette();
    pb.setColor(QPalette::ButtonText, kMarinho);
    SpeedButton1->setPalette(pb);

    PopupMenu1 = new QMenu(this);
    Copiarinformaestcnicas1 = PopupMenu1->addAction(tr("Copiar informações técnicas"));
    Fechar1 = PopupMenu1->addAction(tr("Fechar"));
    // Return and Enter close the dialog without the button having the focus; the action is also
    // added to the dialog itself, so these shortcuts work while the menu is closed.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    addAction(Fechar1);
    // p is in the viewport's coordinates, hence the mapping through Memo1->viewport() rather than
    // Memo1.
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(p)); });

    auto *topo = new QHBoxLayout;
    topo->setContentsMargins(12, 0, 12, 0);
    topo->addWidget(titulo);
    topo->addStretch();

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(SpeedButton1);
    botoes->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 12);
    layout->addLayout(topo);
    layout->addSpacing(14);
    layout->addWidget(icone);
    layout->addWidget(Memo1, 1);
    layout->addLayout(botoes);

    // OK and the menu's Fechar share one handler, so both record Ok as the dialog's button.
    connectGuarded(SpeedButton1, &QPushButton::clicked, this, &TF_Erro::SpeedButton1Click);
    connectGuarded(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this, &TF_Erro::Copiarinformaestcnicas1Click);
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::paintEvent(QPaintEvent *)
{
    // The background: white, with a navy band that stands in for the missing border.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QLinearGradient faixa(0, 0, width(), 0);
    faixa.setColorAt(0, kMarinho);
    faixa.setColorAt(1, QColor(0x3A, 0x5F, 0xCD));
    // The band is 34 pixels high; the gradient runs left to right from navy to a lighter blue.
    p.fillRect(QRect(0, 0, width(), 34), faixa);
    p.setPen(QPen(kMarinho, 2));
    // Inset by one pixel on each side so that the 2-pixel pen's stroke falls inside the widget.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

void TF_Erro::Translate(QObject *Sender, const std::exception &E)
{
    // Only the server raises the accounting marker: the module's own errors
    // are translated whatever their text holds.
    const auto *banco = dynamic_cast<const db::Error *>(&E);
    // dynamic_cast gives null for any other exception type, which goes to Traduz with its what()
    // text.
    if (banco && banco->raisedByDatabase())
        Translate(Sender, banco->oracleText());
    else
        Traduz(exceptionText(E));
}

void TF_Erro::Translate(QObject *Sender, const QString &mensagem)
{
    // Case-sensitive: the marker in lower case is translated like any other message.
    if (mensagem.contains(QLatin1String("CTB_ONLINE"), Qt::CaseSensitive)) {
        RamoContabil(Sender);
        return;
    }
    Traduz(mensagem);
}

void TF_Erro::Traduz(const QString &mensagem)
{
    // Stored before the query runs, so InformacoesTecnicas copies the untranslated text next to
    // Memo1's translation.
    sMensagemTecnica = mensagem;

    db::Query q;
    // The message is bound as parameter 1, so quotes inside it need no escaping. If this query
    // fails, the exception leaves Translate and the dialog is not shown.
    q.SQL.Add(QStringLiteral("select orvek.pkg_erro.mensagem_erro(:1) mensagem from dual"));
    q.ParamByName(QStringLiteral("1")).setAsString(mensagem);
    q.Open();
    Memo1->setPlainText(q.FieldByName(QStringLiteral("mensagem")).AsString());

    Message m;
    m.kind = MessageKind::ErrorDialog;
    m.title = windowTitle();
    m.text = Memo1->toPlainText();
    m.icon = Icon::Error;
    m.buttons = Button::Ok;
    m.defaultButton = Button::Ok;
    // The dialog travels in the message itself, which is shown with a null parent.
    m.dialog = this;
    showMessage(nullptr, m);
}

void TF_Erro::RamoContabil(QObject *)
{
    // Records the inconsistencies first; if this fails, nothing is listed or cleared and the
    // exception propagates.
    executaBloco(QStringLiteral("BEGIN") +
                 QStringLiteral("  ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
                 QStringLiteral("END;"));
    // zera clears what was recorded and deletes the table's rows; it runs on both the failing and
    // the successful path below.
    const auto zera = [] {
        executaBloco(QStringLiteral("BEGIN") +
                     QStringLiteral("  ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
                     QStringLiteral("  DELETE ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
    };
    try {
        // A stack object with this dialog's parent, so it is destroyed when the try block ends,
        // before zera runs.
        TF_ProcessarContabilizacaoInconsistencia form(parentWidget());
        // The list form gets the error dialog's services, so its own errors and messages go
        // through them.
        if (ServicosModulo *servicos = servicosDe(this))
            entregaServicos(&form, *servicos);
        // Closed first, so AbreInconsistencias reopens it and reads the rows just recorded.
        form.Q_Inconsistencia->Close();
        form.AbreInconsistencias();
        // An empty list shows nothing; zera still runs afterwards.
        if (!form.Q_Inconsistencia->IsEmpty())
            execDialog(&form);
    } catch (...) {
        // The server's state is cleared also when the list failed; the list's
        // failure is the one the operator hears about.
        try {
            // A failure of zera is swallowed here so that throw rethrows the list's exception
            // rather than the cleanup's.
            zera();
        } catch (...) {}
        throw;
    }
    // On the successful path a failure of zera propagates to the caller.
    zera();
}

void TF_Erro::SpeedButton1Click()
{
    // Records Ok as this dialog's button before accept closes it.
    setButtonOf(this, Button::Ok);
    accept();
}

QString TF_Erro::InformacoesTecnicas() const
{
    // Example: Memo1 "X" and technical text "Y" give the first header, "X", an empty line, the
    // second header and "Y", each ended by a newline.
    const QStringList linhas = {
        QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
        QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica,
    };
    QString texto;
    for (const QString &l : linhas)
        texto += l + QLatin1Char('\n');
    return texto;
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // Replaces the clipboard's text with the composed report.
    QGuiApplication::clipboard()->setText(InformacoesTecnicas());
}

} // namespace dialogs
