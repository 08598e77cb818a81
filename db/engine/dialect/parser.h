#pragma once

// The translator proper: a recursive-descent reader of the Oracle subset
// that writes the SQLite text as it goes. Internal to the dialect layer;
// split over expr.cpp (expressions), query.cpp (SELECT and DML), ddl.cpp
// (definitions) and block.cpp (anonymous blocks).

#include "db/engine/dialect/lexer.h"
#include "db/engine/dialect/translate.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::dialect::detail {

// A translated expression and what is known about it.
struct Expr {
    std::string sql;
    Type type = Type::Null; // Date when known to be a date
    bool column = false;    // a plain column reference
    std::string columnName; // its reported name
};

struct SelectItem {
    std::string sql;  // translated, with its alias
    std::string name; // reported name
    Type type = Type::Null;
    bool star = false;
};

struct Query {
    std::string sql;
    std::vector<SelectItem> items; // of the first branch
};

// A name as written: parts of "A.B.C", each upper-cased unless quoted.
struct Name {
    std::vector<std::string> parts;
    std::vector<bool> quoted;
    std::size_t firstToken = 0;
    std::string written() const; // "A.B" with quoted parts in quotes (for the Catalog)
    std::string dotted() const;  // "A.B" as the parts stand
};

// SQLite text of an identifier: bare when it is a plain upper-case name that
// SQLite does not reserve, double-quoted otherwise.
std::string sqlIdent(const std::string &name);
// SQLite string literal ('it''s').
std::string sqlString(std::string_view value);
std::string lowerAscii(std::string_view s);

class Parser {
public:
    Parser(std::string_view src, std::vector<Token> tokens, const Catalog &catalog, Target target = Target::Sqlite);

    Translation run();

private:
    friend struct DepthGuard;

    struct TableRef {
        std::string alias; // name the statement refers to it by
        std::string full;  // "SCHEMA.NAME" when it is a catalog table
    };
    struct Context { // one translated statement: its binds and effects
        std::vector<std::string> binds;
        std::unordered_map<std::string, std::size_t> numbers; // name -> ?N
        bool writes = false;
        std::size_t number(const std::string &name);
    };
    struct Block { // one SELECT query block being read
        bool aggregate = false;
    };
    struct Term { // one branch of a compound query
        std::string sql;
        std::string limit;
        std::vector<SelectItem> items;
        bool parenthesized = false;
    };
    struct Table {         // a table in a statement position
        std::string sql;   // SQLite name
        std::string full;  // catalog name, empty when unknown
        std::string alias; // implicit alias (the table's own name), empty if none needed
        bool dual = false;
    };

    // --- the target's spelling (translate.cpp)
    bool pg() const { return m_target == Target::Postgres; }
    std::string ident(const std::string &name) const; // an identifier
    std::string identList(const std::vector<std::string> &names) const;
    std::string tableSql(const std::string &full) const;  // a table or view of the catalog
    std::string objectSql(const std::string &full) const; // an index, view or table by its "SCHEMA.NAME"
    std::string dualTable() const;                        // DUAL where other tables join it
    // The engine's own functions (ENGINE_SYSDATE, ENGINE_CONCAT, ...) and the
    // Oracle functions the engine implements, as the target calls them.
    std::string engineFunction(std::string_view name) const;
    std::string routineFunction(const std::string &full) const; // "name(" without the arguments
    std::string variableRead(const std::string &full) const;
    std::string sequenceCall(const std::string &which, const std::string &full) const;
    std::string subqueryAlias();                                  // PostgreSQL names every subquery in FROM
    std::string builtinName(const std::string &oracleName) const; // an Oracle function as the target calls it

    // --- tokens (translate.cpp)
    const Token &peek(std::size_t k = 0) const;
    const Token &take();
    bool atKw(std::string_view word, std::size_t k = 0) const;
    bool atOp(std::string_view op, std::size_t k = 0) const;
    bool acceptKw(std::string_view word);
    bool acceptOp(std::string_view op);
    void expectKw(std::string_view word);
    void expectOp(std::string_view op);
    bool atEndOfStatement() const; // End or ';'
    [[noreturn]] void syntax(int code, const std::string &what) const;
    [[noreturn]] void syntaxAt(const Token &t, int code, const std::string &what) const;
    std::string rawText(std::size_t from, std::size_t to) const; // tokens [from, to) as Oracle names a column
    std::string identifier();                                    // one identifier, normalised
    Name name();                                                 // a dotted name
    void finishStatement();                                      // optional ';' then the end

