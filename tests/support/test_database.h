#pragma once

// Where an engine test's database lives. The engine's test tables run on both
// databases the engine knows, from one set of cases: built as engine_<name>,
// a test gets a database file in a temporary folder; built as
// postgres_<name> (ESTACAO_TEST_POSTGRES), a fresh database of the throwaway
// PostgreSQL cluster that scripts/pg-test-cluster.sh started for the ctest
// label "postgres" (ESTACAO_PG_CLUSTER names its state file). Without a
// cluster the test is skipped with the reason.

#include "db/engine/engine.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// postgres_<name> executables define it as true.
#ifndef ESTACAO_TEST_SERVER
#define ESTACAO_TEST_SERVER false
#endif

namespace testsupport {

class TestDatabase {
public:
    explicit TestDatabase(bool server = ESTACAO_TEST_SERVER);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    bool onServer() const { return m_server; }
    // Empty when the database is ready; else why it is not (skip the test).
    const std::string &unavailable() const { return m_unavailable; }
    // Empty unless the cluster runs and still gave no database (the test fails).
    const std::string &failure() const { return m_failure; }
    // The target Session::open takes: a file path or a postgresql:// URL.
    const std::string &target() const { return m_target; }
    // A folder of the test's own (files beside the database).
    const std::string &folder() const { return m_folder; }

    // The engine's administration, with the administrator's login where a
    // server needs one. On a server the administrator is a login that owns
    // the database (made here as the cluster's superuser).
    void create(const std::string &admin, const std::string &password, bool overwrite = false);
    void createWithSchema(const std::string &admin, const std::string &password, std::string_view schema,
                          bool overwrite = false);
    void createDemo();
    void addUser(const std::string &user, const std::string &password);
    void addAdministrator(const std::string &user, const std::string &password);
    void setRolePassword(const std::string &role, const std::string &password);

    // On a server: makes `admin` a login with `password` that owns the
    // still empty database, as plant IT leaves it for `estacao-db init`.
    // Nothing to do for a database file.
    void prepareAdmin(const std::string &admin, const std::string &password);

    // The cluster's superuser, for what a test does to the server itself
    // (ending another session's connection); the first value of the first
    // row, empty for none.
    std::string superuser(const std::string &sql) const;

    // A login's own connection to the server, without the engine (what a
    // plant user could do with psql): empty when the statement runs, else
    // the server's error.
    std::string asLogin(const std::string &user, const std::string &password, const std::string &sql) const;

    // A transaction of the harness's own that holds the locks `nativeSql`
    // takes (SQL of the database itself, not the engine's) until the object
    // is destroyed: another station in the middle of its write. On a file it
    // holds the file's write lock whatever the statement.
    class HeldLock {
    public:
        virtual ~HeldLock() = default;
    };
    std::unique_ptr<HeldLock> holdLock(const std::string &nativeSql) const;

    // The secrets found where the database keeps its data: the file and its
    // journal, or on a server its cluster's files (this database's, the
    // shared catalogue, the write-ahead log written since the test began)
    // and the server's log. Each hit reads "<file>: <secret>".
    std::vector<std::string> secretsStored(const std::vector<std::string> &secrets) const;

private:
    bool m_server = false;
    std::string m_unavailable;
    std::string m_failure;
    std::string m_target;
    std::string m_folder;
    std::string m_database; // on a server
    engine::ServerLogin m_admin;
    std::chrono::system_clock::time_point m_created = std::chrono::system_clock::now();
};

} // namespace testsupport

// Skips the test when no PostgreSQL server can run here; fails it when the
// server runs but gave no database.
#define ESTACAO_REQUIRE_DATABASE(db)                                                                                   \
    do {                                                                                                               \
        if (!(db).failure().empty())                                                                                   \
            FAIL() << (db).failure();                                                                                  \
        if (!(db).unavailable().empty())                                                                               \
            GTEST_SKIP() << "PostgreSQL not available: " << (db).unavailable();                                        \
    } while (0)
