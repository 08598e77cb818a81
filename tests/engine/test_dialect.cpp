// The dialect layer on queries, DML and expressions: Oracle text in,
// SQLite text (or an error) out.

#include "db/engine/dialect/translate.h"
#include "tests/engine/test_dialect_catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Type;
using namespace engine::dialect;

namespace {

// One FakeCatalog, built on first use as a function-local static, is shared by every translation
// in this file.
const dialect_test::FakeCatalog &catalog()
{
    static const dialect_test::FakeCatalog c;
    return c;
}

// An Oracle statement and the exact SQLite text it must translate to.
struct Case {
    const char *oracle;
    const char *sqlite;
};

// Compares only the sql field; a statement that throws counts as a failure carrying its message,
// and SCOPED_TRACE names the input.
void expectAll(const std::vector<Case> &cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(c.oracle);
        try {
            EXPECT_EQ(translate(c.oracle, catalog()).sql, c.sqlite);
        } catch (const engine::Error &e) {
            ADD_FAILURE() << "refused: " << e.what();
        }
    }
}

TEST(Dialect, NamesTablesAndDual)
{
    // Worked examples: ORVEK_FIS.EMPRESA becomes ORVEK_FIS__EMPRESA aliased by its own table name,
    // and :empresa becomes ?1. Every select-list item gets a quoted alias: a plain alias is
    // uppercased, while a quoted one keeps its case. DUAL drops out of FROM unless its column is
    // read, * is selected or it is joined, in which case it becomes a one-row subquery with DUMMY.
    // Unknown tables are left as written, uppercased.
    expectAll({
        // the station's own statements
        {"SELECT SYSDATE \"Data\" FROM DUAL", "SELECT ENGINE_SYSDATE() AS \"Data\""},
        {"select user \"USER\" from dual", "SELECT ENGINE_USER() AS \"USER\""},
        {"select RAZAO_SOCIAL NOME from ORVEK_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
         "SELECT RAZAO_SOCIAL AS \"NOME\" FROM ORVEK_FIS__EMPRESA AS EMPRESA WHERE CODIGO_EMPRESA = ?1"},
        {"SELECT 1 FROM SYS.DUAL WHERE 1 = 1", "SELECT 1 AS \"1\" WHERE 1 = 1"},
        // unqualified names through the public synonyms; unknown ones stay as written
        {"select x from lote_entrada", "SELECT X AS \"X\" FROM ORVEK_PCP__LOTE_ENTRADA AS LOTE_ENTRADA"},
        {"select x from nao_existe n", "SELECT X AS \"X\" FROM NAO_EXISTE AS N"},
        // SCHEMA.TABLE.COLUMN, and the table's own name as its alias
        {"select orvek_pcp.lote_entrada.peso from orvek_pcp.lote_entrada",
         "SELECT LOTE_ENTRADA.PESO AS \"PESO\" FROM ORVEK_PCP__LOTE_ENTRADA AS LOTE_ENTRADA"},
        {"select t.* , p.\"Mixed Case\" from orvek_pcp.tabela_pcp t, orvek_ven.produto p",
         "SELECT T.*, P.\"Mixed Case\" AS \"Mixed Case\" FROM ORVEK_PCP__TABELA_PCP AS T, ORVEK_VEN__PRODUTO AS P"},
        // SELECT * needs DUAL's one column
        {"select * from dual", "SELECT * FROM (SELECT 'X' AS DUMMY) AS DUAL"},
        // DUAL among other tables keeps its row
        {"select 1 from dual, orvek.clausula_in c",
         "SELECT 1 AS \"1\" FROM (SELECT 'X' AS DUMMY) AS DUAL, ORVEK__CLAUSULA_IN AS C"},
        {"select d.dummy from dual d", "SELECT D.DUMMY AS \"DUMMY\" FROM (SELECT 'X' AS DUMMY) AS D"},
        // names SQLite reserves are quoted
        {"select key, \"order\" from t", "SELECT \"KEY\" AS \"KEY\", \"order\" AS \"order\" FROM T"},
        // hints and comments go; one trailing ';' is fine
        {"SELECT /*+ INDEX(t ix) */ /*PRG# 4902*/ a -- note\nFROM t;", "SELECT A AS \"A\" FROM T"},
    });
}

