#pragma once

// One call for "run this statement with these binds", and the rows it gives
// as values read by column name. The station's statements are named functions
// (consultas_*.h) that run through these calls and return typed rows; nothing
// else in the core writes SQL.
//
//   const auto r = Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ SITUACAO FROM ORVEK_PCP.ITEM_TABELA_PCP"
//                                          " WHERE ID_ITEM_TABELA_PCP = :ID"),
//                           {{QStringLiteral("ID"), db::Value::real(idItem)}});
//   if (r && r->texto(u"SITUACAO") == u"C") ...
//
// Statements run on the module's connection ("Data_Base"), which serialises the
// calls of the user-interface thread and the label worker; a database error is
// a db::Error, as from any query.

#include "db/query.h"
#include "db/value.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace station::core {

// A named value for a statement's ":NAME" parameter.
struct Bind {
    QString nome;
    db::Value valor;
};
using Binds = std::vector<Bind>;

// One row of a result, its columns by name (as the database reports them:
// upper case). Reading a column the row does not have gives NULL.
class Registro {
public:
    Registro() = default;
    Registro(std::shared_ptr<const QStringList> colunas, std::vector<db::Value> valores);

    db::Value valor(QStringView coluna) const;
    bool nulo(QStringView coluna) const { return valor(coluna).isNull(); }
    double real(QStringView coluna) const;       // NULL: 0
    qint64 inteiro(QStringView coluna) const;    // NULL: 0
    QString texto(QStringView coluna) const;     // NULL: ""; numbers plain, dates dd/mm/yyyy
    db::DateTime data(QStringView coluna) const; // NULL: 0
    QVariant variante(QStringView coluna) const; // NULL: an invalid QVariant
    // A database switch: on only when the column holds the number 1.
    bool ligado(QStringView coluna) const;

    const QStringList &colunas() const;

private:
    std::shared_ptr<const QStringList> m_colunas;
    std::vector<db::Value> m_valores;
};
using Registros = std::vector<Registro>;

// Runs a query and returns every row.
Registros Executa(const QString &sql, const Binds &binds = {});
// The first row of a query, if any.
std::optional<Registro> Primeiro(const QString &sql, const Binds &binds = {});
// Runs a statement that returns no rows (DML, a block); the rows it touched.
qint64 ExecutaComando(const QString &sql, const Binds &binds = {});

// Binds every value of the list on a query (a dataset the window shows keeps
// its statement in the core: the core binds and opens it).
void AplicaBinds(db::Query &q, const Binds &binds);
// The current row of an open dataset (empty or closed: a row of NULLs).
Registro LinhaAtual(db::Query &q);

// A switch value read as the station reads them (number 1 only).
bool Ligado(const db::Value &v);
// A value read as a number (NULL: 0).
double Real(const db::Value &v);

} // namespace station::core
