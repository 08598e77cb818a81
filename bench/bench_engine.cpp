// What the engine adds to SQLite, and what a PostgreSQL server costs beside
// it: the same statements run through raw SQLite (prepared once, reused),
// through Session::execute on a database file (Oracle text, cached
// translation and statement), and through Session::execute on a database of a
// throwaway PostgreSQL cluster on this machine (_Server: the same data; every
// call a round trip and a transaction of the server). Triples: a point select
// by key, a five-table join, a 40-column insert. The counter "translations" is
// how many texts the engine translated while the benchmark ran (0: every call
// hit the cache). Where no server can start, the _Server rows say why.
#include "bench/pg_cluster.h"
#include "db/engine/engine.h"
#include "db/engine/statistics.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::Value;

namespace {

// Row counts of the five tables. kBoxes also bounds the ids that the select and join benchmarks
// pick, so it must match the rows that both fixtures write.
constexpr int kCompanies = 10, kLines = 50, kGroups = 20, kProducts = 2000, kBoxes = 50000;

// Oracle-style schema handed to createDatabaseWithSchema. The raw statements on the same file
// reach these tables as ORVEK_FIN__B_..., so raw SQL here must use that form of the name.
const char *kSchema = R"sql(
CREATE TABLE ORVEK_FIN.B_EMPRESA (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(60), SIF NUMBER(6));
CREATE TABLE ORVEK_FIN.B_LINHA (ID NUMBER(10) PRIMARY KEY, ID_EMPRESA NUMBER(10), DESCRICAO VARCHAR2(60));
CREATE TABLE ORVEK_FIN.B_GRUPO (ID NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(60));
CREATE TABLE ORVEK_FIN.B_PRODUTO (ID NUMBER(10) PRIMARY KEY, ID_GRUPO NUMBER(10), DESCRICAO VARCHAR2(60),
    PESO_PADRAO NUMBER(10,3));
CREATE TABLE ORVEK_FIN.B_CAIXA (ID NUMBER(10) PRIMARY KEY, ID_PRODUTO NUMBER(10), ID_LINHA NUMBER(10),
    NUMERO VARCHAR2(20), PESO NUMBER(10,3), DATA_PRODUCAO DATE, QUANTIDADE NUMBER(5));
)sql";

