/*
 * Keeps a view's current row and the query's current record in step in both directions, and adds a
 * check-mark column for choosing records by key. Query records are 1-based (RecNo) and view rows
 * 0-based, so each direction converts by one. m_sincronizando is set around every programmatic
 * move so the opposite handler does not echo it back. MarcavelModel shifts the query's columns one
 * to the right and keeps its marks as key strings, independent of row positions.
 */
#include "dialogs/query_model.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace dialogs {

QueryModel::QueryModel(db::Query *source, QObject *parent) : db::QueryModel(source, parent)
{
    // The base model's currentRowChanged moves the view's current cell to that row.
    connect(this, &db::QueryModel::currentRowChanged, this, &QueryModel::selectCurrent);
    // After a reset the view has lost its current cell: put it back on the
    // query's row.
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        // RecNo 0 means no current record, so nothing is selected; RecNo 5 selects view row 4,
        // column 0.
        if (m_view && query() && query()->Active() && query()->RecNo() > 0) {
            m_sincronizando = true;
            m_view->setCurrentIndex(index(query()->RecNo() - 1, 0));
            m_sincronizando = false;
        }
    });
}

void QueryModel::selectCurrent(int row)
{
    // Ignored while a sync is already running, before the view shows a model, or for a row outside
    // 0..rowCount-1.
    if (!m_view || m_sincronizando || !m_view->model() || row < 0 || row >= rowCount())
        return;
    m_sincronizando = true;
    const QModelIndex atual = m_view->currentIndex();
    // Keeps the view's current column, so moving the record does not send the cursor to the first
    // column.
    m_view->setCurrentIndex(index(row, atual.isValid() ? atual.column() : 0));
    m_sincronizando = false;
}

void QueryModel::bindCurrent(QAbstractItemView *view)
{
    m_view = view;
    // setModel comes first because the selection model connected next belongs to the model the
    // view shows.
    view->setModel(this);
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &atual) {
        if (m_sincronizando || !atual.isValid() || !query() || !query()->Active())
            return;
        // Skips setting RecNo when the query is already there, for example view row 2 with RecNo
        // 3.
        if (query()->RecNo() == atual.row() + 1)
            return;
        m_sincronizando = true;
        query()->setRecNo(atual.row() + 1);
        m_sincronizando = false;
    });
}

MarcavelModel::MarcavelModel(db::Query *query, QObject *parent) : QueryModel(query, parent) {}

// Returns an empty string for a row outside the model or a key column outside the query's columns;
// m_chave counts query columns, not the shifted model columns.
QString MarcavelModel::keyOf(int row) const
{
    if (row < 0 || row >= rowCount() || m_chave < 0 || m_chave >= QueryModel::columnCount())
        return QString();
    return db::toQString(query()->value(row, m_chave));
}

bool MarcavelModel::isMarked(int row) const
{
    return m_marcas.contains(keyOf(row));
}

void MarcavelModel::setMarked(int row, bool marked)
{
    // The key is read before the change, and dataChanged covers only this row's check cell and
    // role.
    const QString chave = keyOf(row);
    if (marked)
        m_marcas.insert(chave);
    else
        m_marcas.remove(chave);
    Q_EMIT dataChanged(index(row, 0), index(row, 0), {Qt::CheckStateRole});
}

void MarcavelModel::markAll(bool marked)
{
    for (int r = 0; r < rowCount(); ++r) {
        if (marked)
            m_marcas.insert(keyOf(r));
        else
            m_marcas.remove(keyOf(r));
    }
    // One signal covers column 0 of every row; nothing is emitted for an empty model.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

void MarcavelModel::invertAll()
{
    for (int r = 0; r < rowCount(); ++r) {
        // Each row's key flips between marked and unmarked, then a single signal refreshes all
        // check cells.
        const QString chave = keyOf(r);
        if (m_marcas.contains(chave))
            m_marcas.remove(chave);
        else
            m_marcas.insert(chave);
    }
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

int MarcavelModel::columnOf(const QString &fieldName) const
{
    // SEL, in any letter case, names the check column. Other fields are shifted by one, so query
    // column 2 becomes model column 3, and an unknown field stays -1.
    if (fieldName.compare(QLatin1String("SEL"), Qt::CaseInsensitive) == 0)
        return 0;
    const int c = QueryModel::columnOf(fieldName);
    return c < 0 ? -1 : c + 1;
}

QString MarcavelModel::fieldName(int column) const
{
    // The check column has an empty name, which TF_PesquisaBase::DBGrid1TitleClick treats as not
    // sortable.
    return column == 0 ? QString() : QueryModel::fieldName(column - 1);
}

int MarcavelModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : QueryModel::columnCount() + 1;
}

QVariant MarcavelModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // The check column answers only CheckStateRole; every other role is empty.
    if (index.column() == 0)
        return role == Qt::CheckStateRole ? QVariant(isMarked(index.row()) ? Qt::Checked : Qt::Unchecked) : QVariant();
    // Other columns map to the base model one column to the left, so model column 1 reads query
    // column 0.
    return QueryModel::data(this->index(index.row(), index.column() - 1), role);
}

bool MarcavelModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    // Any value other than Qt::Checked, including Qt::PartiallyChecked, unmarks the row.
    setMarked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags MarcavelModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QueryModel::flags(index);
    // Only the check column is made user-checkable, on top of the base flags.
    if (index.isValid() && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant MarcavelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        // Horizontal display titles shift by one, with SEL over the check column.
        if (section == 0)
            return QStringLiteral("SEL");
        return QueryModel::headerData(section - 1, orientation, role);
    }
    return QueryModel::headerData(section, orientation, role);
}

} // namespace dialogs
