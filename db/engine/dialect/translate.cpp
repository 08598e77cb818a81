/*
 * Translates one Oracle-dialect SQL statement into SQL for either the PostgreSQL target (`pg()`)
 * or the other target, whose bare names are checked against SQLite keywords. `translate` first
 * tries to read SET ROLE straight from the raw text, so its password is never tokenized. Any other
 * statement is tokenized and handed to `Parser::run`, which dispatches on the first token. The
 * parser keeps a cursor into the token list, a nesting depth guarded by `DepthGuard`, a bind
 * context that numbers binds by first appearance, and a stack of table scopes used to resolve
 * aliases and column types against the catalog. `bindNames`, `statementStart` and `leadingWords`
 * are lighter entry points that only tokenize.
 */
#include "db/engine/dialect/translate.h"

#include "db/engine/dialect/parser.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_set>

namespace engine::dialect {

using namespace detail;

// Flattens a dotted name by replacing each dot with two underscores, so "HR.EMP" becomes
// "HR__EMP". The reserve covers one dot; further dots just grow the string.
std::string tableName(const std::string &fullName)
{
    std::string r;
    r.reserve(fullName.size() + 2);
    for (char c : fullName) {
        if (c == '.')
            r += "__";
        else
            r += c;
    }
    return r;
}

// Same flattening, then upper-cased, so "pkg.fn" becomes "PKG__FN".
std::string functionName(const std::string &fullName)
{
    return upperAscii(tableName(fullName));
}

// Wraps the name in double quotes and doubles any embedded quote, so a"b becomes "a""b". Case is
// kept as given, so the server sees the exact spelling.
std::string postgresIdent(const std::string &name)
{
    std::string r = "\"";
    for (char c : name) {
        if (c == '"')
            r += '"';
        r += c;
    }
    r += '"';
    return r;
}

// Temporary tables go to the pg_temp schema under their flattened name. Other names are split only
// at the first dot: "S.T" gives "S"."T", while "S.T.U" gives "S"."T.U" with the rest quoted as one
// identifier.
std::string postgresTable(const std::string &fullName, bool temporary)
{
    if (temporary)
        return "pg_temp." + postgresIdent(tableName(fullName));
    const auto dot = fullName.find('.');
    if (dot == std::string::npos)
        return postgresIdent(fullName);
    return postgresIdent(fullName.substr(0, dot)) + "." + postgresIdent(fullName.substr(dot + 1));
}

namespace {

// --- SET ROLE, read straight from the text: its password must never reach
// a token, an error message or anything else that might be shown.

bool isWordChar(char c)
{
    // Only ASCII letters, digits, '_', '$' and '#' count, so a word ends at any other byte,
    // including non-ASCII ones.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '#';
}

// Loops so that whitespace and comments may alternate in any order. A line comment stops at its
// newline, which the next whitespace pass eats. An unterminated block comment consumes the rest of
// the text.
std::size_t skipBlanks(std::string_view s, std::size_t i)
{
    for (;;) {
        while (i < s.size() &&
               (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\f' || s[i] == '\v'))
            ++i;
        if (i + 1 < s.size() && s[i] == '-' && s[i + 1] == '-') {
            while (i < s.size() && s[i] != '\n')
                ++i;
        } else if (i + 1 < s.size() && s[i] == '/' && s[i + 1] == '*') {
            const auto end = s.find("*/", i + 2);
            i = end == std::string_view::npos ? s.size() : end + 2;
        } else {
            return i;
        }
    }
}

// Advances i past the word and returns it upper-cased. If i is not on a word character, it returns
// an empty string and leaves i unchanged.
std::string word(std::string_view s, std::size_t &i)
{
    const std::size_t start = i;
    while (i < s.size() && isWordChar(s[i]))
        ++i;
    return upperAscii(s.substr(start, i - start));
}

// Returns nullopt only when the text does not begin with the words SET ROLE, so the caller can
// fall back to the parser. Once those words match, every problem is reported through fail instead.
// Because the text is scanned directly, the password never passes through the tokenizer.
std::optional<Translation> setRole(std::string_view sql)
{
    std::size_t i = skipBlanks(sql, 0);
    if (word(sql, i) != "SET")
        return std::nullopt;
    i = skipBlanks(sql, i);
    if (word(sql, i) != "ROLE")
        return std::nullopt;

    Translation t;
    t.kind = Kind::SetRole;
    i = skipBlanks(sql, i);
    if (i < sql.size() && sql[i] == '"') {
        const auto end = sql.find('"', i + 1);
        // An empty quoted name is rejected with the same code and message as a missing closing
        // quote.
        if (end == std::string_view::npos || end == i + 1)
            fail(1740, "missing double quote in identifier (SET ROLE)");
        // A quoted role name keeps its case; an unquoted one comes back upper-cased from word.
        t.roleName = std::string(sql.substr(i + 1, end - i - 1));
        i = end + 1;
    } else {
        t.roleName = word(sql, i);
        if (t.roleName.empty())
            fail(1919, "role name missing (SET ROLE)");
        // ALL and NONE are checked only for unquoted names, so a quoted "ALL" is taken as an
        // ordinary role name.
        if (t.roleName == "ALL" || t.roleName == "NONE")
            unimplemented("SET ROLE " + t.roleName);
    }
    i = skipBlanks(sql, i);
    if (i < sql.size() && sql[i] == ',')
        unimplemented("SET ROLE with several roles");
    // Anything after the role other than a semicolon must be IDENTIFIED BY.
    if (i < sql.size() && sql[i] != ';') {
        if (word(sql, i) != "IDENTIFIED")
            fail(933, "SQL command not properly ended (SET ROLE)");
        i = skipBlanks(sql, i);
        if (word(sql, i) != "BY")
            fail(905, "missing keyword (SET ROLE ... IDENTIFIED BY)");
        i = skipBlanks(sql, i);
        if (i < sql.size() && sql[i] == '"') {
            const auto end = sql.find('"', i + 1);
            if (end == std::string_view::npos)
                fail(1740, "missing double quote in identifier (SET ROLE)");
            // A quoted password runs to the next double quote, with no escape for a doubled quote,
            // and keeps its case.
            t.rolePassword = std::string(sql.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            // An unquoted password is not upper-cased and is not limited to word characters. It
            // runs to a semicolon, space, tab, newline or carriage return, so IDENTIFIED BY p@ss!
            // gives "p@ss!".
            const std::size_t start = i;
            while (i < sql.size() && sql[i] != ';' && sql[i] != ' ' && sql[i] != '\t' && sql[i] != '\n' &&
                   sql[i] != '\r')
                ++i;
            t.rolePassword = std::string(sql.substr(start, i - start));
        }
        // Reached for IDENTIFIED BY "" or IDENTIFIED BY followed directly by a semicolon.
        if (t.rolePassword.empty())
            fail(988, "missing or invalid password(s) (SET ROLE)");
    }
    // Allows one trailing semicolon followed only by blanks or comments, so "SET ROLE a;;" fails.
    i = skipBlanks(sql, i);
    if (i < sql.size() && sql[i] == ';')
        i = skipBlanks(sql, i + 1);
    if (i != sql.size())
        fail(933, "SQL command not properly ended (SET ROLE)");
    return t;
}

// binary_search needs the table in ascending byte order, so any added word must keep that order.
// The input is compared as given: sqlIdent only calls this for names made of A-Z, digits and '_',
// so lower-case keywords never match here.
bool sqliteKeyword(const std::string &s)
{
    // SQLite 3.40's keywords: such names must be quoted to be taken as names.
    static constexpr std::array<std::string_view, 147> words = {"ABORT",
                                                                "ACTION",
                                                                "ADD",
                                                                "AFTER",
                                                                "ALL",
                                                                "ALTER",
                                                                "ALWAYS",
                                                                "ANALYZE",
                                                                "AND",
                                                                "AS",
                                                                "ASC",
                                                                "ATTACH",
                                                                "AUTOINCREMENT",
                                                                "BEFORE",
                                                                "BEGIN",
                                                                "BETWEEN",
                                                                "BY",
                                                                "CASCADE",
                                                                "CASE",
                                                                "CAST",
                                                                "CHECK",
                                                                "COLLATE",
                                                                "COLUMN",
                                                                "COMMIT",
                                                                "CONFLICT",
                                                                "CONSTRAINT",
                                                                "CREATE",
                                                                "CROSS",
                                                                "CURRENT",
                                                                "CURRENT_DATE",
                                                                "CURRENT_TIME",
                                                                "CURRENT_TIMESTAMP",
                                                                "DATABASE",
                                                                "DEFAULT",
                                                                "DEFERRABLE",
                                                                "DEFERRED",
                                                                "DELETE",
                                                                "DESC",
                                                                "DETACH",
                                                                "DISTINCT",
                                                                "DO",
                                                                "DROP",
                                                                "EACH",
                                                                "ELSE",
                                                                "END",
                                                                "ESCAPE",
                                                                "EXCEPT",
                                                                "EXCLUDE",
                                                                "EXCLUSIVE",
                                                                "EXISTS",
                                                                "EXPLAIN",
                                                                "FAIL",
                                                                "FILTER",
                                                                "FIRST",
                                                                "FOLLOWING",
                                                                "FOR",
                                                                "FOREIGN",
                                                                "FROM",
                                                                "FULL",
                                                                "GENERATED",
                                                                "GLOB",
                                                                "GROUP",
                                                                "GROUPS",
                                                                "HAVING",
                                                                "IF",
                                                                "IGNORE",
                                                                "IMMEDIATE",
                                                                "IN",
                                                                "INDEX",
                                                                "INDEXED",
                                                                "INITIALLY",
                                                                "INNER",
                                                                "INSERT",
                                                                "INSTEAD",
                                                                "INTERSECT",
                                                                "INTO",
                                                                "IS",
                                                                "ISNULL",
                                                                "JOIN",
                                                                "KEY",
                                                                "LAST",
                                                                "LEFT",
                                                                "LIKE",
                                                                "LIMIT",
                                                                "MATCH",
                                                                "MATERIALIZED",
                                                                "NATURAL",
                                                                "NO",
                                                                "NOT",
                                                                "NOTHING",
                                                                "NOTNULL",
                                                                "NULL",
                                                                "NULLS",
                                                                "OF",
                                                                "OFFSET",
                                                                "ON",
                                                                "OR",
                                                                "ORDER",
                                                                "OTHERS",
                                                                "OUTER",
                                                                "OVER",
                                                                "PARTITION",
                                                                "PLAN",
                                                                "PRAGMA",
                                                                "PRECEDING",
                                                                "PRIMARY",
                                                                "QUERY",
                                                                "RAISE",
                                                                "RANGE",
                                                                "RECURSIVE",
                                                                "REFERENCES",
                                                                "REGEXP",
                                                                "REINDEX",
                                                                "RELEASE",
                                                                "RENAME",
                                                                "REPLACE",
                                                                "RESTRICT",
                                                                "RETURNING",
                                                                "RIGHT",
                                                                "ROLLBACK",
                                                                "ROW",
                                                                "ROWS",
                                                                "SAVEPOINT",
                                                                "SELECT",
                                                                "SET",
                                                                "TABLE",
                                                                "TEMP",
                                                                "TEMPORARY",
                                                                "THEN",
                                                                "TIES",
                                                                "TO",
                                                                "TRANSACTION",
                                                                "TRIGGER",
                                                                "UNBOUNDED",
                                                                "UNION",
                                                                "UNIQUE",
                                                                "UPDATE",
                                                                "USING",
                                                                "VACUUM",
                                                                "VALUES",
                                                                "VIEW",
                                                                "VIRTUAL",
                                                                "WHEN",
                                                                "WHERE",
                                                                "WINDOW",
                                                                "WITH",
                                                                "WITHOUT"};
    return std::binary_search(words.begin(), words.end(), std::string_view(s));
}

} // namespace

namespace detail {

// Rejoins the parts with dots, wrapping each part that was quoted in the source in double quotes,
// without doubling inner quotes. The catalog's resolveTable receives this form, so it can tell
// quoted parts from bare ones; dotted below drops the quoting.
std::string Name::written() const
{
    std::string r;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k)
            r += '.';
        if (quoted[k])
            r += '"' + parts[k] + '"';
        else
            r += parts[k];
    }
    return r;
}

std::string Name::dotted() const
{
    std::string r;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k)
            r += '.';
        r += parts[k];
    }
    return r;
}

// Leaves a name bare only if it is non-empty, does not start with a digit, uses only A-Z, 0-9 and
// '_', and is not a keyword. So EMP stays EMP, while emp, ORDER and 1X become "emp", "ORDER" and
// "1X".
std::string sqlIdent(const std::string &name)
{
    bool plain = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
    for (char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
            plain = false;
            break;
        }
    }
    if (plain && !sqliteKeyword(name))
        return name;
    return postgresIdent(name); // both quote a name alike
}

