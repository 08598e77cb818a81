// Fuzz target of the dialect layer: any text goes through translate() and
// bindNames() against a fixed catalog. The only exception allowed out of
// translate() is engine::Error (a refused statement). What comes out must be
// well-formed SQLite text: no comment that would swallow the rest, no
// parameter that is not one of the statement's binds, balanced quotes and
// parentheses, and several statements only in a definition. Anything else,
// a crash or a sanitizer report is a bug.

#include "db/engine/dialect/translate.h"
#include "tests/engine/test_dialect_catalog.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using engine::dialect::BlockStatement;
using engine::dialect::Kind;
using engine::dialect::Translation;

[[noreturn]] void broken(const char *what, const std::string &sql)
{
    std::fprintf(stderr, "bad translation (%s): %s\n", what, sql.c_str());
    std::abort();
}

void checkSql(const Translation &t)
{
    const std::string &s = t.sql;
    int depth = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\'' || c == '"') {
            const auto end = s.find(c, i + 1);
            if (end == std::string::npos)
                broken("unterminated quote", s);
            i = end; // a doubled quote simply starts the next literal
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            broken("comment", s);
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            broken("comment", s);
        } else if (c == '?') {
            std::size_t n = 0;
            std::size_t j = i + 1;
            while (j < s.size() && s[j] >= '0' && s[j] <= '9' && n < 100000)
                n = n * 10 + static_cast<std::size_t>(s[j++] - '0');
            if (j == i + 1 || n == 0 || n > t.bindNames.size())
                broken("parameter", s);
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth < 0)
                broken("parenthesis", s);
        } else if (c == ';' && t.kind != Kind::Ddl) {
            broken("several statements", s);
        } else if (c == '\0') {
            broken("NUL", s);
        }
    }
    if (depth != 0)
        broken("parenthesis", s);
    if (t.columnNames.size() != t.columnTypes.size())
        broken("columns", s);
    for (const auto &name : t.bindNames)
        if (name.empty())
            broken("bind name", s);
}

void checkBlock(const std::vector<BlockStatement> &list)
{
    for (const auto &st : list) {
        const bool needsSql = st.kind == BlockStatement::Kind::Sql || st.kind == BlockStatement::Kind::Call ||
                              st.kind == BlockStatement::Kind::Assign || st.kind == BlockStatement::Kind::If;
        if (needsSql != static_cast<bool>(st.sql))
            broken("block statement", st.sql ? st.sql->sql : std::string());
        if (st.sql)
            checkSql(*st.sql);
        checkBlock(st.body);
        checkBlock(st.elseBody);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const dialect_test::FakeCatalog catalog;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        const Translation t = engine::dialect::translate(text, catalog);
        checkSql(t);
        checkBlock(t.body);
        checkBlock(t.handler);
        if (t.kind == Kind::SetRole && t.roleName.empty())
            broken("role", t.sql);
    } catch (const engine::Error &) {}
    (void)engine::dialect::bindNames(text);
    return 0;
}
