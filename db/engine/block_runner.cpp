// Anonymous PL/SQL blocks: the statements the dialect layer found in them,
// run in the caller's transaction. A block either does all it says or, when
// it fails, nothing: the top-level call rolls the transaction back. An
// EXCEPTION WHEN OTHERS handler runs after the block's own work has been
// rolled back to a savepoint taken at its start (what Oracle's statement-level
// rollback leaves behind when the whole block is one call).
#include "db/engine/session_impl.h"

namespace engine {

namespace {

using dialect::BlockStatement;

struct BlockRunner {
    Session::Impl &impl;
    const Binds &binds;
    const Error *handling = nullptr;   // the error an exception handler is handling (for RAISE)
    std::string savepoint;

    void runAll(const std::vector<BlockStatement> &statements)
    {
        for (const auto &st : statements)
            runOne(st);
    }

    Value evaluate(const BlockStatement &st)
    {
        if (!st.sql)
            throw Error("ORA-06550: PL/SQL: statement ignored (empty expression)", 6550);
        Prepared &p = impl.innerPrepared(st.sql);
        impl.statementNowSet = false;
        return impl.scalar(p, binds);
    }

    void runOne(const BlockStatement &st)
    {
        switch (st.kind) {
        case BlockStatement::Kind::Sql: {
            if (!st.sql)
                return;
            impl.statementNowSet = false;
            if (st.sql->kind == dialect::Kind::Query) {
                std::int64_t seen = 0;
                impl.runQuery(impl.innerPrepared(st.sql), binds, &seen);
                impl.rowCount = seen;
            } else if (st.sql->kind == dialect::Kind::Dml) {
                impl.rowCount = impl.runDml(impl.innerPrepared(st.sql), binds);
            } else {
                // DDL, sequences and nested blocks go through the ordinary
                // path, which prepares what they need as they run.
                impl.runPrepared(impl.innerPrepared(st.sql, false), binds);
            }
            return;
        }
        case BlockStatement::Kind::Call:
            evaluate(st);
            return;
        case BlockStatement::Kind::Assign:
            impl.self->setPackageVariable(st.target, evaluate(st));
            return;
        case BlockStatement::Kind::If: {
            const Value cond = evaluate(st);
            if (!cond.isNull() && cond.asInteger() != 0)
                runAll(st.body);
            else
                runAll(st.elseBody);
            return;
        }
        case BlockStatement::Kind::Commit:
            // The block commits when it ends; a COMMIT inside it must not
            // break its atomicity.
            return;
        case BlockStatement::Kind::Rollback:
            impl.execInternal(("ROLLBACK TO " + savepoint).c_str());
            return;
        case BlockStatement::Kind::Raise:
            if (handling)
                throw *handling;
            throw Error("ORA-06510: PL/SQL: unhandled user-defined exception", 6510);
        case BlockStatement::Kind::Null:
            return;
        }
    }
};

} // namespace

void Session::Impl::runBlock(const dialect::Translation &t, const Binds &binds)
{
    BlockRunner runner{*this, binds, nullptr, "ENGINE_BLOCK_" + std::to_string(++savepoints)};
    struct Depth {
        int &n;
        ~Depth() { --n; }
    } depth{savepoints};
    rowCount = 0;
    execInternal(("SAVEPOINT " + runner.savepoint).c_str());
    try {
        runner.runAll(t.body);
    } catch (const Error &e) {
        if (!t.hasHandler)
            throw;
        execInternal(("ROLLBACK TO " + runner.savepoint).c_str());
        pendingError.reset();
        const Error original = e;
        runner.handling = &original;
        runner.runAll(t.handler);
    }
    // Released when possible; inside a statement that is still writing
    // SQLite keeps it until the transaction ends, which is harmless.
    try {
        execInternal(("RELEASE " + runner.savepoint).c_str());
    } catch (const Error &) {
    }
}

} // namespace engine
