// The dialect layer on anonymous blocks, definitions, SET ROLE and the
// statements that are no SQL for SQLite (COMMIT, ROLLBACK, sequences).

#include "db/engine/dialect/translate.h"
#include "tests/engine/test_dialect_catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine::dialect;
using BK = BlockStatement::Kind;

namespace {

// A single const catalog is built on first use and shared by every test, so no test can change its
// lists for another.
const dialect_test::FakeCatalog &catalog()
{
    static const dialect_test::FakeCatalog c;
    return c;
}

// Turns a call into searchable text. A refusal gives the error message; a success gives
// "translated: " plus the SQL, so an unexpected success fails the fragment search and shows the
// output. Only engine::Error is caught, so any other exception propagates and fails the test.
std::string errorOf(const std::string &oracle)
{
    try {
        const Translation t = translate(oracle, catalog());
        return "translated: " + t.sql;
    } catch (const engine::Error &e) {
        return e.what();
    }
}

// Each routine call in a block becomes a SELECT of the routine's resolved full name, with every
// dot replaced by a double underscore. Its binds become ?1, ?2 and so on, with their names
// upper-cased.
TEST(DialectBlock, CallsOfTheConnectionSteps)
{
    // The lower-case name, the extra blanks and the newlines still resolve through the catalog's
    // routine list to the full upper-case name.
    const Translation t =
        translate(" begin \n   orvek_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); \n end; ", catalog());
    ASSERT_EQ(t.kind, Kind::Block);
    // A block holding a routine call is marked as writing, both as a whole and on the call's own
    // statement.
    EXPECT_TRUE(t.writes);
    EXPECT_FALSE(t.hasHandler);
    EXPECT_EQ(t.bindNames, std::vector<std::string>{"ID_LAYOUT_EXP"});
    ASSERT_EQ(t.body.size(), 1u);
    EXPECT_EQ(t.body[0].kind, BK::Call);
    EXPECT_EQ(t.body[0].sql->sql, "SELECT ORVEK_VEN__PKG_LAYOUT_EXP__SETAR_DATA_UTILIZACAO(?1)");
    EXPECT_EQ(t.body[0].sql->bindNames, std::vector<std::string>{"ID_LAYOUT_EXP"});
    EXPECT_TRUE(t.body[0].sql->writes);

    // without parentheses, any case, any blanks, a script's closing "/"
    const Translation nls = translate("BEGIN ORVEK.SET_NLS_PARAMETERS; END;\n/\n", catalog());
    // The closing "/" line of a script is accepted, and a call written without parentheses still
    // gets an empty argument list "()".
    ASSERT_EQ(nls.body.size(), 1u);
    EXPECT_EQ(nls.body[0].sql->sql, "SELECT ORVEK__SET_NLS_PARAMETERS()");

    // The mixed-case name resolves the same way. The COMMIT becomes a separate step of kind Commit
    // after the call, not SQL text.
    const Translation twoSteps =
        translate("begin ORVEK_PCP.pkg_tabela_pcp.encerra_ordem_producao(:id_tabela_pcp); commit; end;", catalog());
    ASSERT_EQ(twoSteps.body.size(), 2u);
    EXPECT_EQ(twoSteps.body[1].kind, BK::Commit);

    // A top-level CALL is translated as a block with one Call step, just like the same call
    // written inside begin and end.
    const Translation call = translate("CALL ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa)", catalog());
    ASSERT_EQ(call.kind, Kind::Block);
    ASSERT_EQ(call.body.size(), 1u);
    EXPECT_EQ(call.body[0].sql->sql, "SELECT ORVEK__PKG_ORVEK__SET_EMPRESA(?1)");
}

// Assignments to package variables are Assign steps whose value is a SELECT of the right-hand
// side. The "when others" part goes to the handler list rather than the body.
TEST(DialectBlock, CancellationWithHandlerAndAssignments)
{
    // Assignments are written "::=" in the station's texts: a plain ":=", not a bind.
    const Translation t = translate("begin\n"
                                    "  ORVEK_PCP.pkg_lote_entrada.v_cancelando_impressao ::= 1;\n"
                                    "  ORVEK_PCP.pkg_lote_entrada.v_motivo_nao_impressao ::= :motivo;\n"
                                    "  delete from ORVEK_PCP.lote_entrada where id_lote_entrada = :id_lote_entrada;\n"
                                    "  ORVEK_PCP.pkg_lote_entrada.v_cancelando_impressao := 0;\n"
                                    "exception\n"
                                    "  when others then\n"
                                    "    ORVEK_PCP.pkg_lote_entrada.v_cancelando_impressao ::= 0;\n"
                                    "    raise;\n"
                                    "end;",
                                    catalog());
    // The block's bind names follow their order of appearance across the body; the handler here
    // has no binds.
    EXPECT_EQ(t.bindNames, (std::vector<std::string>{"MOTIVO", "ID_LOTE_ENTRADA"}));
    // Four steps: the two "::=" assignments, the DELETE and the plain ":=" assignment. The two
    // handler statements are not counted here.
    ASSERT_EQ(t.body.size(), 4u);
    EXPECT_EQ(t.body[0].kind, BK::Assign);
    // The target is stored as the full upper-case variable name, found through the tail match of
    // the variable list.
    EXPECT_EQ(t.body[0].target, "ORVEK_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO");
    // The assigned literal becomes a query, so the engine evaluates the value like any other
    // statement.
    EXPECT_EQ(t.body[0].sql->sql, "SELECT 1");
    EXPECT_EQ(t.body[1].sql->sql, "SELECT ?1");
    EXPECT_EQ(t.body[1].sql->bindNames, std::vector<std::string>{"MOTIVO"});
    EXPECT_EQ(t.body[2].kind, BK::Sql);
    EXPECT_EQ(t.body[2].sql->kind, Kind::Dml);
    // each statement numbers its own binds
    EXPECT_EQ(t.body[2].sql->sql, "DELETE FROM ORVEK_PCP__LOTE_ENTRADA AS LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = ?1");
    // The DELETE's bind is ?1 inside its own statement, although it is the block's second bind.
    // Its table is renamed with a double underscore and aliased by its bare name.
    EXPECT_EQ(t.body[2].sql->bindNames, std::vector<std::string>{"ID_LOTE_ENTRADA"});
    // A plain ":=" gives the same kind of step as "::=".
    EXPECT_EQ(t.body[3].sql->sql, "SELECT 0");
    // hasHandler is set, and the handler keeps its assignment and a Raise step for the bare
    // "raise".
    ASSERT_TRUE(t.hasHandler);
    ASSERT_EQ(t.handler.size(), 2u);
    EXPECT_EQ(t.handler[0].kind, BK::Assign);
    EXPECT_EQ(t.handler[1].kind, BK::Raise);
}

// An IF becomes an If step whose condition is a SELECT yielding 1 or 0, with THEN statements in
// body and ELSIF or ELSE in elseBody.
TEST(DialectBlock, IfWithRowCount)
{
    const Translation t = translate(
        "BEGIN\n"
        "  UPDATE ORVEK_PCP.lote_entrada_lote_abate SET quantidade_peca = quantidade_peca + :quantidade_peca\n"
        "   WHERE id_lote_entrada = :id_lote_entrada AND id_lote_abate = :id_lote_abate;\n"
        "  IF SQL%ROWCOUNT = 0 THEN\n"
        "    INSERT INTO ORVEK_PCP.lote_entrada_lote_abate (id_lote_entrada_lote_abate, id_lote_entrada)\n"
        "    VALUES (:id, :id_lote_entrada);\n"
        "  ELSIF SQL%NOTFOUND OR :x = CASE WHEN 1 = 1 THEN 1 END THEN\n"
        "    NULL;\n"
        "  ELSE\n"
        "    RAISE_APPLICATION_ERROR(-20001, 'Falhou: ' || :id);\n"
        "  END IF;\n"
        "  BEGIN NULL; END;\n"
        "END;",
        catalog());
    // Three steps: the UPDATE, the IF, and the NULL of the nested BEGIN NULL; END, which adds its
    // statement directly instead of a block step.
    ASSERT_EQ(t.body.size(), 3u); // the nested block is flattened
    const BlockStatement &ifs = t.body[1];
    ASSERT_EQ(ifs.kind, BK::If);
    // SQL%ROWCOUNT becomes ENGINE_ROWCOUNT(), and the whole condition is wrapped in CASE WHEN ...
    // THEN 1 ELSE 0 END.
    EXPECT_EQ(ifs.sql->sql, "SELECT CASE WHEN ENGINE_ROWCOUNT() = 0 THEN 1 ELSE 0 END");
    ASSERT_EQ(ifs.body.size(), 1u);
    EXPECT_EQ(
        ifs.body[0].sql->sql,
        "INSERT INTO ORVEK_PCP__LOTE_ENTRADA_LOTE_ABATE (ID_LOTE_ENTRADA_LOTE_ABATE, ID_LOTE_ENTRADA) VALUES (?1, ?2)");
    // The INSERT numbers its binds from ?1 within itself, and the column names are upper-cased.
    EXPECT_EQ(ifs.body[0].sql->bindNames, (std::vector<std::string>{"ID", "ID_LOTE_ENTRADA"}));
    ASSERT_EQ(ifs.elseBody.size(), 1u);
    // The ELSIF is nested as a second If inside the outer If's elseBody, and the final ELSE
    // becomes that inner If's elseBody.
    const BlockStatement &elsif = ifs.elseBody[0];
    ASSERT_EQ(elsif.kind, BK::If);
    // SQL%NOTFOUND becomes the parenthesised (ENGINE_ROWCOUNT() = 0). The CASE expression inside
    // the condition passes through, and :x becomes ?1 of this condition.
    EXPECT_EQ(elsif.sql->sql,
              "SELECT CASE WHEN (ENGINE_ROWCOUNT() = 0) OR ?1 = CASE WHEN 1 = 1 THEN 1 END THEN 1 ELSE 0 END");
    EXPECT_EQ(elsif.body[0].kind, BK::Null);
    ASSERT_EQ(elsif.elseBody.size(), 1u);
    EXPECT_EQ(elsif.elseBody[0].kind, BK::Call);
    // RAISE_APPLICATION_ERROR is kept as a Call step, and the || operator becomes ENGINE_CONCAT
    // with both operands as arguments.
    EXPECT_EQ(elsif.elseBody[0].sql->sql, "SELECT RAISE_APPLICATION_ERROR(-20001, ENGINE_CONCAT('Falhou: ', ?1))");
    EXPECT_EQ(t.body[2].kind, BK::Null);

    const Translation found = translate("begin if sql%found then commit; else rollback; end if; end;", catalog());
    // SQL%FOUND becomes (ENGINE_ROWCOUNT() > 0). COMMIT and ROLLBACK inside the branches become
    // Commit and Rollback steps.
    EXPECT_EQ(found.body[0].sql->sql, "SELECT CASE WHEN (ENGINE_ROWCOUNT() > 0) THEN 1 ELSE 0 END");
    EXPECT_EQ(found.body[0].body[0].kind, BK::Commit);
    EXPECT_EQ(found.body[0].elseBody[0].kind, BK::Rollback);
}

TEST(DialectBlock, RefusesPlsqlOutsideTheSubset)
{
    // Each case gives only a fragment that the error text must contain, so the message may carry
    // more text around it.
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"declare v number; begin null; end;", "ORA-03001: unimplemented feature: DECLARE"},
        {"begin loop null; end loop; end;", "ORA-03001: unimplemented feature: LOOP"},
        {"begin for r in (select 1 from dual) loop null; end loop; end;", "ORA-03001: unimplemented feature: FOR LOOP"},
        {"begin while 1 = 1 loop null; end loop; end;", "ORA-03001: unimplemented feature: WHILE LOOP"},
        {"begin open c; end;", "ORA-03001: unimplemented feature: cursors"},
        {"begin select a into :b from t; end;", "ORA-03001: unimplemented feature: SELECT INTO"},
        {"begin execute immediate 'drop table t'; end;", "ORA-03001: unimplemented feature: EXECUTE IMMEDIATE"},
        {"begin null; exception when no_data_found then null; end;", "WHEN NO_DATA_FOUND"},
        {"begin begin null; exception when others then null; end; end;", "nested block with an exception handler"},
        {"begin raise my_error; end;", "RAISE of a named exception"},
        {"begin orvek.pkg_orvek.set_empresa(p_empresa => 1); end;", "named arguments"},
        {"begin v_local := 1; end;", "ORA-06550: PLS-00201: identifier 'V_LOCAL' must be declared"},
        {"begin orvek.nao_existe(1); end;", "PLS-00201: identifier 'ORVEK.NAO_EXISTE' must be declared"},
        {"begin end;", "ORA-06550"},
        {"begin null; end; select 1 from dual", "ORA-06550"},
        {"begin if 1 = 1 then null; end; end;", "ORA-00905"},
    };
    for (const auto &[oracle, fragment] : cases) {
        // Labels any failure with the input text, so a failing case in the loop can be told apart.
        SCOPED_TRACE(oracle);
        const std::string e = errorOf(oracle);
        EXPECT_NE(e.find(fragment), std::string::npos) << e;
    }
}

