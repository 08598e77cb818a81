// SELECT queries (compound queries, joins, row limits) and INSERT, UPDATE, DELETE.

#include "db/engine/dialect/parser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace engine::dialect::detail {

namespace {

// Words that follow a table in FROM (or the target of UPDATE/DELETE) and so
// are not its alias.
bool endsTableReference(const Token &t)
{
    // A token in this list that follows a table is read as the start of the next clause, not as an
    // alias. Only Tok::Ident tokens are checked, and their text is already upper case, so a quoted
    // "WHERE" can still serve as an alias.
    static constexpr std::array<std::string_view, 33> words = {
        "WHERE", "JOIN",      "INNER",  "LEFT",   "RIGHT",     "FULL",   "CROSS",     "NATURAL", "ON",
        "USING", "GROUP",     "ORDER",  "HAVING", "UNION",     "MINUS",  "INTERSECT", "EXCEPT",  "CONNECT",
        "START", "FETCH",     "OFFSET", "FOR",    "PARTITION", "SAMPLE", "SET",       "VALUES",  "WITH",
        "LOG",   "RETURNING", "RETURN", "PIVOT",  "UNPIVOT",   "MODEL"};
    return t.kind == Tok::Ident && std::find(words.begin(), words.end(), std::string_view(t.text)) != words.end();
}

// Tells a subquery or compound branch ("(SELECT", "(WITH") apart from a parenthesised join or a
// column list.
bool startsQuery(const Token &t)
{
    return t.kw("SELECT") || t.kw("WITH");
}

// Joins the translated select items with ", " in their written order; an empty list gives an empty
// string.
std::string joinItems(const std::vector<SelectItem> &items)
{
    std::string r;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k)
            r += ", ";
        r += items[k].sql;
    }
    return r;
}

// Always quotes and doubles embedded quotes, so a reported name such as A+B or COUNT(*) stays a
// valid identifier: A"B becomes "A""B".
std::string quotedAlias(const std::string &name)
{
    std::string r = "\"";
    for (char c : name) {
        if (c == '"')
            r += '"';
        r += c;
    }
    return r + '"';
}

// A number literal as the translation writes it ("5", "-2.5"), nothing else.
bool numberLiteral(const std::string &s, double &value)
{
    // An empty text is not a number.
    if (s.empty())
        return false;
    // A quick filter: a bind placeholder or any call has some other character and is rejected
    // before strtod runs.
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    // The text must start with a digit, '.' or '-', so "e5" and "+3" are refused.
    if (!((s[0] >= '0' && s[0] <= '9') || s[0] == '.' || s[0] == '-'))
        return false;
    char *end = nullptr;
    // strtod must consume the whole text and give a finite value: "1-2" stops at '-', and "1e999"
    // overflows to infinity, so both are rejected.
    value = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(value);
}

} // namespace

// --- SELECT

Translation Parser::selectStatement()
{
    // seedBinds gets the statement's tokens in text order before anything is translated.
    // Translation itself reads FROM before the select list, so it does not follow that order.
    seedBinds(m_pos, findStatementEnd(m_pos));
    Translation t;
    t.kind = Kind::Query;
    // Every item gets an alias, so the result columns carry Oracle's names.
    const Query q = query(true);
    t.sql = q.sql;
    if (acceptKw("FOR")) {
        // Row locks: SQLite locks the whole database for a write transaction,
        // and every statement commits on its own anyway.
        expectKw("UPDATE");
        // The OF column list is read and then dropped.
        if (acceptKw("OF")) {
            do
                name();
            while (acceptOp(","));
        }
        // A server locks the rows (the session's lock wait applies to WAIT n).
        std::string lock = " FOR UPDATE";
        // The WAIT interval must be a number token. It is consumed but never written out.
        if (acceptKw("WAIT")) {
            if (peek().kind != Tok::Number)
                syntax(30005, "missing or invalid WAIT interval");
            take();
        } else if (acceptKw("NOWAIT")) {
            lock += " NOWAIT";
        } else if (acceptKw("SKIP")) {
            expectKw("LOCKED");
            lock += " SKIP LOCKED";
        }
        // Only PostgreSQL gets the lock clause; the SQLite text leaves it out.
        if (pg())
            t.sql += lock;
        // A FOR UPDATE query counts as writing for both targets.
        m_top.writes = true;
    }
    finishStatement();
    // Star items add no name or type. hasStar marks the lists as incomplete, and the remaining
    // names and types stay aligned by index. For example, SELECT *, X gives hasStar with names
    // [X].
    for (const auto &item : q.items) {
        if (item.star) {
            t.hasStar = true;
            continue;
        }
        t.columnNames.push_back(item.name);
        t.columnTypes.push_back(item.type);
    }
    // A top-level SELECT reports the binds and effects of m_top.
    t.bindNames = m_top.binds;
    t.writes = m_top.writes;
    return t;
}

