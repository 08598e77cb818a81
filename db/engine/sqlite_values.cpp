// Values between SQLite and the engine, and small text helpers.
#include "db/engine/session_impl.h"

namespace engine {

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

Type typeFromDeclaration(const char *decl)
{
    if (!decl)
        return Type::Null;
    const std::string d = upperAscii(decl);
    if (d.find("DATE") != std::string::npos || d.find("TIMESTAMP") != std::string::npos)
        return Type::Date;
    if (d.find("INT") != std::string::npos)
        return Type::Integer;
    if (d.find("CHAR") != std::string::npos || d.find("TEXT") != std::string::npos ||
        d.find("CLOB") != std::string::npos)
        return Type::Text;
    if (d.find("NUMBER") != std::string::npos || d.find("NUMERIC") != std::string::npos) {
        // NUMBER(p) and NUMBER(p,0) hold whole numbers.
        const auto open = d.find('(');
        if (open != std::string::npos) {
            const auto comma = d.find(',', open);
            if (comma == std::string::npos)
                return Type::Integer;
            std::size_t i = comma + 1;
            while (i < d.size() && d[i] == ' ')
                ++i;
            if (i < d.size() && d[i] == '0' && (i + 1 >= d.size() || d[i + 1] == ')' || d[i + 1] == ' '))
                return Type::Integer;
        }
        return Type::Float;
    }
    if (d.find("REAL") != std::string::npos || d.find("FLOA") != std::string::npos ||
        d.find("DOUB") != std::string::npos || d.find("DEC") != std::string::npos)
        return Type::Float;
    return Type::Null;
}

Value valueFromSqlite(sqlite3_value *v, bool dateHint)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        if (dateHint || sqlite3_value_subtype(v) == kDateSubtype)
            return Value::date(static_cast<double>(sqlite3_value_int64(v)));
        return Value::integer(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        if (dateHint || sqlite3_value_subtype(v) == kDateSubtype)
            return Value::date(sqlite3_value_double(v));
        return Value::real(sqlite3_value_double(v));
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const auto *p = static_cast<const char *>(sqlite3_value_blob(v));
        const int n = sqlite3_value_bytes(v);
        if (!p || n == 0)
            return Value::null();
        return Value::text(std::string(p, static_cast<std::size_t>(n)));
    }
    default:
        return Value::null();
    }
}

void resultFromValue(sqlite3_context *ctx, const Value &v)
{
    switch (v.type()) {
    case Type::Null:
        sqlite3_result_null(ctx);
        break;
    case Type::Integer:
        sqlite3_result_int64(ctx, v.asInteger());
        break;
    case Type::Float:
        sqlite3_result_double(ctx, v.asFloat());
        break;
    case Type::Date:
        sqlite3_result_double(ctx, v.asDate());
        sqlite3_result_subtype(ctx, kDateSubtype);
        break;
    case Type::Text: {
        const std::string s = v.asText();
        sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

} // namespace engine
