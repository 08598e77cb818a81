// Box numbering and production recording of the label worker: the new box
// number, the production row (ORVEK_PCP.LOTE_ENTRADA) and the rows that hang
// on it, the second-copy flag, and the cancellation of a label that could not
// be completed (its reason code is kept by the database's cancellation audit).

#include "labels/gera_etiqueta.h"

#include "db/query.h"
#include "labels/aborto.h"
#include "labels/formato_numero.h"
#include "labels/numero_caixa.h"
#include "session/u_orvek.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>

namespace labels {

namespace {

// A request's value as a bind value: null stays NULL, dates are dates,
// numbers travel as floating-point numbers, anything else as text.
db::Value valorDe(const QVariant &v)
{
    // An invalid or null variant binds as NULL, so an absent request value is never written as 0
    // or as an empty text.
    if (!v.isValid() || v.isNull())
        return db::Value();
    // The type tag picks the conversion: dates keep their date form, and anything else is tried as
    // a number first.
    switch (v.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return db::fromVariant(v);
    case QMetaType::QString: {
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        return ok ? db::Value::real(d) : db::fromQString(v.toString());
    }
    // Numbers and any other variant that QVariant can turn into a double bind as a real. The rest
    // falls back to its text.
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? db::Value::real(d) : db::fromQString(v.toString());
    }
    }
}

// Unlike valorDe, a value such as "1" stays text here, for a column that is read as a code and not
// as a number.
db::Value textoDe(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return db::Value();
    return db::fromQString(v.toString());
}

// A date variant (QDate, QDateTime, or days as a number); NULL when absent.
db::Value dataDe(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return db::Value();
    // Date variants go through the library's conversion and come back as a date built from their
    // floating-point day count.
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return db::Value::date(db::fromVariant(v).asFloat());
    // A plain number is taken as a day count, for example 45000.0. A text that is not a number
    // binds as NULL rather than failing the statement.
    bool ok = false;
    const double dias = v.toDouble(&ok);
    return ok ? db::Value::date(dias) : db::Value();
}

// For fields where 0 means "not set", such as pesoPadraoReal, idProcesso and
// idRecipienteIndustrial: 0 binds as NULL and 3 binds as 3.0.
db::Value nuloSeZero(double v)
{
    return v == 0 ? db::Value() : db::Value::real(v);
}

// For the origin ids, which may arrive as numbers or texts. A numeric 0 or "0" becomes NULL, an
// existing NULL stays NULL, and a non-numeric text is passed through unchanged.
db::Value nuloSeNuloOuZero(const QVariant &v)
{
    const db::Value r = valorDe(v);
    // The Text check keeps asFloat from being applied to a non-numeric text. Only numeric values
    // can count as zero.
    if (!r.isNull() && r.type() != db::Type::Text && r.asFloat() == 0)
        return db::Value();
    return r;
}

} // namespace

// Builds the next box number from three parts: the line's factory code, the company's numbering
// parameters and the next value of SQ_NUMERO_CAIXA. Only the factory-code lookup is guarded. Any
// other exception reaches the caller, which ends the request without recording anything.
QString TGeraEtiquetaTesteira::geraNumeroCaixa()
{
    // Asserts that the step runs on the worker's thread before it touches the connection.
    verificaThread();
    try {
        db::Query q;
        q.DatabaseName = dataBaseNameThread;
        // The factory code comes from the worker's own connection, dataBaseNameThread.
        q.SQL.Add(QStringLiteral("select /*PRG #8214*/ codigo_fabrica from ORVEK_PCP.LINHA_PRODUCAO"));
        q.SQL.Add(QStringLiteral(" where id_linha_producao = :id_linha_producao"));
        q.ParamByName(QStringLiteral("id_linha_producao")).setAsFloat(etiqueta.idLinhaProducao);
        // If the lookup fails, codigoFabricaCodBar keeps whatever value it had before. A later
        // label may therefore reuse the factory code of an earlier one.
        q.Open();
        etiqueta.codigoFabricaCodBar = q.FieldByName(QStringLiteral("CODIGO_FABRICA")).AsString();
    } catch (...) {
        // The factory code is only needed when the company prints it; that step reports it.
    }
    // The company code is read through the shared lookup, on the module's connection and not on
    // dataBaseNameThread.
    const QVariant empresa =
        session::BuscaValor(QStringLiteral("ORVEK_PCP.LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"),
                            QStringLiteral("ID_LINHA_PRODUCAO"), etiqueta.idLinhaProducao);
    const TParametroNumeroEtiqueta parametro = BuscaParametroNumeroEtiqueta(empresa, dataBaseNameThread);
    // The sequence value is drawn before the number is assembled. A failure in MontaNumeroCaixa
    // therefore spends that value without producing a box.
    const double n = session::ProximoSequencial(QStringLiteral("ORVEK_PCP.SQ_NUMERO_CAIXA"));
    return MontaNumeroCaixa(n, parametro, etiqueta.codigoFabricaCodBar, QString::fromLatin1(kFormatoNumeroCaixaWorker));
}