std::string Parser::withClause()
{
    expectKw("WITH");
    std::string sql = "WITH ";
    do {
        // "WITH " is five characters, so a longer text means a CTE has already been written and
        // needs a separating comma.
        if (sql.size() > 5)
            sql += ", ";
        const std::string cte = identifier();
        sql += ident(cte);
        if (atOp("(")) {
            sql += " (";
            const auto cols = columnList();
            for (std::size_t k = 0; k < cols.size(); ++k)
                sql += (k ? ", " : "") + ident(cols[k]);
            sql += ")";
        }
        expectKw("AS");
        expectOp("(");
        const Query q = query(true);
        expectOp(")");
        // SEARCH and CYCLE follow the CTE's closing parenthesis.
        if (atKw("SEARCH") || atKw("CYCLE"))
            unimplemented("recursive WITH (" + peek().text + ")");
        // The name is recorded only after its own query has been read.
        m_ctes.push_back(cte);
        sql += " AS (" + q.sql + ")";
    } while (acceptOp(","));
    // The trailing blank separates the clause from the query body that follows.
    return sql + " ";
}

Query Parser::query(bool aliasItems)
{
    // Nested subqueries and parenthesised branches recurse through here, so the depth limit covers
    // them.
    DepthGuard guard(*this);
    std::string with;
    if (atKw("WITH"))
        with = withClause();
    // Branches and blocks push scopes without popping them; resizing back to this depth drops
    // them.
    const std::size_t scopeDepth = m_scopes.size();
    std::vector<Term> terms;
    std::vector<std::string> ops;
    terms.push_back(queryTerm(aliasItems));
    for (;;) {
        std::string op;
        if (acceptKw("UNION")) {
            // UNION consumes its own ALL here.
            op = acceptKw("ALL") ? "UNION ALL" : "UNION";
        } else if (acceptKw("INTERSECT")) {
            op = "INTERSECT";
        } else if (acceptKw("MINUS") || acceptKw("EXCEPT")) {
            op = "EXCEPT";
        } else {
            break;
        }
        // After UNION, INTERSECT or MINUS/EXCEPT has been read, a following ALL (INTERSECT ALL,
        // EXCEPT ALL) is refused.
        if (atKw("ALL"))
            unimplemented(op + " ALL");
        // each branch sees only the enclosing queries' tables
        m_scopes.resize(scopeDepth);
        ops.push_back(std::move(op));
        terms.push_back(queryTerm(aliasItems));
    }

    std::string orderBy;
    // ORDER BY, OFFSET and FETCH after the last branch apply to the whole compound query.
    if (acceptKw("ORDER")) {
        if (atKw("SIBLINGS"))
            unimplemented("ORDER SIBLINGS BY");
        expectKw("BY");
        orderBy = " ORDER BY " + orderByList();
    }
    std::string offset;
    if (acceptKw("OFFSET")) {
        // OFFSET goes through the "<=" rule, so it is floored and never negative: OFFSET 2.7 ROWS
        // becomes 2 and OFFSET -3 ROWS becomes 0.
        offset = limitExpression("<=", additive());
        if (!acceptKw("ROWS") && !acceptKw("ROW"))
            syntax(905, "missing keyword (expected ROWS)");
    }
    std::string fetch;
    if (acceptKw("FETCH")) {
        if (!acceptKw("FIRST") && !acceptKw("NEXT"))
            syntax(905, "missing keyword (expected FIRST)");
        // FETCH FIRST ROW ONLY with no count means one row.
        fetch = "1";
        if (!atKw("ROWS") && !atKw("ROW")) {
            fetch = limitExpression("<=", additive());
            if (atKw("PERCENT"))
                unimplemented("FETCH FIRST ... PERCENT");
        }
        if (!acceptKw("ROWS") && !acceptKw("ROW"))
            syntax(905, "missing keyword (expected ROWS)");
        if (atKw("WITH"))
            unimplemented("FETCH FIRST ... WITH TIES");
        expectKw("ONLY");
    }
    // Scopes are dropped only after ORDER BY, so its expressions can still see the last branch's
    // tables.
    m_scopes.resize(scopeDepth);

    std::string body;
    std::string limit;
    const bool outerClauses = !orderBy.empty() || !offset.empty() || !fetch.empty();
    if (terms.size() == 1) {
        Term &only = terms[0];
        // A lone parenthesised query with outer clauses is wrapped, so the clauses apply to its
        // result: (SELECT ...) ORDER BY X becomes SELECT * FROM (SELECT ...) ORDER BY X. Without
        // outer clauses the parentheses are simply dropped.
        if (only.parenthesized && outerClauses)
            body = "SELECT * FROM (" + only.sql + ")" + subqueryAlias();
        else
            body = std::move(only.sql);
        // A single block's ROWNUM limit becomes the statement's LIMIT.
        limit = std::move(only.limit);
    } else {
        // Each branch is wrapped when it was parenthesised or carries its own ROWNUM limit, and
        // its LIMIT goes inside the wrapper. The set operators join the pieces in order.
        for (std::size_t k = 0; k < terms.size(); ++k) {
            Term &term = terms[k];
            std::string piece = std::move(term.sql);
            // SQLite takes neither parentheses nor a LIMIT inside a compound query
            if (!term.limit.empty())
                piece += " LIMIT " + term.limit;
            if (term.parenthesized || !term.limit.empty())
                piece = "SELECT * FROM (" + piece + ")" + subqueryAlias();
            if (k)
                body += " " + ops[k - 1] + " ";
            body += piece;
        }
    }
    // With both ROWNUM and FETCH, the smaller count wins: ROWNUM <= 5 with FETCH FIRST 3 gives
    // MIN(5, 3), which is 3.
    if (!fetch.empty())
        limit = limit.empty() ? fetch : (pg() ? "LEAST(" : "MIN(") + limit + ", " + fetch + ")";
    std::string sql = with + body + orderBy;
    // An OFFSET needs a LIMIT before it, so "no limit" is written as -1 for SQLite or ALL for
    // PostgreSQL.
    if (!limit.empty() || !offset.empty())
        sql += " LIMIT " + (limit.empty() ? std::string(pg() ? "ALL" : "-1") : limit);
    if (!offset.empty())
        sql += " OFFSET " + offset;
    // As in Oracle, the first branch's items name the result columns.
    return Query{std::move(sql), std::move(terms[0].items)};
}

