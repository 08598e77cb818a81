#pragma once

// The command line of estacao.

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace estacao {

struct Opcoes {
    QString database;     // the plant database file
    QString user;         // the ERP user
    QString passwordFile; // first line = the password
    QString library;      // libetiquetas.so
    int language = 1;     // 1 Portuguese, 2 Spanish, 3 English
    int company = 1;      // the session's company
    bool help = false;
};

// A wrong command line; its text is one line.
struct ErroDeUso : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the arguments (without the program name). The database and the user
// default to the installation's configuration ([database] server / user).
Opcoes leOpcoes(const QStringList &argumentos);

QString textoDeAjuda();

} // namespace estacao
