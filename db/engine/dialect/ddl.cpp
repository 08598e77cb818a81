// Definitions: CREATE [GLOBAL TEMPORARY] TABLE / INDEX / VIEW / SEQUENCE,
// DROP, ALTER TABLE, TRUNCATE, COMMENT ON.
//
// Column types keep their Oracle names where SQLite's type affinity reads
// them right (VARCHAR2 -> text, NUMBER -> numeric, DATE -> numeric: dates are
// day numbers), so the declared type still tells the engine a DATE column.

#include "db/engine/dialect/parser.h"

#include <algorithm>
#include <charconv>

namespace engine::dialect::detail {

namespace {

// Returns the text before the first dot, or an empty string when there is none: "HR.EMP" gives
// "HR", "EMP" gives "", and "A.B.C" gives "A".
std::string schemaOf(const std::string &full)
{
    const auto dot = full.find('.');
    return dot == std::string::npos ? std::string() : full.substr(0, dot);
}

// Joins schema and name with a dot, and an empty schema leaves the name as it is. So
// qualified(schemaOf("HR.EMP"), "PK") is "HR.PK", while qualified(schemaOf("EMP"), "PK") is just
// "PK".
std::string qualified(const std::string &schema, const std::string &name)
{
    return schema.empty() ? name : schema + "." + name;
}

} // namespace

// A name that already has a schema comes back unchanged, and so does any name when not on
// PostgreSQL. Otherwise the catalog's own schema is put in front: "EMP" with own schema "HR"
// becomes "HR.EMP". If the catalog reports no own schema, the bare name stays.
std::string Parser::ownedName(const std::string &dotted) const
{
    if (dotted.find('.') != std::string::npos || !pg())
        return dotted;
    const std::string own = m_catalog.ownSchema();
    return own.empty() ? dotted : own + "." + dotted;
}

// Reads "(" name [, name ...] ")" and returns the names in written order. The loop reads an
// identifier before it looks for a comma, so at least one name is required.
std::vector<std::string> Parser::columnList()
{
    expectOp("(");
    std::vector<std::string> names;
    do
        names.push_back(identifier());
    while (acceptOp(","));
    expectOp(")");
    return names;
}

// Reads an optional sign and then a Number token, and converts the digits with std::from_chars.
// Only one sign is taken: "-" wins, and "+" is tried only when there was no "-". The negation is
// applied after parsing, so "-9223372036854775808" fails because its positive part overflows
// int64.
std::int64_t Parser::signedInteger()
{
    const bool negative = acceptOp("-");
    if (!negative)
        acceptOp("+");
    const Token &t = peek();
    std::int64_t value = 0;
    const char *begin = t.text.data();
    const char *end = begin + t.text.size();
    if (t.kind != Tok::Number)
        syntax(2017, "integer value required");
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole token must convert. "1.5" stops at the dot (ptr != end), and a value beyond
    // int64's range sets ec. Both are reported with the range message rather than the
    // integer-required one.
    if (ec != std::errc() || ptr != end)
        syntax(4001, "sequence parameter must be an integer within range");
    take();
    return negative ? -value : value;
}

// Skips storage and physical clauses in any order and any number. It returns at the first token
// that no branch recognises and leaves that token unread for the caller. Nothing is added to the
// translated SQL.
void Parser::physicalOptions()
{
    // Storage attributes mean nothing to SQLite and change no result.
    for (;;) {
        if (acceptKw("TABLESPACE")) {
            identifier();
        } else if (acceptKw("PCTFREE") || acceptKw("PCTUSED") || acceptKw("INITRANS") || acceptKw("MAXTRANS")) {
            if (peek().kind != Tok::Number)
                syntax(2017, "integer value required");
            take();
        } else if (acceptKw("STORAGE")) {
            // The STORAGE body is skipped by counting parentheses. Depth starts at 1 for the
            // opening one that was just read, each "(" adds one and each ")" subtracts one, and
            // the token is taken after counting. For "(INITIAL 64K NEXT (1))" the depth goes 1, 2,
            // 1, 0. Running into the end of input first is reported as a missing right
            // parenthesis.
            expectOp("(");
            int depth = 1;
            while (depth > 0) {
                if (peek().kind == Tok::End)
                    syntax(907, "missing right parenthesis");
                if (atOp("("))
                    ++depth;
                else if (atOp(")"))
                    --depth;
                take();
            }
        } else if (acceptKw("PARALLEL") || acceptKw("COMPRESS")) {
            // The degree is optional, so both "PARALLEL 4" and "PARALLEL" are accepted.
            if (peek().kind == Tok::Number)
                take();
        } else if (acceptKw("SEGMENT")) {
            expectKw("CREATION");
            // SEGMENT CREATION must be followed by either IMMEDIATE or DEFERRED.
            if (!acceptKw("IMMEDIATE"))
                expectKw("DEFERRED");
        } else if (acceptKw("COMPUTE")) {
            expectKw("STATISTICS");
        } else if (acceptKw("ORGANIZATION")) {
            // Only heap organization is accepted. Any other word, such as INDEX, is reported as
            // unimplemented, with that word in the message.
            if (!acceptKw("HEAP"))
                unimplemented("ORGANIZATION " + peek().text);
        } else if (acceptKw("LOGGING") || acceptKw("NOLOGGING") || acceptKw("NOCOMPRESS") || acceptKw("CACHE") ||
                   acceptKw("NOCACHE") || acceptKw("MONITORING") || acceptKw("NOMONITORING") ||
                   acceptKw("NOPARALLEL") || acceptKw("ROWDEPENDENCIES") || acceptKw("NOROWDEPENDENCIES") ||
                   acceptKw("ONLINE") || acceptKw("NOSORT") || acceptKw("REVERSE")) {
        } else {
            // The keywords in the empty branch above are flags with no argument and are consumed
            // alone. Anything else ends the options.
            return;
        }
    }
}

// Consumes the state words that follow a constraint until none of them match. ENABLE, VALIDATE,
// RELY, NORELY, NOT DEFERRABLE and INITIALLY IMMEDIATE are read and dropped, because they change
// nothing in the SQL produced. The two-word forms are recognised by looking one token ahead. So a
// lone NOT or INITIALLY is left in place, and a column's "PRIMARY KEY NOT NULL" returns here with
// NOT NULL still unread for columnDefinition.
void Parser::constraintState()
{
    for (;;) {
        if (acceptKw("ENABLE") || acceptKw("VALIDATE") || acceptKw("RELY") || acceptKw("NORELY")) {
        } else if (atKw("DISABLE") || atKw("NOVALIDATE")) {
            // the constraint would exist without being checked
            unimplemented(peek().text + " constraint");
        } else if (atKw("DEFERRABLE") || (atKw("INITIALLY") && atKw("DEFERRED", 1))) {
            // INITIALLY is rejected only when DEFERRED is the next token; INITIALLY IMMEDIATE
            // falls through to its own branch below.
            unimplemented("DEFERRABLE constraint");
        } else if (atKw("NOT") && atKw("DEFERRABLE", 1)) {
            // Both words are taken only after the lookahead has seen the pair NOT DEFERRABLE.
            take();
            take();
        } else if (atKw("INITIALLY") && atKw("IMMEDIATE", 1)) {
            take();
            take();
        } else if (acceptKw("USING")) {
            // USING INDEX is followed only by physical options, which are skipped. The
            // parenthesized CREATE INDEX form is rejected.
            expectKw("INDEX");
            if (atOp("("))
                unimplemented("USING INDEX (CREATE INDEX ...)");
            physicalOptions();
        } else {
            return;
        }
    }
}

// Maps a declared type to its SQLite or PostgreSQL spelling. The type word must be an identifier
// token. An optional parenthesized part holds a precision (a number, or "*" for 38), an optional
// scale that may be negative, and an optional CHAR or BYTE unit that is dropped. For example
// NUMBER(10,-2) gives "NUMBER(10,-2)" on SQLite and "numeric(10,-2)" on PostgreSQL, and
// NUMBER(*,2) gives precision 38.
std::string Parser::dataType()
{
    const Token &typeToken = peek();
    if (typeToken.kind != Tok::Ident)
        syntax(902, "invalid datatype");
    std::string type = take().text;
    // DOUBLE PRECISION is two words and returns before any length part is read.
    if (type == "DOUBLE") {
        expectKw("PRECISION");
        return pg() ? "double precision" : "FLOAT";
    }
    // LONG RAW becomes a binary type and LONG alone a text type. Both return before the
    // parentheses are read.
    if (type == "LONG")
        return acceptKw("RAW") ? (pg() ? "bytea" : "BLOB") : (pg() ? "text" : "CLOB");
    std::string precision;
    std::string scale;
    if (acceptOp("(")) {
        if (acceptOp("*")) {
            precision = "38";
        } else {
            if (peek().kind != Tok::Number)
                syntax(2017, "integer value required");
            precision = take().text;
        }
        if (acceptOp(",")) {
            const bool negative = acceptOp("-");
            if (peek().kind != Tok::Number)
                syntax(2017, "integer value required");
            scale = (negative ? "-" : "") + take().text;
        }
        // VARCHAR2(n CHAR): SQLite keeps no length semantics at all
        if (!acceptKw("CHAR"))
            acceptKw("BYTE");
        expectOp(")");
    }
    // PostgreSQL: Oracle's NUMBER is numeric (decimal, with its precision and
    // scale checked as Oracle checks them), DATE a timestamp to the second,
    // VARCHAR2 a varchar of that length.
    const std::string numeric = pg() ? "numeric" : "NUMBER";
    // NUMBER and its synonyms keep precision and scale when given: NUMBER gives "numeric",
    // NUMBER(5) gives "numeric(5)", and NUMBER(5,2) gives "numeric(5,2)" on PostgreSQL.
    if (type == "NUMBER" || type == "NUMERIC" || type == "DECIMAL" || type == "DEC") {
        if (precision.empty())
            return numeric;
        return numeric + "(" + precision + (scale.empty() ? "" : "," + scale) + ")";
    }
    // Integer names become INTEGER on SQLite and a 38-digit numeric on PostgreSQL.
    if (type == "INTEGER" || type == "INT" || type == "SMALLINT")
        return pg() ? "numeric(38)" : "INTEGER";
    if (type == "FLOAT" || type == "REAL" || type == "BINARY_FLOAT" || type == "BINARY_DOUBLE")
        return pg() ? "double precision" : "FLOAT";
    // A length is required here. Without parentheses the precision is still empty, so a missing
    // left parenthesis is reported. On SQLite NVARCHAR2 keeps its name, and VARCHAR is written as
    // VARCHAR2.
    if (type == "VARCHAR2" || type == "VARCHAR" || type == "NVARCHAR2") {
        if (precision.empty())
            syntax(906, "missing left parenthesis");
        if (pg())
            return "varchar(" + precision + ")";
        return (type == "NVARCHAR2" ? "NVARCHAR2(" : "VARCHAR2(") + precision + ")";
    }
    // A missing length means 1: CHAR gives "CHAR(1)", NCHAR(5) gives "NCHAR(5)" on SQLite, and
    // either gives "char(n)" on PostgreSQL.
    if (type == "CHAR" || type == "NCHAR")
        return (pg() ? std::string("char") : type) + "(" + (precision.empty() ? std::string("1") : precision) + ")";
    if (type == "DATE")
        return pg() ? "timestamp(0)" : type;
    if (type == "BLOB" || type == "RAW")
        return pg() ? "bytea" : "BLOB";
    if (type == "CLOB" || type == "NCLOB")
        return pg() ? "text" : "CLOB";
    // Any other type name, such as TIMESTAMP, is reported at the type token's position as an
    // unimplemented data type.
    syntaxAt(typeToken, 3001, "unimplemented feature: data type " + type);
}

// Builds the SQL of a DEFAULT value. A string or number literal, a number with a sign, and NULL
// are written as they are, and an empty string becomes NULL. Anything else is parsed as an
// additive expression and wrapped in parentheses, so DEFAULT SYSDATE becomes the translation of
// SYSDATE inside "(...)".
std::string Parser::defaultValue()
{
    const Token &t = peek();
    if (t.kind == Tok::String) {
        take();
        return t.text.empty() ? std::string("NULL") : sqlString(t.text);
    }
    if (t.kind == Tok::Number) {
        take();
        return t.text;
    }
    // A sign is folded in only when a number directly follows it: "-5" gives "-5" and "+5" gives
    // "5". A form like "-x" goes to the expression path below.
    if ((t.op("-") || t.op("+")) && peek(1).kind == Tok::Number) {
        take();
        return (t.text == "-" ? "-" : "") + take().text;
    }
    if (acceptKw("NULL"))
        return "NULL";
    // The ON is consumed before DEFAULT ON NULL is reported as unimplemented.
    if (acceptKw("ON"))
        unimplemented("DEFAULT ON NULL");
    // SQLite takes any other default only in parentheses
    return "(" + additive().sql + ")";
}

// Reads the parent table after REFERENCES and returns its SQL, with an optional column list and at
// most one ON DELETE action. Only CASCADE and SET NULL are accepted after ON DELETE. When the
// statement gives no column list, none is written. The temporary-table check runs before the
// parent name is read, and m_temporaryTable is set by createTable.
std::string Parser::referencesClause()
{
    // SQLite would look for the parent in the TEMP schema beside the table.
    if (m_temporaryTable)
        fail(14455, "attempt to create referential integrity constraint on temporary table");
    const Name n = name();
    const Table parent = table(n);
    // DUAL cannot be a parent table.
    if (parent.dual)
        syntaxAt(m_tok[n.firstToken], 903, "invalid table name");
    std::string sql = parent.sql;
    if (atOp("("))
        sql += " (" + identList(columnList()) + ")";
    if (acceptKw("ON")) {
        expectKw("DELETE");
        if (acceptKw("CASCADE")) {
            sql += " ON DELETE CASCADE";
        } else {
            expectKw("SET");
            expectKw("NULL");
            sql += " ON DELETE SET NULL";
        }
    }
    return sql;
}

// Parses one column: its name, its type, and then any mix of DEFAULT clauses and inline
// constraints, each constraint optionally named and followed by state words. The column's SQL
// grows by appending. Every constraint is written into that SQL, but only named ones are recorded
// in constraints, each tied to this column. The loop ends at the first token that starts none of
// these, normally "," or ")".
Parser::ColumnDef Parser::columnDefinition(const std::string &tableFull, std::vector<Constraint> &constraints)
{
    ColumnDef col;
    col.name = identifier();
    col.sql = ident(col.name) + " " + dataType();
    for (;;) {
        // DEFAULT may come before, after or between constraints. It skips constraintState because
        // it is not a constraint.
        if (acceptKw("DEFAULT")) {
            col.sql += " DEFAULT " + defaultValue();
            continue;
        }
        // Identity, virtual, visibility and encryption clauses are reported as unimplemented.
        if (atKw("GENERATED") || atKw("AS") || atKw("VISIBLE") || atKw("INVISIBLE") || atKw("ENCRYPT"))
            unimplemented("column " + peek().text);
        std::string name;
        if (acceptKw("CONSTRAINT"))
            name = identifier();
        const std::string prefix = name.empty() ? std::string() : " CONSTRAINT " + ident(name);
        Constraint c;
        // The constraint gets the table's schema: "CONSTRAINT PK_EMP" on HR.EMP is recorded as
        // "HR.PK_EMP", and on an unqualified table as "PK_EMP".
        c.name = qualified(schemaOf(tableFull), name);
        c.table = tableFull;
        c.columns = {col.name};
        if (acceptKw("NOT")) {
            expectKw("NULL");
            col.sql += prefix + " NOT NULL";
            // notNull keeps a later PRIMARY KEY from adding a second NOT NULL, and it keeps
            // createTable from adding one for a table-level key.
            col.notNull = true;
        } else if (acceptKw("NULL")) {
        } else if (acceptKw("PRIMARY")) {
            expectKw("KEY");
            // Oracle's keys are never NULL; SQLite's (but INTEGER ones) would be
            col.sql += prefix + " PRIMARY KEY" + (col.notNull ? "" : " NOT NULL");
            col.notNull = true;
            c.kind = Constraint::Kind::PrimaryKey;
            if (!name.empty())
                constraints.push_back(c);
        } else if (acceptKw("UNIQUE")) {
            col.sql += prefix + " UNIQUE";
            c.kind = Constraint::Kind::Unique;
            if (!name.empty())
                constraints.push_back(c);
        } else if (acceptKw("REFERENCES")) {
            col.sql += prefix + " REFERENCES " + referencesClause();
            c.kind = Constraint::Kind::ForeignKey;
            if (!name.empty())
                constraints.push_back(c);
        } else if (acceptKw("CHECK")) {
            expectOp("(");
            col.sql += prefix + " CHECK (" + condition().sql + ")";
            expectOp(")");
            c.kind = Constraint::Kind::Check;
            // A check condition can name any columns, so the recorded constraint lists none.
            c.columns.clear();
            if (!name.empty())
                constraints.push_back(c);
        } else if (!name.empty()) {
            // A CONSTRAINT name that is not followed by NOT NULL, NULL, PRIMARY KEY, UNIQUE,
            // REFERENCES or CHECK is an error; "CONSTRAINT C DEFAULT 1" lands here.
            syntax(2253, "constraint specification not allowed here");
        } else {
            break;
        }
        // Each inline constraint may carry its own state words; they are read before the next
        // constraint or the column's end.
        constraintState();
    }
    return col;
}

// Parses one out-of-line constraint, returns its SQL, and records it only when it is named. The
// columns of a PRIMARY KEY are handed back through primaryKey so that createTable can mark those
// columns NOT NULL. A second PRIMARY KEY in the same table overwrites the first list.
std::string Parser::tableConstraint(const std::string &tableFull, std::vector<Constraint> &constraints,
                                    std::vector<std::string> &primaryKey)
{
    std::string name;
    if (acceptKw("CONSTRAINT"))
        name = identifier();
    std::string sql = name.empty() ? std::string() : "CONSTRAINT " + ident(name) + " ";
    Constraint c;
    c.name = qualified(schemaOf(tableFull), name);
    c.table = tableFull;
    if (acceptKw("PRIMARY")) {
        expectKw("KEY");
        c.kind = Constraint::Kind::PrimaryKey;
        c.columns = columnList();
        primaryKey = c.columns;
        sql += "PRIMARY KEY (" + identList(c.columns) + ")";
    } else if (acceptKw("UNIQUE")) {
        c.kind = Constraint::Kind::Unique;
        c.columns = columnList();
        sql += "UNIQUE (" + identList(c.columns) + ")";
    } else if (acceptKw("FOREIGN")) {
        expectKw("KEY");
        c.kind = Constraint::Kind::ForeignKey;
        c.columns = columnList();
        expectKw("REFERENCES");
        sql += "FOREIGN KEY (" + identList(c.columns) + ") REFERENCES " + referencesClause();
    } else if (acceptKw("CHECK")) {
        c.kind = Constraint::Kind::Check;
        expectOp("(");
        sql += "CHECK (" + condition().sql + ")";
        expectOp(")");
    } else {
        // Reached when the optional CONSTRAINT name is followed by no constraint kind this code
        // knows, for example "CONSTRAINT C NOT NULL".
        syntax(904, "invalid identifier");
    }
    // The state words are read before the constraint is recorded. A rejected state such as DISABLE
    // therefore stops the parse before anything is pushed.
    constraintState();
    if (!name.empty())
        constraints.push_back(std::move(c));
    return sql;
}

// Translates CREATE TABLE, either with a column list or as a query. The name may have at most two
// parts, and an unqualified name is resolved through ownedName. Column and constraint items are
// collected first and assembled into one CREATE statement at the end. Named constraints are
// gathered in t.constraints along the way.
Translation Parser::createTable(const Name &n, bool temporary)
{
    if (n.parts.size() > 2)
        syntaxAt(m_tok[n.firstToken], 903, "invalid table name");
    Translation t;
    t.kind = Kind::Ddl;
    t.temporary = temporary;
    // This must be set before any column is parsed, because referencesClause reads it from inside
    // columnDefinition and tableConstraint. It is written only here, so it holds the value from
    // the last CREATE TABLE.
    m_temporaryTable = temporary;
    const std::string full = ownedName(n.dotted());
    t.ddlTable = full;
    t.ddlSchema = schemaOf(full);
    // A server keeps each session's copy of a temporary table in the
    // session's own schema, under the name SQLite gives it.
    const std::string sqlName = pg() && temporary ? ident(tableName(full)) : objectSql(full);
    // Both AS and ON directly after a temporary table's name stop here with the AS SELECT message.
    if (temporary && (atKw("AS") || atKw("ON")))
        unimplemented("CREATE GLOBAL TEMPORARY TABLE ... AS SELECT");
    // CREATE TABLE ... AS takes only the query: no column list, constraints or physical options
    // are read on this path.
    if (acceptKw("AS")) {
        t.sql = "CREATE TABLE " + sqlName + " AS " + query(true).sql;
        return t;
    }
    expectOp("(");
    std::vector<ColumnDef> columns;
    std::vector<std::string> constraintsSql;
    std::vector<std::string> primaryKey;
    // A constraint keyword starts a table constraint and anything else a column. The two kinds may
    // be mixed in any order.
    do {
        if (atKw("CONSTRAINT") || atKw("PRIMARY") || atKw("UNIQUE") || atKw("FOREIGN") || atKw("CHECK"))
            constraintsSql.push_back(tableConstraint(full, t.constraints, primaryKey));
        else
            columns.push_back(columnDefinition(full, t.constraints));
    } while (acceptOp(","));
    expectOp(")");
    physicalOptions();
    // A temporary table must state ON COMMIT PRESERVE ROWS; leaving the clause out is rejected
    // just like ON COMMIT DELETE ROWS.
    if (temporary) {
        // Each call commits on its own (auto-commit), so rows deleted at
        // commit would be gone before the statement that reads them.
        if (!acceptKw("ON"))
            unimplemented("ON COMMIT DELETE ROWS (the default of a temporary table; write ON COMMIT PRESERVE ROWS)");
        expectKw("COMMIT");
        if (acceptKw("DELETE")) {
            expectKw("ROWS");
            unimplemented("ON COMMIT DELETE ROWS");
        }
        expectKw("PRESERVE");
        expectKw("ROWS");
        // Physical options may follow the ON COMMIT clause as well as precede it.
        physicalOptions();
    }
    if (atKw("AS"))
        unimplemented("CREATE TABLE (columns) AS SELECT");
    if (atKw("LOB") || atKw("PARTITION") || atKw("CLUSTER"))
        unimplemented(peek().text + " clause of CREATE TABLE");
    // On SQLite, IF NOT EXISTS lets the statement run again when the temporary table already
    // exists; the PostgreSQL form has no such clause.
    t.sql = (temporary ? (pg() ? "CREATE TEMP TABLE " : "CREATE TEMP TABLE IF NOT EXISTS ") : "CREATE TABLE ") +
            sqlName + " (";
    bool first = true;
    // Columns of a table-level primary key gain NOT NULL here, because that key is known only
    // after every item has been read. "(ID NUMBER, CONSTRAINT PK PRIMARY KEY (ID))" gives "ID
    // NUMBER NOT NULL, CONSTRAINT ... PRIMARY KEY (ID)". Names are compared as exact strings.
    for (auto &col : columns) {
        if (!col.notNull && std::find(primaryKey.begin(), primaryKey.end(), col.name) != primaryKey.end())
            col.sql += " NOT NULL";
        t.sql += (first ? "" : ", ") + col.sql;
        first = false;
    }
    // Table constraints are written after all columns whatever their written order, which is the
    // order SQLite's grammar asks for.
    for (const auto &c : constraintsSql) {
        t.sql += (first ? "" : ", ") + c;
        first = false;
    }
    t.sql += ")";
    return t;
}

// Translates CREATE [UNIQUE | BITMAP] INDEX; the caller has already consumed UNIQUE or BITMAP. The
// target table is resolved through table(), and DUAL or a three-part index name is rejected. Each
// key is a full expression with an optional ASC or DESC. A unique index whose keys are all plain
// columns is also recorded as a Unique constraint named after the index.
Translation Parser::createIndex(bool unique)
{
    expectKw("INDEX");
    const Name indexName = name();
    expectKw("ON");
    const Name tableWritten = name();
    const Table target = table(tableWritten);
    if (target.dual || indexName.parts.size() > 2)
        syntaxAt(m_tok[indexName.firstToken], 903, "invalid table name");
    // When the table does not resolve to a full name, the name as written is used.
    const std::string tableFull = target.full.empty() ? tableWritten.dotted() : target.full;
    // An index lives in its table's schema unless the statement names one.
    const std::string full =
        indexName.parts.size() == 2 ? indexName.dotted() : qualified(schemaOf(tableFull), indexName.parts[0]);
    expectOp("(");
    std::string cols;
    Constraint c;
    c.kind = Constraint::Kind::Unique;
    c.name = full;
    c.table = tableFull;
    // Any key that is not a bare column, such as UPPER(NAME) or a "+NAME" key, clears this flag,
    // and then no constraint is recorded.
    bool plainColumns = true;
    do {
        const Expr e = condition();
        if (e.column)
            c.columns.push_back(e.columnName);
        else
            plainColumns = false;
        cols += (cols.empty() ? "" : ", ") + e.sql;
        if (acceptKw("DESC"))
            cols += " DESC";
        else if (acceptKw("ASC"))
            cols += " ASC";
    } while (acceptOp(","));
    expectOp(")");
    physicalOptions();
    Translation t;
    t.kind = Kind::Ddl;
    t.ddlTable = tableFull;
    // PostgreSQL keeps an index in its table's schema and takes only its name.
    const std::string indexSql = pg() ? ident(full.substr(full.find('.') + 1)) : ident(tableName(full));
    t.sql = std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + indexSql + " ON " + target.sql + " (" +
            cols + ")";
    if (unique && plainColumns)
        t.constraints.push_back(std::move(c));
    return t;
}

// Translates CREATE [OR REPLACE] VIEW with an optional column list. OR REPLACE becomes a DROP VIEW
// IF EXISTS in front of the CREATE VIEW, so t.sql then holds two statements separated by "; ".
// WITH READ ONLY after the query is accepted and dropped, and WITH CHECK OPTION is rejected.
Translation Parser::createView(bool orReplace)
{
    expectKw("VIEW");
    const Name n = name();
    if (n.parts.size() > 2)
        syntaxAt(m_tok[n.firstToken], 903, "invalid table name");
    const std::string full = ownedName(n.dotted());
    const std::string sqlName = objectSql(full);
    std::string columns;
    if (atOp("("))
        columns = "(" + identList(columnList()) + ")";
    expectKw("AS");
    const Query q = query(true);
    if (acceptKw("WITH")) {
        if (acceptKw("READ")) {
            expectKw("ONLY"); // SQLite views cannot be written at all
        } else {
            unimplemented("WITH CHECK OPTION");
        }
    }
    Translation t;
    t.kind = Kind::Ddl;
    t.ddlSchema = schemaOf(full);
    if (orReplace)
        t.sql = "DROP VIEW IF EXISTS " + sqlName + "; ";
    t.sql += "CREATE VIEW " + sqlName + columns + " AS " + q.sql;
    return t;
}

// Collects a sequence's name, start and increment into the translation without producing any SQL.
// Clauses come in any order, and a repeated clause overrides the earlier one: START WITH 5 START
// WITH 7 keeps 7. An increment of zero fails. MINVALUE, MAXVALUE and CACHE read a number
// (optionally negative) and discard it. The name is kept as written and is not passed through
// ownedName.
Translation Parser::createSequence()
{
    expectKw("SEQUENCE");
    const Name n = name();
    if (n.parts.size() > 2)
        syntaxAt(m_tok[n.firstToken], 903, "invalid sequence name");
    Translation t;
    t.kind = Kind::CreateSequence;
    t.sequenceName = n.dotted();
    bool startGiven = false;
    for (;;) {
        if (acceptKw("START")) {
            expectKw("WITH");
            t.sequenceStart = signedInteger();
            startGiven = true;
        } else if (acceptKw("INCREMENT")) {
            expectKw("BY");
            t.sequenceIncrement = signedInteger();
            if (t.sequenceIncrement == 0)
                fail(4002, "INCREMENT must be a non-zero integer");
        } else if (acceptKw("MINVALUE") || acceptKw("MAXVALUE") || acceptKw("CACHE")) {
            // accepted and not kept: numbering here is never cached and never reaches a bound
            acceptOp("-");
            if (peek().kind != Tok::Number)
                syntax(2017, "integer value required");
            take();
        } else if (acceptKw("NOMINVALUE") || acceptKw("NOMAXVALUE") || acceptKw("NOCACHE") || acceptKw("CYCLE") ||
                   acceptKw("NOCYCLE") || acceptKw("ORDER") || acceptKw("NOORDER") || acceptKw("KEEP") ||
                   acceptKw("NOKEEP") || acceptKw("SCALE") || acceptKw("NOSCALE") || acceptKw("GLOBAL") ||
                   acceptKw("SESSION")) {
        } else {
            break;
        }
    }
    // A descending sequence starts at its top (-1) when no start is given.
    if (!startGiven && t.sequenceIncrement < 0)
        t.sequenceStart = -1;
    return t;
}

// Dispatches on the word after CREATE. OR REPLACE is allowed only for views, and FORCE or NOFORCE
// only directly before VIEW; both are dropped. After the sub-parser returns, the statement's end
// is checked, and then any bind variable gathered anywhere in it, for example in a DEFAULT or
// CHECK, fails the whole statement. Every translation returned here is marked as writing.
Translation Parser::createStatement()
{
    expectKw("CREATE");
    bool orReplace = false;
    if (acceptKw("OR")) {
        expectKw("REPLACE");
        orReplace = true;
    }
    if (acceptKw("FORCE") || acceptKw("NOFORCE")) {
        if (!atKw("VIEW"))
            syntax(905, "missing keyword (expected VIEW)");
    }
    Translation t;
    // VIEW is tested first so that OR REPLACE can reach createView. Any other kind after OR
    // REPLACE is rejected on the next branch.
    if (atKw("VIEW")) {
        t = createView(orReplace);
    } else if (orReplace) {
        unimplemented("CREATE OR REPLACE " + peek().text);
    } else if (acceptKw("TABLE")) {
        t = createTable(name());
    } else if (acceptKw("UNIQUE")) {
        t = createIndex(true);
    } else if (acceptKw("BITMAP") || atKw("INDEX")) {
        t = createIndex(false);
    } else if (atKw("SEQUENCE")) {
        // SEQUENCE is only looked at here, because createSequence expects the keyword itself.
        t = createSequence();
    } else if (acceptKw("GLOBAL")) {
        expectKw("TEMPORARY");
        expectKw("TABLE");
        t = createTable(name(), true);
    } else if (atKw("PRIVATE")) {
        unimplemented("PRIVATE temporary tables");
    } else if (atKw("PUBLIC")) {
        unimplemented("CREATE PUBLIC " + peek(1).text);
    } else {
        unimplemented("CREATE " + (peek().kind == Tok::End ? std::string() : peek().text));
    }
    finishStatement();
    if (!m_top.binds.empty())
        fail(1027, "bind variables not allowed for data definition operations");
    t.writes = true;
    return t;
}

// Translates DROP TABLE, VIEW, INDEX and SEQUENCE. Tables and views are resolved through table()
// and DUAL is rejected. Only a dropped table sets ddlTable. CASCADE CONSTRAINTS and, for tables
// only, PURGE are accepted and dropped. DROP SEQUENCE produces no SQL: it only names the sequence,
// resolved through the catalog, or as written when that lookup fails.
Translation Parser::dropStatement()
{
    expectKw("DROP");
    Translation t;
    t.kind = Kind::Ddl;
    // TABLE is consumed by the test, while VIEW is only looked at. The next line consumes VIEW,
    // and its result tells the two cases apart.
    if (acceptKw("TABLE") || atKw("VIEW")) {
        const bool view = acceptKw("VIEW");
        const Name n = name();
        const Table target = table(n);
        if (target.dual)
            syntaxAt(m_tok[n.firstToken], 903, "invalid table name");
        t.sql = std::string(view ? "DROP VIEW " : "DROP TABLE ") + target.sql;
        if (!view)
            t.ddlTable = target.full.empty() ? n.dotted() : target.full;
        // CASCADE must be followed by CONSTRAINTS. The check is not limited to tables.
        if (acceptKw("CASCADE"))
            expectKw("CONSTRAINTS");
        if (!view)
            acceptKw("PURGE");
    } else if (acceptKw("INDEX")) {
        const Name n = name();
        if (n.parts.size() > 2)
            syntaxAt(m_tok[n.firstToken], 903, "invalid index name");
        // An index name is limited to two parts and is not resolved against the catalog.
        t.sql = "DROP INDEX " + objectSql(n.dotted());
    } else if (acceptKw("SEQUENCE")) {
        const Name n = name();
        t.kind = Kind::DropSequence;
        const auto full = m_catalog.resolveSequence(n.written());
        t.sequenceName = full ? *full : n.dotted();
    } else {
        unimplemented("DROP " + (peek().kind == Tok::End ? std::string() : peek().text));
    }
    finishStatement();
    t.writes = true;
    return t;
}

// Translates ALTER TABLE with ADD column(s), RENAME COLUMN, RENAME TO, or DROP COLUMN. Any other
// action, and any other ALTER, is rejected. As in CREATE, bind variables anywhere in the statement
// are refused after its end has been checked.
Translation Parser::alterStatement()
{
    expectKw("ALTER");
    if (!atKw("TABLE"))
        unimplemented("ALTER " + (peek().kind == Tok::End ? std::string() : peek().text));
    take();
    const Name n = name();
    const Table target = table(n);
    if (target.dual)
        syntaxAt(m_tok[n.firstToken], 903, "invalid table name");
    const std::string full = target.full.empty() ? n.dotted() : target.full;
    Translation t;
    t.kind = Kind::Ddl;
    t.ddlTable = full;
    const std::string prefix = "ALTER TABLE " + target.sql;
    if (acceptKw("ADD")) {
        // Out-of-line constraints cannot be added, so only column definitions follow ADD.
        if (atKw("CONSTRAINT") || atKw("PRIMARY") || atKw("UNIQUE") || atKw("FOREIGN") || atKw("CHECK"))
            unimplemented("ALTER TABLE ADD CONSTRAINT");
        // With parentheses, each column becomes its own ALTER TABLE ... ADD COLUMN statement,
        // joined with "; ". "ADD (A NUMBER, B DATE)" gives two statements. Without parentheses
        // exactly one column is read.
        const bool parenthesized = acceptOp("(");
        do {
            const ColumnDef col = columnDefinition(full, t.constraints);
            t.sql += (t.sql.empty() ? "" : "; ") + prefix + " ADD COLUMN " + col.sql;
        } while (parenthesized && acceptOp(","));
        if (parenthesized)
            expectOp(")");
    } else if (acceptKw("RENAME")) {
        if (acceptKw("COLUMN")) {
            const std::string from = identifier();
            expectKw("TO");
            t.sql = prefix + " RENAME COLUMN " + ident(from) + " TO " + ident(identifier());
        } else {
            expectKw("TO");
            const std::string to = identifier();
            // On PostgreSQL the new name is written bare. On SQLite it is first qualified with the
            // table's schema and then passed through tableName: RENAME TO NEW on HR.EMP uses
            // tableName("HR.NEW").
            t.sql = prefix + " RENAME TO " + (pg() ? ident(to) : ident(tableName(qualified(schemaOf(full), to))));
        }
    } else if (atKw("DROP") && atKw("COLUMN", 1)) {
        take();
        take();
        t.sql = prefix + " DROP COLUMN " + ident(identifier());
    } else {
        unimplemented("ALTER TABLE " + (peek().kind == Tok::End ? std::string() : peek().text));
    }
    finishStatement();
    if (!m_top.binds.empty())
        fail(1027, "bind variables not allowed for data definition operations");
    t.writes = true;
    return t;
}

// Translates TRUNCATE TABLE into a DELETE FROM the resolved table. An optional DROP or REUSE [ALL]
// STORAGE is accepted and dropped, and STORAGE is required once DROP or REUSE is present.
Translation Parser::truncateStatement()
{
    expectKw("TRUNCATE");
    expectKw("TABLE");
    const Name n = name();
    const Table target = table(n);
    if (target.dual)
        syntaxAt(m_tok[n.firstToken], 903, "invalid table name");
    if (acceptKw("DROP") || acceptKw("REUSE")) {
        acceptKw("ALL");
        expectKw("STORAGE");
    }
    finishStatement();
    Translation t;
    t.kind = Kind::Ddl;
    t.sql = "DELETE FROM " + target.sql;
    t.writes = true;
    return t;
}

// Parses COMMENT ON TABLE, COLUMN or VIEW name IS 'text' and returns a Ddl translation with no
// SQL. The name is read but not resolved, so "EMP.ENAME" for a column is taken as one dotted name.
// The comment text must be a string literal token.
Translation Parser::commentStatement()
{
    // Comments on tables and columns are documentation only.
    expectKw("COMMENT");
    expectKw("ON");
    if (!acceptKw("TABLE") && !acceptKw("COLUMN") && !acceptKw("VIEW"))
        unimplemented("COMMENT ON " + (peek().kind == Tok::End ? std::string() : peek().text));
    name();
    expectKw("IS");
    if (peek().kind != Tok::String)
        syntax(1780, "string literal required");
    take();
    finishStatement();
    Translation t;
    t.kind = Kind::Ddl;
    return t;
}

} // namespace engine::dialect::detail