Parser::Term Parser::queryTerm(bool aliasItems)
{
    // A parenthesised branch may nest further parentheses, which recurse through query().
    if (atOp("(")) {
        take();
        if (!startsQuery(peek()) && !atOp("("))
            syntax(928, "missing SELECT keyword");
        Query q = query(aliasItems);
        expectOp(")");
        Term t;
        t.sql = std::move(q.sql);
        t.items = std::move(q.items);
        t.parenthesized = true;
        return t;
    }
    return selectBlock(aliasItems);
}

Parser::Term Parser::selectBlock(bool aliasItems)
{
    // The check runs before take(), so the error is reported at the offending token.
    if (!atKw("SELECT"))
        syntax(928, "missing SELECT keyword");
    take();
    std::string distinct;
    // UNIQUE is a synonym for DISTINCT; an explicit ALL is read and ignored.
    if (acceptKw("DISTINCT") || acceptKw("UNIQUE"))
        distinct = "DISTINCT ";
    else
        acceptKw("ALL");

    // The FROM clause is read first, so the select list knows the tables and aliases.
    const std::size_t listStart = m_pos;
    // fromAt stays 0 when no FROM is found. A real FROM can never sit at index 0, because SELECT
    // precedes it.
    std::size_t fromAt = 0;
    {
        int depth = 0;
        std::size_t k = listStart;
        for (; k < m_tok.size(); ++k) {
            const Token &t = m_tok[k];
            if (t.kind == Tok::End)
                break;
            // Parenthesis depth is tracked so that a FROM inside a subquery in the list is
            // skipped. An unmatched ')' ends the enclosing subquery and stops the scan.
            if (t.op("(")) {
                ++depth;
            } else if (t.op(")")) {
                if (depth == 0)
                    break;
                --depth;
            } else if (depth == 0) {
                if (t.kw("FROM")) {
                    fromAt = k;
                    break;
                }
                // INTO or BULK at the top level of the list means SELECT INTO.
                if (t.kw("INTO") || t.kw("BULK"))
                    unimplemented("SELECT INTO");
                // WITHIN GROUP follows an aggregate's closing parenthesis at depth 0, so its GROUP
                // must not end the scan.
                const bool withinGroup = t.kw("GROUP") && k > listStart && m_tok[k - 1].kw("WITHIN");
                if (t.op(";") || t.kw("UNION") || t.kw("MINUS") || t.kw("INTERSECT") || t.kw("WHERE") ||
                    (t.kw("GROUP") && !withinGroup) || t.kw("ORDER"))
                    break;
            }
        }
        // The error is reported at the token where the scan stopped.
        if (fromAt == 0)
            syntaxAt(m_tok[k], 923, "FROM keyword not found where expected");
    }

    // The block and its scope are pushed before FROM is read, so the tables register in this
    // block's scope. query() removes the scope later.
    m_blocks.push_back(Block{});
    m_scopes.emplace_back();
    // FROM is translated first, the list is then read from listStart, and parsing finally resumes
    // after FROM.
    m_pos = fromAt + 1;
    const std::string from = fromClause();
    const std::size_t afterFrom = m_pos;
    m_pos = listStart;
    Term term;
    term.items = selectList(aliasItems);
    // The list must end exactly at the FROM found by the scan; anything left unread in between is
    // a syntax error.
    if (m_pos != fromAt)
        syntax(923, "FROM keyword not found where expected");
    m_pos = afterFrom;

    std::string sql = "SELECT " + distinct + joinItems(term.items);
    // SELECT * FROM DUAL needs the table itself: its one column is the star.
    const bool star = std::any_of(term.items.begin(), term.items.end(), [](const SelectItem &i) { return i.star; });
    // An empty FROM means only DUAL was named. It is dropped unless a star needs DUAL's column.
    if (!from.empty())
        sql += " FROM " + from;
    else if (star)
        sql += " FROM " + dualTable();
    // Here ROWNUM conditions are allowed; they move from the WHERE text into term.limit.
    if (acceptKw("WHERE")) {
        const std::string where = whereClause(term.limit, true);
        if (!where.empty())
            sql += " WHERE " + where;
    }
    if (atKw("CONNECT") || atKw("START"))
        unimplemented("CONNECT BY");
    bool grouped = false;
    // ROLLUP, CUBE and GROUPING SETS are refused before the list is read.
    if (acceptKw("GROUP")) {
        expectKw("BY");
        if (atKw("ROLLUP") || atKw("CUBE") || atKw("GROUPING"))
            unimplemented("GROUP BY " + peek().text);
        std::string list;
        do
            list += (list.empty() ? "" : ", ") + condition().sql;
        while (acceptOp(","));
        sql += " GROUP BY " + list;
        grouped = true;
    }
    if (acceptKw("HAVING")) {
        sql += " HAVING " + condition().sql;
        grouped = true;
    }
    if (atKw("CONNECT") || atKw("START"))
        unimplemented("CONNECT BY");
    if (atKw("MODEL") || atKw("PIVOT") || atKw("UNPIVOT"))
        unimplemented(peek().text);
    // Oracle numbers rows before it groups or removes duplicates: a LIMIT
    // after them would count other rows.
    if (!term.limit.empty() && (grouped || !distinct.empty() || m_blocks.back().aggregate))
        unimplemented("ROWNUM together with DISTINCT, GROUP BY or aggregate functions");
    // Only the block is popped here; the scope pushed above stays until query() resizes m_scopes.
    m_blocks.pop_back();
    term.sql = std::move(sql);
    return term;
}

