#pragma once

// Where the ERP user's password comes from: a file (--password-file), else the
// tools' database password (tools::databasePassword: ESTACAO_DB_PASSWORD or the
// former ESTACAO_PASSWORD, removed from the environment once read so that the
// library and any child process never see it, else standard input without
// echo). Never from the command line.

#include <QString>

#include <string>

namespace estacao {

std::string leSenha(const QString &arquivo, const QString &usuario);

} // namespace estacao
