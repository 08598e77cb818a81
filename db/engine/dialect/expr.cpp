// Expressions and conditions, with Oracle's precedence: OR, AND, NOT,
// predicates (comparisons, IS NULL, LIKE, BETWEEN, IN, EXISTS), then
// + - || (one level, left to right), then * /, then unary signs.

#include "db/engine/dialect/parser.h"

#include <algorithm>
#include <array>

namespace engine::dialect::detail {

namespace {

// Exact, case-sensitive comparison against the list, so "count" does not match "COUNT".
template<std::size_t N>
bool among(const std::string &s, const std::array<std::string_view, N> &words)
{
    return std::find(words.begin(), words.end(), std::string_view(s)) != words.end();
}

// For the names in this list, call() accepts DISTINCT, UNIQUE or ALL and COUNT(*), and marks the
// innermost block as aggregating when no OVER follows.
constexpr std::array<std::string_view, 9> kAggregates = {"AVG",    "COUNT",    "MAX",    "MIN",    "SUM",
                                                         "STDDEV", "VARIANCE", "MEDIAN", "LISTAGG"};

// Words that end or structure a statement: where an expression should begin,
// they mean the expression is missing.
constexpr std::array<std::string_view, 42> kNotAnExpression = {
    "FROM", "WHERE", "GROUP", "ORDER", "HAVING",  "UNION", "MINUS",   "INTERSECT", "EXCEPT",  "SELECT", "AND",
    "OR",   "THEN",  "ELSE",  "END",   "WHEN",    "BY",    "AS",      "ON",        "JOIN",    "INTO",   "VALUES",
    "SET",  "IS",    "IN",    "LIKE",  "BETWEEN", "FETCH", "OFFSET",  "CONNECT",   "START",   "WITH",   "ASC",
    "DESC", "INNER", "LEFT",  "RIGHT", "FULL",    "CROSS", "NATURAL", "USING",     "DISTINCT"};

// True only for an operator token holding one of the eight comparison spellings. predicate
// rewrites "^=" as "<>" and passes the others through.
bool comparison(const Token &t)
{
    return t.kind == Tok::Op && (t.text == "=" || t.text == "<>" || t.text == "!=" || t.text == "^=" || t.text == "<" ||
                                 t.text == ">" || t.text == "<=" || t.text == ">=");
}

bool anyDate(const std::vector<Expr> &args)
{
    return std::any_of(args.begin(), args.end(), [](const Expr &e) { return e.type == Type::Date; });
}

// The type of a function's result where the arguments tell it.
Type callType(const std::string &name, const std::vector<Expr> &args)
{
    // These functions always give a date, whatever their arguments.
    static constexpr std::array<std::string_view, 5> dates = {"TO_DATE", "ADD_MONTHS", "LAST_DAY", "NEXT_DAY",
                                                              "NEW_TIME"};
    static constexpr std::array<std::string_view, 6> sameAsArguments = {"NVL",   "COALESCE", "GREATEST",
                                                                        "LEAST", "MAX",      "MIN"};
    if (among(name, dates))
        return Type::Date;
    // TRUNC and ROUND follow their first argument: TRUNC(HIREDATE) on a date column is a date,
    // while ROUND(3.7) is not.
    if ((name == "TRUNC" || name == "ROUND") && !args.empty())
        return args[0].type == Type::Date ? Type::Date : Type::Null;
    // A date in any argument makes the result a date, so NVL(D, 0) counts as a date.
    if (among(name, sameAsArguments))
        return anyDate(args) ? Type::Date : Type::Null;
    // Only NVL2's two result arguments count; the first argument is just tested.
    if (name == "NVL2" && args.size() == 3)
        return args[1].type == Type::Date || args[2].type == Type::Date ? Type::Date : Type::Null;
    if (name == "DECODE") {
        // results are the 3rd, 5th, ... arguments, and the last one when the count is even
        for (std::size_t k = 2; k < args.size(); k += 2)
            if (args[k].type == Type::Date)
                return Type::Date;
        if (args.size() >= 4 && args.size() % 2 == 0 && args.back().type == Type::Date)
            return Type::Date;
    }
    // Type::Null here means the result is not known to be a date; it does not mean SQL NULL.
    return Type::Null;
}

// Joins the arguments' SQL with ", "; an empty list gives "".
std::string join(const std::vector<Expr> &args)
{
    std::string r;
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (k)
            r += ", ";
        r += args[k].sql;
    }
    return r;
}

// Builds an Expr from SQL text and a type; the column fields keep the defaults of Expr.
Expr plain(std::string sql, Type type = Type::Null)
{
    Expr e;
    e.sql = std::move(sql);
    e.type = type;
    return e;
}

// Dates and numbers are both REAL in SQLite; where Oracle turns a date into
// text by itself (|| and TO_CHAR without a model) the functions need to be
// told it is a date.
std::string dateMarked(Expr &&e, bool typed)
{
    // Callers pass pg() as typed, so on PostgreSQL a date is never wrapped, and on SQLite only
    // date-typed operands are.
    if (e.type == Type::Date && !typed)
        return "ENGINE_DATE(" + e.sql + ")";
    return std::move(e.sql);
}

} // namespace

