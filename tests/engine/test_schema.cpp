// The plant schema: it loads on a fresh database, every table, view and
// sequence the station uses exists, and its keys behave as the station's
// writes need.

#include "db/engine/engine.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::Session;
using engine::Value;

class SchemaTest : public ::testing::Test {
protected:
    // One plant database for the suite: a file, or a database of the server.
    static void SetUpTestSuite()
    {
        engine::setPasswordHashCost(engine::HashCost::Minimum);
        s_db = std::make_unique<testsupport::TestDatabase>();
        // When the helper reports the database unavailable or already failed, nothing is created
        // here; the check in SetUp then handles each test.
        if (!s_db->unavailable().empty() || !s_db->failure().empty())
            return;
        try {
            // The user and password given here are the ones open() logs in with, so the two must
            // change together.
            s_db->create("ORVEK", "schema-test");
        } catch (const engine::Error &e) {
            // An exception must not leave SetUpTestSuite, so the message is kept and SetUp fails
            // every test of the suite with it.
            s_failure = e.what();
        }
    }
    // Releases the one database shared by all tests of the suite, after the last of them.
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override
    {
        // This check runs before the failure assertion, so an unavailable database is dealt with
        // before the creation error is looked at.
        ESTACAO_REQUIRE_DATABASE(*s_db);
        ASSERT_EQ(s_failure, "") << "the plant schema did not load";
    }

    // Each call opens a new session on the shared database. Rows written by one test stay visible
    // to the tests that run after it.
    std::unique_ptr<Session> open() { return Session::open(s_db->target(), "ORVEK", "schema-test"); }

    static std::unique_ptr<testsupport::TestDatabase> s_db;
    static std::string s_failure;
};

std::unique_ptr<testsupport::TestDatabase> SchemaTest::s_db;
std::string SchemaTest::s_failure;

