/*
 * Builds a small dialog with a centred, word-wrapped notice and a Close button below it. Clicking
 * the button rejects the dialog.
 */
#include "host/login_provisorio.h"

#include "dialogs/guarded.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace host {

TF_ImpressaoEtiquetasLogin::TF_ImpressaoEtiquetasLogin(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasLogin"));
    setWindowTitle(tr("Login - Impressão de Etiquetas"));

    LabelAviso = new QLabel(tr("O login da estação ainda não está disponível."), this);
    LabelAviso->setObjectName(QStringLiteral("LabelAviso"));
    LabelAviso->setAlignment(Qt::AlignCenter);
    LabelAviso->setWordWrap(true);

    B_Fechar = new QPushButton(tr("&Fechar"), this);
    B_Fechar->setObjectName(QStringLiteral("B_Fechar"));
    // As the default button, it is pressed by Enter.
    B_Fechar->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(LabelAviso);
    layout->addWidget(B_Fechar, 0, Qt::AlignHCenter);
    setMinimumWidth(360);

    // The click reaches B_FecharClick through dialogs::connectGuarded rather than a plain connect.
    dialogs::connectGuarded(B_Fechar, &QPushButton::clicked, this, &TF_ImpressaoEtiquetasLogin::B_FecharClick);
}

void TF_ImpressaoEtiquetasLogin::B_FecharClick()
{
    // A modal run ends with Rejected, and a modeless window is hidden.
    reject();
}

} // namespace host
