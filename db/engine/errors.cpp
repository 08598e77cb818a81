// SQLite failures in Oracle's words. The station's error translation (and the
// operators' support staff) know Oracle's texts and constraint names, so a
// unique violation names its constraint as Oracle would: "SCHEMA.NAME".
#include "db/engine/errors.h"

#include "db/engine/session_impl.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace engine {

namespace {

// One lexical unit of SQL text for the constraint scan. Words and quoted names become identifiers,
// each string literal collapses to a single "'" token, and any other character stands alone.
struct Token {
    std::string text; // identifiers upper case unless quoted
    // True for words and quoted names. It is false for punctuation and for the marker that
    // replaces a string literal, so keyword checks through is() can never match inside a literal
    // or a symbol.
    bool ident = false;
};

// Splits SQL into tokens, dropping whitespace and both comment styles. An unterminated block
// comment or quoted name runs to the end of the text. Example: `CREATE TABLE "t" (a INT` yields
// CREATE, TABLE, t (quoted, so its case is kept), "(", A, INT.
std::vector<Token> tokenize(std::string_view sql)
{
    std::vector<Token> out;
    std::size_t i = 0;
    const std::size_t n = sql.size();
    // Bytes at or above 0x80 count as identifier characters, so UTF-8 names stay whole tokens.
    auto identChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
               c == '#' || static_cast<unsigned char>(c) >= 0x80;
    };
    while (i < n) {
        const char c = sql[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            // A line comment ends at the newline, which the next pass then skips as whitespace.
            while (i < n && sql[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const auto end = sql.find("*/", i + 2);
            // An unclosed block comment swallows the rest of the text.
            i = end == std::string_view::npos ? n : end + 2;
        } else if (c == '"' || c == '`' || c == '[') {
            // Square brackets close with ']'; double quotes and backticks close with themselves.
            const char close = c == '[' ? ']' : c;
            std::string text;
            ++i;
            while (i < n) {
                if (sql[i] == close) {
                    // A doubled closing quote inside a quoted name is one literal quote character.
                    // Brackets have no such escape, so the first ']' always ends the name.
                    if (close != ']' && i + 1 < n && sql[i + 1] == close) {
                        text += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += sql[i++];
            }
            // Quoted names keep their case, unlike bare words, which are upper-cased.
            out.push_back({text, true});
        } else if (c == '\'') {
            ++i;
            while (i < n) {
                if (sql[i] == '\'') {
                    // Two single quotes in a row are an escaped quote and do not end the literal.
                    if (i + 1 < n && sql[i + 1] == '\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            // The literal's content is discarded and only a marker remains, so commas and
            // parentheses inside strings cannot disturb the item and column splitting.
            out.push_back({"'", false});
        } else if (identChar(c)) {
            const std::size_t b = i;
            while (i < n && identChar(sql[i]))
                ++i;
            // Bare words are upper-cased, so the keyword comparisons in is() are exact string
            // compares.
            out.push_back({upperAscii(sql.substr(b, i - b)), true});
        } else {
            // Any other character, including "(", ")" and ",", becomes a one-character
            // non-identifier token.
            out.push_back({std::string(1, c), false});
            ++i;
        }
    }
    return out;
}

// True only when t[i] exists, is an identifier and equals word exactly. Since words are already
// upper case, word must be too. An index past the end returns false rather than reading out of
// range.
bool is(const std::vector<Token> &t, std::size_t i, const char *word)
{
    return i < t.size() && t[i].ident && t[i].text == word;
}

// Identifiers inside "( a, b )" starting at t[i] == "("; i ends after ")".
std::vector<std::string> columnList(const std::vector<Token> &t, std::size_t &i)
{
    std::vector<std::string> cols;
    // Without an opening parenthesis at i, the list is empty and i is left unchanged.
    if (i >= t.size() || t[i].text != "(")
        return cols;
    ++i;
    // Nested parentheses, as in type sizes or CHECK expressions, are skipped. Only the first
    // identifier of each top-level item is kept, so "(a DESC, b)" yields A and B.
    int depth = 1;
    bool expectName = true;
    while (i < t.size() && depth > 0) {
        const auto &tok = t[i++];
        if (tok.text == "(") {
            ++depth;
        } else if (tok.text == ")") {
            --depth;
        } else if (depth == 1 && tok.text == ",") {
            expectName = true;
        } else if (depth == 1 && tok.ident && expectName) {
            cols.push_back(tok.text);
            expectName = false;
        }
    }
    return cols;
}

// Parses the kind of constraint that starts at t[i] (after its name).
void constraintBody(const std::vector<Token> &t, std::size_t i, const std::string &name, const std::string &column,
                    std::vector<TableConstraint> &out)
{
    // Recognises the kind from the leading keyword and steps past it: two tokens for PRIMARY KEY
    // and FOREIGN KEY, one for UNIQUE. REFERENCES, CHECK and NOT leave i where it is. An unknown
    // keyword adds nothing to out.
    TableConstraint c;
    c.name = name;
    if (is(t, i, "PRIMARY")) {
        c.kind = TableConstraint::PrimaryKey;
        i += 2;
    } else if (is(t, i, "UNIQUE")) {
        c.kind = TableConstraint::Unique;
        i += 1;
    } else if (is(t, i, "FOREIGN")) {
        c.kind = TableConstraint::ForeignKey;
        i += 2;
    } else if (is(t, i, "REFERENCES")) {
        c.kind = TableConstraint::ForeignKey;
    } else if (is(t, i, "CHECK")) {
        c.kind = TableConstraint::Check;
    } else if (is(t, i, "NOT")) {
        c.kind = TableConstraint::NotNull;
    } else {
        return;
    }
    // A column-level constraint applies to its own column; a table-level one takes the
    // parenthesised list that follows. For a table-level CHECK this yields the top-level
    // identifiers of the expression, so CHECK (x > 0) gives X.
    if (column.empty())
        c.columns = columnList(t, i);
    else
        c.columns = {column};
    // In a column-level foreign key, other words may come before REFERENCES, so the keyword is
    // searched for. The parent is the token right after it: upper-cased if bare, as written if
    // quoted.
    if (c.kind == TableConstraint::ForeignKey) {
        if (!column.empty())
            while (i < t.size() && !is(t, i, "REFERENCES"))
                ++i;
        if (is(t, i, "REFERENCES") && i + 1 < t.size())
            c.refTable = t[i + 1].text;
    }
    out.push_back(std::move(c));
}

// The part before the first "__", upper-cased, or empty when there is no "__": "hr__emp" gives HR.
std::string schemaOf(const std::string &sqliteTable)
{
    const auto sep = sqliteTable.find("__");
    return sep == std::string::npos ? std::string() : upperAscii(sqliteTable.substr(0, sep));
}

// The part after the first "__", upper-cased, or the whole name when there is none. Both "hr__emp"
// and "emp" give EMP.
std::string objectOf(const std::string &sqliteTable)
{
    const auto sep = sqliteTable.find("__");
    return upperAscii(sep == std::string::npos ? sqliteTable : sqliteTable.substr(sep + 2));
}

// Runs sql with arg bound to ?1 and calls row for each result row. A statement that fails to
// prepare, or a step that fails, just ends the rows without an error, so callers see a partial or
// empty result. SQLITE_TRANSIENT makes SQLite copy the argument.
template<typename F>
void query(sqlite3 *db, const char *sql, const std::string &arg, F &&row)
{
    Statement stmt;
    if (stmt.prepare(db, sql) != SQLITE_OK)
        return;
    sqlite3_bind_text(stmt, 1, arg.data(), static_cast<int>(arg.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        row(stmt.get());
}

// Text of column i, with a NULL read as an empty string.
std::string col(sqlite3_stmt *stmt, int i)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
    return p ? std::string(p) : std::string();
}

// An order-sensitive, case-insensitive comparison: (A, B) matches (a, b) but not (b, a).
bool sameColumns(const std::vector<std::string> &a, const std::vector<std::string> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!equalsIgnoreCase(a[i], b[i]))
            return false;
    return true;
}

// "T.A, T.B" after "UNIQUE constraint failed: " -> table T, columns A, B.
void splitColumns(std::string_view list, std::string &table, std::vector<std::string> &columns)
{
    while (!list.empty()) {
        const auto comma = list.find(", ");
        std::string_view item = list.substr(0, comma);
        // The last dot separates table from column, so a column's own name never includes a dot.
        // Each item with a dot sets table again.
        const auto dot = item.rfind('.');
        if (dot != std::string_view::npos) {
            table = std::string(item.substr(0, dot));
            columns.push_back(upperAscii(item.substr(dot + 1)));
        } else {
            columns.push_back(upperAscii(item));
        }
        if (comma == std::string_view::npos)
            break;
        // Items are separated by exactly a comma and a space.
        list.remove_prefix(comma + 2);
    }
}

// Builds the "SCHEMA.NAME" form. A name that itself contains "__" supplies its own schema.
// Otherwise the schema comes from the table, and a table without one leaves the bare upper-cased
// name. Example: name "uk_emp" with table "hr__emp" gives HR.UK_EMP.
std::string qualify(const std::string &name, const std::string &table)
{
    if (name.find("__") != std::string::npos)
        return schemaOf(name) + "." + objectOf(name);
    const std::string schema = schemaOf(table);
    return schema.empty() ? upperAscii(name) : schema + "." + upperAscii(name);
}

// Upper-cases and joins with a bare comma, the form compared against ENGINE_CONSTRAINTS.COLUMNS:
// {a, b} gives "A,B".
std::string joined(const std::vector<std::string> &columns)
{
    std::string out;
    for (const auto &c : columns) {
        if (!out.empty())
            out += ',';
        out += upperAscii(c);
    }
    return out;
}

// The name the DDL gave the constraint of `kinds` on these columns of the
// SQLite table, as the engine recorded it (ENGINE_CONSTRAINTS).
std::optional<std::string> recordedConstraint(sqlite3 *db, const std::string &table, const char *kinds,
                                              const std::vector<std::string> *columns)
{
    std::optional<std::string> found;
    // Counts every row that passes the column filter. With columns, the last match is returned;
    // without them, the count decides whether the answer is unambiguous.
    int matches = 0;
    Statement stmt;
    // Each row's KIND must occur within the kinds text, so "PU" accepts rows of kind P or kind U.
    // If the statement fails to prepare, nothing is found, and callers fall back to their other
    // sources.
    if (stmt.prepare(db,
                     "SELECT NAME, COLUMNS FROM ENGINE_CONSTRAINTS WHERE TABLE_NAME = ?1 AND instr(?2, KIND) > 0") !=
        SQLITE_OK)
        return std::nullopt;
    // Tables are looked up in dotted form: "hr__emp" is looked up as HR.EMP and "emp" as EMP.
    const std::string full = schemaOf(table).empty() ? objectOf(table) : schemaOf(table) + "." + objectOf(table);
    sqlite3_bind_text(stmt, 1, full.data(), static_cast<int>(full.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, kinds, -1, SQLITE_STATIC);
    // With no columns, every row of a matching kind is a candidate.
    const std::string wanted = columns ? joined(*columns) : std::string();
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (columns && col(stmt, 1) != wanted)
            continue;
        found = col(stmt, 0);
        ++matches;
    }
    // Without columns to tell them apart only a single candidate is certain.
    if (!columns && matches != 1)
        return std::nullopt;
    return found;
}

// Resolves the name in up to three steps, each tried only if the previous one fails. First come
// the recorded P or U constraints on exactly these columns, then a CREATE UNIQUE INDEX on them,
// then a named PRIMARY KEY or UNIQUE in the CREATE TABLE text. If none matches, the table's own
// qualified name is returned.
std::string uniqueConstraintName(sqlite3 *db, const std::string &table, const std::vector<std::string> &columns)
{
    if (auto name = recordedConstraint(db, table, "PU", &columns))
        return *name;
    // An index made by CREATE UNIQUE INDEX carries the name itself.
    std::string found;
    // Origin "c" marks an index made by CREATE INDEX, as opposed to the automatic indexes SQLite
    // builds for UNIQUE and PRIMARY KEY clauses. The first such index whose columns match in order
    // wins; once found is set, later rows are ignored.
    query(db, "SELECT name, origin FROM pragma_index_list(?1) WHERE \"unique\" = 1", table, [&](sqlite3_stmt *s) {
        if (!found.empty())
            return;
        const std::string name = col(s, 0);
        if (col(s, 1) != "c")
            return;
        std::vector<std::string> cols;
        query(db, "SELECT name FROM pragma_index_info(?1) ORDER BY seqno", name,
              [&](sqlite3_stmt *c) { cols.push_back(col(c, 0)); });
        if (sameColumns(cols, columns))
            found = qualify(name, table);
    });
    if (!found.empty())
        return found;
    for (const auto &c : tableConstraints(db, table))
        if ((c.kind == TableConstraint::PrimaryKey || c.kind == TableConstraint::Unique) && !c.name.empty() &&
            sameColumns(c.columns, columns))
            return qualify(c.name, table);
    // When no named constraint matches, the table's qualified name is reported instead, for
    // example HR.EMP.
    return qualify(objectOf(table), table);
}

// Formats the column of a NOT NULL failure as ORA-01400 quotes it. "hr__emp.name" gives
// ("HR"."EMP"."NAME"), and a table without a schema gives ("EMP"."NAME"). Only the first column is
// used.
std::string notNullTarget(std::string_view list)
{
    std::string table;
    std::vector<std::string> cols;
    splitColumns(list, table, cols);
    std::string out = "(\"";
    const std::string schema = schemaOf(table);
    if (!schema.empty())
        out += schema + "\".\"";
    out += objectOf(table) + "\".\"" + (cols.empty() ? std::string() : cols.front()) + "\")";
    return out;
}

} // namespace

// Reads the CREATE TABLE text, letting a temporary table shadow a permanent one, and walks its
// column and constraint list. Unnamed table-level constraints are kept with an empty name.
// Column-level constraints are kept only when introduced by CONSTRAINT name. A table that is not
// found yields empty SQL and so an empty result.
std::vector<TableConstraint> tableConstraints(sqlite3 *db, const std::string &table)
{
    std::vector<TableConstraint> out;
    std::string createSql;
    // A session's temporary table hides a permanent one of its name, as in statements.
    query(db,
          "SELECT sql FROM (SELECT sql, 0 AS k FROM sqlite_temp_master WHERE type = 'table' "
          "AND name = ?1 COLLATE NOCASE UNION ALL SELECT sql, 1 FROM sqlite_master WHERE type = 'table' "
          "AND name = ?1 COLLATE NOCASE) ORDER BY k LIMIT 1",
          table, [&](sqlite3_stmt *s) { createSql = col(s, 0); });
    const auto t = tokenize(createSql);
    std::size_t i = 0;
    // Skips to the first "(" in the text; SQL without one gives no constraints.
    while (i < t.size() && t[i].text != "(")
        ++i;
    if (i >= t.size())
        return out;
    ++i;
    // Items of the column/constraint list, split at top-level commas.
    while (i < t.size()) {
        std::size_t b = i;
        // depth counts parentheses opened inside the current item, so the comma in "DECIMAL(10,2)"
        // or inside a CHECK expression does not split it. An unmatched ")" closes the whole list.
        int depth = 0;
        while (i < t.size()) {
            if (t[i].text == "(")
                ++depth;
            else if (t[i].text == ")") {
                if (depth == 0)
                    break;
                --depth;
            } else if (t[i].text == "," && depth == 0)
                break;
            ++i;
        }
        const std::vector<Token> item(t.begin() + static_cast<std::ptrdiff_t>(b),
                                      t.begin() + static_cast<std::ptrdiff_t>(i));
        if (!item.empty()) {
            // The name is item[1] and the body starts at item[2]. A CONSTRAINT with nothing after
            // its name is ignored.
            if (is(item, 0, "CONSTRAINT") && item.size() > 2) {
                constraintBody(item, 2, item[1].text, {}, out);
            } else if (is(item, 0, "PRIMARY") || is(item, 0, "UNIQUE") || is(item, 0, "FOREIGN") ||
                       is(item, 0, "CHECK")) {
                // An unnamed table-level constraint: the body starts at the first token and the
                // name stays empty.
                constraintBody(item, 0, {}, {}, out);
            } else if (item[0].ident) {
                // A column definition. Each CONSTRAINT inside it adds a constraint on that column,
                // so "b INT CONSTRAINT nn_b NOT NULL CONSTRAINT uk_b UNIQUE" gives NN_B (NotNull)
                // and UK_B (Unique) on B. The bound k + 2 < size guarantees that a name and a body
                // keyword exist after CONSTRAINT.
                for (std::size_t k = 1; k + 2 < item.size(); ++k)
                    if (is(item, k, "CONSTRAINT"))
                        constraintBody(item, k + 2, item[k + 1].text, item[0].text, out);
            }
        }
        // The closing parenthesis of the list ends the scan; any table options after it are
        // ignored.
        if (i < t.size() && t[i].text == ")")
            break;
        ++i;
    }
    return out;
}

// Collects the parent table and the child columns of key fkid, ordered by seq so multi-column keys
// keep their declared order. It then tries, in turn: recorded R constraints on those columns; a
// named FOREIGN KEY in the CREATE TABLE text with the same columns and parent; the table's only
// foreign key if that one is named; and finally the table's qualified name.
std::string foreignKeyName(sqlite3 *db, const std::string &table, int fkid)
{
    std::vector<std::string> cols;
    std::string parent;
    Statement stmt;
    if (stmt.prepare(db, "SELECT \"table\", \"from\" FROM pragma_foreign_key_list(?1) WHERE id = ?2 ORDER BY seq") ==
        SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 2, fkid);
        // Each row is one column pair; the parent table repeats on every row.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            parent = upperAscii(col(stmt, 0));
            cols.push_back(upperAscii(col(stmt, 1)));
        }
    }
    if (auto name = recordedConstraint(db, table, "R", &cols))
        return *name;
    std::vector<TableConstraint> fks;
    for (auto &c : tableConstraints(db, table))
        if (c.kind == TableConstraint::ForeignKey)
            fks.push_back(std::move(c));
    for (const auto &c : fks)
        if (!c.name.empty() && sameColumns(c.columns, cols) && equalsIgnoreCase(c.refTable, parent))
            return qualify(c.name, table);
    // A table's single named foreign key is accepted even when its columns or parent did not
    // match, since there is no other candidate.
    if (fks.size() == 1 && !fks.front().name.empty())
        return qualify(fks.front().name, table);
    return qualify(objectOf(table), table);
}

// Lock conflicts are reported as ORA-00054 with code 54.
Error busyError()
{
    return Error("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired", 54);
}

// Only the first 200 bytes are tokenized. The verb is the first identifier, so leading comments
// and parentheses are skipped, and a statement starting with WITH yields WITH.
std::string statementVerb(std::string_view sqliteSql)
{
    const auto t = tokenize(sqliteSql.substr(0, 200));
    for (const auto &tok : t)
        if (tok.ident)
            return tok.text;
    return {};
}

// Finds the first INSERT, REPLACE, DELETE or UPDATE, steps over INTO/FROM and conflict-clause
// words, and returns the next token: "INSERT OR IGNORE INTO hr__emp" gives HR__EMP. The first
// identifier other than WITH must be the verb; otherwise the result is empty.
std::string targetTable(std::string_view sqliteSql)
{
    const auto t = tokenize(sqliteSql);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (is(t, i, "INSERT") || is(t, i, "REPLACE") || is(t, i, "DELETE")) {
            std::size_t k = i + 1;
            while (k < t.size() &&
                   (is(t, k, "INTO") || is(t, k, "FROM") || is(t, k, "OR") || is(t, k, "IGNORE") ||
                    is(t, k, "REPLACE") || is(t, k, "ABORT") || is(t, k, "FAIL") || is(t, k, "ROLLBACK")))
                ++k;
            return k < t.size() ? t[k].text : std::string();
        }
        if (is(t, i, "UPDATE")) {
            std::size_t k = i + 1;
            // In "UPDATE OR action name", the two conflict words are skipped.
            if (is(t, k, "OR"))
                k += 2;
            return k < t.size() ? t[k].text : std::string();
        }
        if (t[i].ident && !is(t, i, "WITH"))
            break;
    }
    return {};
}

Error sqliteError(sqlite3 *db, int rc, const dialect::Translation *t, const PendingError *pending)
{
    // Maps a SQLite failure to an Oracle error in priority order. A pending function or authorizer
    // error comes first, then a message already in Oracle form, lock conflicts, constraint
    // violations with looked-up names, message patterns and primary codes; anything unrecognised
    // becomes ORA-00600 carrying SQLite's text. With a null db, only the generic text for rc is
    // available. The pending error wins when its text is what SQLite reports, and on any
    // SQLITE_AUTH failure.
    const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // A function's error, or the reason the authorizer refused the statement.
    if (pending && (pending->message == msg || (rc & 0xff) == SQLITE_AUTH))
        return Error(pending->message, pending->code);
    // Text already in Oracle form passes through unchanged, with its code parsed by oraCodeOf.
    if (std::string_view(msg).starts_with("ORA-"))
        return Error(msg, oraCodeOf(msg));

    // Extended result codes keep the primary code in the low byte. The full rc is still compared
    // for SQLITE_CONSTRAINT_FOREIGNKEY below.
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return busyError();
    if (primary == SQLITE_CONSTRAINT) {
        constexpr std::string_view kUnique = "UNIQUE constraint failed: ";
        constexpr std::string_view kNotNull = "NOT NULL constraint failed: ";
        constexpr std::string_view kCheck = "CHECK constraint failed: ";
        if (std::string_view(msg).starts_with(kUnique)) {
            std::string table;
            std::vector<std::string> cols;
            // For example, "UNIQUE constraint failed: hr__emp.id" gives table hr__emp and column
            // ID, whose constraint name is then looked up.
            splitColumns(std::string_view(msg).substr(kUnique.size()), table, cols);
            return Error("ORA-00001: unique constraint (" + uniqueConstraintName(db, table, cols) + ") violated", 1);
        }
        if (std::string_view(msg).starts_with(kNotNull)) {
            const std::string target = notNullTarget(std::string_view(msg).substr(kNotNull.size()));
            // Without the translation, the statement kind is unknown and the insert message is
            // used.
            if (t && statementVerb(t->sql) == "UPDATE")
                return Error("ORA-01407: cannot update " + target + " to NULL", 1407);
            return Error("ORA-01400: cannot insert NULL into " + target, 1400);
        }
        if (std::string_view(msg).starts_with(kCheck)) {
            // SQLite gives a named CHECK by its name and an unnamed one by its expression text. A
            // result containing blanks, parentheses, comparison signs or quotes is treated as an
            // expression. In that case the target table's recorded C constraint is used if there
            // is exactly one, otherwise the table's qualified name.
            std::string name = upperAscii(std::string_view(msg).substr(kCheck.size()));
            const std::string table = t ? targetTable(t->sql) : std::string();
            if (name.find_first_of(" ()=<>'") == std::string::npos)
                name = qualify(name, table);
            else if (auto recorded = table.empty() ? std::nullopt : recordedConstraint(db, table, "C", nullptr))
                name = *recorded;
            else if (!table.empty())
                name = qualify(objectOf(table), table);
            return Error("ORA-02290: check constraint (" + name + ") violated", 2290);
        }
        // The message does not say which foreign key failed, so the target table's qualified name
        // is reported, or "?" when the statement text is unavailable. DELETE maps to the
        // child-record error and every other verb to the parent-key error.
        if (rc == SQLITE_CONSTRAINT_FOREIGNKEY) {
            const std::string table = t ? targetTable(t->sql) : std::string();
            const std::string verb = t ? statementVerb(t->sql) : std::string();
            const std::string name = table.empty() ? std::string("?") : qualify(objectOf(table), table);
            if (verb == "DELETE")
                return Error("ORA-02292: integrity constraint (" + name + ") violated - child record found", 2292);
            return Error("ORA-02291: integrity constraint (" + name + ") violated - parent key not found", 2291);
        }
        // Any other constraint failure keeps SQLite's text under ORA-00001.
        return Error("ORA-00001: " + msg, 1);
    }
    if (std::string_view(msg).starts_with("no such table: ")) {
        return Error("ORA-00942: table or view does not exist", 942);
    }
    // Any "already exists" message, whatever the kind of object, maps to ORA-00955.
    if (msg.find(" already exists") != std::string::npos)
        return Error("ORA-00955: name is already used by an existing object", 955);
    if (std::string_view(msg).starts_with("no such column: ")) {
        // For example, "no such column: foo" gives ORA-00904 "FOO": invalid identifier. Unknown
        // functions below are reported the same way.
        std::string name = msg.substr(std::strlen("no such column: "));
        return Error("ORA-00904: \"" + upperAscii(name) + "\": invalid identifier", 904);
    }
    if (std::string_view(msg).starts_with("wrong number of arguments to function "))
        return Error("ORA-00909: invalid number of arguments", 909);
    if (std::string_view(msg).starts_with("no such function: ")) {
        std::string name = msg.substr(std::strlen("no such function: "));
        return Error("ORA-00904: \"" + upperAscii(name) + "\": invalid identifier", 904);
    }
    if (primary == SQLITE_AUTH)
        return Error("ORA-01031: insufficient privileges", 1031);
    if (primary == SQLITE_READONLY)
        return Error("ORA-16000: database open for read-only access", 16000);
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        return Error("ORA-01578: ORACLE data block corrupted (" + msg + ")", 1578);
    if (primary == SQLITE_FULL)
        return Error("ORA-01653: unable to extend table (" + msg + ")", 1653);
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)
        return Error("ORA-01115: IO error reading block from file (" + msg + ")", 1115);
    if (primary == SQLITE_MISMATCH)
        return Error("ORA-00932: inconsistent datatypes (" + msg + ")", 932);
    if (primary == SQLITE_TOOBIG)
        return Error("ORA-01489: result of string concatenation is too long", 1489);
    if (primary == SQLITE_INTERRUPT)
        return Error("ORA-01013: user requested cancel of current operation", 1013);
    // Checked after the result codes, since SQLite reports syntax errors under the generic
    // SQLITE_ERROR code.
    if (msg.find("syntax error") != std::string::npos || msg.find("incomplete input") != std::string::npos)
        return Error("ORA-00900: invalid SQL statement (" + msg + ")", 900);
    return Error("ORA-00600: internal error code, arguments: [" + msg + "]", 600);
}

} // namespace engine
