// Anonymous blocks: BEGIN ... [EXCEPTION WHEN OTHERS THEN ...] END; with the
// PL/SQL subset the station sends: DML, procedure calls, package-variable
// assignments, IF with SQL%ROWCOUNT, COMMIT, ROLLBACK, NULL and RAISE.

#include "db/engine/dialect/parser.h"

#include <array>

namespace engine::dialect::detail {

// Wraps an expression as a one-row SELECT for the host to evaluate; the context's bind names and
// write flag travel with it.
std::shared_ptr<const Translation> Parser::selectOf(const std::string &expression, const Context &ctx)
{
    auto t = std::make_shared<Translation>();
    t->kind = Kind::Query;
    t->sql = "SELECT " + expression;
    t->bindNames = ctx.binds;
    t->writes = ctx.writes;
    return t;
}

// Bind names are collected over every token of the block up front, and writes is set whatever the
// block contains; only one WHEN OTHERS handler is accepted.
Translation Parser::block()
{
    Translation t;
    t.kind = Kind::Block;
    t.writes = true;
    t.bindNames = bindsIn(m_tok, 0, m_tok.size());
    m_plsql = true;
    expectKw("BEGIN");
    t.body = statements(false);
    if (acceptKw("EXCEPTION")) {
        expectKw("WHEN");
        if (!atKw("OTHERS"))
            unimplemented("exception handler WHEN " + (peek().kind == Tok::End ? std::string() : peek().text) +
                          " (only WHEN OTHERS)");
        take();
        expectKw("THEN");
        t.handler = statements(true);
        t.hasHandler = true;
        if (atKw("WHEN"))
            unimplemented("several exception handlers");
    }
    expectKw("END");
    acceptOp(";");
    acceptOp("/"); // the line that ends a block in a script
    // Anything left after END, such as a second block, fails with PLS-00103 rather than being
    // ignored.
    if (peek().kind != Tok::End)
        syntax(6550, "PLS-00103: text after the end of the block");
    return t;
}

// CALL proc(...) becomes a Block holding one Call statement, so it runs through the same path as
// BEGIN proc; END.
Translation Parser::callStatement()
{
    expectKw("CALL");
    Translation t;
    t.kind = Kind::Block;
    t.writes = true;
    t.bindNames = bindsIn(m_tok, 0, m_tok.size());
    Context ctx;
    Context *saved = m_ctx;
    m_ctx = &ctx;
    seedBinds(m_pos, findStatementEnd(m_pos));
    const Name n = name();
    t.body.push_back(procedureCall(n, ctx));
    m_ctx = saved;
    if (atKw("INTO"))
        unimplemented("CALL ... INTO");
    finishStatement();
    return t;
}

// Collects statements until a word closing the current list: END, EXCEPTION, ELSIF, ELSE, or WHEN
// inside a handler. An empty list is PLS-00103, so BEGIN END; and empty IF branches are rejected.
std::vector<BlockStatement> Parser::statements(bool handler)
{
    std::vector<BlockStatement> list;
    while (!(atKw("END") || atKw("EXCEPTION") || atKw("ELSIF") || atKw("ELSE") || (handler && atKw("WHEN")) ||
             peek().kind == Tok::End))
        blockStatement(list);
    if (list.empty())
        syntax(6550, "PLS-00103: a statement was expected");
    return list;
}

void Parser::blockStatement(std::vector<BlockStatement> &into)
{
    DepthGuard guard(*this);
    const Token &t = peek();
    if (t.kw("BEGIN")) {
        // A nested block without a handler runs exactly as its statements would.
        take();
        auto nested = statements(false);
        // A nested block's statements are spliced into the enclosing list, so it has no scope of
        // its own where a handler could apply.
        if (atKw("EXCEPTION"))
            unimplemented("nested block with an exception handler");
        expectKw("END");
        expectOp(";");
        for (auto &s : nested)
            into.push_back(std::move(s));
        return;
    }
    BlockStatement s;
    if (t.kw("IF")) {
        into.push_back(ifStatement());
        return;
    }
    if (t.kw("NULL") || t.kw("COMMIT") || t.kw("ROLLBACK") || t.kw("RAISE")) {
        take();
        // t refers to the token consumed by take(), so it still names the keyword.
        if (t.kw("NULL")) {
            s.kind = BlockStatement::Kind::Null;
        } else if (t.kw("RAISE")) {
            // Only the bare form RAISE; is accepted.
            if (!atOp(";"))
                unimplemented("RAISE of a named exception");
            s.kind = BlockStatement::Kind::Raise;
        } else {
            // COMMIT WORK and ROLLBACK WORK mean the same as without WORK.
            acceptKw("WORK");
            if (atKw("TO"))
                unimplemented("ROLLBACK TO SAVEPOINT");
            s.kind = t.kw("COMMIT") ? BlockStatement::Kind::Commit : BlockStatement::Kind::Rollback;
        }
        expectOp(";");
        into.push_back(std::move(s));
        return;
    }
    if (t.kw("INSERT") || t.kw("UPDATE") || t.kw("DELETE")) {
        Context ctx;
        Context *saved = m_ctx;
        m_ctx = &ctx;
        // DML is translated under its own context and stored as a Sql step.
        Translation dml = dmlStatement();
        m_ctx = saved;
        expectOp(";");
        s.kind = BlockStatement::Kind::Sql;
        s.sql = std::make_shared<const Translation>(std::move(dml));
        into.push_back(std::move(s));
        return;
    }
    if (t.kw("SELECT") || t.kw("WITH")) {
        // The SELECT is scanned to its semicolon: with INTO it is refused as unimplemented,
        // without INTO it fails with PLS-00428.
        for (std::size_t k = m_pos; k < m_tok.size() && !m_tok[k].op(";") && m_tok[k].kind != Tok::End; ++k)
            if (m_tok[k].kw("INTO"))
                unimplemented("SELECT INTO");
        syntax(6550, "PLS-00428: an INTO clause is expected in this SELECT statement");
    }
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 21> unsupported = {
        {{"DECLARE", "DECLARE (local variables)"},
         {"LOOP", "LOOP"},
         {"FOR", "FOR LOOP"},
         {"WHILE", "WHILE LOOP"},
         {"FORALL", "FORALL"},
         {"OPEN", "cursors"},
         {"FETCH", "cursors"},
         {"CLOSE", "cursors"},
         {"EXECUTE", "EXECUTE IMMEDIATE"},
         {"CASE", "CASE statement"},
         {"GOTO", "GOTO"},
         {"EXIT", "EXIT"},
         {"CONTINUE", "CONTINUE"},
         {"RETURN", "RETURN"},
         {"PIPE", "PIPE ROW"},
         {"MERGE", "MERGE"},
         {"SAVEPOINT", "SAVEPOINT"},
         {"SET", "SET TRANSACTION"},
         {"LOCK", "LOCK TABLE"},
         {"PRAGMA", "PRAGMA"},
         {"TYPE", "TYPE"}}};
    // Names of unsupported constructs are matched only on identifier tokens, by exact text, to
    // report which construct is missing rather than a generic syntax error.
    if (t.kind == Tok::Ident) {
        for (const auto &[word, construct] : unsupported)
            if (t.text == word)
                unimplemented(std::string(construct));
    }
    if (t.op("<<"))
        unimplemented("labels");
    if (!t.name())
        syntax(6550, "PLS-00103: a statement was expected");
    size_t start = m_pos;
    Context ctx;
    Context *saved = m_ctx;
    m_ctx = &ctx;
    seedBinds(start, findStatementEnd(start));
    const Name n = name();
    // With :=, the name must be a package variable the catalog resolves; the value's SQL is
    // wrapped by selectOf and evaluated at run time, its result stored in the resolved target.
    if (acceptOp(":=")) {
        const auto variable = m_catalog.resolveVariable(n.written());
        if (!variable)
            syntaxAt(m_tok[n.firstToken], 6550, "PLS-00201: identifier '" + n.dotted() + "' must be declared");
        const Expr value = condition();
        s.kind = BlockStatement::Kind::Assign;
        s.target = *variable;
        s.sql = selectOf(value.sql, ctx);
    } else {
        s = procedureCall(n, ctx);
    }
    m_ctx = saved;
    expectOp(";");
    into.push_back(std::move(s));
}

BlockStatement Parser::procedureCall(const Name &n, Context &ctx)
{
    std::string sql;
    // Only the unquoted, one-part name RAISE_APPLICATION_ERROR takes this path; it needs an
    // argument list and does not mark the context as writing.
    if (n.parts.size() == 1 && !n.quoted[0] && n.parts[0] == "RAISE_APPLICATION_ERROR") {
        if (!atOp("("))
            syntax(906, "missing left parenthesis");
        sql = call(engineFunction(n.parts[0]), n.parts[0], false).sql;
    } else {
        const auto routine = m_catalog.resolveRoutine(n.written());
        if (!routine)
            syntaxAt(m_tok[n.firstToken], 6550, "PLS-00201: identifier '" + n.dotted() + "' must be declared");
        // Any registry routine call is treated as writing.
        ctx.writes = true;
        const std::string fn = routineFunction(*routine);
        // Without arguments the call text is fn followed by ')' on PostgreSQL and '()' otherwise.
        sql = atOp("(") ? call(fn, *routine, true).sql : fn + (pg() ? ")" : "()");
    }
    BlockStatement s;
    s.kind = BlockStatement::Kind::Call;
    s.sql = selectOf(sql, ctx);
    return s;
}

BlockStatement Parser::ifStatement()
{
    expectKw("IF");
    BlockStatement s = ifBranch();
    expectKw("END");
    expectKw("IF");
    expectOp(";");
    return s;
}

BlockStatement Parser::ifBranch()
{
    DepthGuard guard(*this);
    // The condition ends at the first THEN outside a CASE expression.
    std::size_t end = m_pos;
    // CASE ... END pairs are counted so a THEN inside CASE does not end the condition. In IF CASE
    // WHEN x THEN 1 END = 1 THEN, the first THEN is at depth 1 and skipped, END brings it to 0,
    // and the second THEN ends the condition.
    int cases = 0;
    for (; end < m_tok.size(); ++end) {
        const Token &t = m_tok[end];
        if (t.kind == Tok::End || t.op(";"))
            break;
        if (t.kw("CASE"))
            ++cases;
        else if (t.kw("END") && cases > 0)
            --cases;
        else if (t.kw("THEN") && cases == 0)
            break;
    }
    Context ctx;
    Context *saved = m_ctx;
    m_ctx = &ctx;
    seedBinds(m_pos, end);
    const Expr c = condition();
    m_ctx = saved;
    BlockStatement s;
    s.kind = BlockStatement::Kind::If;
    // The condition becomes a query yielding 1 or 0, so a NULL condition counts as false.
    s.sql = selectOf("CASE WHEN " + c.sql + " THEN 1 ELSE 0 END", ctx);
    expectKw("THEN");
    s.body = statements(false);
    // ELSIF becomes a nested If in elseBody, parsed recursively without its own END IF, so one END
    // IF closes the whole chain.
    if (acceptKw("ELSIF"))
        s.elseBody.push_back(ifBranch());
    else if (acceptKw("ELSE"))
        s.elseBody = statements(false);
    return s;
}

} // namespace engine::dialect::detail