void check(int rc, sqlite3 *db)
{
    // SQLITE_DONE and SQLITE_ROW also count as success, so the same check can wrap sqlite3_step as
    // well as open, prepare and exec.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// "C01".."C39"
std::string columnName(int i)
{
    char name[8];
    // "%02d" pads to two digits, so 1 gives "C01"; below 40 a name needs 4 of the 8 bytes.
    std::snprintf(name, sizeof name, "C%02d", i);
    return name;
}

// The 40 columns of the insert: ID and C01..C39 cycling number, text, date.
std::string columnType(int i)
{
    // Cycles on i % 3: C01 is text, C02 a date, C03 a number, and so on. columnValue follows the
    // same cycle, so each bind matches its column's type.
    return i % 3 == 0 ? "NUMBER(12,3)" : i % 3 == 1 ? "VARCHAR2(40)" : "DATE";
}

Value columnValue(int i, std::int64_t row)
{
    // With i = 3 and row = 3 this gives 3 * 0.5 + 3 = 4.5.
    if (i % 3 == 0)
        return Value::real(static_cast<double>(row) * 0.5 + i);
    if (i % 3 == 1)
        return Value::text("texto da coluna " + std::to_string(i));
    return Value::date(45000.25 + i);
}

// The benchmark's tables, the 40-column B_LOTE included.
std::string benchSchema()
{
    std::string schema = kSchema;
    schema += "CREATE TABLE ORVEK_FIN.B_LOTE (ID NUMBER(12) PRIMARY KEY";
    // Starts at 1 because ID is written above. ID plus C01..C39 makes the 40 columns.
    for (int i = 1; i < 40; ++i)
        schema += ", " + columnName(i) + " " + columnType(i);
    return schema + ");\n";
}

// One temporary database file, shared by the file and raw benchmarks and opened both through the
// engine and directly with SQLite. Each insert benchmark has its own id counter. nextRawId starts
// at 100000000, so raw inserts into B_LOTE do not collide with the engine's ids, which count from
// 1 in the same table.
struct Fixture {
    std::string dir, file;
    std::unique_ptr<engine::Session> session;
    sqlite3 *raw = nullptr;
    std::int64_t nextEngineId = 1, nextRawId = 100000000;

    Fixture()
    {
        engine::setPasswordHashCost(engine::HashCost::Minimum);
        std::string pattern = (fs::temp_directory_path() / "bench-engine-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, so pattern then names the directory it
        // created.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp");
        dir = pattern;
        file = dir + "/bench.db";
        engine::createDatabaseWithSchema(file, "BENCH", "bench", benchSchema());

        // The raw connection opens after the engine has created the file and fills it before the
        // session opens, so the session sees every row. WAL and the 10-second busy timeout let the
        // two connections share the file, waiting on each other's locks instead of failing at
        // once.
        check(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr), raw);
        for (const char *p : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL", "PRAGMA foreign_keys = ON"})
            check(sqlite3_exec(raw, p, nullptr, nullptr, nullptr), raw);
        sqlite3_busy_timeout(raw, 10000);
        fill();
        session = engine::Session::open(file, "BENCH", "bench");
    }

    ~Fixture()
    {
        // Both connections are closed before the directory is removed, so none still holds the
        // file.
        session.reset();
        sqlite3_close_v2(raw);
        fs::remove_all(dir);
    }

    void fill()
    {
        // One transaction around all 52,080 inserts; without it each row would commit on its own.
        check(sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr), raw);
        // Prepares sql once and runs it for i = 1..n, resetting between rows. Every parameter is
        // bound again on each row.
        auto insert = [&](const char *sql, int n, auto &&bind) {
            sqlite3_stmt *s = nullptr;
            check(sqlite3_prepare_v2(raw, sql, -1, &s, nullptr), raw);
            for (int i = 1; i <= n; ++i) {
                bind(s, i);
                check(sqlite3_step(s), raw);
                sqlite3_reset(s);
            }
            sqlite3_finalize(s);
        };
        auto text = [](sqlite3_stmt *s, int col, const std::string &t) {
            // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because the string
            // passed in is a temporary.
            sqlite3_bind_text(s, col, t.c_str(), -1, SQLITE_TRANSIENT);
        };
        insert("INSERT INTO ORVEK_FIN__B_EMPRESA VALUES (?1, ?2, ?3)", kCompanies, [&](sqlite3_stmt *s, int i) {
            sqlite3_bind_int(s, 1, i);
            text(s, 2, "Empresa " + std::to_string(i));
            sqlite3_bind_int(s, 3, 1000 + i);
        });
        insert("INSERT INTO ORVEK_FIN__B_LINHA VALUES (?1, ?2, ?3)", kLines, [&](sqlite3_stmt *s, int i) {
            sqlite3_bind_int(s, 1, i);
            sqlite3_bind_int(s, 2, 1 + i % kCompanies);
            text(s, 3, "Linha " + std::to_string(i));
        });
        insert("INSERT INTO ORVEK_FIN__B_GRUPO VALUES (?1, ?2)", kGroups, [&](sqlite3_stmt *s, int i) {
            sqlite3_bind_int(s, 1, i);
            text(s, 2, "Grupo " + std::to_string(i));
        });
        insert("INSERT INTO ORVEK_FIN__B_PRODUTO VALUES (?1, ?2, ?3, ?4)", kProducts, [&](sqlite3_stmt *s, int i) {
            sqlite3_bind_int(s, 1, i);
            sqlite3_bind_int(s, 2, 1 + i % kGroups);
            text(s, 3, "Produto " + std::to_string(i));
            sqlite3_bind_double(s, 4, 10 + i % 7);
        });
        insert("INSERT INTO ORVEK_FIN__B_CAIXA VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)", kBoxes,
               [&](sqlite3_stmt *s, int i) {
                   sqlite3_bind_int(s, 1, i);
                   sqlite3_bind_int(s, 2, 1 + i % kProducts);
                   sqlite3_bind_int(s, 3, 1 + i % kLines);
                   text(s, 4, std::to_string(100000000 + i));
                   sqlite3_bind_double(s, 5, 12.5 + (i % 100) / 10.0);
                   sqlite3_bind_double(s, 6, 45000 + i / 1000.0);
                   sqlite3_bind_int(s, 7, i % 12);
               });
        check(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), raw);
    }
};

