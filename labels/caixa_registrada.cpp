/*
 * Builds the label request of a recorded box from its LOTE_ENTRADA row and runs it through the
 * station's layout code, either to a port or to a caller's callback. EtiquetaDaCaixa reads the
 * row. renderizaOuImprime wraps the row in a TGeraEtiquetaTesteira worker, reads the layout and
 * branches on its kind: field-list layouts go through ImprimeLayoutCampos, the others through the
 * ZPL calls. RenderizaCaixa and ImprimeCaixa differ only in whether a port is passed.
 */
#include "labels/caixa_registrada.h"

#include "db/query.h"
#include "labels/campos_layout.h"
#include "labels/etiqueta_zpl.h"
#include "labels/gera_etiqueta.h"
#include "labels/imprime_layout.h"
#include "labels/parametros_etiqueta.h"

namespace labels {

namespace {

// Renders the box's main layout; with a port it prints it (recording the
// layout's use), else each job goes to `visualiza` as the printer would get it.
void renderizaOuImprime(const QString &numeroCaixa, const QString &resolucao, const QString *porta,
                        const std::function<void(const QByteArray &job)> &visualiza)
{
    // The worker carries the request and its own connection name (dataBaseNameThread); the layout
    // read, the parameter builder and the field-list statements all go through it.
    TGeraEtiquetaTesteira worker(EtiquetaDaCaixa(numeroCaixa), false);
    const TLayoutImpressao layout = LeLayoutImpressao(worker.dataBaseNameThread, worker.etiqueta.idLayoutImpressao);
    // A layout id with no row stops here, before any parameter is built; textoId formats the id
    // for the message.
    if (!layout.existe)
        throw ErroImpressao(trImpressao("Verifique a existência do Layout Informado(%1)!").arg(textoId(layout.id)));

    // Field-list layout: its messages are collected rather than shown, so a failure comes back as
    // one ErroImpressao carrying them.
    if (!layout.novoLayout) {
        const auto parametros = MontaParametrosLayout(worker, layout.sql, true);
        PedidoLayoutCampos p;
        p.idLayout = layout.id;
        p.descricao = layout.descricao;
        p.ativo = layout.ativo;
        p.sqlLayout = layout.sql;
        p.parametros = parametros.get();
        p.numeroCaixa = numeroCaixa;
        p.conexao = worker.dataBaseNameThread;
        // Only printing records the layout's use; a preview leaves it unrecorded.
        p.registraUso = porta != nullptr;
        QStringList mensagens;
        // Only the text is kept; the other two arguments are dropped.
        p.mensagem = [&](const QString &texto, int, bool) { mensagens << texto; };
        // With a port the field-list code prints; without one, setting visualiza makes it hand
        // over the print file or the Unicode text instead.
        if (porta)
            p.porta = *porta;
        else
            p.visualiza = visualiza;
        // False covers every failure ImprimeLayoutCampos absorbed (no row, rendering error, failed
        // send); the collected messages are joined by newlines, or a generic text is used when
        // none came.
        if (!ImprimeLayoutCampos(p))
            throw ErroImpressao(mensagens.isEmpty() ? trImpressao("Etiqueta não impressa.")
                                                    : mensagens.join(QLatin1Char('\n')));
        return;
    }

    const auto parametros = MontaParametrosLayout(worker, layout.sql, false);
    if (porta) {
        // Printing goes straight to the port; resolucao is passed on as given.
        ImprimeEtiquetaZPL(*parametros, *porta, QString(), resolucao, layout.id);
        return;
    }
    // Each rendered ZPL text becomes one job, UTF-8 with CR LF appended, so the caller gets one
    // job per row of the layout's statement.
    RenderizaEtiquetaZPL(*parametros, QString(), resolucao, layout.id,
                         [&](const QString &zpl) { visualiza(zpl.toUtf8() + "\r\n"); });
}

} // namespace

// Only the product join is inner, so a box whose product row is missing reads as unregistered; NVL
// turns missing tares, quantity, line and lot number into 0, and the layout falls back from the
// order item's to the material's.
TEtiqueta EtiquetaDaCaixa(const QString &numeroCaixa)
{
    db::Query q;
    q.SQL.Add(QStringLiteral(
        "SELECT LE.ID_LOTE_ENTRADA, LE.NUMERO_CAIXA, LE.DATA_PRODUCAO, LE.DATA_IMPRESSA, LE.DATA_VALIDADE, "
        "LE.DATA_ABATE, LE.PESO, NVL(LE.TARA_TOTAL, 0) TARA_TOTAL, NVL(LE.TARA_CAIXA, 0) TARA_CAIXA, "
        "NVL(LE.TARA_EMBALAGEM, 0) TARA_EMBALAGEM, NVL(LE.QUANTIDADE, 0) QUANTIDADE, LE.ID_IDIOMA, "
        "LE.ID_TABELA_PCP, LE.ID_ITEM_TABELA_PCP, NVL(LE.ID_LINHA_PRODUCAO, 0) ID_LINHA_PRODUCAO, LE.ID_PALLET, "
        "LE.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, NVL(PL.NUMERO_LOTE, 0) NUMERO_LOTE, LP.CODIGO_EMPRESA, "
        "LP.CODIGO_FABRICA, NVL(I.ID_LAYOUT_EXP, M.ID_LAYOUT_EXP) ID_LAYOUT_EXP, I.ID_LAYOUT_EXP_SECUNDARIO"));
    q.SQL.Add(QStringLiteral("  FROM ORVEK_PCP.LOTE_ENTRADA LE"));
    q.SQL.Add(QStringLiteral("  JOIN ORVEK_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO"));
    q.SQL.Add(QStringLiteral("  LEFT JOIN ORVEK_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"));
    q.SQL.Add(
        QStringLiteral("  LEFT JOIN ORVEK_PCP.ITEM_TABELA_PCP I ON I.ID_ITEM_TABELA_PCP = LE.ID_ITEM_TABELA_PCP"));
    q.SQL.Add(QStringLiteral("  LEFT JOIN ORVEK_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = LE.ID_PARAMETRO_LOTE"));
    q.SQL.Add(QStringLiteral("  LEFT JOIN ORVEK_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = LE.ID_LINHA_PRODUCAO"));
    q.SQL.Add(QStringLiteral(" WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA"));
    q.ParamByName(QStringLiteral("NUMERO_CAIXA")).setAsString(numeroCaixa);
    q.Open();
    // No row: the operator's message names the box number.
    if (q.IsEmpty())
        throw ErroImpressao(trImpressao("A caixa %1 não está registrada na produção.").arg(numeroCaixa));

    // Fields read through variante keep the database value through db::toVariant, unlike the As*
    // conversions used for the others.
    auto campo = [&](const char *nome) -> db::Field & { return q.FieldByName(QString::fromLatin1(nome)); };
    auto variante = [&](const char *nome) { return db::toVariant(campo(nome).value()); };
    TEtiqueta e;
    e.idLoteEntrada = variante("ID_LOTE_ENTRADA");
    e.numeroCaixa = campo("NUMERO_CAIXA").AsString();
    e.dataProducao = campo("DATA_PRODUCAO").AsDateTime();
    e.dataImpressa = campo("DATA_IMPRESSA").AsDateTime();
    e.dataValidade = campo("DATA_VALIDADE").AsDateTime();
    e.dataAbate = variante("DATA_ABATE");
    e.pesoLiquido = campo("PESO").AsFloat();
    e.tara = campo("TARA_TOTAL").AsFloat();
    // Gross weight is derived, not read: PESO 20.5 and TARA_TOTAL 1.2 give 21.7; a NULL tare
    // already arrives as 0 through NVL.
    e.pesoBruto = e.pesoLiquido + e.tara;
    e.taraCaixa = campo("TARA_CAIXA").AsFloat();
    e.taraEmbalagem = campo("TARA_EMBALAGEM").AsFloat();
    e.qtdPC = int(campo("QUANTIDADE").AsInteger());
    e.idIdioma = variante("ID_IDIOMA");
    e.idTabelaPcp = variante("ID_TABELA_PCP");
    e.idItemTabelaPcp = variante("ID_ITEM_TABELA_PCP");
    e.idLinhaProducao = campo("ID_LINHA_PRODUCAO").AsFloat();
    e.idPallet = variante("ID_PALLET");
    e.sequencialProduto = campo("SEQUENCIAL_PRODUTO").AsFloat();
    e.codigoProduto = campo("CODIGO_PRODUTO").AsString();
    e.numeroLote = campo("NUMERO_LOTE").AsFloat();
    e.codigoEmpresa = variante("CODIGO_EMPRESA");
    e.codigoFabricaCodBar = campo("CODIGO_FABRICA").AsString();
    // The main layout is the coalesced ID_LAYOUT_EXP; the secondary one comes only from the order
    // item, with no fallback to the material.
    e.idLayoutImpressao = campo("ID_LAYOUT_EXP").AsFloat();
    e.idLayoutImpressaoSecundaria = campo("ID_LAYOUT_EXP_SECUNDARIO").AsFloat();
    e.imprimeTesteira = true;
    return e;
}

void RenderizaCaixa(const QString &numeroCaixa, const QString &resolucao,
                    const std::function<void(const QByteArray &job)> &envia)
{
    // No port: renderizaOuImprime takes the callback path and nothing is recorded.
    renderizaOuImprime(numeroCaixa, resolucao, nullptr, envia);
}

void ImprimeCaixa(const QString &numeroCaixa, const QString &porta, const QString &resolucao)
{
    // A non-null port selects printing on both branches, so the empty callback is never called
    // here.
    renderizaOuImprime(numeroCaixa, resolucao, &porta, {});
}

} // namespace labels
