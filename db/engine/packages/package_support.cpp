/*
 * Helpers for package routines: readers turn an argument Value into a number, an integer or
 * trimmed text, and raise an "ORA-<code>" Error with a Portuguese sentence when it is invalid,
 * while scalar, exists and column read the results of nested statements. Optional readers give
 * nullopt for NULL, and require readers raise only after that.
 */
#include "db/engine/packages/package_support.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine::packages {

void raise(int code, const std::string &text)
{
    throw Error("ORA-" + std::to_string(code) + ": " + text, code);
}

namespace {

// A number written as text ("12", " 3.5 "); nullopt when it is not one.
std::optional<double> parseNumber(const std::string &text)
{
    const std::string t(trimmed(text));
    if (t.empty())
        return std::nullopt;
    // errno is cleared so that an out-of-range strtod is not confused with a stale error, and the
    // end check refuses trailing text, so "12x" is not a number.
    errno = 0;
    char *end = nullptr;
    const double d = std::strtod(t.c_str(), &end);
    if (errno != 0 || end != t.c_str() + t.size() || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<double> numberOf(const Value &v, int code, const std::string &what)
{
    switch (v.type()) {
    case Type::Null:
        return std::nullopt;
    case Type::Integer:
    case Type::Float:
    case Type::Date:
        return v.asFloat();
    case Type::Text:
        if (auto d = parseNumber(v.asText()))
            return d;
        raise(code, "Valor inválido para " + what + ": \"" + v.asText() + "\" não é um número.");
    }
    // Reached only for a type the switch does not list, because raise never returns.
    return std::nullopt;
}

} // namespace

std::optional<double> optionalNumber(const Value &v, int code, const std::string &what)
{
    return numberOf(v, code, what);
}

double requireNumber(const Value &v, int code, const std::string &what)
{
    if (auto d = numberOf(v, code, what))
        return *d;
    raise(code, "É necessário informar " + what + ".");
}

std::optional<std::int64_t> optionalInteger(const Value &v, int code, const std::string &what)
{
    // Integers pass unchanged, and anything else must be whole and within ±9e15, so 2.0 gives 2
    // while 2.5 or 1e16 are refused.
    if (v.type() == Type::Integer)
        return v.asInteger();
    const auto d = numberOf(v, code, what);
    if (!d)
        return std::nullopt;
    if (std::floor(*d) != *d || std::fabs(*d) > 9.0e15)
        raise(code, "Valor inválido para " + what + ": " + formatNumber(*d) + " não é um número inteiro.");
    return static_cast<std::int64_t>(*d);
}

std::int64_t requireInteger(const Value &v, int code, const std::string &what)
{
    if (auto i = optionalInteger(v, code, what))
        return *i;
    raise(code, "É necessário informar " + what + ".");
}

std::optional<std::string> optionalText(const Value &v)
{
    if (v.isNull())
        return std::nullopt;
    std::string t(trimmed(v.asText()));
    if (t.empty())
        return std::nullopt;
    return t;
}

std::string idText(std::int64_t id)
{
    return std::to_string(id);
}

Value scalar(Session &session, const std::string &sql, const Binds &binds)
{
    const Result r = session.executeNested(sql, binds);
    // An empty result or a first row with no columns both give NULL.
    if (r.rows.empty() || r.rows.front().empty())
        return {};
    return r.rows.front().front();
}

bool exists(Session &session, const std::string &sql, const Binds &binds)
{
    return !session.executeNested(sql, binds).rows.empty();
}

Value column(const Result &result, std::size_t row, const std::string &name)
{
    if (row >= result.rows.size())
        return {};
    // The first column whose name matches exactly wins, and a short row gives NULL rather than
    // being read past its end.
    for (std::size_t i = 0; i < result.columns.size(); ++i) {
        if (result.columns[i].name == name && i < result.rows[row].size())
            return result.rows[row][i];
    }
    return {};
}

bool isTrue(const Value &v)
{
    if (v.isNull())
        return false;
    // Text counts only when it parses to exactly 1, so " 1 " and "1.0" are true and "yes" is
    // false.
    if (v.type() == Type::Text) {
        const auto d = parseNumber(v.asText());
        return d && *d == 1.0;
    }
    return v.asFloat() == 1.0;
}

} // namespace engine::packages
