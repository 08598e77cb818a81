// Server-side packages called by the station: company context and rights,
// error translation, accounting inconsistencies, register writers, order
// status and closing, shifts and packaging weight. Every routine is reached
// through SQL, as the station reaches it.

#include "tests/engine/test_packages_fixture.h"

namespace packagestest {
namespace {

using engine::Value;

// Adds nothing to PlantFixture: every test works on its seeded plant, its clock agora and its SQL
// helpers.
class Packages : public PlantFixture {};

TEST_F(Packages, CompanyContextIsPerSessionAndChecked)
{
    // A fresh session has no company set, so the getter returns NULL before any SET_EMPRESA.
    EXPECT_TRUE(value("select ORVEK.PKG_ORVEK.Get_Empresa EMPRESA from dual").isNull());
    // Called first, as the station calls it; the test only needs it to succeed.
    exec("BEGIN ORVEK.SET_NLS_PARAMETERS; END;");
    // The company is bound as the real 2.0 and read back as 2, so a whole-valued real is accepted.
    exec("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa); END;", {{"empresa", Value::real(2)}});
    EXPECT_EQ(number("select ORVEK.PKG_ORVEK.Get_Empresa EMPRESA from dual"), 2);
    // The same getter is also reached without the schema prefix and with an empty argument list.
    EXPECT_EQ(number("select PKG_ORVEK.GET_EMPRESA() from dual"), 2);

    // The company is held per session: setting 1 in the second user's session leaves this one at
    // 2.
    auto other = otherUser("ESTACAO2");
    other->execute("BEGIN PKG_ORVEK.SET_EMPRESA(1); END;");
    EXPECT_EQ(other->execute("select ORVEK.PKG_ORVEK.Get_Empresa from dual").rows[0][0].asFloat(), 1);
    EXPECT_EQ(number("select ORVEK.PKG_ORVEK.Get_Empresa from dual"), 2);

    // Each refused value must raise ORA-20001, with a reason for each: a company not registered,
    // NULL, a fraction, text, and a negative number.
    const struct {
        Value empresa;
        const char *text;
    } invalid[] = {{Value::real(9), "Empresa 9 não cadastrada"},
                   {Value::null(), "informar o código da empresa"},
                   {Value::real(1.5), "não é um número inteiro"},
                   {Value::text("um"), "não é um número"},
                   {Value::integer(-1), "inválido"}};
    for (const auto &c : invalid) {
        // failure already checks the code and the "ORA-20001: " prefix; here only the reason is
        // matched as a substring, so the surrounding wording may vary.
        const std::string msg = failure(
            [&] {
                exec("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(:empresa); END;", {{"empresa", c.empresa}});
            },
            20001);
        EXPECT_NE(msg.find(c.text), std::string::npos) << msg;
    }
    EXPECT_EQ(number("select ORVEK.PKG_ORVEK.Get_Empresa from dual"), 2) << "a refused company keeps the context";
    // Zero is accepted although no company 0 is seeded, unlike 9, and it replaces the context.
    exec("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(0); END;");
    EXPECT_EQ(number("select ORVEK.PKG_ORVEK.Get_Empresa from dual"), 0);
}

TEST_F(Packages, CompanyPermissionComesFromTheUserCompanyTable)
{
    // Only ADMIN to company 1 and OPERADOR to company 2 are granted. The one-argument form checks
    // the session user; the two-argument form checks the given name, matched regardless of case
    // ('operador').
    exec("INSERT INTO ORVEK.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('ADMIN', 1)");
    exec("INSERT INTO ORVEK.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('OPERADOR', 2)");

    EXPECT_EQ(number("SELECT ORVEK.PERMISSAO_EMPRESA(1) FROM DUAL"), 1);
    EXPECT_EQ(number("SELECT ORVEK.PERMISSAO_EMPRESA(2) FROM DUAL"), 0);
    EXPECT_EQ(number("SELECT ORVEK.PERMISSAO_EMPRESA('operador', 2) FROM DUAL"), 1);
    EXPECT_EQ(number("SELECT PERMISSAO_EMPRESA('OPERADOR', 1) FROM DUAL"), 0);

    // As the login's line list uses it.
    EXPECT_EQ(
        text("SELECT E.RAZAO_SOCIAL FROM ORVEK_FIS.EMPRESA E WHERE ORVEK.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"),
        "Frigorífico Demonstração");
    // A NULL company is refused with ORA-20005 instead of answering 0.
    failure([&] { exec("SELECT ORVEK.PERMISSAO_EMPRESA(NULL) FROM DUAL"); }, 20005);
}

TEST_F(Packages, ErrorMessagesForTheOperator)
{
    // A real unique-key violation as the engine reports it.
    exec("INSERT INTO ORVEK.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('ADMIN', 1)");
    // The raw text comes from a real duplicate insert, so the translation is tested against the
    // engine's own wording; the ASSERT below stops the test if no ORA-00001 was caught.
    std::string raw;
    try {
        exec("INSERT INTO ORVEK.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('ADMIN', 1)");
    } catch (const engine::Error &e) {
        raw = e.what();
    }
    ASSERT_NE(raw.find("ORA-00001"), std::string::npos) << raw;
    const std::string translated =
        text("select orvek.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", Value::text(raw)}});
    // The translation must begin with the operator message (rfind at 0) and must carry no ORA-
    // code at all.
    EXPECT_EQ(translated.rfind("Registro já existente", 0), 0u) << translated;
    EXPECT_EQ(translated.find("ORA-"), std::string::npos) << translated;

