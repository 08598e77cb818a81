// ORVEK.PKG_ERRO.MENSAGEM_ERRO: the sentence an operator reads for a
// technical error text. The error dialog of the station shows nothing else,
// so this function answers every text and never fails.

#include "db/engine/packages/package_support.h"

#include <cctype>

namespace engine::packages {

namespace {

constexpr const char *kGenerico = "Ocorreu um erro não identificado. Entre em contato com o suporte técnico.";
constexpr const char *kDetalhe = "<<DETALHE>>";

bool digitsAt(const std::string &s, std::size_t pos, std::size_t count)
{
    if (pos + count > s.size())
        return false;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
    }
    return true;
}

// Length of a technical prefix "ORA-nnnnn: " (or PLS-) at pos, 0 if none.
std::size_t prefixLength(const std::string &s, std::size_t pos)
{
    if (s.compare(pos, 4, "ORA-") != 0 && s.compare(pos, 4, "PLS-") != 0)
        return 0;
    if (!digitsAt(s, pos + 4, 5) || pos + 9 >= s.size() || s[pos + 9] != ':')
        return 0;
    std::size_t end = pos + 10;
    while (end < s.size() && s[end] == ' ')
        ++end;
    return end - pos;
}

// The text of an application error (ORA-20000..ORA-20999) raised by a
// package: written for the operator already, so it is shown as it stands,
// up to the technical lines Oracle adds below it ("ORA-06512: at ...").
std::optional<std::string> applicationText(const std::string &raw)
{
    for (std::size_t pos = raw.find("ORA-20"); pos != std::string::npos; pos = raw.find("ORA-20", pos + 1)) {
        const std::size_t len = prefixLength(raw, pos);
        if (len == 0)
            continue;
        const std::size_t start = pos + len;
        const std::size_t end = raw.find("\nORA-", start);
        const std::string_view rest = std::string_view(raw).substr(start);
        std::string text(trimmed(end == std::string::npos ? rest : rest.substr(0, end - start)));
        if (!text.empty())
            return text;
    }
    return std::nullopt;
}

// What the raw text names after the matched code: the part in parentheses
// ("(ORVEK_PCP.UK_LOTE_ENTRADA)"), else the rest of its line. Quotes go, so
// ("ORVEK_PCP"."LOTE_ENTRADA"."PESO") reads ORVEK_PCP.LOTE_ENTRADA.PESO.
std::string detailAfter(const std::string &raw, std::size_t pos, std::size_t patternLength)
{
    const std::size_t lineEnd = std::min(raw.find('\n', pos), raw.size());
    std::size_t from = pos + patternLength;
    std::string detail;
    const std::size_t open = raw.find('(', from);
    if (open != std::string::npos && open < lineEnd) {
        int depth = 0;
        std::size_t close = open;
        for (; close < lineEnd; ++close) {
            if (raw[close] == '(')
                ++depth;
            else if (raw[close] == ')' && --depth == 0)
                break;
        }
        detail = raw.substr(open + 1, close - open - 1);
    } else {
        while (from < lineEnd && (raw[from] == ':' || raw[from] == ' '))
            ++from;
        detail = raw.substr(from, lineEnd - from);
    }
    std::string out;
    for (char c : detail) {
        if (c != '"')
            out += c;
    }
    return std::string(trimmed(out));
}

std::string fillDetail(std::string message, const std::string &detail)
{
    if (detail.empty()) {
        const std::string wrapped = std::string(" (") + kDetalhe + ")";
        for (auto p = message.find(wrapped); p != std::string::npos; p = message.find(wrapped))
            message.erase(p, wrapped.size());
    }
    for (auto p = message.find(kDetalhe); p != std::string::npos; p = message.find(kDetalhe, p + detail.size()))
        message.replace(p, std::string(kDetalhe).size(), detail);
    return message;
}

// The first line of the raw text without its technical prefixes.
std::string firstLine(const std::string &raw)
{
    std::string line = raw.substr(0, raw.find('\n'));
    line = trimmed(line);
    for (std::size_t len = prefixLength(line, 0); len > 0; len = prefixLength(line, 0))
        line = trimmed(line.substr(len));
    return line;
}

Value mensagemErro(Session &session, const std::vector<Value> &args)
{
    const std::string raw = args.at(0).isNull() ? std::string() : args.at(0).asText();
    if (trimmed(raw).empty())
        return Value::text(kGenerico);

    if (auto text = applicationText(raw))
        return Value::text(*text);

    // The pattern table is the plant's to extend; if it cannot be read the
    // operator still gets the raw sentence rather than a second error.
    Result padroes;
    try {
        padroes = session.executeNested("SELECT PADRAO, MENSAGEM FROM ORVEK.PADRAO_MENSAGEM_ERRO "
                                        "ORDER BY ORDEM, ID_PADRAO_MENSAGEM_ERRO");
    } catch (const Error &) {}
    for (const auto &row : padroes.rows) {
        if (row.size() < 2 || row[0].isNull() || row[1].isNull())
            continue;
        const std::string padrao = row[0].asText();
        const std::size_t pos = raw.find(padrao);
        if (pos == std::string::npos)
            continue;
        return Value::text(fillDetail(row[1].asText(), detailAfter(raw, pos, padrao.size())));
    }

    const std::string line = firstLine(raw);
    return Value::text(line.empty() ? std::string(kGenerico) : line);
}

} // namespace

void registerPkgErro(Registry &registry)
{
    registry.add(Routine{"ORVEK.PKG_ERRO.MENSAGEM_ERRO", 1, 1, true, mensagemErro, Routine::Access::Reads, Type::Text});
}

} // namespace engine::packages