// Produces a single-quoted literal with embedded quotes doubled, so O'Brien becomes 'O''Brien'.
// Object names are passed this way as arguments to runtime functions.
std::string sqlString(std::string_view value)
{
    std::string r;
    r.reserve(value.size() + 2);
    r += '\'';
    for (char c : value) {
        if (c == '\'')
            r += '\'';
        r += c;
    }
    r += '\'';
    return r;
}

// Scoped guard that counts nesting on the parser while a recursive rule runs. On overflow the
// counter is put back before the error is raised: a constructor left by the error never reaches
// ~DepthGuard, so nothing else would undo the increment.
DepthGuard::DepthGuard(Parser &p) : parser(p)
{
    // Enough for any real statement; far below what the stack can take.
    constexpr int kMaxDepth = 150;
    if (++parser.m_depth > kMaxDepth) {
        --parser.m_depth;
        parser.syntax(900, "invalid SQL statement: nested too deeply");
    }
}

DepthGuard::~DepthGuard()
{
    --parser.m_depth;
}

// m_src is a view, so the source text must outlive the parser. Token positions index into it for
// error messages and rawText.
Parser::Parser(std::string_view src, std::vector<Token> tokens, const Catalog &catalog, Target target)
    : m_src(src)
    , m_tok(std::move(tokens))
    , m_catalog(catalog)
    , m_target(target)
{}