TEST(Dialect, RoutinesSequencesAndPackageVariables)
{
    // Routines are flattened with double underscores and called with empty parentheses even when
    // written without them. Sequences resolve through their synonym (sq_pallet becomes
    // ORVEK_PCP.SQ_PALLET) into ENGINE_NEXTVAL or ENGINE_CURRVAL, and package variables become
    // ENGINE_PKGVAR. An alias written without one is the expression's text, uppercased with spaces
    // removed, as in "NVL(A,0)".
    expectAll({
        {"select ORVEK.PKG_ORVEK.Get_Empresa EMPRESA from dual",
         "SELECT ORVEK__PKG_ORVEK__GET_EMPRESA() AS \"EMPRESA\""},
        {"select pkg_orvek.get_empresa(), get_empresa from dual",
         "SELECT ORVEK__PKG_ORVEK__GET_EMPRESA() AS \"PKG_ORVEK.GET_EMPRESA()\", "
         "ORVEK__PKG_ORVEK__GET_EMPRESA() AS \"GET_EMPRESA\""},
        {"select orvek.pkg_erro.mensagem_erro(:1) mensagem from dual",
         "SELECT ORVEK__PKG_ERRO__MENSAGEM_ERRO(?1) AS \"MENSAGEM\""},
        {"SELECT ORVEK_PCP.SQ_NUMERO_CAIXA.NEXTVAL SEQUENCIAL FROM DUAL",
         "SELECT ENGINE_NEXTVAL('ORVEK_PCP.SQ_NUMERO_CAIXA') AS \"SEQUENCIAL\""},
        {"insert into t values (sq_pallet.currval)", "INSERT INTO T VALUES (ENGINE_CURRVAL('ORVEK_PCP.SQ_PALLET'))"},
        {"select ORVEK_PCP.pkg_lote_entrada.v_cancelando_impressao v from dual",
         "SELECT ENGINE_PKGVAR('ORVEK_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO') AS \"V\""},
        // a table alias wins over a package of the same name, as on the server
        {"select pkg_orvek.get_empresa from t pkg_orvek",
         "SELECT PKG_ORVEK.GET_EMPRESA AS \"GET_EMPRESA\" FROM T AS PKG_ORVEK"},
        // Oracle's functions pass by name; CONCAT is ||
        {"select nvl(a, 0), decode(b, 1, 'x', 'y'), concat(a, b) from t",
         "SELECT NVL(A, 0) AS \"NVL(A,0)\", DECODE(B, 1, 'x', 'y') AS \"DECODE(B,1,'X','Y')\", "
         "ENGINE_CONCAT(A, B) AS \"CONCAT(A,B)\" FROM T"},
    });

    // Calling a routine or taking NEXTVAL marks the translation as writing; reading a package
    // variable does not.
    const Translation routine = translate("select get_empresa from dual", catalog());
    EXPECT_TRUE(routine.writes);
    const Translation sequence = translate("select sq_pallet.nextval from dual", catalog());
    EXPECT_TRUE(sequence.writes);
    const Translation plainQuery = translate("select pkg_lote_entrada.v_cancelando_impressao from dual", catalog());
    EXPECT_FALSE(plainQuery.writes);
}

