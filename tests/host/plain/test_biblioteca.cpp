// The built libetiquetas.so in a plain C++ host: no Qt here, so the library
// runs its windows in an application of its own. The host loads the tests'
// plug-in of scripted answers (libmodal_roteiro.so) first and installs it in
// the process's modal service; the library's windows are then answered from
// a script (ESTACAO_MODAL_SCRIPT) and logged (ESTACAO_MODAL_LOG).

#include "host/etiquetas.h"

#include "db/engine/demo.h"
#include "db/engine/engine.h"
#include "tests/support/demo_database.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// instalaRoteiroDoAmbiente of the plug-in (tests/support/modal_roteiro.h).
using InstalaRoteiroFn = void (*)();

std::string leArquivo(const std::string &caminho)
{
    std::ifstream in(caminho);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Biblioteca, PlainHostCallsTheThreeExports)
{
    const std::string pasta = testsupport::tempDir();
    const std::string roteiro = pasta + "/modal.script";
    const std::string registro = pasta + "/modal.log";
    std::ofstream(roteiro) << "# the login is closed, the clock warning confirmed\nexec 0\n";
    ASSERT_EQ(setenv("ESTACAO_MODAL_SCRIPT", roteiro.c_str(), 1), 0);
    ASSERT_EQ(setenv("ESTACAO_MODAL_LOG", registro.c_str(), 1), 0);
    // The plug-in stays loaded: the service it installed lives to the end.
    void *roteiroModal = dlopen(MODAL_ROTEIRO_SO, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(roteiroModal, nullptr) << dlerror();
    auto instala = reinterpret_cast<InstalaRoteiroFn>(dlsym(roteiroModal, "instalaRoteiroDoAmbiente"));
    ASSERT_NE(instala, nullptr) << dlerror();
    instala();

    void *lib = dlopen(ETIQUETAS_SO, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto dbsync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
    auto login = reinterpret_cast<Ex_F_ImpressaoEtiquetasLoginFn>(dlsym(lib, "Ex_F_ImpressaoEtiquetasLogin"));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(lib, "LibExit"));
    ASSERT_TRUE(dbsync && login && libExit);

    const std::string banco = testsupport::freshDemoDatabase();
    auto sessao = engine::Session::open(banco, engine::demo::kErpUser, engine::demo::kErpPassword);
    const char *nomes[] = {"*BDE*SERVER NAME", "*BDE*USER NAME", "*BDE*LANGUAGE", "*BDE*DEFAULT COMPANY"};
    const std::string valores[] = {banco, engine::demo::kErpUser, "1", "1"};
    for (int i = 0; i < 4; ++i)
        sessao->execute("INSERT INTO ORVEK.ORVEK_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:n, :c, :o)",
                        {{"n", engine::Value::text(nomes[i])},
                         {"c", engine::Value::text(valores[i])},
                         {"o", engine::Value::integer(i + 1)}});

    dbsync(nullptr, sessao.get(), nullptr);
    EXPECT_EQ(sessao->execute("SELECT COUNT(*) FROM ORVEK.ORVEK_SESSION").rows.at(0).at(0).asInteger(), 0)
        << "the library read the rows on the host's own session";

    login(nullptr, true); // clocks agree: the login runs (and is closed by the script)
    const double agora = sessao->now();
    sessao->setClock([agora] { return agora + 0.2; });
    login(nullptr, true); // the server is almost five hours ahead: the warning instead

    EXPECT_EQ(leArquivo(registro),
              "exec\tF_ImpressaoEtiquetasLogin\tLogin\t0\n"
              "message\tMessageBox\tWarning\tData/hora do servidor é muito diferente do computador local.\n");

    // A failure inside an export reaches the host as a C++ exception.
    const std::string semTabelas = testsupport::tempDir() + "/no-plant.db";
    engine::createDatabaseWithSchema(semTabelas, "ADMIN", "admin-password", "", true);
    auto outra = engine::Session::open(semTabelas, "ADMIN", "admin-password");
    EXPECT_THROW(dbsync(nullptr, outra.get(), nullptr), std::exception);

    libExit();
    EXPECT_EQ(dlclose(lib), 0) << dlerror();

    // The host goes on with its session after unloading the library, which
    // ran statements on it.
    EXPECT_EQ(sessao->execute("SELECT COUNT(*) FROM ORVEK.ORVEK_SESSION").rows.at(0).at(0).asInteger(), 0);
    sessao.reset();
}

} // namespace