Fixture &fixture()
{
    // Built on first use, so the file is created and filled once, by whichever benchmark runs
    // first, and kept until the program exits.
    static Fixture f;
    return f;
}

// The same schema and rows in a database of the benchmark's own cluster.
struct ServerFixture {
    bench::PgCluster cluster;
    // Empty when the server database is ready; otherwise it holds the reason shown in each _Server
    // row.
    std::string unavailable;
    std::unique_ptr<engine::Session> session;
    std::int64_t nextId = 1;

    // Never throws. A cluster that cannot start, or any failure while creating, filling or
    // opening, leaves session null and the reason in unavailable.
    ServerFixture()
    {
        unavailable = cluster.unavailable();
        if (!unavailable.empty())
            return;
        try {
            // The schema goes in through the engine and the rows through SQL sent as superuser.
            // The rows use the formulas of fill's binds, computed by the server with
            // generate_series, and ANALYZE gives the planner statistics before any timing.
            const std::string target = cluster.createDatabase("bench_engine", "BENCH", "bench");
            engine::createDatabaseWithSchema(target, "BENCH", "bench", benchSchema());
            // The rows of the file's fill, written by the server itself.
            cluster.superuser(
                "bench_engine",
                "INSERT INTO \"ORVEK_FIN\".\"B_EMPRESA\" SELECT i, 'Empresa ' || i, 1000 + i FROM generate_series(1, " +
                    std::to_string(kCompanies) +
                    ") i;"
                    "INSERT INTO \"ORVEK_FIN\".\"B_LINHA\" SELECT i, 1 + i % " +
                    std::to_string(kCompanies) + ", 'Linha ' || i FROM generate_series(1, " + std::to_string(kLines) +
                    ") i;"
                    "INSERT INTO \"ORVEK_FIN\".\"B_GRUPO\" SELECT i, 'Grupo ' || i FROM generate_series(1, " +
                    std::to_string(kGroups) +
                    ") i;"
                    "INSERT INTO \"ORVEK_FIN\".\"B_PRODUTO\" SELECT i, 1 + i % " +
                    std::to_string(kGroups) + ", 'Produto ' || i, 10 + i % 7 FROM generate_series(1, " +
                    std::to_string(kProducts) +
                    ") i;"
                    "INSERT INTO \"ORVEK_FIN\".\"B_CAIXA\" SELECT i, 1 + i % " +
                    std::to_string(kProducts) + ", 1 + i % " + std::to_string(kLines) +
                    ", (100000000 + i)::text, 12.5 + (i % 100) / 10.0, "
                    "timestamp '2023-03-15' + i * interval '86 seconds', i % 12 FROM generate_series(1, " +
                    std::to_string(kBoxes) +
                    ") i;"
                    "ANALYZE;");
            session = engine::Session::open(target, "BENCH", "bench");
        } catch (const std::exception &e) {
            unavailable = std::string("the benchmark's server database failed: ") + e.what();
        }
    }
};

ServerFixture &serverFixture()
{
    static ServerFixture f;
    return f;
}

