/*
 * Runs Query against the test database from DbFixture: parameters parsed from the SQL text, typed
 * binding and reading of values, field naming, open events and errors. Each test first opens a
 * connection through the fixture and keeps it in conn, and queries created without a DatabaseName
 * run through it. insert writes one row with all four columns bound as parameters and checks that
 * one row was affected, while count reads the row total directly through the connection. Edits to
 * an opened query's rows stay in memory and are never written back.
 */
#include "db/query.h"

#include "db/connection.h"
#include "db/engine/value.h"
#include "tests/db/db_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using db::Query;
using db::Type;
using db::Value;

class QueryDb : public dbtest::DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The connection is held in a member, so it stays registered until the fixture is
        // destroyed, after every Query local to the test body.
        conn = connect();
    }

    void insert(qint64 id, const QString &nome, double peso, double dt)
    {
        Query q;
        q.SQL.Add(QStringLiteral("INSERT INTO ORVEK.DB_TESTE (ID, NOME, PESO, DT)"));
        q.SQL.Add(QStringLiteral("VALUES (:ID, :NOME, :PESO, :DT)"));
        q.ParamByName(QStringLiteral("ID")).setAsInteger(id);
        q.ParamByName(QStringLiteral("NOME")).setAsString(nome);
        q.ParamByName(QStringLiteral("PESO")).setAsFloat(peso);
        q.ParamByName(QStringLiteral("DT")).setAsDateTime(dt);
        q.ExecSQL();
        // An ASSERT inside a void helper returns only from insert, not from the calling test.
        ASSERT_EQ(q.RowsAffected(), 1);
    }

    qint64 count() { return conn->execute("SELECT COUNT(*) N FROM ORVEK.DB_TESTE").rows.at(0).at(0).asInteger(); }

    std::unique_ptr<db::Connection> conn;
    // encodeDateTime packs a calendar date and a time of day into one double; the nonzero time
    // lets the tests check that the time part survives.
    const double day = engine::encodeDateTime(2024, 3, 5, 14, 7, 9);
};

TEST_F(QueryDb, ParametersComeFromTheText)
{
    Query q;
    q.SQL.Add(QStringLiteral("SELECT ID FROM ORVEK.DB_TESTE"));
    // Names match without regard to case and each name makes one parameter, so :id and :ID share
    // one and the count is 2; that parameter reads as ID although it was first written :id.
    q.SQL.Add(QStringLiteral("WHERE ID = :id AND NOME = :Nome OR ID = :ID"));
    ASSERT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.Params()[0].Name(), QStringLiteral("ID"));
    q.ParamByName(QStringLiteral("id")).setAsInteger(7);
    // A leading colon in the lookup name is accepted.
    q.ParamByName(QStringLiteral(":NOME")).setAsString(QStringLiteral("x"));
    try {
        q.ParamByName(QStringLiteral("PESO"));
        FAIL() << "no error";
    } catch (const db::Error &e) {
        EXPECT_STREQ(e.what(), "Parameter 'PESO' not found");
    }

    // A new text keeps the values of the names that stay.
    q.SQL[1] = QStringLiteral("WHERE ID = :ID AND PESO > :PESO");
    ASSERT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.ParamByName(QStringLiteral("ID")).AsInteger(), 7);
    // PESO is new in the changed text, so it starts null; NOME no longer appears, so its parameter
    // is gone.
    EXPECT_TRUE(q.ParamByName(QStringLiteral("PESO")).IsNull());
    EXPECT_EQ(q.FindParam(QStringLiteral("NOME")), nullptr);

    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("BEGIN ORVEK.X::=1; END;")); // "::" is no parameter
    EXPECT_EQ(q.ParamCount(), 0);
}

