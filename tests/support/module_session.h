#pragma once

// The module's data module on a fresh plant database of its own, for the
// tests of the frame and above. The database has the plant schema (no demo
// data) plus a few rows every frame test needs:
//   users ORVEK/orvek (the host's ERP user) and SUPERVISOR/supervisor,
//   the role ORVEK_USER with a role password kept in a temporary
//   installation configuration (ESTACAO_CONFIG points at it while the
//   fixture lives), companies 1 and 2, the configuration row.
// The data module's connection "Data_Base" is open with its own session
// (after-connect steps run) and its SYSDATE clock is fixed at fixedNow().
//
//   testsupport::ModuleSession ms;
//   ms.exec("INSERT INTO ...", {{"ID", engine::Value::integer(1)}});
//   EXPECT_EQ(session::NomeEmpresa(1), "FRIGORIFICO MODELO LTDA");

#include "session/datamodule_library.h"

#include "db/engine/engine.h"
#include "tests/support/test_environment.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace testsupport {

inline constexpr const char *kErpUser = "ORVEK";
inline constexpr const char *kErpPassword = "orvek";
inline constexpr const char *kSupervisor = "SUPERVISOR";
inline constexpr const char *kSupervisorPassword = "supervisor";
inline constexpr const char *kRolePassword = "TESTROLE2026ABCDEFGHIJKLMNOPQ";

// A fresh copy of the frame tests' plant database; returns its path.
std::string freshPlantDatabase();

class ModuleSession {
public:
    // open: open "Data_Base" with its own session (else leave it closed).
    explicit ModuleSession(bool open = true);
    ~ModuleSession();

    ModuleSession(const ModuleSession &) = delete;
    ModuleSession &operator=(const ModuleSession &) = delete;

    std::string file;
    QString configPath; // the installation's configuration
    std::unique_ptr<session::TDataModule_Library> dataModule;

    db::Connection &connection() { return dataModule->Database1; }
    // Runs a statement on the module's session.
    engine::Result exec(const std::string &sql, const engine::Binds &binds = {});
    // Rewrites the installation's configuration (role password etc.).
    void writeConfig(const QString &rolePassword);

private:
    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    bool m_hadConfig = false;
};

} // namespace testsupport
