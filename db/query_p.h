#pragma once

// Inside of db::Query, shared by its source files (not for other layers).

#include "db/query.h"

#include "db/engine/engine.h"

#include <memory>
#include <string>
#include <vector>

namespace db {

struct Query::Impl {
    explicit Impl(Query *owner) : q(owner) {}

    Query *q;

    // Parameters, taken from the SQL text the last time it was looked at.
    QString parsedText;
    bool parsed = false;
    std::vector<Param> params;

    // Field definitions for in-memory datasets.
    struct Def {
        QString name;
        Type type;
    };
    std::vector<Def> defs;

    // Fields of the open (or last opened) dataset. Field objects are kept for
    // the life of the query, so a Field& taken once stays valid: a reopen reuses
    // the object of the same name, and fields that disappear read NULL.
    std::vector<std::unique_ptr<Field>> fields;
    std::vector<std::unique_ptr<Field>> retired;

    std::vector<std::vector<Value>> rows;
    bool active = false;
    int cur = -1;
    bool bof = true;
    bool eof = true;

    DataSetState state = DataSetState::Inactive;
    std::vector<Value> buffer; // the row being edited or inserted
    int insertPos = -1;
    bool modified = false;
    // Where the cursor was before an Insert, to return there on Cancel.
    int savedCur = -1;
    bool savedBof = true;
    bool savedEof = true;

    qint64 rowsAffected = 0;
    Connection *conn = nullptr; // set while an opened query is attached

    // helpers
    static void fire(const std::function<void(Query &)> &event, Query &q)
    {
        if (event)
            event(q);
    }
    void ensureParams();
    engine::Binds binds() const;
    Connection &connection() const;
    void setFields(const std::vector<QString> &names, const std::vector<Type> &types);
    void activate();
    Value fieldValue(int index) const;
    void setFieldValue(int index, const Value &v);
    void checkActive() const;
    void checkBrowseMode();
    void setCurrent(int row);
    int findField(const QString &name) const;
    void beginInsert(bool append);
};

[[noreturn]] void datasetError(const char *message);

// A value converted to what a field of the given type holds. Throws
// db::Error when the text cannot be read as a number or a date.
Value convertForField(const Value &v, Type fieldType, const QString &fieldName);

} // namespace db