// --- the target's spelling

std::string Parser::ident(const std::string &name) const
{
    // PostgreSQL folds unquoted names to lower case: every name is quoted, so
    // the upper-case names Oracle reports are the names the server keeps.
    return pg() ? postgresIdent(name) : sqlIdent(name);
}

// Joins the spelled names with ", ", e.g. A and B become "A", "B" on PostgreSQL and A, B
// otherwise.
std::string Parser::identList(const std::vector<std::string> &names) const
{
    std::string r;
    for (std::size_t k = 0; k < names.size(); ++k)
        r += (k ? ", " : "") + ident(names[k]);
    return r;
}

// On PostgreSQL, asks the catalog whether the table is temporary so that it is spelled in pg_temp.
// The other target uses the flattened name, quoted when sqlIdent requires it.
std::string Parser::tableSql(const std::string &full) const
{
    if (pg())
        return postgresTable(full, m_catalog.isTemporary(full));
    return sqlIdent(tableName(full));
}

// Unlike tableSql, never checks for temporary tables: the name always keeps its schema on
// PostgreSQL.
std::string Parser::objectSql(const std::string &full) const
{
    return pg() ? postgresTable(full) : sqlIdent(tableName(full));
}

// Inline one-row subquery standing in for DUAL, with a DUMMY column holding 'X' and aliased DUAL
// so DUAL.DUMMY still resolves. The PostgreSQL form quotes both names so the upper case survives.
std::string Parser::dualTable() const
{
    return pg() ? "(SELECT 'X' AS \"DUMMY\") AS \"DUAL\"" : "(SELECT 'X' AS DUMMY) AS DUAL";
}