// Each '/' becomes "* 1.0 /", so 7/2 gives 3.5 as in Oracle rather than SQLite's integer 3; in
// A*B/C/D each division gets its own factor.
TEST(Dialect, OracleSemantics)
{
    // || shares precedence with + and -, so a || 'b' || 1 + 2 is the concatenation plus 2. An
    // empty literal is NULL even in a comparison. A space keeps "- -1" from turning into a SQLite
    // comment, MINUS becomes EXCEPT, ^= becomes <>, and ORDER BY adds NULLS LAST for ascending and
    // NULLS FIRST for descending unless written. Date columns known to the catalog are wrapped in
    // ENGINE_DATE.
    expectAll({
        // || with NULL as '' and Oracle's precedence (same level as + and -)
        {"select a || 'b' || 1 + 2, a + 1 || b from t",
         "SELECT ENGINE_CONCAT(A, 'b', 1) + 2 AS \"A||'B'||1+2\", ENGINE_CONCAT(A + 1, B) AS \"A+1||B\" FROM T"},
        // real division, also chained and mixed
        {"select 7/2, a * b / c / d from t",
         "SELECT 7 * 1.0 / 2 AS \"7/2\", A * B * 1.0 / C * 1.0 / D AS \"A*B/C/D\" FROM T"},
        // the empty literal is NULL; quotes and q-quotes
        {"select '', 'it''s', q'[a'b]' from dual where x = ''",
         "SELECT NULL AS \"''\", 'it''s' AS \"'IT''S'\", 'a''b' AS \"Q'[A'B]'\" WHERE X = NULL"},
        // never "--" (a comment in SQLite)
        {"select - -1, -(-a) from t", "SELECT - -1 AS \"--1\", -(-A) AS \"-(-A)\" FROM T"},
        {"select a from t minus select b from u", "SELECT A AS \"A\" FROM T EXCEPT SELECT B AS \"B\" FROM U"},
        // NULLs sort last ascending and first descending, unless written
        {"select a from t order by a, b desc, c nulls first, d desc nulls last",
         "SELECT A AS \"A\" FROM T ORDER BY A NULLS LAST, B DESC NULLS FIRST, C NULLS FIRST, D DESC NULLS LAST"},
        {"select a, row_number() over (partition by b order by c desc) rn from t",
         "SELECT A AS \"A\", ROW_NUMBER() OVER (PARTITION BY B ORDER BY C DESC NULLS FIRST) AS \"RN\" FROM T"},
        {"select a from t where b ^= 1 and c != 2", "SELECT A AS \"A\" FROM T WHERE B <> 1 AND C != 2"},
        {"select DATE '2024-01-31' d from dual", "SELECT TO_DATE('2024-01-31', 'YYYY-MM-DD') AS \"D\""},
        {"select trim(leading '0' from a), trim(trailing from b), trim(' ' from c), extract(year from d) from t",
         "SELECT LTRIM(A, '0') AS \"TRIM(LEADING'0'FROMA)\", RTRIM(B) AS \"TRIM(TRAILINGFROMB)\", "
         "TRIM(C, ' ') AS \"TRIM(' 'FROMC)\", TO_NUMBER(TO_CHAR(D, 'YYYY')) AS \"EXTRACT(YEARFROMD)\" FROM T"},
        {"select cast(a as number), cast(b as number(10,2)), cast(c as varchar2(5)) from t",
         "SELECT TO_NUMBER(A) AS \"CAST(AASNUMBER)\", ROUND(TO_NUMBER(B), 2) AS \"CAST(BASNUMBER(10,2))\", "
         "TO_CHAR(C) AS \"CAST(CASVARCHAR2(5))\" FROM T"},
        // a date column (the catalog knows it) is marked where Oracle turns it into text itself
        {"select to_char(l.data_producao), l.data_producao || 'x', trunc(l.data_validade) from lote_entrada l",
         "SELECT TO_CHAR(ENGINE_DATE(L.DATA_PRODUCAO)) AS \"TO_CHAR(L.DATA_PRODUCAO)\", "
         "ENGINE_CONCAT(ENGINE_DATE(L.DATA_PRODUCAO), 'x') AS \"L.DATA_PRODUCAO||'X'\", "
         "TRUNC(ENGINE_DATE(L.DATA_VALIDADE)) AS \"TRUNC(L.DATA_VALIDADE)\" FROM ORVEK_PCP__LOTE_ENTRADA AS L"},
    });
}

