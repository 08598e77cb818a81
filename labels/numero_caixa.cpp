/*
 * Reads a company's box-numbering row and turns a sequence value into a box number.
 * NumeroCaixaEstacao chains the two steps, taking a new value of ORVEK_PCP.SQ_NUMERO_CAIXA only
 * after the parameters have been read. MontaNumeroCaixa works from the row alone and takes its
 * default mask from the caller, so each caller keeps its own width.
 */
#include "labels/numero_caixa.h"

#include "db/query.h"
#include "env/errors.h"
#include "labels/formato_numero.h"
#include "session/u_orvek.h"

#include <QCoreApplication>

namespace labels {

TParametroNumeroEtiqueta BuscaParametroNumeroEtiqueta(const QVariant &codigoEmpresa, const QString &databaseName)
{
    // An empty result leaves encontrado false, a blank mask and imprimeEmpresa 0, which
    // MontaNumeroCaixa treats as the default mask without a factory code.
    TParametroNumeroEtiqueta p;
    db::Query q;
    q.DatabaseName = databaseName;
    q.SQL.Add(QStringLiteral("select /*PRG #8214*/ p.*, e.sif, p.imprime_empresa"));
    q.SQL.Add(QStringLiteral("  from ORVEK_PCP.parametro_numero_etiqueta p, ORVEK_FIS.empresa e"));
    q.SQL.Add(QStringLiteral(" where p.codigo_empresa = e.codigo_empresa"));
    q.SQL.Add(QStringLiteral("   and e.codigo_empresa = :codigo_empresa"));
    // Because of the join with ORVEK_FIS.EMPRESA, a company with a parameter row but no EMPRESA
    // row also counts as not found.
    q.ParamByName(QStringLiteral("codigo_empresa")).setValue(db::fromVariant(codigoEmpresa));
    q.Open();
    if (q.IsEmpty())
        return p;
    p.encontrado = true;
    p.formatoNumeroCaixa = q.FieldByName(QStringLiteral("FORMATO_NUMERO_CAIXA")).AsString();
    // Only the value 1 is acted on later; any other number means no factory code.
    p.imprimeEmpresa = int(q.FieldByName(QStringLiteral("IMPRIME_EMPRESA")).AsInteger());
    p.sif = q.FieldByName(QStringLiteral("SIF")).AsString();
    return p;
}

QString MontaNumeroCaixa(double sequencial, const TParametroNumeroEtiqueta &parametro, const QString &codigoFabrica,
                         const QString &formatoPadrao)
{
    // A mask of only spaces counts as blank, while a non-blank mask is used untrimmed.
    const QString formato =
        parametro.formatoNumeroCaixa.trimmed().isEmpty() ? formatoPadrao : parametro.formatoNumeroCaixa;
    QString numero = FormatFloat(formato, sequencial);
    // The factory code is parsed only when it will be printed, so a bad code never throws for a
    // company that does not print it.
    if (parametro.encontrado && parametro.imprimeEmpresa == 1) {
        bool ok = false;
        // Surrounding spaces are allowed: " 7 " parses as 7, while "A1" or an empty code fails.
        // With a blank mask, the station default, sequence 42 and factory 7, this gives
        // "000000042" followed by "007".
        const qlonglong fabrica = codigoFabrica.trimmed().toLongLong(&ok);
        if (!ok) {
            throw env::ModuleError(QCoreApplication::translate("TGeraEtiquetaTesteira",
                                                               "Código de Fábrica da linha de produção inválido: '%1'")
                                       .arg(codigoFabrica));
        }
        numero += FormatFloat(QStringLiteral("000"), double(fabrica));
    }
    return numero;
}

QString NumeroCaixaEstacao(const QVariant &codigoEmpresa, const QString &codigoFabrica, const QString &numeroInformado)
{
    // A non-empty number from the caller skips the database entirely, so no sequence value is
    // consumed.
    if (!numeroInformado.isEmpty())
        return numeroInformado;
    QVariant empresa = codigoEmpresa;
    // Both a null and an invalid variant fall back to the session's company.
    if (empresa.isNull() || !empresa.isValid())
        empresa = session::EmpresaAtual();
    const TParametroNumeroEtiqueta p = BuscaParametroNumeroEtiqueta(empresa);
    // The sequence advances only after the parameter query succeeded; if that query throws, no
    // value is used up.
    const double n = session::ProximoSequencial(QStringLiteral("ORVEK_PCP.SQ_NUMERO_CAIXA"));
    return MontaNumeroCaixa(n, p, codigoFabrica, QString::fromLatin1(kFormatoNumeroCaixaEstacao));
}

} // namespace labels
