// In-memory datasets: navigation, editing, events, Locate. No database needed.

#include "db/query.h"

#include "db/engine/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using db::DataSetState;
using db::Query;
using db::Type;
using db::Value;

// The read-labels list of the station: a text code, an id and a product.
struct Labels : ::testing::Test {
    // Each test gets a fresh q; SetUp defines three fields, and CreateDataSet makes q an active,
    // empty in-memory dataset.
    Query q;
    // log collects event names in the order the handlers fire, for EventsRunInOrder.
    std::vector<std::string> log;

    void SetUp() override
    {
        q.AddField(QStringLiteral("CODBAR_ETIQUETA"), Type::Text);
        q.AddField(QStringLiteral("ID"), Type::Float);
        q.AddField(QStringLiteral("CODIGO_PRODUTO"), Type::Integer);
        q.CreateDataSet();
    }

    // Append starts a new last row in Insert state and Post stores it and returns to Browse, so
    // each call adds exactly one row.
    void add(const char *code, double id, qint64 product)
    {
        q.Append();
        q.FieldByName(QStringLiteral("CODBAR_ETIQUETA")).setAsString(QString::fromUtf8(code));
        q.FieldByName(QStringLiteral("ID")).setAsFloat(id);
        q.FieldByName(QStringLiteral("CODIGO_PRODUTO")).setAsInteger(product);
        q.Post();
    }

    void fill()
    {
        add("AAA", 1, 10);
        add("BBB", 2, 20);
        add("CCC", 3, 10);
    }

    QString code() { return q.FieldByName(QStringLiteral("CODBAR_ETIQUETA")).AsString(); }

    void record()
    {
        // note returns a handler bound to a fixed name; name points to a string literal, so it
        // stays valid for as long as the handlers live.
        auto note = [this](const char *name) { return [this, name](Query &) { log.emplace_back(name); }; };
        q.BeforeInsert = note("BeforeInsert");
        q.OnNewRecord = note("OnNewRecord");
        q.AfterInsert = note("AfterInsert");
        q.BeforeEdit = note("BeforeEdit");
        q.AfterEdit = note("AfterEdit");
        q.BeforePost = note("BeforePost");
        q.AfterPost = note("AfterPost");
        q.BeforeDelete = note("BeforeDelete");
        q.AfterDelete = note("AfterDelete");
        q.BeforeCancel = note("BeforeCancel");
        q.AfterCancel = note("AfterCancel");
        q.BeforeScroll = note("BeforeScroll");
        q.AfterScroll = note("AfterScroll");
    }
};

// An active empty dataset is both Eof and Bof with RecNo 0, and every field reads null, converting
// to empty text or zero.
TEST_F(Labels, EmptyDatasetReadsNull)
{
    EXPECT_TRUE(q.Active());
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.Bof());
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_EQ(q.RecNo(), 0);
    db::Field &id = q.FieldByName(QStringLiteral("id"));
    EXPECT_TRUE(id.IsNull());
    EXPECT_EQ(id.AsString(), QString());
    EXPECT_EQ(id.AsFloat(), 0.0);
    EXPECT_EQ(id.AsInteger(), 0);
    // Moving in an empty dataset neither throws nor changes anything.
    q.First();
    q.Next();
    q.Last();
    q.Prior();
    EXPECT_TRUE(q.Eof() && q.Bof());
    // Delete with no current row is refused.
    EXPECT_THROW(q.Delete(), db::Error);
}

TEST_F(Labels, FieldsByNameAndType)
{
    EXPECT_EQ(q.FieldCount(), 3);
    EXPECT_EQ(q.FieldNames(), (QStringList{"CODBAR_ETIQUETA", "ID", "CODIGO_PRODUTO"}));
    // Field lookup ignores case, while FieldNames keeps the declared spelling.
    EXPECT_EQ(q.FieldByName(QStringLiteral("codigo_produto")).DataType(), Type::Integer);
    EXPECT_EQ(q.Fields(1).FieldName(), QStringLiteral("ID"));
    EXPECT_EQ(q.FindField(QStringLiteral("NOPE")), nullptr);
    try {
        q.FieldByName(QStringLiteral("NOPE"));
        FAIL() << "no error";
    } catch (const db::Error &e) {
        EXPECT_STREQ(e.what(), "Field 'NOPE' not found");
    }
    // Fields takes a zero-based index; with three fields, 3 is one past the end.
    EXPECT_THROW(q.Fields(3), db::Error);
}

