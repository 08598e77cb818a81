/*
 * Turns a written table or sequence name into one "SCHEMA.NAME" key: splitQualifiedName splits it
 * at unquoted dots, and resolveObjectName looks the parts up, a qualified name in the caller's
 * object set and a bare name in its name-to-schemas map.
 */
#include "db/engine/names.h"

#include "db/engine/text.h"

namespace engine {

std::vector<std::string> splitQualifiedName(const std::string &written)
{
    std::vector<std::string> parts;
    std::string cur;
    bool quoted = false;
    bool partQuoted = false;
    for (char c : written) {
        if (c == '"') {
            // A quote toggles quoted mode and marks the whole current part, so its case is kept
            // even for letters outside the quotes.
            quoted = !quoted;
            partQuoted = true;
        } else if (c == '.' && !quoted) {
            parts.push_back(partQuoted ? cur : upperAscii(cur));
            cur.clear();
            partQuoted = false;
        } else if (quoted || (c != ' ' && c != '\t' && c != '\n' && c != '\r')) {
            cur += c;
        }
    }
    // The last part is pushed unconditionally, so the result always has at least one part.
    parts.push_back(partQuoted ? cur : upperAscii(cur));
    return parts;
}

std::optional<std::string>
resolveObjectName(const std::string &written, const std::unordered_set<std::string> &objects,
                  const std::unordered_map<std::string, std::vector<std::string>> &schemasByName,
                  const std::string &user)
{
    const auto parts = splitQualifiedName(written);
    if (parts.size() == 2) {
        std::string full = parts[0] + "." + parts[1];
        if (objects.count(full))
            return full;
        return std::nullopt;
    }
    if (parts.size() != 1)
        return std::nullopt;
    const auto it = schemasByName.find(parts[0]);
    if (it == schemasByName.end() || it->second.empty())
        return std::nullopt;
    // Given {"LOTE": ["A", "B"]}, user A gets "A.LOTE" and user C gets nothing, because two
    // schemas are ambiguous.
    for (const auto &schema : it->second)
        if (schema == user)
            return schema + "." + parts[0];
    if (it->second.size() == 1)
        return it->second.front() + "." + parts[0];
    return std::nullopt;
}

} // namespace engine