// Shared end of every recording failure. The operator sees the message first, then the label's
// rows are cancelled with the reason code followed by the same text, then the request is aborted.
// The function is declared noreturn, so callers never continue after it.
void TGeraEtiquetaTesteira::falhaGravacao(const QString &prefixo, const QString &erro)
{
    const QString mensagem = TextoProblemaGeracao(erro);
    // Mensagem returns only after the operator has closed the message, so the cancellation below
    // waits for that.
    Mensagem(mensagem, 12);
    try {
        // For example, prefix "05-" and the error text give a reason that starts with
        // "05-Problemas ao gerar Etiqueta Testeira! ". This reason text is handed to the
        // database's cancellation audit.
        CancelaEtiqueta(prefixo + mensagem);
    } catch (const std::exception &e) {
        // The operator has the label's message already; the request ends either way.
        qWarning().noquote() << "etiqueta: cancellation failed:" << QString::fromUtf8(e.what());
    }
    // Only std::exception is caught around the cancellation. Whether it succeeded or not, the
    // request ends here.
    AbortaRequisicao();
}

// Records the label's production row, then links its internal labels and, when asked, an
// automatic-production row. Any failure cancels the label with "05-" and ends the request.
void TGeraEtiquetaTesteira::GravaLoteEntrada()
{
    verificaThread();
    try {
        // The id is drawn and stored in idLoteEntradaGerado before the insert. CancelaEtiqueta
        // deletes by this id, including when the insert itself failed and there is no row to
        // delete.
        const double id = session::ProximoSequencial(QStringLiteral("orvek_pcp.sq_lote_entrada"));
        etiqueta.idLoteEntradaGerado = id;

        db::Query q;
        q.DatabaseName = dataBaseNameThread;
        q.SQL.Add(QStringLiteral("insert /*PRG #8214*/ into ORVEK_PCP.lote_entrada"));
        q.SQL.Add(QStringLiteral("  (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso,"));
        q.SQL.Add(
            QStringLiteral("   tipo_movimento, especie_movimento, id_parametro_lote, data_validade, quantidade,"));
        q.SQL.Add(QStringLiteral("   tipo_embalagem, tara_total, reimpressao, producao, reprocessamento,"));
        q.SQL.Add(QStringLiteral("   tara_embalagem, tara_caixa, id_tabela_pcp, id_idioma, id_item_tabela_pcp,"));
        q.SQL.Add(QStringLiteral("   data_impressa, data_abate, id_lote_anterior, data_congelamento, sexo,"));
        q.SQL.Add(
            QStringLiteral("   codigo_sif, id_local_producao, id_linha_producao, id_ordem_venda, sequencial_pedido,"));
        q.SQL.Add(QStringLiteral("   id_pallet, nome_terminal, peso_padrao_real, ID_PROCESSO, AGRUPARPROCESSO,"));
        q.SQL.Add(
            QStringLiteral("   UTILIZA_PROCESSO_PRODUCAO, QTDE_VARA, ID_RECIPIENTE_INDUSTRIAL, TARA_TOTAL_VARA,"));
        q.SQL.Add(QStringLiteral("   PESO_RECIPIENTE, ID_RECEPCAO_ORIGEM, ID_RASTREIO_ORIGEM)"));
        q.SQL.Add(QStringLiteral("values"));
        // The trunc calls drop the time of day from the production, expiry and printed dates.
        // data_abate and data_congelamento are stored as bound.
        q.SQL.Add(
            QStringLiteral("  (:id_lote_entrada, :numero_caixa, trunc(:data_producao), :sequencial_produto, :peso,"));
        q.SQL.Add(QStringLiteral(
            "   :tipo_movimento, :especie_movimento, :id_parametro_lote, trunc(:data_validade), :quantidade,"));
        q.SQL.Add(QStringLiteral("   :tipo_embalagem, :tara_total, :reimpressao, :producao, :reprocessamento,"));
        q.SQL.Add(QStringLiteral("   :tara_embalagem, :tara_caixa, :id_tabela_pcp, :id_idioma, :id_item_tabela_pcp,"));
        q.SQL.Add(
            QStringLiteral("   trunc(:data_impressa), :data_abate, :id_lote_anterior, :data_congelamento, :sexo,"));
        q.SQL.Add(QStringLiteral(
            "   :codigo_sif, :id_local_producao, :id_linha_producao, :id_ordem_venda, :sequencial_pedido,"));
        q.SQL.Add(QStringLiteral("   :id_pallet, :nome_terminal, :peso_padrao_real, :ID_PROCESSO, :AGRUPARPROCESSO,"));
        q.SQL.Add(
            QStringLiteral("   :UTILIZA_PROCESSO_PRODUCAO, :QTDE_VARA, :ID_RECIPIENTE_INDUSTRIAL, :TARA_TOTAL_VARA,"));
        q.SQL.Add(QStringLiteral("   :PESO_RECIPIENTE, :ID_RECEPCAO_ORIGEM, :ID_RASTREIO_ORIGEM)"));
        auto p = [&q](const char *nome) -> db::Param & { return q.ParamByName(QString::fromLatin1(nome)); };
        p("id_lote_entrada").setAsFloat(id);
        p("numero_caixa").setAsString(etiqueta.numeroCaixa);
        p("data_producao").setAsDateTime(etiqueta.dataProducao);
        p("sequencial_produto").setAsFloat(etiqueta.sequencialProduto);
        p("peso").setAsFloat(etiqueta.pesoLiquido);
        p("tipo_movimento").setAsFloat(etiqueta.tipoMovimento);
        p("especie_movimento").setAsString(etiqueta.especieMovimento);
        p("id_parametro_lote").setAsFloat(etiqueta.idParametroLote);
        p("data_validade").setAsDateTime(etiqueta.dataValidade);
        p("quantidade").setAsInteger(etiqueta.qtdPC);
        p("tipo_embalagem").setValue(valorDe(etiqueta.tipoEmbalagem));
        p("tara_total").setAsFloat(etiqueta.tara);
        p("reimpressao").setAsInteger(etiqueta.reimpressao);
        p("producao").setAsInteger(etiqueta.producao);
        p("reprocessamento").setAsInteger(etiqueta.reprocessamento);
        p("tara_embalagem").setAsFloat(etiqueta.taraEmbalagem);
        p("tara_caixa").setAsFloat(etiqueta.taraCaixa);
        p("id_tabela_pcp").setValue(valorDe(etiqueta.idTabelaPcp));
        p("id_idioma").setValue(valorDe(etiqueta.idIdioma));
        p("id_item_tabela_pcp").setValue(valorDe(etiqueta.idItemTabelaPcp));
        p("data_impressa").setAsDateTime(etiqueta.dataImpressa);
        p("data_abate").setValue(dataDe(etiqueta.dataAbate));
        p("id_lote_anterior").setValue(valorDe(etiqueta.idLoteAnteriorRep));
        p("data_congelamento").setValue(dataDe(etiqueta.dataCongelamento));
        p("sexo").setValue(textoDe(etiqueta.sexo));
        p("codigo_sif").setAsString(etiqueta.codigoSif);
        p("id_local_producao").setValue(valorDe(etiqueta.idLocalProducao));
        p("id_linha_producao").setAsFloat(etiqueta.idLinhaProducao);
        p("id_ordem_venda").setValue(valorDe(etiqueta.idOrdemVenda));
        p("sequencial_pedido").setValue(valorDe(etiqueta.sequencialPedido));
        p("id_pallet").setValue(valorDe(etiqueta.idPallet));
        p("nome_terminal").setAsString(etiqueta.nomeTerminal);
        p("peso_padrao_real").setValue(nuloSeZero(etiqueta.pesoPadraoReal));
        p("ID_PROCESSO").setValue(nuloSeZero(etiqueta.idProcesso));
        p("AGRUPARPROCESSO").setAsString(etiqueta.agruparProcesso);
        p("UTILIZA_PROCESSO_PRODUCAO").setAsInteger(etiqueta.utilizaProcessoProducao ? 1 : 0);
        p("QTDE_VARA").setAsFloat(etiqueta.qtdeVara);
        p("ID_RECIPIENTE_INDUSTRIAL").setValue(nuloSeZero(etiqueta.idRecipienteIndustrial));
        p("TARA_TOTAL_VARA").setAsFloat(etiqueta.taraTotalVara);
        p("PESO_RECIPIENTE").setAsFloat(etiqueta.pesoRecipiente);
        p("ID_RECEPCAO_ORIGEM").setValue(nuloSeNuloOuZero(etiqueta.idRecepcaoOrigem));
        p("ID_RASTREIO_ORIGEM").setValue(nuloSeNuloOuZero(etiqueta.idRastreioOrigem));
        // The result is marked as recorded only after the insert succeeds. A failure here leaves
        // gravada false and idLoteEntrada null.
        q.ExecSQL();
        atualizaResultado([id](TResultadoEtiqueta &r) {
            r.gravada = true;
            r.idLoteEntrada = id;
        });

        // The internal labels read into this box now belong to it.
        if (!etiqueta.etiquetasInternas.empty()) {
            // A single statement is re-executed with fresh binds for each internal label. Both
            // binds are set again on every pass.
            db::Query u;
            u.DatabaseName = dataBaseNameThread;
            u.SQL.Add(QStringLiteral(
                "UPDATE /*PRG #8214*/ ORVEK_PCP.ETIQUETA_INTERNA SET ID_LOTE_ENTRADA = :id_lote_entrada"));
            u.SQL.Add(QStringLiteral(" WHERE ID_ETIQUETA_INTERNA = :ID_ETIQUETA_INTERNA"));
            for (const TEtiquetaInternaLida &interna : etiqueta.etiquetasInternas) {
                u.ParamByName(QStringLiteral("id_lote_entrada")).setAsFloat(id);
                u.ParamByName(QStringLiteral("ID_ETIQUETA_INTERNA")).setValue(valorDe(interna.id));
                // If one update fails partway, the list is not cleared, and falhaGravacao cancels
                // the row. Any links already written point to the deleted id.
                u.ExecSQL();
            }
            // Later labels of the request have none of their own.
            etiqueta.etiquetasInternas.clear();
            atualizaResultado([](TResultadoEtiqueta &r) { r.etiquetasInternasVinculadas = true; });
        }

        // The row's id comes straight from sq_producao_automatica, on the worker's connection,
        // rather than from the shared sequence routine.
        if (etiqueta.geraProducaoAutomatica) {
            db::Query s;
            s.DatabaseName = dataBaseNameThread;
            s.SQL.Add(QStringLiteral(
                "select /*PRG #8214*/ ORVEK_PCP.sq_producao_automatica.nextval id_producao_automatica from dual"));
            s.Open();
            const double id2 = s.FieldByName(QStringLiteral("ID_PRODUCAO_AUTOMATICA")).AsFloat();
            // The PLC text joins three fields with "%": the pre-label reading, the piece count
            // formatted with "00", and the net weight times 1000 followed by "g". For example, a
            // weight of 1.25 gives the 1250 that comes before the "g".
            const QString stringPlc = etiqueta.PreEtiquetasLeitura + QLatin1Char('%') +
                                      FormatFloat(QStringLiteral("00"), etiqueta.PreEtiquetaQtdePecas) +
                                      QLatin1Char('%') + NumeroTexto(etiqueta.pesoLiquido * 1000) + QLatin1Char('g');
            db::Query a;
            a.DatabaseName = dataBaseNameThread;
            a.SQL.Add(QStringLiteral("insert /*PRG #8214*/ into ORVEK_PCP.producao_automatica"));
            a.SQL.Add(
                QStringLiteral("  (id_producao_automatica, id_linha_producao, id_pre_etiqueta, id_lote_entrada,"));
            a.SQL.Add(QStringLiteral("   data_producao, data_criacao, usuario_criacao, string_plc, mensagem_erro,"));
            a.SQL.Add(QStringLiteral("   id_tabela_pcp, origem_automatica)"));
            a.SQL.Add(QStringLiteral("values"));
            a.SQL.Add(
                QStringLiteral("  (:id_producao_automatica, :id_linha_producao, :id_pre_etiqueta, :id_lote_entrada,"));
            // The creation date and user are taken by the server from sysdate and user.
            // origin_automatica is fixed at 0.
            a.SQL.Add(QStringLiteral("   trunc(:data_producao), sysdate, user, :string_plc, :mensagem_erro,"));
            a.SQL.Add(QStringLiteral("   :id_tabela_pcp, 0)"));
            a.ParamByName(QStringLiteral("id_producao_automatica")).setAsFloat(id2);
            a.ParamByName(QStringLiteral("id_linha_producao")).setAsFloat(etiqueta.idLinhaProducao);
            a.ParamByName(QStringLiteral("id_pre_etiqueta")).setAsFloat(etiqueta.PreEtiquetaID);
            a.ParamByName(QStringLiteral("id_lote_entrada")).setAsFloat(id);
            a.ParamByName(QStringLiteral("data_producao")).setAsDateTime(etiqueta.dataProducao);
            a.ParamByName(QStringLiteral("string_plc")).setAsString(stringPlc);
            a.ParamByName(QStringLiteral("mensagem_erro"))
                .setAsString(QStringLiteral("Gerado Lote Entrada (Saída de Produção)"));
            a.ParamByName(QStringLiteral("id_tabela_pcp")).setValue(valorDe(etiqueta.idTabelaPcp));
            a.ExecSQL();
        }
    } catch (const EAbortoRequisicao &) {
        // An abort raised inside this block has already shown its message and cancelled the row.
        // It is rethrown so that it is not handled a second time as a new "05-" failure.
        throw;
    } catch (const std::exception &e) {
        falhaGravacao(QStringLiteral("05-"), QString::fromUtf8(e.what()));
    }
}

