// The demo plant: schema, users, role and the data set of db/schema/demo*.sql.
//
// The database is built under a temporary name beside the target and moved
// into place only when complete, so a failure never leaves a half-made demo
// (nor destroys the database it was asked to replace).

#include "db/engine/demo.h"
#include "db/engine/engine.h"
#include "db/engine/schema.h"
#include "db/engine/session_impl.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace engine::demo {

namespace {

namespace fs = std::filesystem;

struct DemoUser {
    const char *name;
    const char *password;
};

constexpr DemoUser kUsers[] = {
    {kOperator, kOperatorPassword},
    {kOperatorNoReversal, kOperatorNoReversalPassword},
    {kSupervisor, kSupervisorPassword},
};

} // namespace

void createDemoDatabase(const std::string &file, bool overwrite)
{
    createDemoDatabase(file, CreateOptions{overwrite, {}});
}

void createDemoDatabase(const std::string &file, const CreateOptions &options)
{
    createDemoDatabase(file, options, ServerLogin{});
}

void createDemoDatabase(const std::string &file, const CreateOptions &options, const ServerLogin &owner)
{
    if (isServerTarget(file)) {
        // On a server the database exists and its owner creates the plant in
        // it: the ERP user itself, or a plant administrator of the site's own,
        // who then makes the ERP user an administrator like the file's.
        ServerLogin login{kErpUser, kErpPassword};
        if (!owner.user.empty()) {
            login = owner;
            createDatabase(file, owner.user, owner.password, options);
            addAdministrator(file, kErpUser, kErpPassword, login);
        } else {
            createDatabase(file, kErpUser, kErpPassword, options);
        }
        for (const auto &u : kUsers)
            addUser(file, u.name, u.password, login);
        setRolePassword(file, kRole, kRolePassword, login);
        auto session = Session::open(file, kErpUser, kErpPassword);
        runScript(*session, demoDataSql());
        return;
    }
    const bool overwrite = options.overwrite;
    if (!overwrite && fs::exists(file))
        throw Error("ORA-01119: error in creating database file '" + file + "': the file exists", 1119);

    buildDatabaseFile(file, ".demo-", overwrite, [&](const std::string &building) {
        createDatabase(building, kErpUser, kErpPassword, CreateOptions{true, options.group});
        for (const auto &u : kUsers)
            addUser(building, u.name, u.password);
        setRolePassword(building, kRole, kRolePassword);
        // The data set is written as the ERP user, the owner of the plant's
        // schemas; dates in it are relative to SYSDATE.
        auto session = Session::open(building, kErpUser, kErpPassword);
        runScript(*session, demoDataSql());
        // Everything into the main file, so that it is complete on its own.
        sqlite3_wal_checkpoint_v2(session->handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    });
}

} // namespace engine::demo
