// Blocks on a database file: the savepoint is an SQLite savepoint, the
// statements run on the session's prepared statements.
#include "db/engine/block_runner.h"
#include "db/engine/session_impl.h"

namespace engine {

namespace {

class SqliteBlockHost : public BlockHost {
public:
    explicit SqliteBlockHost(Session::Impl &impl)
        : BlockHost(impl.rowCount)
        , m_impl(impl)
        , m_savepoint("ENGINE_BLOCK_" + std::to_string(++impl.savepoints))
    {}
    ~SqliteBlockHost() override { --m_impl.savepoints; }

    Value evaluate(const std::shared_ptr<const dialect::Translation> &t, const Binds &binds) override
    {
        Prepared &p = m_impl.innerPrepared(t);
        m_impl.statementNowSet = false;
        return m_impl.scalar(p, binds);
    }

    std::int64_t run(const std::shared_ptr<const dialect::Translation> &t, const Binds &binds) override
    {
        m_impl.statementNowSet = false;
        if (t->kind == dialect::Kind::Query) {
            std::int64_t seen = 0;
            m_impl.runQuery(m_impl.innerPrepared(t), binds, &seen);
            return seen;
        }
        if (t->kind == dialect::Kind::Dml)
            return m_impl.runDml(m_impl.innerPrepared(t), binds);
        // DDL, sequences and nested blocks go through the ordinary path,
        // which prepares what they need as they run.
        m_impl.runPrepared(m_impl.innerPrepared(t, false), binds);
        return rowCount;
    }

    void setVariable(const std::string &full, const Value &value) override { m_impl.setPackageVariable(full, value); }

    void savepoint() override { m_impl.execInternal(("SAVEPOINT " + m_savepoint).c_str()); }
    void rollbackToSavepoint() override { m_impl.execInternal(("ROLLBACK TO " + m_savepoint).c_str()); }
    void releaseSavepoint() override
    {
        // Inside a statement that is still writing SQLite keeps it until the
        // transaction ends, which is harmless.
        try {
            m_impl.execInternal(("RELEASE " + m_savepoint).c_str());
        } catch (const Error &) {}
    }
    void clearPendingError() override { m_impl.pendingError.reset(); }

private:
    Session::Impl &m_impl;
    std::string m_savepoint;
};

} // namespace

void Session::Impl::runBlock(const dialect::Translation &t, const Binds &binds)
{
    SqliteBlockHost host(*this);
    engine::runBlock(host, t, binds);
}

} // namespace engine