bool Parser::isBuiltin(const std::string &name) const
{
    // Oracle's own functions win over a routine of the same name, as on the server.
    static constexpr std::array<std::string_view, 72> builtins = {"ABS",
                                                                  "ACOS",
                                                                  "ADD_MONTHS",
                                                                  "ASCII",
                                                                  "ASIN",
                                                                  "ATAN",
                                                                  "ATAN2",
                                                                  "AVG",
                                                                  "BITAND",
                                                                  "CEIL",
                                                                  "CHR",
                                                                  "COALESCE",
                                                                  "CONCAT",
                                                                  "COS",
                                                                  "COSH",
                                                                  "COUNT",
                                                                  "DECODE",
                                                                  "DENSE_RANK",
                                                                  "EXP",
                                                                  "FIRST_VALUE",
                                                                  "FLOOR",
                                                                  "GREATEST",
                                                                  "INITCAP",
                                                                  "INSTR",
                                                                  "LAG",
                                                                  "LAST_DAY",
                                                                  "LAST_VALUE",
                                                                  "LEAD",
                                                                  "LEAST",
                                                                  "LENGTH",
                                                                  "LN",
                                                                  "LOG",
                                                                  "LOWER",
                                                                  "LPAD",
                                                                  "LTRIM",
                                                                  "MAX",
                                                                  "MEDIAN",
                                                                  "MIN",
                                                                  "MOD",
                                                                  "MONTHS_BETWEEN",
                                                                  "NEXT_DAY",
                                                                  "NULLIF",
                                                                  "NVL",
                                                                  "NVL2",
                                                                  "POWER",
                                                                  "RANK",
                                                                  "REGEXP_INSTR",
                                                                  "REGEXP_LIKE",
                                                                  "REGEXP_REPLACE",
                                                                  "REGEXP_SUBSTR",
                                                                  "REPLACE",
                                                                  "ROUND",
                                                                  "ROW_NUMBER",
                                                                  "RPAD",
                                                                  "RTRIM",
                                                                  "SIGN",
                                                                  "SIN",
                                                                  "SINH",
                                                                  "SQRT",
                                                                  "STDDEV",
                                                                  "SUBSTR",
                                                                  "SUM",
                                                                  "TAN",
                                                                  "TANH",
                                                                  "TO_CHAR",
                                                                  "TO_DATE",
                                                                  "TO_NUMBER",
                                                                  "TRANSLATE",
                                                                  "TRUNC",
                                                                  "UPPER",
                                                                  "VARIANCE",
                                                                  "LISTAGG"};
    // A name matches only in the exact spelling held in the list.
    return among(name, builtins);
}

// Each nested condition, whether in parentheses, arguments, CASE parts or ORDER BY items,
// re-enters here, so one DepthGuard is taken per nesting level.
Expr Parser::condition()
{
    DepthGuard guard(*this);
    return orExpr();
}

// OR chains left to right and writes the SQL flat, without parentheses. AND already binds tighter
// through andExpr, and the target SQL gives AND the same precedence over OR, so "A OR B AND C"
// keeps its meaning. The combined result is neither a date nor a bare column.
Expr Parser::orExpr()
{
    Expr left = andExpr();
    while (acceptKw("OR")) {
        const Expr right = andExpr();
        left.sql += " OR ";
        left.sql += right.sql;
        left.type = Type::Null;
        left.column = false;
    }
    return left;
}

// Like orExpr one level down: operands are NOT-expressions, and the result loses any date type and
// column mark.
Expr Parser::andExpr()
{
    Expr left = notExpr();
    while (acceptKw("AND")) {
        const Expr right = notExpr();
        left.sql += " AND ";
        left.sql += right.sql;
        left.type = Type::Null;
        left.column = false;
    }
    return left;
}

// NOT applies to a single predicate, so "NOT A = 1 AND B = 2" is (NOT A = 1) AND B = 2. The text
// "NOT A = 1" keeps that grouping because NOT binds looser than "=" in the target SQL. Nested NOTs
// recurse, each under its own DepthGuard.
Expr Parser::notExpr()
{
    if (acceptKw("NOT")) {
        DepthGuard guard(*this);
        return plain("NOT " + notExpr().sql);
    }
    return predicate();
}