// Adds the label's pieces to each slaughter lot linked to its production row. This step runs only
// for a validated label that carries a lot list.
void TGeraEtiquetaTesteira::AtualizaLoteAbate()
{
    verificaThread();
    if (!validouEtq || etiqueta.listaLoteAbate.empty())
        return;
    // The function works on the request's own list, not a copy. Each lot is removed from it once
    // linked, so later labels of the request link nothing.
    std::vector<TLoteAbate> &lista = etiqueta.listaLoteAbate;
    try {
        db::Query q;
        q.DatabaseName = dataBaseNameThread;
        // The block works as an upsert. If the link between this row and the lot exists, its piece
        // count grows by the label's pieces; otherwise a new link row is inserted with them.
        q.SQL.Add(QStringLiteral("begin /*PRG #8214*/"));
        q.SQL.Add(QStringLiteral("  update ORVEK_PCP.lote_entrada_lote_abate"));
        q.SQL.Add(QStringLiteral("     set quantidade_peca = nvl(quantidade_peca, 0) + :quantidade_peca"));
        q.SQL.Add(QStringLiteral("   where id_lote_entrada = :id_lote_entrada"));
        q.SQL.Add(QStringLiteral("     and id_lote_abate = :id_lote_abate;"));
        q.SQL.Add(QStringLiteral("  if sql%rowcount = 0 then"));
        q.SQL.Add(QStringLiteral("    insert into ORVEK_PCP.lote_entrada_lote_abate"));
        q.SQL.Add(
            QStringLiteral("      (id_lote_entrada_lote_abate, id_lote_entrada, id_lote_abate, quantidade_peca)"));
        q.SQL.Add(QStringLiteral(
            "    values (:id_lote_entrada_lote_abate, :id_lote_entrada, :id_lote_abate, :quantidade_peca);"));
        q.SQL.Add(QStringLiteral("  end if;"));
        q.SQL.Add(QStringLiteral("end;"));
        while (!lista.empty()) {
            const TLoteAbate &lote = lista.front();
            // A link id is drawn for every lot, also when the update finds the link and the insert
            // does not run.
            const double idLigacao = session::ProximoSequencial(QStringLiteral("ORVEK_PCP.SQ_LOTE_ENTRADA_LOTE_ABATE"));
            q.ParamByName(QStringLiteral("quantidade_peca")).setValue(valorDe(lote.quantidadePeca));
            q.ParamByName(QStringLiteral("id_lote_entrada")).setValue(valorDe(etiqueta.idLoteEntradaGerado));
            q.ParamByName(QStringLiteral("id_lote_abate")).setValue(valorDe(lote.idLoteAbate));
            q.ParamByName(QStringLiteral("id_lote_entrada_lote_abate")).setAsFloat(idLigacao);
            q.ExecSQL();
            // Removing the front only after its statement succeeded keeps the loop going until the
            // list is empty. On failure the catch clears what is left.
            lista.erase(lista.begin());
        }
        // Later labels of the request find no list and link nothing.
    } catch (const EAbortoRequisicao &) {
        throw;
    } catch (const std::exception &e) {
        // The list is cleared before the cancellation, so no later label tries again to link these
        // lots.
        etiqueta.listaLoteAbate.clear();
        falhaGravacao(QStringLiteral("06-"), QString::fromUtf8(e.what()));
    }
}

