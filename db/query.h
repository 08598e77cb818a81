#pragma once

// A query with SQL text, named typed parameters and an in-memory dataset,
// the component every form and routine of the station uses.
//
//   db::Query q;                       // DatabaseName defaults to "Data_Base"
//   q.SQL.Add("select RAZAO_SOCIAL NOME from ORVEK_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
//   q.ParamByName("empresa").setAsFloat(1);
//   q.Open();
//   QString nome = q.FieldByName("NOME").AsString();
//
// A query that is never opened against the database (no SQL) is a plain
// in-memory dataset: define fields with AddField, then Insert/Append/Edit/
// Post/Delete rows; nothing is ever written to the database.

#include "db/error.h"
#include "db/value.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace db {

class Connection;
class Query;

// SQL text as a list of lines (Clear, Add, Text), as the station's statements are written.
class SqlText {
public:
    void Clear() { m_lines.clear(); }
    void Add(const QString &line) { m_lines.append(line); }
    QString Text() const { return m_lines.join(QLatin1Char('\n')); }
    void setText(const QString &text) { m_lines = text.split(QLatin1Char('\n')); }
    int Count() const { return int(m_lines.size()); }
    QString &operator[](int i) { return m_lines[i]; }
    const QString &operator[](int i) const { return m_lines[i]; }
    QStringList &lines() { return m_lines; }
    const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
};

class Param {
public:
    explicit Param(QString name = {}) : m_name(std::move(name)) {}
    const QString &Name() const { return m_name; }
    void setAsFloat(double v) { m_value = Value::real(v); }
    void setAsInteger(qint64 v) { m_value = Value::integer(v); }
    void setAsString(const QString &v) { m_value = fromQString(v); }
    void setAsDateTime(DateTime v) { m_value = Value::date(v); }
    void setValue(const Value &v) { m_value = v; }
    void Clear() { m_value = Value(); }
    const Value &value() const { return m_value; }
    bool IsNull() const { return m_value.isNull(); }
    double AsFloat() const
    {
        return engineCall([&] { return m_value.asFloat(); });
    }
    qint64 AsInteger() const
    {
        return engineCall([&] { return m_value.asInteger(); });
    }
    QString AsString() const { return toQString(m_value); }

private:
    QString m_name;
    Value m_value;
};

// A field of the current row. Reading a field of a closed or empty dataset gives NULL.
class Field {
public:
    const QString &FieldName() const;
    Type DataType() const; // Integer, Float, Text or Date (Null when unknown)
    bool IsNull() const;
    QString AsString() const; // numbers plain, dates "dd/mm/yyyy" or "dd/mm/yyyy hh:nn:ss"
    qint64 AsInteger() const;
    double AsFloat() const;
    DateTime AsDateTime() const;
    bool AsBoolean() const;
    Value value() const;
    // Editing (in-memory datasets, and rows being inserted/edited)
    void setAsString(const QString &v);
    void setAsInteger(qint64 v);
    void setAsFloat(double v);
    void setAsDateTime(DateTime v);
    void setValue(const Value &v);
    void Clear();

private:
    friend class Query;
    Field(Query *q, int index, QString name, Type type);
    Query *m_query;
    int m_index;
    QString m_name;
    Type m_type;
};

enum class DataSetState {
    Inactive,
    Browse,
    Edit,
    Insert
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(QObject *parent = nullptr);
    ~Query() override;

    QString DatabaseName = QStringLiteral("Data_Base");
    SqlText SQL;

    // Parameters are taken from the SQL text (":name", "::" is a literal colon)
    // when the text changes; values survive as long as the name stays.
    Param &ParamByName(const QString &name); // throws db::Error when the text has no such parameter
    Param *FindParam(const QString &name);
    std::vector<Param> &Params();
    int ParamCount();

    // Runs the statement, fetches every row, first row current (nothing when
    // already open). Without SQL text but with fields defined: CreateDataSet().
    // Repeated column names are numbered: X1, X1_1, X1_2. A field's type is the
    // column's declared type, else that of its first non-NULL value.
    void Open();
    void ExecSQL(); // runs a statement that returns no rows; unset parameters bind NULL
    // Drops the rows (pending edits are discarded). Fields stay defined and read NULL.
    void Close();
    bool Active() const;
    qint64 RowsAffected() const;

    // In-memory dataset: define fields before CreateDataSet() (not while open).
    void AddField(const QString &name, Type type);
    void CreateDataSet(); // opens an empty in-memory dataset with the defined fields

    int FieldCount() const;
    Field &Fields(int i);
    Field &FieldByName(const QString &name); // throws db::Error "Field 'X' not found"
    Field *FindField(const QString &name);
    QStringList FieldNames() const;

    // Navigation. A closed dataset cannot move (db::Error) and reads as
    // empty: Eof, Bof and IsEmpty true, RecordCount 0.
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;
    int RecordCount() const;
    int RecNo() const; // 1-based, 0 when empty
    void setRecNo(int recNo);
    // fieldNames: one name or several separated by ';', one value each. Text
    // compares as text (options apply), numbers and dates by value. Found: the
    // row becomes current (AfterScroll); not found: the cursor stays.
    bool Locate(const QString &fieldNames, const std::vector<Value> &values, LocateOptions options = {});
    bool Locate(const QString &fieldName, const Value &value, LocateOptions options = {});

    // Editing (never written to the database). Fields can be set only in
    // Edit/Insert state; a value is converted to the field's type (db::Error
    // when it cannot be). Edit on an empty dataset inserts; Delete while
    // inserting cancels.
    DataSetState State() const;
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();

    // Row access for views and models
    const std::vector<Value> &row(int index) const;
    Value value(int row, int column) const;

    // The current row has unposted changes (Edit/Insert state).
    bool Modified() const;

    // Events (the dataset's handlers), in the order they run:
    //   Open:   BeforeOpen, AfterOpen, AfterScroll
    //   Insert/Append: BeforeInsert, BeforeScroll, OnNewRecord, AfterInsert, AfterScroll
    //   Edit:   BeforeEdit, AfterEdit        Post:   BeforePost, AfterPost
    //   Cancel: BeforeCancel, AfterCancel
    //   Delete: BeforeDelete, BeforeScroll, AfterDelete, AfterScroll
    //   First/Next/Prior/Last/RecNo/Locate: BeforeScroll, AfterScroll
    // A Before* handler (or OnNewRecord) that throws aborts the operation and
    // leaves the dataset as it was; the exception propagates to the caller.
    // Moving to another row while editing posts a modified row and cancels an
    // unmodified one first.
    std::function<void(Query &)> BeforeOpen, AfterOpen, BeforeClose, AfterClose, AfterScroll, BeforeInsert, AfterInsert,
        BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeDelete, AfterDelete, BeforeCancel, AfterCancel, OnNewRecord,
        BeforeScroll;

Q_SIGNALS:
    // For views: the dataset's rows or its current row changed.
    void dataChanged();
    void currentChanged(int row);
    // A field of the row being edited changed (row = its index among the rows).
    void rowChanged(int row);

private:
    friend class Field;
    friend class Connection;
    void connectionGone(Connection *c);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace db
