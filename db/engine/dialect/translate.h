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
// construct ("ORA-03001: unimplemented feature: CONNECT BY").

#include "db/engine/engine.h"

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
};

// "ORVEK_PCP.LOTE_ENTRADA" -> "ORVEK_PCP__LOTE_ENTRADA"
std::string tableName(const std::string &fullName);

// Engine functions the translation emits (registered by the session):
//   ENGINE_NEXTVAL('SCHEMA.SEQ'), ENGINE_CURRVAL('SCHEMA.SEQ')
//   ENGINE_PKGVAR('SCHEMA.PKG.VAR')
//   ENGINE_SYSDATE(), ENGINE_USER()
//   ENGINE_CONCAT(a, b, ...)          (Oracle ||: NULL counts as '')
//   ENGINE_DATE_ADD / ENGINE_DATE_DIFF where needed by date arithmetic
// and the Oracle functions of db/engine/functions (NVL, DECODE, TO_CHAR, ...).

enum class Kind {
    Query,          // SELECT (rows come back)
    Dml,            // INSERT / UPDATE / DELETE
    Ddl,            // CREATE TABLE / VIEW / INDEX, DROP ...
    CreateSequence,
    Block,          // BEGIN ... END;
    SetRole,        // SET ROLE name IDENTIFIED BY password
    Commit,
    Rollback,
};

struct Translation;

// One statement of an anonymous block.
struct BlockStatement {
    enum class Kind {
        Sql,        // DML or a SELECT run for its effect; `sql` holds it
        Call,       // procedure call; `sql` is "SELECT fn(args)"
        Assign,     // package variable := expression; `sql` is "SELECT expr", `target` the variable
        If,         // IF condition THEN body [ELSIF ...] [ELSE elseBody] END IF;
                    //   `sql` is "SELECT CASE WHEN cond THEN 1 ELSE 0 END" (SQL%ROWCOUNT is
                    //   the function ENGINE_ROWCOUNT(), set by the runner after each DML)
        Commit,     // COMMIT (inside a block: no effect on atomicity, the block commits at its end)
        Rollback,
        Raise,      // RAISE; (re-raises the error being handled) or RAISE_APPLICATION_ERROR(...) as Call
        Null,       // NULL;
    };
    Kind kind = Kind::Null;
    std::shared_ptr<const Translation> sql;
    std::string target;
    std::vector<BlockStatement> body;       // If: THEN branch
    std::vector<BlockStatement> elseBody;   // If: ELSE branch (ELSIF nests an If here)
};

struct Translation {
    Kind kind = Kind::Query;
    // SQLite text. Bind parameters are written ?1, ?2, ... where ?N takes the
    // value bound to bindNames[N-1].
    std::string sql;
    std::vector<std::string> bindNames;   // upper case, without colon, first appearance order
    // The statement draws from a sequence or calls a routine: run it in a write transaction.
    bool writes = false;
    // Query: the reported column names (upper case unless quoted) and the
    // type the expression is known to have (Date for SYSDATE, TO_DATE, TRUNC of a
    // date, date columns...; Null when unknown: the value's own type applies).
    std::vector<std::string> columnNames;
    // CreateSequence
    std::string sequenceName;       // full name
    std::int64_t sequenceStart = 1;
    std::int64_t sequenceIncrement = 1;
    // SetRole
    std::string roleName;
    std::string rolePassword;       // literal text of IDENTIFIED BY (never logged)
    // Block
    std::vector<BlockStatement> body;
    std::vector<BlockStatement> handler;   // EXCEPTION WHEN OTHERS THEN ...
    bool hasHandler = false;
};

Translation translate(std::string_view oracleSql, const Catalog &catalog);

// The bind names that a statement text declares (for parameter lists), upper
// case, first appearance order; "::" is a literal colon, not a bind.
std::vector<std::string> bindNames(std::string_view oracleSql);

} // namespace engine::dialect
