// Sequences: rows of ENGINE_SEQUENCES, drawn on the session's own connection
// inside the statement's write transaction. The write lock serialises every
// draw across sessions and processes, so a value is never handed out twice;
// a statement that fails takes its draws back with everything else it did.
#include "db/engine/session_impl.h"

namespace engine {

namespace {

[[noreturn]] void noSuchSequence()
{
    throw Error("ORA-02289: sequence does not exist", 2289);
}

} // namespace

std::string Session::Impl::resolveSequence(const std::string &written)
{
    if (written.find('.') != std::string::npos) {
        if (written.find('"') == std::string::npos)
            return upperAscii(written);
    }
    const auto full = catalog->resolveSequence(written);
    if (!full)
        noSuchSequence();
    return *full;
}

std::int64_t Session::Impl::nextval(const std::string &name)
{
    // A draw changes the sequence: the role's right (SELECT on a sequence in Oracle).
    requireWrite();
    const std::string full = resolveSequence(name);
    InternalScope scope(*this);
    if (!stmts.nextval) {
        const int rc = stmts.nextval.prepare(
            db,
            "UPDATE ENGINE_SEQUENCES SET LAST_VALUE = LAST_VALUE + INCREMENT_BY WHERE NAME = ?1 RETURNING LAST_VALUE",
            SQLITE_PREPARE_PERSISTENT);
        if (rc != SQLITE_OK)
            throwSqlite(rc);
    }
    sqlite3_stmt *s = stmts.nextval;
    sqlite3_bind_text(s, 1, full.data(), static_cast<int>(full.size()), SQLITE_STATIC);
    std::optional<std::int64_t> value;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        value = sqlite3_column_int64(s, 0);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE)
        throwSqlite(rc);
    if (!value)
        noSuchSequence();
    const auto it = currval.find(full);
    currvalUndo.emplace_back(full, it == currval.end() ? std::nullopt : std::optional<std::int64_t>(it->second));
    currval[full] = *value;
    return *value;
}

std::int64_t Session::Impl::currvalOf(const std::string &name)
{
    const std::string full = resolveSequence(name);
    const auto it = currval.find(full);
    if (it == currval.end())
        throw Error("ORA-08002: sequence " + full + ".CURRVAL is not yet defined in this session", 8002);
    return it->second;
}

// A sequence created without a schema belongs to the creating user, as in Oracle.
std::string Session::Impl::sequenceFullName(const std::string &written) const
{
    if (written.find('.') != std::string::npos)
        return written;
    return userName + "." + written;
}

void Session::Impl::dropSequence(const dialect::Translation &t)
{
    const std::string name =
        t.sequenceName.find('.') != std::string::npos ? t.sequenceName : resolveSequence(t.sequenceName);
    InternalScope scope(*this);
    Statement s;
    int rc = s.prepare(db, "DELETE FROM ENGINE_SEQUENCES WHERE NAME = ?1");
    if (rc != SQLITE_OK)
        throwSqlite(rc);
    sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    rc = sqlite3_step(s);
    if (rc != SQLITE_DONE)
        throwSqlite(rc);
    if (sqlite3_changes(db) == 0)
        throw Error("ORA-02289: sequence does not exist", 2289);
    currval.erase(name);
    catalog->invalidate();
}

void Session::Impl::createSequence(const dialect::Translation &t)
{
    InternalScope scope(*this);
    Statement s;
    int rc = s.prepare(
        db, "INSERT INTO ENGINE_SEQUENCES (NAME, LAST_VALUE, INCREMENT_BY, START_WITH) VALUES (?1, ?2 - ?3, ?3, ?2)");
    if (rc != SQLITE_OK)
        throwSqlite(rc);
    const std::string name = sequenceFullName(t.sequenceName);
    sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    sqlite3_bind_int64(s, 2, t.sequenceStart);
    sqlite3_bind_int64(s, 3, t.sequenceIncrement == 0 ? 1 : t.sequenceIncrement);
    rc = sqlite3_step(s);
    if ((rc & 0xff) == SQLITE_CONSTRAINT)
        throw Error("ORA-00955: name is already used by an existing object", 955);
    if (rc != SQLITE_DONE)
        throwSqlite(rc);
    catalog->invalidate();
}

} // namespace engine
