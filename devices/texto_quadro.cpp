/*
 * Gives the frame readers 1-based text helpers. Copy and Pos shift Qt's 0-based mid and indexOf by
 * one, so a missing text gives indexOf's -1 plus 1, which is 0. Caractere turns a settings code
 * into one UTF-16 character, and LeNumeroQuadro reads a scale's number without the process locale.
 */
#include "devices/texto_quadro.h"

#include <charconv>
#include <cmath>
#include <string>

namespace devices {

QString Copy(const QString &s, qsizetype index, qsizetype count)
{
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return {};
    return s.mid(index - 1, count);
}

qsizetype Pos(const QString &sub, const QString &s)
{
    if (sub.isEmpty())
        return 0;
    return s.indexOf(sub) + 1;
}

QString Caractere(int codigo)
{
    if (codigo <= 0 || codigo > 0xFFFF)
        return {};
    return QString(QChar(char16_t(codigo)));
}

bool LeNumeroQuadro(const QString &texto, long double &valor)
{
    std::string t = texto.trimmed().toStdString();
    if (t.find_first_of("0123456789") == std::string::npos)
        return false;
    if (t.front() == '+')
        t.erase(t.begin());
    // ".5" and "12." are numbers to a scale; the parser wants digits on both sides.
    const std::size_t digitos = !t.empty() && t.front() == '-' ? 1 : 0;
    if (t.size() > digitos && t[digitos] == '.')
        t.insert(t.begin() + std::ptrdiff_t(digitos), '0');
    if (!t.empty() && t.back() == '.')
        t.pop_back();
    long double v = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
    if (erro != std::errc() || fim != t.data() + t.size() || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

} // namespace devices
