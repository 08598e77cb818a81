/*
 * Window-free rules of the label issue, each computed from its arguments: the print-date window
 * around the server's day, the per-piece return and its label count, the movement a box is
 * recorded with, and a caption read as a number.
 */
#include "station/core/regras_emissao.h"

#include <cmath>

namespace station::core {

JanelaDataImpressao VerificaJanelaDataImpressao(db::DateTime dataImpressa, db::DateTime agoraServidor, double dias)
{
    JanelaDataImpressao j;
    // With dias 0 parametrizada is false, and permitida needs it, so no date passes, not even
    // today. With server 100.6 and dias 2 the window is 98 to 102: print date 102.9 floors to 102
    // and is allowed, while 103.0 is not.
    j.parametrizada = dias != 0;
    const double hoje = std::floor(agoraServidor);
    j.primeira = hoje - dias;
    j.ultima = hoje + dias;
    const double dia = std::floor(dataImpressa);
    j.permitida = j.parametrizada && dia >= j.primeira && dia <= j.ultima;
    return j;
}

bool RetornoPorPeca(bool produtoRetornaPorPeca, bool loteRetornoMateriaPrima, int pecas)
{
    // A single piece never counts as a per-piece return, so QuantidadeEtiquetasConfirmacao gives 1
    // label for it either way; 5 pieces give 5 labels.
    return produtoRetornaPorPeca && loteRetornoMateriaPrima && pecas > 1;
}

int QuantidadeEtiquetasConfirmacao(bool retornoPorPeca, int pecas)
{
    return retornoPorPeca && pecas > 1 ? pecas : 1;
}

MovimentoEtiqueta CalculaMovimentoEtiqueta(const QString &operacaoLote, bool reclassifica,
                                           const QString &especieProducao, const QString &especieReprocessamento,
                                           const QString &especieReclassificacao, double tipoProducao,
                                           const QVariant &tipoReprocessamento, const QVariant &tipoReclassificacao)
{
    MovimentoEtiqueta m{especieProducao, tipoProducao};
    // "RP" is checked first, so a reprocessing lot wins even with reclassifica set; a null type
    // keeps tipoProducao while the species still changes.
    if (operacaoLote == QLatin1String("RP")) {
        m.especie = especieReprocessamento;
        if (!tipoReprocessamento.isNull())
            m.tipo = tipoReprocessamento.toDouble();
    } else if (reclassifica || operacaoLote == QLatin1String("RC")) {
        m.especie = especieReclassificacao;
        if (!tipoReclassificacao.isNull())
            m.tipo = tipoReclassificacao.toDouble();
    }
    return m;
}

double NumeroDoTexto(const QString &texto)
{
    bool ok = false;
    // Surrounding spaces are ignored; empty or non-numeric text gives 0, the same as the caption
    // "0".
    const double n = texto.trimmed().toDouble(&ok);
    return ok ? n : 0.0;
}

} // namespace station::core