// A broad Oracle CREATE TABLE is rewritten for SQLite, and its named constraints are recorded
// separately for the engine.
TEST(DialectDdl, CreateTable)
{
    const Translation t = translate(
        "CREATE TABLE ORVEK_PCP.LOTE_X (\n"
        "  ID_LOTE NUMBER(10) CONSTRAINT PK_LOTE_X PRIMARY KEY,\n"
        "  NUMERO_CAIXA VARCHAR2(30 CHAR) NOT NULL,\n"
        "  PESO NUMBER(12,3) DEFAULT 0,\n"
        "  TIPO CHAR DEFAULT 'P',\n"
        "  OBS VARCHAR2(100 BYTE) DEFAULT '',\n"
        "  DATA_CRIACAO DATE DEFAULT SYSDATE NOT NULL,\n"
        "  USUARIO VARCHAR2(30) DEFAULT USER,\n"
        "  QTD INTEGER CHECK (QTD >= 0),\n"
        "  TEXTO CLOB, FOTO BLOB, CRU RAW(16), SALDO FLOAT, DESCONTO NUMBER(5,-2),\n"
        "  ID_PRODUTO NUMBER REFERENCES ORVEK_VEN.PRODUTO (SEQUENCIAL_PRODUTO),\n"
        "  CONSTRAINT UK_LOTE_X_CAIXA UNIQUE (NUMERO_CAIXA) USING INDEX TABLESPACE IDX,\n"
        "  CONSTRAINT FK_LOTE_X_TABELA FOREIGN KEY (ID_LOTE) REFERENCES ORVEK_PCP.TABELA_PCP (ID) ON DELETE CASCADE,\n"
        "  CONSTRAINT CK_LOTE_X_PESO CHECK (PESO >= 0)\n"
        ") TABLESPACE DADOS PCTFREE 10 STORAGE (INITIAL 64K NEXT 1M) NOLOGGING;",
        catalog());
    ASSERT_EQ(t.kind, Kind::Ddl);
    // Most declared types are kept, but "30 CHAR" and "100 BYTE" lose their units, a bare CHAR
    // becomes CHAR(1) and RAW becomes BLOB. DEFAULT '' becomes DEFAULT NULL, SYSDATE and USER
    // become parenthesised function calls, the inline primary key gains NOT NULL, and the
    // tablespace, storage and index clauses are dropped.
    EXPECT_EQ(
        t.sql,
        "CREATE TABLE ORVEK_PCP__LOTE_X (ID_LOTE NUMBER(10) CONSTRAINT PK_LOTE_X PRIMARY KEY NOT NULL, "
        "NUMERO_CAIXA VARCHAR2(30) NOT NULL, PESO NUMBER(12,3) DEFAULT 0, TIPO CHAR(1) DEFAULT 'P', "
        "OBS VARCHAR2(100) DEFAULT NULL, DATA_CRIACAO DATE DEFAULT (ENGINE_SYSDATE()) NOT NULL, "
        "USUARIO VARCHAR2(30) DEFAULT (ENGINE_USER()), QTD INTEGER CHECK (QTD >= 0), TEXTO CLOB, FOTO BLOB, "
        "CRU BLOB, SALDO FLOAT, DESCONTO NUMBER(5,-2), "
        "ID_PRODUTO NUMBER REFERENCES ORVEK_VEN__PRODUTO (SEQUENCIAL_PRODUTO), "
        "CONSTRAINT UK_LOTE_X_CAIXA UNIQUE (NUMERO_CAIXA), "
        "CONSTRAINT FK_LOTE_X_TABELA FOREIGN KEY (ID_LOTE) REFERENCES ORVEK_PCP__TABELA_PCP (ID) ON DELETE CASCADE, "
        "CONSTRAINT CK_LOTE_X_PESO CHECK (PESO >= 0))");
    // Four constraints are recorded, one for each CONSTRAINT name. The unnamed inline REFERENCES
    // on ID_PRODUTO and the CHECK on QTD are not among them.
    ASSERT_EQ(t.constraints.size(), 4u);
    EXPECT_EQ(t.constraints[0].kind, Constraint::Kind::PrimaryKey);
    // The constraint name is qualified with the table's schema, just as the table is.
    EXPECT_EQ(t.constraints[0].name, "ORVEK_PCP.PK_LOTE_X");
    EXPECT_EQ(t.constraints[0].table, "ORVEK_PCP.LOTE_X");
    EXPECT_EQ(t.constraints[0].columns, std::vector<std::string>{"ID_LOTE"});
    EXPECT_EQ(t.constraints[1].kind, Constraint::Kind::Unique);
    EXPECT_EQ(t.constraints[1].name, "ORVEK_PCP.UK_LOTE_X_CAIXA");
    EXPECT_EQ(t.constraints[1].columns, std::vector<std::string>{"NUMERO_CAIXA"});
    EXPECT_EQ(t.constraints[2].kind, Constraint::Kind::ForeignKey);
    EXPECT_EQ(t.constraints[3].kind, Constraint::Kind::Check);

    // a table-level key makes its columns NOT NULL, as Oracle's keys are
    EXPECT_EQ(
        translate("create table t (a number, b varchar2(5) not null, constraint pk_t primary key (a, b))", catalog())
            .sql,
        "CREATE TABLE T (A NUMBER NOT NULL, B VARCHAR2(5) NOT NULL, CONSTRAINT PK_T PRIMARY KEY (A, B))");
    // CREATE TABLE AS SELECT gives each selected column a quoted alias, and the unknown table T
    // keeps its name with no schema.
    EXPECT_EQ(translate("create table orvek.t2 as select a from t", catalog()).sql,
              "CREATE TABLE ORVEK__T2 AS SELECT A AS \"A\" FROM T");
}

