#pragma once

// The named, typed values that a label layout's statement receives
// (TParametrosEtiqueta, TParametrosEtiquetaList), and the error that every
// printing routine of the labels layer raises with its operator text.
//
// Needs Qt Core only: the station, the worker and the command-line tools
// render and print with the same code.

#include "db/value.h"

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

namespace db {
class Param;
}

namespace labels {

// The operator texts of the layouts and the printer output.
inline QString trImpressao(const char *texto)
{
    return QCoreApplication::translate("U_EtiquetaZPL", texto);
}

// A printing failure whose text is meant for the operator as it stands.
class ErroImpressao : public std::runtime_error {
public:
    explicit ErroImpressao(const QString &texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString &texto() const { return m_texto; }

private:
    QString m_texto;
};

// Field-type codes of a parameter. The numbers are the ones the plant's
// messages have always shown ("... e tipo de dados 6"), so a support
// technician reads the same code as before.
enum class TipoDados : int {
    Texto = 1,
    Inteiro = 3,
    Float = 6,
    Data = 9,
    DataHora = 11,
};

struct TParametrosEtiqueta {
    QString nome;
    db::Value valor; // Null: the value is absent (bound as NULL)
    TipoDados tipoDados = TipoDados::Texto;
};
using PParametrosEtiqueta = TParametrosEtiqueta *;

// Owns its entries; pointers handed out stay valid while the list lives.
class TParametrosEtiquetaList {
public:
    int Add(const TParametrosEtiqueta &valor);
    PParametrosEtiqueta Get(int index) const;
    int Count() const { return int(m_itens.size()); }
    // The first entry whose name equals the given one without regard to case;
    // a later entry of the same name is never found. nullptr when none.
    PParametrosEtiqueta GetParam(const QString &nome) const;

private:
    std::vector<std::unique_ptr<TParametrosEtiqueta>> m_itens;
};

// Binds an entry's value to a statement parameter with the entry's type
// (Null binds NULL; a date drops its time of day). A value that does not fit
// the type raises ErroImpressao "Atenção Problemas no parâmetro ...".
void VinculaParametro(db::Param &p, const TParametrosEtiqueta &entrada);

// The text of a value as the messages show it: numbers plain with a point,
// dates "dd/mm/yyyy [hh:nn:ss]", Null as "".
QString textoValor(const db::Value &valor);
// A layout id in messages: "12", never "12.0".
QString textoId(double id);

} // namespace labels
