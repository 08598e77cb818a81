#pragma once

// The access layer's failures. Everything db/ throws is a db::Error:
//   - raised by the database (a constraint, a missing grant, a refused login,
//     a lost session): raisedByDatabase() is true, oraCode() is Oracle's number
//     (1 for "ORA-00001: ...", 0 when the text carries none) and oracleText()
//     the server's whole text, the input of the server's error translation;
//   - the layer's own (no such field or parameter, a closed connection, a value
//     that does not fit a field): raisedByDatabase() is false and oraCode() 0.

#include "db/engine/engine.h"

#include <QString>

#include <stdexcept>
#include <string>
#include <utility>

namespace db {

class Error : public std::runtime_error {
public:
    // A failure of the access layer itself.
    explicit Error(const std::string &message) : std::runtime_error(message) {}

    // What the database raised.
    static Error fromDatabase(int oraCode, const std::string &oracleText)
    {
        Error e(oracleText);
        e.m_oraCode = oraCode;
        e.m_fromDatabase = true;
        return e;
    }
    static Error fromEngine(const engine::Error &error) { return fromDatabase(error.oraCode(), error.what()); }

    bool raisedByDatabase() const { return m_fromDatabase; }
    int oraCode() const { return m_oraCode; }
    // The server's text (empty for the layer's own failures).
    QString oracleText() const { return m_fromDatabase ? QString::fromUtf8(what()) : QString(); }

private:
    int m_oraCode = 0;
    bool m_fromDatabase = false;
};

// Runs f; a failure of the database engine leaves as a db::Error raised by the
// database. Every call of db/ into the engine goes through here.
template<class F>
decltype(auto) engineCall(F &&f)
{
    try {
        return std::forward<F>(f)();
    } catch (const engine::Error &e) {
        throw Error::fromEngine(e);
    }
}

} // namespace db
