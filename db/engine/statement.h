#pragma once

// The owner of one SQLite statement handle. A Statement finalizes the handle
// it holds when it goes, however the code that prepared it leaves (a return,
// a thrown error), so no handle of the engine is finalized by hand.

#include <sqlite3.h>

#include <string_view>
#include <utility>

namespace engine {

class Statement {
public:
    Statement() noexcept = default;
    ~Statement() { sqlite3_finalize(m_stmt); }

    Statement(Statement &&other) noexcept : m_stmt(std::exchange(other.m_stmt, nullptr)) {}
    Statement &operator=(Statement &&other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.m_stmt, nullptr));
        return *this;
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Prepares the first statement of `sql` (SQLITE_PREPARE_* flags) and
    // returns SQLite's result code; on failure nothing is held. `tail`, when
    // given, receives where that first statement ends. An empty statement (only
    // blanks or comments) holds nothing and returns SQLITE_OK.
    int prepare(sqlite3 *db, std::string_view sql, unsigned flags = 0, const char **tail = nullptr)
    {
        reset();
        const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &m_stmt, tail);
        if (rc != SQLITE_OK)
            reset();
        return rc;
    }

    sqlite3_stmt *get() const noexcept { return m_stmt; }
    operator sqlite3_stmt *() const noexcept { return m_stmt; }

    // Finalizes the handle held, if any, and holds `stmt` instead.
    void reset(sqlite3_stmt *stmt = nullptr) noexcept
    {
        sqlite3_finalize(m_stmt);
        m_stmt = stmt;
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace engine
