#include "apps/estacao/senha.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace estacao {

namespace {

void semFimDeLinha(std::string &s)
{
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
}

std::string doArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the password file " + caminho.toStdString() + ": " +
                                 arquivo.errorString().toStdString());
    std::string senha = arquivo.readLine().toStdString();
    semFimDeLinha(senha);
    return senha;
}

std::string doTerminal(const QString &usuario)
{
    const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0)
        throw std::runtime_error("no password: give --password-file FILE or ESTACAO_PASSWORD, "
                                 "or run on a terminal");
    const std::string pergunta = "Password for " + usuario.toStdString() + ": ";
    [[maybe_unused]] ssize_t n = ::write(tty, pergunta.data(), pergunta.size());

    termios antes{};
    const bool ehTerminal = tcgetattr(tty, &antes) == 0;
    if (ehTerminal) {
        termios semEco = antes;
        semEco.c_lflag &= ~tcflag_t(ECHO);
        semEco.c_lflag |= ECHONL;
        tcsetattr(tty, TCSAFLUSH, &semEco);
    }
    std::string senha;
    char c = 0;
    ssize_t lido = 0;
    while ((lido = ::read(tty, &c, 1)) == 1 && c != '\n')
        senha.push_back(c);
    const int erro = errno;
    if (ehTerminal)
        tcsetattr(tty, TCSAFLUSH, &antes);
    ::close(tty);
    if (lido < 0)
        throw std::runtime_error(std::string("cannot read the password: ") + std::strerror(erro));
    semFimDeLinha(senha);
    return senha;
}

} // namespace

std::string leSenha(const QString &arquivo, const QString &usuario)
{
    std::string senha;
    if (!arquivo.isEmpty()) {
        senha = doArquivo(arquivo);
    } else if (const char *ambiente = std::getenv("ESTACAO_PASSWORD")) {
        senha = ambiente;
        ::unsetenv("ESTACAO_PASSWORD");
    } else {
        senha = doTerminal(usuario);
    }
    if (senha.empty())
        throw std::runtime_error("the password is empty");
    return senha;
}

void apagaSenha(std::string &senha)
{
    volatile char *p = senha.data();
    for (std::size_t i = 0; i < senha.size(); ++i)
        p[i] = 0;
    senha.clear();
}

} // namespace estacao