std::vector<SelectItem> Parser::selectList(bool aliasItems)
{
    std::vector<SelectItem> items;
    do {
        SelectItem item;
        // A bare * takes no alias.
        if (atOp("*")) {
            take();
            item.sql = "*";
            item.name = "*";
            item.star = true;
            items.push_back(std::move(item));
            continue;
        }
        // t.*, schema.t.*
        std::size_t k = 0;
        // The loop steps over "name ." pairs, two tokens at a time, to find a trailing ".*".
        while (peek(k).name() && atOp(".", k + 1) && !atOp("*", k + 2))
            k += 2;
        if (peek(k).name() && atOp(".", k + 1) && atOp("*", k + 2)) {
            // k > 2 means more than schema.table.*: a.b.c.* gives k = 4 and is refused.
            if (k > 2)
                syntax(904, "invalid identifier");
            // Only the last qualifier (the table or alias) is kept; any schema part is dropped.
            const std::string qualifier = peek(k).text;
            m_pos += k + 3;
            item.sql = ident(qualifier) + ".*";
            item.name = item.sql;
            item.star = true;
            items.push_back(std::move(item));
            continue;
        }
        // The token range [start, end) gives the name of an unaliased expression.
        const std::size_t start = m_pos;
        const Expr e = condition();
        const std::size_t end = m_pos;
        std::string alias;
        bool hasAlias = false;
        if (acceptKw("AS")) {
            alias = identifier();
            hasAlias = true;
        } else if (peek().kind == Tok::QuotedIdent ||
                   (peek().kind == Tok::Ident && !atKw("FROM") && !atKw("INTO") && !atKw("BULK"))) {
            alias = take().text;
            hasAlias = true;
        }
        // Oracle's name of a column: its alias, the column's own name, or the
        // expression as written, upper case and without blanks.
        item.name = hasAlias ? alias : e.column ? e.columnName : rawText(start, end);
        item.type = e.type;
        // With aliasItems every item gets AS. For example, "a + 1" with no alias is written as a +
        // 1 AS "A+1".
        item.sql = aliasItems || hasAlias ? e.sql + " AS " + quotedAlias(item.name) : e.sql;
        items.push_back(std::move(item));
    } while (acceptOp(","));
    return items;
}

