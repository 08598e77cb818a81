// Navigation and Locate of db::Query. The cursor rules the station's code
// relies on: Bof after First, Eof after Last, Eof set by a Next that finds no
// further row (the cursor stays on the last row), both set on an empty dataset.

#include "db/query.h"

#include "db/query_p.h"

#include <optional>

namespace db {

// Raises through datasetError, which does not return, so no navigation, count or Locate step runs
// on a closed dataset; checkBrowseMode calls it before doing anything else.
void Query::Impl::checkActive() const
{
    if (!active)
        datasetError("Cannot perform this operation on a closed dataset");
}

// Before any cursor move, a pending edit or insert is resolved: a modified buffer is posted and an
// untouched one is cancelled, so a move never leaves the state in Edit or Insert.
void Query::Impl::checkBrowseMode()
{
    checkActive();
    if (state == DataSetState::Edit || state == DataSetState::Insert) {
        if (modified)
            q->Post();
        else
            q->Cancel();
    }
}

// The row is stored even when it is unchanged, but currentChanged is emitted only on a real
// change: First on a cursor already at row 0 sets the flags and emits nothing. A row of -1 means
// there is no current row.
void Query::Impl::setCurrent(int row)
{
    const bool changed = row != cur;
    cur = row;
    if (changed)
        Q_EMIT q->currentChanged(cur);
}

void Query::First()
{
    d->checkBrowseMode();
    Impl::fire(BeforeScroll, *this);
    // On an empty dataset the cursor becomes -1 and both Bof and Eof are set.
    d->setCurrent(d->rows.empty() ? -1 : 0);
    d->bof = true;
    d->eof = d->rows.empty();
    Impl::fire(AfterScroll, *this);
}

void Query::Last()
{
    d->checkBrowseMode();
    Impl::fire(BeforeScroll, *this);
    // With 3 rows the cursor goes to 2. With none, size minus one gives -1, and Bof is set only in
    // that empty case.
    d->setCurrent(int(d->rows.size()) - 1);
    d->eof = true;
    d->bof = d->rows.empty();
    Impl::fire(AfterScroll, *this);
}

void Query::Next()
{
    d->checkBrowseMode();
    Impl::fire(BeforeScroll, *this);
    // When Eof is already set, the call returns after BeforeScroll and without AfterScroll,
    // leaving the cursor and flags as they are.
    if (d->eof)
        return;
    d->bof = false;
    // With 3 rows and the cursor on 2, the test 3 < 3 fails, so Eof is set and the cursor stays on
    // the last row.
    if (d->cur + 1 < int(d->rows.size()))
        d->setCurrent(d->cur + 1);
    else
        d->eof = true;
    Impl::fire(AfterScroll, *this);
}

void Query::Prior()
{
    d->checkBrowseMode();
    Impl::fire(BeforeScroll, *this);
    // Mirrors Next: when Bof is already set, it returns without AfterScroll.
    if (d->bof)
        return;
    d->eof = false;
    // On row 0 Prior does not move; it only sets Bof.
    if (d->cur > 0)
        d->setCurrent(d->cur - 1);
    else
        d->bof = true;
    Impl::fire(AfterScroll, *this);
}

bool Query::Eof() const
{
    // A closed dataset reports both Eof and Bof, so a loop of the form while not Eof never runs on
    // it.
    return !d->active || d->eof;
}

bool Query::Bof() const
{
    return !d->active || d->bof;
}

bool Query::IsEmpty() const
{
    // A pending Insert on an empty dataset counts as not empty, since the insert buffer is a row
    // being built.
    return !d->active || (d->rows.empty() && d->state != DataSetState::Insert);
}

int Query::RecordCount() const
{
    return d->active ? int(d->rows.size()) : 0;
}

int Query::RecNo() const
{
    // RecNo is one-based. An open empty dataset, with the cursor at -1, gives 0, and during Insert
    // the number is the insert position plus one.
    if (!d->active)
        return 0;
    if (d->state == DataSetState::Insert)
        return d->insertPos + 1;
    return d->cur + 1;
}

void Query::setRecNo(int recNo)
{
    d->checkBrowseMode();
    // A number outside 1 to RecordCount, or the current row's own number, is ignored without
    // firing either scroll event.
    if (recNo < 1 || recNo > int(d->rows.size()) || recNo - 1 == d->cur)
        return;
    Impl::fire(BeforeScroll, *this);
    d->setCurrent(recNo - 1);
    // Landing on a row by number clears both flags, even when that row is the first or the last.
    d->bof = d->eof = false;
    Impl::fire(AfterScroll, *this);
}

// ---------------------------------------------------------------- Locate

namespace {

// Integer, Float and Date values read as their float. Text is tried first as a date in a format
// parseDateTime accepts, giving its day count, and then as a number. Text that fails both, and
// Null, give no number.
std::optional<double> numberOf(const Value &v)
{
    switch (v.type()) {
    case Type::Integer:
    case Type::Float:
    case Type::Date:
        return v.asFloat();
    case Type::Text: {
        const QString s = toQString(v);
        DateTime dt = 0;
        if (parseDateTime(s, dt))
            return dt;
        // Text that asFloat cannot read throws engine::Error; here it becomes no number instead of
        // escaping from Locate.
        try {
            return v.asFloat();
        } catch (const engine::Error &) {
            return std::nullopt;
        }
    }
    case Type::Null:
        break;
    }
    return std::nullopt;
}

bool matches(const Value &field, const Value &key, const LocateOptions &options)
{
    // A NULL key matches only a NULL field, and a NULL field matches no other key.
    if (key.isNull())
        return field.isNull();
    if (field.isNull())
        return false;
    // Text fields compare as text whatever the key's type. With partialKey the field need only
    // start with the key, so a key "ab" matches "Abc" when caseInsensitive is set.
    if (field.type() == Type::Text) {
        const QString have = toQString(field);
        const QString want = toQString(key);
        const auto cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return options.partialKey ? have.startsWith(want, cs) : have.compare(want, cs) == 0;
    }
    // Numbers and dates compare by value, whatever form the key came in.
    const auto a = numberOf(field);
    const auto b = numberOf(key);
    // Both sides must convert. An Integer field holding 5 matches a Text key "5" or a Float 5.0,
    // and a key that converts to nothing matches no row.
    return a && b && *a == *b;
}

} // namespace

// Field names are separated by semicolons and blank parts are skipped, so "A; ;B" names two
// columns. An unknown name, or a column count that differs from the number of values, throws
// before any scroll event.
bool Query::Locate(const QString &fieldNames, const std::vector<Value> &values, LocateOptions options)
{
    d->checkBrowseMode();
    std::vector<int> columns;
    for (const QString &part : fieldNames.split(QLatin1Char(';'))) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        const int i = d->findField(name);
        if (i < 0)
            throw Error("Field '" + name.toStdString() + "' not found");
        columns.push_back(i);
    }
    if (columns.empty() || columns.size() != values.size())
        throw Error("Locate: " + std::to_string(columns.size()) + " field(s) but " + std::to_string(values.size()) +
                    " value(s)");
    Impl::fire(BeforeScroll, *this);
    // Rows are scanned from the first, and the first row whose listed columns all match becomes
    // current. When none matches, BeforeScroll has fired but AfterScroll does not, and the cursor
    // and flags stay as they were.
    for (std::size_t r = 0; r < d->rows.size(); ++r) {
        const auto &row = d->rows[r];
        bool all = true;
        // The inner loop stops at the first column that fails to match.
        for (std::size_t k = 0; k < columns.size() && all; ++k)
            all = matches(row[std::size_t(columns[k])], values[k], options);
        if (all) {
            d->setCurrent(int(r));
            d->bof = d->eof = false;
            Impl::fire(AfterScroll, *this);
            return true;
        }
    }
    return false;
}

bool Query::Locate(const QString &fieldName, const Value &value, LocateOptions options)
{
    // Wraps the single value in a one-element vector, so fieldName must name exactly one field or
    // the count check throws.
    return Locate(fieldName, std::vector<Value>{value}, options);
}

} // namespace db
