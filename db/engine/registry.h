#pragma once

// Server-side routines and package variables, implemented in C++.
//
// A routine is known by its full upper-case name "SCHEMA.PACKAGE.ROUTINE"
// (or "SCHEMA.ROUTINE" for a stand-alone function or procedure). Statements
// may call it with the full name, or without the schema (the plant's public
// synonyms), with or without parentheses when it takes no arguments.
// Functions are usable in expressions; procedures are called from blocks.
// A routine runs inside the caller's statement: its own statements go
// through Session::executeNested and commit or roll back with the caller.
// A routine reports a failure by throwing engine::Error; application errors
// use the Oracle range -20000..-20999 (ORA-20001 and so on).

#include "db/engine/engine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using RoutineBody = std::function<Value(Session &session, const std::vector<Value> &args)>;

struct Routine {
    // Who may call it (ORA-01031 for the others).
    enum class Access {
        Writes,      // changes plant data: an administrator, or a session with the role kPlantRole
        Reads,       // reads, or sets only the session's own state: every user
        Administers, // changes the schema: administrators only
    };
    std::string name; // "ORVEK.PKG_ORVEK.GET_EMPRESA"
    int minArgs = 0;
    int maxArgs = 0;
    bool isFunction = true; // false: a procedure (result ignored)
    RoutineBody body;
    Access access = Access::Writes;
    // What a function returns (Null: a number). A server declares it.
    Type result = Type::Null;
};

struct PackageVariable {
    std::string name; // "ORVEK_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO"
    Value initial;    // value at session start
    // What it holds (Null: the initial value's type, a number when that is NULL).
    Type type = Type::Null;
};

// Process-wide registry, filled before the first session opens.
class Registry {
public:
    static Registry &instance();

    void add(Routine routine);
    void add(PackageVariable variable);

    const Routine *routine(const std::string &fullName) const;
    const PackageVariable *variable(const std::string &fullName) const;

    // Resolves a dotted name as written in a statement (any case, with or
    // without schema) to the full name of a routine or package variable.
    std::optional<std::string> resolveRoutine(const std::string &written) const;
    std::optional<std::string> resolveVariable(const std::string &written) const;

    std::vector<const Routine *> routines() const;
    std::vector<const PackageVariable *> variables() const;

private:
    Registry() = default;
    struct Data;
    Data *d();
};

// The name under which a routine is registered as an SQLite function:
// "ORVEK.PKG_ORVEK.GET_EMPRESA" -> "ORVEK__PKG_ORVEK__GET_EMPRESA".
std::string sqliteFunctionName(const std::string &fullName);

// Installs the plant's server-side packages (db/engine/packages/) into the registry.
// Idempotent.
void registerPlantPackages();

} // namespace engine
