#pragma once

// Constraint details of SQLite tables, for Oracle-style error texts.

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TableConstraint {
    enum Kind {
        PrimaryKey,
        Unique,
        ForeignKey,
        Check,
        NotNull
    } kind = Check;
    std::string name;                 // as declared (empty when unnamed)
    std::vector<std::string> columns; // upper case
    std::string refTable;             // ForeignKey: the parent table as written
};

// The named constraints of a table, read from its CREATE TABLE text.
std::vector<TableConstraint> tableConstraints(sqlite3 *db, const std::string &table);

// "SCHEMA.NAME" of the foreign key `fkid` (pragma foreign_key_list id) of `table`.
std::string foreignKeyName(sqlite3 *db, const std::string &table, int fkid);

// First keyword of an SQLite statement ("INSERT", "UPDATE", ...).
std::string statementVerb(std::string_view sqliteSql);
// The table an INSERT, UPDATE or DELETE writes (as written in the SQLite text).
std::string targetTable(std::string_view sqliteSql);

} // namespace engine
