// Which layouts a product prints in its order: the item's, else its material's.

#include "db/connection.h"
#include "db/engine/demo.h"
#include "labels/layout_produto.h"
#include "tests/support/demo_database.h"
#include "tests/support/offscreen_app.h"

#include <gtest/gtest.h>

using namespace labels;

namespace {

TEST(LayoutProduto, ItemDaOrdemSenaoMaterial)
{
    // The connection is opened on a fresh demo database before any lookup, because
    // BuscaLayoutImpressao and buscaLayoutImpressaoSecundario take only the product and the order,
    // so each run starts from the demo rows.
    db::Connection conexao{QStringLiteral("Data_Base")};
    conexao.open(QString::fromStdString(testsupport::freshDemoDatabase()), QString::fromLatin1(engine::demo::kErpUser),
                 QString::fromLatin1(engine::demo::kErpPassword));
    const QVariant produto(101), ordem(1);

    // Item 1 (product 101, order 1) names no layout: its material's.
    TLayoutProduto r = BuscaLayoutImpressao(produto, ordem);
    EXPECT_EQ(r.idLayout, 1);
    EXPECT_FALSE(r.inativo);
    // With no secondary layout on the item, the secondary lookup yields 0 rather than falling back
    // to the material.
    EXPECT_EQ(buscaLayoutImpressaoSecundario(produto, ordem), 0);

    conexao.execute("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET ID_LAYOUT_EXP = 5, ID_LAYOUT_EXP_SECUNDARIO = 2 "
                    "WHERE ID_ITEM_TABELA_PCP = 1");
    EXPECT_EQ(BuscaLayoutImpressao(produto, ordem).idLayout, 5);
    EXPECT_EQ(buscaLayoutImpressaoSecundario(produto, ordem), 2);
    EXPECT_EQ(BuscaLayoutImpressao(produto, QVariant(99)).idLayout, 1) << "another order: the material's";

    // An inactive secondary layout prints nothing; an inactive material layout is flagged.
    conexao.execute("UPDATE ORVEK_VEN.LAYOUT_EXP SET ATIVO = 0 WHERE ID_LAYOUT_EXP IN (1, 2)");
    // Layout 2, the item's secondary, is now inactive, so 0 comes back instead of 2.
    EXPECT_EQ(buscaLayoutImpressaoSecundario(produto, ordem), 0);
    r = BuscaLayoutImpressao(produto, QVariant(99));
    EXPECT_EQ(r.idLayout, 1);
    // The material's layout is still returned with its id; only the inactive flag tells the caller
    // it cannot be used.
    EXPECT_TRUE(r.inativo);
    EXPECT_EQ(MensagemLayoutInativo(r.idLayout),
              QStringLiteral(
                  "Layout (1) encontra-se Inativo! Alterar o layout no Produto Origem para prosseguir com a copia!"));
    // A product absent from the demo data yields layout 0, not an exception.
    EXPECT_EQ(BuscaLayoutImpressao(QVariant(999999), ordem).idLayout, 0);
}

} // namespace