// Parses one additive expression followed by at most one predicate operator. Comparisons do not
// chain: in "A = B = C" the second "=" is left for the caller. Every predicate result is plain and
// untyped. Without a predicate the additive expression is returned unchanged.
Expr Parser::predicate()
{
    if (acceptKw("EXISTS")) {
        expectOp("(");
        if (!atKw("SELECT") && !atKw("WITH"))
            syntax(928, "missing SELECT keyword");
        const Query q = query(false);
        expectOp(")");
        return plain("EXISTS (" + q.sql + ")");
    }
    Expr left = additive();
    const Token &t = peek();
    if (comparison(t)) {
        take();
        const std::string op = t.text == "^=" ? "<>" : t.text;
        // Comparisons with ANY, SOME or ALL are rejected before the right side is read.
        if (atKw("ANY") || atKw("SOME") || atKw("ALL"))
            unimplemented("comparison with " + peek().text);
        const Expr right = additive();
        return plain(left.sql + " " + op + " " + right.sql);
    }
    if (acceptKw("IS")) {
        const bool negated = acceptKw("NOT");
        // IS must be followed by [NOT] NULL. An identifier such as EMPTY is reported as
        // unimplemented, and any other token as a missing NULL keyword.
        if (!acceptKw("NULL")) {
            if (peek().kind == Tok::Ident)
                unimplemented("IS " + peek().text);
            syntax(908, "missing NULL keyword");
        }
        return plain(left.sql + (negated ? " IS NOT NULL" : " IS NULL"));
    }
    bool negated = false;
    // NOT is consumed only when LIKE, BETWEEN or IN follows it; otherwise it is left for the
    // caller.
    if (atKw("NOT") && (atKw("LIKE", 1) || atKw("BETWEEN", 1) || atKw("IN", 1))) {
        take();
        negated = true;
    }
    const std::string no = negated ? " NOT" : "";
    // The LIKEC, LIKE2 and LIKE4 variants are rejected before plain LIKE is tried.
    if (atKw("LIKEC") || atKw("LIKE2") || atKw("LIKE4"))
        unimplemented(peek().text);
    if (acceptKw("LIKE")) {
        const Expr pattern = additive();
        std::string sql = left.sql + no + " LIKE " + pattern.sql;
        if (acceptKw("ESCAPE"))
            sql += " ESCAPE " + additive().sql;
        return plain(std::move(sql));
    }
    // The bounds are parsed as additive expressions, so the AND between them is BETWEEN's own. In
    // "X BETWEEN 1 AND 2 AND Y = 3", the second AND returns to andExpr.
    if (acceptKw("BETWEEN")) {
        const Expr low = additive();
        expectKw("AND");
        const Expr high = additive();
        return plain(left.sql + no + " BETWEEN " + low.sql + " AND " + high.sql);
    }
    // IN takes either a subquery or a list of full conditions; argumentList requires at least one
    // item.
    if (acceptKw("IN")) {
        expectOp("(");
        std::string list;
        if (atKw("SELECT") || atKw("WITH")) {
            list = query(false).sql;
        } else {
            list = join(argumentList());
        }
        expectOp(")");
        return plain(left.sql + no + " IN (" + list + ")");
    }
    if (negated)
        syntax(905, "missing keyword");
    // The unchanged expression keeps its type and column mark, which is how a bare column reaches
    // createIndex's plain-column test.
    return left;
}

// Parses +, - and || left to right over multiplicative operands, building the result in acc. A run
// of || is gathered in pieces and closed into one call before any + or -. "A || B + C" gives
// ENGINE_CONCAT(A, B) + C, while "A + B || C" puts "A + B" in as the first operand of the call.
Expr Parser::additive()
{
    Expr acc = multiplicative();
    // Oracle's || sits with + and -, and NULL counts as an empty text in it:
    // a run of || becomes one ENGINE_CONCAT(a, b, ...).
    std::vector<std::string> pieces;
    // Turns the gathered operands into a single call and makes that call acc. The result is
    // untyped, so a concatenation is never treated as a date. When nothing was gathered, acc is
    // left alone.
    auto closeConcat = [&] {
        if (pieces.empty())
            return;
        std::string sql = engineFunction("ENGINE_CONCAT") + "(";
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            if (k)
                sql += ", ";
            sql += pieces[k];
        }
        sql += ')';
        pieces.clear();
        acc = plain(std::move(sql));
    };
    for (;;) {
        if (acceptOp("||")) {
            Expr right = multiplicative();
            // The left operand is added only when a run starts, because acc still holds it then.
            // "A || B || C" gives three pieces and one call.
            if (pieces.empty())
                pieces.push_back(dateMarked(std::move(acc), pg()));
            pieces.push_back(dateMarked(std::move(right), pg()));
            continue;
        }
        if (atOp("+") || atOp("-")) {
            // A pending concatenation becomes the left operand of + or -.
            closeConcat();
            const std::string op = take().text;
            const Expr right = multiplicative();
            Type type = Type::Null;
            // date + n, n + date and date - n stay dates; date - date is a number of days
            if (op == "+" && ((acc.type == Type::Date) != (right.type == Type::Date)))
                type = Type::Date;
            // So D + 1, 1 + D and D - 1 are dates, D - D2 is a number, and D + D2 (both dates) is
            // not a date either.
            if (op == "-" && acc.type == Type::Date && right.type != Type::Date)
                type = Type::Date;
            // appended in place: long chains stay linear
            acc.sql += ' ';
            acc.sql += op;
            acc.sql += ' ';
            acc.sql += right.sql;
            acc.type = type;
            acc.column = false;
            continue;
        }
        break;
    }
    // A trailing run such as "A || B" is closed here, once the loop has nothing left to read.
    closeConcat();
    return acc;
}