TEST(DialectDdl, OtherDefinitions)
{
    // Each case pairs an Oracle statement with the exact SQLite text expected.
    struct Case {
        const char *oracle;
        const char *sqlite;
    };
    const std::vector<Case> cases = {
        {"CREATE UNIQUE INDEX ORVEK_PCP.UK_LOTE_ENTRADA_CAIXA ON ORVEK_PCP.LOTE_ENTRADA (NUMERO_CAIXA) TABLESPACE X",
         "CREATE UNIQUE INDEX ORVEK_PCP__UK_LOTE_ENTRADA_CAIXA ON ORVEK_PCP__LOTE_ENTRADA (NUMERO_CAIXA)"},
        // an unqualified index lives in its table's schema
        {"create index ix_le on lote_entrada (upper(numero_caixa), data_producao desc) nologging",
         "CREATE INDEX ORVEK_PCP__IX_LE ON ORVEK_PCP__LOTE_ENTRADA (UPPER(NUMERO_CAIXA), DATA_PRODUCAO DESC)"},
        {"CREATE OR REPLACE VIEW ORVEK_PCP.V_LOTE (ID, PESO) AS SELECT l.id, nvl(l.peso, 0) FROM lote_entrada l "
         "WITH READ ONLY",
         "DROP VIEW IF EXISTS ORVEK_PCP__V_LOTE; CREATE VIEW ORVEK_PCP__V_LOTE(ID, PESO) AS SELECT L.ID AS \"ID\", "
         "NVL(L.PESO, 0) AS \"NVL(L.PESO,0)\" FROM ORVEK_PCP__LOTE_ENTRADA AS L"},
        {"create view v as select 1 x from dual", "CREATE VIEW V AS SELECT 1 AS \"X\""},
        {"DROP TABLE ORVEK_PCP.LOTE_X CASCADE CONSTRAINTS PURGE", "DROP TABLE ORVEK_PCP__LOTE_X"},
        {"drop view orvek_pcp.v_lote", "DROP VIEW ORVEK_PCP__V_LOTE"},
        {"drop index orvek_pcp.ix_le", "DROP INDEX ORVEK_PCP__IX_LE"},
        {"ALTER TABLE ORVEK_PCP.LOTE_X ADD (OBS2 VARCHAR2(10) DEFAULT 'x', D2 DATE)",
         "ALTER TABLE ORVEK_PCP__LOTE_X ADD COLUMN OBS2 VARCHAR2(10) DEFAULT 'x'; "
         "ALTER TABLE ORVEK_PCP__LOTE_X ADD COLUMN D2 DATE"},
        {"alter table lote_entrada rename column a to b", "ALTER TABLE ORVEK_PCP__LOTE_ENTRADA RENAME COLUMN A TO B"},
        {"TRUNCATE TABLE ORVEK.CLAUSULA_IN", "DELETE FROM ORVEK__CLAUSULA_IN"},
        {"COMMENT ON COLUMN ORVEK_PCP.LOTE_X.PESO IS 'Peso liquido'", ""},
    };
    // Every case must come out as Ddl. COMMENT ON gives an empty SQL text, so it produces no
    // SQLite statement.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.oracle);
        const Translation t = translate(c.oracle, catalog());
        EXPECT_EQ(t.kind, Kind::Ddl);
        EXPECT_EQ(t.sql, c.sqlite);
    }
    // A unique index is recorded as a constraint with its schema-qualified name and its columns in
    // order.
    const Translation index =
        translate("create unique index orvek_pcp.uk_x on orvek_pcp.lote_entrada (numero_caixa, id_linha)", catalog());
    ASSERT_EQ(index.constraints.size(), 1u);
    EXPECT_EQ(index.constraints[0].name, "ORVEK_PCP.UK_X");
    EXPECT_EQ(index.constraints[0].columns, (std::vector<std::string>{"NUMERO_CAIXA", "ID_LINHA"}));
}

