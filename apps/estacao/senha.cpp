/*
 * Gets the ERP user's password from the first line of a named file, else from
 * tools::databasePassword with a prompt naming the user, and refuses an empty result from either
 * source.
 */
#include "apps/estacao/senha.h"

#include "apps/common/password.h"

#include <QFile>

#include <stdexcept>

namespace estacao {

namespace {

std::string doArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the password file " + caminho.toStdString() + ": " +
                                 arquivo.errorString().toStdString());
    // Only the first line counts. Trailing "\n" and "\r" are stripped, so a file with CRLF endings
    // gives the same password; other spaces are kept.
    std::string senha = arquivo.readLine().toStdString();
    while (!senha.empty() && (senha.back() == '\n' || senha.back() == '\r'))
        senha.pop_back();
    return senha;
}

} // namespace

std::string leSenha(const QString &arquivo, const QString &usuario)
{
    std::string senha =
        arquivo.isEmpty() ? tools::databasePassword("Password for " + usuario.toStdString()) : doArquivo(arquivo);
    if (senha.empty())
        throw std::runtime_error("the password is empty");
    return senha;
}

} // namespace estacao