std::string Parser::fromClause()
{
    std::vector<std::string> pieces;
    // Comma-separated items are old-style joins; each one may itself be a chain of JOINs.
    do
        pieces.push_back(joinedTables());
    while (acceptOp(","));
    // Only a lone DUAL produces no FROM at all.
    if (pieces.size() == 1 && pieces[0].empty())
        return {}; // FROM DUAL: SQLite selects without FROM
    std::string sql;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (k)
            sql += ", ";
        // A DUAL listed among other tables becomes the real dual table.
        sql += pieces[k].empty() ? dualTable() : pieces[k];
    }
    return sql;
}

std::string Parser::joinedTables()
{
    std::string sql = tableReference();
    for (;;) {
        std::string join;
        bool needsCondition = true;
        if (acceptKw("JOIN")) {
            join = "JOIN";
        } else if (atKw("INNER") && atKw("JOIN", 1)) {
            take();
            take();
            join = "JOIN";
        } else if (acceptKw("LEFT")) {
            acceptKw("OUTER");
            expectKw("JOIN");
            join = "LEFT JOIN";
        } else if (atKw("RIGHT") || atKw("FULL")) {
            // SQLite 3.40 has neither
            unimplemented(peek().text + " OUTER JOIN");
        } else if (atKw("CROSS") && atKw("JOIN", 1)) {
            take();
            take();
            join = "CROSS JOIN";
            needsCondition = false;
        } else if (acceptKw("NATURAL")) {
            if (atKw("RIGHT") || atKw("FULL"))
                unimplemented("NATURAL " + peek().text + " OUTER JOIN");
            join = "NATURAL JOIN";
            if (acceptKw("LEFT")) {
                acceptKw("OUTER");
                join = "NATURAL LEFT JOIN";
            } else {
                acceptKw("INNER");
            }
            expectKw("JOIN");
            needsCondition = false;
        } else if ((atKw("CROSS") || atKw("OUTER")) && atKw("APPLY", 1)) {
            unimplemented(peek().text + " APPLY");
        } else {
            break;
        }
        // A DUAL cannot be dropped once another table joins it, so it becomes the real dual table.
        if (sql.empty())
            sql = dualTable();
        std::string right = tableReference();
        sql += " " + join + " " + (right.empty() ? dualTable() : right);
        if (!needsCondition)
            continue;
        if (acceptKw("ON")) {
            sql += " ON " + condition().sql;
        } else if (acceptKw("USING")) {
            const auto cols = columnList();
            sql += " USING (";
            for (std::size_t k = 0; k < cols.size(); ++k)
                sql += (k ? ", " : "") + ident(cols[k]);
            sql += ")";
        } else {
            syntax(905, "missing keyword (expected ON)");
        }
    }
    return sql;
}