// Parses * and / left to right over unary operands. Division becomes "* 1.0 /", so "7 / 2" is
// written "7 * 1.0 / 2", and 7 * 1.0 is real before the division. The result is untyped, since
// date arithmetic is recognised only in additive.
Expr Parser::multiplicative()
{
    Expr acc = unary();
    for (;;) {
        if (acceptOp("*")) {
            acc.sql += " * ";
        } else if (acceptOp("/")) {
            // Oracle divides exactly (7/2 = 3.5); SQLite would divide integers as integers.
            acc.sql += " * 1.0 / ";
        } else {
            return acc;
        }
        acc.sql += unary().sql;
        acc.type = Type::Null;
        acc.column = false;
    }
}

Expr Parser::unary()
{
    // A leading "+" is dropped but clears the column mark, so "+NAME" is not a bare column, while
    // the type stays. A "-" gives an untyped result, and "- -5" is written with a space rather
    // than "--5".
    if (atOp("-") || atOp("+")) {
        const bool minus = take().text == "-";
        DepthGuard guard(*this);
        Expr e = unary();
        if (!minus) {
            e.column = false;
            return e;
        }
        // never "--": that would start a comment
        return plain((e.sql.empty() || e.sql[0] != '-' ? "-" : "- ") + e.sql);
    }
    // PRIOR belongs to hierarchical queries, which are rejected here.
    if (atKw("PRIOR"))
        unimplemented("CONNECT BY");
    return primary();
}

// Parses an atom: a literal, a bind, a parenthesized form, a special word, or a name. Special
// words are recognised only as unquoted identifiers; a quoted identifier always goes to nameExpr,
// so "NULL" in quotes is a name.
Expr Parser::primary()
{
    const Token &t = peek();
    switch (t.kind) {
    case Tok::Number:
        take();
        return plain(t.text);
    case Tok::String:
        take();
        // Oracle: the empty text is NULL
        return plain(t.text.empty() ? std::string("NULL") : sqlString(t.text));
    case Tok::Bind:
        take();
        return plain(bindRef(t));
    case Tok::Op:
        // After "(", the content is a subquery, a row of several conditions, or one condition. A
        // subquery with a single select item takes that item's type, so (SELECT HIREDATE ...) + 1
        // stays date arithmetic. A single condition keeps its type.
        if (t.op("(")) {
            take();
            if (atKw("SELECT") || atKw("WITH")) {
                const Query q = query(false);
                expectOp(")");
                return plain("(" + q.sql + ")", q.items.size() == 1 ? q.items[0].type : Type::Null);
            }
            Expr e = condition();
            if (atOp(",")) {
                std::vector<Expr> row{e};
                while (acceptOp(","))
                    row.push_back(condition());
                expectOp(")");
                return plain("(" + join(row) + ")");
            }
            expectOp(")");
            return plain("(" + e.sql + ")", e.type);
        }
        // Any other operator where an expression must start, such as ")" or ",", is a missing
        // expression.
        syntax(936, "missing expression");
    case Tok::End:
        syntax(936, "missing expression");
    case Tok::QuotedIdent:
        return nameExpr();
    case Tok::Ident:
        break;
    }

    // A word followed by "." or "(" is a name or a call. That is why SYSDATE, USER and the other
    // bare words below are recognised only on their own.
    const bool dotted = atOp(".", 1);
    const bool called = atOp("(", 1);
    if (t.text == "NULL") {
        take();
        return plain("NULL");
    }
    if (t.text == "CASE")
        return caseExpr();
    if (!dotted && !called) {
        // SYSDATE and CURRENT_DATE become the engine's date function, typed as a date so that
        // arithmetic on them stays a date.
        if (t.text == "SYSDATE" || t.text == "CURRENT_DATE") {
            take();
            return plain(engineFunction("ENGINE_SYSDATE") + "()", Type::Date);
        }
        if (t.text == "USER") {
            take();
            return plain(engineFunction("ENGINE_USER") + "()");
        }
        if (t.text == "ROWNUM")
            unimplemented("ROWNUM other than as a row limit of a query (WHERE ROWNUM <= n)");
        if (t.text == "SYSTIMESTAMP" || t.text == "CURRENT_TIMESTAMP" || t.text == "LOCALTIMESTAMP")
            unimplemented(t.text);
        if (t.text == "LEVEL" || t.text == "CONNECT_BY_ROOT")
            unimplemented("CONNECT BY");
    }
    // DATE 'text' is a literal read with the model 'YYYY-MM-DD', and it is typed as a date.
    if (t.text == "DATE" && peek(1).kind == Tok::String) {
        take();
        const Token &lit = take();
        return plain(engineFunction("TO_DATE") + "(" + sqlString(lit.text) + ", 'YYYY-MM-DD')", Type::Date);
    }
    if ((t.text == "TIMESTAMP" || t.text == "INTERVAL") && peek(1).kind == Tok::String)
        unimplemented(t.text + " literal");
    // CAST, EXTRACT and TRIM are special only when "(" follows; otherwise they fall through to
    // nameExpr as ordinary names.
    if (called && t.text == "CAST")
        return castExpr();
    if (called && t.text == "EXTRACT")
        return extractExpr();
    if (called && t.text == "TRIM")
        return trimExpr();
    // SQL%ATTR spans three tokens: SQL, "%" and the attribute, which is read by lookahead before
    // any are taken. Outside PL/SQL it fails at SQL. FOUND and NOTFOUND compare the row count with
    // zero, and other attributes are rejected.
    if (t.text == "SQL" && atOp("%", 1)) {
        const Token &attr = peek(2);
        if (!m_plsql)
            syntaxAt(t, 904, "SQL% attributes exist only in PL/SQL blocks");
        take();
        take();
        take();
        const std::string rowcount = engineFunction("ENGINE_ROWCOUNT") + "()";
        if (attr.kw("ROWCOUNT"))
            return plain(rowcount);
        if (attr.kw("FOUND"))
            return plain("(" + rowcount + " > 0)");
        if (attr.kw("NOTFOUND"))
            return plain("(" + rowcount + " = 0)");
        unimplemented("SQL%" + attr.text);
    }
    // A structural keyword where an expression must begin means the expression is missing: "SELECT
    // FROM T" fails here at FROM.
    if (among(t.text, kNotAnExpression))
        syntax(936, "missing expression");
    return nameExpr();
}

