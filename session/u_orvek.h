#pragma once

// U_ORVEK: the small stateless routines that every part of the station uses
// for recurring database chores. Each builds its own query on the connection
// "Data_Base" (RegistraUsoLayout: on the connection its caller names), runs
// it, frees it, and lets database errors propagate as db::Error; its own
// refusals (a value of the wrong type, a sequence that cannot be read) are
// env::ModuleError.
//
// Table, column, sequence names and SQL conditions given to these routines
// are fragments chosen by the calling code, never operator input; values
// always travel as bind parameters.

#include "db/value.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Query;
}

namespace session {

// SELECT SYSDATE: the server's date and time (days since 30 Dec 1899).
db::DateTime DataHoraServidor();
// The server's USER.
QString UsuarioBanco();
// The session's company (ORVEK.PKG_ORVEK.Get_Empresa) as an int variant; Null when none.
QVariant EmpresaAtual();
// The company's name in upper case (a-z only); "<Todas>" for a code not greater than 0.
QString NomeEmpresa(double codigo_empresa);

// The first column of the first row of
//   SELECT field FROM table WHERE keyColumn = :1 [AND (condition)]
// with the key value bound as text (numbers plain, dates "dd/mm/yyyy"); Null when no row.
QVariant BuscaValor(const QString &tabela, const QString &campo, const QString &chave, const QVariant &valor,
                    const QString &condicao = QString());

// One column of ORVEK.CONFIG_ORVEK; Null when the table has no row.
QVariant LeConfiguracao(const QString &coluna);

// The next value of a sequence. Any failure becomes "Sequence <name> não existe!".
double ProximoSequencial(const QString &sequencia);

// Key lists of ORVEK.CLAUSULA_IN.
void LimpaClausulaIn(int chave);
// The column follows the variant's type: short/int/64-bit integers/float/double/
// unsigned char -> NUMERO, QDate/QDateTime -> DATA, QString/QByteArray -> CARACTER;
// the value is bound with that type (text in "dd/mm/yyyy" form for dates would
// depend on the session's formats). 64-bit integers are what the access layer
// gives for integer columns, so a key read from a query goes in as it is
// (db::toVariant(field.value())). Any other type (invalid, null, bool,
// unsigned, ...) raises "Tipo de dado inválido!" and inserts nothing.
void InsereClausulaIn(int chave, const QVariant &valor);

// Hexadecimal digits -> bytes -> UTF-16 little-endian text ("41004200" -> "AB").
// Conversion stops at the first pair that is not hexadecimal.
QString HexParaTexto(const QString &hex);

// Replaces every occurrence (case-sensitive, no overlap, no rescanning).
QString SubstituiTexto(const QString &texto, const QString &procura, const QString &substituto);
// SubstituiTexto on every line of a query's SQL text.
void SubstituiSQL(db::Query &query, const QString &procura, const QString &substituto);

// Switches optional blocks of a query's SQL text on or off. An inactive block
// N is one comment "/*N(R) ... N(R)*/" whose binds are written "::name"; an
// active one lies between "/*N(I)*/" and "/*N(F)*/" with ":name" binds.
void AtivaBlocosSQL(db::Query &query, const QStringList &blocos, bool ativa);
// The same rule on a text (what AtivaBlocosSQL does to the query's text).
QString AtivaBlocosTexto(const QString &sql, const QStringList &blocos, bool ativa);

// The operator's workstation: "ClientName" (the terminal client in a remote
// session) unless it is empty, "Console", "MS Sans Serif", shorter than 4
// characters or garbled; otherwise the computer name. Upper case (a-z only).
// Both names come from the environment (env::clientName, env::computerName).
QString NomeEstacao();

// Marks a label layout as used today, on the connection the caller names.
void RegistraUsoLayout(const QString &connectionName, double idLayout);

// The text after the first "=", at most 22 characters (no "=": the first 22).
QString ValorAposIgual(const QString &texto);

// Upper case of the letters a to z only (what the server's names use).
QString MaiusculasAZ(const QString &texto);

// The module's short date form "dd/mm/yyyy" (with " hh:nn:ss" when the time is not midnight).
QString DataCurta(db::DateTime dias);
// Text of a variant the way the module turns values into text by default:
// numbers in plain decimal form, dates in the short date form, Null as "".
QString VariantParaTexto(const QVariant &valor);

} // namespace session
