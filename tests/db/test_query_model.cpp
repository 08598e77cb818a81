/*
 * Checks QueryModel, a Qt item model over a Query's rows: which columns it shows, their headers,
 * the display and edit roles, alignment, and how it follows the query. The fixture builds an
 * in-memory query with a text, a float and a date field. The model resets as rows are posted,
 * reports the query's current row, updates a row while a field is edited before posting, and
 * empties when the query closes or is destroyed.
 */
#include "db/query_model.h"

#include "db/engine/value.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using db::Query;
using db::QueryModel;
using db::Type;
using db::Value;

struct Resumo : ::testing::Test {
    Query q;

    void SetUp() override
    {
        q.AddField(QStringLiteral("NUMERO_CAIXA"), Type::Text);
        q.AddField(QStringLiteral("PESO"), Type::Float);
        q.AddField(QStringLiteral("DATA"), Type::Date);
        q.CreateDataSet();
    }

    void add(const char *box, double weight)
    {
        q.Append();
        q.FieldByName(QStringLiteral("NUMERO_CAIXA")).setAsString(QString::fromUtf8(box));
        q.FieldByName(QStringLiteral("PESO")).setAsFloat(weight);
        q.FieldByName(QStringLiteral("DATA")).setAsDateTime(engine::encodeDateTime(2024, 3, 5));
        q.Post();
    }
};

TEST_F(Resumo, ShowsEveryFieldOrTheChosenColumns)
{
    add("0001", 12.5);
    // Without a column list, every field becomes a column in field order, titled by its field
    // name, and no cell is editable.
    QueryModel all(&q);
    EXPECT_EQ(all.columnCount(), 3);
    EXPECT_EQ(all.rowCount(), 1);
    EXPECT_EQ(all.headerData(1, Qt::Horizontal).toString(), QStringLiteral("PESO"));
    EXPECT_EQ(all.data(all.index(0, 2)).toString(), QStringLiteral("05/03/2024"));
    // EditRole gives the raw number, while the display role gives formatted text.
    EXPECT_EQ(all.data(all.index(0, 1), Qt::EditRole), QVariant(12.5));
    EXPECT_FALSE(all.flags(all.index(0, 0)) & Qt::ItemIsEditable);

    // Each chosen column names a field without regard to case, a title and an optional formatter
    // from Value to text; a field that does not exist still makes a column, which shows nothing
    // and maps to field index -1.
    QueryModel chosen(&q, {{QStringLiteral("peso"), QStringLiteral("Peso"),
                            [](const Value &v) { return QString::number(v.asFloat(), 'f', 3); }},
                           {QStringLiteral("NUMERO_CAIXA"), QStringLiteral("Etiqueta"), {}},
                           {QStringLiteral("MISSING"), QStringLiteral("?"), {}}});
    EXPECT_EQ(chosen.columnCount(), 3);
    EXPECT_EQ(chosen.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Peso"));
    EXPECT_EQ(chosen.data(chosen.index(0, 0)).toString(), QStringLiteral("12.500"));
    EXPECT_EQ(chosen.data(chosen.index(0, 1)).toString(), QStringLiteral("0001"));
    EXPECT_FALSE(chosen.data(chosen.index(0, 2)).isValid());
    EXPECT_EQ(chosen.fieldIndex(2), -1);
    const auto align = chosen.data(chosen.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>();
    // Numeric columns are right-aligned.
    EXPECT_TRUE(align & Qt::AlignRight);
}

TEST_F(Resumo, TitlesAndColumnLookupSurviveARefresh)
{
    add("0001", 12.5);
    QueryModel model(&q);
    // setTitle finds the field without regard to case, and the title survives refresh.
    model.setTitle(QStringLiteral("numero_caixa"), QStringLiteral("Etiqueta"));
    EXPECT_EQ(model.columnOf(QStringLiteral("data")), 2);
    EXPECT_EQ(model.columnOf(QStringLiteral("MISSING")), -1);
    EXPECT_EQ(model.fieldName(1), QStringLiteral("PESO"));
    add("0002", 7.25);
    model.refresh();
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Etiqueta"));
    // A date keeps its time when it is not midnight.
    EXPECT_EQ(QueryModel::displayText(Value::date(engine::encodeDateTime(2024, 3, 5, 14, 30)), Type::Date),
              QStringLiteral("05/03/2024 14:30:00"));
    // A null value displays as empty text.
    EXPECT_EQ(QueryModel::displayText(Value(), Type::Date), QString());
}

TEST_F(Resumo, FollowsTheQuery)
{
    QueryModel model(&q);
    int resets = 0;
    std::vector<int> current;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&model, &QueryModel::currentRowChanged, [&](int row) { current.push_back(row); });

    add("0001", 1);
    add("0002", 2);
    EXPECT_EQ(model.rowCount(), 2);
    // Each posted row resets the model once.
    EXPECT_EQ(resets, 2);
    // The current row follows the query's cursor, zero-based, onto the last appended row.
    EXPECT_EQ(model.currentRow(), 1);

    // A field edited in place refreshes its row before the post.
    int rowUpdates = 0;
    // Only dataChanged signals whose top row is 0 are counted.
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &tl, const QModelIndex &) { rowUpdates += tl.row() == 0; });
    q.First();
    q.Edit();
    q.FieldByName(QStringLiteral("NUMERO_CAIXA")).setAsString(QStringLiteral("0009"));
    EXPECT_EQ(rowUpdates, 1);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("0009"));
    q.Cancel();
    // Cancel restores the stored value, and the model shows it again.
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("0001"));

    q.Close();
    EXPECT_EQ(model.rowCount(), 0);
    // A closed query has no current row, which the model reports as -1.
    EXPECT_EQ(current.back(), -1);

    auto owned = std::make_unique<Query>();
    owned->AddField(QStringLiteral("A"), Type::Integer);
    owned->CreateDataSet();
    QueryModel gone(owned.get());
    EXPECT_EQ(gone.columnCount(), 1);
    owned.reset();
    // The model notices the query's destruction and then reports no columns and no rows.
    EXPECT_EQ(gone.columnCount(), 0);
    EXPECT_EQ(gone.rowCount(), 0);
}

} // namespace
