/*
 * Renders ZPL labels from a database layout and sends them out. RenderizaEtiquetaZPL picks the
 * printer resolution (given, or looked up for the station), loads the layout row, checks its
 * statement and the template for that resolution, binds every statement parameter from the label's
 * list, then fills the template once per result row and hands each job to a callback.
 * ImprimeEtiquetaZPL supplies a callback that sends each job to a port, turns send failures into
 * ErroEnvioImpressora and records one layout use per job. Every query runs on the "Data_Base"
 * connection.
 */
#include "labels/etiqueta_zpl.h"

#include "db/query.h"
#include "labels/impressao.h"
#include "session/u_orvek.h"

namespace labels {

namespace {

const QString kConexaoPrincipal = QStringLiteral("Data_Base");

// Replaces `token` everywhere (any case), but only when it occurs exactly as written.
void substitui(QString &texto, const QString &token, const QString &valor)
{
    // Only the check is case-sensitive. With column PESO, the template "<<PESO>> <<peso>>" has
    // both tokens replaced, but a template holding only "<<peso>>" keeps it.
    if (texto.contains(token, Qt::CaseSensitive))
        texto.replace(token, valor, Qt::CaseInsensitive);
}

} // namespace

QString SubstituiTokensZPL(const QString &modelo, const QStringList &colunas, const QStringList &valores)
{
    QString texto = modelo;
    // A column with no matching value gets empty text, and extra values are ignored. Replacement
    // works on the growing text, so a later column's token is also matched inside values that
    // earlier columns inserted.
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        const QString valor = i < valores.size() ? valores[i] : QString();
        substitui(texto, QStringLiteral("<<") + colunas[i] + QStringLiteral(">>"), valor);
        substitui(texto, QStringLiteral("<<UNICODE ") + colunas[i] + QStringLiteral(">>"),
                  session::HexParaTexto(valor));
    }
    return texto;
}

QString ResolucaoImpressoraEstacao()
{
    db::Query q;
    q.DatabaseName = kConexaoPrincipal;
    q.SQL.Add(QStringLiteral("select B.RESOLUCAO_IMPRESSORA_ZEBRA from ORVEK_PCP.parametro_balanca b "
                             "where b.codigo_empresa = :codigo_empresa and b.estacao = :estacao"));
    const QVariant empresa = session::EmpresaAtual();
    if (empresa.isValid())
        q.ParamByName(QStringLiteral("codigo_empresa")).setAsInteger(empresa.toInt());
    q.ParamByName(QStringLiteral("estacao")).setAsString(session::NomeEstacao());
    q.Open();
    // When the company and station have no row, the result is "1", the 203 dpi template.
    if (q.IsEmpty())
        return QStringLiteral("1");
    // A row whose resolution was never filled prints at the column's default.
    const QString r = q.Fields(0).AsString().trimmed();
    return r.isEmpty() ? QStringLiteral("1") : r;
}

