#pragma once

// The module object: what the library's start creates and LibExit frees, and
// the work behind its three exports.
//
// It owns the module's services and hands them down: the data module with the
// connection "Data_Base", the modal service and the handler of escaped
// exceptions with the shared windows (dialogs::ServicosModulo: the lookup
// dialogs, the error dialog, the station message form once a station made
// it), the label service, the factory of the station window and what the
// module remembers across station windows. The login gets the services and
// the factory when it is created; the station window gets them from the
// login (its parent) and the factory.
//
// The module is a library inside a host program. It starts on the first call
// into it (normally DBSync): by then every static initialiser of the library
// has run, and a Qt host has created its QApplication, which the module then
// shares. A host without Qt gets an application owned by the module, which
// LibExit frees again.

#include "login/impressao_etiquetas_login.h"
#include "station/core/estacao.h"

#include <QPointer>
#include <QString>

#include <exception>
#include <memory>

class QApplication;
class QDialog;
class QObject;

namespace dialogs {
class ModalService;
class ServicosModulo;
} // namespace dialogs

namespace engine {
class Session;
}

namespace labels {
class ServicoEtiquetas;
}

namespace session {
class TDataModule_Library;
}

namespace host {

class Modulo {
public:
    // Start-up: the application, the four lookup dialogs (TF_PesquisaGlobal,
    // TF_PesquisaGlobal2, TF_PesquisaGlobal5, TF_PesquisaGlobal5Report),
    // TF_Erro, the data module TDataModule_Library and the module's label
    // service, in that order. modal: the service every window of the module
    // goes through; nullptr for the production one, which the module keeps.
    explicit Modulo(dialogs::ModalService *modal = nullptr);
    // LibExit: frees the label service (its worker's thread ended) and the
    // shared objects (each reference cleared before its object is freed) and,
    // last, the application when the module created it. A login or station
    // form that is still open stays, with the label service and the services
    // (modal service, exception handler) it was given.
    ~Modulo();

    Modulo(const Modulo &) = delete;
    Modulo &operator=(const Modulo &) = delete;

    // DBSync: installs TF_Erro::Translate as the handler of escaped
    // exceptions, lets the connection "Data_Base" adopt the host's session,
    // replaces its parameters with the host's session rows and selects the
    // language from "LANGUAGE" (1 when missing or not a whole number). A
    // failure propagates and leaves the parameters and the language as they were.
    void DBSync(engine::Session *handle);

    // Creates the login form, keeps a reference to it and shows it through ExibeLogin.
    void Ex_F_ImpressaoEtiquetasLogin(bool modal);

    // Shows a freshly created login form. modal false: shown at once, no clock
    // check, the form stays. modal true: when the server's clock and the local
    // one (env::localNow) are more than three hours apart the operator gets a
    // warning instead of the form; otherwise the form runs modally. The form
    // is freed afterwards.
    void ExibeLogin(QDialog *form, bool modal);

    // The login form while it exists (nullptr otherwise).
    QDialog *F_ImpressaoEtiquetasLogin() const { return m_login.data(); }

    session::TDataModule_Library &DataModule_Library() const { return *m_dataModule; }
    dialogs::ServicosModulo &servicos() const { return *m_servicos; }
    labels::ServicoEtiquetas &ServicoEtiquetas() const { return *m_servicoEtiquetas; }
    station::core::MemoriaModulo &memoria() { return m_memoria; }
    // The station window a good login opens: owned by the login, on the
    // module's label service and memory.
    login::FabricaEstacao fabricaEstacao();

    // What a Qt host's guarded event dispatch hands back (host/etiquetas.h):
    // shown exactly as for the module's own guarded handlers.
    void trataExcecao(QObject *receiver, std::exception_ptr erro);

private:
    void liberaCompartilhados();
    void desligaDaAplicacao();

    QApplication *m_aplicacaoPropria = nullptr;
    std::unique_ptr<dialogs::ServicosModulo> m_servicos;
    std::unique_ptr<session::TDataModule_Library> m_dataModule;
    // The one label service of the module: its worker thread serves every
    // station window the module opens.
    labels::ServicoEtiquetas *m_servicoEtiquetas = nullptr;
    station::core::MemoriaModulo m_memoria;
    QPointer<QDialog> m_login;
};

// The session rows of the host ("*BDE*" + name, in n_value order) as
// name=value lines, one per row; the rows are deleted so that they are read
// once. No commit of its own: the connection commits each statement.
QString CarregaParametrosSessao();

// How far apart the server's and the local clock may be: 0.125 day (3 hours).
inline constexpr double kDiferencaMaximaRelogios = 0.125;
// Whether a server time and a local time (days since 30 Dec 1899, compared as
// doubles) are close enough. A difference of exactly three hours is accepted.
bool RelogiosConferem(double servidor, double local);

// The text of the clock warning.
QString MensagemRelogioDivergente();

} // namespace host
