/*
 * Runs statements on a new db::Query for each call and copies the results into Registro rows that
 * share one list of column names. Executa keeps every row, Primeiro keeps only the first, and
 * ExecutaComando returns the affected count. LinhaAtual reads the current row of a dataset the
 * caller keeps open. Registro looks up columns without regard to case, and a column it lacks reads
 * as NULL, which the typed readers turn into 0, empty text or false.
 */
#include "station/core/consulta.h"

namespace station::core {

namespace {

// The rows of an open query, sharing one list of column names.
Registros Linhas(db::Query &q)
{
    // The names are read once and shared through the pointer, so a result of 1000 rows holds one
    // list instead of 1000 copies.
    auto colunas = std::make_shared<const QStringList>(q.FieldNames());
    Registros linhas;
    linhas.reserve(std::size_t(q.RecordCount()));
    for (int i = 0; i < q.RecordCount(); ++i)
        linhas.emplace_back(colunas, q.row(i));
    return linhas;
}

} // namespace

Registro::Registro(std::shared_ptr<const QStringList> colunas, std::vector<db::Value> valores)
    : m_colunas(std::move(colunas))
    , m_valores(std::move(valores))
{}

// This is a linear search that ignores case, so "situacao" finds "SITUACAO". When two columns
// share a name, the first one wins.
db::Value Registro::valor(QStringView coluna) const
{
    // A default-constructed Registro has no column list, so every read gives NULL.
    if (!m_colunas)
        return {};
    for (qsizetype i = 0; i < m_colunas->size(); ++i) {
        if (QStringView(m_colunas->at(i)).compare(coluna, Qt::CaseInsensitive) == 0)
            return std::size_t(i) < m_valores.size() ? m_valores[std::size_t(i)] : db::Value();
    }
    return {};
}

double Registro::real(QStringView coluna) const
{
    return Real(valor(coluna));
}

qint64 Registro::inteiro(QStringView coluna) const
{
    const db::Value v = valor(coluna);
    return v.isNull() ? 0 : db::engineCall([&] { return v.asInteger(); });
}

QString Registro::texto(QStringView coluna) const
{
    return db::toQString(valor(coluna));
}

db::DateTime Registro::data(QStringView coluna) const
{
    const db::Value v = valor(coluna);
    if (v.isNull())
        return 0.0;
    db::DateTime dt = 0;
    // A text value is tried as a date first. Text that db::parseDateTime rejects, and any value
    // that is not text, is read as a float.
    if (v.type() == db::Type::Text && db::parseDateTime(db::toQString(v), dt))
        return dt;
    return db::engineCall([&] { return v.asFloat(); });
}

QVariant Registro::variante(QStringView coluna) const
{
    return db::toVariant(valor(coluna));
}

bool Registro::ligado(QStringView coluna) const
{
    return Ligado(valor(coluna));
}

const QStringList &Registro::colunas() const
{
    // The static empty list lets a row without columns still return a reference.
    static const QStringList nenhuma;
    return m_colunas ? *m_colunas : nenhuma;
}

void AplicaBinds(db::Query &q, const Binds &binds)
{
    for (const Bind &b : binds)
        q.ParamByName(b.nome).setValue(b.valor);
}

Registros Executa(const QString &sql, const Binds &binds)
{
    db::Query q;
    q.SQL.setText(sql);
    AplicaBinds(q, binds);
    q.Open();
    return Linhas(q);
}

std::optional<Registro> Primeiro(const QString &sql, const Binds &binds)
{
    db::Query q;
    q.SQL.setText(sql);
    AplicaBinds(q, binds);
    q.Open();
    // No rows gives nullopt, which callers can tell apart from a row whose values are all NULL.
    if (q.IsEmpty())
        return std::nullopt;
    return Registro(std::make_shared<const QStringList>(q.FieldNames()), q.row(0));
}

qint64 ExecutaComando(const QString &sql, const Binds &binds)
{
    db::Query q;
    q.SQL.setText(sql);
    AplicaBinds(q, binds);
    q.ExecSQL();
    return q.RowsAffected();
}

Registro LinhaAtual(db::Query &q)
{
    auto colunas = std::make_shared<const QStringList>(q.FieldNames());
    // A closed or empty dataset gives one NULL for each column, so reads return the NULL defaults.
    if (!q.Active() || q.IsEmpty())
        return Registro(colunas, std::vector<db::Value>(std::size_t(colunas->size())));
    // RecNo counts from 1, so RecNo 1 is row(0).
    return Registro(colunas, q.row(q.RecNo() - 1));
}

bool Ligado(const db::Value &v)
{
    // Only the number 1 counts as on; 2, 0 or NULL read as off.
    return !v.isNull() && v.isNumber() && v.asFloat() == 1;
}

double Real(const db::Value &v)
{
    return v.isNull() ? 0.0 : db::engineCall([&] { return v.asFloat(); });
}

} // namespace station::core