// Global temporary tables are accepted only with ON COMMIT PRESERVE ROWS and no foreign keys. Each
// case is either an exact SQLite text or a fragment of the expected error.
TEST(DialectDdl, GlobalTemporaryTables)
{
    struct Case {
        const char *oracle;
        const char *result; // SQLite text, or a fragment of the error
        bool translates;
    };
    const std::vector<Case> cases = {
        {"CREATE GLOBAL TEMPORARY TABLE ORVEK.CLAUSULA_X (\n"
         "  CHAVE NUMBER(10) NOT NULL, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(4000)\n"
         ") ON COMMIT PRESERVE ROWS;",
         "CREATE TEMP TABLE IF NOT EXISTS ORVEK__CLAUSULA_X (CHAVE NUMBER(10) NOT NULL, NUMERO NUMBER, DATA DATE, "
         "CARACTER VARCHAR2(4000))",
         true},
        {"create global temporary table t (a number, constraint pk_t primary key (a)) tablespace temp "
         "on commit preserve rows nologging",
         "CREATE TEMP TABLE IF NOT EXISTS T (A NUMBER NOT NULL, CONSTRAINT PK_T PRIMARY KEY (A))", true},
        // rows emptied at every commit would be gone after each auto-committed statement
        {"create global temporary table t (a number) on commit delete rows",
         "ORA-03001: unimplemented feature: ON COMMIT DELETE ROWS", false},
        // and so would Oracle's default
        {"create global temporary table t (a number)", "ORA-03001: unimplemented feature: ON COMMIT DELETE ROWS",
         false},
        {"create private temporary table ora$ptt_t (a number) on commit preserve definition",
         "PRIVATE temporary tables", false},
        {"create global temporary table t on commit preserve rows as select 1 a from dual", "AS SELECT", false},
        {"create global temporary table t (a number references orvek_ven.produto) on commit preserve rows", "ORA-14455",
         false},
        {"create global temporary table t (a number, constraint fk_t foreign key (a) references orvek_ven.produto "
         "(sequencial_produto)) on commit preserve rows",
         "ORA-14455", false},
        {"create global table t (a number) on commit preserve rows", "ORA-00905", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.oracle);
        // translates decides whether result is compared as SQL or searched for in the error text.
        if (c.translates) {
            const Translation t = translate(c.oracle, catalog());
            EXPECT_EQ(t.kind, Kind::Ddl);
            // A translated global temporary table must set the temporary flag as well as produce
            // the TEMP TABLE text.
            EXPECT_TRUE(t.temporary);
            EXPECT_EQ(t.sql, c.result);
        } else {
            const std::string e = errorOf(c.oracle);
            EXPECT_NE(e.find(c.result), std::string::npos) << e;
        }
    }

    // The engine follows the table a definition names, to keep temporary ones in step.
    EXPECT_EQ(translate("create global temporary table orvek.t (a number) on commit preserve rows", catalog()).ddlTable,
              "ORVEK.T");
    // For an index, ddlTable is the indexed table, resolved through the catalog from its bare
    // name, not the index itself.
    EXPECT_EQ(translate("create index ix_le on lote_entrada (numero_caixa)", catalog()).ddlTable,
              "ORVEK_PCP.LOTE_ENTRADA");
    EXPECT_EQ(translate("drop table orvek.clausula_in", catalog()).ddlTable, "ORVEK.CLAUSULA_IN");
    // A plain table leaves temporary false but still reports its qualified name in ddlTable.
    const Translation plain = translate("create table orvek.t (a number)", catalog());
    EXPECT_FALSE(plain.temporary);
    EXPECT_EQ(plain.ddlTable, "ORVEK.T");
}

