// Scripts of Oracle statements, split the way SQL*Plus reads them: a statement
// ends with ";" at the end of a line, a PL/SQL unit at a line holding only "/".
// The splitter follows quotes and comments line by line, since that is where
// SQL*Plus draws its boundaries; what a statement starts with (its first token,
// its first words) is read by the dialect's lexer, like every other statement.
#include "db/engine/session_impl.h"

#include <cctype>

namespace engine {

namespace {

// PL/SQL units run to a "/" line: ";" inside them ends only their statements.
bool isPlsqlUnit(std::string_view text)
{
    const auto w = dialect::leadingWords(text, 5);
    if (w.empty())
        return false;
    if (w[0] == "BEGIN" || w[0] == "DECLARE")
        return true;
    if (w[0] != "CREATE")
        return false;
    std::size_t k = 1;
    if (k + 1 < w.size() && w[k] == "OR" && w[k + 1] == "REPLACE")
        k += 2;
    if (k < w.size() && (w[k] == "EDITIONABLE" || w[k] == "NONEDITIONABLE"))
        ++k;
    return k < w.size() &&
           (w[k] == "TRIGGER" || w[k] == "PROCEDURE" || w[k] == "FUNCTION" || w[k] == "PACKAGE" || w[k] == "TYPE");
}

// "-- 02_pcp.sql": the marker the build puts before each embedded file.
bool sourceMarker(std::string_view line, std::string &name)
{
    line = trimmed(line);
    if (line.size() < 8 || line.substr(0, 3) != "-- ")
        return false;
    std::string_view rest = trimmed(line.substr(3));
    if (rest.size() < 5 || rest.substr(rest.size() - 4) != ".sql" || rest.find(' ') != std::string_view::npos)
        return false;
    name = std::string(rest);
    return true;
}

// An excerpt of a statement for an error text; never what follows IDENTIFIED BY.
std::string excerpt(const std::string &text)
{
    std::string first = std::string(trimmed(text.substr(0, text.find('\n'))));
    const std::string upper = upperAscii(first);
    const auto secret = upper.find("IDENTIFIED");
    if (secret != std::string::npos)
        first = first.substr(0, secret) + "IDENTIFIED BY ...";
    if (first.size() > 70)
        first = first.substr(0, 70) + "...";
    return first;
}

} // namespace

std::vector<ScriptStatement> splitScript(std::string_view script)
{
    std::vector<ScriptStatement> out;
    std::string buffer;
    bool significant = false; // the buffer holds more than blanks and comments
    bool inBlockComment = false;
    char quote = 0; // inside '...' or "..."
    int lineNo = 0;
    int startLine = 0;
    std::string source;
    int sourceBase = 0; // line number of the source marker
    std::string startSource;

    auto emit = [&](std::size_t length) {
        // The comments before a statement belong to the script, not to the statement.
        const std::string_view whole = std::string_view(buffer).substr(0, length);
        std::string text(trimmed(whole.substr(dialect::statementStart(whole))));
        if (significant && !text.empty())
            out.push_back({std::move(text), startLine - sourceBase, startSource});
        buffer.clear();
        significant = false;
    };

    std::size_t pos = 0;
    while (pos <= script.size()) {
        const std::size_t nl = script.find('\n', pos);
        const std::size_t end = nl == std::string_view::npos ? script.size() : nl;
        std::string_view line = script.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++lineNo;
        pos = end + 1;

        const bool idle = !quote && !inBlockComment;
        if (idle && trimmed(line) == "/") {
            emit(buffer.size());
            if (nl == std::string_view::npos)
                break;
            continue;
        }
        if (idle && !significant) {
            std::string name;
            if (sourceMarker(line, name)) {
                source = name;
                sourceBase = lineNo;
            }
        }

        // Scan the line: where does significant text end, is it a ";"?
        std::size_t lastSignificant = std::string_view::npos;
        bool lineSignificant = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (inBlockComment) {
                if (c == '*' && i + 1 < line.size() && line[i + 1] == '/') {
                    inBlockComment = false;
                    ++i;
                }
                continue;
            }
            if (quote) {
                if (c == quote) {
                    if (i + 1 < line.size() && line[i + 1] == quote)
                        ++i;
                    else
                        quote = 0;
                }
                lastSignificant = i;
                continue;
            }
            if (c == '-' && i + 1 < line.size() && line[i + 1] == '-')
                break;
            if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
                inBlockComment = true;
                ++i;
                continue;
            }
            if (c == '\'' || c == '"')
                quote = c;
            if (!std::isspace(static_cast<unsigned char>(c))) {
                lastSignificant = i;
                lineSignificant = true;
            }
        }
        if (lineSignificant && !significant) {
            significant = true;
            startLine = lineNo;
            startSource = source;
        }
        const std::size_t lineStart = buffer.size();
        buffer.append(line);
        buffer += '\n';
        if (!quote && !inBlockComment && lastSignificant != std::string_view::npos && line[lastSignificant] == ';' &&
            !isPlsqlUnit(buffer))
            emit(lineStart + lastSignificant);
        if (nl == std::string_view::npos)
            break;
    }
    if (quote)
        throw Error("ORA-01756: quoted string not properly terminated (script line " + std::to_string(startLine) + ")",
                    1756);
    if (!trimmed(buffer).empty())
        emit(buffer.size());
    return out;
}

void runScript(Session &session, std::string_view script)
{
    const auto statements = splitScript(script);
    Session::Backend &d = *session.d;
    d.beginScript();
    for (const auto &st : statements) {
        try {
            d.runScriptStatement(st.text);
        } catch (const Error &e) {
            d.endScript(false);
            std::string where = st.source.empty() ? "script" : st.source;
            throw Error(std::string(e.what()) + " (" + where + " line " + std::to_string(st.line) + ": " +
                            excerpt(st.text) + ")",
                        e.oraCode());
        } catch (...) {
            d.endScript(false);
            throw;
        }
    }
    d.endScript(true);
}

void Session::Impl::beginScript()
{
    ownScript = !inTransaction;
    if (ownScript)
        beginImmediate();
}

void Session::Impl::endScript(bool commitIt)
{
    if (!ownScript)
        return;
    ownScript = false;
    if (commitIt)
        commit();
    else
        rollback();
}

} // namespace engine