// Every table and view that the station's statements name, with a column
// each that they read or write.
TEST_F(SchemaTest, TablesAndViewsExist)
{
    // Each pair is a qualified table or view and one column. VW_ETIQUETA_CAIXA is checked through
    // the same query as the tables.
    const char *const objects[][2] = {
        {"ORVEK.ORVEK_SESSION", "C_VALUE"},
        {"ORVEK.CLAUSULA_IN", "CARACTER"},
        {"ORVEK.CONFIG_ORVEK", "PERMITE_DATA_ABATE_IMPRES_ETQ"},
        {"ORVEK_FIS.EMPRESA", "SIF"},
        {"ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO", "DESCRICAO_ERRO"},
        {"ORVEK_FIN.CLIENTE", "RAZAO_SOCIAL"},
        {"ORVEK_RH.FUNCIONARIO", "PERMITE_ALTERAR_LOTE_IMP_EQTA"},
        {"ORVEK_MAT.MATERIAL", "ID_LAYOUT_EXP"},
        {"ORVEK_MAT.TIPO_MOVIMENTACAO", "CODIGO_ESPECIE"},
        {"ORVEK_MAT.HISTORICO_BLOQUEIO_MATERIAL", "TIPO"},
        {"ORVEK_MAT.ALMOXARIFADO", "CODIGO_ALMOXARIFADO"},
        {"ORVEK_MAT.PARAMETRO_MATERIAIS", "DIAS_FUTUROS_ESTOQUE"},
        {"ORVEK_MAT.ENDERECO_ALMOXARIFADO", "ID_CAMARA"},
        {"ORVEK_VEN.PRODUTO", "UTILIZA_PRE_PESAGEM"},
        {"ORVEK_VEN.PRODUTO_EAN", "CODIGO_EAN"},
        {"ORVEK_VEN.PRODUTO_PCP", "DESCRICAO"},
        {"ORVEK_VEN.EMBALAGEM", "PESO_EMBALAGEM_PLASTICA"},
        {"ORVEK_VEN.LINHA", "ORIGEM"},
        {"ORVEK_VEN.LAYOUT_EXP", "LAYOUT_ETIQUETA_600DPI"},
        {"ORVEK_VEN.LAYOUT_EXP_REGISTRO", "FIXO"},
        {"ORVEK_VEN.LAYOUT_EXP_CAMPO", "ELIMINA_ESPACO_VAZIO"},
        {"ORVEK_VEN.LAYOUT_EXP_GRF", "ID_PACOTE_GRF"},
        {"ORVEK_VEN.ORDEM_VENDA", "ID_DESTINO_ABATE"},
        {"ORVEK_VEN.RECEPCAO_PRODUTO", "DATA_RECEPCAO"},
        {"ORVEK_PEC.LOTE_ABATE", "SEQUENCIA"},
        {"ORVEK_PEC.DESTINO_ABATE", "LOTE_ABATE_TESTEIRA"},
        {"ORVEK_PEC.PARAMETROS", "HABILITADO_UE"},
        {"ORVEK_PEC.PESAGEM_DESOSSA", "PESAGEM_GERADA_PROCESSO_AUTOM"},
        {"ORVEK_PEC.CARCACA_PESAGEM", "ID_ITEM_TABELA_PCP"},
        {"ORVEK_PEC.REGISTRO_ABATE", "USUARIO_SEGUNDA_VIA"},
        {"ORVEK_PEC.ENTRADA_DESOSSA_RETORNO", "PESO_RETORNO"},
        {"ORVEK_PEC.ORDEM_COMPRA_GADO", "DATA"},
        {"ORVEK_PCP.PARAMETROS", "QUANTIDADE_MAX_ETIQ_MULTIPLA"},
        {"ORVEK_PCP.LINHA_PRODUCAO", "CONFIRMAR_PECAS_SECUNDARIA"},
        {"ORVEK_PCP.USUARIO_LINHA_PRODUCAO", "USUARIO"},
        {"ORVEK_PCP.PROCESSO", "DESCRICAO"},
        {"ORVEK_PCP.LINHA_PRODUCAO_PROCESSO", "PESAGEM_SAIDA"},
        {"ORVEK_PCP.LOCAL_PRODUCAO", "DESCRICAO"},
        {"ORVEK_PCP.LOCAL_PRODUCAO_USUARIO", "ID_PARAMETROS"},
        {"ORVEK_PCP.PARAMETRO_USUARIO_ESTORNO", "FORMA_LEITURA"},
        {"ORVEK_PCP.PARAMETRO_BALANCA", "EQUIP_CLAS_TAMANHO_PCM"},
        {"ORVEK_PCP.PARAMETRO_BALANCA_ITEM", "DETECTAR_PORTA_SERIAL"},
        {"ORVEK_PCP.BALANCA", "ROTINA"},
        {"ORVEK_PCP.LINHA_PRODUCAO_PROC_TERMINAL", "TIPO"},
        {"ORVEK_PCP.LINHA_PROC_TERMINAL_PRODUTO", "ID_LINHA_PRODUCAO_PROC_TERM"},
        {"ORVEK_PCP.PARAMETRO_NUMERO_ETIQUETA", "FORMATO_NUMERO_CAIXA"},
        {"ORVEK_PCP.PARAMETRO_CODIGO_BARRAS", "CAMPO_CHAVE"},
        {"ORVEK_PCP.ITEM_PARAMETRO_CODIGO_BARRAS", "COLUNA_RELACIONADA"},
        {"ORVEK_PCP.PARAMETRO_LOTE", "RETORNO_MATERIA_PRIMA"},
        {"ORVEK_PCP.PARAMETRO_LOTE_USUARIO", "USUARIO"},
        {"ORVEK_PCP.TABELA_PCP", "DATA_PROGRAMACAO"},
        {"ORVEK_PCP.HISTORICO_HORAS_TABELA_PCP", "DATA_FIM"},
        {"ORVEK_PCP.ITEM_TABELA_PCP", "IMPRIMIR_DATA_ABATE_REPROCESSO"},
        {"ORVEK_PCP.ORDEM_PRODUCAO", "ID_RECEPCAO_ITEM_RASTREADO"},
        {"ORVEK_PCP.ORDEM_PRODUCAO_LOTE", "ID_LOTE_ABATE"},
        {"ORVEK_PCP.LOTE_ENTRADA", "ID_RASTREIO_ORIGEM"},
        {"ORVEK_PCP.LOTE_ENTRADA_LOTE_ABATE", "QUANTIDADE_PECA"},
        {"ORVEK_PCP.SEGUNDA_VIA", "ESTACAO"},
        {"ORVEK_PCP.PRATELEIRA", "CORREDOR"},
        {"ORVEK_PCP.ITEM_PRATELEIRA", "ORDEM"},
        {"ORVEK_PCP.ETIQUETA_INTERNA", "CODIGO_BARRA"},
        {"ORVEK_PCP.PRE_ETIQUETA", "DATA_COLETA_AMOSTRA"},
        {"ORVEK_PCP.PRODUCAO_AUTOMATICA", "STRING_PLC"},
        {"ORVEK_PCP.PALLET", "TARA_CANTONEIRA"},
        {"ORVEK_PCP.CONTROLE_PARADA_PRODUCAO", "ID_CATEGORIA_PARADA_MOTIVO"},
        {"ORVEK_PCP.CATEGORIA_PARADA", "DESCRICAO"},
        {"ORVEK_PCP.CATEGORIA_PARADA_MOTIVO", "ID_CATEGORIA_PARADA"},
        {"ORVEK_PCP.MOTIVO_ESTORNO_PRODUCAO", "ID_MOTIVO_ESTORNO"},
        {"ORVEK_PCP.MOTIVO_SEGUNDA_VIA", "ID_MOTIVO_SEGUNDA_VIA"},
        {"ORVEK_PCP.RECIPIENTE_INDUSTRIAL", "CODIGO"},
        {"ORVEK_PCP.CONTRATO", "DESCRICAO"},
        {"ORVEK_PCP.PARAMETROS_PRODUTO_RETORNO", "ID_TIPO_PECA_RETORNO"},
        {"ORVEK_PCP.RECEPCAO_ITEM_RASTREADO", "IGNORAR_RECEPCAO"},
        {"ORVEK_PCP.SAIDA_PRODUCAO_PROCESSOS", "ID_ITEM_TABELA_PCP_ORIGEM"},
        {"ORVEK_PCP.FICHA_TECNICA_ITEM", "ESPECIE"},
        {"ORVEK_PCP.GRUPO", "ID_FAMILIA"},
        {"ORVEK_PCP.FAMILIA", "DESCRICAO"},
        {"ORVEK_PCP.FAMILIA_MATERIA_PRIMA", "CODIGO_MATERIAL"},
        {"ORVEK_PCP.GRUPO_MATERIA_PRIMA", "CODIGO_MATERIAL"},
        {"ORVEK_PCP.PACOTE_GRF", "DESCRICAO"},
        {"ORVEK_PCP.ARQUIVOS_GRF", "ARQUIVO"},
        {"ORVEK_PCP.ARQUIVOS_GRF_IMPRESSAO", "PORTA_IMPRESSAO"},
        {"ORVEK_PCP.VW_ETIQUETA_CAIXA", "GS1_DADOS"},
    };
    // One session serves every probe.
    auto s = open();
    for (const auto &o : objects) {
        // Names the object and column in any failure, so the pair that broke can be told apart in
        // the loop.
        SCOPED_TRACE(std::string(o[0]) + "." + o[1]);
        // WHERE 1 = 0 returns no rows, so the query only checks that the object and column
        // resolve. EXPECT_NO_THROW keeps the loop going after a miss, so every missing name is
        // reported in one run.
        EXPECT_NO_THROW(s->execute(std::string("SELECT ") + o[1] + " FROM " + o[0] + " WHERE 1 = 0"));
    }
}

