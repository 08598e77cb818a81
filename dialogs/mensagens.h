#pragma once

// The two message windows of the station.
//
// MensagemPadrao(texto, tamanhoFonte, disparaSomErro): the standard message,
// one "Ok" button, the text in the given font size, optionally with the error
// sound. It lives for one message.
//
// TF_ImpressaoEtiquetasMensagem: the station's message form (borderless, big
// "&Sim" / "&Não" / "&OK" buttons, the error sound on every show). One instance
// serves the module's windows while the station runs (the module's services
// keep it, dialogs/servicos.h); callers set the text (Label1 or
// Panel1), the font and the visible buttons, call ShowModal() and read the
// result or `resultado` (6 "&Sim", 7 "&Não", 1 "&OK").
//
// Both go through the modal-interaction service, so a test script answers them.

#include <QColor>
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QAction;

namespace dialogs {

class TF_MensagemPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TF_MensagemPadrao(QWidget *parent = nullptr);

    QFrame *pnlMsg = nullptr;
    QLabel *lblMsg = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnSim = nullptr;
    QPushButton *btnNao = nullptr;
    bool DisparaSomErro = false;

    // Steps 2 and 3 of MensagemPadrao: font size, trimmed text, sound flag, only "Ok".
    void Prepara(const QString &texto, int tamanhoFonte, bool disparaSomErro);

    void btnOkClick();
    void btnSimClick();
    void btnNaoClick();

protected:
    void showEvent(QShowEvent *event) override;
};

// Shows the standard message modally and returns when the operator closes it.
// May be called from a worker thread (the window opens on the user-interface
// thread and the worker waits).
// The parent's services answer it (dialogs/servicos.h): the caller names the
// window it speaks over.
void MensagemPadrao(const QString &texto, int tamanhoFonte, bool disparaSomErro, QWidget *parent);

class TF_ImpressaoEtiquetasMensagem : public QDialog {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetasMensagem(QWidget *parent = nullptr);
    ~TF_ImpressaoEtiquetasMensagem() override;

    QLabel *Panel1 = nullptr;            // the main text is the panel's caption
    QLabel *Label1 = nullptr;            // detail text at the top of the panel
    QPushButton *SpeedButton2 = nullptr; // "&Sim"
    QPushButton *SpeedButton3 = nullptr; // "&Não"
    QPushButton *SpeedButton1 = nullptr; // "&OK"
    QAction *No2 = nullptr;              // hidden "&Não", Esc
    int resultado = 0;

    // Shows the form modally through the modal service; returns
    // QDialog::Accepted ("&Sim", "&OK") or QDialog::Rejected ("&Não").
    int ShowModal();

    // The usual OK-only message: Label1 emptied, the text in Panel1 with the
    // given size and colour, only "&OK" visible.
    int MostraOk(const QString &texto, int tamanhoFonte, const QColor &cor = QColor(Qt::black));
    // A Yes/No question in the same way; true for "&Sim".
    bool Pergunta(const QString &texto, int tamanhoFonte, const QColor &cor = QColor(Qt::black));

    void setCorFonte(const QColor &cor);
    void setTamanhoFonte(int pontos);

    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent *event) override;
};

// The station's message form of the services that obj finds, while one exists
// (the station window creates it; the first one created in a serviced window
// becomes the module's).
TF_ImpressaoEtiquetasMensagem *F_ImpressaoEtiquetasMensagem(const QObject *obj);

} // namespace dialogs
