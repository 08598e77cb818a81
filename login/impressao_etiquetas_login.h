#pragma once

// The station login: the first window of the label station.
//
// It lists the production lines the host session's user may label (the kinds
// of production of his rights), lets the operator choose the line, the
// process (lines with production stages) and the workstation's printer port,
// confirms the operator's password on a second connection that only checks
// it, and, for a line with an active production order, opens the station
// window modally. While the station runs the login stays underneath it: it
// hands the station what the operator chose as one value (Contexto), and its
// line and process lists are the station's line and process choices.
//
// The module object hands the login, at its creation, the module's services
// (the login and the station window inside it find them, dialogs/servicos.h)
// and the factory of the station window, so this layer does not depend on the
// station's.

#include "dialogs/base_forms.h"
#include "devices/parametrizacao.h"
#include "station/core/contexto.h"

#include "db/query.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;

namespace db {
class Connection;
}

namespace dialogs {
class ServicosModulo;
class TDBLookupComboBox;
} // namespace dialogs

namespace login {

class TF_ImpressaoEtiquetasLogin;

// Creates the station window the login opens (owned by the login form).
using FabricaEstacao = std::function<QDialog *(TF_ImpressaoEtiquetasLogin &login)>;

class TF_ImpressaoEtiquetasLogin : public dialogs::TFilter5 {
    Q_OBJECT
public:
    TF_ImpressaoEtiquetasLogin(dialogs::ServicosModulo &servicos, FabricaEstacao fabrica, QWidget *parent = nullptr);
    ~TF_ImpressaoEtiquetasLogin() override;

    // Components
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;                                // "Digite o nome e a Senha do Usuário"
    QLineEdit *Edit1 = nullptr;                              // "Usuário": the database user, read-only
    QLineEdit *Edit2 = nullptr;                              // "Senha": lower case as typed, shown as "*"
    dialogs::TDBLookupComboBox *DBLookupComboBox2 = nullptr; // "Linha" over Q_Linha
    QLabel *lblProcessos = nullptr;
    dialogs::TDBLookupComboBox *cmbProcessos = nullptr; // "Processo" over Q_Processo
    QGroupBox *GroupBox3 = nullptr;                     // "Porta Impressora"
    QComboBox *ComboBox1 = nullptr;                     // the printer ports; another port may be typed
    QMenu *PopupMenu1 = nullptr;
    QAction *Ok1 = nullptr;     // "&Ok", Enter
    QAction *Cancel1 = nullptr; // "&Cancel", Esc
    // "Database_Login_Etiqueta": the credential check. It has no after-connect
    // steps (no role), so nothing can ever be written through it.
    std::unique_ptr<db::Connection> Database_Login;

    // Queries (on "Data_Base", the host's session)
    db::Query Q_Direitos;
    db::Query Q_Linha;
    db::Query Q_LinhaPadrao;
    db::Query Q_Processo;
    db::Query Q_DireitosUsuarioEstorno;

    // What the station reads while it runs
    devices::TParametrizacaoPeriferico parametroPeriferico;
    bool UsandoLocalProducao = false;
    qint32 ID_Local_Producao = -1;
    bool conectou = false;
    QString current_user;
    qint32 codigo_user = 0;
    QString arquivo_balanca;
    QString v_origem;

    // What the station works with: the user, the current line and process,
    // the kind of production, the reversal right, the printer port, the
    // weight file and the production place.
    station::core::ContextoEstacao Contexto();

    // The chosen printer port (the text of ComboBox1).
    QString PortaImpressora() const;
    // The chosen line's description (the shown text of the line choice).
    QString DescricaoLinha() const;

    // The station window while the login shows it (nullptr otherwise).
    QDialog *F_ImpressaoEtiquetas() const;

    // Events
    void FormActivate();
    void B_OkClick();
    void B_CancelClick();
    void DBLookupComboBox2CloseUp();
    void DBLookupComboBox2Exit();
    void Q_LinhaAfterScroll();
    void Q_DireitosUsuarioEstornoBeforeOpen();

    // Routines
    void AjustaProcessos();
    bool ProducaoPorLocal();
    bool BuscaLocalProducao();
    void VerificaLocalProducao();
    void VerificaLinhas();
    void VerificaOrdemAtiva();

    void SpeedButton2Click() override { B_OkClick(); }
    void SpeedButton1Click() override { B_CancelClick(); }

    // The ports of the drop-down, in order.
    static QStringList PortasImpressora();

Q_SIGNALS:
    // AjustaProcessos ran for the current line: an open station window shapes
    // its process and label-reading panels after it.
    void ProcessosAjustados();

protected:
    void FormShow() override;
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;
    void changeEvent(QEvent *event) override;

private:
    void montaJanela();
    void montaConsultas();
    void atualizaOrigem();
    qint64 empresaDaLinha();

    FabricaEstacao m_fabrica;
    QPointer<QDialog> m_estacao;
};

} // namespace login
