// The station's core below the window: what the login hands it, and the one
// call that runs a statement with its binds.

#include "tests/station/estacao_fixture.h"

#include "station/core/consulta.h"
#include "station/core/contexto.h"

namespace {

using namespace station::core;

// Adds nothing to EstacaoTest; the tests use its login, database and query helpers as they are.
class NucleoTest : public estacaotest::EstacaoTest {};

TEST_F(NucleoTest, TheLoginHandsItsChoicesOver)
{
    abreLogin(2); // DESOSSA POR ETAPAS: a line that works in stages
    // The printer port is whatever text stands in the combo's edit when Contexto is read, so it
    // has to be set before the call.
    l->ComboBox1->setEditText(QStringLiteral("10.0.0.7:9100"));
    const ContextoEstacao c = l->Contexto();

    EXPECT_TRUE(c.temLinha);
    EXPECT_EQ(c.usuario, "ORVEK");
    EXPECT_EQ(c.linha.ID_LINHA_PRODUCAO, 2);
    EXPECT_EQ(c.linha.CODIGO_EMPRESA, 1);
    EXPECT_EQ(c.linha.DESCRICAO, "DESOSSA POR ETAPAS");
    EXPECT_EQ(c.linha.CODIGO_FABRICA, "001");
    EXPECT_EQ(c.linha.PERMITE_SELECIONAR_OP, 1);
    EXPECT_TRUE(c.ModoProcesso());
    EXPECT_EQ(c.origem, "D");
    // Only checks that some process was picked, since its id depends on the seeded data.
    EXPECT_NE(c.processo.ID_PROCESSO, 0) << "the line's first process";
    EXPECT_EQ(c.portaImpressora, "10.0.0.7:9100");

    // A switch the line leaves unset is not "off": the order list reads NULL as every order.
    exec("UPDATE ORVEK_PCP.LINHA_PRODUCAO SET PERMITE_SELECIONAR_OP = NULL WHERE ID_LINHA_PRODUCAO = 1");
    // The login is opened again so the row written by the UPDATE is read afresh.
    abreLogin(1);
    // NULL reaches the context as an empty optional, not as 0.
    EXPECT_FALSE(l->Contexto().linha.PERMITE_SELECIONAR_OP.has_value());
    EXPECT_FALSE(l->Contexto().ModoProcesso());
}

TEST_F(NucleoTest, StatementsBindTheirValuesAndRowsReadByColumn)
{
    const QString sql = QStringLiteral("SELECT /*PRG# 4902*/ :TEXTO TEXTO, :NUMERO * 2 DOBRO, :NADA NADA,"
                                       " TO_DATE('25/12/2026', 'DD/MM/YYYY') DIA FROM DUAL");
    // Each bind pairs a name without its colon with a value; db::Value() binds NULL, and the
    // leading zeros of "000001000" must survive.
    const Binds binds{{QStringLiteral("TEXTO"), db::fromQString(QStringLiteral("000001000"))},
                      {QStringLiteral("NUMERO"), db::Value::real(1.5)},
                      {QStringLiteral("NADA"), db::Value()}};
    const std::optional<Registro> r = Primeiro(sql, binds);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->texto(u"TEXTO"), "000001000") << "a bound text stays text";
    // Worked: NUMERO 1.5 times 2 gives DOBRO 3.0.
    EXPECT_DOUBLE_EQ(r->real(u"dobro"), 3.0) << "columns are found without regard to case";
    EXPECT_TRUE(r->nulo(u"NADA"));
    EXPECT_FALSE(r->variante(u"NADA").isValid());
    // A NULL column reads as an invalid variant, and as 0 through real.
    EXPECT_EQ(r->real(u"NADA"), 0);
    EXPECT_EQ(db::dateToString(r->data(u"DIA")), "25/12/2026");
    // An unknown column is not an error: it reads as null.
    EXPECT_TRUE(r->nulo(u"NAO_EXISTE"));

    const Registros linhas =
        Executa(QStringLiteral("SELECT ID_LINHA_PRODUCAO FROM ORVEK_PCP.LINHA_PRODUCAO WHERE TIPO_PROCESSO = :TIPO"
                               " ORDER BY ID_LINHA_PRODUCAO"),
                {{QStringLiteral("TIPO"), db::fromQString(QStringLiteral("E"))}});
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas.front().inteiro(u"ID_LINHA_PRODUCAO"), 3);
    // A query without rows gives an empty optional instead of failing.
    EXPECT_FALSE(Primeiro(QStringLiteral("SELECT 1 FROM DUAL WHERE 1 = 0")));

    // ExecutaComando returns the number of rows changed: the IN list names two lines, so 2.
    EXPECT_EQ(ExecutaComando(QStringLiteral("UPDATE ORVEK_PCP.LINHA_PRODUCAO SET CODIGO_FABRICA = :F"
                                            " WHERE ID_LINHA_PRODUCAO IN (1, 2)"),
                             {{QStringLiteral("F"), db::fromQString(QStringLiteral("009"))}}),
              2);
    // Read back outside the core, to show that the bound value reached the table.
    EXPECT_EQ(um("SELECT CODIGO_FABRICA FROM ORVEK_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = 2").asText(), "009");
}

} // namespace
