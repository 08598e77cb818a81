/*
 * Finds which export layout a product's label prints with, and whether that layout is inactive. An
 * item of the PCP table naming a layout comes first; otherwise the layout of the product's
 * material is used. A second look-up gives the item's secondary layout, and a message routine
 * words the inactive-layout notice. Both item queries bind the same two keys through
 * vinculaChaves.
 */
#include "labels/layout_produto.h"

#include "db/query.h"
#include "labels/parametros_etiqueta.h"

namespace labels {

namespace {

// Binds the product code and PCP table id that both item queries declare, converted from QVariant.
void vinculaChaves(db::Query &q, const QVariant &codigoProduto, const QVariant &idTabelaPcp)
{
    q.ParamByName(QStringLiteral("codigo_produto")).setValue(db::fromVariant(codigoProduto));
    q.ParamByName(QStringLiteral("id_tabela_pcp")).setValue(db::fromVariant(idTabelaPcp));
}

} // namespace

TLayoutProduto BuscaLayoutImpressao(const QVariant &codigoProduto, const QVariant &idTabelaPcp)
{
    TLayoutProduto r;
    db::Query ordem; // Q_Layout_Ordem
    ordem.SQL.Add(QStringLiteral("select /*PRG# 4902*/ decode(:layout_reprocesso, 'S', i.id_layout_exp_reprocesso, "
                                 "i.id_layout_exp) id_layout_exp, i.id_idioma, i.id_layout_exp_reprocesso,"));
    ordem.SQL.Add(QStringLiteral("       decode(:layout_reprocesso, 'S', le.ativo, l.ativo) ativo"));
    ordem.SQL.Add(QStringLiteral("  from ORVEK_PCP.item_tabela_pcp i"));
    ordem.SQL.Add(QStringLiteral("  join ORVEK_VEN.produto p on p.sequencial_produto = i.sequencial_produto"));
    ordem.SQL.Add(QStringLiteral("  left join ORVEK_VEN.layout_exp l on l.id_layout_exp = i.id_layout_exp"));
    ordem.SQL.Add(
        QStringLiteral("  left join ORVEK_VEN.layout_exp le on le.id_layout_exp = i.id_layout_exp_reprocesso"));
    ordem.SQL.Add(QStringLiteral(" where p.codigo_produto = :codigo_produto and i.id_tabela_pcp = :id_tabela_pcp"));
    // 'N' makes both decode expressions take the regular layout and its ATIVO rather than the
    // reprocessing ones.
    ordem.ParamByName(QStringLiteral("layout_reprocesso")).setAsString(QStringLiteral("N"));
    vinculaChaves(ordem, codigoProduto, idTabelaPcp);
    ordem.Open();
    // An item that names no layout prints the product's own, as it always has
    // for items created without one.
    if (!ordem.IsEmpty() && !ordem.FieldByName(QStringLiteral("ID_LAYOUT_EXP")).IsNull()) {
        // The first matching row gives the layout id and the item's language.
        r.idLayout = ordem.FieldByName(QStringLiteral("ID_LAYOUT_EXP")).AsFloat();
        r.idIdioma = db::toVariant(ordem.FieldByName(QStringLiteral("ID_IDIOMA")).value());
        return r;
    }

    // The fallback is keyed by product code alone. Because of the left join, ID_IDIOMA and ATIVO
    // are null when the material's layout has no row.
    db::Query produto; // Q_Layout
    produto.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ M.ID_LAYOUT_EXP, L.ID_IDIOMA, L.ATIVO"));
    produto.SQL.Add(QStringLiteral("  FROM ORVEK_VEN.PRODUTO P"));
    produto.SQL.Add(QStringLiteral("  JOIN ORVEK_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"));
    produto.SQL.Add(QStringLiteral("  LEFT JOIN ORVEK_VEN.LAYOUT_EXP L ON L.ID_LAYOUT_EXP = M.ID_LAYOUT_EXP"));
    produto.SQL.Add(QStringLiteral(" WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    produto.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setValue(db::fromVariant(codigoProduto));
    produto.Open();
    // An unknown product returns the result as constructed.
    if (produto.IsEmpty())
        return r;
    r.idLayout = produto.FieldByName(QStringLiteral("ID_LAYOUT_EXP")).AsFloat();
    r.idIdioma = db::toVariant(produto.FieldByName(QStringLiteral("ID_IDIOMA")).value());
    const db::Field &ativo = produto.FieldByName(QStringLiteral("ATIVO"));
    // The layout counts as inactive only when ATIVO is present and 0.
    r.inativo = !ativo.IsNull() && ativo.AsInteger() == 0;
    return r;
}

double buscaLayoutImpressaoSecundario(const QVariant &codigoProduto, const QVariant &idTabelaPcp)
{
    db::Query q; // Q_Layout_Secundario
    q.SQL.Add(QStringLiteral("select /*PRG# 4902*/ i.id_layout_exp_secundario, l.ativo"));
    q.SQL.Add(QStringLiteral("  from ORVEK_PCP.item_tabela_pcp i"));
    q.SQL.Add(QStringLiteral("  join ORVEK_VEN.produto p on p.sequencial_produto = i.sequencial_produto"));
    q.SQL.Add(QStringLiteral("  left join ORVEK_VEN.layout_exp l on l.id_layout_exp = i.id_layout_exp_secundario"));
    q.SQL.Add(QStringLiteral(" where p.codigo_produto = :codigo_produto and i.id_tabela_pcp = :id_tabela_pcp"));
    vinculaChaves(q, codigoProduto, idTabelaPcp);
    q.Open();
    // An id of 0 is returned when no item row exists or the secondary layout's ATIVO is not 1,
    // e.g. ATIVO 0.
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("ATIVO")).AsInteger() != 1)
        return 0;
    return q.FieldByName(QStringLiteral("ID_LAYOUT_EXP_SECUNDARIO")).AsFloat();
}

QString MensagemLayoutInativo(double idLayout)
{
    // textoId formats the layout id inside the message.
    return trImpressao(
               "Layout (%1) encontra-se Inativo! Alterar o layout no Produto Origem para prosseguir com a copia!")
        .arg(textoId(idLayout));
}

} // namespace labels
