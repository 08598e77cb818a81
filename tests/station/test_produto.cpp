// The product of the box on the station's core alone: started on a line,
// production started, a product entered with the one entry call, and the
// station armed for weighing with what the window shows for it; a product the
// station cannot label is refused through the operator.

#include "tests/station/nucleo_fixture.h"

#include "station/core/entrada.h"
#include "station/core/lotes.h"
#include "station/core/pesagem.h"
#include "station/core/taras.h"

namespace {

using estacaotest::OperadorGravado;

class ProdutoNucleoTest : public estacaotest::NucleoTest {
protected:
    // Line 1 started and in production (F1), as the window leaves it before a product.
    station::core::Estacao &produzindo()
    {
        station::core::Estacao &e = inicia(1);
        e.IniciaProducao();
        operador.limpa();
        return e;
    }
};

TEST_F(ProdutoNucleoTest, Product101IsArmedForWeighingInItsOrder)
{
    station::core::Estacao &e = produzindo();
    EXPECT_EQ(e.Operacao, "PR");
    EXPECT_TRUE(e.producao);

    e.EntraProduto(QStringLiteral("101"));

    EXPECT_TRUE(operador.mensagens.empty()) << operador.ultima().texto.toStdString();
    // Item 1 of the line's order 1.
    EXPECT_EQ(e.entrada().codigoProduto, "101");
    EXPECT_EQ(e.ordens().IdOrdemAtual(), 1);
    ASSERT_TRUE(e.ordens().temDetalhes);
    EXPECT_EQ(db::toQString(e.ordens().detalhes.CODIGO_PRODUTO), "101");
    EXPECT_EQ(e.descricaoProduto(), e.ordens().detalhes.DESCRICAO) << "the banner shows it";
    EXPECT_EQ(e.ordens().detalhes.ID_ITEM_TABELA_PCP.asInteger(), 1);
    // 1 to 6 pieces, a box of 4; the weight limits from its gross weight.
    EXPECT_EQ(e.entrada().pecas(), 4);
    EXPECT_DOUBLE_EQ(e.taras().peso_maximo, 20.8 * 1.7);
    EXPECT_DOUBLE_EQ(e.taras().peso_minimo, 20.8 * 0.7);
    // The lot of the item.
    EXPECT_EQ(e.lotes().lote().numero, "1");
    EXPECT_EQ(e.lotes().lote().descricao, "PRODUCAO DESOSSA");
    // The tares, shown on the weights panel; the weighing armed.
    EXPECT_DOUBLE_EQ(e.taras().p_tara, 0.8);
    EXPECT_EQ(e.pesagem().Mostrado().tara, devices::Peso::deGramas(800));
    EXPECT_TRUE(e.pesagem().pesagemAtiva);
    EXPECT_FALSE(e.pesagem().pesoPadrao);

    // Another line starts the box over: nothing shown, nothing armed.
    e.setContexto(contextoDaLinha(3));
    e.TrocaDeLinha();
    EXPECT_TRUE(e.descricaoProduto().isEmpty());
    EXPECT_TRUE(e.lotes().lote().numero.isEmpty());
    EXPECT_FALSE(e.pesagem().pesagemAtiva);
    EXPECT_EQ(e.ordens().IdOrdemAtual(), 0);
    EXPECT_TRUE(operador.mensagens.empty());
}

TEST_F(ProdutoNucleoTest, AProductTheStationCannotLabelIsRefused)
{
    struct Caso {
        const char *nome;
        const char *codigo;
        const char *sql; // what makes it unlabellable (none: the code itself)
        const char *mensagem;
        bool semLote; // a refused product empties the lot shown
    };
    const Caso casos[] = {
        {"an item no longer active", "106",
         "UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C' WHERE SEQUENCIAL_PRODUTO = 6",
         "Não existe Ordem de Produção ativa para o Produto 106!", false},
        {"a portioned label too short", "F123", nullptr, "Código de Barras de Porcionados inválido!", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.sql)
            exec(c.sql);
        station::core::Estacao &e = produzindo();
        e.EntraProduto(QString::fromUtf8(c.codigo));

        ASSERT_EQ(operador.mensagens.size(), 1u);
        EXPECT_EQ(operador.ultima().tipo, OperadorGravado::Tipo::MensagemOk);
        EXPECT_EQ(operador.ultima().texto, QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(e.ordens().temDetalhes);
        EXPECT_FALSE(e.pesagem().pesagemAtiva && e.ordens().IdOrdemAtual() != 0) << "nothing armed";
        EXPECT_EQ(e.lotes().lote().numero.isEmpty(), c.semLote);
    }
}

} // namespace
