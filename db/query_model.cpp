#include "db/query_model.h"

namespace db {

QueryModel::QueryModel(Query *query, QObject *parent) : QueryModel(query, {}, parent) {}

QueryModel::QueryModel(Query *query, std::vector<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_query(query), m_chosen(std::move(columns))
{
    if (query) {
        connect(query, &Query::dataChanged, this, &QueryModel::reset);
        connect(query, &Query::rowChanged, this, &QueryModel::onRowChanged);
        connect(query, &Query::currentChanged, this, &QueryModel::currentRowChanged);
        connect(query, &QObject::destroyed, this, &QueryModel::reset);
    }
    reset();
}

Query *QueryModel::query() const
{
    return m_query;
}

void QueryModel::setColumns(std::vector<Column> columns)
{
    m_chosen = std::move(columns);
    reset();
}

int QueryModel::fieldIndex(int column) const
{
    return column >= 0 && column < int(m_fieldIndex.size()) ? m_fieldIndex[std::size_t(column)] : -1;
}

int QueryModel::currentRow() const
{
    if (!m_query || !m_query->Active() || m_query->IsEmpty())
        return -1;
    return m_query->RecNo() - 1;
}

void QueryModel::reset()
{
    beginResetModel();
    m_columns.clear();
    m_fieldIndex.clear();
    m_rows = 0;
    if (m_query) {
        if (m_chosen.empty()) {
            for (const QString &name : m_query->FieldNames())
                m_columns.push_back({name, name, {}});
        } else {
            m_columns = m_chosen;
        }
        const QStringList names = m_query->FieldNames();
        for (const Column &c : m_columns) {
            int found = -1;
            for (int i = 0; i < names.size() && found < 0; ++i) {
                if (names[i].compare(c.field, Qt::CaseInsensitive) == 0)
                    found = i;
            }
            m_fieldIndex.push_back(found);
        }
        m_rows = m_query->RecordCount();
    }
    endResetModel();
}

void QueryModel::onRowChanged(int row)
{
    if (row < 0 || row >= m_rows || m_columns.empty())
        return;
    Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

int QueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int QueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant QueryModel::data(const QModelIndex &index, int role) const
{
    if (!m_query || !index.isValid() || index.row() >= m_rows || index.column() >= int(m_columns.size()))
        return {};
    const int field = m_fieldIndex[std::size_t(index.column())];
    if (field < 0)
        return {};
    const Value v = m_query->value(index.row(), field);
    switch (role) {
    case Qt::DisplayRole: {
        const Column &c = m_columns[std::size_t(index.column())];
        return c.format ? c.format(v) : toQString(v);
    }
    case Qt::EditRole:
    case Qt::UserRole:
        return toVariant(v);
    case Qt::TextAlignmentRole: {
        Type t = m_query->Fields(field).DataType();
        if (t == Type::Null)
            t = v.type();
        const bool right = t == Type::Integer || t == Type::Float || t == Type::Date;
        return QVariant::fromValue(Qt::Alignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    default:
        return {};
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= int(m_columns.size()))
        return {};
    const Column &c = m_columns[std::size_t(section)];
    return c.title.isEmpty() ? c.field : c.title;
}

Qt::ItemFlags QueryModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace db
