// The worker's layout step: the layout row, the label's parameters for the
// layout's statement, and the ZPL or field-list path that renders and prints it.

#include "labels/imprime_layout.h"

#include "db/query.h"
#include "labels/aborto.h"
#include "labels/campos_layout.h"
#include "labels/etiqueta_zpl.h"
#include "labels/gera_etiqueta.h"
#include "labels/parametros_etiqueta.h"
#include "session/u_orvek.h"

#include <QSet>

#include <cmath>

namespace labels {

namespace {

db::Value valor(const QVariant &v)
{
    return db::fromVariant(v);
}

db::Value texto(const QString &s)
{
    return db::fromQString(s);
}

// The station's scale-parameter id, as text.
QString maquina()
{
    // The station is matched case-insensitively: both the column and the station name are
    // upper-cased.
    return session::VariantParaTexto(
        session::BuscaValor(QStringLiteral("ORVEK_PCP.PARAMETRO_BALANCA"), QStringLiteral("ID_PARAMETRO_BALANCA"),
                            QStringLiteral("upper(ESTACAO)"), session::NomeEstacao().toUpper()));
}

// The company of the label: its production line's, else the request's.
db::Value empresa(const TEtiqueta &e, bool vazioUsaRequisicao)
{
    // A line id of 0 means the label has no production line, so the request's company is used.
    if (e.idLinhaProducao != 0) {
        const QVariant daLinha =
            session::BuscaValor(QStringLiteral("ORVEK_PCP.LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"),
                                QStringLiteral("ID_LINHA_PRODUCAO"), e.idLinhaProducao);
        // With vazioUsaRequisicao false, the line's value is returned even when blank. With it
        // true, a blank value such as "" falls back to e.codigoEmpresa.
        if (!vazioUsaRequisicao || !session::VariantParaTexto(daLinha).trimmed().isEmpty())
            return valor(daLinha);
    }
    return valor(e.codigoEmpresa);
}

} // namespace

std::unique_ptr<TParametrosEtiquetaList> MontaParametrosLayout(TGeraEtiquetaTesteira &w, const QString &sql,
                                                               bool listaCampos)
{
    // The query is only parsed here to learn which parameters the statement declares; it is not
    // opened.
    db::Query declarados;
    declarados.SQL.setText(sql);
    QSet<QString> nomes;
    for (const db::Param &p : declarados.Params())
        nomes.insert(p.Name().toUpper());

    auto lista = std::make_unique<TParametrosEtiquetaList>();
    const TEtiqueta &e = w.etiqueta;
    // The value lambda runs only for a declared name, so look-ups such as maquina() and empresa()
    // query the database only when a parameter needs them. The list follows the order of these add
    // calls, not the statement's: a statement declaring :CRACHA before :PESO still receives PESO
    // first.
    auto add = [&](const char *nome, TipoDados tipo, const std::function<db::Value()> &v) {
        const QString n = QString::fromLatin1(nome);
        if (nomes.contains(n))
            lista->Add({n, v(), tipo});
    };
    // DATA_VALIDADE is a date in the field-list variant and a date-time in the ZPL one.
    const TipoDados data = listaCampos ? TipoDados::Data : TipoDados::DataHora;
    add("ID_LOTE_ENTRADA", TipoDados::Float, [&] { return valor(e.idLoteEntrada); });
    add("NUMERO_CAIXA", TipoDados::Texto, [&] { return texto(e.numeroCaixa); });
    add("ID_IDIOMA", TipoDados::Float, [&] { return valor(e.idIdioma); });
    add("MAQUINA", TipoDados::Texto, [&] { return texto(maquina()); });
    add("DATA_IMPRESSA", TipoDados::DataHora, [&] { return db::Value::date(e.dataImpressa); });
    add("DATA_PRODUCAO", TipoDados::DataHora, [&] { return db::Value::date(e.dataProducao); });
    // DATA, which repeats the production date, exists only for ZPL layouts.
    if (!listaCampos)
        add("DATA", TipoDados::DataHora, [&] { return db::Value::date(e.dataProducao); });
    // PESO and PESO_LIQUIDO both carry the net weight.
    add("PESO", TipoDados::Float, [&] { return db::Value::real(e.pesoLiquido); });
    add("NUMERO_LOTE", TipoDados::Float, [&] { return db::Value::real(e.numeroLote); });
    add("DATA_VALIDADE", data, [&] { return db::Value::date(e.dataValidade); });
    add("QUANTIDADE", TipoDados::Float, [&] { return db::Value::real(e.qtdPC); });
    add("CODIGO_PRODUTO", TipoDados::Texto, [&] { return texto(e.codigoProduto); });
    add("TARA_CAIXA", TipoDados::Float, [&] { return db::Value::real(e.taraCaixa); });
    add("TARA_EMBALAGEM", TipoDados::Float, [&] { return db::Value::real(e.taraEmbalagem); });
    add("PESO_BRUTO", TipoDados::Float, [&] { return db::Value::real(e.pesoBruto); });
    add("PESO_LIQUIDO", TipoDados::Float, [&] { return db::Value::real(e.pesoLiquido); });
    add("SEQUENCIAL_PRODUTO", TipoDados::Float, [&] { return db::Value::real(e.sequencialProduto); });
    // In the field-list variant a blank company on the line falls back to the request's; in the
    // ZPL variant it does not.
    add("CODIGO_EMPRESA", TipoDados::Float, [&] { return empresa(e, listaCampos); });
    // An internal ZPL label skips EMPRESA here because it is added later as text holding the
    // product code, so the name is never added twice.
    if (listaCampos || !e.etiquetaInterna)
        add("EMPRESA", TipoDados::Float, [&] { return empresa(e, listaCampos); });
    add("CLIENTE", TipoDados::Float, [&] { return valor(e.codigoCliente); });
    add("CODIGO_FABRICA", TipoDados::Texto, [&] { return texto(e.codigoFabricaCodBar); });
    add("PRODUTO_SIMILAR", TipoDados::Texto, [&] { return valor(e.codigoProdutoSimilar); });
    add("SEQUENCIAL_PRODUTO_SIMILAR", TipoDados::Float, [&] { return valor(e.sequencialProdutoSimilar); });
    add("ID_CARCACA_PESAGEM", TipoDados::Float, [&] { return valor(e.idCarcacaPesagem); });
    add("CRACHA", TipoDados::Texto, [&] { return texto(e.cracha); });
    add("DATA_ABATE", TipoDados::DataHora, [&] { return valor(e.dataAbate); });
    add("EMPRESA_CONECTADA", TipoDados::Float, [&] { return valor(session::EmpresaAtual()); });
    add("ID_PALLET", TipoDados::Float, [&] { return valor(e.idPallet); });
    add("ID_GANCHEIRA", TipoDados::Float, [&] { return valor(e.idGancheira); });
    add("BANDA", TipoDados::Inteiro, [&] { return db::Value::integer(e.banda); });
    // The field-list variant ends here: no traceability, PCP table ids, internal-label parameters
    // or additional parameters.
    if (listaCampos)
        return lista;
    add("RASTREABILIDADE", TipoDados::Texto, [&] { return texto(e.rastreabilidade); });
    add("ID_TABELA_PCP", TipoDados::Float, [&] { return valor(e.idTabelaPcp); });
    add("ID_ITEM_TABELA_PCP", TipoDados::Float, [&] { return valor(e.idItemTabelaPcp); });
    if (e.etiquetaInterna) {
        // REPRESENTANTE and QUANTIDADE_ETIQUETAS both carry the worker's count of internal labels.
        add("REPRESENTANTE", TipoDados::Inteiro, [&] { return db::Value::integer(w.quantidadeEtiquetasInternas); });
        add("QUANTIDADE_ETIQUETAS", TipoDados::Inteiro,
            [&] { return db::Value::integer(w.quantidadeEtiquetasInternas); });
        add("EMPRESA", TipoDados::Texto, [&] { return texto(e.codigoProduto); });
        add("CODIGO_BARRA", TipoDados::Texto, [&] { return texto(e.codigoBarrasEtiquetaInterna); });
    }
    // Additional parameters are appended as text without checking that the statement declares
    // them, unlike every parameter above.
    for (const TParametroAdicional &adicional : e.parametrosAdicionais)
        lista->Add({adicional.parametro, texto(adicional.valor), TipoDados::Texto});
    return lista;
}

TLayoutImpressao LeLayoutImpressao(const QString &conexao, double id)
{
    db::Query q;
    q.DatabaseName = conexao;
    q.SQL.Add(QStringLiteral("SELECT /*PRG #8214*/ L.ID_LAYOUT_EXP, L.DESCRICAO, L.PREFIXO, L.EXTENSAO, L.TIPO, "
                             "L.ID_IDIOMA, L.SQL, L.ATIVO, NVL(L.NOVO_LAYOUT, 0) NOVO_LAYOUT"));
    q.SQL.Add(QStringLiteral("  FROM ORVEK_VEN.LAYOUT_EXP L WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT"));
    q.ParamByName(QStringLiteral("ID_LAYOUT")).setAsFloat(id);
    q.Open();
    TLayoutImpressao r;
    r.id = id;
    // With no row, the result has existe false and only id set; every other field keeps its
    // default.
    if (q.IsEmpty())
        return r;
    r.existe = true;
    r.descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    r.sql = q.FieldByName(QStringLiteral("SQL")).AsString();
    const db::Field &ativo = q.FieldByName(QStringLiteral("ATIVO"));
    // A null ATIVO counts as active; only an explicit 0 marks the layout inactive.
    r.ativo = ativo.IsNull() || ativo.AsInteger() != 0;
    // NVL turns null into 0, so only an explicit 1 selects the ZPL path.
    r.novoLayout = q.FieldByName(QStringLiteral("NOVO_LAYOUT")).AsInteger() == 1;
    return r;
}

namespace {

// A ZPL label that does not come out leaves no live box behind: the box row
// is cancelled with its reason, so the box weighed again is the only one the
// plant keeps. The parameters are built here too, so a failed look-up counts
// as a rendering failure and cancels like any other.
bool ImprimeLayoutZPL(TGeraEtiquetaTesteira &w, const TLayoutImpressao &layout)
{
    const TEtiqueta &e = w.etiqueta;
    // Built before the try so every catch clause below can append it, with the layout id.
    const QString pesarNovamente =
        trImpressao("Etiqueta não impressa, faça a pesagem novamente.Layout (%1)").arg(textoId(layout.id));
    QString mensagem;
    QString motivo;
    try {
        // Built inside the try, so a failed parameter look-up reaches the catch clauses and
        // cancels the row.
        const auto parametros = MontaParametrosLayout(w, layout.sql, false);
        // The renderer's result passes straight through; a false returned without an exception
        // shows nothing and cancels nothing.
        return ImprimeEtiquetaZPL(*parametros, e.portaImpressora, e.sqlFixaImpressao, QString(), layout.id);
    } catch (const ErroEtiquetaSemLinhas &erro) {
        mensagem = erro.texto();
        motivo = QStringLiteral("02-") + mensagem;
    } catch (const ErroEnvioImpressora &erro) {
        mensagem = erro.texto() + QStringLiteral("\r\r") + pesarNovamente;
        motivo = QStringLiteral("04-Falha na impressão");
    } catch (const ErroImpressao &erro) {
        mensagem = erro.texto() + QStringLiteral("\r\r") + pesarNovamente;
        motivo = QStringLiteral("03-") + mensagem;
    } catch (const EAbortoRequisicao &) {
        throw;
    } catch (const std::exception &erro) {
        mensagem = QString::fromUtf8(erro.what()) + QStringLiteral("\r\r") + pesarNovamente;
        motivo = QStringLiteral("03-") + mensagem;
    }
    // The operator sees the message at font 20 before the row is cancelled with its reason.
    w.Mensagem(mensagem, 20);
    w.CancelaEtiqueta(motivo);
    return false;
}

} // namespace

bool ImprimeLayout(TGeraEtiquetaTesteira &w, bool secundario)
{
    const TEtiqueta &e = w.etiqueta;
    // Truncation makes a secondary id such as 0.9 count as 0, so it returns true without touching
    // etiquetaImpressa. The main layout is never skipped here.
    if (secundario && std::trunc(e.idLayoutImpressaoSecundaria) < 1)
        return true;
    const double id = secundario ? e.idLayoutImpressaoSecundaria : e.idLayoutImpressao;

    const TLayoutImpressao layout = LeLayoutImpressao(w.dataBaseNameThread, id);
    if (!layout.existe) {
        // The header states that AbortaRequisicao ends the request after this message.
        w.Mensagem(trImpressao("Verifique a existência do Layout Informado(%1)!").arg(textoId(id)), 20);
        AbortaRequisicao();
    }

    // Any layout whose NOVO_LAYOUT is not 1 goes through the field-list path.
    if (!layout.novoLayout) {
        PedidoLayoutCampos p;
        p.idLayout = id;
        p.descricao = layout.descricao;
        p.ativo = layout.ativo;
        p.sqlLayout = layout.sql;
        p.sqlFixa = e.sqlFixaImpressao;
        // The field-list step supplies the statement, and the parameters are built in the
        // field-list variant (listaCampos true).
        p.montaParametros = [&w](const QString &sql) { return MontaParametrosLayout(w, sql, true); };
        p.numeroCaixa = e.numeroCaixa;
        p.porta = e.portaImpressora;
        p.usaSpool = e.usaSpoolImpressora;
        p.conexao = w.dataBaseNameThread;
        // The error-sound flag is dropped because the worker's Mensagem takes only text and font.
        p.mensagem = [&w](const QString &texto, int fonte, bool) { w.Mensagem(texto, fonte); };
        p.cancela = [&w](const QString &motivo) { w.CancelaEtiqueta(motivo); };
        // Marks the classification only when the label asks for it and carries a non-blank badge.
        p.aposRegistroUso = [&w] {
            if (w.etiqueta.setaImpressaoClassificacaoFinalRastreabilidade && !w.etiqueta.cracha.trimmed().isEmpty())
                w.MarcaImpressaoClassificacao();
        };
        w.etiquetaImpressa = ImprimeLayoutCampos(p);
        // Impressaodll is cleared only on the field-list path; the ZPL path leaves it as it was.
        w.Impressaodll = false;
        return w.etiquetaImpressa;
    }

    w.etiquetaImpressa = ImprimeLayoutZPL(w, layout);
    return w.etiquetaImpressa;
}

} // namespace labels
