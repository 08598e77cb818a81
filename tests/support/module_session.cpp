/*
 * Gives each frame test its own plant database and data module. freshPlantDatabase builds one
 * seeded template per process and hands out numbered copies of it. ModuleSession writes a
 * temporary configuration holding the role password and points ESTACAO_CONFIG at it. It then
 * connects the data module's connection to the copy and restores the variable when it is
 * destroyed. The constructor sets the variable before it builds the data module, and the
 * destructor destroys the data module before it restores the variable.
 */
#include "tests/support/module_session.h"

#include "tests/support/demo_database.h"

#include <QFile>
#include <QSettings>

#include <atomic>
#include <filesystem>
#include <mutex>

namespace testsupport {

std::string freshPlantDatabase()
{
    namespace fs = std::filesystem;
    // The template is built at most once per process, even when several threads ask; if the lambda
    // throws, call_once lets the next call try again.
    static std::once_flag once;
    static fs::path templ;
    std::call_once(once, [] {
        // Set before any user is added, so the users here are created at the minimum hash cost.
        engine::setPasswordHashCost(engine::HashCost::Minimum);
        templ = fs::path(tempDir()) / "plant-template.db";
        const std::string t = templ.string();
        engine::createDatabase(t, kErpUser, kErpPassword, true);
        engine::addUser(t, kSupervisor, kSupervisorPassword);
        engine::setRolePassword(t, "ORVEK_USER", kRolePassword);
        auto s = engine::Session::open(t, kErpUser, kErpPassword);
        s->execute(
            "INSERT INTO ORVEK_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Modelo Ltda')");
        s->execute("INSERT INTO ORVEK_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Carnes do Sul S.A.')");
        s->execute("INSERT INTO ORVEK.CONFIG_ORVEK (ID_CONFIG_ORVEK, UTILIZA_WF_PRODUCAO, UTILIZA_RENDIMENTO, "
                   "PERMITE_DATA_ABATE_IMPRES_ETQ, ARQUIVO_BALANCA) VALUES (1, 0, 1, 0, 'peso.txt')");
    });
    // Each call takes the next number, so the first copy is plant-1.db and the second plant-2.db.
    // The atomic keeps the numbers distinct across threads, and overwrite_existing replaces a file
    // left at that name.
    static std::atomic<int> counter{0};
    const fs::path copy = fs::path(tempDir()) / ("plant-" + std::to_string(++counter) + ".db");
    fs::copy_file(templ, copy, fs::copy_options::overwrite_existing);
    return copy.string();
}

ModuleSession::ModuleSession(bool open)
{
    file = freshPlantDatabase();
    // Whether the variable existed is kept apart from its value, since an empty value is put back
    // while an absent one is unset.
    m_hadConfig = qEnvironmentVariableIsSet("ESTACAO_CONFIG");
    m_oldConfig = qgetenv("ESTACAO_CONFIG");
    configPath = m_dir.filePath(QStringLiteral("estacao.ini"));
    writeConfig(QString::fromLatin1(kRolePassword));
    qputenv("ESTACAO_CONFIG", configPath.toLocal8Bit());

    dataModule = std::make_unique<session::TDataModule_Library>();
    connection().setParam(QStringLiteral("SERVER NAME"), QString::fromStdString(file));
    connection().setParam(QStringLiteral("USER NAME"), QString::fromLatin1(kErpUser));
    connection().setParam(QStringLiteral("PASSWORD"), QString::fromLatin1(kErpPassword));
    if (open) {
        connection().open();
        // Only an opened connection gets the fixed clock; with open false no clock is set.
        connection().handle()->setClock([] { return fixedNow(); });
    }
}

ModuleSession::~ModuleSession()
{
    // The data module goes first, while ESTACAO_CONFIG still names this fixture's configuration;
    // m_dir and its files go after this body, as members are destroyed.
    dataModule.reset();
    if (m_hadConfig)
        qputenv("ESTACAO_CONFIG", m_oldConfig);
    else
        qunsetenv("ESTACAO_CONFIG");
}

engine::Result ModuleSession::exec(const std::string &sql, const engine::Binds &binds)
{
    return connection().execute(sql, binds);
}

void ModuleSession::writeConfig(const QString &rolePassword)
{
    // The old file is removed so keys from an earlier call do not survive. A null rolePassword
    // therefore leaves no role/password key, while an empty one writes an empty value.
    QFile::remove(configPath);
    QSettings cfg(configPath, QSettings::IniFormat);
    cfg.setValue(QStringLiteral("database/user"), QString::fromLatin1(kErpUser));
    if (!rolePassword.isNull())
        cfg.setValue(QStringLiteral("role/password"), rolePassword);
    cfg.sync();
    QFile::setPermissions(configPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace testsupport