// Resolves a name in this order. First come sequence pseudo-columns, then one-part names (builtin,
// routine or database function when called; otherwise a routine, variable or column). Next come
// alias.column, a dotted routine, a dotted variable, SCHEMA.TABLE.COLUMN, and a two-part column
// under an unknown alias. Anything left is an invalid identifier.
Expr Parser::nameExpr()
{
    const Name n = name();
    // The old outer-join marker "(+)" is rejected before it could be read as a call.
    if (atOp("(") && atOp("+", 1) && atOp(")", 2))
        unimplemented("(+) outer join; write LEFT JOIN");
    const bool hasArgs = atOp("(");
    const std::size_t np = n.parts.size();
    const std::string &last = n.parts.back();
    const Token &first = m_tok[n.firstToken];

    // seq.NEXTVAL, schema.seq.CURRVAL
    if (np >= 2 && !n.quoted.back() && (last == "NEXTVAL" || last == "CURRVAL") && !hasArgs) {
        // NEXTVAL or CURRVAL as the last unquoted part, with no arguments, makes the rest of the
        // name a sequence, e.g. SEQ in SEQ.NEXTVAL. A sequence the catalog cannot find is an
        // error.
        Name seq = n;
        seq.parts.pop_back();
        seq.quoted.pop_back();
        const auto full = m_catalog.resolveSequence(seq.written());
        if (!full)
            syntaxAt(first, 2289, "sequence does not exist");
        // Any sequence reference, CURRVAL included, puts the statement in a write transaction.
        m_ctx->writes = true;
        return plain(sequenceCall(last, *full));
    }

    if (np == 1) {
        const std::string &word = n.parts[0];
        if (hasArgs) {
            // CONCAT(a, b) is || with two operands (SQLite 3.40 has no concat())
            if (!n.quoted[0] && word == "CONCAT")
                return call(engineFunction("ENGINE_CONCAT"), word, false);
            // Builtins win only when unquoted, so a quoted name of a builtin can still resolve as
            // a routine. Unknown names with arguments go to the database: lowercased on
            // PostgreSQL, quoted as written on SQLite.
            if (!n.quoted[0] && isBuiltin(word))
                return call(builtinName(word), word, false);
            if (auto routine = m_catalog.resolveRoutine(n.written()))
                return routineCall(*routine, true);
            // Left to the database's own functions (on SQLite the Oracle ones
            // are registered there).
            return call(pg() ? lowerAscii(word) : ident(word), word, false);
        }
        // With no table in scope, a bare word is tried as a routine and then as a variable. In
        // PL/SQL an unresolved word is an error. Outside PL/SQL it becomes a column reference
        // below.
        if (!hasTablesInScope()) {
            // No table could own a column of that name: a function or a variable.
            if (auto routine = m_catalog.resolveRoutine(n.written()))
                return routineCall(*routine, false);
            if (auto variable = m_catalog.resolveVariable(n.written()))
                return plain(variableRead(*variable),
                             m_catalog.variableType(*variable) == Type::Date ? Type::Date : Type::Null);
            if (m_plsql)
                syntaxAt(first, 6550, "PLS-00201: identifier '" + word + "' must be declared");
        }
        // A bare column takes its type from columnType with no qualifier. The column mark and name
        // are what createIndex uses to record unique constraints.
        Expr e = plain(ident(word), columnType("", word));
        e.column = true;
        e.columnName = word;
        return e;
    }

    // alias.column: the statement's own tables come first, as on the server
    if (findAlias(n.parts[0])) {
        // An alias followed by arguments or by more than one further part, as in E.NAME.X, is an
        // invalid identifier.
        if (hasArgs || np > 2)
            syntaxAt(first, 904, "\"" + n.parts[0] + "\".\"" + n.parts[1] + "\": invalid identifier");
        Expr e = plain(ident(n.parts[0]) + "." + ident(n.parts[1]), columnType(n.parts[0], n.parts[1]));
        e.column = true;
        e.columnName = n.parts[1];
        return e;
    }
    const std::string written = n.written();
    // A dotted name that the catalog knows as a routine is called, with or without arguments.
    if (auto routine = m_catalog.resolveRoutine(written))
        return routineCall(*routine, hasArgs);
    if (!hasArgs) {
        if (auto variable = m_catalog.resolveVariable(written))
            return plain(variableRead(*variable),
                         m_catalog.variableType(*variable) == Type::Date ? Type::Date : Type::Null);
        const bool schema = m_catalog.isSchema(n.parts[0]);
        // For SCHEMA.TABLE.COLUMN the schema is dropped and the column is referenced as
        // "TABLE"."COLUMN", so the table must be in the FROM under its own name.
        if (np == 3 && schema) {
            // SCHEMA.TABLE.COLUMN: the table is in the FROM under its own name
            Expr e = plain(ident(n.parts[1]) + "." + ident(n.parts[2]), columnType(n.parts[1], n.parts[2]));
            e.column = true;
            e.columnName = n.parts[2];
            return e;
        }
        if (np == 2 && !schema && hasTablesInScope()) {
            // an alias this reader does not know of (SQLite names the problem if there is one)
            Expr e = plain(ident(n.parts[0]) + "." + ident(n.parts[1]));
            e.column = true;
            e.columnName = n.parts[1];
            return e;
        }
    }
    // The error message quotes each part: HR.X.Y is reported as "HR"."X"."Y": invalid identifier.
    std::string quotedName;
    for (std::size_t k = 0; k < np; ++k)
        quotedName += (k ? ".\"" : "\"") + n.parts[k] + "\"";
    syntaxAt(first, 904, quotedName + ": invalid identifier");
}

