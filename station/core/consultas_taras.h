#pragma once

// The statements of the box's tares: the product's packaging and the order
// item's tares, industrial containers and rods, the standard net weight and
// the product's shelves. Each binds its values and returns typed rows.

#include "db/value.h"

#include <QString>

#include <optional>
#include <vector>

namespace station::core {

// Q_Tara: the packaging of the product, overridden by the order item's tares.
struct LinhaTara {
    double UTILIZA_EMBALAGEM_PLASTICA = 0;
    double PESO_EMBALAGEM_PLASTICA = 0;
    double PESO_EMBALAGEM = 0; // the item's order tare when set, else the packaging's weight
    double QUANTIDADE_EMBALAGEM = 0;
    double EMBALAGEM_INDIVIDUAL = 0;
    double EMBALAGEM_COLETIVA = 0;
    double TARA_EMBALAGEM_PRG = 0; // the item's TARA_EMBALAGEM + TARA_ORDEM_PRODUCAO
    double TARA_EMBALAGEM = 0;
    double TARA_TOTAL = 0; // the packaging function's total tare for the pieces
};
// pecas: the piece count the packaging function weighs (NULL: none bound yet).
std::optional<LinhaTara> Tara(const db::Value &pecas, const db::Value &idItemTabelaPcp, const db::Value &codigoProduto);

// Whether the product goes in an industrial container, and the tare of one rod.
struct RecipienteDoProduto {
    qint64 UTILIZA_RECIPIENTE_INDUSTRIAL = 0;
    double TARA_VARA = 0;
};
std::optional<RecipienteDoProduto> RecipienteProduto(const QString &codigoProduto);

// Q_RecipienteIndustrial: every container (CODIGO, DESCRICAO, PESO,
// ID_RECIPIENTE_INDUSTRIAL), by code.
QString SqlRecipientesIndustriais();

// The container and rods of the line's last box of the product today.
struct UltimoRecipiente {
    db::Value ID_RECIPIENTE_INDUSTRIAL;
    double QTDE_VARA = 0;
};
std::optional<UltimoRecipiente> UltimoRecipienteDoDia(double idLinhaProducao, const QString &codigoProduto);

// The product's standard net weight (PRODUTO.PESO_LIQUIDO).
std::optional<double> PesoLiquidoDoProduto(const QString &codigoProduto);

// Q_VerificaPrateleira and Q_PrateleiraProduto: the positions of the product's
// shelves, and only the free ones, by aisle, shelf, level and position.
struct PosicaoPrateleira {
    double ID_PRATELEIRA = 0;
    double CORREDOR = 0;
    double NUMERO_PRATELEIRA = 0;
    double NIVEL = 0;
    double POSICAO = 0;
    double ID_ITEM_PRATELEIRA = 0;
};
std::vector<PosicaoPrateleira> PrateleirasDoProduto(const db::Value &sequencialProduto);
std::vector<PosicaoPrateleira> PosicoesLivresDoProduto(const db::Value &sequencialProduto);

} // namespace station::core
