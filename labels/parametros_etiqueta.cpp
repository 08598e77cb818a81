/*
 * Keeps label parameters in a list that owns each entry on the heap, so pointers returned by Get
 * and GetParam survive later Adds. It binds an entry to a statement parameter by its type code and
 * turns any conversion failure into the operator-facing ErroImpressao.
 */
#include "labels/parametros_etiqueta.h"

#include "db/engine/value.h"
#include "db/query.h"

#include <cmath>

namespace labels {

int TParametrosEtiquetaList::Add(const TParametrosEtiqueta &valor)
{
    m_itens.push_back(std::make_unique<TParametrosEtiqueta>(valor));
    // The returned index is the new entry's position, ready for Get.
    return int(m_itens.size()) - 1;
}

PParametrosEtiqueta TParametrosEtiquetaList::Get(int index) const
{
    // A bad index throws rather than returning nullptr, unlike GetParam.
    if (index < 0 || index >= Count())
        throw std::out_of_range("TParametrosEtiquetaList::Get");
    return m_itens[size_t(index)].get();
}

PParametrosEtiqueta TParametrosEtiquetaList::GetParam(const QString &nome) const
{
    // Both names are upper-cased on every call and the scan is linear.
    const QString procurado = nome.toUpper();
    for (const auto &item : m_itens) {
        if (item->nome.toUpper() == procurado)
            return item.get();
    }
    return nullptr;
}

void VinculaParametro(db::Param &p, const TParametrosEtiqueta &entrada)
{
    try {
        const db::Value &v = entrada.valor;
        // Null is checked before the type, so a null value binds NULL whatever tipoDados says.
        if (v.isNull()) {
            p.Clear();
            return;
        }
        switch (entrada.tipoDados) {
        case TipoDados::Texto:
            p.setAsString(db::toQString(v));
            break;
        case TipoDados::Inteiro:
            p.setAsInteger(v.asInteger());
            break;
        case TipoDados::Float:
            p.setAsFloat(v.asFloat());
            break;
        case TipoDados::Data:
            // floor keeps the whole day: a value of 45000.75 binds as 45000.
            p.setAsDateTime(std::floor(v.asDate()));
            break;
        case TipoDados::DataHora:
            p.setAsDateTime(v.asDate());
            break;
        }
    } catch (const std::exception &) {
        // Only std::exception failures are converted; the type appears as its numeric code, such
        // as 6 for Float.
        throw ErroImpressao(trImpressao("Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3")
                                .arg(p.Name(), textoValor(entrada.valor), QString::number(int(entrada.tipoDados))));
    }
}

QString textoValor(const db::Value &valor)
{
    return db::toQString(valor);
}

QString textoId(double id)
{
    return QString::fromStdString(engine::formatNumber(id));
}

} // namespace labels