TEST_F(Labels, WalkingRowsFollowsCursorRules)
{
    // First; while not Eof ... Next visits every row exactly once, also for one row.
    for (int n : {0, 1, 3}) {
        // CreateDataSet on the existing dataset empties it again, so each pass starts with exactly
        // n rows.
        q.CreateDataSet();
        for (int i = 0; i < n; ++i)
            add("X", i, i);
        int visited = 0;
        // First sets Bof on row 1, and Next past the last row sets Eof without moving, so the loop
        // counts each row once, and none when empty.
        for (q.First(); !q.Eof(); q.Next())
            ++visited;
        EXPECT_EQ(visited, n);
        visited = 0;
        for (q.Last(); !q.Bof(); q.Prior())
            ++visited;
        EXPECT_EQ(visited, n);
    }

    ASSERT_EQ(q.RecordCount(), 3);
    q.First();
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    q.Next();
    q.Next();
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_FALSE(q.Eof());
    q.Next(); // no further row: Eof, the cursor stays on the last row
    EXPECT_TRUE(q.Eof());
    // RecNo is one-based, so with three rows the last one is 3.
    EXPECT_EQ(q.RecNo(), 3);
    // Because Eof left the cursor on row 3, Prior clears Eof and lands on row 2.
    q.Prior();
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.RecNo(), 2);
    q.setRecNo(1);
    // Row 1 holds the ID 0 added by the last pass of the loop above.
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 0);
    q.setRecNo(99); // out of range: stays
    EXPECT_EQ(q.RecNo(), 1);
}

TEST_F(Labels, ClosedDatasetReadsNullButCannotMove)
{
    fill();
    // held refers to the dataset's own field object, which survives Close and CreateDataSet.
    db::Field &held = q.FieldByName(QStringLiteral("CODBAR_ETIQUETA"));
    q.Close();
    EXPECT_FALSE(q.Active());
    EXPECT_TRUE(q.Eof() && q.Bof() && q.IsEmpty());
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_EQ(held.AsString(), QString());
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsFloat(), 0.0);
    // Unlike an empty active dataset, a closed one refuses both movement and editing.
    EXPECT_THROW(q.Next(), db::Error);
    EXPECT_THROW(q.Append(), db::Error);
    // A field taken before the close is the same field after a reopen.
    q.CreateDataSet();
    add("ZZZ", 9, 9);
    EXPECT_EQ(held.AsString(), QStringLiteral("ZZZ"));
}

TEST_F(Labels, EventsRunInOrder)
{
    fill();
    record();
    q.Append();
    q.FieldByName(QStringLiteral("ID")).setAsFloat(4);
    q.Post();
    q.Edit();
    q.Cancel();
    q.Delete();
    q.First();
    // Append fires BeforeInsert, a scroll onto the new row with OnNewRecord and AfterInsert
    // between, then AfterScroll. Post, Edit and Cancel fire no scroll. Delete scrolls to the row
    // taking the deleted one's place before AfterDelete, and First adds one more scroll pair.
    const std::vector<std::string> expected = {
        "BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert",  "AfterScroll", "BeforePost",
        "AfterPost",    "BeforeEdit",   "AfterEdit",   "BeforeCancel", "AfterCancel", "BeforeDelete",
        "BeforeScroll", "AfterDelete",  "AfterScroll", "BeforeScroll", "AfterScroll"};
    EXPECT_EQ(log, expected);
    // Append added a fourth row and Delete removed that same row, leaving three.
    EXPECT_EQ(q.RecordCount(), 3);
}

TEST_F(Labels, InsertGoesBeforeTheCurrentRowAppendAtTheEnd)
{
    fill();
    // Insert places the new row at the current position, pushing BBB and the rows after it down
    // one place.
    q.setRecNo(2);
    q.Insert();
    EXPECT_EQ(q.State(), DataSetState::Insert);
    q.FieldByName(QStringLiteral("CODBAR_ETIQUETA")).setAsString(QStringLiteral("NEW"));
    EXPECT_EQ(code(), QStringLiteral("NEW")); // the row being inserted is current
    q.Post();
    // After Post the cursor stays on the inserted row, which is now row 2.
    EXPECT_EQ(q.RecNo(), 2);
    QStringList order;
    for (q.First(); !q.Eof(); q.Next())
        order << code();
    EXPECT_EQ(order, (QStringList{"AAA", "NEW", "BBB", "CCC"}));
}