Expr Parser::routineCall(const std::string &full, bool hasArgs)
{
    // A routine may write (and a function may draw sequences): run in a write transaction.
    m_ctx->writes = true;
    const std::string fn = routineFunction(full);
    // The result type comes from the catalog on PostgreSQL; on SQLite it stays untyped.
    const Type type = pg() ? m_catalog.routineType(full) : Type::Null;
    if (hasArgs) {
        Expr e = call(fn, full, true);
        e.type = type;
        return e;
    }
    // On PostgreSQL fn is an unclosed call, so ")" alone completes it; on SQLite "()" is appended.
    return plain(fn + (pg() ? ")" : "()"), type);
}

// Reads one or more comma-separated conditions. A name followed by "=>" is named notation and is
// rejected.
std::vector<Expr> Parser::argumentList()
{
    std::vector<Expr> args;
    do {
        if (peek().name() && atOp("=>", 1))
            unimplemented("named arguments (=>)");
        args.push_back(condition());
    } while (acceptOp(","));
    return args;
}

// Writes a call as sqlName(arguments). For a routine on PostgreSQL, sqlName already holds an
// opening call, so arguments follow after ", ": arguments 1 and 2 give sqlName + ", 1, 2)", and
// none gives sqlName + ")". Aggregate handling applies only to builtin names.
Expr Parser::call(const std::string &sqlName, const std::string &oracleName, bool routine)
{
    expectOp("(");
    // A routine's name on PostgreSQL is "estacao.routine_x('NAME'": its
    // arguments follow the name.
    const bool named = routine && pg();
    std::string sql = named ? sqlName : sqlName + "(";
    std::vector<Expr> args;
    const bool aggregate = !routine && among(oracleName, kAggregates);
    // COUNT(*) is recognised only when "*" is directly followed by ")". The "*" is taken here and
    // ")" by the common path below.
    if (aggregate && oracleName == "COUNT" && atOp("*") && atOp(")", 1)) {
        take();
        sql += '*';
    } else if (!atOp(")")) {
        // UNIQUE is written as DISTINCT, and ALL is dropped.
        if (aggregate && (acceptKw("DISTINCT") || acceptKw("UNIQUE")))
            sql += "DISTINCT ";
        else if (aggregate)
            acceptKw("ALL");
        // argumentList returns at least one argument, so args[0] exists below. On SQLite, a date
        // argument of one-argument TO_CHAR, of TRUNC and ROUND, and every date operand of CONCAT
        // is wrapped in ENGINE_DATE.
        args = argumentList();
        // a date column read from a table carries no date mark of its own
        if (!pg() && !routine && args[0].type == Type::Date &&
            ((oracleName == "TO_CHAR" && args.size() == 1) || oracleName == "TRUNC" || oracleName == "ROUND"))
            args[0].sql = "ENGINE_DATE(" + args[0].sql + ")";
        if (!pg() && !routine && oracleName == "CONCAT")
            for (auto &a : args)
                if (a.type == Type::Date)
                    a.sql = "ENGINE_DATE(" + a.sql + ")";
        // For a PostgreSQL routine, the ", " joins the arguments onto the name's opening call.
        sql += (named ? ", " : "") + join(args);
    }
    expectOp(")");
    sql += ')';
    // WITHIN GROUP and KEEP after a call are rejected.
    if (atKw("WITHIN"))
        unimplemented("WITHIN GROUP");
    if (atKw("KEEP"))
        unimplemented("KEEP (DENSE_RANK ...)");
    // With OVER the call is a window function. Otherwise an aggregate marks the innermost open
    // block as aggregating, and outside any block nothing is marked.
    if (atKw("OVER")) {
        sql += " " + overClause();
    } else if (aggregate && !m_blocks.empty()) {
        m_blocks.back().aggregate = true;
    }
    // Routines are untyped. Builtins are typed through callType from their arguments, and COUNT(*)
    // passes an empty list.
    return plain(std::move(sql), routine ? Type::Null : callType(oracleName, args));
}

