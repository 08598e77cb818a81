// Declared column types and names compared as Oracle compares them.
#include "db/engine/session_impl.h"

namespace engine {

// Compares byte by byte after upper-casing only ASCII a to z, so other bytes, including non-ASCII
// letters, must match exactly; different lengths never match.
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

// Substring tests run in a fixed order and the first hit wins, so "DATE" and "TIMESTAMP" beat
// "INT", and "CHAR" beats "NUMBER"; a null or unmatched declaration gives Type::Null.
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
            // A precision with no scale, as in "NUMBER(10)", is Integer.
            if (comma == std::string::npos)
                return Type::Integer;
            std::size_t i = comma + 1;
            while (i < d.size() && d[i] == ' ')
                ++i;
            // The scale counts as zero only if, after blanks, a lone '0' is followed by ')', a
            // blank or the end: "NUMBER(10, 0)" is Integer, while "NUMBER(10,2)" and
            // "NUMBER(10,05)" fall through to Float.
            if (i < d.size() && d[i] == '0' && (i + 1 >= d.size() || d[i + 1] == ')' || d[i + 1] == ' '))
                return Type::Integer;
        }
        return Type::Float;
    }
    // "DECIMAL(10,0)" lands here as Float, since only NUMBER and NUMERIC get the scale test.
    if (d.find("REAL") != std::string::npos || d.find("FLOA") != std::string::npos ||
        d.find("DOUB") != std::string::npos || d.find("DEC") != std::string::npos)
        return Type::Float;
    return Type::Null;
}

} // namespace engine
