#pragma once

// The Oracle SQL dialect layer: turns one Oracle statement or anonymous
// block into SQLite statements. It is pure text work: what it needs to know
// about the database (which tables, routines, package variables and sequences
// exist) it asks a Catalog. Translations are cached by the session per
// statement text, so this runs once per distinct text.
//
// Names: a table or view "SCHEMA.NAME" lives in SQLite as SCHEMA__NAME
// (tableName()); a sequence "SCHEMA.NAME" as a row of the engine's sequence
// table; a routine as the SQLite function sqliteFunctionName(full name).
// Unqualified names are resolved through the Catalog (public synonyms).
// Unquoted identifiers are upper-cased; quoted ones are kept as written.
//
// Anything outside the supported subset throws engine::Error naming the
// construct ("ORA-03001: unimplemented feature: CONNECT BY"); text it cannot
// read throws the Oracle error of the case (ORA-00936 missing expression ...)
// with the line and column of the offending token.
//
// What it rewrites, in short: SCHEMA.NAME tables, DUAL, SYSDATE, USER,
// seq.NEXTVAL/CURRVAL, package functions and variables, || (ENGINE_CONCAT),
// '/' as real division, '' as NULL, MINUS, Oracle's NULLS LAST/FIRST defaults
// of ORDER BY, ROWNUM limits and FETCH FIRST (LIMIT), DELETE without FROM,
// the reported column names of a query (explicit aliases), Oracle column
// types in CREATE TABLE, CREATE GLOBAL TEMPORARY TABLE (a TEMP table), and
// anonymous blocks into a list of statements.

#include "db/engine/engine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::dialect {

class Catalog {
public:
    virtual ~Catalog() = default;
    // Full upper-case "SCHEMA.NAME" of the table or view a written name refers to.
    virtual std::optional<std::string> resolveTable(const std::string &written) const = 0;
    virtual std::optional<std::string> resolveSequence(const std::string &written) const = 0;
    virtual std::optional<std::string> resolveRoutine(const std::string &written) const = 0;
    virtual std::optional<std::string> resolveVariable(const std::string &written) const = 0;
    // Known schema names (ORVEK, ORVEK_PCP, ...), upper case.
    virtual bool isSchema(const std::string &name) const = 0;
    // Declared type of a column of a table ("SCHEMA.NAME", column upper case):
    // Date for DATE columns. Lets expressions over date columns (MAX(d),
    // TRUNC(d), d + 1) report a date. Null = unknown.
    virtual Type columnType(const std::string &table, const std::string &column) const
    {
        (void)table;
        (void)column;
        return Type::Null;
    }
    // A session-private table (global temporary table): on a server each
    // session has its own copy, named apart from the permanent tables.
    virtual bool isTemporary(const std::string &table) const
    {
        (void)table;
        return false;
    }
    // What a routine returns and what a package variable holds (Null: a
    // number, or nothing for a procedure). A server needs it to call them.
    virtual Type routineType(const std::string &routine) const
    {
        (void)routine;
        return Type::Null;
    }
    virtual Type variableType(const std::string &variable) const
    {
        (void)variable;
        return Type::Null;
    }
    // The schema an object created without one goes to (Oracle: the user's
    // own). Empty: the name stays as written.
    virtual std::string ownSchema() const { return {}; }
};

// The database the translation is written for: the embedded SQLite engine or
// a PostgreSQL server running the engine's functions (db/engine/server).
enum class Target {
    Sqlite,
    Postgres
};

// "ORVEK_PCP.LOTE_ENTRADA" -> "ORVEK_PCP__LOTE_ENTRADA"
std::string tableName(const std::string &fullName);

