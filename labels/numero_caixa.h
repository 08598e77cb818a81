#pragma once

// Box numbers. Every box number is the next value of the sequence
// ORVEK_PCP.SQ_NUMERO_CAIXA (unique across stations and processes), written
// with the company's mask (ORVEK_PCP.PARAMETRO_NUMERO_ETIQUETA.FORMATO_NUMERO_CAIXA)
// and, when the company asks for it (IMPRIME_EMPRESA = 1), followed by the
// production line's factory code in three digits.
//
// The station numbers the first box of a request itself (nine digits when the
// company gives no mask); the generation worker numbers every further box
// (eight digits when no mask): TGeraEtiquetaTesteira::GeraNumeroCaixa.

#include <QString>
#include <QVariant>

namespace labels {

inline constexpr const char *kFormatoNumeroCaixaEstacao = "000000000";
inline constexpr const char *kFormatoNumeroCaixaWorker = "00000000";

// The company's numbering parameters and its inspection-service number.
struct TParametroNumeroEtiqueta {
    bool encontrado = false;    // the company has a row
    QString formatoNumeroCaixa; // blank: the caller's default
    int imprimeEmpresa = 0;     // 1: append the factory code
    QString sif;                // ORVEK_FIS.EMPRESA.SIF
};

// Reads the parameters of a company on the named connection.
TParametroNumeroEtiqueta BuscaParametroNumeroEtiqueta(const QVariant &codigoEmpresa,
                                                      const QString &databaseName = QStringLiteral("Data_Base"));

// The number for a sequence value. A missing parameter row counts as a blank
// mask without factory code. Throws env::ModuleError when the factory code is
// needed and is not a number.
QString MontaNumeroCaixa(double sequencial, const TParametroNumeroEtiqueta &parametro, const QString &codigoFabrica,
                         const QString &formatoPadrao);

// The first box number of a station request: the company of the login's line
// (or the session's company, EmpresaAtual, when the caller has none) and the
// line's factory code. A number passed in by the caller is used unchanged.
// Database errors propagate.
QString NumeroCaixaEstacao(const QVariant &codigoEmpresa, const QString &codigoFabrica,
                           const QString &numeroInformado = QString());

} // namespace labels
