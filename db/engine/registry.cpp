/*
 * Keeps the process-wide table of C++ routines and package variables, keyed by normalised full
 * names, together with an index from each name without its first dotted part to the full names
 * that carry it. All state lives in one static Data behind a shared mutex: the add overloads take
 * it exclusively, and every lookup takes it shared. Each entry sits in its own heap object that is
 * never freed, so pointers handed out stay usable. Adding the same name again only overwrites the
 * object's contents. The resolve methods turn a name as written, with or without a schema, into a
 * full name that routine and variable then find.
 */
#include "db/engine/registry.h"

#include "db/engine/text.h"

#include <memory>

#include <map>
#include <mutex>
#include <shared_mutex>

namespace engine {

// Routines and variables are never removed, so the pointers handed out stay
// valid for the life of the process (sessions keep them in their SQLite
// functions). Adding a name twice replaces the entry in place.
struct Registry::Data {
    // Writers (the add overloads) hold it exclusively; every lookup, and the snapshots in routines
    // and variables, hold it shared.
    mutable std::shared_mutex mutex;
    std::map<std::string, std::unique_ptr<Routine>> routines;
    std::map<std::string, std::unique_ptr<PackageVariable>> variables;
    // Name without its schema ("PKG_ORVEK.GET_EMPRESA") -> full names.
    std::map<std::string, std::vector<std::string>> routineShort;
    // Same shape as routineShort, for package variables.
    std::map<std::string, std::vector<std::string>> variableShort;
};

namespace {

// Drops every double quote, drops blanks outside quotes and upper-cases ASCII letters outside
// quotes, while quoted text keeps its case. Example: `orvek. "Pkg"` becomes "ORVEK.Pkg". An
// unbalanced quote leaves the rest of the name as written.
std::string normalise(const std::string &written)
{
    std::string out;
    out.reserve(written.size());
    bool quoted = false;
    for (char c : written) {
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r'))
            continue;
        out += quoted ? c : static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    return out;
}

// The key is everything after the first dot, so "ORVEK.PKG_ORVEK.GET_EMPRESA" is filed under
// "PKG_ORVEK.GET_EMPRESA". A name without a dot is not indexed. The loop keeps a re-added name
// from being listed twice.
void indexShort(std::map<std::string, std::vector<std::string>> &index, const std::string &full)
{
    const auto dot = full.find('.');
    if (dot == std::string::npos)
        return;
    auto &names = index[full.substr(dot + 1)];
    for (const auto &n : names)
        if (n == full)
            return;
    names.push_back(full);
}

// An exact full name wins. Otherwise a short name resolves only when exactly one full name carries
// it, so the same package in two schemas gives nullopt.
std::optional<std::string> resolveIn(const std::map<std::string, std::vector<std::string>> &shortIndex,
                                     const std::string &written, bool hasFull)
{
    if (hasFull)
        return written;
    const auto it = shortIndex.find(written);
    if (it != shortIndex.end() && it->second.size() == 1)
        return it->second.front();
    return std::nullopt;
}

} // namespace

// Registry holds no members of its own; every instance reaches the one static Data through d().
Registry &Registry::instance()
{
    static Registry registry;
    return registry;
}

Registry::Data *Registry::d()
{
    static Data data;
    return &data;
}

void Registry::add(Routine routine)
{
    auto *data = d();
    std::unique_lock lock(data->mutex);
    // Stored normalised because every lookup normalises its argument too, so case and blanks in
    // either place do not matter.
    routine.name = normalise(routine.name);
    const std::string name = routine.name;
    // operator[] creates an empty slot for a new name. For an existing one the object is assigned
    // in place, so pointers already handed out see the new contents.
    auto &slot = data->routines[name];
    if (slot)
        *slot = std::move(routine);
    else
        slot = std::make_unique<Routine>(std::move(routine));
    indexShort(data->routineShort, name);
}

void Registry::add(PackageVariable variable)
{
    auto *data = d();
    std::unique_lock lock(data->mutex);
    variable.name = normalise(variable.name);
    const std::string name = variable.name;
    auto &slot = data->variables[name];
    if (slot)
        *slot = std::move(variable);
    else
        slot = std::make_unique<PackageVariable>(std::move(variable));
    indexShort(data->variableShort, name);
}

const Routine *Registry::routine(const std::string &fullName) const
{
    // d() is non-const, but the Data it returns is a function-local static, not state of this
    // object.
    auto *data = const_cast<Registry *>(this)->d();
    std::shared_lock lock(data->mutex);
    const auto it = data->routines.find(normalise(fullName));
    return it == data->routines.end() ? nullptr : it->second.get();
}

const PackageVariable *Registry::variable(const std::string &fullName) const
{
    auto *data = const_cast<Registry *>(this)->d();
    std::shared_lock lock(data->mutex);
    const auto it = data->variables.find(normalise(fullName));
    return it == data->variables.end() ? nullptr : it->second.get();
}

std::optional<std::string> Registry::resolveRoutine(const std::string &written) const
{
    auto *data = const_cast<Registry *>(this)->d();
    std::shared_lock lock(data->mutex);
    const std::string name = normalise(written);
    // The full-name test runs on the normalised name, so "orvek.pkg_orvek.get_empresa" counts as
    // full when "ORVEK.PKG_ORVEK.GET_EMPRESA" is registered.
    return resolveIn(data->routineShort, name, data->routines.count(name) > 0);
}

std::optional<std::string> Registry::resolveVariable(const std::string &written) const
{
    auto *data = const_cast<Registry *>(this)->d();
    std::shared_lock lock(data->mutex);
    const std::string name = normalise(written);
    return resolveIn(data->variableShort, name, data->variables.count(name) > 0);
}

// The pointers come out in name order (std::map), and they stay valid after the lock is released
// because entries are never erased.
std::vector<const Routine *> Registry::routines() const
{
    auto *data = const_cast<Registry *>(this)->d();
    std::shared_lock lock(data->mutex);
    std::vector<const Routine *> out;
    out.reserve(data->routines.size());
    for (const auto &[name, r] : data->routines)
        out.push_back(r.get());
    return out;
}

std::vector<const PackageVariable *> Registry::variables() const
{
    auto *data = const_cast<Registry *>(this)->d();
    std::shared_lock lock(data->mutex);
    std::vector<const PackageVariable *> out;
    out.reserve(data->variables.size());
    for (const auto &[name, v] : data->variables)
        out.push_back(v.get());
    return out;
}

// Normalises first, then turns each dot into two underscores, so "a.b" becomes "A__B". The extra 4
// reserved bytes cover the two dots of a three-part name.
std::string sqliteFunctionName(const std::string &fullName)
{
    std::string out;
    out.reserve(fullName.size() + 4);
    for (char c : normalise(fullName)) {
        if (c == '.')
            out += "__";
        else
            out += c;
    }
    return out;
}

} // namespace engine
