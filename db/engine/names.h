#pragma once

// Names of a session's tables and sequences as a statement writes them, and
// how Oracle resolves them. One rule for both databases: the file's catalogue
// (catalog.cpp) and the server's (server/server_session.cpp).

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// "orvek_pcp.Lote_Entrada" -> {"ORVEK_PCP", "LOTE_ENTRADA"}; a quoted part
// keeps its case, blanks outside quotes are dropped.
std::vector<std::string> splitQualifiedName(const std::string &written);

// The object a written name stands for, as "SCHEMA.NAME": a qualified name
// when `objects` has it; an unqualified one in the user's own schema first,
// then in the single schema that has it (the plant's public synonyms);
// nothing when it is unknown or ambiguous.
std::optional<std::string>
resolveObjectName(const std::string &written, const std::unordered_set<std::string> &objects,
                  const std::unordered_map<std::string, std::vector<std::string>> &schemasByName,
                  const std::string &user);

} // namespace engine
