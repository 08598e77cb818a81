#pragma once

// The demo plant: the database in which every operation of the station can be
// tried (make run) and from which the tests take their fixtures. Its users and
// passwords are demo credentials, listed in the README; a real plant creates
// its own users with estacao-db.

#include "db/engine/engine.h"

#include <string>

namespace engine::demo {

// ORVEK created the database: the administrator, owner of the plant schemas.
// The others are plant users: they read, and write only through the station,
// which enables the role kRole.
inline constexpr const char *kErpUser = "ORVEK"; // the host program's user
inline constexpr const char *kErpPassword = "orvek";
inline constexpr const char *kOperator = "OPERADOR"; // every right
inline constexpr const char *kOperatorPassword = "operador";
inline constexpr const char *kOperatorNoReversal = "OPERADOR2"; // no reversal rights
inline constexpr const char *kOperatorNoReversalPassword = "operador2";
inline constexpr const char *kSupervisor = "SUPERVISOR"; // authorises second copies, reprints, lot changes
inline constexpr const char *kSupervisorPassword = "supervisor";
inline constexpr const char *kRole = kPlantRole;
inline constexpr const char *kRolePassword = "ORVEKUSER2026DEMOROLE0000PASS"; // 29 capitals and digits
inline constexpr const char *kWorkstation = "ESTACAO01";
inline constexpr int kScaleTcpPort = 5001;
inline constexpr int kCompany = 1;

// Creates the demo database (schema, users, role, data). Refuses an existing
// file unless overwrite.
void createDemoDatabase(const std::string &file, bool overwrite = false);
void createDemoDatabase(const std::string &file, const CreateOptions &options);
// On a PostgreSQL server the database exists, owned by the administrator that
// creates the plant in it: `owner`, or when its user is empty the ERP user
// with its demo password. Database files ignore `owner`.
void createDemoDatabase(const std::string &file, const CreateOptions &options, const ServerLogin &owner);

} // namespace engine::demo
