/*
 * Serialises Requests and Responses into flat byte strings and parses them back. Writer appends
 * fixed-size numbers as the host's raw bytes and strings with a 32-bit length prefix. Reader
 * consumes the same fields in the same order, checking each read against the remaining bytes and
 * throwing ORA-03106 when data runs short. Each message opens with a version byte, and each encode
 * function must write its fields in exactly the order its decode counterpart reads them. Because
 * numbers are copied byte for byte, both ends must share byte order and floating-point layout.
 */
#include "db/engine/postgres/wire.h"

#include <cstring>

namespace engine::wire {

namespace {

class Writer {
public:
    std::string out;
    void u8(std::uint8_t v) { out += static_cast<char>(v); }
    // Copies the value's in-memory bytes, so the width is fixed by the type and the byte order is
    // the host's.
    void u32(std::uint32_t v) { raw(&v, sizeof v); }
    void i64(std::int64_t v) { raw(&v, sizeof v); }
    void f64(double v) { raw(&v, sizeof v); }
    void str(std::string_view s)
    {
        u32(static_cast<std::uint32_t>(s.size()));
        out.append(s);
    }
    // A type tag byte, then the payload: nothing for Null, 8 bytes for Integer, Float and Date,
    // and a length-prefixed string for Text.
    void value(const Value &v)
    {
        u8(static_cast<std::uint8_t>(v.type()));
        switch (v.type()) {
        case Type::Null:
            break;
        case Type::Integer:
            i64(v.asInteger());
            break;
        case Type::Float:
        case Type::Date:
            f64(v.asFloat());
            break;
        case Type::Text:
            str(v.asText());
            break;
        }
    }
    // A 32-bit count followed by name and value pairs, in list order.
    void variables(const Variables &vars)
    {
        u32(static_cast<std::uint32_t>(vars.size()));
        for (const auto &[name, v] : vars) {
            str(name);
            value(v);
        }
    }

private:
    void raw(const void *p, std::size_t n) { out.append(static_cast<const char *>(p), n); }
};

class Reader {
public:
    explicit Reader(std::string_view data) : m_data(data) {}
    // take() checks the bounds before the byte is read.
    std::uint8_t u8() { return static_cast<std::uint8_t>(take(1)[0]); }
    std::uint32_t u32() { return get<std::uint32_t>(); }
    std::int64_t i64() { return get<std::int64_t>(); }
    double f64() { return get<double>(); }
    std::string str()
    {
        const std::uint32_t n = u32();
        return std::string(take(n));
    }
    // An unknown tag reaches bad(), and the whole message is rejected.
    Value value()
    {
        switch (static_cast<Type>(u8())) {
        case Type::Null:
            return {};
        case Type::Integer:
            return Value::integer(i64());
        case Type::Float:
            return Value::real(f64());
        case Type::Date:
            return Value::date(f64());
        case Type::Text:
            return Value::text(str());
        }
        bad();
    }
    Variables variables()
    {
        Variables vars;
        const std::uint32_t n = u32();
        for (std::uint32_t i = 0; i < n; ++i) {
            std::string name = str();
            vars.emplace_back(std::move(name), value());
        }
        return vars;
    }

private:
    [[noreturn]] static void bad() { throw Error("ORA-03106: fatal two-task communication protocol error", 3106); }
    // Written as n > size - pos rather than pos + n > size, so a huge length cannot wrap around.
    // With 10 bytes, pos 8 and n 4, the 4 requested exceed the 2 left and the read is refused.
    std::string_view take(std::size_t n)
    {
        if (n > m_data.size() - m_pos)
            bad();
        const std::string_view r = m_data.substr(m_pos, n);
        m_pos += n;
        return r;
    }
    template<typename T>
    T get()
    {
        // memcpy into a local avoids reading a possibly misaligned number straight from the
        // buffer.
        T v;
        std::memcpy(&v, take(sizeof v).data(), sizeof v);
        return v;
    }
    std::string_view m_data;
    std::size_t m_pos = 0;
};

constexpr std::uint8_t kVersion = 1;

} // namespace

std::string encode(const Request &r)
{
    Writer w;
    w.u8(kVersion);
    w.u8(static_cast<std::uint8_t>(r.op));
    w.u8(r.hasClock ? 1 : 0);
    // The clock is written even when hasClock is false, so every request has the same layout.
    w.f64(r.clock);
    w.str(r.sql);
    w.u32(static_cast<std::uint32_t>(r.binds.size()));
    for (const auto &b : r.binds) {
        w.str(b.name);
        w.value(b.value);
    }
    w.variables(r.variables);
    w.str(r.role);
    w.str(r.rolePassword);
    return std::move(w.out);
}

Request decodeRequest(std::string_view data)
{
    Reader rd(data);
    // A version mismatch is refused before any other field is read.
    if (rd.u8() != kVersion)
        throw Error("ORA-03106: fatal two-task communication protocol error (client and server versions differ)", 3106);
    Request r;
    r.op = static_cast<Request::Op>(rd.u8());
    r.hasClock = rd.u8() != 0;
    r.clock = rd.f64();
    r.sql = rd.str();
    const std::uint32_t n = rd.u32();
    for (std::uint32_t i = 0; i < n; ++i) {
        Bind b;
        b.name = rd.str();
        b.value = rd.value();
        r.binds.push_back(std::move(b));
    }
    r.variables = rd.variables();
    r.role = rd.str();
    r.rolePassword = rd.str();
    return r;
}

std::string encode(const Response &r)
{
    Writer w;
    w.u8(kVersion);
    w.u32(static_cast<std::uint32_t>(r.result.columns.size()));
    for (const auto &c : r.result.columns) {
        w.str(c.name);
        w.u8(static_cast<std::uint8_t>(c.declaredType));
    }
    w.u32(static_cast<std::uint32_t>(r.result.rows.size()));
    // Rows carry no count of their own: the decoder reads ncols values for each row, so every row
    // must hold exactly columns.size() values.
    for (const auto &row : r.result.rows)
        for (const auto &v : row)
            w.value(v);
    w.i64(r.result.rowsAffected);
    w.variables(r.variables);
    w.u32(static_cast<std::uint32_t>(r.roles.size()));
    for (const auto &role : r.roles)
        w.str(role);
    w.str(r.user);
    w.u8(r.admin ? 1 : 0);
    return std::move(w.out);
}

Response decodeResponse(std::string_view data)
{
    Reader rd(data);
    if (rd.u8() != kVersion)
        throw Error("ORA-03106: fatal two-task communication protocol error (client and server versions differ)", 3106);
    Response r;
    const std::uint32_t ncols = rd.u32();
    for (std::uint32_t i = 0; i < ncols; ++i) {
        Column c;
        c.name = rd.str();
        c.declaredType = static_cast<Type>(rd.u8());
        r.result.columns.push_back(std::move(c));
    }
    const std::uint32_t nrows = rd.u32();
    r.result.rows.reserve(nrows);
    for (std::uint32_t i = 0; i < nrows; ++i) {
        auto &row = r.result.rows.emplace_back();
        row.reserve(ncols);
        for (std::uint32_t k = 0; k < ncols; ++k)
            row.push_back(rd.value());
    }
    r.result.rowsAffected = rd.i64();
    r.variables = rd.variables();
    const std::uint32_t nroles = rd.u32();
    for (std::uint32_t i = 0; i < nroles; ++i)
        r.roles.push_back(rd.str());
    r.user = rd.str();
    r.admin = rd.u8() != 0;
    return r;
}

} // namespace engine::wire
