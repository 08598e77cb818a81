#pragma once

// A read-only table model over a db::Query: one row per dataset row, one
// column per field. Titles default to the field names; numbers are shown
// plainly, dates as dd/mm/yyyy (with the time when it is not midnight).
// The model follows the query (dataChanged) and, when bound to a view with
// bindCurrent(), keeps the query's current row and the view's current row
// together, as a data-bound grid does.

#include "db/query.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QSet>

class QAbstractItemView;

namespace dialogs {

class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryModel(db::Query *query, QObject *parent = nullptr);

    db::Query *query() const { return m_query; }
    void setTitle(const QString &fieldName, const QString &title);
    virtual int columnOf(const QString &fieldName) const;       // -1 when absent
    virtual QString fieldName(int column) const;                // "" for a column of no field

    // Keeps view and query on the same row.
    void bindCurrent(QAbstractItemView *view);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Re-reads the query's shape and rows (after Open/Close).
    void refresh();

    static QString displayText(const db::Value &v, db::Type declared);

protected:
    db::Query *m_query;
    QStringList m_fields;
    QHash<QString, QString> m_titles;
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