// Sequence definitions are not SQL: they set sequenceName, sequenceStart and sequenceIncrement for
// the engine to apply.
TEST(DialectDdl, Sequences)
{
    const Translation created = translate("CREATE SEQUENCE ORVEK_PCP.SQ_NUMERO_CAIXA START WITH 1000 INCREMENT BY 5 "
                                          "MINVALUE 1 MAXVALUE 9999999999999999999999999999 NOCYCLE CACHE 20 ORDER",
                                          catalog());
    EXPECT_EQ(created.kind, Kind::CreateSequence);
    EXPECT_EQ(created.sequenceName, "ORVEK_PCP.SQ_NUMERO_CAIXA");
    // START WITH and INCREMENT BY are taken as given. MINVALUE, MAXVALUE, NOCYCLE, CACHE and ORDER
    // are accepted, and none of them is checked here.
    EXPECT_EQ(created.sequenceStart, 1000);
    EXPECT_EQ(created.sequenceIncrement, 5);

    // A new sequence not in the catalog keeps its bare upper-case name, and no schema is added.
    const Translation plain = translate("create sequence sq_novo", catalog());
    EXPECT_EQ(plain.sequenceName, "SQ_NOVO");
    EXPECT_EQ(plain.sequenceStart, 1);
    EXPECT_EQ(plain.sequenceIncrement, 1);

    // With no START WITH, this descending sequence starts at -1, the same as its increment.
    const Translation down = translate("create sequence s increment by -1", catalog());
    EXPECT_EQ(down.sequenceStart, -1);
    EXPECT_EQ(down.sequenceIncrement, -1);

    // DROP SEQUENCE resolves the bare name through the sequence list to its full name.
    const Translation dropped = translate("DROP SEQUENCE sq_pallet", catalog());
    EXPECT_EQ(dropped.kind, Kind::DropSequence);
    EXPECT_EQ(dropped.sequenceName, "ORVEK_PCP.SQ_PALLET");

    // A zero increment is refused with ORA-04002, and a START WITH too large to accept is refused
    // with ORA-04001.
    EXPECT_NE(errorOf("create sequence s increment by 0").find("ORA-04002"), std::string::npos);
    EXPECT_NE(errorOf("create sequence s start with 99999999999999999999999").find("ORA-04001"), std::string::npos);
}

