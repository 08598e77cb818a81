/*
 * Runs a statement on a connection found by name and holds its result rows in memory. With no
 * statement text, it serves an in-memory dataset built from AddField definitions instead.
 * ensureParams re-reads the parameter list from the statement text only when that text changes.
 * Open and CreateDataSet both fill the rows, rebuild the Field objects through setFields and reset
 * the cursor through activate. They then emit dataChanged and currentChanged and fire BeforeOpen,
 * AfterOpen and AfterScroll in that order. Open attaches the query to its Connection; Close and
 * the destructor detach it, and connectionGone clears the pointer when that connection is going
 * away.
 */
#include "db/query.h"

#include "db/connection.h"
#include "db/engine/dialect/translate.h"
#include "db/query_p.h"

namespace db {

// Every dataset misuse leaves as the layer's own db::Error, so raisedByDatabase() is false and
// oraCode() is 0.
void datasetError(const char *message)
{
    throw Error(message);
}

// ---------------------------------------------------------------- parameters

void Query::Impl::ensureParams()
{
    const QString text = q->SQL.Text();
    // The whole text is compared, so assigning the same text again keeps the parameter list and
    // every value already set.
    if (parsed && text == parsedText)
        return;
    const std::vector<std::string> names = engine::dialect::bindNames(text.toStdString());
    std::vector<Param> fresh;
    fresh.reserve(names.size());
    for (const std::string &n : names) {
        Param p(QString::fromStdString(n));
        // A surviving parameter keeps its value, matched case-insensitively: changing ":ID" to
        // ":id AND :N" gives id the old ID value, while N has no old value to take.
        for (const Param &old : params) {
            if (old.Name().compare(p.Name(), Qt::CaseInsensitive) == 0) {
                p.setValue(old.value());
                break;
            }
        }
        fresh.push_back(std::move(p));
    }
    params = std::move(fresh);
    parsedText = text;
    parsed = true;
}

engine::Binds Query::Impl::binds() const
{
    // Binds follow the order of params; Open and ExecSQL run ensureParams first, so the list
    // matches the current text.
    engine::Binds b;
    b.reserve(params.size());
    for (const Param &p : params)
        b.push_back({p.Name().toStdString(), p.value()});
    return b;
}

Param &Query::ParamByName(const QString &name)
{
    if (Param *p = FindParam(name))
        return *p;
    throw Error("Parameter '" + name.toStdString() + "' not found");
}

Param *Query::FindParam(const QString &name)
{
    d->ensureParams();
    // A leading colon is dropped, so ":ID" and "id" find the same parameter.
    QString wanted = name;
    if (wanted.startsWith(QLatin1Char(':')))
        wanted.remove(0, 1);
    for (Param &p : d->params) {
        if (p.Name().compare(wanted, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

std::vector<Param> &Query::Params()
{
    d->ensureParams();
    return d->params;
}

int Query::ParamCount()
{
    d->ensureParams();
    return int(d->params.size());
}

// ---------------------------------------------------------------- open / close

Query::Query(QObject *parent) : QObject(parent), d(std::make_unique<Impl>(this)) {}

Query::~Query()
{
    // Detaching keeps the connection from holding a pointer to a destroyed query.
    if (d->conn)
        d->conn->detach(this);
}

void Query::connectionGone(Connection *c)
{
    if (d->conn == c)
        d->conn = nullptr;
}

Connection &Query::Impl::connection() const
{
    // The connection is looked up by DatabaseName on every call, so a changed DatabaseName takes
    // effect on the next Open or ExecSQL.
    Connection *c = Connection::byName(q->DatabaseName);
    if (!c)
        throw Error("Database '" + q->DatabaseName.toStdString() + "' not found");
    return *c;
}

void Query::Impl::setFields(const std::vector<QString> &names, const std::vector<Type> &types)
{
    // Existing Field objects are reused by name, first from the current fields and then from
    // retired ones, so a reference a caller still holds stays valid across reopenings.
    std::vector<std::unique_ptr<Field>> old = std::move(fields);
    fields.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::unique_ptr<Field> f;
        // Reuse the object a caller may still hold under this name.
        for (auto *pool : {&old, &retired}) {
            for (auto it = pool->begin(); it != pool->end(); ++it) {
                if ((*it)->m_name.compare(names[i], Qt::CaseInsensitive) == 0) {
                    f = std::move(*it);
                    pool->erase(it);
                    break;
                }
            }
            if (f)
                break;
        }
        if (f) {
            f->m_index = int(i);
            f->m_name = names[i];
            f->m_type = types[i];
        } else {
            f.reset(new Field(q, int(i), names[i], types[i]));
        }
        fields.push_back(std::move(f));
    }
    // Fields missing from the new column list are not deleted: they go to retired with index -1,
    // and a later result with that name can revive them.
    for (auto &f : old) {
        f->m_index = -1;
        retired.push_back(std::move(f));
    }
}

void Query::Impl::activate()
{
    active = true;
    state = DataSetState::Browse;
    // An empty result gives cur -1 with eof true, so navigation sees an empty dataset at once.
    cur = rows.empty() ? -1 : 0;
    bof = true;
    eof = rows.empty();
    buffer.clear();
    modified = false;
    insertPos = -1;
}

void Query::Open()
{
    // Open on an active query does nothing; Close it first to run the statement again.
    if (d->active)
        return;
    d->ensureParams();
    const QString text = SQL.Text();
    if (text.trimmed().isEmpty()) {
        // A query without a statement is a plain in-memory dataset.
        if (d->defs.empty())
            datasetError("No SQL statement available");
        CreateDataSet();
        return;
    }
    Impl::fire(BeforeOpen, *this);
    Connection &c = d->connection();
    engine::Result r = c.execute(text.toStdString(), d->binds());
    // Only a statement that yields columns can open a dataset; other statements must go through
    // ExecSQL.
    if (r.columns.empty())
        datasetError("The statement returns no result set (run it with ExecSQL)");

    std::vector<QString> names;
    std::vector<Type> types;
    names.reserve(r.columns.size());
    for (std::size_t i = 0; i < r.columns.size(); ++i) {
        // Repeated column names get numbered suffixes (X1, X1_1, X1_2), so that
        // each column stays reachable by name.
        const QString base = QString::fromStdString(r.columns[i].name);
        QString name = base;
        // The check is case-insensitive against every name kept so far: columns X1, x1, X1 become
        // X1, x1_1, X1_2.
        for (int k = 1;; ++k) {
            bool taken = false;
            for (const QString &n : names)
                taken = taken || n.compare(name, Qt::CaseInsensitive) == 0;
            if (!taken)
                break;
            name = base + QLatin1Char('_') + QString::number(k);
        }
        names.push_back(name);
        Type t = r.columns[i].declaredType;
        // A column without a declared type takes the type of its first non-null value; if every
        // value is null, it stays Null.
        if (t == Type::Null) {
            for (const auto &row : r.rows) {
                if (i < row.size() && !row[i].isNull()) {
                    t = row[i].type();
                    break;
                }
            }
        }
        types.push_back(t);
    }
    // Short rows are padded with null values, so each row holds one value per field.
    for (auto &row : r.rows)
        row.resize(names.size());
    d->rows = std::move(r.rows);
    d->setFields(names, types);
    // The query is attached only after execute succeeded; a throwing statement leaves it inactive
    // and unattached.
    d->conn = &c;
    c.attach(this);
    d->activate();
    Q_EMIT dataChanged();
    Q_EMIT currentChanged(d->cur);
    Impl::fire(AfterOpen, *this);
    Impl::fire(AfterScroll, *this);
}

void Query::ExecSQL()
{
    d->ensureParams();
    const QString text = SQL.Text();
    if (text.trimmed().isEmpty())
        datasetError("No SQL statement available");
    Connection &c = d->connection();
    // Zeroed first, so a failing statement leaves 0 rather than the previous count.
    d->rowsAffected = 0;
    const engine::Result r = c.execute(text.toStdString(), d->binds());
    d->rowsAffected = r.rowsAffected;
}

void Query::Close()
{
    if (!d->active)
        return;
    Impl::fire(BeforeClose, *this);
    d->rows.clear();
    d->active = false;
    d->state = DataSetState::Inactive;
    d->cur = -1;
    d->bof = d->eof = true;
    d->buffer.clear();
    d->modified = false;
    d->insertPos = -1;
    if (d->conn) {
        d->conn->detach(this);
        d->conn = nullptr;
    }
    Q_EMIT dataChanged();
    Q_EMIT currentChanged(-1);
    Impl::fire(AfterClose, *this);
}

bool Query::Active() const
{
    return d->active;
}

qint64 Query::RowsAffected() const
{
    return d->rowsAffected;
}

// ---------------------------------------------------------------- in-memory datasets

void Query::AddField(const QString &name, Type type)
{
    // Definitions change only while the dataset is closed; a repeated name (in any case) retypes
    // the existing definition instead of adding a second one.
    if (d->active)
        datasetError("Cannot perform this operation on an open dataset");
    for (auto &def : d->defs) {
        if (def.name.compare(name, Qt::CaseInsensitive) == 0) {
            def.type = type;
            return;
        }
    }
    d->defs.push_back({name, type});
}

void Query::CreateDataSet()
{
    if (d->defs.empty())
        datasetError("No fields defined for the dataset");
    // An active dataset is closed first, with its close events, and the new one always starts with
    // no rows.
    Close();
    Impl::fire(BeforeOpen, *this);
    std::vector<QString> names;
    std::vector<Type> types;
    for (const auto &def : d->defs) {
        names.push_back(def.name);
        types.push_back(def.type);
    }
    d->rows.clear();
    d->setFields(names, types);
    d->activate();
    Q_EMIT dataChanged();
    Q_EMIT currentChanged(d->cur);
    Impl::fire(AfterOpen, *this);
    Impl::fire(AfterScroll, *this);
}

// ---------------------------------------------------------------- fields

int Query::Impl::findField(const QString &name) const
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i]->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int Query::FieldCount() const
{
    return int(d->fields.size());
}

Field &Query::Fields(int i)
{
    // An index out of range throws, while FindField returns null for an unknown name.
    if (i < 0 || i >= int(d->fields.size()))
        throw Error("Field index " + std::to_string(i) + " out of range");
    return *d->fields[std::size_t(i)];
}

Field &Query::FieldByName(const QString &name)
{
    if (Field *f = FindField(name))
        return *f;
    throw Error("Field '" + name.toStdString() + "' not found");
}

Field *Query::FindField(const QString &name)
{
    const int i = d->findField(name);
    return i < 0 ? nullptr : d->fields[std::size_t(i)].get();
}

QStringList Query::FieldNames() const
{
    QStringList names;
    for (const auto &f : d->fields)
        names.append(f->m_name);
    return names;
}

// ---------------------------------------------------------------- rows for views

const std::vector<Value> &Query::row(int index) const
{
    if (index < 0 || index >= int(d->rows.size()))
        throw Error("Row index " + std::to_string(index) + " out of range");
    return d->rows[std::size_t(index)];
}

Value Query::value(int row, int column) const
{
    // Out-of-range columns and rows give a null Value instead of throwing as row() does.
    if (column < 0 || column >= int(d->fields.size()))
        return {};
    // The row being edited shows its unposted values, as a grid does.
    if (d->state == DataSetState::Edit && row == d->cur)
        return d->buffer[std::size_t(column)];
    if (row < 0 || row >= int(d->rows.size()))
        return {};
    const auto &r = d->rows[std::size_t(row)];
    return std::size_t(column) < r.size() ? r[std::size_t(column)] : Value();
}

} // namespace db
