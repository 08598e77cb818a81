// Session::open: a database file or a PostgreSQL server, by the target's form.
#include "db/engine/postgres/client.h"
#include "db/engine/session_impl.h"

namespace engine {

std::unique_ptr<Session> Session::open(const std::string &target, const std::string &user, const std::string &password,
                                       const OpenOptions &options)
{
    if (isServerTarget(target))
        return postgres::openSession(target, user, password, options);
    return openFileSession(target, user, password, options);
}

} // namespace engine