// Builds OVER (...) from PARTITION BY, ORDER BY (with its NULLS rewriting) and a frame. The frame
// is copied word by word with single spaces until ")": "ROWS BETWEEN UNBOUNDED PRECEDING AND
// CURRENT ROW" passes, while any operator or string in it reports a missing right parenthesis.
std::string Parser::overClause()
{
    expectKw("OVER");
    expectOp("(");
    std::string sql = "OVER (";
    // sep stays empty until a part has been written, so "OVER (ORDER BY X)" gets no space after
    // the parenthesis.
    std::string sep;
    if (acceptKw("PARTITION")) {
        expectKw("BY");
        sql += "PARTITION BY " + join(argumentList());
        sep = " ";
    }
    if (acceptKw("ORDER")) {
        expectKw("BY");
        sql += sep + "ORDER BY " + orderByList();
        sep = " ";
    }
    if (atKw("ROWS") || atKw("RANGE")) {
        // the frame is written alike in both dialects
        while (!atOp(")")) {
            const Token &w = peek();
            if (w.kind != Tok::Ident && w.kind != Tok::Number)
                syntax(907, "missing right parenthesis");
            sql += sep + w.text;
            sep = " ";
            take();
        }
    }
    expectOp(")");
    return sql + ")";
}

// Builds a comma-separated ORDER BY list, with each key a full condition. An explicit NULLS FIRST
// or NULLS LAST is kept as written. Otherwise "X" gives "X NULLS LAST" and "X DESC" gives "X DESC
// NULLS FIRST".
std::string Parser::orderByList()
{
    std::string sql;
    do {
        if (!sql.empty())
            sql += ", ";
        sql += condition().sql;
        bool descending = false;
        if (acceptKw("DESC")) {
            sql += " DESC";
            descending = true;
        } else if (acceptKw("ASC")) {
            sql += " ASC";
        }
        if (acceptKw("NULLS")) {
            if (acceptKw("FIRST"))
                sql += " NULLS FIRST";
            else if (acceptKw("LAST"))
                sql += " NULLS LAST";
            else
                syntax(905, "missing keyword (expected FIRST or LAST)");
        } else {
            // Oracle sorts NULL as the largest value; SQLite as the smallest
            sql += descending ? " NULLS FIRST" : " NULLS LAST";
        }
    } while (acceptOp(","));
    return sql;
}

// Handles both simple CASE (with a selector) and searched CASE; a selector is present when the
// next word is not WHEN. At least one WHEN is required. The result is a date when any THEN or ELSE
// result is a date.
Expr Parser::caseExpr()
{
    expectKw("CASE");
    std::string sql = "CASE";
    Type type = Type::Null;
    if (!atKw("WHEN"))
        sql += " " + condition().sql;
    if (!atKw("WHEN"))
        syntax(905, "missing keyword (expected WHEN)");
    while (acceptKw("WHEN")) {
        sql += " WHEN " + condition().sql;
        expectKw("THEN");
        const Expr result = condition();
        if (result.type == Type::Date)
            type = Type::Date;
        sql += " THEN " + result.sql;
    }
    if (acceptKw("ELSE")) {
        const Expr result = condition();
        if (result.type == Type::Date)
            type = Type::Date;
        sql += " ELSE " + result.sql;
    }
    expectKw("END");
    return plain(sql + " END", type);
}

