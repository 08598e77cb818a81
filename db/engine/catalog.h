#pragma once

// What the dialect layer may know about one session's database: its tables and
// views (SQLite tables named SCHEMA__NAME, its own TEMP tables included), its
// sequences (rows of ENGINE_SEQUENCES) and the registry's routines and package
// variables.
// Loaded lazily and dropped after DDL, so a session sees the objects that
// others created once its next statement fails to find them.

#include "db/engine/dialect/translate.h"
#include "db/engine/engine.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class SessionCatalog : public dialect::Catalog {
public:
    explicit SessionCatalog(Session::Impl &impl) : m_impl(impl) {}

    std::optional<std::string> resolveTable(const std::string &written) const override;
    std::optional<std::string> resolveSequence(const std::string &written) const override;
    std::optional<std::string> resolveRoutine(const std::string &written) const override;
    std::optional<std::string> resolveVariable(const std::string &written) const override;
    bool isSchema(const std::string &name) const override;
    Type columnType(const std::string &table, const std::string &column) const override;
    Type routineType(const std::string &routine) const override;
    Type variableType(const std::string &variable) const override;

    // Forget what was loaded; the next question reloads it.
    void invalidate()
    {
        m_loaded = false;
        ++m_generation;
    }
    // Changes on each invalidate(): lets a caller tell whether a reload happened.
    unsigned generation() const { return m_generation; }

    // The schemas every plant database has, even before its tables exist.
    static const std::vector<std::string> &knownSchemas();

private:
    void load() const;

    Session::Impl &m_impl;
    mutable bool m_loaded = false;
    unsigned m_generation = 0;
    mutable std::unordered_set<std::string> m_tables;                                 // "SCHEMA.NAME"
    mutable std::unordered_map<std::string, std::vector<std::string>> m_tableSchemas; // NAME -> schemas
    mutable std::unordered_set<std::string> m_schemas;
    mutable std::unordered_set<std::string> m_sequences; // "SCHEMA.NAME"
    mutable std::unordered_map<std::string, std::vector<std::string>> m_sequenceSchemas;
    // "SCHEMA.NAME" -> column (upper case) -> declared type, read on first question.
    mutable std::unordered_map<std::string, std::unordered_map<std::string, Type>> m_columns;
};

} // namespace engine