std::string Parser::tableReference()
{
    DepthGuard guard(*this);
    // After '(' comes either a subquery, which may take an alias, or a parenthesised join.
    if (atOp("(")) {
        take();
        if (startsQuery(peek())) {
            const Query q = query(true);
            expectOp(")");
            std::string sql = "(" + q.sql + ")";
            acceptKw("AS");
            // An aliased subquery enters the scope with no catalog name, so its columns have no
            // known type. An unaliased one gets subqueryAlias(), because PostgreSQL requires a
            // name.
            if (peek().kind == Tok::QuotedIdent || (peek().kind == Tok::Ident && !endsTableReference(peek()))) {
                const std::string alias = take().text;
                m_scopes.back().push_back(TableRef{alias, {}});
                sql += " AS " + ident(alias);
            } else {
                sql += subqueryAlias();
            }
            return sql;
        }
        std::string inner = joinedTables();
        expectOp(")");
        return "(" + (inner.empty() ? dualTable() : inner) + ")";
    }
    // Table collection expressions and lateral views are refused.
    if ((atKw("TABLE") || atKw("LATERAL") || atKw("THE")) && atOp("(", 1))
        unimplemented(peek().text + "(...) in FROM");
    if (!peek().name())
        syntax(903, "invalid table name");
    const Name n = name();
    // '@' after a name marks a database link.
    if (atOp("@"))
        unimplemented("database link");
    if (atKw("PARTITION") || atKw("SUBPARTITION") || atKw("SAMPLE") || atKw("PIVOT") || atKw("UNPIVOT") ||
        atKw("MODEL"))
        unimplemented(peek().text);
    if (atKw("AS") && atKw("OF", 1))
        unimplemented("flashback query (AS OF)");
    const Table t = table(n);
    std::string alias;
    // AS is taken only when a name follows it.
    if (atKw("AS") && peek(1).name()) {
        take();
        alias = take().text;
    } else if (peek().kind == Tok::QuotedIdent || (peek().kind == Tok::Ident && !endsTableReference(peek()))) {
        alias = take().text;
    }
    if (t.dual) {
        if (alias.empty())
            return {}; // dropped, or kDualTable where other tables join it
        m_scopes.back().push_back(TableRef{alias, {}});
        // An aliased DUAL becomes a one-row subquery whose DUMMY column holds 'X', so alias.DUMMY
        // resolves.
        return std::string(pg() ? "(SELECT 'X' AS \"DUMMY\") AS " : "(SELECT 'X' AS DUMMY) AS ") + ident(alias);
    }
    // The scope name is the explicit alias if there is one, else the table's implicit alias, else
    // the last part of the written name.
    const std::string &refName = !alias.empty() ? alias : !t.alias.empty() ? t.alias : n.parts.back();
    m_scopes.back().push_back(TableRef{refName, t.full});
    if (!alias.empty())
        return t.sql + " AS " + ident(alias);
    if (!t.alias.empty())
        return t.sql + " AS " + ident(t.alias);
    return t.sql;
}

std::string Parser::whereClause(std::string &limit, bool allowRownum)
{
    // Without allowRownum, the whole WHERE is an ordinary condition and ROWNUM gets no special
    // meaning.
    if (!allowRownum)
        return condition().sql;
    DepthGuard guard(*this);
    // ROWNUM limits are AND-ed conditions of the query block's WHERE.
    std::string sql;
    // Only top-level AND conjuncts are checked for ROWNUM. Each conjunct is read with notExpr, so
    // an OR ends the loop.
    for (;;) {
        // A ROWNUM conjunct sets limit and leaves no text in the WHERE.
        if (!rownumCondition(limit)) {
            const Expr e = notExpr();
            sql += (sql.empty() ? "" : " AND ") + e.sql;
        }
        if (!acceptKw("AND"))
            break;
    }
    // A top-level OR follows the AND chain read so far. Its text keeps AND binding tighter: "a AND
    // b OR c".
    if (atKw("OR")) {
        if (!limit.empty())
            unimplemented("ROWNUM inside an OR condition");
        if (sql.empty())
            syntax(936, "missing expression");
        while (acceptKw("OR"))
            sql += " OR " + andExpr().sql;
    }
    return sql;
}

bool Parser::rownumCondition(std::string &limit)
{
    const Token &first = peek();
    std::string op;
    Expr value;
    // Only comparison operators count. Any other operator after ROWNUM returns false before
    // anything is taken, leaving the tokens to notExpr.
    if (first.kw("ROWNUM") && peek(1).kind == Tok::Op) {
        op = peek(1).text;
        if (op != "<=" && op != "<" && op != "=" && op != ">" && op != ">=" && op != "<>" && op != "!=" && op != "^=")
            return false;
        take();
        take();
        value = additive();
    } else if ((first.kind == Tok::Number || first.kind == Tok::Bind) && peek(1).kind == Tok::Op && atKw("ROWNUM", 2)) {
        // n >= ROWNUM
        const std::string written = peek(1).text;
        // The reversed form is mirrored: 10 >= ROWNUM becomes ROWNUM <= 10 and 3 > ROWNUM becomes
        // ROWNUM < 3; '=' and '<>' stay as written.
        op = written == ">=" ? "<=" : written == ">" ? "<" : written == "<=" ? ">=" : written == "<" ? ">" : written;
        take();
        take();
        take();
        // The reversed form accepts only a single number or bind as the count.
        value.sql = first.kind == Tok::Bind ? bindRef(first) : first.text;
    } else {
        return false;
    }
    // Only upper bounds and ROWNUM = n can become a LIMIT; ">" and the others are refused.
    if (op != "<=" && op != "<" && op != "=")
        unimplemented("ROWNUM " + op + " (only ROWNUM <= n, ROWNUM < n and ROWNUM = 1 limit rows)");
    if (!limit.empty())
        unimplemented("two ROWNUM conditions");
    // This limit is rejected later if the block also groups, uses DISTINCT or aggregates.
    limit = limitExpression(op, value);
    return true;
}