TEST(Dialect, QueryShapesPassThrough)
{
    // Subqueries inside IN and EXISTS get no column aliases, while FROM subqueries and WITH bodies
    // do. INNER and OUTER are dropped from join keywords, FOR UPDATE is removed entirely, and a
    // parenthesised compound branch is wrapped in SELECT * FROM.
    expectAll({
        {"select distinct a, count(*), sum(b) from t where c in (select d from u where u.e = t.e) "
         "and exists (select 1 from v) group by a having count(*) > 1",
         "SELECT DISTINCT A AS \"A\", COUNT(*) AS \"COUNT(*)\", SUM(B) AS \"SUM(B)\" FROM T WHERE C IN "
         "(SELECT D FROM U WHERE U.E = T.E) AND EXISTS (SELECT 1 FROM V) GROUP BY A HAVING COUNT(*) > 1"},
        {"select case when a > 1 then 'x' else 'y' end c, (select max(b) from u) m from t union all select 'z', 1 from dual",
         "SELECT CASE WHEN A > 1 THEN 'x' ELSE 'y' END AS \"C\", (SELECT MAX(B) FROM U) AS \"M\" FROM T "
         "UNION ALL SELECT 'z' AS \"'Z'\", 1 AS \"1\""},
        {"select * from t1 a inner join t2 b on b.id = a.id left outer join t3 c on c.id = b.id cross join t4 "
         "join t5 using (k)",
         "SELECT * FROM T1 AS A JOIN T2 AS B ON B.ID = A.ID LEFT JOIN T3 AS C ON C.ID = B.ID CROSS JOIN T4 "
         "JOIN T5 USING (K)"},
        {"select x.a from (select a from t) x, (select b from u)",
         "SELECT X.A AS \"A\" FROM (SELECT A AS \"A\" FROM T) AS X, (SELECT B AS \"B\" FROM U)"},
        {"with w as (select a from t) select a from w",
         "WITH W AS (SELECT A AS \"A\" FROM T) SELECT A AS \"A\" FROM W"},
        {"select a from t where b like 'x\\_%' escape '\\' and c not between 1 and 2 and d is not null",
         "SELECT A AS \"A\" FROM T WHERE B LIKE 'x\\_%' ESCAPE '\\' AND C NOT BETWEEN 1 AND 2 AND D IS NOT NULL"},
        // row locks mean nothing to SQLite: dropped, run as a write
        {"select a from t for update of a nowait", "SELECT A AS \"A\" FROM T"},
        // a parenthesised branch of a compound query
        {"select 1 from dual union (select 2 from dual)", "SELECT 1 AS \"1\" UNION SELECT * FROM (SELECT 2 AS \"2\")"},
    });
}

TEST(Dialect, RowLimits)
{
    // ROWNUM conditions become LIMIT: rownum < 3 gives LIMIT 2, rownum <= 2.5 gives 2, and 10 >=
    // rownum is read reversed as LIMIT 10. rownum = 2 and rownum < 1 give LIMIT 0. A bound limit
    // is cast to an integer and clamped at 0, and ROWNUM together with FETCH FIRST takes MIN of
    // the two.
    expectAll({
        {"select a from t where rownum <= 5", "SELECT A AS \"A\" FROM T LIMIT 5"},
        {"select a from t where b = 1 and rownum < 3 order by a",
         "SELECT A AS \"A\" FROM T WHERE B = 1 ORDER BY A NULLS LAST LIMIT 2"},
        {"select a from t where rownum = 1 and b = 2", "SELECT A AS \"A\" FROM T WHERE B = 2 LIMIT 1"},
        {"select a from t where 10 >= rownum", "SELECT A AS \"A\" FROM T LIMIT 10"},
        // Oracle: ROWNUM = 2 never holds, ROWNUM < 1 neither
        {"select a from t where rownum = 2", "SELECT A AS \"A\" FROM T LIMIT 0"},
        {"select a from t where rownum < 1", "SELECT A AS \"A\" FROM T LIMIT 0"},
        {"select a from t where rownum <= 2.5", "SELECT A AS \"A\" FROM T LIMIT 2"},
        {"select * from (select a from t order by b desc) where rownum = 1",
         "SELECT * FROM (SELECT A AS \"A\" FROM T ORDER BY B DESC NULLS FIRST) LIMIT 1"},
        {"select a from t where rownum <= :n",
         "SELECT A AS \"A\" FROM T LIMIT CASE WHEN CAST((?1) AS INTEGER) > 0 THEN CAST((?1) AS INTEGER) ELSE 0 END"},
        {"select a from t fetch first 3 rows only", "SELECT A AS \"A\" FROM T LIMIT 3"},
        {"select a from t order by a offset 2 rows fetch next row only",
         "SELECT A AS \"A\" FROM T ORDER BY A NULLS LAST LIMIT 1 OFFSET 2"},
        {"select a from t where rownum <= 10 fetch first 3 rows only", "SELECT A AS \"A\" FROM T LIMIT MIN(10, 3)"},
        // SQLite takes no LIMIT inside a compound query: the branch becomes a subquery
        {"select a from t where rownum = 1 union all select b from u",
         "SELECT * FROM (SELECT A AS \"A\" FROM T LIMIT 1) UNION ALL SELECT B AS \"B\" FROM U"},
        {"select b from u where exists (select 1 from t where t.a = u.b and rownum = 1)",
         "SELECT B AS \"B\" FROM U WHERE EXISTS (SELECT 1 FROM T WHERE T.A = U.B LIMIT 1)"},
    });
}

