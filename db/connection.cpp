#include "db/connection.h"

#include "db/error.h"
#include "db/query.h"

#include <QLoggingCategory>

#include <algorithm>

namespace db {

namespace {

Q_LOGGING_CATEGORY(lcConnection, "estacao.db.connection")

// Every live connection with a name, so that queries find theirs by name.
struct Registry {
    std::mutex mutex;
    std::vector<Connection *> connections;
};

Registry &registry()
{
    static Registry r;
    return r;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The name part of a "NAME=value" line.
QString lineName(const QString &line)
{
    const auto eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.left(eq);
}

struct SessionClock {
    std::mutex mutex;
    std::function<double()> clock;
};

SessionClock &sessionClock()
{
    static SessionClock c;
    return c;
}

double sessionNow()
{
    std::function<double()> clock;
    {
        SessionClock &c = sessionClock();
        std::lock_guard lock(c.mutex);
        clock = c.clock;
    }
    return clock ? clock() : engine::systemClock();
}

} // namespace

void setSessionClock(std::function<double()> clock)
{
    SessionClock &c = sessionClock();
    std::lock_guard lock(c.mutex);
    c.clock = std::move(clock);
}

struct Connection::Impl {
    QString name;
    QStringList params;
    // Recursive: a routine that runs a statement from inside another caller's
    // step on the same thread (an after-connect step, a dataset event) must not
    // lock itself out.
    mutable std::recursive_mutex mutex;
    std::unique_ptr<engine::Session> own;
    engine::Session *adopted = nullptr;
    std::vector<Query *> datasets;

    engine::Session *session() const { return own ? own.get() : adopted; }
};

Connection::Connection(const QString &name) : d(std::make_unique<Impl>())
{
    d->name = name;
    if (name.isEmpty())
        return; // an unnamed connection is reached only through its object
    auto &r = registry();
    std::lock_guard lock(r.mutex);
    for (Connection *c : r.connections) {
        if (sameName(c->d->name, name))
            throw Error("Duplicate database name '" + name.toStdString() + "'");
    }
    r.connections.push_back(this);
}

Connection::~Connection()
{
    try {
        close();
    } catch (const std::exception &e) {
        qCWarning(lcConnection) << "closing" << d->name << "failed:" << e.what();
    }
    {
        // Datasets whose close failed must not keep a pointer to us.
        std::lock_guard lock(d->mutex);
        for (Query *q : d->datasets)
            q->connectionGone(this);
        d->datasets.clear();
        d->own.reset();
        d->adopted = nullptr;
    }
    if (!d->name.isEmpty()) {
        auto &r = registry();
        std::lock_guard lock(r.mutex);
        r.connections.erase(std::remove(r.connections.begin(), r.connections.end(), this), r.connections.end());
    }
}

Connection *Connection::byName(const QString &name)
{
    auto &r = registry();
    std::lock_guard lock(r.mutex);
    for (Connection *c : r.connections) {
        if (sameName(c->d->name, name))
            return c;
    }
    return nullptr;
}

QString Connection::name() const
{
    return d->name;
}

QStringList Connection::params() const
{
    std::lock_guard lock(d->mutex);
    return d->params;
}

void Connection::setParams(const QStringList &lines)
{
    std::lock_guard lock(d->mutex);
    d->params.clear();
    // A text split on line breaks may carry an empty last line; it names nothing.
    for (const QString &line : lines) {
        if (!line.isEmpty())
            d->params.append(line);
    }
}

QString Connection::param(const QString &name) const
{
    std::lock_guard lock(d->mutex);
    for (const QString &line : d->params) {
        if (sameName(lineName(line), name)) {
            const auto eq = line.indexOf(QLatin1Char('='));
            return eq < 0 ? QString() : line.mid(eq + 1);
        }
    }
    return {};
}

void Connection::setParam(const QString &name, const QString &value)
{
    std::lock_guard lock(d->mutex);
    const QString line = name + QLatin1Char('=') + value;
    for (QString &existing : d->params) {
        if (sameName(lineName(existing), name)) {
            existing = line;
            return;
        }
    }
    d->params.append(line);
}

void Connection::open()
{
    std::lock_guard lock(d->mutex);
    if (d->session())
        return;
    openSession(param(QStringLiteral("SERVER NAME")), param(QStringLiteral("USER NAME")),
                param(QStringLiteral("PASSWORD")));
}

void Connection::open(const QString &file, const QString &user, const QString &password)
{
    std::lock_guard lock(d->mutex);
    // Explicit credentials are always checked anew: keeping an earlier session
    // would answer a credential check with somebody else's login.
    if (d->session())
        close();
    openSession(file, user, password);
}

void Connection::openSession(const QString &file, const QString &user, const QString &password)
{
    if (file.trimmed().isEmpty())
        throw Error("Connection '" + d->name.toStdString() + "': no database (SERVER NAME) given");
    engine::OpenOptions options;
    options.clock = &sessionNow;
    d->own = engineCall(
        [&] { return engine::Session::open(file.toStdString(), user.toStdString(), password.toStdString(), options); });
    if (!afterConnect)
        return;
    try {
        afterConnect(*this);
    } catch (...) {
        // A session whose set-up steps failed (no role, no company) must not be
        // used as if it were ready.
        d->own.reset();
        throw;
    }
}

void Connection::adopt(engine::Session *handle)
{
    std::lock_guard lock(d->mutex);
    if (d->own)
        close();
    d->adopted = handle;
}

void Connection::release()
{
    std::lock_guard lock(d->mutex);
    if (d->own)
        close();
    d->adopted = nullptr;
}

void Connection::close()
{
    std::lock_guard lock(d->mutex);
    closeDatasets();
    d->own.reset();
    d->adopted = nullptr;
}

bool Connection::connected() const
{
    std::lock_guard lock(d->mutex);
    return d->session() != nullptr;
}

engine::Session *Connection::handle() const
{
    std::lock_guard lock(d->mutex);
    return d->session();
}

Connection::Lease Connection::lease()
{
    std::unique_lock lock(d->mutex);
    engine::Session *s = d->session();
    return Lease(std::move(lock), s);
}

engine::Result Connection::execute(std::string_view sql, const engine::Binds &binds)
{
    std::lock_guard lock(d->mutex);
    engine::Session *s = d->session();
    if (!s)
        throw Error("Connection '" + d->name.toStdString() + "' is not open");
    return engineCall([&] { return s->execute(sql, binds); });
}

std::vector<std::string> Connection::parameterNames(std::string_view sql)
{
    std::lock_guard lock(d->mutex);
    engine::Session *s = d->session();
    if (!s)
        throw Error("Connection '" + d->name.toStdString() + "' is not open");
    return engineCall([&] { return s->parameterNames(sql); });
}

void Connection::attach(Query *q)
{
    std::lock_guard lock(d->mutex);
    if (std::find(d->datasets.begin(), d->datasets.end(), q) == d->datasets.end())
        d->datasets.push_back(q);
}

void Connection::detach(Query *q)
{
    std::lock_guard lock(d->mutex);
    d->datasets.erase(std::remove(d->datasets.begin(), d->datasets.end(), q), d->datasets.end());
}

void Connection::closeDatasets()
{
    std::lock_guard lock(d->mutex);
    // Closing detaches each dataset; work on a copy and skip any that an
    // earlier close already took away.
    const std::vector<Query *> open = d->datasets;
    for (Query *q : open) {
        if (std::find(d->datasets.begin(), d->datasets.end(), q) != d->datasets.end())
            q->Close();
    }
}

} // namespace db