TEST(DialectDdl, Refusals)
{
    // Unsupported types, missing lengths, packages, synonyms, disabled constraints, bind defaults
    // and some ALTER and VIEW forms must each be refused with a recognisable fragment.
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"create table t (a timestamp)", "data type TIMESTAMP"},
        {"create table t (a varchar2)", "ORA-00906"},
        {"create or replace package p as end;", "CREATE OR REPLACE PACKAGE"},
        {"create public synonym x for orvek.x", "CREATE PUBLIC SYNONYM"},
        {"create table t (a number constraint c check (a > 0) disable)", "DISABLE constraint"},
        {"create table t (a number default :x)", "ORA-01027"},
        {"alter table t add constraint c unique (a)", "ALTER TABLE ADD CONSTRAINT"},
        {"alter table t modify (a number)", "ALTER TABLE MODIFY"},
        {"create view v as select a from t with check option", "WITH CHECK OPTION"},
    };
    for (const auto &[oracle, fragment] : cases) {
        SCOPED_TRACE(oracle);
        const std::string e = errorOf(oracle);
        EXPECT_NE(e.find(fragment), std::string::npos) << e;
    }
}

// SET ROLE gives the role name and password as separate fields. COMMIT and ROLLBACK become their
// own kinds without SQL.
TEST(DialectSession, SetRoleCommitRollback)
{
    const Translation role = translate("SET ROLE ORVEK_USER IDENTIFIED BY X9Y8Z7W6", catalog());
    EXPECT_EQ(role.kind, Kind::SetRole);
    EXPECT_EQ(role.roleName, "ORVEK_USER");
    EXPECT_EQ(role.rolePassword, "X9Y8Z7W6");
    // The password is not treated as a bind, so bindNames stays empty.
    EXPECT_TRUE(role.bindNames.empty());

    // a password that no tokenizer would take still arrives whole
    const Translation odd = translate("  set role \"Orvek_User\" identified by 9a'b/*c ;  ", catalog());
    // A quoted role name keeps its case. The unquoted password is taken as raw text up to the
    // trailing ";" and blanks, quote and comment characters included.
    EXPECT_EQ(odd.roleName, "Orvek_User");
    EXPECT_EQ(odd.rolePassword, "9a'b/*c");
    EXPECT_EQ(translate("set role orvek_user identified by \"Sec ret\"", catalog()).rolePassword, "Sec ret");
    // Without IDENTIFIED BY, the password is an empty string.
    EXPECT_EQ(translate("set role orvek_user", catalog()).rolePassword, "");

    // the password never reaches an error text
    for (const char *bad : {"SET ROLE ORVEK_USER IDENTIFIED BY S3CR3T extra", "SET ROLE ORVEK_USER IDENTIFIED S3CR3T",
                            "SET ROLE ORVEK_USER, OTHER IDENTIFIED BY S3CR3T"}) {
        // Each malformed form must fail with an error starting "ORA-" that does not contain the
        // password text.
        SCOPED_TRACE(bad);
        const std::string e = errorOf(bad);
        // rfind with position 0 only looks for the prefix at the start, so 0 means the text begins
        // with "ORA-".
        EXPECT_EQ(e.rfind("ORA-", 0), 0u) << e;
        EXPECT_EQ(e.find("S3CR3T"), std::string::npos) << e;
    }
    // SET ROLE ALL is refused as an unimplemented feature, not taken as a role name.
    EXPECT_NE(errorOf("set role all").find("ORA-03001"), std::string::npos);

    // COMMIT is recognised in any case and with an optional WORK and semicolon. ROLLBACK TO
    // SAVEPOINT is refused, not treated as a plain rollback.
    EXPECT_EQ(translate("COMMIT", catalog()).kind, Kind::Commit);
    EXPECT_EQ(translate("commit work;", catalog()).kind, Kind::Commit);
    EXPECT_EQ(translate("Rollback", catalog()).kind, Kind::Rollback);
    EXPECT_NE(errorOf("rollback to savepoint a").find("SAVEPOINT"), std::string::npos);
}

} // namespace