// Puts the box into a shelf slot. In one block it either fills a gap or appends after the highest
// taken position, then commits. On any error it cancels the label with "01-" and returns false.
bool TGeraEtiquetaTesteira::AtualizaPrateleira()
{
    verificaThread();
    // The shelves of the box's kind: its product's shelves ("P") or the loose ones ("A").
    auto tipo = [](const QString &p) {
        // Example: tipoPrateleira "P" with product 120 selects the shelves of product 120, and "A"
        // selects the shelves with no product. Any other value matches no shelf, so nothing is
        // allocated and the function still returns true.
        return QStringLiteral("((:tipo_prateleira = 'P' AND %1.SEQUENCIAL_PRODUTO = :sequencial_produto)"
                              " OR (:tipo_prateleira = 'A' AND %1.SEQUENCIAL_PRODUTO IS NULL))")
            .arg(p);
    };
    // Some shelf of the kind has its last slot taken: the shelves are full, fill their gaps.
    const QString cheia =
        QStringLiteral("EXISTS (SELECT 1 FROM ORVEK_PCP.PRATELEIRA PC"
                       " JOIN ORVEK_PCP.ITEM_PRATELEIRA IC ON IC.ID_PRATELEIRA = PC.ID_PRATELEIRA"
                       " WHERE ") +
        tipo(QStringLiteral("PC")) +
        QStringLiteral(" AND IC.ID_LOTE_ENTRADA IS NOT NULL"
                       " AND IC.ID_ITEM_PRATELEIRA = (SELECT MAX(IM.ID_ITEM_PRATELEIRA)"
                       " FROM ORVEK_PCP.ITEM_PRATELEIRA IM WHERE IM.ID_PRATELEIRA = PC.ID_PRATELEIRA))");
    // The box is found by its number: it is the highest production row with that number. This is
    // the row GravaLoteEntrada just inserted, so that step must come first.
    const QString caixa = QStringLiteral("(SELECT MAX(L.ID_LOTE_ENTRADA) FROM ORVEK_PCP.LOTE_ENTRADA L"
                                         " WHERE L.NUMERO_CAIXA = :numero_caixa)");
    try {
        db::Query q;
        q.DatabaseName = dataBaseNameThread;
        q.SQL.Add(QStringLiteral("begin /*PRG #8214*/"));
        // Fill gaps: the lowest free position of each shelf, lowest aisle and shelf first.
        q.SQL.Add(QStringLiteral("  update ORVEK_PCP.ITEM_PRATELEIRA set ID_LOTE_ENTRADA = ") + caixa);
        q.SQL.Add(QStringLiteral("   where ID_ITEM_PRATELEIRA = (SELECT IP.ID_ITEM_PRATELEIRA"));
        q.SQL.Add(QStringLiteral(
            "     FROM ORVEK_PCP.ITEM_PRATELEIRA IP JOIN ORVEK_PCP.PRATELEIRA P ON P.ID_PRATELEIRA = IP.ID_PRATELEIRA"));
        q.SQL.Add(QStringLiteral("    WHERE IP.ID_LOTE_ENTRADA IS NULL AND ") + tipo(QStringLiteral("P")));
        q.SQL.Add(QStringLiteral("      AND IP.ORDEM = (SELECT MIN(IG.ORDEM) FROM ORVEK_PCP.ITEM_PRATELEIRA IG"));
        q.SQL.Add(QStringLiteral(
            "                       WHERE IG.ID_PRATELEIRA = P.ID_PRATELEIRA AND IG.ID_LOTE_ENTRADA IS NULL)"));
        q.SQL.Add(QStringLiteral("      AND ") + cheia);
        q.SQL.Add(QStringLiteral(
            "    ORDER BY P.CORREDOR, P.NUMERO_PRATELEIRA, IP.ID_ITEM_PRATELEIRA FETCH FIRST 1 ROWS ONLY);"));
        // Append: the position after the highest one taken on the shelves of the kind.
        q.SQL.Add(QStringLiteral("  update ORVEK_PCP.ITEM_PRATELEIRA set ID_LOTE_ENTRADA = ") + caixa);
        q.SQL.Add(QStringLiteral("   where ID_ITEM_PRATELEIRA = (SELECT IP.ID_ITEM_PRATELEIRA"));
        q.SQL.Add(QStringLiteral(
            "     FROM ORVEK_PCP.ITEM_PRATELEIRA IP JOIN ORVEK_PCP.PRATELEIRA P ON P.ID_PRATELEIRA = IP.ID_PRATELEIRA"));
        q.SQL.Add(QStringLiteral("    WHERE IP.ID_LOTE_ENTRADA IS NULL AND ") + tipo(QStringLiteral("P")));
        // Example: if the highest taken ORDEM on the shelves of the kind is 7, the first free item
        // with ORDEM 8 is taken, in aisle and shelf order. With no slot taken, ORDEM 1 is used.
        q.SQL.Add(QStringLiteral("      AND IP.ORDEM = (SELECT NVL(MAX(IA.ORDEM), 0) + 1"));
        q.SQL.Add(QStringLiteral(
            "                        FROM ORVEK_PCP.ITEM_PRATELEIRA IA JOIN ORVEK_PCP.PRATELEIRA PA ON PA.ID_PRATELEIRA = IA.ID_PRATELEIRA"));
        q.SQL.Add(QStringLiteral("                       WHERE IA.ID_LOTE_ENTRADA IS NOT NULL AND ") +
                  tipo(QStringLiteral("PA")) + QStringLiteral(")"));
        q.SQL.Add(QStringLiteral("      AND NOT ") + cheia);
        q.SQL.Add(QStringLiteral(
            "    ORDER BY P.CORREDOR, P.NUMERO_PRATELEIRA, IP.ID_ITEM_PRATELEIRA FETCH FIRST 1 ROWS ONLY);"));
        // The commit inside the block makes the allocation permanent together with everything else
        // pending on this connection, including the label's production row.
        q.SQL.Add(QStringLiteral("  commit;"));
        q.SQL.Add(QStringLiteral("end;"));
        q.ParamByName(QStringLiteral("tipo_prateleira")).setAsString(etiqueta.tipoPrateleira);
        q.ParamByName(QStringLiteral("sequencial_produto")).setAsFloat(etiqueta.sequencialProduto);
        q.ParamByName(QStringLiteral("numero_caixa")).setAsString(etiqueta.numeroCaixa);
        // If no matching free slot exists, neither update changes a row. The function still
        // reports success.
        q.ExecSQL();
        return true;
    } catch (const std::exception &e) {
        // Errors raised by CancelaEtiqueta itself are not caught here and reach the caller.
        CancelaEtiqueta(QStringLiteral("01-") + QString::fromUtf8(e.what()));
        return false;
    }
}