// The server's session, or nullptr after noting in the table why there is none.
engine::Session *serverSession(benchmark::State &state)
{
    ServerFixture &f = serverFixture();
    if (!f.session) {
        // SkipWithError makes the table show this text instead of a timing, and the caller returns
        // without entering the timed loop.
        state.SkipWithError(("PostgreSQL not available, skipped: " + f.unavailable).c_str());
        return nullptr;
    }
    return f.session.get();
}

// What a caller of raw SQLite does with a row: copies it out before the
// statement moves on.
struct RawCell {
    // SQLite's storage class of the cell. Only the matching field among i, d and s is filled; NULL
    // and BLOB cells keep just their type.
    int type;
    std::int64_t i;
    double d;
    std::string s;
};

// Steps to the end and copies every row, so the raw side also pays for the copy a caller makes.
// rows is cleared first, reusing its capacity across iterations. Any end other than SQLITE_DONE
// throws, and the final reset keeps the bindings for the next run.
std::size_t readRows(sqlite3_stmt *s, std::vector<std::vector<RawCell>> &rows)
{
    rows.clear();
    const int n = sqlite3_column_count(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        auto &row = rows.emplace_back();
        row.reserve(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c) {
            RawCell cell{sqlite3_column_type(s, c), 0, 0, {}};
            if (cell.type == SQLITE_INTEGER)
                cell.i = sqlite3_column_int64(s, c);
            else if (cell.type == SQLITE_FLOAT)
                cell.d = sqlite3_column_double(s, c);
            else if (cell.type == SQLITE_TEXT)
                cell.s.assign(reinterpret_cast<const char *>(sqlite3_column_text(s, c)),
                              static_cast<std::size_t>(sqlite3_column_bytes(s, c)));
            row.push_back(std::move(cell));
        }
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error("step");
    sqlite3_reset(s);
    return rows.size();
}

// The engine takes Oracle text with named binds; its raw twin below names the table in SQLite form
// and binds ?1. Both read the same six columns, so the work compared is the same.
const char *kPointEngine =
    "SELECT ID, ID_PRODUTO, NUMERO, PESO, DATA_PRODUCAO, QUANTIDADE FROM ORVEK_FIN.B_CAIXA WHERE ID = :ID";
const char *kPointRaw =
    "SELECT ID, ID_PRODUTO, NUMERO, PESO, DATA_PRODUCAO, QUANTIDADE FROM ORVEK_FIN__B_CAIXA WHERE ID = ?1";

const char *kJoinEngine =
    "SELECT C.NUMERO, C.PESO, C.DATA_PRODUCAO, P.DESCRICAO PRODUTO, G.DESCRICAO GRUPO, L.DESCRICAO LINHA, "
    "E.NOME EMPRESA, E.SIF "
    "FROM ORVEK_FIN.B_CAIXA C JOIN ORVEK_FIN.B_PRODUTO P ON P.ID = C.ID_PRODUTO "
    "JOIN ORVEK_FIN.B_GRUPO G ON G.ID = P.ID_GRUPO JOIN ORVEK_FIN.B_LINHA L ON L.ID = C.ID_LINHA "
    "JOIN ORVEK_FIN.B_EMPRESA E ON E.ID = L.ID_EMPRESA WHERE C.ID BETWEEN :PRIMEIRA AND :ULTIMA ORDER BY C.ID";
const char *kJoinRaw =
    "SELECT C.NUMERO, C.PESO, C.DATA_PRODUCAO, P.DESCRICAO PRODUTO, G.DESCRICAO GRUPO, L.DESCRICAO LINHA, "
    "E.NOME EMPRESA, E.SIF "
    "FROM ORVEK_FIN__B_CAIXA C JOIN ORVEK_FIN__B_PRODUTO P ON P.ID = C.ID_PRODUTO "
    "JOIN ORVEK_FIN__B_GRUPO G ON G.ID = P.ID_GRUPO JOIN ORVEK_FIN__B_LINHA L ON L.ID = C.ID_LINHA "
    "JOIN ORVEK_FIN__B_EMPRESA E ON E.ID = L.ID_EMPRESA WHERE C.ID BETWEEN ?1 AND ?2 ORDER BY C.ID";

void countTranslations(benchmark::State &state, std::uint64_t before)
{
    // The difference between translationsDone() before and after the timed loop, after the
    // warm-up, is the number of texts translated while timing.
    state.counters["translations"] = static_cast<double>(engine::translationsDone() - before);
}

void BM_PointSelect_Raw(benchmark::State &state)
{
    auto &f = fixture();
    sqlite3_stmt *s = nullptr;
    // Prepared outside the timed loop with the persistent hint, so only bind, step and copy are
    // measured.
    check(sqlite3_prepare_v3(f.raw, kPointRaw, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr), f.raw);
    std::vector<std::vector<RawCell>> rows;
    std::int64_t id = 0;
    for (auto _ : state) {
        // Multiplying by 7919 modulo kBoxes spreads the keys while keeping them in 1..kBoxes: the
        // ids run 1, 7920, 15839, and so on, each an existing box.
        sqlite3_bind_int64(s, 1, 1 + (id++ * 7919) % kBoxes);
        benchmark::DoNotOptimize(readRows(s, rows));
    }
    sqlite3_finalize(s);
}

// The engine's side of a benchmark, on a database file or on the server.
void pointSelect(benchmark::State &state, engine::Session &session)
{
    engine::Binds binds{{"ID", Value::integer(1)}};
    // This untimed call fills the engine's translation and statement cache, so the counter read
    // just after it shows 0 when every timed call hits the cache.
    session.execute(kPointEngine, binds);
    const auto before = engine::translationsDone();
    std::int64_t id = 0;
    for (auto _ : state) {
        // Only the value changes, and the SQL text is the same on every call.
        binds[0].value = Value::integer(1 + (id++ * 7919) % kBoxes);
        auto r = session.execute(kPointEngine, binds);
        benchmark::DoNotOptimize(r.rows.data());
    }
    countTranslations(state, before);
}

void BM_PointSelect_Engine(benchmark::State &state)
{
    pointSelect(state, *fixture().session);
}

void BM_PointSelect_Server(benchmark::State &state)
{
    // Runs the same body as the file benchmark. Without a session it only records the skip.
    if (engine::Session *session = serverSession(state))
        pointSelect(state, *session);
}

void BM_Join5_Raw(benchmark::State &state)
{
    auto &f = fixture();
    sqlite3_stmt *s = nullptr;
    check(sqlite3_prepare_v3(f.raw, kJoinRaw, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr), f.raw);
    std::vector<std::vector<RawCell>> rows;
    std::int64_t id = 0;
    for (auto _ : state) {
        // first runs over 1..49990, so first + 9 is at most 49999, and every call returns the ten
        // boxes from first to first + 9.
        const std::int64_t first = 1 + (id++ * 7919) % (kBoxes - 10);
        sqlite3_bind_int64(s, 1, first);
        sqlite3_bind_int64(s, 2, first + 9);
        benchmark::DoNotOptimize(readRows(s, rows));
    }
    sqlite3_finalize(s);
}

void join5(benchmark::State &state, engine::Session &session)
{
    engine::Binds binds{{"PRIMEIRA", Value::integer(1)}, {"ULTIMA", Value::integer(10)}};
    session.execute(kJoinEngine, binds);
    const auto before = engine::translationsDone();
    std::int64_t id = 0;
    for (auto _ : state) {
        const std::int64_t first = 1 + (id++ * 7919) % (kBoxes - 10);
        binds[0].value = Value::integer(first);
        binds[1].value = Value::integer(first + 9);
        auto r = session.execute(kJoinEngine, binds);
        benchmark::DoNotOptimize(r.rows.data());
    }
    countTranslations(state, before);
}

void BM_Join5_Engine(benchmark::State &state)
{
    join5(state, *fixture().session);
}

void BM_Join5_Server(benchmark::State &state)
{
    if (engine::Session *session = serverSession(state))
        join5(state, *session);
}

// engineText gives the Oracle table name with :ID, :C01 and so on. Otherwise it gives SQLite's
// name with ?1..?40, where column Cnn is parameter nn + 1: C01 is :C01 or ?2.
std::string insertText(bool engineText)
{
    std::string cols = "ID", vals = engineText ? ":ID" : "?1";
    for (int i = 1; i < 40; ++i) {
        const std::string name = columnName(i);
        cols += ", " + name;
        vals += engineText ? ", :" + name : ", ?" + std::to_string(i + 1);
    }
    return std::string("INSERT INTO ") + (engineText ? "ORVEK_FIN.B_LOTE" : "ORVEK_FIN__B_LOTE") + " (" + cols +
           ") VALUES (" + vals + ")";
}

// Every insert uses the same values, with the row argument equal to the column index. The
// benchmarks change only ID on each call.
engine::Binds insertBinds()
{
    engine::Binds binds{{"ID", Value::integer(0)}};
    for (int i = 1; i < 40; ++i)
        binds.push_back({columnName(i), columnValue(i, i)});
    return binds;
}

void BM_Insert40_Raw(benchmark::State &state)
{
    auto &f = fixture();
    const std::string sql = insertText(false);
    sqlite3_stmt *s = nullptr;
    check(sqlite3_prepare_v3(f.raw, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr), f.raw);
    const engine::Binds binds = insertBinds();
    // The texts are taken out of the Values before the loop, so SQLITE_STATIC can point at them:
    // they stay unchanged and alive past every step.
    std::vector<std::string> texts(binds.size());
    for (std::size_t i = 0; i < binds.size(); ++i)
        texts[i] = binds[i].value.asText();
    for (auto _ : state) {
        sqlite3_bind_int64(s, 1, f.nextRawId++);
        for (int i = 1; i < 40; ++i) {
            const Value &v = binds[static_cast<std::size_t>(i)].value;
            // Columns that are not text, numbers and dates alike, are bound as doubles from
            // asFloat.
            if (v.type() == engine::Type::Text)
                sqlite3_bind_text(s, i + 1, texts[static_cast<std::size_t>(i)].data(),
                                  static_cast<int>(texts[static_cast<std::size_t>(i)].size()), SQLITE_STATIC);
            else
                sqlite3_bind_double(s, i + 1, v.asFloat());
        }
        check(sqlite3_step(s), f.raw);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

// nextId is the fixture's counter, passed by reference. Ids therefore keep rising across repeated
// runs and never repeat a primary key of B_LOTE; the untimed first call also uses one.
void insert40(benchmark::State &state, engine::Session &session, std::int64_t &nextId)
{
    const std::string sql = insertText(true);
    engine::Binds binds = insertBinds();
    binds[0].value = Value::integer(nextId++);
    session.execute(sql, binds);
    const auto before = engine::translationsDone();
    for (auto _ : state) {
        binds[0].value = Value::integer(nextId++);
        auto r = session.execute(sql, binds);
        benchmark::DoNotOptimize(r.rowsAffected);
    }
    countTranslations(state, before);
}

void BM_Insert40_Engine(benchmark::State &state)
{
    auto &f = fixture();
    insert40(state, *f.session, f.nextEngineId);
}

void BM_Insert40_Server(benchmark::State &state)
{
    if (engine::Session *session = serverSession(state))
        insert40(state, *session, serverFixture().nextId);
}

// Three rows for each statement, in the order raw SQLite, engine on the file, engine on the
// server, so the table lists them side by side.
BENCHMARK(BM_PointSelect_Raw);
BENCHMARK(BM_PointSelect_Engine);
BENCHMARK(BM_PointSelect_Server);
BENCHMARK(BM_Join5_Raw);
BENCHMARK(BM_Join5_Engine);
BENCHMARK(BM_Join5_Server);
BENCHMARK(BM_Insert40_Raw);
BENCHMARK(BM_Insert40_Engine);
BENCHMARK(BM_Insert40_Server);

} // namespace

BENCHMARK_MAIN();
