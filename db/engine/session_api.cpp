// The public face of a session: the same for every database it runs on.
#include "db/engine/backend.h"
#include "db/engine/dialect/translate.h"
#include "db/engine/registry.h"
#include "db/engine/text.h"

namespace engine {

Session::Session(std::unique_ptr<Backend> backend) : d(std::move(backend))
{
    // Gives the backend a pointer back to the Session that owns it.
    d->self = this;
}

Session::~Session() = default;

Result Session::execute(std::string_view sql, const Binds &binds)
{
    return d->execute(sql, binds);
}

Result Session::executeNested(std::string_view sql, const Binds &binds)
{
    return d->executeNested(sql, binds);
}

std::vector<std::string> Session::parameterNames(std::string_view sql)
{
    // Reads the bind names from the text alone, without translating it or touching the database.
    return dialect::bindNames(sql);
}

std::string Session::user() const
{
    return d->user();
}

std::string Session::file() const
{
    return d->target();
}

void Session::setClock(Clock clock)
{
    d->setClock(std::move(clock));
}

double Session::now() const
{
    return d->now();
}

namespace {

// Resolves a name through the registry to its full name; an unknown name raises ORA-06550 with the
// name in upper case.
std::string variableName(const std::string &name)
{
    const auto full = Registry::instance().resolveVariable(name);
    if (!full)
        throw Error("ORA-06550: PLS-00201: identifier '" + upperAscii(name) + "' must be declared", 6550);
    return *full;
}

} // namespace

Value Session::packageVariable(const std::string &name) const
{
    return d->packageVariable(variableName(name));
}

void Session::setPackageVariable(const std::string &name, const Value &value)
{
    d->setPackageVariable(variableName(name), value);
}

bool Session::hasRole(const std::string &role) const
{
    // The role is upper-cased before the check, so the comparison ignores ASCII case.
    return d->hasRole(upperAscii(role));
}

void Session::setRole(const std::string &role, const std::string &password)
{
    d->setRole(role, password);
}

bool Session::isAdministrator() const
{
    return d->isAdministrator();
}

sqlite3 *Session::handle() const
{
    return d->handle();
}

bool isServerTarget(std::string_view target)
{
    const std::string_view t = trimmed(target);
    // Example: "dbname=app user=x" and " host=db" match, while "/data/app.db" does not. A keyword
    // matches at the start or after a space.
    if (t.starts_with("postgresql://") || t.starts_with("postgres://"))
        return true;
    // libpq's keyword form: "host=... dbname=..." (a file name has no such words).
    for (const char *key : {"host=", "hostaddr=", "dbname=", "service="})
        if (t.starts_with(key) || t.find(std::string(" ") + key) != std::string_view::npos)
            return true;
    return false;
}

} // namespace engine