// Sets the second-copy flag on every production row with this box number, then logs the copy with
// its reason and terminal. The log uses idLoteEntrada, not the id generated by this worker. No
// commit is issued here.
void TGeraEtiquetaTesteira::MarcaSegundaVia()
{
    verificaThread();
    db::Query u;
    u.DatabaseName = dataBaseNameThread;
    u.SQL.Add(QStringLiteral("update /*PRG #8214*/ ORVEK_PCP.lote_entrada set segunda_via = 1"));
    u.SQL.Add(QStringLiteral(" where numero_caixa = :numero_caixa"));
    u.ParamByName(QStringLiteral("numero_caixa")).setAsString(etiqueta.numeroCaixa);
    u.ExecSQL();

    db::Query i;
    i.DatabaseName = dataBaseNameThread;
    i.SQL.Add(QStringLiteral(
        "insert /*PRG #8214*/ into ORVEK_PCP.SEGUNDA_VIA (ID_LOTE_ENTRADA, ID_MOTIVO_SEGUNDA_VIA, ESTACAO)"));
    i.SQL.Add(QStringLiteral("values (:ID_LOTE_ENTRADA, :ID_MOTIVO_SEGUNDA_VIA, :ESTACAO)"));
    i.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).setValue(valorDe(etiqueta.idLoteEntrada));
    i.ParamByName(QStringLiteral("ID_MOTIVO_SEGUNDA_VIA")).setValue(valorDe(etiqueta.idMotivoSegundaVia));
    i.ParamByName(QStringLiteral("ESTACAO")).setAsString(etiqueta.nomeTerminal);
    i.ExecSQL();
}

