// The host program estacao: what main.cpp describes, as estacao::principal.

#include "apps/estacao/aplicacao.h"
#include "apps/estacao/opcoes.h"
#include "apps/estacao/programa.h"
#include "apps/estacao/senha.h"
#include "apps/common/password.h"

#include "db/connection.h"
#include "db/engine/engine.h"
#include "host/etiquetas.h"
#include "session/datamodule_library.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace estacao;

// The first line of a message: database errors carry their call stack below it.
std::string primeiraLinha(const char *texto)
{
    std::string s = texto ? texto : "";
    const auto fim = s.find_first_of("\r\n");
    return fim == std::string::npos ? s : s.substr(0, fim);
}

QString bibliotecaPadrao()
{
    const QString programa = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QDir(QFileInfo(programa).absolutePath()).filePath(QStringLiteral("../lib/libetiquetas.so"));
}

// The host's connection parameters, in the order the module lists them. The
// password is never among them.
void gravaLinhasDeSessao(db::Connection &erp, const QString &banco, const Opcoes &o)
{
    const std::pair<const char *, std::string> linhas[] = {
        {"*BDE*SERVER NAME", QFileInfo(banco).absoluteFilePath().toStdString()},
        {"*BDE*USER NAME", erp.handle()->user()},
        {"*BDE*LANGUAGE", std::to_string(o.language)},
        {"*BDE*DEFAULT COMPANY", std::to_string(o.company)},
    };
    int ordem = 0;
    for (const auto &[nome, valor] : linhas) {
        erp.execute("INSERT INTO ORVEK.ORVEK_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:NAME, :C_VALUE, :N_VALUE)",
                    {{"NAME", engine::Value::text(nome)},
                     {"C_VALUE", engine::Value::text(valor)},
                     {"N_VALUE", engine::Value::integer(++ordem)}});
    }
}

struct Biblioteca {
    void *handle = nullptr;
    DBSyncFn DBSync = nullptr;
    Ex_F_ImpressaoEtiquetasLoginFn Ex_F_ImpressaoEtiquetasLogin = nullptr;
    LibExitFn LibExit = nullptr;
};

template<class F>
F simbolo(void *handle, const char *nome, const QString &caminho)
{
    void *s = dlsym(handle, nome);
    if (!s)
        throw std::runtime_error(caminho.toStdString() + " has no entry point " + nome);
    return reinterpret_cast<F>(s);
}

Biblioteca carregaBiblioteca(const QString &caminho)
{
    if (!QFileInfo::exists(caminho))
        throw std::runtime_error("library not found: " + caminho.toStdString());
    Biblioteca b;
    b.handle = dlopen(QFile::encodeName(caminho).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!b.handle)
        throw std::runtime_error(std::string("cannot load the library: ") + dlerror());
    b.DBSync = simbolo<DBSyncFn>(b.handle, "DBSync", caminho);
    b.Ex_F_ImpressaoEtiquetasLogin =
        simbolo<Ex_F_ImpressaoEtiquetasLoginFn>(b.handle, "Ex_F_ImpressaoEtiquetasLogin", caminho);
    b.LibExit = simbolo<LibExitFn>(b.handle, "LibExit", caminho);
    return b;
}

int executa(int argc, char **argv)
{
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    const Opcoes o = leOpcoes(argumentos);
    if (o.help) {
        std::fputs(textoDeAjuda().toLocal8Bit().constData(), stdout);
        return 0;
    }

    // A file must be there; a server's database (postgresql://...) answers
    // for itself when the session opens.
    if (!engine::isServerTarget(o.database.toStdString()) && !QFileInfo(o.database).isFile())
        throw std::runtime_error("database not found: " + o.database.toStdString());

    // The ERP's own session: the library adopts it as it is, with the role,
    // the formats and the company context the ERP gave it.
    std::unique_ptr<engine::Session> sessao;
    {
        std::string senha = leSenha(o.passwordFile, o.user);
        try {
            sessao = engine::Session::open(QFile::encodeName(o.database).toStdString(), o.user.toStdString(), senha);
        } catch (...) {
            tools::wipePassword(senha);
            throw;
        }
        tools::wipePassword(senha);
    }
    db::Connection erp{QString()};
    erp.setParam(QStringLiteral("DEFAULT COMPANY"), QString::number(o.company));
    erp.adopt(sessao.get());
    session::TDataModule_Library::AfterConnect(erp);
    gravaLinhasDeSessao(erp, o.database, o);

    // Loaded before the application exists: the library starts on its first
    // call, so a library that cannot be loaded fails before any window.
    const Biblioteca lib = carregaBiblioteca(o.library.isEmpty() ? bibliotecaPadrao() : o.library);
    AplicacaoEstacao aplicacao(argc, argv);
    lib.DBSync(nullptr, sessao.get(), nullptr);
    lib.Ex_F_ImpressaoEtiquetasLogin(nullptr, true);
    lib.LibExit();
    // The library stays loaded until the process ends (it is linked to stay
    // anyway: the session and Qt keep pointers into its code).
    erp.release();
    return 0;
}

} // namespace

namespace estacao {

int principal(int argc, char **argv)
{
    try {
        return executa(argc, argv);
    } catch (const ErroDeUso &e) {
        std::fprintf(stderr, "estacao: %s\n", primeiraLinha(e.what()).c_str());
        return 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "estacao: %s\n", primeiraLinha(e.what()).c_str());
        return 1;
    }
}

} // namespace estacao