TEST_F(Labels, AbortingBeforePostLeavesTheDatasetAsItWas)
{
    fill();
    // A handler aborts an operation by throwing, and Post passes the exception through unchanged.
    q.BeforePost = [](Query &qq) {
        if (qq.FieldByName(QStringLiteral("ID")).AsFloat() < 0)
            throw std::runtime_error("silent abort");
    };
    q.Append();
    q.FieldByName(QStringLiteral("ID")).setAsFloat(-1);
    EXPECT_THROW(q.Post(), std::runtime_error);
    // The failed post keeps the insert pending with its typed values, so a corrected value can be
    // posted again.
    EXPECT_EQ(q.State(), DataSetState::Insert);
    EXPECT_EQ(q.RecordCount(), 3);
    q.FieldByName(QStringLiteral("ID")).setAsFloat(5); // the operator corrects and saves again
    q.Post();
    EXPECT_EQ(q.RecordCount(), 4);

    q.First();
    q.Edit();
    q.FieldByName(QStringLiteral("ID")).setAsFloat(-2);
    EXPECT_THROW(q.Post(), std::runtime_error);
    EXPECT_EQ(q.State(), DataSetState::Edit);
    q.Cancel();
    // The failed post kept Edit state, and Cancel then restores the stored ID, 1, of the first
    // row.
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsFloat(), 1.0);
    EXPECT_EQ(q.RecordCount(), 4);
}

TEST_F(Labels, AbortingOtherEventsChangesNothing)
{
    fill();
    q.setRecNo(2);
    q.OnNewRecord = [](Query &) { throw std::runtime_error("no"); };
    // OnNewRecord throwing undoes the Append: the dataset is back in Browse on the row that was
    // current before.
    EXPECT_THROW(q.Append(), std::runtime_error);
    EXPECT_EQ(q.State(), DataSetState::Browse);
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(code(), QStringLiteral("BBB"));

    q.BeforeDelete = [](Query &) { throw std::runtime_error("no"); };
    // BeforeDelete refusing leaves every row in place.
    EXPECT_THROW(q.Delete(), std::runtime_error);
    EXPECT_EQ(q.RecordCount(), 3);

    q.BeforeEdit = [](Query &) { throw std::runtime_error("no"); };
    EXPECT_THROW(q.Edit(), std::runtime_error);
    EXPECT_EQ(q.State(), DataSetState::Browse);
}

TEST_F(Labels, MovingAwayPostsChangesAndDropsUntouchedNewRows)
{
    fill();
    q.First();
    q.Edit();
    q.FieldByName(QStringLiteral("CODBAR_ETIQUETA")).setAsString(QStringLiteral("EDITED"));
    q.Next(); // posts
    EXPECT_EQ(q.State(), DataSetState::Browse);
    q.First();
    EXPECT_EQ(code(), QStringLiteral("EDITED"));

    // Values set by OnNewRecord do not count as typed, so the row is still untouched when the
    // cursor leaves it.
    q.OnNewRecord = [](Query &qq) { qq.FieldByName(QStringLiteral("ID")).setAsFloat(99); };
    q.Append();
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsFloat(), 99.0);
    q.First(); // nothing typed: the new row is cancelled
    EXPECT_EQ(q.RecordCount(), 3);
}

TEST_F(Labels, EditingRules)
{
    EXPECT_THROW(q.FieldByName(QStringLiteral("ID")).setAsFloat(1), db::Error); // browse mode
    EXPECT_THROW(q.Post(), db::Error);
    q.Edit(); // on an empty dataset Edit inserts
    EXPECT_EQ(q.State(), DataSetState::Insert);
    q.Cancel();
    EXPECT_EQ(q.RecordCount(), 0);

    fill();
    q.Last();
    q.Delete(); // deleting the last row moves to the new last row
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(code(), QStringLiteral("BBB"));
    // Two more deletes empty the dataset, which then reads Eof and Bof as when it was created.
    q.Delete();
    q.Delete();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof() && q.Bof());
}