// The other target keeps the name unchanged. PostgreSQL maps the listed names to fixed functions
// in the server-side schema and quotes any other name under it, e.g. NVL becomes the schema's
// "NVL".
std::string Parser::engineFunction(std::string_view name) const
{
    if (!pg())
        return std::string(name);
    if (name == "ENGINE_SYSDATE")
        return "estacao.sysdate";
    if (name == "ENGINE_USER")
        return "estacao.session_user_name";
    if (name == "ENGINE_ROWCOUNT")
        return "estacao.rowcount";
    if (name == "ENGINE_CONCAT")
        return "estacao.\"CONCAT\"";
    if (name == "RAISE_APPLICATION_ERROR")
        return "estacao.raise_application_error";
    // The Oracle functions of db/engine/functions, loaded into the server.
    return "estacao." + postgresIdent(std::string(name));
}

// Returns only the opening of the call, with no closing parenthesis: the caller appends any
// arguments and the ')'. On PostgreSQL the catalog's return type picks routine_text, routine_date
// or routine_number, and any type other than Text or Date, Null included, falls to number.
std::string Parser::routineFunction(const std::string &full) const
{
    if (!pg())
        return functionName(full);
    const Type t = m_catalog.routineType(full);
    const char *kind = t == Type::Text ? "text" : t == Type::Date ? "date" : "number";
    return std::string("estacao.routine_") + kind + "(" + sqlString(full);
}

