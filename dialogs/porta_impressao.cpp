/*
 * Dialog that picks the workstation's printer port from an editable list and stores it per folder.
 * FormShow loads the port saved for m_pasta into the combo. b_OKClick trims the chosen text, shows
 * an error message for an empty one, and otherwise saves it for the same folder and accepts.
 */
#include "dialogs/porta_impressao.h"

#include "dialogs/guarded.h"
#include "dialogs/modal.h"

#include "session/porta_impressao.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace dialogs {

QStringList TF_PortaImpressao::Portas()
{
    return {QStringLiteral("PRN"),  QStringLiteral("TSPRN"), QStringLiteral("GENERIC"), QStringLiteral("LPT1"),
            QStringLiteral("LPT2"), QStringLiteral("LPT3"),  QStringLiteral("LPT4"),    QStringLiteral("COM1"),
            QStringLiteral("COM2"), QStringLiteral("COM3"),  QStringLiteral("COM4")};
}

TF_PortaImpressao::TF_PortaImpressao(QWidget *parent, const QString &pasta) : TF_Single_Form5(parent), m_pasta(pasta)
{
    setObjectName(QStringLiteral("F_PortaImpressao"));
    setWindowTitle(tr("Porta Impressão"));

    b_OK = adicionaBotao(tr("&OK"), tr("Confirma a Porta de Impressão"), QStyle::SP_DialogOkButton);
    b_OK->setObjectName(QStringLiteral("b_OK"));

    GroupBox1 = new QGroupBox(tr("Porta"), Client);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // A port outside the list (a device path, host:port) may be typed.
    ComboBox1->setEditable(true);
    // Typed ports are not added to the list, which stays as Portas() returns it.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems(Portas());
    // Starts with no selection, so only a saved port or typed text fills the field.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setMinimumSize(260, 38);
    QFont f = ComboBox1->font();
    f.setPointSize(f.pointSize() + 3);
    ComboBox1->setFont(f);
    auto *g = new QVBoxLayout(GroupBox1);
    g->addWidget(ComboBox1);
    auto *layout = new QVBoxLayout(Client);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(GroupBox1);
    layout->addStretch();
    resize(360, 170);

    connectGuarded(b_OK, &QToolButton::clicked, this, &TF_PortaImpressao::b_OKClick);
}

void TF_PortaImpressao::FormShow()
{
    const QString porta = session::LePortaImpressao(m_pasta);
    // An empty saved port leaves the field blank; the text is selected so that typing replaces it.
    if (!porta.isEmpty())
        ComboBox1->setEditText(porta);
    ComboBox1->setFocus();
    ComboBox1->lineEdit()->selectAll();
}

void TF_PortaImpressao::b_OKClick()
{
    const QString porta = ComboBox1->currentText().trimmed();
    if (porta.isEmpty()) {
        Message m;
        m.icon = Icon::Error;
        m.buttons = Button::Ok;
        m.text = tr("A porta de impressão não foi selecionada!");
        showMessage(this, m);
        Abort();
    }
    // The trimmed value is stored, so " LPT1 " is saved as LPT1.
    session::GravaPortaImpressao(porta, m_pasta);
    accept();
}

} // namespace dialogs
