#pragma once

// Where the ERP user's password comes from: a file (--password-file), the
// environment (ESTACAO_PASSWORD, removed from the environment once read so that
// the library and any child process never see it), or a prompt on the
// terminal without echo. Never from the command line.

#include <QString>

#include <string>

namespace estacao {

std::string leSenha(const QString &arquivo, const QString &usuario);

// Overwrites a password before its memory is given back.
void apagaSenha(std::string &senha);

} // namespace estacao
