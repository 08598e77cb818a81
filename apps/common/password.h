#pragma once

// Passwords of the command-line tools (estacao, estacao-db, estacao-scale).
// They never travel as arguments, which every user of the machine can read:
// they come from a file the tool is given, from the environment, or from the
// terminal without echo. Plain C++: estacao-db has no Qt of its own.

#include <string>

namespace tools {

// The variable that holds the plant database's password for the tools, and
// its former name (the host program's), still read when the first is not set.
inline constexpr const char *kPasswordVariable = "ESTACAO_DB_PASSWORD";
inline constexpr const char *kFormerPasswordVariable = "ESTACAO_PASSWORD";

// One line of standard input. On a terminal `prompt` is written to standard
// error first and the answer is not echoed. Throws std::runtime_error when the
// input ends before a line.
std::string readPassword(const std::string &prompt);

// The database password from the environment (kPasswordVariable, else
// kFormerPasswordVariable; both are removed from the environment once read, so
// that a loaded library or a child process never sees them), else read with
// readPassword(prompt).
std::string databasePassword(const std::string &prompt);

// The variable that holds a database role's password (estacao-db sql --role).
inline constexpr const char *kRolePasswordVariable = "ESTACAO_ROLE_PASSWORD";

// The role's password from kRolePasswordVariable (removed from the environment
// once read), else read with readPassword(prompt).
std::string rolePassword(const std::string &prompt);

// Overwrites a password before its memory is given back.
void wipePassword(std::string &password);

} // namespace tools
