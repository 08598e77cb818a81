#pragma once

// The statements of the product entry: a product by its GTIN-13 or any
// registered barcode, its EAN registration and blocking, the destination rules
// of an order item, and the product search the operator opens.

#include "station/core/consulta.h"

#include <QString>

#include <optional>

namespace station::core::consultas {

// The product of a GTIN-13 registered for a company.
std::optional<QString> ProdutoDoGtin(qint64 codigoEmpresa, const QString &gtin);

// The product of any registered barcode (of any company): Q_CodigoBarra.
std::optional<QString> ProdutoDoCodigoBarra(const QString &codigoBarra);

// A product with an EAN registration.
struct ProdutoEan {
    QString CODIGO_PRODUTO;
    bool UTILIZA_PRE_PESAGEM = false;
};
std::optional<ProdutoEan> ProdutoComEan(const QString &codigoProduto);

// Whether the material's latest blocking entry blocks the product.
bool ProdutoBloqueado(const QString &codigoProduto);

// The slaughter destination of an order item: of its sales order, or the
// domestic market's when the item has none.
struct DestinoProduto {
    bool UTILIZA_CONTROLE_PECA = false;
    bool DATA_PRODUCAO_DATA_ABATE = false;
};
std::optional<DestinoProduto> DestinoDoItem(const db::Value &idOrdemVenda);

// The product search: its statement (result columns captioned for the lookup
// dialog) and binds; the process is filtered only on lines that work in stages.
struct Pesquisa {
    QString sql;
    Binds binds;
};
Pesquisa PesquisaProdutos(qint64 codigoEmpresa, double idLinhaProducao, std::optional<double> idProcesso);

} // namespace station::core::consultas
