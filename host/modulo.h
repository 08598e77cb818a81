#pragma once

// The module's start and end and the work behind its three exports.
//
// The module is a library inside a host program. It starts on the first call
// into it (normally DBSync): by then every static initialiser of the library
// has run, and a Qt host has created its QApplication, which the module then
// shares. A host without Qt gets an application owned by the module, which
// LibExit frees again.

#include <QString>

class QDialog;

namespace engine {
class Session;
}

namespace host {

// Start-up, once: the application, the four lookup dialogs (TF_PesquisaGlobal,
// TF_PesquisaGlobal2, TF_PesquisaGlobal5, TF_PesquisaGlobal5Report), TF_Erro,
// the data module TDataModule_Library and the module's label service
// (labels::ServicoEtiquetas, handed to every station window), in that order.
// Does nothing when the module has started already.
void Inicia();

// LibExit: frees the label service (its worker's thread ended) and the six
// shared objects (each module-wide reference is cleared before its object is
// freed) and, last, the application when the module created it. A login or
// station form that is still open stays.
void Finaliza();

// DBSync: installs TF_Erro::Translate as the handler of escaped exceptions,
// lets the connection "Data_Base" adopt the host's session, replaces its
// parameters with the host's session rows and selects the language from
// "LANGUAGE" (1 when missing or not a whole number). A failure propagates and
// leaves the parameters and the language as they were.
void DBSync(engine::Session *handle);

// The host's session rows ("*BDE*" + name, in n_value order) as name=value
// lines, one per row; the rows are deleted so that they are read once. No
// commit of its own: the connection commits each statement.
QString CarregaParametrosSessao();

// Creates the login form, keeps it in the module-wide reference and shows it
// through ExibeLogin.
void Ex_F_ImpressaoEtiquetasLogin(bool modal);

// Shows a freshly created login form. modal false: shown at once, no clock
// check, the form stays. modal true: when the server's clock and the local one
// (env::localNow) are more than three hours apart the operator gets a warning instead of the
// form; otherwise the form runs modally. The form is freed afterwards.
void ExibeLogin(QDialog *form, bool modal);

// The login form while it exists (nullptr otherwise).
QDialog *F_ImpressaoEtiquetasLogin();

// How far apart the server's and the local clock may be: 0.125 day (3 hours).
inline constexpr double kDiferencaMaximaRelogios = 0.125;
// Whether a server time and a local time (days since 30 Dec 1899, compared as
// doubles) are close enough. A difference of exactly three hours is accepted.
bool RelogiosConferem(double servidor, double local);

// The text of the clock warning.
QString MensagemRelogioDivergente();

} // namespace host
