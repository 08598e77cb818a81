#pragma once

// Peso: a weight as the station shows, records and prints it, in whole grams
// (the three decimals of a kilogram the panel shows). A reading of the scale
// becomes a Peso once, where it is read; from there on gross, tare and net
// travel as these numbers to the station's model, its window and the label
// request, and a text is made of them only to be shown.
//
//   const Peso liquido = Peso::deQuilos(leitura) - Peso::deQuilos(p_tara);
//   lblPesoLiq->setText(FormataPeso(liquido));          // "###0.000"
//   etiqueta.pesoLiquido = liquido.quilos();
//
// A plain value: Qt Core only, no threads.

#include <QString>
#include <QtGlobal>

#include <compare>

namespace devices {

class Peso {
public:
    constexpr Peso() = default;

    static constexpr Peso deGramas(qint64 gramas)
    {
        Peso p;
        p.m_gramas = gramas;
        return p;
    }
    // To the nearest gram, halves away from zero (so -0.0004 kg is 0 g).
    static Peso deQuilos(double quilos);

    constexpr qint64 gramas() const { return m_gramas; }
    // Exactly the number the three decimals say (12345 g: 12.345).
    double quilos() const { return double(m_gramas) / 1000.0; }

    friend constexpr Peso operator+(Peso a, Peso b) { return deGramas(a.m_gramas + b.m_gramas); }
    friend constexpr Peso operator-(Peso a, Peso b) { return deGramas(a.m_gramas - b.m_gramas); }
    friend constexpr bool operator==(Peso, Peso) = default;
    friend constexpr std::strong_ordering operator<=>(Peso, Peso) = default;

private:
    qint64 m_gramas = 0;
};

// "###0.000" (12.400, -0.500, 1234.568), and the Lider reader's "#000.000"
// (012.340, -000.400).
QString FormataPeso(Peso peso);
QString FormataPesoLider(Peso peso);
inline QString FormataPeso(double quilos)
{
    return FormataPeso(Peso::deQuilos(quilos));
}
inline QString FormataPesoLider(double quilos)
{
    return FormataPesoLider(Peso::deQuilos(quilos));
}

} // namespace devices
