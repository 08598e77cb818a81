// Session-private tables: Oracle's global temporary tables (ON COMMIT PRESERVE
// ROWS) on SQLite.
//
// In Oracle the definition of such a table is shared and its rows belong to
// the session that wrote them. SQLite's TEMP tables belong to one connection,
// definition and rows alike; so the engine keeps the definition itself, in
// ENGINE_TEMP_TABLES (the SQLite name of the table and the statements that
// create it and its indexes), and every session creates its own empty copy
// when it opens. Statements then name the table as usual: SQLite looks in the
// TEMP schema first, so each session reads and writes only its own copy.
// Rows written inside a transaction go with it: a failed block leaves none.
#include "db/engine/session_impl.h"

#include <utility>

namespace engine {

namespace {

const char *kRegistryTable = "CREATE TABLE IF NOT EXISTS ENGINE_TEMP_TABLES (\n"
                             "    NAME TEXT PRIMARY KEY,\n"
                             "    DDL  TEXT NOT NULL\n"
                             ")";

// Runs an engine query with text binds, handing each row to `row`.
template<typename F>
void eachRow(Session::Impl &impl, const char *sql, std::initializer_list<std::string_view> binds, F &&row)
{
    InternalScope scope(impl);
    Statement s;
    int rc = s.prepare(impl.db, sql);
    if (rc != SQLITE_OK)
        impl.throwSqlite(rc);
    int i = 1;
    for (const auto b : binds)
        sqlite3_bind_text(s, i++, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        row(s);
    if (rc != SQLITE_DONE)
        impl.throwSqlite(rc);
}

bool anyRow(Session::Impl &impl, const char *sql, std::initializer_list<std::string_view> binds)
{
    bool found = false;
    eachRow(impl, sql, binds, [&](sqlite3_stmt *) { found = true; });
    return found;
}

std::string text(sqlite3_stmt *s, int i)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(s, i));
    return p ? std::string(p) : std::string();
}

// Files made before the engine knew temporary tables have no registry.
bool hasRegistry(Session::Impl &impl)
{
    return anyRow(impl, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'ENGINE_TEMP_TABLES'", {});
}

bool isRecorded(Session::Impl &impl, const std::string &name)
{
    return hasRegistry(impl) && anyRow(impl, "SELECT 1 FROM ENGINE_TEMP_TABLES WHERE NAME = ?1 COLLATE NOCASE", {name});
}

// This connection has its copy of the table.
bool isTemporary(Session::Impl &impl, const std::string &name)
{
    return anyRow(impl, "SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", {name});
}

// The statements that create the table and its indexes as this connection has
// them now. SQLite keeps each definition as "CREATE TABLE name ..." /
// "CREATE [UNIQUE] INDEX name ON ...", without TEMP; an index made on a TEMP
// table lands in the TEMP schema by itself.
std::string currentDefinition(Session::Impl &impl, const std::string &name)
{
    std::string ddl;
    eachRow(impl,
            "SELECT sql FROM sqlite_temp_master WHERE tbl_name = ?1 COLLATE NOCASE AND type IN ('table', 'index') "
            "AND sql IS NOT NULL ORDER BY type <> 'table', rowid",
            {name}, [&](sqlite3_stmt *s) {
                static const std::pair<std::string_view, std::string_view> kReplay[] = {
                    {"CREATE TABLE ", "CREATE TEMP TABLE IF NOT EXISTS "},
                    {"CREATE INDEX ", "CREATE INDEX IF NOT EXISTS "},
                    {"CREATE UNIQUE INDEX ", "CREATE UNIQUE INDEX IF NOT EXISTS "},
                };
                std::string sql = text(s, 0);
                for (const auto &[from, to] : kReplay) {
                    if (std::string_view(sql).starts_with(from)) {
                        sql = std::string(to) + sql.substr(from.size());
                        break;
                    }
                }
                ddl += (ddl.empty() ? "" : ";\n") + sql;
            });
    return ddl;
}

const char *kNameInUse = "ORA-00955: name is already used by an existing object";

} // namespace

void Session::Impl::checkTemporaryDdl(const dialect::Translation &t)
{
    const std::string name = dialect::tableName(t.ddlTable);
    if (t.temporary) {
        // IF NOT EXISTS looks only at TEMP: a permanent table of the name, or
        // the definition another session made, is Oracle's name clash.
        if (isRecorded(*this, name) ||
            anyRow(*this, "SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE",
                   {name}))
            throw Error(kNameInUse, 955);
        return;
    }
    if (std::string_view(t.sql).starts_with("CREATE TABLE ")) {
        if (isRecorded(*this, name))
            throw Error(kNameInUse, 955);
        return;
    }
    if (std::string_view(t.sql).starts_with("ALTER TABLE ") && isTemporary(*this, name)) {
        // A rename would leave the other sessions' copies under the old name.
        if (t.sql.find(" RENAME TO ") != std::string::npos)
            throw Error("ORA-03001: unimplemented feature: RENAME of a temporary table", 3001);
        if (t.sql.find(" REFERENCES ") != std::string::npos)
            throw Error("ORA-14455: attempt to create referential integrity constraint on temporary table", 14455);
    }
}

void Session::Impl::recordTemporaryTable(const dialect::Translation &t)
{
    const std::string name = dialect::tableName(t.ddlTable);
    if (t.temporary) {
        execInternal(kRegistryTable);
        eachRow(*this, "INSERT OR REPLACE INTO ENGINE_TEMP_TABLES (NAME, DDL) VALUES (?1, ?2)",
                {name, currentDefinition(*this, name)}, [](sqlite3_stmt *) {});
        return;
    }
    if (!isRecorded(*this, name))
        return;
    if (isTemporary(*this, name)) {
        eachRow(*this, "UPDATE ENGINE_TEMP_TABLES SET DDL = ?2 WHERE NAME = ?1 COLLATE NOCASE",
                {name, currentDefinition(*this, name)}, [](sqlite3_stmt *) {});
    } else {
        // Dropped: sessions opened from now on no longer have it. Sessions
        // open now keep their copies until they end.
        eachRow(*this, "DELETE FROM ENGINE_TEMP_TABLES WHERE NAME = ?1 COLLATE NOCASE", {name}, [](sqlite3_stmt *) {});
    }
}

void Session::Impl::createTemporaryTables(bool strict)
{
    try {
        // Runs before every new statement text is translated, so it is one
        // query; a file without the registry fails to prepare it and has no
        // temporary tables.
        std::vector<std::pair<std::string, std::string>> missing;
        {
            InternalScope scope(*this);
            Statement s;
            int rc = s.prepare(db, "SELECT NAME, DDL FROM ENGINE_TEMP_TABLES WHERE NAME COLLATE NOCASE NOT IN "
                                   "(SELECT name FROM sqlite_temp_master WHERE type = 'table') ORDER BY NAME");
            if (rc != SQLITE_OK) {
                if (std::string_view(sqlite3_errmsg(db)).starts_with("no such table:"))
                    return;
                throwSqlite(rc);
            }
            while ((rc = sqlite3_step(s)) == SQLITE_ROW)
                missing.emplace_back(text(s, 0), text(s, 1));
            if (rc != SQLITE_DONE)
                throwSqlite(rc);
        }
        for (const auto &[name, ddl] : missing) {
            try {
                execInternal(ddl.c_str());
            } catch (const Error &e) {
                std::string oracleName = name;
                if (const auto sep = oracleName.find("__"); sep != std::string::npos)
                    oracleName.replace(sep, 2, ".");
                throw Error(std::string(e.what()) + " (creating the temporary table " + oracleName + ")", e.oraCode());
            }
        }
        if (!missing.empty() && catalog)
            catalog->invalidate();
    } catch (const Error &) {
        if (strict)
            throw;
    }
}

} // namespace engine