std::string Parser::limitExpression(const std::string &op, const Expr &value) const
{
    double x = 0;
    // Literal counts are folded now. ROWNUM <= 2.5 gives 2; ROWNUM < 2.5 and ROWNUM < 3 both give
    // 2. ROWNUM = 1 gives 1, and ROWNUM = 2 gives 0, since no row can be numbered 2 without row 1
    // being kept.
    if (numberLiteral(value.sql, x)) {
        double n = 0;
        if (op == "<=")
            n = std::floor(x);
        else if (op == "<")
            n = std::ceil(x) - 1;
        else
            n = x == 1 ? 1 : 0;
        // Negative results clamp to 0 rows, and the upper bound keeps the cast to long long in
        // range.
        n = std::clamp(n, 0.0, 1e18);
        return std::to_string(static_cast<long long>(n));
    }
    // A bound or computed count: whole rows only, and none for NULL or a
    // negative count (SQLite would read LIMIT -1 as "no limit", PostgreSQL
    // LIMIT NULL the same).
    if (pg()) {
        // Casting to numeric lets FLOOR and CEIL accept a bound value of any type. A NULL count
        // makes GREATEST return 0.
        const std::string v = "(" + value.sql + ")::numeric";
        if (op == "<=")
            return "GREATEST(FLOOR(" + v + "), 0)";
        if (op == "<")
            return "GREATEST(CEIL(" + v + ") - 1, 0)";
        return "CASE WHEN " + v + " = 1 THEN 1 ELSE 0 END";
    }
    // CAST AS INTEGER truncates toward zero. That equals floor for positive counts, and counts of
    // 0 or less fall to the ELSE 0 branch.
    const std::string whole = "CAST((" + value.sql + ") AS INTEGER)";
    if (op == "<=")
        return "CASE WHEN " + whole + " > 0 THEN " + whole + " ELSE 0 END";
    if (op == "<") {
        // SQLite writes a comparison as 1 or 0, so below is whole - 1 when the value is whole and
        // whole otherwise: 3 gives 2, 2.5 gives 2. The "+ 0" makes a text bind compare as a
        // number, and a NULL ends in the ELSE 0.
        const std::string below = "(" + whole + " - (" + whole + " = (" + value.sql + ") + 0))";
        return "CASE WHEN " + below + " > 0 THEN " + below + " ELSE 0 END";
    }
    return "CASE WHEN (" + value.sql + ") + 0 = 1 THEN 1 ELSE 0 END";
}

// --- INSERT, UPDATE, DELETE

Translation Parser::dmlStatement()
{
    // Binds of the whole DML statement are seeded before any part of it is translated.
    seedBinds(m_pos, findStatementEnd(m_pos));
    Translation t;
    if (atKw("INSERT"))
        t = insertStatement();
    else if (atKw("UPDATE"))
        t = updateStatement();
    else
        t = deleteStatement();
    // RETURNING and LOG ERRORS come after the statement body.
    if (atKw("RETURNING") || atKw("RETURN"))
        unimplemented("RETURNING ... INTO");
    if (atKw("LOG"))
        unimplemented("LOG ERRORS");
    t.kind = Kind::Dml;
    // m_ctx is the current context: m_top for a plain statement, or another Context while it is
    // pointed elsewhere.
    t.bindNames = m_ctx->binds;
    t.writes = m_ctx->writes;
    return t;
}

Translation Parser::insertStatement()
{
    expectKw("INSERT");
    // INSERT ALL and INSERT FIRST are refused before INTO is expected.
    if (atKw("ALL") || atKw("FIRST"))
        unimplemented("multi-table INSERT");
    expectKw("INTO");
    const Name n = name();
    const Table target = table(n);
    // DUAL cannot be a DML target; the error points at the first token of the written name.
    if (target.dual)
        syntaxAt(m_tok[n.firstToken], 903, "invalid table name");
    if (peek().kind == Tok::QuotedIdent ||
        (peek().kind == Tok::Ident && !atKw("VALUES") && !atKw("SELECT") && !atKw("WITH")))
        take(); // an alias: nothing in an INSERT can refer to it
    std::string sql = "INSERT INTO " + target.sql;
    // A '(' that is followed by neither a query nor another '(' opens a column list; otherwise the
    // rows come from a subquery.
    if (atOp("(") && !startsQuery(peek(1)) && !atOp("(", 1)) {
        take();
        sql += " (";
        bool firstColumn = true;
        do {
            const Name column = name();
            // Only the last part of a qualified column name is written.
            sql += (firstColumn ? "" : ", ") + ident(column.parts.back());
            firstColumn = false;
        } while (acceptOp(","));
        expectOp(")");
        sql += ")";
    }
    if (acceptKw("VALUES")) {
        expectOp("(");
        std::string values;
        // argumentList reads the comma-separated value expressions; each one is written in order.
        for (const auto &v : argumentList())
            values += (values.empty() ? "" : ", ") + v.sql;
        expectOp(")");
        sql += " VALUES (" + values + ")";
    } else if (startsQuery(peek()) || atOp("(")) {
        // The rows of INSERT ... SELECT need no column names, so the items stay unaliased.
        sql += " " + query(false).sql;
    } else {
        syntax(926, "missing VALUES keyword");
    }
    Translation t;
    t.sql = std::move(sql);
    return t;
}