    // Application errors (ORA-20xxx) keep only their own text and lose the ORA-06512 trace. Known
    // codes become operator messages, with the object name unquoted. An unknown code keeps its
    // message without the code, text with no ORA code passes unchanged, and blank input gets the
    // generic message.
    const struct {
        const char *raw;
        const char *expected;
    } cases[] = {
        {"ORA-20101: A etiqueta 12 não pode ser excluída.\nORA-06512: at line 1",
         "A etiqueta 12 não pode ser excluída."},
        {"ORA-01400: cannot insert NULL into (\"ORVEK_PCP\".\"LOTE_ENTRADA\".\"PESO\")",
         "Campo obrigatório não informado (ORVEK_PCP.LOTE_ENTRADA.PESO)."},
        {"ORA-02291: integrity constraint (ORVEK_PCP.FK_LOTE_ENTRADA_PRODUTO) violated - parent key not found",
         "Registro relacionado não encontrado: informe um valor que exista no cadastro "
         "(ORVEK_PCP.FK_LOTE_ENTRADA_PRODUTO)."},
        {"ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired",
         "O registro está em uso por outro usuário ou estação. Aguarde alguns instantes e tente novamente."},
        {"ORA-03001: unimplemented feature: CONNECT BY",
         "Operação não suportada pelo banco de dados (unimplemented feature: CONNECT BY). "
         "Entre em contato com o suporte técnico."},
        {"ORA-00923: FROM keyword not found where expected\nORA-06512: at line 1",
         "FROM keyword not found where expected"},
        {"Sequence ORVEK_PCP.SQ_X não existe!", "Sequence ORVEK_PCP.SQ_X não existe!"},
        {"   ", "Ocorreu um erro não identificado. Entre em contato com o suporte técnico."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(text("select orvek.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", Value::text(c.raw)}}),
                  c.expected)
            << c.raw;
    }
    // NULL gets the same generic message as blank text.
    EXPECT_EQ(text("select orvek.pkg_erro.mensagem_erro(NULL) from dual"),
              "Ocorreu um erro não identificado. Entre em contato com o suporte técnico.");
}

