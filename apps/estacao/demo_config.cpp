// estacao-demo-config: the demo plant's facts that `make run` needs.
//
//   estacao-demo-config write FILE --database DB
//       DB is a database file or a server's (postgresql://host[:port]/dbname);
//       writes the installation file for the demo (readable by its owner only):
//       [role] password (the demo role password, never printed), [database]
//       server and user (the ERP user); no user password is written.
//   estacao-demo-config erp-login
//       prints the demo ERP user and its password (public demo credentials,
//       listed in the README) as "USER PASSWORD".

#include "db/engine/demo.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

int uso()
{
    std::fputs("usage: estacao-demo-config write FILE --database DB\n"
               "       estacao-demo-config erp-login\n",
               stderr);
    return 2;
}

int escreve(const std::string &arquivo, const std::string &banco)
{
    const std::string conteudo = std::string("[role]\npassword=") + engine::demo::kRolePassword +
                                 "\n\n[database]\nserver=" + banco + "\nuser=" + engine::demo::kErpUser + "\n";
    // Written beside the target with owner-only rights from the start, then
    // moved into place: the role password is never readable by others, not even
    // for a moment.
    const std::string temporario = arquivo + ".tmp";
    ::unlink(temporario.c_str());
    const int fd = ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::fprintf(stderr, "estacao-demo-config: cannot write %s: %s\n", temporario.c_str(), std::strerror(errno));
        return 1;
    }
    const bool escrito = ::write(fd, conteudo.data(), conteudo.size()) == ssize_t(conteudo.size());
    const bool fechado = ::close(fd) == 0;
    if (!escrito || !fechado || ::rename(temporario.c_str(), arquivo.c_str()) != 0) {
        std::fprintf(stderr, "estacao-demo-config: cannot write %s: %s\n", arquivo.c_str(), std::strerror(errno));
        ::unlink(temporario.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const int n = argc - 1;
    if (n == 1 && std::strcmp(argv[1], "erp-login") == 0) {
        std::printf("%s %s\n", engine::demo::kErpUser, engine::demo::kErpPassword);
        return 0;
    }
    if (n == 4 && std::strcmp(argv[1], "write") == 0 && std::strcmp(argv[3], "--database") == 0) {
        // A file is named by its absolute path, so the station finds it from
        // any folder; a server's database (postgresql://...) stays as given.
        const std::string banco =
            engine::isServerTarget(argv[4])
                ? std::string(argv[4])
                : QFileInfo(QString::fromLocal8Bit(argv[4])).absoluteFilePath().toLocal8Bit().toStdString();
        return escreve(argv[2], banco);
    }
    return uso();
}