// Clears the flag on every row with the box number, whatever value it had before MarcaSegundaVia.
void TGeraEtiquetaTesteira::DesfazSegundaVia()
{
    verificaThread();
    // The log row stays: the copy was asked for.
    db::Query u;
    u.DatabaseName = dataBaseNameThread;
    u.SQL.Add(QStringLiteral("update /*PRG #8214*/ ORVEK_PCP.lote_entrada set segunda_via = 0"));
    u.SQL.Add(QStringLiteral(" where numero_caixa = :numero_caixa"));
    u.ParamByName(QStringLiteral("numero_caixa")).setAsString(etiqueta.numeroCaixa);
    u.ExecSQL();
}

// Undoes a label: it frees the label's shelf slot when the request uses shelves, and deletes the
// production row when the request records one. It commits only if one of these statements ran.
// Database errors propagate before the result is updated.
void TGeraEtiquetaTesteira::CancelaEtiqueta(const QString &motivo)
{
    verificaThread();
    bool executou = false;
    if (etiqueta.atualizaPrateleira) {
        db::Query u;
        u.DatabaseName = dataBaseNameThread;
        u.SQL.Add(QStringLiteral("UPDATE /*PRG #8214*/ ORVEK_PCP.item_prateleira SET id_lote_entrada = null"));
        u.SQL.Add(QStringLiteral(" WHERE id_lote_entrada = :id_lote_entrada"));
        // Both statements target idLoteEntradaGerado, the id drawn for the current label, and not
        // any row found by its box number.
        u.ParamByName(QStringLiteral("id_lote_entrada")).setValue(valorDe(etiqueta.idLoteEntradaGerado));
        u.ExecSQL();
        executou = true;
    }
    if (etiqueta.geraLoteEntrada) {
        // The server keeps a copy of the deleted row with the reason while the
        // package says a print is being cancelled; any other delete is refused.
        db::Query b;
        b.DatabaseName = dataBaseNameThread;
        b.SQL.Add(QStringLiteral("begin /*PRG #8214*/"));
        b.SQL.Add(QStringLiteral("  ORVEK_PCP.pkg_lote_entrada.v_cancelando_impressao ::= 1;"));
        b.SQL.Add(QStringLiteral("  ORVEK_PCP.pkg_lote_entrada.v_motivo_nao_impressao ::= :motivo;"));
        b.SQL.Add(QStringLiteral("  delete from ORVEK_PCP.lote_entrada where id_lote_entrada = :id_lote_entrada;"));
        b.SQL.Add(QStringLiteral("  ORVEK_PCP.pkg_lote_entrada.v_cancelando_impressao ::= 0;"));
        // If the delete fails, the cancelling flag is reset before the error is raised again.
        // Otherwise the session's package would keep allowing deletes later.
        b.SQL.Add(QStringLiteral("exception when others then"));
        b.SQL.Add(QStringLiteral("  ORVEK_PCP.pkg_lote_entrada.v_cancelando_impressao ::= 0;"));
        b.SQL.Add(QStringLiteral("  raise;"));
        b.SQL.Add(QStringLiteral("end;"));
        b.ParamByName(QStringLiteral("motivo")).setAsString(motivo);
        b.ParamByName(QStringLiteral("id_lote_entrada")).setValue(valorDe(etiqueta.idLoteEntradaGerado));
        b.ExecSQL();
        executou = true;
    }
    if (executou) {
        db::Query c;
        c.DatabaseName = dataBaseNameThread;
        // The commit also covers any other work left pending on the worker's connection.
        c.SQL.Add(QStringLiteral("begin /*PRG #8214*/ commit; end;"));
        c.ExecSQL();
    }
    // The label is marked cancelled with its reason text. It loses its recorded row only when a
    // delete was actually issued, which depends on geraLoteEntrada.
    atualizaResultado([this, motivo](TResultadoEtiqueta &r) {
        r.cancelada = true;
        r.motivoCancelamento = motivo;
        if (etiqueta.geraLoteEntrada) {
            r.gravada = false;
            r.idLoteEntrada = QVariant();
        }
    });
}

