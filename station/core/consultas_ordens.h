#pragma once

// The statements of the production orders: the company's default orders, the
// line's priority list, the order combo's list, the product in its order item,
// the order's state, the closing of a complete item and order, the product
// grid of lines in stages and the company's pallet layout.

#include "db/value.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace station::core {

class Registro;

// An order found for a product: a row of the company's default orders or of
// the line's priority list (both give the order id as a "000000012" text).
struct OrdemCandidata {
    std::optional<double> ID_TABELA_PCP;
    db::Value ID_ITEM_TABELA_PCP;
    double GENERICA = 0;                       // 1: the order has no programming date
    std::optional<db::DateTime> DATA_ETIQUETA; // the item carries its own label date

    static OrdemCandidata De(const Registro &r);
};
using OrdensCandidatas = std::vector<OrdemCandidata>;

// The company's default orders of a product ("0": of every product) on a line
// and process (0: any), those programmed for the production day `data` first.
OrdensCandidatas BuscaOrdensDefault(qint64 codigoEmpresa, const QString &codigoProduto, db::DateTime data,
                                    double idLinhaProducao, double idProcesso);
// The line's priority list for one product, generic orders included.
OrdensCandidatas BuscaPrioridadeOP(double idLinhaProducao, const QString &codigoProduto, double idProcesso);

// The order combo's list (Q_OrdemProducao): the product's open items of the
// orders in key list 9. Bound with CODIGO_PRODUTO and PERMITE_SELECIONAR_OP.
QString SqlOrdemProducao();

// A row of the order combo's list.
struct OrdemProducao {
    db::Value ID_TABELA_PCP; // NULL: no order
    QString DESCRICAO;
    QString OPERACAO;
    db::Value ID_ITEM_TABELA_PCP;
    QString SITUACAO;
    QString CODIGO_PRODUTO;
    db::Value CODIGO_ALMOXARIFADO;
    int IMPRIME_ETIQUETA_PALLET = 0;
    db::Value ID_LAYOUT_ETIQUETA_PALLET;
    double QUANTIDADE_PRODUZIDA_PALLET = 0;
    QString UNIDADE_PRODUZIDA_PALLET; // "Cx" or "Kg"
    int ENDERECAR_AUTOMATICAMENTE = 0;
    db::Value ID_ENDERECO_ALMOXARIFADO;
    int PALLET_DISTINTO = 0;
    int EXIGE_ETIQUETA_INTERNA = 0;

    static OrdemProducao De(const Registro &r);
};

// The product in its order item (Q_DetalhesProduto): the product's row,
// outer-joined to the item of an order, for a kind of production. Columns
// that may be NULL, and those bound again or handed on as they are, keep their
// database value.
struct DetalhesProduto {
    // The product
    db::Value SEQUENCIAL_PRODUTO;
    db::Value CODIGO_PRODUTO;
    QString DESCRICAO;
    db::Value ID_EMBALAGEM;
    int PERMITE_PESO_PADRAO = 0;
    QString TIPO_PESO_PADRAO;
    int QUANTIDADE_EMBALAGEM = 0;
    double PESO_LIQUIDO = 0;
    double PESO_BRUTO = 0;
    QString TIPO_CLASSIFICACAO;
    int UTILIZA_GANCHEIRA = 0;
    double TARA_GANCHEIRA = 0;
    double TARA_CARRETILHA = 0;
    double VARIACAO_PESO_PADRAO_MINIMO = 0;
    double VARIACAO_PESO_PADRAO_MAXIMO = 0;
    QString ORIGEM; // of the product's line
    // The order item (NULL without one)
    db::Value ID_TABELA_PCP;
    db::Value ID_ITEM_TABELA_PCP;
    db::Value ID_ORDEM_VENDA;
    db::Value SEQUENCIAL_PEDIDO;
    db::Value DATA_PRODUCAO;
    QString OPERACAO;
    double QTD_MINIMA_PECAS = 0;
    double QTD_MAXIMA_PECAS = 0;
    double QUANTIDADE_PRODUZIR = 0; // planned, plus the tolerance
    double DIAS_VALIDADE = 0;
    QString TIPO_UNIDADE_MEDIDA;
    double LIMITE_MINIMO_PESO = 0;
    double LIMITE_MAXIMO_PESO = 0;
    QString NUMERO_LOTE;
    QString OPERACAO_LOTE;
    db::Value ID_PARAMETRO_LOTE;
    double ID_IDIOMA = 0;
    db::Value DATA_VALIDADE;
    db::Value DATA_ETIQUETA;
    db::Value DATA_ABATE;
    double DIAS_CONGELAMENTO = 0;
    db::Value SEXO;
    double LIMITE_PESO = 0;
    int LOTE_ABATE_ETIQUETA = 0;
    int EXIGE_ETIQUETA_INTERNA = 0;
    int RETORNO_MP_ETIQUETA_POR_PECA = 0;

    static DetalhesProduto De(const Registro &r);
};
// The product in an order item; none when the product is not made by this
// kind of production (`origem`).
std::optional<DetalhesProduto> BuscaDetalhesProduto(const db::Value &ordemProducao, const db::Value &idItemTabelaPcp,
                                                    const QString &codigoProduto, const QString &origem);

// The state of an order for a product (its item of first production priority).
struct SituacaoOrdem {
    QString SITUACAO; // "I": inactive
    QString OPERACAO;
    db::DateTime DATA_ABATE = 0; // the item's slaughter date, else today
    db::Value IMPRIMIR_DATA_ABATE_REPROCESSO;
};
SituacaoOrdem BuscaSituacaoOrdem(double ordemProducao, const QString &codigoProduto);

// What an order item planned (without tolerance) and what it has made: boxes
// for items planned in units, kilograms otherwise; reversed boxes no longer count.
struct QuantidadeItem {
    double PLANEJADO = 0;
    double PRODUZIDO = 0;
};
QuantidadeItem BuscaQuantidadeItem(const db::Value &idItemTabelaPcp, const db::Value &codigoProduto);
void EncerraItemTabelaPcp(const db::Value &idItemTabelaPcp, const db::Value &sequencialProduto);
// The database decides whether the whole order is done.
void EncerraOrdemProducao(double idTabelaPcp);

// The order ids in key list 9, as they are now.
std::vector<QVariant> ListaChave9();

// The company's homogeneous-pallet layout, and whether it is active.
struct LayoutPallet {
    db::Value LAYOUT_PALLET_HOMOGENEO;
    bool ATIVO_HOMOGENEO = false;
};
LayoutPallet BuscaLayoutPallet(qint64 codigoEmpresa);

// The product grid of lines in stages (Q_SaldoProducao): per order item of an
// order and process, what was made against the plan. Bound with ID_TABELA_PCP,
// ID_PROCESSO, FILTRO_MINHA_ESTACAO and NOME_COMPUTADOR; its ordering blocks
// are named by BlocosOrdenacaoSaldo.
QString SqlSaldoProducao();
const QStringList &BlocosOrdenacaoSaldo();

} // namespace station::core