// A complete call reading a package variable whose name is passed as a string literal. On
// PostgreSQL the variable's catalog type picks the text, date or number reader, as in
// routineFunction.
std::string Parser::variableRead(const std::string &full) const
{
    if (!pg())
        return "ENGINE_PKGVAR(" + sqlString(full) + ")";
    const Type t = m_catalog.variableType(full);
    const char *kind = t == Type::Text ? "text" : t == Type::Date ? "date" : "number";
    return std::string("estacao.pkgvar_") + kind + "(" + sqlString(full) + ")";
}

// Any value of which other than NEXTVAL becomes currval on PostgreSQL. The sequence name is
// spelled as a quoted table name, cast to regclass, e.g. nextval('"S"."Q"'::regclass). The other
// target builds ENGINE_NEXTVAL('S.Q') or a similar call from which.
std::string Parser::sequenceCall(const std::string &which, const std::string &full) const
{
    if (!pg())
        return "ENGINE_" + which + "(" + sqlString(full) + ")";
    return (which == "NEXTVAL" ? "nextval(" : "currval(") + sqlString(postgresTable(full)) + "::regclass)";
}

// Changes only A-Z, leaving other bytes as they are.
std::string lowerAscii(std::string_view s)
{
    std::string r(s);
    for (char &c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// On PostgreSQL, the listed names go to the server-side copies, and every other name is
// lower-cased to match the server's own functions, e.g. COUNT becomes count. The search is linear,
// so this list need not be sorted.
std::string Parser::builtinName(const std::string &oracleName) const
{
    if (!pg())
        return oracleName;
    // The Oracle functions db/engine/functions implements: the server runs the
    // same code; the rest (aggregates, analytic and maths functions) are the
    // server's own.
    static constexpr std::array<std::string_view, 29> engine = {
        "ABS",     "ADD_MONTHS", "CEIL",  "DECODE", "FLOOR", "GREATEST", "INSTR",          "LAST_DAY",
        "LEAST",   "LENGTH",     "LOWER", "LPAD",   "LTRIM", "MOD",      "MONTHS_BETWEEN", "NVL",
        "NVL2",    "REPLACE",    "ROUND", "RPAD",   "RTRIM", "SIGN",     "SUBSTR",         "TO_CHAR",
        "TO_DATE", "TO_NUMBER",  "TRIM",  "TRUNC",  "UPPER"};
    if (std::find(engine.begin(), engine.end(), std::string_view(oracleName)) != engine.end())
        return engineFunction(oracleName);
    return lowerAscii(oracleName);
}

// Gives each derived table on PostgreSQL a distinct alias, "_Q1", "_Q2" and so on, from a counter
// that lives as long as the parser. The other target gets an empty string.
std::string Parser::subqueryAlias()
{
    return pg() ? " AS \"_Q" + std::to_string(++m_subqueries) + "\"" : std::string();
}

// --- tokens

const Token &Parser::peek(std::size_t k) const
{
    // Reading past the end returns the last token, the End token, again and again, so the token
    // list must never be empty.
    const std::size_t i = m_pos + k;
    return i < m_tok.size() ? m_tok[i] : m_tok.back();
}

// Never moves past the last token, so repeated take calls at the end keep returning End. The
// returned reference points into m_tok, which the parser does not modify.
const Token &Parser::take()
{
    const Token &t = peek();
    if (m_pos + 1 < m_tok.size())
        ++m_pos;
    return t;
}

bool Parser::atKw(std::string_view word, std::size_t k) const
{
    return peek(k).kw(word);
}

bool Parser::atOp(std::string_view op, std::size_t k) const
{
    return peek(k).op(op);
}

bool Parser::acceptKw(std::string_view word)
{
    if (!atKw(word))
        return false;
    take();
    return true;
}

bool Parser::acceptOp(std::string_view op)
{
    if (!atOp(op))
        return false;
    take();
    return true;
}

void Parser::expectKw(std::string_view word)
{
    if (!acceptKw(word))
        syntax(905, "missing keyword (expected " + std::string(word) + ")");
}

// Common punctuation gets its own code and message; any other operator falls back to "not properly
// ended" with the expected text.
void Parser::expectOp(std::string_view op)
{
    if (acceptOp(op))
        return;
    if (op == ")")
        syntax(907, "missing right parenthesis");
    if (op == "(")
        syntax(906, "missing left parenthesis");
    if (op == ",")
        syntax(917, "missing comma");
    if (op == "=")
        syntax(927, "missing equal sign");
    syntax(933, "SQL command not properly ended (expected '" + std::string(op) + "')");
}

bool Parser::atEndOfStatement() const
{
    return peek().kind == Tok::End || atOp(";");
}

void Parser::syntax(int code, const std::string &what) const
{
    syntaxAt(peek(), code, what);
}

// At the End token the message says "at the end of the statement". Otherwise it quotes up to 40
// characters of the token's source and appends "..." when the token is longer, so a 50-character
// token shows 40 characters and the ellipsis.
void Parser::syntaxAt(const Token &t, int code, const std::string &what) const
{
    if (t.kind == Tok::End)
        fail(code, what + " at the end of the statement");
    std::string shown(m_src.substr(t.pos, std::min<std::size_t>(t.len, 40)));
    if (t.len > 40)
        shown += "...";
    fail(code, what + ": \"" + shown + "\" at " + positionText(m_src, t.pos));
}

// Concatenates the source text of tokens [from, to), upper-cased, with no separators, so the
// tokens a, ., b give "A.B". Whitespace between tokens is lost, and string literals are
// upper-cased too.
std::string Parser::rawText(std::size_t from, std::size_t to) const
{
    std::string r;
    for (std::size_t k = from; k < to && k < m_tok.size(); ++k)
        r += upperAscii(m_src.substr(m_tok[k].pos, m_tok[k].len));
    return r;
}

std::string Parser::identifier()
{
    const Token &t = peek();
    if (!t.name())
        syntax(904, "invalid identifier");
    take();
    return t.text;
}

// Collects dotted parts and records for each whether it was quoted. A dot is consumed only when a
// name follows it, so in "A." the dot is left for the caller. firstToken lets table report errors
// at the start of the name.
Name Parser::name()
{
    Name n;
    n.firstToken = m_pos;
    for (;;) {
        const Token &t = peek();
        if (!t.name())
            syntax(904, "invalid identifier");
        n.parts.push_back(t.text);
        n.quoted.push_back(t.kind == Tok::QuotedIdent);
        take();
        if (!(atOp(".") && peek(1).name()))
            break;
        take();
    }
    return n;
}

// Accepts one optional semicolon and then requires End, so "x;;" is rejected.
void Parser::finishStatement()
{
    acceptOp(";");
    if (peek().kind != Tok::End)
        syntax(933, "SQL command not properly ended");
}

// --- binds

std::size_t Parser::Context::number(const std::string &name)
{
    const auto [it, added] = numbers.emplace(name, binds.size() + 1);
    if (added)
        binds.push_back(name);
    return it->second;
}

std::string Parser::bindRef(const Token &t)
{
    // Numbered placeholders on both targets, $n or ?n, so repeated uses of one bind share a single
    // value.
    return (pg() ? "$" : "?") + std::to_string(m_ctx->number(t.text));
}

// Numbers the binds of a token range in a throwaway context and returns each distinct name once,
// in order of first appearance.
std::vector<std::string> Parser::bindsIn(const std::vector<Token> &tokens, std::size_t from, std::size_t to)
{
    Context names;
    for (std::size_t k = from; k < to && k < tokens.size(); ++k)
        if (tokens[k].kind == Tok::Bind)
            names.number(tokens[k].text);
    return std::move(names.binds);
}

void Parser::seedBinds(std::size_t from, std::size_t to)
{
    // Binds are numbered in the order of their first appearance in the text,
    // whatever order the parts of the statement are translated in.
    for (std::size_t k = from; k < to && k < m_tok.size(); ++k)
        if (m_tok[k].kind == Tok::Bind)
            m_ctx->number(m_tok[k].text);
}

// Returns the index of the first End token or ';' at or after from, or the last index if none is
// found.
std::size_t Parser::findStatementEnd(std::size_t from) const
{
    for (std::size_t k = from; k < m_tok.size(); ++k)
        if (m_tok[k].kind == Tok::End || m_tok[k].op(";"))
            return k;
    return m_tok.size() - 1;
}

// --- scopes

const Parser::TableRef *Parser::findAlias(const std::string &alias) const
{
    // Searches from the innermost scope outward, so an inner alias hides an outer one of the same
    // name. Returns nullptr when no scope has the alias.
    for (auto s = m_scopes.rbegin(); s != m_scopes.rend(); ++s)
        for (const auto &ref : *s)
            if (ref.alias == alias)
                return &ref;
    return nullptr;
}

bool Parser::hasTablesInScope() const
{
    return std::any_of(m_scopes.begin(), m_scopes.end(), [](const auto &s) { return !s.empty(); });
}

// With a qualifier, only that alias's table is asked. An unknown alias, or a reference with no
// catalog name (a CTE or an unresolved table), gives Null. Without a qualifier, the first table
// that knows the column wins, searching from the inner scope outward, and Null means no table
// does.
Type Parser::columnType(const std::string &qualifier, const std::string &column) const
{
    if (!qualifier.empty()) {
        const TableRef *ref = findAlias(qualifier);
        return ref && !ref->full.empty() ? m_catalog.columnType(ref->full, column) : Type::Null;
    }
    for (auto s = m_scopes.rbegin(); s != m_scopes.rend(); ++s) {
        for (const auto &ref : *s) {
            if (ref.full.empty())
                continue;
            const Type t = m_catalog.columnType(ref.full, column);
            if (t != Type::Null)
                return t;
        }
    }
    return Type::Null;
}

// Names of more than two parts are rejected. An unquoted DUAL or SYS.DUAL only sets dual and
// leaves sql empty. A one-part name is matched against CTE names before the catalog, so a CTE
// hides a catalog table of the same name. An unresolved unquoted name passes through with no
// catalog name, so columnType returns Null for its columns.
Parser::Table Parser::table(const Name &n)
{
    Table t;
    if (n.parts.size() > 2)
        syntaxAt(m_tok[n.firstToken], 903, "invalid table name");
    const bool dualName = !n.quoted.back() && n.parts.back() == "DUAL";
    if (dualName && (n.parts.size() == 1 || (!n.quoted[0] && n.parts[0] == "SYS"))) {
        t.dual = true;
        return t;
    }
    if (n.parts.size() == 1) {
        if (std::find(m_ctes.begin(), m_ctes.end(), n.parts[0]) != m_ctes.end()) {
            t.sql = ident(n.parts[0]);
            return t;
        }
        if (auto full = m_catalog.resolveTable(n.written())) {
            t.full = *full;
            t.sql = tableSql(*full);
            t.alias = n.parts[0];
        } else if (pg() && n.quoted[0]) {
            // Never one of the server's own objects through its search path
            // (an unquoted name is upper case, which they are not).
            fail(942, "table or view does not exist");
        } else {
            t.sql = ident(n.parts[0]);
        }
        return t;
    }
    // Two-part names are taken as schema.table, with the table part as the default alias.
    t.full = n.dotted();
    // A server has schemas of its own (its catalogue, the engine's table of
    // role passwords): out of reach, as an unknown table.
    if (pg() && !m_catalog.isSchema(n.parts[0]))
        fail(942, "table or view does not exist");
    t.sql = tableSql(t.full);
    t.alias = n.parts[1];
    return t;
}

// --- statements

Translation Parser::run()
{
    // Dispatches on the first token. DML is checked here for a proper end with finishStatement;
    // the other branches handle the end themselves. SET ROLE never arrives here through translate,
    // which handles it first.
    const Token &first = peek();
    if (first.kind == Tok::End)
        fail(900, "invalid SQL statement");
    if (first.kw("SELECT") || first.kw("WITH") || first.op("("))
        return selectStatement();
    if (first.kw("INSERT") || first.kw("UPDATE") || first.kw("DELETE")) {
        Translation t = dmlStatement();
        finishStatement();
        return t;
    }
    if (first.kw("CREATE"))
        return createStatement();
    if (first.kw("DROP"))
        return dropStatement();
    if (first.kw("ALTER"))
        return alterStatement();
    if (first.kw("TRUNCATE"))
        return truncateStatement();
    if (first.kw("COMMENT"))
        return commentStatement();
    if (first.kw("BEGIN"))
        return block();
    if (first.kw("CALL"))
        return callStatement();
    // COMMIT and ROLLBACK are passed through as the first token's text, with an optional WORK and
    // no further clauses.
    if (first.kw("COMMIT") || first.kw("ROLLBACK")) {
        Translation t;
        t.kind = first.kw("COMMIT") ? Kind::Commit : Kind::Rollback;
        t.sql = first.text;
        take();
        acceptKw("WORK");
        if (atKw("TO"))
            unimplemented("ROLLBACK TO SAVEPOINT");
        if (atKw("FORCE") || atKw("COMMENT"))
            unimplemented(t.sql + " " + peek().text);
        finishStatement();
        return t;
    }
    static constexpr std::string_view unsupported[] = {"MERGE", "DECLARE", "GRANT", "REVOKE", "SAVEPOINT",
                                                       "LOCK",  "EXPLAIN", "SET",   "RENAME", "FLASHBACK",
                                                       "PURGE", "ANALYZE", "AUDIT", "NOAUDIT"};
    for (auto word : unsupported) {
        if (first.kw(word)) {
            // SET TRANSACTION is reported under its full name; every other listed word is reported
            // on its own.
            if (word == "SET" && atKw("TRANSACTION", 1))
                unimplemented("SET TRANSACTION");
            unimplemented(std::string(word));
        }
    }
    syntax(900, "invalid SQL statement");
}

} // namespace detail

// SET ROLE is recognized on the raw text before tokenizing, and its errors propagate to the
// caller. Every other statement is parsed in full.
Translation translate(std::string_view oracleSql, const Catalog &catalog, Target target)
{
    if (auto role = setRole(oracleSql))
        return std::move(*role);
    Parser parser(oracleSql, tokenize(oracleSql), catalog, target);
    return parser.run();
}

std::vector<std::string> bindNames(std::string_view oracleSql)
{
    // SET ROLE carries a password, never a bind.
    try {
        // Errors from a malformed SET ROLE are swallowed here, so such text yields an empty list
        // instead of an error.
        if (setRole(oracleSql))
            return {};
    } catch (const Error &) {
        return {};
    }
    const auto tokens = tokenize(oracleSql, true);
    // Keeps each name once, in order of first appearance, which matches the numbering that Context
    // gives the same binds.
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const auto &t : tokens)
        if (t.kind == Tok::Bind && seen.insert(t.text).second)
            names.push_back(t.text);
    return names;
}

std::size_t statementStart(std::string_view oracleSql)
{
    // Returns the offset of the first token, which is past any leading blanks and comments.
    return tokenize(oracleSql, true).front().pos;
}

std::vector<std::string> leadingWords(std::string_view oracleSql, std::size_t count)
{
    std::vector<std::string> words;
    for (const auto &t : tokenize(oracleSql, true)) {
        // Stops at the first token that is not of kind Ident or once count words are taken, so a
        // count of zero gives an empty list.
        if (t.kind != Tok::Ident || words.size() >= count)
            break;
        words.push_back(t.text);
    }
    return words;
}

} // namespace engine::dialect
