/*
 * Fills parts of a TEtiqueta request: rounded weights and tares, expiry and related dates, the
 * order's receipt of origin, and the company numbering with the first box number. No two Aplica
 * functions write the same fields. AplicaDatasProduto needs e.dataImpressa and e.codigoProduto set
 * first, and AplicaRecepcaoOrigem needs e.idTabelaPcp.
 */
#include "labels/requisicao_item.h"

#include "db/query.h"
#include "labels/numero_caixa.h"

#include <cmath>

namespace labels {

namespace {

QVariant variante(db::Field &f)
{
    // A null field becomes an invalid QVariant rather than a typed zero, so callers can test
    // isNull.
    return f.IsNull() ? QVariant() : db::toVariant(f.value());
}

} // namespace

double ArredondaPeso(double kg)
{
    // Grams with six decimals first: the binary error of a decimal weight
    // (1.0005 is 1.000499999...) lives far below a microgram, so the half is
    // seen as a half and goes away from zero.
    const double gramas = std::round(kg * 1.0e6) / 1.0e3;
    // For example, 1.0005 kg becomes 1000.5 grams, which rounds to 1001, giving 1.001 kg; -1.0005
    // gives -1.001.
    return std::round(gramas) / 1000.0;
}

void AplicaPesosCaixa(TEtiqueta &e, const TPesosCaixa &p)
{
    const auto R = ArredondaPeso;
    // Each step is rounded before the next: the tare less trolley, hanger and aggregated
    // packaging, plus the packaging that packaging replaces.
    const double taraCaixa =
        R(R(R(R(p.tara) - R(p.pesoCarretilha)) - R(p.pesoGancheira)) - R(p.pesoEmbalagemAgregado)) + R(p.taraAgregada);
    // With one piece or none, the whole-box branch runs even for a return product, so a count of 0
    // is never divided by.
    if (p.retornoPorPeca && p.pecas > 1) {
        const double k = p.pecas;
        // For example, pesoGravar 10, taraAgregada 0.5 and 3 pieces give 3.333 net and 3.5 gross
        // per label, while pesoRetornoMateriaPrima keeps the full 10.
        e.pesoLiquido = R(p.pesoGravar / k);
        e.pesoBruto = R((p.pesoGravar + p.taraAgregada) / k);
        e.tara = R(taraCaixa / k);
        e.taraEmbalagem = R(p.taraEmbalagem / k);
        e.taraCaixa = R(p.pesoEmbalagemExterna / k);
        e.qtdPC = 1;
        e.pesoRetornoMateriaPrima = p.pesoGravar;
        e.etiquetaRetornoMateriaPrima = true;
        e.qtdeEtiquetaRetorno = p.qtdEtiquetas;
        return;
    }
    // This branch stores pesoGravar and the gross sum without rounding them.
    e.pesoLiquido = p.pesoGravar;
    e.pesoBruto = p.pesoGravar + p.taraAgregada;
    e.tara = taraCaixa;
    e.taraEmbalagem = p.taraEmbalagem;
    e.taraCaixa = p.pesoEmbalagemExterna;
    e.qtdPC = p.pecas;
}

void AplicaDatasProduto(TEtiqueta &e, const TDatasProduto &d)
{
    // On a rail line the days win even over the item's fixed date; with 0 days the expiry is the
    // print date.
    if (d.tendal) {
        e.dataValidade = e.dataImpressa + d.diasValidade;
    } else if (!d.dataValidade.isNull()) {
        e.dataValidade = db::fromVariant(d.dataValidade).asFloat();
    } else if (d.diasValidade > 0) {
        e.dataValidade = e.dataImpressa + d.diasValidade;
    } else {
        // Last resort: an unknown product, or null days, leaves the expiry at the print date
        // itself.
        db::Query q;
        q.SQL.Add(QStringLiteral("SELECT /*PRG #8214*/ NVL(DIAS_VALIDADE, 0) DIAS_VALIDADE FROM ORVEK_VEN.PRODUTO"));
        q.SQL.Add(QStringLiteral(" WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"));
        q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(e.codigoProduto);
        q.Open();
        e.dataValidade =
            e.dataImpressa + (q.IsEmpty() ? 0.0 : q.FieldByName(QStringLiteral("DIAS_VALIDADE")).AsFloat());
    }
    e.dataAbate = d.dataAbate.isNull() ? QVariant() : d.dataAbate;
    // Freezing is set only off the rail line and only with positive days.
    e.dataCongelamento = (!d.tendal && d.diasCongelamento > 0)
                             ? db::toVariant(db::Value::date(e.dataImpressa + d.diasCongelamento))
                             : QVariant();
    e.sexo = d.tendal ? QVariant() : d.sexo;
}

void AplicaRecepcaoOrigem(TEtiqueta &e, bool linhaObrigaRecebimento)
{
    // Cleared first, so a line without a required receipt, or an order without one, leaves both
    // ids null.
    e.idRecepcaoOrigem = QVariant();
    e.idRastreioOrigem = QVariant();
    if (!linhaObrigaRecebimento)
        return;
    db::Query r;
    r.SQL.Add(QStringLiteral(
        "SELECT /*PRG #8214*/ ID_RECEPCAO_PRODUTO, ID_RECEPCAO_ITEM_RASTREADO FROM ORVEK_PCP.ORDEM_PRODUCAO"));
    r.SQL.Add(QStringLiteral(" WHERE ID_TABELA_PCP = :ID_TABELA_PCP AND ID_RECEPCAO_PRODUTO IS NOT NULL"));
    r.ParamByName(QStringLiteral("ID_TABELA_PCP")).setValue(db::fromVariant(e.idTabelaPcp));
    r.Open();
    if (r.IsEmpty())
        return;
    e.idRecepcaoOrigem = variante(r.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO")));
    // The tracked-item id is kept only when it reads above zero.
    if (r.FieldByName(QStringLiteral("ID_RECEPCAO_ITEM_RASTREADO")).AsFloat() > 0)
        e.idRastreioOrigem = variante(r.FieldByName(QStringLiteral("ID_RECEPCAO_ITEM_RASTREADO")));
}

void AplicaNumeracao(TEtiqueta &e, const QVariant &codigoEmpresa, const QString &codigoFabrica,
                     const QString &numeroInformado)
{
    e.codigoFabricaCodBar = codigoFabrica;
    // This read uses codigoEmpresa as passed, without the session fallback that NumeroCaixaEstacao
    // applies below.
    const TParametroNumeroEtiqueta numeracao = BuscaParametroNumeroEtiqueta(codigoEmpresa);
    e.imprimeCodigoFabricaCodBar = numeracao.imprimeEmpresa == 1;
    e.codigoSif = numeracao.sif;
    e.numeroCaixa = NumeroCaixaEstacao(codigoEmpresa, codigoFabrica, numeroInformado);
}

} // namespace labels
