#pragma once

// One libpq connection to the plant database, with Oracle's words for what
// goes wrong on the way: an unreachable server names the server (never a
// password), a lost connection is ORA-03113, a failed login ORA-01017.

#include "db/engine/engine.h"

#include <optional>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace engine::postgres {

// A call the server rolled back whole because another session's work could
// not be serialised with it (or a deadlock chose it): safe to run again.
struct Retry {
    Error error;
};

class Connection {
public:
    // lockTimeoutMs: how long a statement waits for another session's lock
    // (then ORA-00054), as the embedded engine's busy timeout.
    Connection(const std::string &target, const std::string &user, const std::string &password, int lockTimeoutMs);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool ok() const;
    // estacao.execute(request) and its answer. Throws Error, or Retry.
    std::string execute(const std::string &request);
    // A statement without parameters or rows (BEGIN, COMMIT, administration).
    void command(const std::string &sql);
    // A statement with text parameters; its rows as text (nullopt for NULL).
    using Rows = std::vector<std::vector<std::optional<std::string>>>;
    Rows query(const std::string &sql, const std::vector<std::optional<std::string>> &params = {});
    // Quoting for the statements administration cannot bind (role names, a
    // password verifier in CREATE ROLE).
    std::string ident(const std::string &name) const;
    std::string literal(const std::string &text) const;
    // The SCRAM verifier of a password: what the server keeps, never the password.
    std::string passwordVerifier(const std::string &user, const std::string &password) const;

private:
    [[noreturn]] void fail(::pg_result *res, const std::string &what);
    pg_conn *m_conn = nullptr;
    std::string m_shown; // the target as errors show it
};

} // namespace engine::postgres