// Engine functions the translation emits (registered by the session):
//   ENGINE_NEXTVAL('SCHEMA.SEQ'), ENGINE_CURRVAL('SCHEMA.SEQ')
//   ENGINE_PKGVAR('SCHEMA.PKG.VAR')
//   ENGINE_SYSDATE(), ENGINE_USER()
//   ENGINE_CONCAT(a, b, ...)          (Oracle || and CONCAT: NULL counts as '')
//   ENGINE_DATE(x)                    a date expression whose value carries no date
//                                     mark (a DATE column the Catalog knows of) where
//                                     Oracle turns it into text by itself: in ||, in
//                                     TO_CHAR(x) without a model, and in TRUNC/ROUND
//   ENGINE_ROWCOUNT()                 SQL%ROWCOUNT inside blocks
//   RAISE_APPLICATION_ERROR(n, text)  the block statement of that name
// and the Oracle functions of db/engine/functions (NVL, DECODE, TO_CHAR, ...),
// called by their Oracle names. A routine is called as the SQLite function
// functionName(full name). Date arithmetic needs no function: dates are day
// numbers, so d + 1 and d1 - d2 are plain arithmetic.
//
// The SQL text quotes an identifier only when it must (lower case, SQLite
// keywords); the session should turn off SQLite's double-quoted string
// literals (SQLITE_DBCONFIG_DQS_DML/DDL), so a misspelt quoted name is an
// error as in Oracle and not a string.

enum class Kind {
    Query, // SELECT (rows come back)
    Dml,   // INSERT / UPDATE / DELETE
    Ddl,   // CREATE TABLE / VIEW / INDEX, DROP ...
    CreateSequence,
    Block,   // BEGIN ... END;
    SetRole, // SET ROLE name IDENTIFIED BY password
    Commit,
    Rollback,
    DropSequence, // DROP SEQUENCE name (sequenceName)
};

// A named constraint declared by CREATE TABLE or CREATE UNIQUE INDEX. SQLite
// reports a violation by table and columns ("UNIQUE constraint failed:
// T.A, T.B"); this is what lets the engine name the constraint the Oracle way
// ("ORA-00001: unique constraint (ORVEK_PCP.UK_X) violated").
struct Constraint {
    enum class Kind {
        PrimaryKey,
        Unique,
        Check,
        ForeignKey
    };
    Kind kind = Kind::Unique;
    std::string name;                 // "SCHEMA.NAME" (the table's schema when not qualified)
    std::string table;                // "SCHEMA.NAME" of the table
    std::vector<std::string> columns; // upper case unless quoted; empty for CHECK
};

struct Translation;

// One statement of an anonymous block.
struct BlockStatement {
    enum class Kind {
        Sql,    // DML or a SELECT run for its effect; `sql` holds it
        Call,   // procedure call; `sql` is "SELECT fn(args)"
        Assign, // package variable := expression; `sql` is "SELECT expr", `target` the variable
        If,     // IF condition THEN body [ELSIF ...] [ELSE elseBody] END IF;
                //   `sql` is "SELECT CASE WHEN cond THEN 1 ELSE 0 END" (SQL%ROWCOUNT is
                //   the function ENGINE_ROWCOUNT(), set by the runner after each DML)
        Commit, // COMMIT (inside a block: no effect on atomicity, the block commits at its end)
        Rollback,
        Raise, // RAISE; (re-raises the error being handled) or RAISE_APPLICATION_ERROR(...) as Call
        Null,  // NULL;
    };
    // Nested BEGIN ... END; blocks without a handler are flattened into the
    // enclosing list. `sql` of Sql is a Dml translation; of Call, Assign and If
    // a Query translation of one row and one column.
    Kind kind = Kind::Null;
    std::shared_ptr<const Translation> sql;
    std::string target;
    std::vector<BlockStatement> body;     // If: THEN branch
    std::vector<BlockStatement> elseBody; // If: ELSE branch (ELSIF nests an If here)
};