int RenderizaEtiquetaZPL(const TParametrosEtiquetaList &lista, const QString &sqlFixa, const QString &resolucao,
                         double idLayout, const std::function<void(const QString &zpl)> &envia)
{
    const QString id = textoId(idLayout);
    // An empty resolucao costs one extra query per call. A given one is used as passed, without
    // trimming.
    const QString codigo = resolucao.isEmpty() ? ResolucaoImpressoraEstacao() : resolucao;

    db::Query layout;
    layout.DatabaseName = kConexaoPrincipal;
    layout.SQL.Add(
        QStringLiteral("SELECT L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300dpi, L.LAYOUT_ETIQUETA_600dpi "
                       "FROM ORVEK_VEN.LAYOUT_EXP L WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP AND L.NOVO_LAYOUT = 1"));
    layout.ParamByName(QStringLiteral("ID_LAYOUT_EXP")).setAsFloat(idLayout);
    layout.Open();
    if (layout.IsEmpty())
        throw ErroImpressao(trImpressao("Layout Etiqueta (%1) não localizado. Por favor verifique.").arg(id));
    // Column 0 is the statement. Columns 1 to 3 are the 203, 300 and 600 dpi templates, so a
    // resolution code is also a field index: "2" reads LAYOUT_ETIQUETA_300dpi.
    const QString sqlLayout = layout.Fields(0).AsString();
    if (sqlLayout.trimmed().isEmpty())
        throw ErroImpressao(
            trImpressao("O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.").arg(id));

    QString modelo;
    // Only the exact texts "1", "2" and "3" are accepted. A padded " 2" passed in as resolucao
    // falls to the error branch.
    if (codigo == QLatin1String("1") || codigo == QLatin1String("2") || codigo == QLatin1String("3")) {
        const int coluna = codigo.toInt();
        modelo = layout.Fields(coluna).AsString();
        if (modelo.trimmed().isEmpty()) {
            // These texts are only marked for translation here. The one thrown is chosen by coluna
            // - 1, so code "3" reports the empty 600 dpi field.
            const char *const textos[] = {
                QT_TRANSLATE_NOOP(
                    "U_EtiquetaZPL",
                    "O campo Código ZPL 203 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique."),
                QT_TRANSLATE_NOOP(
                    "U_EtiquetaZPL",
                    "O campo Código ZPL 300 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique."),
                QT_TRANSLATE_NOOP(
                    "U_EtiquetaZPL",
                    "O campo Código ZPL 600 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique."),
            };
            throw ErroImpressao(trImpressao(textos[coluna - 1]).arg(id));
        }
    } else {
        // Any other code has no template: it would print nothing while the
        // label counted as printed.
        throw ErroImpressao(
            trImpressao(
                "Resolução de impressora (%1) da estação não prevista no Layout Etiqueta (%2). Por favor verifique.")
                .arg(codigo, id));
    }

    db::Query dados;
    dados.DatabaseName = kConexaoPrincipal;
    // Any non-empty sqlFixa is run instead of the layout's statement. The layout's statement is
    // still checked for blankness first, so a layout with a blank statement fails even when
    // sqlFixa is given.
    dados.SQL.setText(sqlFixa.isEmpty() ? sqlLayout : sqlFixa);
    // Every parameter is checked before any is bound, so a statement naming an unknown parameter
    // fails before anything is bound.
    for (db::Param &p : dados.Params()) {
        if (!lista.GetParam(p.Name()))
            throw ErroImpressao(
                trImpressao("Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na "
                            "Rotina de Impressão")
                    .arg(p.Name(), id));
    }
    // GetParam cannot be null here, because the previous loop already threw for any name it did
    // not find.
    for (db::Param &p : dados.Params())
        VinculaParametro(p, *lista.GetParam(p.Name()));
    dados.Open();

    // Field values are read in the same order as these names, so values[i] fills the tokens of
    // colunas[i].
    const QStringList colunas = dados.FieldNames();
    int jobs = 0;
    // Each row is rendered and sent before the next one is read. An exception from envia ends the
    // loop, and the jobs already handed over stay sent.
    for (dados.First(); !dados.Eof(); dados.Next()) {
        QStringList valores;
        valores.reserve(colunas.size());
        for (int i = 0; i < dados.FieldCount(); ++i)
            valores.append(dados.Fields(i).AsString());
        envia(SubstituiTokensZPL(modelo, colunas, valores));
        ++jobs;
    }
    // A separate error type lets callers tell "no row" apart from layout and parameter errors.
    if (jobs == 0)
        throw ErroEtiquetaSemLinhas(trImpressao("Etiqueta não impressa, faça a pesagem novamente.Layout (%1)").arg(id));
    return jobs;
}

bool ImprimeEtiquetaZPL(const TParametrosEtiquetaList &lista, const QString &porta, const QString &sqlFixa,
                        const QString &resolucao, double idLayout)
{
    // The job count is discarded. The function returns true whenever nothing was thrown, and every
    // failure reaches the caller as an exception.
    RenderizaEtiquetaZPL(lista, sqlFixa, resolucao, idLayout, [&](const QString &zpl) {
        try {
            ImprimePorta(zpl, porta);
        } catch (const ErroImpressao &erro) {
            throw ErroEnvioImpressora(erro.texto());
        } catch (const std::exception &erro) {
            throw ErroEnvioImpressora(QString::fromUtf8(erro.what()));
        }
        // A use is recorded only after a job was sent, so a three-row statement records three
        // uses.
        session::RegistraUsoLayout(kConexaoPrincipal, idLayout);
    });
    return true;
}

} // namespace labels
