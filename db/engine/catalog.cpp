/*
 * Answers the dialect layer's name and type questions for one session. Tables, views and sequences
 * come from one lazy scan of SQLite's catalogues and ENGINE_SEQUENCES, which stays valid until
 * m_loaded is cleared. Routines and package variables go straight to the process-wide Registry.
 * Column types are read per table on first request and cached in m_columns.
 */
#include "db/engine/catalog.h"

#include "db/engine/names.h"
#include "db/engine/registry.h"
#include "db/engine/session_impl.h"

namespace engine {

void SessionCatalog::load() const
{
    if (m_loaded)
        return;
    // A reload starts from empty sets, so objects dropped since the last load disappear and column
    // types are read afresh.
    m_tables.clear();
    m_tableSchemas.clear();
    m_schemas.clear();
    m_sequences.clear();
    m_sequenceSchemas.clear();
    m_columns.clear();
    for (const auto &s : knownSchemas())
        m_schemas.insert(s);

    InternalScope scope(m_impl);
    // Runs one query and hands each non-NULL first column to fn; a failed prepare, or a step
    // ending in anything but SQLITE_DONE, throws through the session.
    auto each = [&](const char *sql, auto &&fn) {
        Statement stmt;
        int rc = stmt.prepare(m_impl.db, sql);
        if (rc != SQLITE_OK)
            m_impl.throwSqlite(rc);
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
            if (text)
                fn(std::string(text));
        }
        if (rc != SQLITE_DONE)
            m_impl.throwSqlite(rc);
    };
    const char *tables = "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                         "UNION SELECT name FROM sqlite_temp_master WHERE type = 'table'";
    each(tables, [&](std::string name) {
        // Names split at the first double underscore: A__B__C gives schema A and object B__C.
        // Names without it (ENGINE_USERS) or starting with it are skipped.
        const auto sep = name.find("__");
        if (sep == std::string::npos || sep == 0)
            return;
        std::string schema = upperAscii(name.substr(0, sep));
        std::string object = upperAscii(name.substr(sep + 2));
        m_schemas.insert(schema);
        m_tables.insert(schema + "." + object);
        // An object name present in several schemas gets one entry per schema.
        m_tableSchemas[object].push_back(schema);
    });
    // Sequence names are stored as SCHEMA.NAME and split at the first dot, without upper-casing.
    each("SELECT NAME FROM ENGINE_SEQUENCES", [&](std::string name) {
        const auto dot = name.find('.');
        if (dot == std::string::npos)
            return;
        m_schemas.insert(name.substr(0, dot));
        m_sequenceSchemas[name.substr(dot + 1)].push_back(name.substr(0, dot));
        m_sequences.insert(std::move(name));
    });
    m_loaded = true;
}

std::optional<std::string> SessionCatalog::resolveTable(const std::string &written) const
{
    load();
    return resolveObjectName(written, m_tables, m_tableSchemas, m_impl.userName);
}

std::optional<std::string> SessionCatalog::resolveSequence(const std::string &written) const
{
    load();
    return resolveObjectName(written, m_sequences, m_sequenceSchemas, m_impl.userName);
}

// Routines and variables are not part of the lazy load, so invalidate() does not affect them.
std::optional<std::string> SessionCatalog::resolveRoutine(const std::string &written) const
{
    return Registry::instance().resolveRoutine(written);
}

std::optional<std::string> SessionCatalog::resolveVariable(const std::string &written) const
{
    return Registry::instance().resolveVariable(written);
}

Type SessionCatalog::columnType(const std::string &table, const std::string &column) const
{
    load();
    auto it = m_columns.find(table);
    if (it == m_columns.end()) {
        // operator[] creates the entry before the query, so a table with no columns, or a failed
        // prepare, is cached as empty until the next load.
        auto &cols = m_columns[table];
        InternalScope scope(m_impl);
        Statement stmt;
        if (stmt.prepare(m_impl.db, "SELECT name, type FROM pragma_table_info(?1)") == SQLITE_OK) {
            const std::string name = dialect::tableName(table);
            sqlite3_bind_text(stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const auto *n = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1));
                if (n)
                    cols[upperAscii(n)] = typeFromDeclaration(t);
            }
        }
        it = m_columns.find(table);
    }
    const auto c = it->second.find(column);
    // Only Date is reported; any other declared type, or an unknown column, comes back as Null.
    return c != it->second.end() && c->second == Type::Date ? Type::Date : Type::Null;
}

Type SessionCatalog::routineType(const std::string &routine) const
{
    const Routine *r = Registry::instance().routine(routine);
    return r ? r->result : Type::Null;
}

Type SessionCatalog::variableType(const std::string &variable) const
{
    const PackageVariable *v = Registry::instance().variable(variable);
    if (!v)
        return Type::Null;
    // A variable declared without a type takes the type of its initial value.
    return v->type != Type::Null ? v->type : v->initial.type();
}

bool SessionCatalog::isSchema(const std::string &name) const
{
    load();
    // Compared in upper case against the known schemas plus every schema seen in tables and
    // sequences.
    return m_schemas.count(upperAscii(name)) > 0;
}

} // namespace engine