struct Translation {
    Kind kind = Kind::Query;
    // SQLite text. Bind parameters are written ?1, ?2, ... where ?N takes the
    // value bound to bindNames[N-1]. A Ddl text may hold several statements
    // separated by ';' (CREATE OR REPLACE VIEW drops the old view first), or
    // none at all (COMMENT ON has no effect here).
    std::string sql;
    std::vector<std::string> bindNames; // upper case, without colon, first appearance order
    // The statement draws from a sequence or calls a routine: run it in a write transaction.
    bool writes = false;
    // Query: the reported column names (upper case unless quoted) and the
    // type the expression is known to have (Date for SYSDATE, TO_DATE, TRUNC of a
    // date, date columns...; Null when unknown: the value's own type applies).
    // One entry per select item that is not a star ("*", "T.*"). Every item
    // carries its name as an explicit alias in `sql`, so the SQLite column
    // names are these names too. Without a star the entries line up with the
    // result columns; with one (hasStar) only those before the first star do,
    // and the sizes then always differ.
    std::vector<std::string> columnNames;
    std::vector<Type> columnTypes;
    bool hasStar = false;
    // Ddl: the named constraints it declares.
    std::vector<Constraint> constraints;
    // Ddl: CREATE GLOBAL TEMPORARY TABLE ... ON COMMIT PRESERVE ROWS. `sql`
    // creates the table in the connection's TEMP schema (CREATE TEMP TABLE IF
    // NOT EXISTS); the engine keeps the definition so that every session gets
    // its own private copy, as an Oracle global temporary table gives each
    // session its own rows.
    bool temporary = false;
    // Ddl that creates, alters or drops a table or creates an index on one:
    // "SCHEMA.NAME" of that table (the catalog's name when it knows the table,
    // else as written). Lets the engine follow the changes of temporary tables.
    std::string ddlTable;
    // Ddl and CreateSequence: the schema the definition creates its object in
    // (a server creates a schema it does not have yet).
    std::string ddlSchema;
    // CreateSequence, DropSequence
    // "SCHEMA.NAME": as written for CREATE (upper case unless quoted); for DROP
    // the catalog's full name when it knows the sequence, else as written.
    std::string sequenceName;
    std::int64_t sequenceStart = 1;
    std::int64_t sequenceIncrement = 1;
    // SetRole
    std::string roleName;
    std::string rolePassword; // literal text of IDENTIFIED BY (never logged)
    // Block. Each statement's `sql` is a Translation of its own, with its own
    // bindNames and ?N numbering; the block's bindNames list every name of the
    // whole text. A CALL statement is a Block of one Call.
    std::vector<BlockStatement> body;
    std::vector<BlockStatement> handler; // EXCEPTION WHEN OTHERS THEN ...
    bool hasHandler = false;
};

Translation translate(std::string_view oracleSql, const Catalog &catalog, Target target = Target::Sqlite);

// PostgreSQL names of the engine's objects: "ORVEK_PCP.LOTE_ENTRADA" ->
// "ORVEK_PCP"."LOTE_ENTRADA"; a global temporary table lives in the session's
// temporary schema as pg_temp."ORVEK_PCP__LOTE_ENTRADA".
std::string postgresTable(const std::string &fullName, bool temporary = false);
// An identifier quoted for PostgreSQL ("NAME", with quotes doubled).
std::string postgresIdent(const std::string &name);

// "ORVEK.PKG_ORVEK.GET_EMPRESA" -> "ORVEK__PKG_ORVEK__GET_EMPRESA": the SQLite
// function a routine is registered as (the same rule as
// engine::sqliteFunctionName, kept here so the dialect library stands alone).
std::string functionName(const std::string &fullName);

// The bind names that a statement text declares (for parameter lists), upper
// case, first appearance order; "::" is a literal colon, not a bind.
std::vector<std::string> bindNames(std::string_view oracleSql);

// What scripts and tools need to know of a statement before running it, read
// with the same lexer: the offset of its first token (comments and blanks
// before it skipped; the end of the text when it has none) and its first words
// (keywords and names, upper case, up to `count`, stopping at the first token
// of another kind).
std::size_t statementStart(std::string_view oracleSql);
std::vector<std::string> leadingWords(std::string_view oracleSql, std::size_t count);

} // namespace engine::dialect