// The station's sequences draw above the ids a database is delivered with;
// the others start at 1.
TEST_F(SchemaTest, NamedSequencesExist)
{
    // Each entry pairs a sequence name with the value its first NEXTVAL must return on a newly
    // created database.
    const struct {
        const char *name;
        std::int64_t first;
    } sequences[] = {
        {"ORVEK_PCP.SQ_NUMERO_CAIXA", 1000},
        {"ORVEK_PCP.SQ_PALLET", 1000},
        {"ORVEK_PCP.SQ_CONTROLE_PARADA_PRODUCAO", 1000},
        {"ORVEK_PCP.SQ_LOTE_ENTRADA_LOTE_ABATE", 1000},
        {"orvek_pcp.sq_lote_entrada", 1000},
        {"ORVEK_PCP.sq_producao_automatica", 1000},
        {"ORVEK_PCP.SQ_ARQUIVOS_GRF_IMPRESSAO", 1},
    };
    auto s = open();
    for (const auto &q : sequences) {
        SCOPED_TRACE(q.name);
        // Each sequence is drawn exactly once in this test, so the first draw must equal its start
        // value, for example 1000 for SQ_PALLET and 1 for SQ_ARQUIVOS_GRF_IMPRESSAO.
        const auto r = s->execute(std::string("SELECT ") + q.name + ".NEXTVAL SEQUENCIAL FROM DUAL");
        // ASSERT rather than EXPECT: indexing rows[0] below needs the row to be there.
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0][0].asInteger(), q.first);
    }
}

