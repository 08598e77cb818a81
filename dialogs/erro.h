#pragma once

// TF_Erro: the module's error dialog. Translate() is the handler of every
// exception that escapes an event handler once the host has synchronised the
// module: it asks the database (orvek.pkg_erro.mensagem_erro) for the
// operator's text of the technical message and shows it; the technical text
// is kept so the operator can copy both to the clipboard for support.
// Messages that carry "CTB_ONLINE" signal accounting inconsistencies instead
// and open their list (TF_ProcessarContabilizacaoInconsistencia).

#include <QDialog>
#include <QString>

#include <exception>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace dialogs {

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);
    ~TF_Erro() override;

    QPlainTextEdit *Memo1 = nullptr;
    QString sMensagemTecnica;
    QPushButton *SpeedButton1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Copiarinformaestcnicas1 = nullptr;
    QAction *Fechar1 = nullptr;

    // The exception handler. Throws when the translation itself fails (the
    // dialog is then not shown) and when the accounting branch fails. A
    // database error (db::Error raised by the database) whose text carries
    // the marker "CTB_ONLINE" takes the accounting branch; every other
    // exception shows the server's translation of its text.
    void Translate(QObject *Sender, const std::exception &E);
    // The same for the text of a database error.
    void Translate(QObject *Sender, const QString &mensagem);

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();
    // The text that "Copiar informações técnicas" puts on the clipboard.
    QString InformacoesTecnicas() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void RamoContabil(QObject *Sender);
    // Steps 2 to 5: the server's translation shown in the dialog.
    void Traduz(const QString &mensagem);
};

class ServicosModulo;

// The error dialog of the services that obj finds (nullptr when none exists).
TF_Erro *F_Erro(const QObject *obj);

// Makes the services' error dialog's Translate the handler of every exception
// that escapes an event handler of their windows (what DBSync does).
void instalaTradutorDeErros(ServicosModulo &servicos);

} // namespace dialogs