TEST(Dialect, Dml)
{
    // DELETE gains FROM and a table alias, INSERT targets get no alias, and an INSERT ... SELECT
    // gets no column aliases. In UPDATE the alias is stripped from SET targets (le.peso becomes
    // PESO) but kept on the right-hand side.
    expectAll({
        {"DELETE ORVEK.CLAUSULA_IN WHERE CHAVE = :Chave",
         "DELETE FROM ORVEK__CLAUSULA_IN AS CLAUSULA_IN WHERE CHAVE = ?1"},
        {"delete from lote_entrada le where le.id = 1", "DELETE FROM ORVEK_PCP__LOTE_ENTRADA AS LE WHERE LE.ID = 1"},
        {"INSERT INTO ORVEK.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )",
         "INSERT INTO ORVEK__CLAUSULA_IN (CHAVE, NUMERO) VALUES (?1, ?2)"},
        {"insert into t (a) select b from u where rownum = 1", "INSERT INTO T (A) SELECT B FROM U LIMIT 1"},
        {"update ORVEK_PCP.lote_entrada set segunda_via = 1 where numero_caixa = :numero_caixa",
         "UPDATE ORVEK_PCP__LOTE_ENTRADA AS LOTE_ENTRADA SET SEGUNDA_VIA = 1 WHERE NUMERO_CAIXA = ?1"},
        {"update lote_entrada le set le.peso = le.peso / 2, (a, b) = (select 1, 2 from dual) where le.id = :id",
         "UPDATE ORVEK_PCP__LOTE_ENTRADA AS LE SET PESO = LE.PESO * 1.0 / 2, (A, B) = (SELECT 1, 2) WHERE LE.ID = ?1"},
    });
    // A DELETE without FROM is still classified as DML.
    EXPECT_EQ(translate("delete t", catalog()).kind, Kind::Dml);
}

