#pragma once

// What a client and the server-side engine (estacao.execute) say to each
// other, in one bytea each way. Both ends are built from this file.

#include "db/engine/engine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::wire {

using Variables = std::vector<std::pair<std::string, Value>>;

struct Request {
    enum class Op : std::uint8_t {
        Open = 1,        // start the session: its user, level, temporary tables
        Execute = 2,     // one Oracle statement or block with its binds
        SetVariable = 3, // a package variable (variables[0])
        SetRole = 4,     // SET ROLE role IDENTIFIED BY rolePassword, without a statement text
        Restore = 5,     // after a reconnection: the variables and the role the session had
    };
    Op op = Op::Execute;
    // SYSDATE of the statement, in days; NaN: the server's own clock.
    double clock = 0;
    bool hasClock = false;
    std::string sql;
    Binds binds;
    Variables variables;
    std::string role;
    std::string rolePassword;
};

struct Response {
    Result result;
    Variables variables;            // the package variables the call changed
    std::vector<std::string> roles; // the roles enabled after the call
    std::string user;               // Open: the session's user
    bool admin = false;             // Open: an administrator
};

std::string encode(const Request &r);
Request decodeRequest(std::string_view data);
std::string encode(const Response &r);
Response decodeResponse(std::string_view data);

} // namespace engine::wire
