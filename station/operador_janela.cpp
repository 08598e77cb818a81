/*
 * Implements core::Operador for the station window. Each call turns the core's colours and icons
 * into Qt colours and dialogs icons and shows the message over the window held in m_janela. The
 * standard message, OK messages, details and questions go through the station message form.
 * Warnings and confirmations go through dialogs::showMessage as message boxes. m_janela is a
 * QPointer, so it reads null once the window is destroyed.
 */
#include "station/operador_janela.h"

#include "dialogs/guarded.h"
#include "dialogs/mensagens.h"
#include "dialogs/modal.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPushButton>

namespace station {

namespace {

QColor CorDe(core::Operador::Cor cor)
{
    // Any colour other than red is shown black.
    return cor == core::Operador::Cor::Vermelho ? QColor(Qt::red) : QColor(Qt::black);
}

dialogs::Icon IconeDe(core::Operador::Icone icone)
{
    switch (icone) {
    case core::Operador::Icone::Informacao:
        return dialogs::Icon::Information;
    case core::Operador::Icone::Aviso:
        return dialogs::Icon::Warning;
    case core::Operador::Icone::Erro:
        return dialogs::Icon::Error;
    }
    // A value outside the three known icons maps to no icon.
    return dialogs::Icon::None;
}

} // namespace

void OperadorJanela::MensagemPadrao(const QString &texto, int tamanhoFonte, bool disparaSomErro)
{
    dialogs::MensagemPadrao(texto, tamanhoFonte, disparaSomErro, m_janela.data());
}

void OperadorJanela::MensagemOk(const QString &texto, int tamanhoFonte, Cor cor)
{
    if (dialogs::TF_ImpressaoEtiquetasMensagem *m = dialogs::F_ImpressaoEtiquetasMensagem(m_janela.data()))
        m->MostraOk(texto, tamanhoFonte, CorDe(cor));
}

void OperadorJanela::MensagemDetalhe(const QString &detalhe, std::optional<int> tamanhoFonte)
{
    dialogs::TF_ImpressaoEtiquetasMensagem *m = dialogs::F_ImpressaoEtiquetasMensagem(m_janela.data());
    if (!m)
        return;
    // The form is reset to one OK button with black text. The font size changes only when a size
    // is given, and the form is shown modally.
    m->Panel1->clear();
    m->Label1->setText(detalhe);
    if (tamanhoFonte) {
        QFont f = m->Label1->font();
        f.setPointSize(*tamanhoFonte);
        m->Label1->setFont(f);
    }
    m->setCorFonte(QColor(Qt::black));
    m->SpeedButton2->setVisible(false);
    m->SpeedButton3->setVisible(false);
    m->SpeedButton1->setVisible(true);
    m->ShowModal();
}

bool OperadorJanela::Pergunta(const QString &texto, int tamanhoFonte, Cor cor)
{
    dialogs::TF_ImpressaoEtiquetasMensagem *m = dialogs::F_ImpressaoEtiquetasMensagem(m_janela.data());
    // Without a message form the question counts as declined.
    return m && m->Pergunta(texto, tamanhoFonte, CorDe(cor));
}

void OperadorJanela::Aviso(Icone icone, const QString &texto)
{
    dialogs::Message m;
    m.kind = dialogs::MessageKind::MessageBox;
    m.icon = IconeDe(icone);
    m.buttons = dialogs::Button::Ok;
    m.text = texto;
    dialogs::showMessage(m_janela.data(), m);
}

bool OperadorJanela::Confirma(Icone icone, const QString &texto)
{
    dialogs::Message m;
    m.kind = dialogs::MessageKind::MessageBox;
    m.icon = IconeDe(icone);
    m.buttons = dialogs::Button::Ok | dialogs::Button::Cancel;
    m.text = texto;
    // Only the Ok button counts as confirmation; Cancel or any other result returns false.
    return dialogs::showMessage(m_janela.data(), m) == dialogs::Button::Ok;
}

void OperadorJanela::AvisoDispositivo(const env::DeviceError &aviso)
{
    dialogs::showDeviceError(m_janela.data(), aviso);
}

} // namespace station