TEST_F(QueryDb, ValuesTravelWithTheirTypes)
{
    insert(1, QString(), 12.5, day); // empty text is NULL
    Query q;
    // Matching DT against a parameter bound with setAsDateTime shows the time part round-trips;
    // NOME IS NULL shows that empty text was stored as NULL.
    q.SQL.Add(QStringLiteral("SELECT ID, NOME, PESO, DT FROM ORVEK.DB_TESTE WHERE DT = :DT AND NOME IS NULL"));
    q.ParamByName(QStringLiteral("DT")).setAsDateTime(day);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("NOME")).IsNull());
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).AsString(), QString());
    EXPECT_EQ(q.FieldByName(QStringLiteral("PESO")).AsString(), QStringLiteral("12.5"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("DT")).DataType(), Type::Date);
    // Date fields display day first, then month and year, then the time with seconds.
    EXPECT_EQ(q.FieldByName(QStringLiteral("DT")).AsString(), QStringLiteral("05/03/2024 14:07:09"));
    // The date-time is a double, so it is compared within floating-point tolerance.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("DT")).AsDateTime(), day);

    // An unset parameter binds NULL, which matches nothing.
    Query none;
    none.SQL.Add(QStringLiteral("SELECT ID FROM ORVEK.DB_TESTE WHERE ID = :ID"));
    none.Open();
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(QueryDb, FieldsAndTheirTypes)
{
    insert(1, QStringLiteral("A"), 1.25, day);
    Query q;
    // Computed columns take their type from the expression: a product of numbers is numeric, a
    // literal is text, TRUNC of a date stays a date, and a bare NULL reads null.
    q.SQL.Add(QStringLiteral("SELECT ID, NOME, PESO, DT, PESO * 2 DOBRO, 'x' TXT, TRUNC(DT) DIA, NULL NADA"));
    q.SQL.Add(QStringLiteral("  FROM ORVEK.DB_TESTE"));
    q.Open();
    EXPECT_EQ(q.FieldNames(), (QStringList{"ID", "NOME", "PESO", "DT", "DOBRO", "TXT", "DIA", "NADA"}));
    // Numeric columns may come back as Integer or Float, so only whether they are numeric is
    // checked.
    auto isNumber = [](Type t) { return t == Type::Integer || t == Type::Float; };
    EXPECT_TRUE(isNumber(q.FieldByName(QStringLiteral("ID")).DataType()));
    EXPECT_TRUE(isNumber(q.FieldByName(QStringLiteral("PESO")).DataType()));
    EXPECT_TRUE(isNumber(q.FieldByName(QStringLiteral("DOBRO")).DataType()));
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).DataType(), Type::Text);
    EXPECT_EQ(q.FieldByName(QStringLiteral("TXT")).DataType(), Type::Text);
    EXPECT_EQ(q.FieldByName(QStringLiteral("DIA")).DataType(), Type::Date);
    // TRUNC drops the time, so the display shows the date with no time part.
    EXPECT_EQ(q.FieldByName(QStringLiteral("DIA")).AsString(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DOBRO")).AsString(), QStringLiteral("2.5"));
    EXPECT_TRUE(q.FieldByName(QStringLiteral("NADA")).IsNull());
    EXPECT_THROW(q.FieldByName(QStringLiteral("NOPE")), db::Error);
}

TEST_F(QueryDb, RepeatedColumnNamesAreNumbered)
{
    Query q;
    // Repeats of a name get _1, _2 and so on in order of appearance, while X2 is distinct and
    // keeps its name.
    q.SQL.Add(QStringLiteral("SELECT 'a' X1, 'b' X1, 'c' X1, 'd' X2 FROM DUAL"));
    q.Open();
    EXPECT_EQ(q.FieldNames(), (QStringList{"X1", "X1_1", "X1_2", "X2"}));
    EXPECT_EQ(q.FieldByName(QStringLiteral("x1_2")).AsString(), QStringLiteral("c"));
}

TEST_F(QueryDb, OpenEventsAndRows)
{
    for (int i = 1; i <= 3; ++i)
        insert(i, QStringLiteral("N%1").arg(i), i, day);
    Query q;
    std::vector<std::string> log;
    q.BeforeOpen = [&](Query &) { log.emplace_back("BeforeOpen"); };
    q.AfterOpen = [&](Query &) { log.emplace_back("AfterOpen"); };
    q.AfterScroll = [&](Query &qq) {
        log.push_back("AfterScroll " + qq.FieldByName(QStringLiteral("NOME")).AsString().toStdString());
    };
    q.SQL.Add(QStringLiteral("SELECT ID, NOME FROM ORVEK.DB_TESTE ORDER BY ID DESC"));
    q.Open();
    // Open fires BeforeOpen, AfterOpen, then one AfterScroll on the first row, which is N3 because
    // of the descending order.
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeOpen", "AfterOpen", "AfterScroll N3"}));
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    q.Open(); // already open: nothing runs again
    EXPECT_EQ(log.size(), 3u);

    QStringList names;
    for (q.First(); !q.Eof(); q.Next())
        names << q.FieldByName(QStringLiteral("NOME")).AsString();
    EXPECT_EQ(names, (QStringList{"N3", "N2", "N1"}));

    // A handler that refuses stops the open before the statement runs.
    q.Close();
    q.BeforeOpen = [](Query &) { throw std::runtime_error("not now"); };
    // The handler's exception comes through Open unchanged, and the query stays closed.
    EXPECT_THROW(q.Open(), std::runtime_error);
    EXPECT_FALSE(q.Active());
}

TEST_F(QueryDb, LocalEditsNeverReachTheDatabase)
{
    insert(1, QStringLiteral("A"), 1, day);
    Query q;
    // WHERE 1 = 0 returns no rows but still defines both fields, so Append has fields to fill.
    q.SQL.Add(QStringLiteral("SELECT ID, NOME FROM ORVEK.DB_TESTE WHERE 1 = 0"));
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    ASSERT_EQ(q.FieldCount(), 2);
    q.Append();
    q.FieldByName(QStringLiteral("ID")).setAsFloat(5);
    q.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("local"));
    q.Post();
    EXPECT_EQ(q.RecordCount(), 1);

    Query all;
    all.SQL.Add(QStringLiteral("SELECT ID, NOME FROM ORVEK.DB_TESTE"));
    all.Open();
    // Edit, Post and Delete change only the in-memory rows of all; count and the direct select
    // confirm the table still holds its one row with NOME "A".
    all.Edit();
    all.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("changed"));
    all.Post();
    all.Delete();
    EXPECT_EQ(count(), 1);
    const auto r = conn->execute("SELECT NOME FROM ORVEK.DB_TESTE");
    EXPECT_EQ(r.rows.at(0).at(0), Value::text("A"));
}