// A box number is unique, but a box whose numbering failed is still recorded
// (without a number); a box points to an existing product.
TEST_F(SchemaTest, BoxNumbersAreUniqueAndBoxesPointToTheirProduct)
{
    auto s = open();
    // Product 1 is the parent of every box below. Product 99 is never inserted, so it cannot be a
    // parent.
    s->execute(
        "INSERT INTO ORVEK_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, 101, 'PERNIL')");
    const std::string insert =
        "INSERT INTO ORVEK_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO) "
        "VALUES (:ID, :NUMERO_CAIXA, :PRODUTO, 10.5)";
    // A null numero binds NULL for NUMERO_CAIXA. The id is always given explicitly, so no sequence
    // is drawn.
    auto box = [&](std::int64_t id, const char *numero, std::int64_t produto) {
        s->execute(insert, {{"ID", Value::integer(id)},
                            {"NUMERO_CAIXA", numero ? Value::text(numero) : Value::null()},
                            {"PRODUTO", Value::integer(produto)}});
    };
    box(1, "000000101", 1);
    // Boxes 2 and 3 both have a NULL number and must both be accepted: the unique key on the
    // number lets any number of NULLs through.
    box(2, nullptr, 1);
    box(3, nullptr, 1);
    try {
        // Box 4 repeats box 1's number, so it must fail with code 1 and name the key
        // UK_LOTE_ENTRADA_CAIXA.
        box(4, "000000101", 1);
        ADD_FAILURE() << "a box number was recorded twice";
    } catch (const engine::Error &e) {
        EXPECT_EQ(e.oraCode(), 1);
        EXPECT_NE(std::string(e.what()).find("UK_LOTE_ENTRADA_CAIXA"), std::string::npos) << e.what();
    }
    try {
        // The number is new, but product 99 does not exist, so the foreign key fails with code
        // 2291.
        box(5, "000000105", 99);
        ADD_FAILURE() << "a box of an unknown product was recorded";
    } catch (const engine::Error &e) {
        EXPECT_EQ(e.oraCode(), 2291) << e.what();
    }
    // Recording a box fills its issue moment and creator.
    const auto r = s->execute("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE DATA_ETIQUETA IS NOT NULL "
                              "AND USUARIO_CRIACAO = 'ORVEK'");
    // Boxes 1, 2 and 3 were stored and boxes 4 and 5 left nothing, so the count is 3. The insert
    // sets neither DATA_ETIQUETA nor USUARIO_CRIACAO, so the schema fills them in, with the
    // session user ORVEK.
    EXPECT_EQ(r.rows.at(0).at(0).asInteger(), 3);
}

} // namespace
