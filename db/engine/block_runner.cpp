// Anonymous PL/SQL blocks (block_runner.h), the same on every database.
#include "db/engine/block_runner.h"

namespace engine {

namespace {

using dialect::BlockStatement;

// Walks a translated block's statements in order, handing SQL and expressions to the host. It
// keeps the error a handler is dealing with, so that a bare RAISE inside the handler rethrows it.
struct Runner {
    BlockHost &host;
    const Binds &binds;
    const Error *handling = nullptr; // the error an exception handler is handling (for RAISE)

    void runAll(const std::vector<BlockStatement> &statements)
    {
        for (const auto &st : statements)
            runOne(st);
    }

    Value evaluate(const BlockStatement &st)
    {
        if (!st.sql)
            throw Error("ORA-06550: PL/SQL: statement ignored (empty expression)", 6550);
        return host.evaluate(st.sql, binds);
    }

    void runOne(const BlockStatement &st)
    {
        switch (st.kind) {
        case BlockStatement::Kind::Sql:
            // A Sql statement without text does nothing; rowCount holds the count of the last
            // statement that ran.
            if (st.sql)
                host.rowCount = host.run(st.sql, binds);
            return;
        case BlockStatement::Kind::Call:
            evaluate(st);
            return;
        case BlockStatement::Kind::Assign:
            host.setVariable(st.target, evaluate(st));
            return;
        case BlockStatement::Kind::If: {
            const Value cond = evaluate(st);
            // Only a non-null, non-zero value runs the body: NULL and 0 both take the else branch.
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
            // Undoes the work back to the block's own savepoint, not the caller's whole
            // transaction.
            host.rollbackToSavepoint();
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

void runBlock(BlockHost &host, const dialect::Translation &t, const Binds &binds)
{
    Runner runner{host, binds};
    host.rowCount = 0;
    host.savepoint();
    try {
        runner.runAll(t.body);
    } catch (const Error &e) {
        // Without a handler, the savepoint is dropped and the error reaches the caller unchanged.
        if (!t.hasHandler) {
            host.discardSavepoint();
            throw;
        }
        // The body's partial work is undone before the handler runs. The copy of the error is what
        // a RAISE in the handler throws.
        host.rollbackToSavepoint();
        host.clearPendingError();
        const Error original = e;
        runner.handling = &original;
        try {
            runner.runAll(t.handler);
        } catch (...) {
            host.discardSavepoint();
            throw;
        }
    }
    // The savepoint is released only when the body or the handler finished without error.
    host.releaseSavepoint();
}

} // namespace engine