TEST_F(QueryDb, ErrorsLeaveTheQueryClosed)
{
    Query q;
    q.SQL.Add(QStringLiteral("SELECT NOPE FROM ORVEK.DB_TESTE"));
    // A statement the database rejects makes Open throw and leaves the query inactive.
    EXPECT_THROW(q.Open(), db::Error);
    EXPECT_FALSE(q.Active());

    Query empty;
    // A query with no SQL text can neither open nor execute.
    EXPECT_THROW(empty.Open(), db::Error);
    EXPECT_THROW(empty.ExecSQL(), db::Error);

    Query elsewhere;
    // No connection is registered under this name, so Open throws.
    elsewhere.DatabaseName = QStringLiteral("Database_Login_Etiqueta");
    elsewhere.SQL.Add(QStringLiteral("SELECT 1 N FROM DUAL"));
    EXPECT_THROW(elsewhere.Open(), db::Error);

    Query update;
    update.SQL.Add(QStringLiteral("UPDATE ORVEK.DB_TESTE SET NOME = :NOME"));
    update.ParamByName(QStringLiteral("NOME")).setAsString(QStringLiteral("x"));
    // This test inserted no row, so the update matches nothing and reports 0 affected rather than
    // failing.
    update.ExecSQL();
    EXPECT_EQ(update.RowsAffected(), 0);
}

} // namespace