TEST_F(Packages, AccountingInconsistenciesAreReportedAndClearedPerUser)
{
    // This session registers two rows and the second user one; each user's rows stay pending until
    // that user writes or clears them.
    auto other = otherUser("ESTACAO2");
    const std::string registra =
        "BEGIN ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(1, 'K1', 'NF', '123', :d); END;";
    exec(registra, {{"d", Value::text("Conta contábil não parametrizada")}});
    exec(registra, {{"d", Value::text("Centro de custo inativo")}});
    other->execute(registra, {{"d", Value::text("de outra estação")}});

    // Writing moves only this user's pending rows, two of the three.
    exec("BEGIN  ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(number("SELECT COUNT(*) FROM ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO"), 2);
    EXPECT_EQ(text("SELECT DESCRICAO_ERRO FROM ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO ORDER BY DESCRICAO_ERRO"),
              "Centro de custo inativo");
    // DATA is the session clock at writing time, compared with agora as a number.
    EXPECT_EQ(number("SELECT DATA FROM ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE ROWNUM = 1"), agora);

    // zera clears this user's pending rows and the DELETE in the same block empties the written
    // table, so the next write must find nothing to write.
    exec("BEGIN  ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
         "DELETE ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(number("SELECT COUNT(*) FROM ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    exec("BEGIN ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA; END;");
    EXPECT_EQ(number("SELECT COUNT(*) FROM ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0) << "pending rows cleared";
    EXPECT_EQ(number("SELECT COUNT(*) FROM ORVEK_FIS.INCONSISTENCIA_PENDENTE"), 1) << "the other user's row stays";

    // A NULL description is refused with ORA-20010.
    failure([&] { exec(registra, {{"d", Value::null()}}); }, 20010);
}

TEST_F(Packages, LayoutUseDateAndScalePort)
{
    exec("INSERT INTO ORVEK_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO) VALUES (7, 'Caixa padrão')");
    // The call text mixes spaces, newlines and lower case, as the station sends it, and must still
    // parse; it stamps the clock on the existing layout.
    exec(" begin \n   orvek_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); \n end; ",
         {{"id_layout_exp", Value::real(7)}});
    EXPECT_EQ(number("SELECT DATA_ULTIMA_UTILIZACAO FROM ORVEK_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 7"), agora);
    // An unknown layout id raises ORA-20020 instead of updating nothing.
    failure([&] { exec("BEGIN ORVEK_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO(8); END;"); }, 20020);

    // Scale, parameter and item rows are created parent-first so item 4 refers to parameter 3 and
    // scale 1.
    exec("INSERT INTO ORVEK_PCP.BALANCA (ID_BALANCA, NOME_MODELO_BALANCA) VALUES (1, 'TOLEDO')");
    exec("INSERT INTO ORVEK_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO) "
         "VALUES (3, 1, 'ESTACAO01')");
    exec("INSERT INTO ORVEK_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, ID_PARAMETRO_BALANCA, ID_BALANCA, "
         "DESCRICAO_BALANCA, PORTA) VALUES (4, 3, 1, 'Balança 1', 'COM3')");
    exec("begin ORVEK_PCP.pkg_parametro_balanca_item.setar_porta_serial_balanca(:p_id_parametro_balanca_item, "
         ":p_porta); end;",
         {{"p_id_parametro_balanca_item", Value::real(4)}, {"p_porta", Value::text("com7")}});
    // The port is stored upper-cased, so 'com7' reads back as 'COM7'.
    EXPECT_EQ(text("SELECT PORTA FROM ORVEK_PCP.PARAMETRO_BALANCA_ITEM WHERE ID_PARAMETRO_BALANCA_ITEM = 4"), "COM7");
    // An unknown item id and a blank port are both refused with ORA-20030.
    failure([&] { exec("BEGIN ORVEK_PCP.PKG_PARAMETRO_BALANCA_ITEM.SETAR_PORTA_SERIAL_BALANCA(5, 'COM1'); END;"); },
            20030);
    failure([&] { exec("BEGIN ORVEK_PCP.PKG_PARAMETRO_BALANCA_ITEM.SETAR_PORTA_SERIAL_BALANCA(4, ' '); END;"); },
            20030);
}

TEST_F(Packages, OrderStatusFollowsItsLatestHoursPeriod)
{
    // substr cuts the status to 30 characters, as the station's query does.
    const std::string situacao =
        "SELECT substr(ORVEK_PCP.pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(:id_tabela_pcp),1,30) situacao "
        "FROM dual";
    const std::string historico = "SELECT ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(500) FROM DUAL";
    const Binds op{{"id_tabela_pcp", Value::real(500)}};
    EXPECT_EQ(text(situacao, op), "Não Iniciada");
    // With no period the raw history code is NULL, which text() shows as "<null>".
    EXPECT_EQ(text(historico), "<null>");

    const std::string periodo = "INSERT INTO ORVEK_PCP.HISTORICO_HORAS_TABELA_PCP (ID_HISTORICO_HORAS_TABELA_PCP, "
                                "ID_TABELA_PCP, SITUACAO, DATA_INICIO, DATA_FIM) VALUES (:id, 500, :s, :ini, :fim)";
    // Each step inserts a period that both starts later than the one before and has a higher id,
    // so it becomes the latest. Open A or S reads 'Iniciada', open P reads 'Parada', and a period
    // with an end date reads 'Interrompida'. Start offsets are fractions of a day: 0.2 is 4.8
    // hours before agora.
    const struct {
        int id;
        const char *situacao;
        double inicio;
        Value fim;
        const char *expected;
    } steps[] = {
        {1, "A", agora - 0.2, Value::null(), "Iniciada"},
        {2, "P", agora - 0.1, Value::null(), "Parada"},
        {3, "S", agora - 0.05, Value::null(), "Iniciada"},
        {4, "A", agora - 0.01, Value::date(agora), "Interrompida"},
    };
    for (const auto &st : steps) {
        exec(periodo, {{"id", Value::integer(st.id)},
                       {"s", Value::text(st.situacao)},
                       {"ini", Value::date(st.inicio)},
                       {"fim", st.fim}});
        EXPECT_EQ(text(situacao, op), st.expected) << "after period " << st.id;
        // situacao_historico returns the raw code of the period just inserted.
        EXPECT_EQ(text(historico), st.situacao);
    }

    // As the order searches use it, next to the order's own columns.
    exec("UPDATE ORVEK_PCP.HISTORICO_HORAS_TABELA_PCP SET DATA_FIM = NULL WHERE ID_HISTORICO_HORAS_TABELA_PCP = 4");
    // With period 4 reopened, order 500 passes both filters, so both functions also work row by
    // row inside a WHERE clause.
    EXPECT_EQ(number("SELECT COUNT(*) FROM ORVEK_PCP.TABELA_PCP t WHERE "
                     "ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.situacao_tabela_pcp(t.id_tabela_pcp) = 'Iniciada' "
                     "AND ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.situacao_historico(t.id_tabela_pcp) IN ('S','A')"),
              1);
    // A closed order reads 'Encerrada' whatever its periods say.
    exec("UPDATE ORVEK_PCP.TABELA_PCP SET SITUACAO = 'C', DATA_ENCERRAMENTO = SYSDATE WHERE ID_TABELA_PCP = 500");
    EXPECT_EQ(text(situacao, op), "Encerrada");
    // An unknown order raises ORA-20040.
    failure([&] { exec(situacao, {{"id_tabela_pcp", Value::real(999)}}); }, 20040);
}

TEST_F(Packages, OrderVisibleOnlyInsideTheLineShifts)
{
    const std::string visivel = "SELECT ORVEK_PCP.pkg_linha_producao.visualizaOpTurno(500, 10, 'I') FROM DUAL";
    // With no shift rows the order is visible at the default clock time.
    EXPECT_EQ(number(visivel), 1) << "a line without shifts produces at any time";

    exec(
        "INSERT INTO ORVEK_PCP.LINHA_PRODUCAO_TURNO (ID_LINHA_PRODUCAO_TURNO, ID_LINHA_PRODUCAO, HORA_INICIO, HORA_FIM) "
        "VALUES (1, 10, '06:00', '14:00')");
    // This second shift crosses midnight, from 22:00 to 02:00.
    exec(
        "INSERT INTO ORVEK_PCP.LINHA_PRODUCAO_TURNO (ID_LINHA_PRODUCAO_TURNO, ID_LINHA_PRODUCAO, HORA_INICIO, HORA_FIM) "
        "VALUES (2, 10, '22:00', '02:00')");
    // Start is inclusive and end exclusive: 06:00 and 13:59 lie inside the first shift but 14:00
    // does not, and 23:30 and 01:59 lie inside the night shift but 02:00 does not. 21:59 and 05:59
    // lie in neither.
    const struct {
        int hora, minuto;
        double expected;
    } cases[] = {{6, 0, 1}, {13, 59, 1}, {14, 0, 0}, {21, 59, 0}, {23, 30, 1}, {1, 59, 1}, {2, 0, 0}, {5, 59, 0}};
    for (const auto &c : cases) {
        // Assigning agora moves the session clock, because the fixture's clock lambda reads it on
        // every call.
        agora = engine::encodeDateTime(2026, 3, 10, c.hora, c.minuto);
        EXPECT_EQ(number(visivel), c.expected) << c.hora << ":" << c.minuto;
    }
    exec("UPDATE ORVEK_PCP.LINHA_PRODUCAO_TURNO SET ATIVO = 0");
    EXPECT_EQ(number(visivel), 1) << "inactive shifts do not restrict";

    // Shift 1 is active again with the end hour '25:00'; while it is, both the 'I' call and the
    // 'X' call raise ORA-20045.
    exec("UPDATE ORVEK_PCP.LINHA_PRODUCAO_TURNO SET ATIVO = 1, HORA_FIM = '25:00' WHERE ID_LINHA_PRODUCAO_TURNO = 1");
    failure([&] { exec(visivel); }, 20045);
    failure([&] { exec("SELECT ORVEK_PCP.PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO(500, 10, 'X') FROM DUAL"); }, 20045);
}

TEST_F(Packages, OrderClosesOnlyWhenEveryItemIsConcluded)
{
    // The block commits after closing, as the station's block does.
    const std::string encerra = "begin ORVEK_PCP.pkg_tabela_pcp.encerra_ordem_producao(:id_tabela_pcp); commit; end;";
    // An open period started one day before agora; closing must end it.
    exec("INSERT INTO ORVEK_PCP.HISTORICO_HORAS_TABELA_PCP (ID_HISTORICO_HORAS_TABELA_PCP, ID_TABELA_PCP, SITUACAO, "
         "DATA_INICIO) VALUES (1, 500, 'A', :ini)",
         {{"ini", Value::date(agora - 1)}});
    exec("update ORVEK_PCP.item_tabela_pcp set situacao = 'C' where id_item_tabela_pcp = 501");
    // With only item 501 concluded, the order stays 'A' and gets no closing date.
    exec(encerra, {{"id_tabela_pcp", Value::real(500)}});
    EXPECT_EQ(text("SELECT SITUACAO FROM ORVEK_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 500"), "A");
    EXPECT_TRUE(value("SELECT DATA_ENCERRAMENTO FROM ORVEK_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 500").isNull());

    exec("update ORVEK_PCP.item_tabela_pcp set situacao = 'C' where id_item_tabela_pcp = 502");
    // Once both items are 'C', closing sets the order to 'C' and stamps agora both as its closing
    // date and as the open period's end.
    exec(encerra, {{"id_tabela_pcp", Value::real(500)}});
    EXPECT_EQ(text("SELECT SITUACAO FROM ORVEK_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 500"), "C");
    EXPECT_EQ(number("SELECT DATA_ENCERRAMENTO FROM ORVEK_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 500"), agora);
    EXPECT_EQ(
        number("SELECT DATA_FIM FROM ORVEK_PCP.HISTORICO_HORAS_TABELA_PCP WHERE ID_HISTORICO_HORAS_TABELA_PCP = 1"),
        agora);

    // An order without items never closes by itself.
    exec("INSERT INTO ORVEK_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DESCRICAO, ID_LINHA_PRODUCAO) "
         "VALUES (600, 1, 'OP vazia', 10)");
    // An order with no items stays 'A', and an unknown id raises ORA-20040.
    exec(encerra, {{"id_tabela_pcp", Value::real(600)}});
    EXPECT_EQ(text("SELECT SITUACAO FROM ORVEK_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 600"), "A");
    failure([&] { exec(encerra, {{"id_tabela_pcp", Value::real(601)}}); }, 20040);
}

TEST_F(Packages, GrossWeightAddsThePackagingOfTheBox)
{
    // Box 0.5 kg, collective 0.1 kg, 0.02 kg per piece, 10 pieces per box.
    const struct {
        // Bound in the order liquido, pecas, volumes, taraOrdem, matching the function's last four
        // arguments after the product.
        Value liquido, pecas, volumes, taraOrdem;
        double expected;
    } cases[] = {
        {Value::integer(0), Value::integer(5), Value::integer(1), Value::integer(0), 0.7},
        {Value::integer(0), Value::null(), Value::integer(1), Value::integer(0), 0.8},
        {Value::integer(0), Value::integer(5), Value::integer(1), Value::real(0.8), 1.0},
        {Value::real(10), Value::integer(0), Value::integer(2), Value::null(), 11.2},
    };
    for (const auto &c : cases) {
        // A tare of 0 uses the 0.5 kg box: 0.5 + 0.1 + 5 × 0.02 = 0.7. NULL pieces count as the 10
        // per box: 0.5 + 0.1 + 0.2 = 0.8. A positive order tare replaces the box: 0.8 + 0.1 + 0.1
        // = 1.0. Two volumes with no pieces add 2 × (0.5 + 0.1) to 10.
        EXPECT_DOUBLE_EQ(number("SELECT ORVEK_VEN.peso_bruto_produto(100, :l, :p, :v, :t) FROM DUAL",
                                {{"l", c.liquido}, {"p", c.pecas}, {"v", c.volumes}, {"t", c.taraOrdem}}),
                         c.expected);
    }
    // The tare query of the station: packaging tare without the box.
    exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET TARA_ORDEM_PRODUCAO = 0.8 WHERE ID_ITEM_TABELA_PCP = 501");
    // The order tare of 0.8 replaces the box and is then subtracted, leaving collective plus
    // pieces: 0.1 + 5 × 0.02 = 0.2.
    EXPECT_DOUBLE_EQ(number("SELECT ORVEK_VEN.peso_bruto_produto(p.sequencial_produto, 0, :p_qtd_pc, 1, "
                            "i.tara_ordem_producao) - i.tara_ordem_producao "
                            "FROM ORVEK_VEN.PRODUTO p JOIN ORVEK_PCP.ITEM_TABELA_PCP i "
                            "ON i.sequencial_produto = p.sequencial_produto WHERE i.id_item_tabela_pcp = 501",
                            {{"p_qtd_pc", Value::integer(5)}}),
                     0.2);
    // An unknown product and a negative piece count are both refused with ORA-20050.
    failure([&] { exec("SELECT ORVEK_VEN.PESO_BRUTO_PRODUTO(999, 0, 1, 1, 0) FROM DUAL"); }, 20050);
    failure([&] { exec("SELECT ORVEK_VEN.PESO_BRUTO_PRODUTO(100, 0, -1, 1, 0) FROM DUAL"); }, 20050);
}

} // namespace
} // namespace packagestest
