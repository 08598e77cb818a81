#pragma once

// The plant database on a PostgreSQL server, from the client's side (libpq).
// The server runs the engine itself (db/engine/server, the extension
// "estacao"): a session sends each Oracle statement with its binds to
// estacao.execute() and reads back rows, the Oracle error of a failure and
// the session's package variables. So the same code translates and runs every
// statement, top-level or inside a routine, and a call is one transaction of
// the server: wholly applied or not at all.

#include "db/engine/engine.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::postgres {

std::unique_ptr<Session> openSession(const std::string &target, const std::string &user, const std::string &password,
                                     const OpenOptions &options);

// Administration (estacao-db init/adduser/rolepassword on a server target).
void createDatabase(const std::string &target, const std::string &adminUser, const std::string &adminPassword,
                    std::string_view schemaScript, const CreateOptions &options);
void addUser(const std::string &target, const std::string &user, const std::string &password, bool admin,
             const ServerLogin &login);
void setRolePassword(const std::string &target, const std::string &role, const std::string &password,
                     const ServerLogin &login);

// The target as it may be shown: never a password (libpq would take one in it).
std::string displayTarget(const std::string &target);

} // namespace engine::postgres