// Marks the slaughter records of the label as printed. Rows are matched by the first four
// characters of the badge, the slaughter day and the company. A second copy is recorded instead
// when asked and some matching row was already printed.
void TGeraEtiquetaTesteira::MarcaImpressaoClassificacao()
{
    verificaThread();
    auto prepara = [this](db::Query &q, const QString &set, const QString &extra) {
        q.DatabaseName = dataBaseNameThread;
        q.SQL.Add(QStringLiteral("UPDATE /*PRG #8214*/ ORVEK_PEC.REGISTRO_ABATE SET ") + set);
        q.SQL.Add(QStringLiteral(" WHERE SUBSTR(CRACHA,1,4) = SUBSTR(:CRACHA,1,4)"));
        q.SQL.Add(QStringLiteral("   AND TRUNC(DATA_ABATE) = TRUNC(:DATA_ABATE)"));
        q.SQL.Add(QStringLiteral("   AND CODIGO_EMPRESA = :CODIGO_EMPRESA") + extra);
        q.ParamByName(QStringLiteral("CRACHA")).setAsString(etiqueta.cracha);
        q.ParamByName(QStringLiteral("DATA_ABATE")).setValue(dataDe(etiqueta.dataAbate));
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setValue(valorDe(etiqueta.codigoEmpresa));
    };
    // When the second-copy mark changes at least one already-printed row, the function stops
    // there. If no matching row was printed yet, it falls through and sets IMPRIMIU on all
    // matching rows.
    if (etiqueta.seta2ViaImpressa) {
        db::Query segunda;
        prepara(segunda, QStringLiteral("SEGUNDA_VIA = 1, USUARIO_SEGUNDA_VIA = TRIM(USER)"),
                QStringLiteral(" AND NVL(IMPRIMIU,0) = 1"));
        segunda.ExecSQL();
        if (segunda.RowsAffected() > 0)
            return;
    }
    db::Query imprimiu;
    // This update has no extra condition, so it also touches rows that were already printed.
    prepara(imprimiu, QStringLiteral("IMPRIMIU = 1"), QString());
    imprimiu.ExecSQL();
}

} // namespace labels
