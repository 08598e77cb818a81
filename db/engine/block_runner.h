#pragma once

// Anonymous PL/SQL blocks: the statements the dialect layer found in them,
// run in the caller's transaction, on any database the engine runs on. A
// block either does all it says or, when it fails, nothing: the top-level
// call rolls the transaction back. An EXCEPTION WHEN OTHERS handler runs
// after the block's own work has been rolled back to a savepoint taken at its
// start (what Oracle's statement-level rollback leaves behind when the whole
// block is one call).

#include "db/engine/dialect/translate.h"
#include "db/engine/engine.h"

#include <cstdint>
#include <memory>

namespace engine {

// What a block needs of the database it runs on.
class BlockHost {
public:
    // rowCount: where the session keeps SQL%ROWCOUNT.
    explicit BlockHost(std::int64_t &rowCount) : rowCount(rowCount) {}
    virtual ~BlockHost() = default;
    // A query of one row and one column (a call, an assignment's value, an IF condition).
    virtual Value evaluate(const std::shared_ptr<const dialect::Translation> &t, const Binds &binds) = 0;
    // A statement of the block; the rows it touched (SQL%ROWCOUNT).
    virtual std::int64_t run(const std::shared_ptr<const dialect::Translation> &t, const Binds &binds) = 0;
    virtual void setVariable(const std::string &full, const Value &value) = 0;
    // The savepoint at the block's start.
    virtual void savepoint() = 0;
    virtual void rollbackToSavepoint() = 0; // the savepoint stays
    virtual void releaseSavepoint() = 0;
    // The block failed without a handler: its savepoint goes with its work.
    virtual void discardSavepoint() {}
    // Errors already recorded for the statement that failed are forgotten
    // before the handler runs.
    virtual void clearPendingError() {}
    std::int64_t &rowCount; // SQL%ROWCOUNT
};

void runBlock(BlockHost &host, const dialect::Translation &t, const Binds &binds);

} // namespace engine