// Maps CAST onto the builtin conversion functions; the precision's value is read and discarded.
// NUMBER(10,2) becomes ROUND(TO_NUMBER(x), 2), NUMBER(10) rounds to 0 places, NUMBER and FLOAT
// become TO_NUMBER(x), and VARCHAR2(20) becomes TO_CHAR(x) without its length. DATE is accepted
// only for a value already typed as a date; any other target type is unimplemented.
Expr Parser::castExpr()
{
    expectKw("CAST");
    expectOp("(");
    const Expr value = condition();
    expectKw("AS");
    const Token &typeToken = peek();
    const std::string typeName = identifier();
    bool hasPrecision = false;
    std::string scale;
    if (acceptOp("(")) {
        hasPrecision = true;
        // The precision may be a number or "*"; either token is taken on the next line.
        if (peek().kind != Tok::Number && !atOp("*"))
            syntax(2017, "integer value required");
        take();
        if (acceptOp(",")) {
            const bool negative = acceptOp("-");
            if (peek().kind != Tok::Number)
                syntax(2017, "integer value required");
            scale = (negative ? "-" : "") + take().text;
        }
        if (!acceptKw("CHAR"))
            acceptKw("BYTE");
        expectOp(")");
    }
    expectOp(")");
    if (typeName == "NUMBER" || typeName == "NUMERIC" || typeName == "DECIMAL" || typeName == "FLOAT") {
        if (!hasPrecision || typeName == "FLOAT")
            return plain(builtinName("TO_NUMBER") + "(" + value.sql + ")");
        return plain(builtinName("ROUND") + "(" + builtinName("TO_NUMBER") + "(" + value.sql + "), " +
                     (scale.empty() ? "0" : scale) + ")");
    }
    if (typeName == "INTEGER" || typeName == "INT" || typeName == "SMALLINT")
        return plain(builtinName("ROUND") + "(" + builtinName("TO_NUMBER") + "(" + value.sql + "), 0)");
    if (typeName == "VARCHAR2" || typeName == "VARCHAR" || typeName == "NVARCHAR2")
        return plain(builtinName("TO_CHAR") + "(" + value.sql + ")");
    if (typeName == "DATE" && value.type == Type::Date)
        return plain(value.sql, Type::Date);
    syntaxAt(typeToken, 3001, "unimplemented feature: CAST to " + typeName);
}

// Only YEAR, MONTH and DAY are handled, each through a TO_CHAR model and TO_NUMBER: EXTRACT(YEAR
// FROM D) becomes TO_NUMBER(TO_CHAR(D, 'YYYY')).
Expr Parser::extractExpr()
{
    expectKw("EXTRACT");
    expectOp("(");
    const std::string field = identifier();
    expectKw("FROM");
    const Expr value = condition();
    expectOp(")");
    const char *model = field == "YEAR" ? "YYYY" : field == "MONTH" ? "MM" : field == "DAY" ? "DD" : nullptr;
    if (!model)
        unimplemented("EXTRACT(" + field + ")");
    return plain(builtinName("TO_NUMBER") + "(" + builtinName("TO_CHAR") + "(" + value.sql + ", '" + model + "'))");
}

// Handles TRIM(x), TRIM(c FROM x), TRIM(mode FROM x) and TRIM(mode c FROM x). LEADING selects
// LTRIM, TRAILING selects RTRIM, and BOTH or no mode selects TRIM. With a trim character the two
// operands swap places: TRIM(LEADING '0' FROM S) becomes LTRIM(S, '0').
Expr Parser::trimExpr()
{
    expectKw("TRIM");
    expectOp("(");
    std::string fn = "TRIM";
    bool mode = false;
    if (acceptKw("LEADING")) {
        fn = "LTRIM";
        mode = true;
    } else if (acceptKw("TRAILING")) {
        fn = "RTRIM";
        mode = true;
    } else if (acceptKw("BOTH")) {
        mode = true;
    }
    fn = builtinName(fn);
    std::string sql;
    if (mode && acceptKw("FROM")) {
        sql = fn + "(" + condition().sql + ")";
    } else {
        const Expr first = condition();
        // A mode given without FROM is an error, while a plain TRIM(x) needs none.
        if (acceptKw("FROM"))
            sql = fn + "(" + condition().sql + ", " + first.sql + ")";
        else if (mode)
            syntax(905, "missing keyword (expected FROM)");
        else
            sql = fn + "(" + first.sql + ")";
    }
    expectOp(")");
    return plain(std::move(sql));
}

} // namespace engine::dialect::detail