TEST(Dialect, BindNames)
{
    // numbered by first appearance in the text, whatever order the parts are read in
    const Translation t =
        translate("select :b, (select :c from dual) from t where x = :a and y = :B and z = :a", catalog());
    EXPECT_EQ(t.bindNames, (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(t.sql,
              "SELECT ?1 AS \":B\", (SELECT ?2) AS \"(SELECT:CFROMDUAL)\" FROM T WHERE X = ?3 AND Y = ?1 AND Z = ?3");

    // Positional binds keep their digits as names.
    EXPECT_EQ(translate("select a from t where b = :1 or c = :2", catalog()).bindNames,
              (std::vector<std::string>{"1", "2"}));

    // the free function skips literals, comments and the escaped colon
    EXPECT_EQ(bindNames("select ':x', \":y\" /* :z */ from t -- :w\n where a = :Id and b = :id and c::=:v"),
              (std::vector<std::string>{"ID", "V"}));
    EXPECT_EQ(bindNames("select /*B(R) :a B(R)*/ 1 from dual where x = ::b"), std::vector<std::string>{});
    EXPECT_TRUE(bindNames("select 'unterminated :x").empty());
    // A SET ROLE statement yields no binds, so its password text is never taken for one.
    EXPECT_TRUE(bindNames("SET ROLE R IDENTIFIED BY :NOTABIND").empty());
}

TEST(Dialect, ReportedColumnsAndTypes)
{
    const Translation t = translate("select l.numero_caixa, peso p, \"Data\", nvl(a, 0), sysdate, trunc(sysdate) + 1, "
                                    "max(l.data_producao), l.data_producao - l.data_validade, "
                                    "to_date(:x, 'DD/MM/YYYY'), add_months(sysdate, 1), decode(a, 1, sysdate), "
                                    "nvl2(a, sysdate, null), l.* from lote_entrada l",
                                    catalog());
    // A name is the alias, the bare column name without its table prefix, or the expression text;
    // l.* adds no name and sets hasStar.
    EXPECT_EQ(t.columnNames, (std::vector<std::string>{
                                 "NUMERO_CAIXA", "P", "Data", "NVL(A,0)", "SYSDATE", "TRUNC(SYSDATE)+1",
                                 "MAX(L.DATA_PRODUCAO)", "L.DATA_PRODUCAO-L.DATA_VALIDADE", "TO_DATE(:X,'DD/MM/YYYY')",
                                 "ADD_MONTHS(SYSDATE,1)", "DECODE(A,1,SYSDATE)", "NVL2(A,SYSDATE,NULL)"}));
    const auto D = Type::Date;
    const auto U = Type::Null;
    // Date is reported for SYSDATE, date arithmetic and functions, MAX of a date column, and
    // DECODE or NVL2 that can yield SYSDATE. Null means unknown: plain columns, NVL(A,0) and the
    // difference of two dates.
    EXPECT_EQ(t.columnTypes, (std::vector<Type>{U, U, U, U, D, D, D, U, D, D, D, D}));
    EXPECT_TRUE(t.hasStar);
    EXPECT_EQ(t.kind, Kind::Query);

    const Translation plain = translate("select a from t", catalog());
    EXPECT_FALSE(plain.hasStar);
}

// A statement, the ORA code it must fail with, and a fragment its message must contain.
struct ErrorCase {
    const char *oracle;
    int code;
    const char *fragment;
};

// Each statement fails to translate with its Oracle code and a text that names the fault.
void expectRefused(const std::vector<ErrorCase> &cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(c.oracle);
        // A successful translation is a failure, shown with the SQL it produced; otherwise both
        // the code and the fragment are checked.
        try {
            const Translation t = translate(c.oracle, catalog());
            ADD_FAILURE() << "translated to " << t.sql;
        } catch (const engine::Error &e) {
            EXPECT_EQ(e.oraCode(), c.code) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(Dialect, RefusesWhatItCannotRunFaithfully)
{
    // Each is refused with 3001 and a text naming the construct. ROWNUM is only turned into a
    // limit as a top-level AND condition: it is refused in the select list, with >, under OR, in
    // UPDATE, and with COUNT or DISTINCT. There, a LIMIT applied after aggregating would count all
    // rows where Oracle counts at most five.
    const std::vector<ErrorCase> cases = {
        {"select a from t, u where t.a = u.b(+)", 3001, "(+)"},
        {"select a from t connect by prior a = b", 3001, "CONNECT BY"},
        {"select a from t start with a = 1 connect by prior a = b", 3001, "CONNECT BY"},
        {"merge into t using u on (t.a = u.a) when matched then update set b = 1", 3001, "MERGE"},
        {"select a from t right join u on u.a = t.a", 3001, "RIGHT OUTER JOIN"},
        {"select a from t full outer join u on u.a = t.a", 3001, "FULL OUTER JOIN"},
        {"select * from t pivot (sum(a) for b in (1, 2))", 3001, "PIVOT"},
        {"select rownum, a from t", 3001, "ROWNUM"},
        {"select a from t where rownum > 1", 3001, "ROWNUM >"},
        {"select a from t where a = 1 or rownum = 1", 3001, "ROWNUM"},
        {"select count(*) from t where rownum <= 5", 3001, "ROWNUM together"},
        {"select distinct a from t where rownum <= 5", 3001, "ROWNUM together"},
        {"update t set a = 1 where rownum = 1", 3001, "ROWNUM"},
        {"select a from t where a > any (select b from u)", 3001, "ANY"},
        {"select systimestamp from dual", 3001, "SYSTIMESTAMP"},
        {"select a from t fetch first 10 percent rows only", 3001, "PERCENT"},
        {"select a into b from t", 3001, "SELECT INTO"},
        {"select listagg(a, ',') within group (order by a) from t", 3001, "WITHIN GROUP"},
        {"select a from t@remote", 3001, "database link"},
        {"grant select on t to u", 3001, "GRANT"},
        {"declare x number; begin null; end;", 3001, "DECLARE"},
    };
    expectRefused(cases);
}

TEST(Dialect, SyntaxErrorsNameTheTokenAndPlace)
{
    // Places are 1-based line and column. "from" in "select from t" is at column 8, "c" in "select
    // a b c" at 12, the second statement after ';' at 18, and an unterminated quote is reported at
    // its opening character. The SQLite-style '?' is refused with 911 at column 27.
    const std::vector<ErrorCase> cases = {
        {"", 900, "invalid SQL statement"},
        {"select from t", 936, "\"from\" at line 1, column 8"},
        {"select a\nfrom t\nwhere (a = 1", 907, "end of the statement"},
        {"select a b c from t", 923, "\"c\" at line 1, column 12"},
        {"select a from t; select b from u", 933, "\"select\" at line 1, column 18"},
        {"select 'abc from t", 1756, "line 1, column 8"},
        {"select \"abc from t", 1740, "line 1, column 8"},
        {"select a /* no end", 1742, "comment"},
        // SQLite's own parameter syntax never slips through
        {"select a from t where b = ?", 911, "line 1, column 27"},
        {"select a from t where b = ?1", 911, "invalid character"},
        {"select a from t where b = $x", 911, "invalid character"},
        {"select a from t where b = ::x", 936, "\"::\""},
        {"select nada.nextval from dual", 2289, "sequence does not exist"},
        {"select orvek.nao_existe(1) from dual", 904, "\"ORVEK\".\"NAO_EXISTE\": invalid identifier"},
        {"select sql%rowcount from dual", 904, "PL/SQL"},
        {"frobnicate the table", 900, "\"frobnicate\""},
    };
    expectRefused(cases);
}

TEST(Dialect, DeepNestingIsRefusedNotACrash)
{
    std::string deep = "select ";
    for (int i = 0; i < 5000; ++i)
        deep += "(";
    deep += "1";
    for (int i = 0; i < 5000; ++i)
        deep += ")";
    deep += " from dual";
    // 5000 nested parentheses must end in engine::Error, not in a stack overflow, in an expression
    // as well as in FROM.
    EXPECT_THROW(translate(deep, catalog()), engine::Error);
    // nested joins recurse too
    EXPECT_THROW(translate("select 1 from " + std::string(5000, '(') + "t" + std::string(5000, ')'), catalog()),
                 engine::Error);

    std::string moderate = "select ";
    for (int i = 0; i < 40; ++i)
        moderate += "(";
    moderate += "1";
    for (int i = 0; i < 40; ++i)
        moderate += ")";
    // Forty levels still translate, so the depth limit lies above ordinary nesting.
    EXPECT_NO_THROW(translate(moderate + " from dual", catalog()));
}

TEST(Dialect, TableNameAndFunctionName)
{
    // Dots become double underscores and the name is uppercased, the same form the translations
    // above use.
    EXPECT_EQ(tableName("ORVEK_PCP.LOTE_ENTRADA"), "ORVEK_PCP__LOTE_ENTRADA");
    EXPECT_EQ(functionName("orvek.pkg_orvek.get_empresa"), "ORVEK__PKG_ORVEK__GET_EMPRESA");
}

} // namespace