    // --- binds and statement contexts
    std::string bindRef(const Token &t);
    void seedBinds(std::size_t from, std::size_t to);
    std::size_t findStatementEnd(std::size_t from) const;
    static std::vector<std::string> bindsIn(const std::vector<Token> &tokens, std::size_t from, std::size_t to);

    // --- scopes and names
    const TableRef *findAlias(const std::string &alias) const;
    bool hasTablesInScope() const;
    Type columnType(const std::string &qualifier, const std::string &column) const;
    Table table(const Name &n);

    // --- expressions (expr.cpp)
    Expr condition();
    Expr orExpr();
    Expr andExpr();
    Expr notExpr();
    Expr predicate();
    Expr additive();
    Expr multiplicative();
    Expr unary();
    Expr primary();
    Expr nameExpr();
    Expr call(const std::string &sqlName, const std::string &oracleName, bool routine);
    Expr caseExpr();
    Expr castExpr();
    Expr extractExpr();
    Expr trimExpr();
    std::string overClause();
    std::string orderByList();
    std::vector<Expr> argumentList();
    Expr routineCall(const std::string &full, bool hasArgs);
    bool isBuiltin(const std::string &name) const;

    // --- queries and DML (query.cpp)
    Query query(bool aliasItems);
    Term queryTerm(bool aliasItems);
    Term selectBlock(bool aliasItems);
    std::vector<SelectItem> selectList(bool aliasItems);
    std::string fromClause();
    std::string tableReference();
    std::string joinedTables();
    std::string whereClause(std::string &limit, bool allowRownum);
    // The WHERE of an UPDATE or DELETE, with its keyword (empty without one).
    std::string dmlWhereClause();
    bool rownumCondition(std::string &limit);
    std::string limitExpression(const std::string &op, const Expr &value) const;
    std::string withClause();
    Translation selectStatement();
    Translation insertStatement();
    Translation updateStatement();
    Translation deleteStatement();
    Translation dmlStatement();

    // --- definitions (ddl.cpp)
    Translation createStatement();
    Translation createTable(const Name &n, bool temporary = false);
    Translation createIndex(bool unique);
    Translation createView(bool orReplace);
    Translation createSequence();
    Translation dropStatement();
    Translation alterStatement();
    Translation truncateStatement();
    Translation commentStatement();
    struct ColumnDef {
        std::string name;
        std::string sql;
        bool notNull = false;
    };
    std::string dataType();
    ColumnDef columnDefinition(const std::string &tableFull, std::vector<Constraint> &constraints);
    std::string tableConstraint(const std::string &tableFull, std::vector<Constraint> &constraints,
                                std::vector<std::string> &primaryKey);
    std::string referencesClause();
    std::string defaultValue();
    void constraintState();
    void physicalOptions();
    std::vector<std::string> columnList();
    std::int64_t signedInteger();
    std::string ownedName(const std::string &dotted) const; // a new object's "SCHEMA.NAME"

    // --- blocks (block.cpp)
    Translation block();
    Translation callStatement();
    std::vector<BlockStatement> statements(bool handler);
    void blockStatement(std::vector<BlockStatement> &into);
    BlockStatement ifStatement();
    BlockStatement ifBranch();
    BlockStatement procedureCall(const Name &n, Context &ctx);
    static std::shared_ptr<const Translation> selectOf(const std::string &expression, const Context &ctx);

    std::string_view m_src;
    std::vector<Token> m_tok;
    std::size_t m_pos = 0;
    const Catalog &m_catalog;
    Target m_target = Target::Sqlite;
    int m_subqueries = 0;

    Context m_top;
    Context *m_ctx = &m_top;
    std::vector<std::vector<TableRef>> m_scopes;
    std::vector<Block> m_blocks;
    std::vector<std::string> m_ctes;
    bool m_plsql = false;          // inside an anonymous block: SQL%ROWCOUNT is known
    bool m_temporaryTable = false; // reading CREATE GLOBAL TEMPORARY TABLE
    int m_depth = 0;
};

// Guards recursion: statements nested past a sane depth are refused instead
// of exhausting the stack.
struct DepthGuard {
    explicit DepthGuard(Parser &p);
    ~DepthGuard();
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;
    Parser &parser;
};

} // namespace engine::dialect::detail
