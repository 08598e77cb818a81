// Editing of db::Query rows and the Field accessors. Edits stay in memory:
// posting a row of an opened query never writes to the database.

#include "db/query.h"

#include "db/query_p.h"

namespace db {

// ---------------------------------------------------------------- conversions

namespace {

// Never returns, so the value-returning callers below need no return after it; the message gives
// the value as text and names the field.
[[noreturn]] void conversionError(const Value &v, const char *what, const QString &field)
{
    throw Error("'" + toQString(v).toStdString() + "' is not a valid " + what + " for field '" + field.toStdString() +
                "'");
}

// Turns a non-numeric text into a db::Error that names the field, instead of the engine's own
// error.
double numberFromText(const Value &v, const QString &field)
{
    try {
        return v.asFloat();
    } catch (const engine::Error &) {
        conversionError(v, "number", field);
    }
}

} // namespace

// A NULL value passes through for every field type, and a field of unknown type (Type::Null) takes
// any value unchanged.
Value convertForField(const Value &v, Type fieldType, const QString &fieldName)
{
    if (v.isNull())
        return v;
    switch (fieldType) {
    case Type::Null:
        return v;
    case Type::Text:
        // A non-text value is stored as its text form.
        return v.type() == Type::Text ? v : fromQString(toQString(v));
    case Type::Integer:
    case Type::Float:
        // Integer and Float both hold numbers: a number keeps its own kind, so
        // a fraction written into a column the database called integral is not lost.
        if (v.isNumber())
            return v;
        // A date in a numeric field is stored as its DateTime number, as a real.
        if (v.type() == Type::Date)
            return Value::real(v.asDate());
        {
            const double x = numberFromText(v, fieldName);
            // Text in an Integer field becomes an integer only when it has no fraction. For
            // example, "12" gives 12.0, which survives the qint64 round trip and is stored as
            // integer 12, while "12.5" stays real 12.5. A Float field always gets a real.
            if (fieldType == Type::Integer && x == double(qint64(x)))
                return Value::integer(qint64(x));
            return Value::real(x);
        }
    case Type::Date:
        if (v.type() == Type::Date)
            return v;
        // A number in a Date field is taken as a DateTime value.
        if (v.isNumber())
            return Value::date(v.asFloat());
        {
            DateTime dt = 0;
            if (!parseDateTime(toQString(v), dt))
                conversionError(v, "date and time", fieldName);
            return Value::date(dt);
        }
    }
    return v;
}

// ---------------------------------------------------------------- field values

Value Query::Impl::fieldValue(int index) const
{
    // A closed dataset or a bad index reads NULL. In Edit or Insert state the buffer is read, so
    // field readers see the unposted changes; otherwise the current row is read, and NULL is
    // returned when there is none.
    if (!active || index < 0 || index >= int(fields.size()))
        return {};
    if (state == DataSetState::Edit || state == DataSetState::Insert)
        return buffer[std::size_t(index)];
    if (cur < 0 || cur >= int(rows.size()))
        return {};
    return rows[std::size_t(cur)][std::size_t(index)];
}

// Every field setter ends here: the dataset must be active and in Edit or Insert state, and the
// value is converted to the field's type before it marks the row modified. rowChanged is emitted
// only in Edit, because a row being inserted is not among the rows yet.
void Query::Impl::setFieldValue(int index, const Value &v)
{
    checkActive();
    // A Field object can outlive a change of the field list, so its index is checked again.
    if (index < 0 || index >= int(fields.size()))
        datasetError("The field no longer belongs to the dataset");
    if (state != DataSetState::Edit && state != DataSetState::Insert)
        throw Error("Dataset not in edit or insert mode (field '" + fields[std::size_t(index)]->m_name.toStdString() +
                    "')");
    const Field &f = *fields[std::size_t(index)];
    buffer[std::size_t(index)] = convertForField(v, f.m_type, f.m_name);
    modified = true;
    if (state == DataSetState::Edit)
        Q_EMIT q->rowChanged(cur);
}

Field::Field(Query *q, int index, QString name, Type type)
    : m_query(q)
    , m_index(index)
    , m_name(std::move(name))
    , m_type(type)
{}

const QString &Field::FieldName() const
{
    return m_name;
}

Type Field::DataType() const
{
    return m_type;
}

// Reads through the query each time, so a Field shows the row that is current at the moment of the
// call, not a copy.
Value Field::value() const
{
    return m_query->d->fieldValue(m_index);
}

bool Field::IsNull() const
{
    return value().isNull();
}

QString Field::AsString() const
{
    return toQString(value());
}

qint64 Field::AsInteger() const
{
    return engineCall([&] { return value().asInteger(); });
}

double Field::AsFloat() const
{
    return engineCall([&] { return value().asFloat(); });
}

DateTime Field::AsDateTime() const
{
    // Non-text values go straight through asFloat. Text is tried first as a formatted date, then
    // as a numeric text, and only then raises db::Error.
    const Value v = value();
    if (v.type() != Type::Text)
        return v.asFloat();
    DateTime dt = 0;
    if (parseDateTime(toQString(v), dt))
        return dt;
    try {
        return v.asFloat();
    } catch (const engine::Error &) {
        conversionError(v, "date and time", m_name);
    }
}

bool Field::AsBoolean() const
{
    // NULL is false. A text is true when its first character is in the set, so "Sim" gives true
    // and "Nao" gives false. Any other value is true when it is non-zero.
    const Value v = value();
    if (v.isNull())
        return false;
    if (v.type() == Type::Text) {
        const QChar c = toQString(v).at(0);
        // T(rue)/Y(es), and S(im) of the plant's own S/N switches.
        return QStringLiteral("TtYySs1").contains(c);
    }
    return engineCall([&] { return v.asFloat(); }) != 0;
}

void Field::setValue(const Value &v)
{
    m_query->d->setFieldValue(m_index, v);
}

void Field::setAsString(const QString &v)
{
    setValue(fromQString(v));
}

void Field::setAsInteger(qint64 v)
{
    setValue(Value::integer(v));
}

void Field::setAsFloat(double v)
{
    setValue(Value::real(v));
}

void Field::setAsDateTime(DateTime v)
{
    setValue(Value::date(v));
}

void Field::Clear()
{
    setValue(Value());
}

// ---------------------------------------------------------------- editing

DataSetState Query::State() const
{
    return d->state;
}

bool Query::Modified() const
{
    return d->modified;
}

// If BeforeInsert or BeforeScroll throws, nothing has changed yet. The saved cursor lets Cancel,
// or a failing OnNewRecord, restore the position.
void Query::Impl::beginInsert(bool append)
{
    checkBrowseMode();
    fire(q->BeforeInsert, *q);
    fire(q->BeforeScroll, *q);
    savedCur = cur;
    savedBof = bof;
    savedEof = eof;
    // Append, or a dataset with no current row, inserts at the end; Insert goes before the current
    // row. For example, with 3 rows and cur=1, Insert sets insertPos 1, so after Post the new row
    // is index 1 and the old row 1 moves to 2; Append sets insertPos 3.
    insertPos = append || cur < 0 ? int(rows.size()) : cur;
    // The new row starts as one NULL per field.
    buffer.assign(fields.size(), Value());
    state = DataSetState::Insert;
    bof = eof = false;
    try {
        fire(q->OnNewRecord, *q);
    } catch (...) {
        state = DataSetState::Browse;
        buffer.clear();
        insertPos = -1;
        cur = savedCur;
        bof = savedBof;
        eof = savedEof;
        throw;
    }
    // Values set by OnNewRecord are defaults: leaving an untouched new row cancels it.
    modified = false;
    fire(q->AfterInsert, *q);
    fire(q->AfterScroll, *q);
}

void Query::Insert()
{
    d->beginInsert(false);
}

void Query::Append()
{
    d->beginInsert(true);
}

// Does nothing while already editing. With no rows it runs Insert instead, with the insert events.
// The buffer is a copy, so the rows stay untouched until Post.
void Query::Edit()
{
    d->checkActive();
    if (d->state == DataSetState::Edit || d->state == DataSetState::Insert)
        return;
    if (d->rows.empty()) {
        Insert();
        return;
    }
    Impl::fire(BeforeEdit, *this);
    d->buffer = d->rows[std::size_t(d->cur)];
    d->state = DataSetState::Edit;
    d->modified = false;
    Impl::fire(AfterEdit, *this);
}

void Query::Post()
{
    d->checkActive();
    if (d->state != DataSetState::Edit && d->state != DataSetState::Insert)
        datasetError("Dataset not in edit or insert mode");
    // If BeforePost throws, the state and the buffer are kept as they were.
    Impl::fire(BeforePost, *this);
    if (d->state == DataSetState::Edit) {
        d->rows[std::size_t(d->cur)] = std::move(d->buffer);
    } else {
        // The inserted row becomes current at the position chosen when the insert began.
        d->rows.insert(d->rows.begin() + d->insertPos, std::move(d->buffer));
        d->cur = d->insertPos;
        d->bof = d->eof = false;
    }
    d->buffer.clear();
    d->state = DataSetState::Browse;
    d->modified = false;
    d->insertPos = -1;
    Q_EMIT dataChanged();
    Q_EMIT currentChanged(d->cur);
    Impl::fire(AfterPost, *this);
}

// Does nothing, and fires no events, outside Edit and Insert.
void Query::Cancel()
{
    d->checkActive();
    if (d->state != DataSetState::Edit && d->state != DataSetState::Insert)
        return;
    Impl::fire(BeforeCancel, *this);
    const bool wasInsert = d->state == DataSetState::Insert;
    d->buffer.clear();
    d->state = DataSetState::Browse;
    d->modified = false;
    d->insertPos = -1;
    // Cancelling an insert restores the cursor saved by beginInsert. Cancelling an edit leaves the
    // rows as they are, and rowChanged lets views redraw the row that was showing the buffer.
    if (wasInsert) {
        d->cur = d->savedCur;
        d->bof = d->savedBof;
        d->eof = d->savedEof;
        Q_EMIT currentChanged(d->cur);
    } else {
        Q_EMIT rowChanged(d->cur);
    }
    Impl::fire(AfterCancel, *this);
}

void Query::Delete()
{
    d->checkActive();
    // Deleting a row being inserted only cancels it, and the delete events do not run.
    if (d->state == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (d->rows.empty())
        datasetError("Cannot perform this operation on an empty dataset");
    Impl::fire(BeforeDelete, *this);
    Impl::fire(BeforeScroll, *this);
    // Any pending edit of this row is discarded with it.
    d->rows.erase(d->rows.begin() + d->cur);
    d->buffer.clear();
    d->state = DataSetState::Browse;
    d->modified = false;
    if (d->rows.empty()) {
        d->cur = -1;
        d->bof = d->eof = true;
    } else {
        // The cursor keeps its index, so the next row becomes current; deleting the last row moves
        // back one. For example, with 3 rows and cur=2, the cursor becomes 1.
        if (d->cur >= int(d->rows.size()))
            d->cur = int(d->rows.size()) - 1;
        d->bof = d->eof = false;
    }
    Q_EMIT dataChanged();
    Q_EMIT currentChanged(d->cur);
    Impl::fire(AfterDelete, *this);
    Impl::fire(AfterScroll, *this);
}

} // namespace db
