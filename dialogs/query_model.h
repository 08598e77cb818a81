#pragma once

// The grids' model over a db::Query (db::QueryModel: one row per dataset row,
// one column per field, titles defaulting to the field names, dates as
// dd/mm/yyyy) plus what needs a view: bindCurrent() keeps the query's current
// row and the view's current row together, as a data-bound grid does.

#include "db/query_model.h"

#include <QPointer>
#include <QSet>

class QAbstractItemView;

namespace dialogs {

class QueryModel : public db::QueryModel {
    Q_OBJECT
public:
    explicit QueryModel(db::Query *query, QObject *parent = nullptr);

    // Shows the model in view and keeps view and query on the same row.
    void bindCurrent(QAbstractItemView *view);

private:
    void selectCurrent(int row);

    QPointer<QAbstractItemView> m_view;
    bool m_sincronizando = false;
};

// A QueryModel with a first column "SEL" of check marks. A mark belongs to the
// value of a key column, so it survives a new search that shows the row again.
class MarcavelModel : public QueryModel {
    Q_OBJECT
public:
    explicit MarcavelModel(db::Query *query, QObject *parent = nullptr);

    void setKeyColumn(int queryColumn) { m_chave = queryColumn; }
    bool isMarked(int row) const;
    void setMarked(int row, bool marked);
    void markAll(bool marked);
    void invertAll();
    QSet<QString> marks() const { return m_marcas; }
    QString keyOf(int row) const;

    int columnOf(const QString &fieldName) const override;
    QString fieldName(int column) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int m_chave = 0;
    QSet<QString> m_marcas;
};

} // namespace dialogs
