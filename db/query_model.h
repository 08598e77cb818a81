#pragma once

// A read-only table model over a db::Query for the forms' grids and the
// lookup dialogs. It shows the query's rows as they are (also rows added or
// edited in memory) and follows the query: a reopen, a post or a delete
// resets the model, a field edited in place refreshes its row, and the
// current row is reported for the view to select.
//
//   db::QueryModel model(&Q_Resumo, {{"NUMERO_CAIXA", tr("Etiqueta")}, {"PESO", tr("Peso")}});
//   grid->setModel(&model);
//
// Keeping a view's current row and the query's together needs Widgets; that
// part lives with the dialogs (dialogs::QueryModel::bindCurrent).

#include "db/query.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

#include <functional>
#include <vector>

namespace db {

class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;                                // field name (case-insensitive)
        QString title;                                // header; the field name when empty
        std::function<QString(const Value &)> format; // display text; displayText() when empty
    };

    // Every field of the query, titled by name.
    explicit QueryModel(Query *query, QObject *parent = nullptr);
    // The chosen columns, in this order. A column whose field the query does
    // not have stays empty.
    QueryModel(Query *query, std::vector<Column> columns, QObject *parent = nullptr);

    Query *query() const;
    void setColumns(std::vector<Column> columns); // empty = every field
    // The header of the column showing fieldName (case-insensitive); it wins
    // over the column's own title and lasts across refreshes.
    void setTitle(const QString &fieldName, const QString &title);
    int fieldIndex(int column) const;                     // -1 when the field is missing
    virtual int columnOf(const QString &fieldName) const; // -1 when absent
    virtual QString fieldName(int column) const;          // "" for a column of no field
    int currentRow() const;                               // the query's current row, -1 when none

    // Re-reads the query's shape and rows. The model does it by itself when
    // the query reports a change; call it after changing what the query is.
    void refresh();

    // Empty for NULL; dates (also a number in a column declared as a date)
    // as dd/mm/yyyy, with the time when it is not midnight; the rest as text.
    static QString displayText(const Value &v, Type declared);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // DisplayRole: text; EditRole: the value as a QVariant; TextAlignmentRole:
    // numbers and dates to the right; UserRole: the raw value as a QVariant.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    // The query moved to another row (-1 when it has none).
    void currentRowChanged(int row);

private:
    void onRowChanged(int row);

    QPointer<Query> m_query;
    std::vector<Column> m_chosen;
    std::vector<Column> m_columns; // as shown
    std::vector<int> m_fieldIndex;
    QStringList m_fieldNames;         // the query's, as of the last refresh
    QHash<QString, QString> m_titles; // by upper-case field name
    int m_rows = 0;
};

} // namespace db