std::string Parser::dmlWhereClause()
{
    if (!acceptKw("WHERE"))
        return {};
    // WHERE CURRENT OF is refused before the condition is read.
    if (atKw("CURRENT") && atKw("OF", 1))
        unimplemented("WHERE CURRENT OF (cursors)");
    // ROWNUM is not allowed here, so nothing is ever written to this limit.
    std::string unused;
    return " WHERE " + whereClause(unused, false);
}

Translation Parser::updateStatement()
{
    expectKw("UPDATE");
    const Name n = name();
    const Table target = table(n);
    if (target.dual)
        syntaxAt(m_tok[n.firstToken], 903, "invalid table name");
    std::string alias;
    // Any identifier other than SET is taken as the target's alias.
    if (peek().kind == Tok::QuotedIdent || (peek().kind == Tok::Ident && !atKw("SET")))
        alias = take().text;
    // The target gets its own scope, so SET expressions and WHERE can resolve its alias or name.
    // The scope is dropped when the statement ends.
    const std::size_t scopeDepth = m_scopes.size();
    m_scopes.emplace_back();
    const std::string refName = !alias.empty() ? alias : !target.alias.empty() ? target.alias : n.parts.back();
    m_scopes.back().push_back(TableRef{refName, target.full});
    std::string sql = "UPDATE " + target.sql;
    // AS is written only for an explicit or implicit alias; otherwise the plain table name already
    // resolves.
    if (!alias.empty() || !target.alias.empty())
        sql += " AS " + ident(refName);
    expectKw("SET");
    sql += " SET ";
    bool first = true;
    do {
        if (!first)
            sql += ", ";
        first = false;
        // (a, b) = (SELECT ...) sets several columns at once. The right side must be a subquery in
        // parentheses.
        if (acceptOp("(")) {
            std::string cols;
            do
                cols += (cols.empty() ? "" : ", ") + ident(name().parts.back());
            while (acceptOp(","));
            expectOp(")");
            expectOp("=");
            expectOp("(");
            if (!startsQuery(peek()))
                syntax(928, "missing SELECT keyword");
            const Query q = query(false);
            expectOp(")");
            sql += "(" + cols + ") = (" + q.sql + ")";
        } else {
            // Oracle allows the alias before the column; SQLite does not.
            const Name column = name();
            expectOp("=");
            // The value is a full condition, so a comparison can also be assigned.
            sql += ident(column.parts.back()) + " = " + condition().sql;
        }
    } while (acceptOp(","));
    sql += dmlWhereClause();
    m_scopes.resize(scopeDepth);
    Translation t;
    t.sql = std::move(sql);
    return t;
}

Translation Parser::deleteStatement()
{
    expectKw("DELETE");
    // FROM is optional in Oracle's DELETE.
    acceptKw("FROM"); // Oracle's DELETE t
    const Name n = name();
    const Table target = table(n);
    if (target.dual)
        syntaxAt(m_tok[n.firstToken], 903, "invalid table name");
    std::string alias;
    // Any identifier is read as an alias except WHERE and the clause words that dmlStatement
    // checks afterwards.
    if (peek().kind == Tok::QuotedIdent ||
        (peek().kind == Tok::Ident && !atKw("WHERE") && !atKw("RETURNING") && !atKw("RETURN") && !atKw("LOG")))
        alias = take().text;
    const std::size_t scopeDepth = m_scopes.size();
    m_scopes.emplace_back();
    const std::string refName = !alias.empty() ? alias : !target.alias.empty() ? target.alias : n.parts.back();
    m_scopes.back().push_back(TableRef{refName, target.full});
    std::string sql = "DELETE FROM " + target.sql;
    if (!alias.empty() || !target.alias.empty())
        sql += " AS " + ident(refName);
    sql += dmlWhereClause();
    // The target's scope is dropped once the WHERE has been read.
    m_scopes.resize(scopeDepth);
    Translation t;
    t.sql = std::move(sql);
    return t;
}

} // namespace engine::dialect::detail
