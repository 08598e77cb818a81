/*
 * Shows a Query's rows as a read-only Qt table. refresh() rebuilds the shown columns from the
 * chosen list, or from every field of the query, and maps each column to a field index by
 * case-insensitive name; it also takes the row count. data() reads values through that map. The
 * query's signals drive the model: dataChanged and destruction cause a full reset, rowChanged
 * repaints one row, and currentChanged is passed on as currentRowChanged. Titles set with setTitle
 * are kept by upper-case field name and win over each column's own title.
 */
#include "db/query_model.h"

namespace db {

QueryModel::QueryModel(Query *query, QObject *parent) : QueryModel(query, {}, parent) {}

QueryModel::QueryModel(Query *query, std::vector<Column> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_query(query)
    , m_chosen(std::move(columns))
{
    if (query) {
        connect(query, &Query::dataChanged, this, &QueryModel::refresh);
        connect(query, &Query::rowChanged, this, &QueryModel::onRowChanged);
        connect(query, &Query::currentChanged, this, &QueryModel::currentRowChanged);
        // m_query is a QPointer, which Qt clears before destroyed is emitted, so this refresh
        // leaves zero rows and columns.
        connect(query, &QObject::destroyed, this, &QueryModel::refresh);
    }
    refresh();
}

Query *QueryModel::query() const
{
    return m_query;
}

void QueryModel::setColumns(std::vector<Column> columns)
{
    m_chosen = std::move(columns);
    refresh();
}

void QueryModel::setTitle(const QString &fieldName, const QString &title)
{
    m_titles.insert(fieldName.toUpper(), title);
    const int c = columnOf(fieldName);
    if (c >= 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
}

int QueryModel::fieldIndex(int column) const
{
    // A column outside the range gives -1, like a column whose field is missing.
    return column >= 0 && column < int(m_fieldIndex.size()) ? m_fieldIndex[std::size_t(column)] : -1;
}

int QueryModel::columnOf(const QString &fieldName) const
{
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].field.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString QueryModel::fieldName(int column) const
{
    const int field = fieldIndex(column);
    return field >= 0 && field < m_fieldNames.size() ? m_fieldNames[field] : QString();
}

int QueryModel::currentRow() const
{
    if (!m_query || !m_query->Active() || m_query->IsEmpty())
        return -1;
    // RecNo is 1-based, and model rows are 0-based.
    return m_query->RecNo() - 1;
}

void QueryModel::refresh()
{
    beginResetModel();
    m_columns.clear();
    m_fieldIndex.clear();
    m_fieldNames.clear();
    m_rows = 0;
    if (m_query) {
        m_fieldNames = m_query->FieldNames();
        // With no chosen columns, there is one column per query field, titled by its name.
        if (m_chosen.empty()) {
            for (const QString &name : std::as_const(m_fieldNames))
                m_columns.push_back({name, name, {}});
        } else {
            m_columns = m_chosen;
        }
        for (const Column &c : m_columns) {
            int found = -1;
            // The first field whose name matches without regard to case is used; -1 leaves the
            // column empty.
            for (int i = 0; i < m_fieldNames.size() && found < 0; ++i) {
                if (m_fieldNames[i].compare(c.field, Qt::CaseInsensitive) == 0)
                    found = i;
            }
            m_fieldIndex.push_back(found);
        }
        // The row count is taken only here, so a row being inserted is not shown until Post resets
        // the model.
        m_rows = m_query->RecordCount();
    }
    endResetModel();
}

QString QueryModel::displayText(const Value &v, Type declared)
{
    if (v.isNull())
        return {};
    // A number in a column declared as a date is shown as a date too.
    if (v.type() == Type::Date || (declared == Type::Date && v.isNumber()))
        return dateToString(v.asFloat());
    return toQString(v);
}

void QueryModel::onRowChanged(int row)
{
    // A row the model does not count, or a model with no columns, has nothing to repaint.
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
        // A column's own formatter wins over displayText.
        return c.format ? c.format(v) : displayText(v, m_query->Fields(field).DataType());
    }
    case Qt::EditRole:
    case Qt::UserRole:
        return toVariant(v);
    case Qt::TextAlignmentRole: {
        Type t = m_query->Fields(field).DataType();
        // When the field's type is unknown, the alignment follows the value's own type.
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
    const auto set = m_titles.constFind(c.field.toUpper());
    if (set != m_titles.cend())
        return *set;
    return c.title.isEmpty() ? c.field : c.title;
}

Qt::ItemFlags QueryModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // ItemIsEditable is never set, which keeps the model read-only.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace db