TEST_F(Labels, ValuesAreConvertedToTheFieldType)
{
    q.Append();
    db::Field &id = q.FieldByName(QStringLiteral("ID"));
    // Setters convert the value to the field's declared type; text that does not parse as a number
    // is refused.
    id.setAsString(QStringLiteral("12.5"));
    EXPECT_EQ(id.value(), Value::real(12.5));
    EXPECT_THROW(id.setAsString(QStringLiteral("abc")), db::Error);
    // Empty text sets the field to null, not to zero.
    id.setAsString(QString());
    EXPECT_TRUE(id.IsNull());
    db::Field &product = q.FieldByName(QStringLiteral("CODIGO_PRODUTO"));
    product.setAsString(QStringLiteral("7"));
    EXPECT_EQ(product.value(), Value::integer(7));
    product.setAsFloat(2.5); // no digits lost to the declared kind
    EXPECT_EQ(product.AsFloat(), 2.5);
    db::Field &codeField = q.FieldByName(QStringLiteral("CODBAR_ETIQUETA"));
    // A Text field stores a number as its decimal text, so 1234.5 becomes "1234.5".
    codeField.setAsFloat(1234.5);
    EXPECT_EQ(codeField.value(), Value::text("1234.5"));
    q.Post();
}

TEST_F(Labels, LocateByOneOrSeveralFields)
{
    fill();
    std::vector<std::string> scrolls;
    // AfterScroll fires only when Locate finds a row: two successes are recorded and the failed
    // search adds nothing.
    q.AfterScroll = [&](Query &qq) {
        scrolls.push_back(qq.FieldByName(QStringLiteral("CODBAR_ETIQUETA")).AsString().toStdString());
    };

    EXPECT_TRUE(q.Locate(QStringLiteral("CODBAR_ETIQUETA"), Value::text("BBB")));
    EXPECT_EQ(q.RecNo(), 2);
    // Several fields are named in one string separated by ';', with one value per field in the
    // same order; product 10 with ID 3 matches only CCC, because AAA has ID 1.
    EXPECT_TRUE(q.Locate(QStringLiteral("CODIGO_PRODUTO;ID"), {Value::integer(10), Value::real(3)}));
    EXPECT_EQ(code(), QStringLiteral("CCC"));
    // By default the match is exact and case-sensitive, while the field name itself is still
    // matched without regard to case.
    EXPECT_FALSE(q.Locate(QStringLiteral("codbar_etiqueta"), Value::text("bb"))); // stays on CCC
    EXPECT_EQ(code(), QStringLiteral("CCC"));
    EXPECT_EQ(scrolls, (std::vector<std::string>{"BBB", "CCC"}));

    struct Case {
        const char *key;
        bool caseInsensitive, partial;
        int recNo; // 0 = not found
    } cases[] = {
        {"bbb", false, false, 0}, {"bbb", true, false, 2}, {"BB", false, false, 0},
        {"BB", false, true, 2},   {"b", true, true, 2},    {"AAA", false, true, 1},
    };
    for (const auto &c : cases) {
        // Each case starts from the last row, so a failed search must leave RecNo at 3 and a found
        // one moves to the row given.
        q.Last();
        const bool found =
            q.Locate(QStringLiteral("CODBAR_ETIQUETA"), Value::text(c.key), {c.caseInsensitive, c.partial});
        EXPECT_EQ(found, c.recNo != 0) << c.key;
        EXPECT_EQ(q.RecNo(), c.recNo ? c.recNo : 3) << c.key;
    }

    // A number given as text still finds the number; a NULL key finds a NULL.
    EXPECT_TRUE(q.Locate(QStringLiteral("CODIGO_PRODUTO"), Value::text("20")));
    EXPECT_EQ(code(), QStringLiteral("BBB"));
    // No row has a null ID, so the null key finds nothing.
    EXPECT_FALSE(q.Locate(QStringLiteral("ID"), Value()));
    EXPECT_THROW(q.Locate(QStringLiteral("NOPE"), Value::integer(1)), db::Error);
    // Two field names with a single value is a count mismatch and throws.
    EXPECT_THROW(q.Locate(QStringLiteral("ID;CODIGO_PRODUTO"), Value::integer(1)), db::Error);
}

TEST_F(Labels, SignalsForViews)
{
    int changes = 0;
    std::vector<int> current;
    // dataChanged fires once per posted row, so three adds give three; currentChanged reports
    // zero-based rows, unlike RecNo.
    QObject::connect(&q, &Query::dataChanged, [&] { ++changes; });
    QObject::connect(&q, &Query::currentChanged, [&](int row) { current.push_back(row); });
    fill();
    EXPECT_EQ(changes, 3);
    current.clear();
    q.First();
    q.Next();
    EXPECT_EQ(current, (std::vector<int>{0, 1}));
}

} // namespace
