/*
 * Builds the frames a scale of each supported model would send, and converts frame formats to and
 * from the settings record and a TBalanca's reading fields. FormatoDeParametrizacao and
 * ParametrizacaoDeFormato copy the same fields in opposite directions, and AplicaFormato pushes a
 * format into a TBalanca. GeraQuadro turns a weight and a stability flag into bytes laid out by
 * that format, so a frame built from a format matches a scale set up with the same format.
 * RetornaValor pulls the last complete payload between a start marker and an end marker out of
 * received text.
 */
#include "devices/quadros.h"

#include "devices/balanca.h"
#include "devices/parametrizacao.h"
#include "devices/texto_quadro.h"

#include <algorithm>
#include <cmath>

namespace devices {

namespace {

QString digitos(double peso, int decimais, int tamanho)
{
    if (tamanho <= 0)
        return {};
    // Negative weights clamp to zero before scaling: 12.34 kg with 3 decimals becomes 12340,
    // padded to "012340" in a 6-digit field. The 1e17 cap keeps the cast inside qint64's range.
    const double escalado = std::round(std::max(0.0, peso) * std::pow(10.0, decimais));
    QString d = QString::number(static_cast<qint64>(std::min(escalado, 1e17)));
    if (d.size() > tamanho)
        return QString(tamanho, QLatin1Char('9')); // beyond the field: the scale's overload reading
    return d.rightJustified(tamanho, QLatin1Char('0'));
}

QString comPonto(double peso, int tamanho)
{
    // The text always has three decimals with a point: 12.34 gives "12.340", or "012.340" in 7
    // characters. Longer text turns into nines, so size 7 gives "999.999".
    QString t = QString::number(std::max(0.0, peso), 'f', 3);
    if (t.size() > tamanho)
        return QString(tamanho - 4, QLatin1Char('9')) + QStringLiteral(".999");
    return t.rightJustified(tamanho, QLatin1Char('0'));
}

QString marcaMovimento(const FormatoQuadro &f)
{
    // The moving mark is the oscillation character when it differs from the stable one. Otherwise
    // a letter that differs from the stable mark is picked: "I" when the stable mark is "M", "M"
    // in every other case.
    if (!f.caracterOsc.isEmpty() && f.caracterOsc.left(1) != f.caracterEstab.left(1))
        return f.caracterOsc.left(1);
    return f.caracterEstab.left(1) == u"M" ? QStringLiteral("I") : QStringLiteral("M");
}

QString marcaEstavel(const FormatoQuadro &f)
{
    // An unset stable character becomes a space, so the mark's position is still written.
    return f.caracterEstab.isEmpty() ? QStringLiteral(" ") : f.caracterEstab.left(1);
}

void escreve(QString &visao, int posicao, const QString &texto)
{
    // Positions are 1-based: position 3 puts the first character at index 2. Characters that would
    // fall before the start or past the end are dropped, so the text never grows the frame.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const qsizetype p = posicao - 1 + i;
        if (p >= 0 && p < visao.size())
            visao[p] = texto[i];
    }
}

QByteArray emBytes(const QString &texto)
{
    return texto.toLatin1();
}

QString fimDeLinha(int caracterFim)
{
    const QString fim = Caractere(caracterFim);
    // When the end code gives a carriage return the frame ends in CR LF; any other end, or none,
    // is used as it is.
    return fim == u"\r" ? QStringLiteral("\r\n") : fim;
}

QByteArray geraGenerico(const FormatoQuadro &f, Transporte transporte, double peso, bool estavel)
{
    const QString inicio = Caractere(f.caracterInicio);
    // On a serial line the packet keeps its start character, so the settings count from it.
    const int desvio = transporte == Transporte::Serial && !inicio.isEmpty() ? 1 : 0;
    const int posPeso = f.posicaoPeso - desvio;
    const int posEstab = f.posicaoEstab - desvio;
    // The body reaches the later of the mark and the weight's last digit, and then the suffix.
    // Example: serial with a start character, weight at 3 and mark at 2 shift to 2 and 1, and a
    // 6-digit weight with "kg" gives max(1, 7) + 2 = 9 characters.
    int tamanho = std::max(posEstab, posPeso + std::max(0, f.tamanhoPeso) - 1) + int(f.sufixo.size());
    // A frame length pads the frame so that the station's cut holds it whole.
    if (transporte == Transporte::Tcp)
        tamanho = std::max(tamanho, f.tamanhoBuffer > 0 ? f.tamanhoBuffer : 25);
    else if (f.tamanhoBuffer > 0)
        tamanho = std::max(tamanho, f.tamanhoBuffer - desvio - (f.caracterFim > 0 ? 1 : 0));

    // The body starts as spaces, so gaps and padding stay blank. The mark is written before the
    // weight, so a weight that overlaps the mark's position overwrites it.
    QString corpo(std::max(tamanho, 0), QLatin1Char(' '));
    escreve(corpo, posEstab, estavel ? marcaEstavel(f) : marcaMovimento(f));
    escreve(corpo, posPeso, digitos(peso, f.numeroDecimais, f.tamanhoPeso));
    escreve(corpo, posPeso + std::max(0, f.tamanhoPeso), f.sufixo);
    // The start and end characters are joined only here, so positions inside the body never count
    // the end characters.
    return emBytes(inicio + corpo + fimDeLinha(f.caracterFim));
}

} // namespace

std::optional<ModeloBalanca> ModeloDeNome(const QString &nome)
{
    const QString n = nome.trimmed().toUpper();
    // Matching ignores case and surrounding spaces; an unknown name gives nullopt rather than a
    // default model.
    if (n == u"GENERIC" || n == u"GENERICO" || n == u"GENÉRICO" || n == u"G")
        return ModeloBalanca::Generico;
    if (n == u"TOLEDO")
        return ModeloBalanca::Toledo;
    if (n == u"LIDER")
        return ModeloBalanca::Lider;
    if (n == u"LIBRATEK")
        return ModeloBalanca::LibraTek;
    if (n == u"DIGITRON")
        return ModeloBalanca::Digitron;
    return std::nullopt;
}

QString NomeModelo(ModeloBalanca modelo)
{
    switch (modelo) {
    case ModeloBalanca::Generico:
        return QStringLiteral("GENERIC");
    case ModeloBalanca::Toledo:
        return QStringLiteral("TOLEDO");
    case ModeloBalanca::Lider:
        return QStringLiteral("LIDER");
    case ModeloBalanca::LibraTek:
        return QStringLiteral("LIBRATEK");
    case ModeloBalanca::Digitron:
        return QStringLiteral("DIGITRON");
    }
    // Reached only with a value outside the enum.
    return {};
}

FormatoQuadro FormatoPadrao(ModeloBalanca modelo, Transporte transporte)
{
    FormatoQuadro f;
    f.modelo = modelo;
    // Only Generico over serial and Digitron differ from FormatoQuadro's defaults; the other
    // models, and Generico over TCP, keep them.
    switch (modelo) {
    case ModeloBalanca::Generico:
        if (transporte == Transporte::Serial) {
            f.posicaoPeso = 3;
            f.posicaoEstab = 2;
            // A zero buffer size means geraGenerico adds no padding to a serial frame.
            f.tamanhoBuffer = 0;
        }
        break;
    case ModeloBalanca::Digitron:
        f.posicaoEstab = 2;
        f.posicaoPeso = 3;
        f.tamanhoPeso = 6;
        // Digitron frames have no suffix, so the weight's digits are the last characters before
        // the end.
        f.sufixo.clear();
        break;
    case ModeloBalanca::Toledo:
    case ModeloBalanca::Lider:
    case ModeloBalanca::LibraTek:
        break;
    }
    return f;
}

FormatoQuadro FormatoDeParametrizacao(const TParametrizacaoPeriferico &p, ModeloBalanca modelo)
{
    FormatoQuadro f;
    f.modelo = modelo;
    f.caracterInicio = p.CaracterInicio;
    f.caracterFim = p.CaracterFim;
    f.caracterEstab = p.CaracterEstab;
    f.caracterOsc = p.CaracterOsc;
    f.numeroDecimais = p.NumeroDecimais;
    f.posicaoPeso = p.PosicoesInicioPeso;
    f.tamanhoPeso = p.TamanhoString;
    f.posicaoEstab = p.PosicoesInicioEstab;
    f.tamanhoBuffer = p.TamanhoBuffer;
    f.utilizaEstabilizacao = p.UtilizaEstabilizacaoBalanca;
    f.quantidadeVerificacao = p.QuantidadeVerificacaoPeso;
    // Only the generic model gets the "kg" suffix that geraGenerico writes after the weight.
    f.sufixo = modelo == ModeloBalanca::Generico ? QStringLiteral("kg") : QString();
    return f;
}

void AplicaFormato(TBalanca &balanca, const FormatoQuadro &f)
{
    // Values are narrowed to qint16. The oscillation character, the end character and the suffix
    // are not passed on, so the TBalanca learns only the stable mark and the start character.
    balanca.setPosicaoCaracterEstabilizacao(static_cast<qint16>(f.posicaoEstab));
    balanca.setCaracterPesoEstavel(f.caracterEstab.left(1));
    balanca.setPosicaoInicioPeso(static_cast<qint16>(f.posicaoPeso));
    balanca.setTamanhoPeso(static_cast<qint16>(f.tamanhoPeso));
    balanca.setCasasDecimaisPeso(static_cast<qint16>(f.numeroDecimais));
    balanca.setUtilizaEstabilizacaoBalanca(static_cast<qint16>(f.utilizaEstabilizacao));
    balanca.setQuantidadeVerificacoesPeso(static_cast<qint16>(f.quantidadeVerificacao));
    balanca.setTamanhoBuffer(static_cast<qint16>(f.tamanhoBuffer));
    balanca.setCaracterInicioString(f.caracterInicio);
}

TParametrizacaoPeriferico ParametrizacaoDeFormato(const FormatoQuadro &f)
{
    TParametrizacaoPeriferico p;
    // The record is marked as configured. Each mark keeps only its first character, and the
    // routine type is "G" for Generico and "M" for every other model.
    p.Parametrizado = true;
    p.Balanca = NomeModelo(f.modelo);
    p.TipoRotinaBalanca = f.modelo == ModeloBalanca::Generico ? QStringLiteral("G") : QStringLiteral("M");
    p.CaracterInicio = f.caracterInicio;
    p.CaracterFim = f.caracterFim;
    p.CaracterEstab = f.caracterEstab.left(1);
    p.CaracterOsc = f.caracterOsc.left(1);
    p.NumeroDecimais = f.numeroDecimais;
    p.PosicoesInicioPeso = f.posicaoPeso;
    p.TamanhoString = f.tamanhoPeso;
    p.PosicoesInicioEstab = f.posicaoEstab;
    p.TamanhoBuffer = f.tamanhoBuffer;
    p.UtilizaEstabilizacaoBalanca = f.utilizaEstabilizacao;
    p.QuantidadeVerificacaoPeso = f.quantidadeVerificacao;
    return p;
}

QByteArray GeraQuadro(const FormatoQuadro &f, Transporte transporte, double peso, bool estavel, int sequencia)
{
    const QString inicio = Caractere(f.caracterInicio);
    const QString fim = fimDeLinha(f.caracterFim);
    const QString marca = estavel ? marcaEstavel(f) : marcaMovimento(f);
    switch (f.modelo) {
    case ModeloBalanca::Generico:
        return geraGenerico(f, transporte, peso, estavel);
    case ModeloBalanca::Toledo:
        // Toledo: "0", the mark, a space, six weight digits and six zeros. With 3 decimals, 1.5 kg
        // writes "001500" followed by "000000".
        return emBytes(inicio + QStringLiteral("0") + marca + QStringLiteral(" ") + digitos(peso, f.numeroDecimais, 6) +
                       QStringLiteral("000000") + fim);
    case ModeloBalanca::Lider:
        // Lider: the weight with its point in seven characters, then the mark, so 2.5 kg gives
        // "002.500".
        return emBytes(inicio + comPonto(peso, 7) + marca + fim);
    case ModeloBalanca::LibraTek: {
        // Only the stable frame carries the stability marker; a moving one has none at all.
        const QString estado = estavel ? marcaEstavel(f) : QStringLiteral(" ");
        // Only the last six digits of the sequence are kept, without the sign: -1234567 gives
        // "234567".
        const QString seq = QString::number(qAbs(sequencia) % 1000000).rightJustified(6, QLatin1Char('0'));
        // Status, a space, the sequence, ten spaces and the 7-character weight make 25 characters
        // of content.
        const QString conteudo = estado + QStringLiteral(" ") + seq + QString(10, QLatin1Char(' ')) + comPonto(peso, 7);
        return emBytes(inicio + conteudo + fim);
    }
    case ModeloBalanca::Digitron: {
        // Positions count from the start character, which is the content's first character.
        const int tamanho = std::max({1, f.posicaoEstab, f.posicaoPeso + f.tamanhoPeso - 1});
        QString visao(tamanho, QLatin1Char('0'));
        // The start character fills index 0 before the fields are written, so a weight or mark at
        // position 1 replaces it.
        if (!inicio.isEmpty())
            visao[0] = inicio[0];
        escreve(visao, f.posicaoPeso, digitos(peso, f.numeroDecimais, f.tamanhoPeso));
        // The mark is written after the weight, so the mark wins where they overlap, the reverse
        // of geraGenerico.
        escreve(visao, f.posicaoEstab, marca);
        return emBytes(visao + fim);
    }
    }
    return {};
}

// The arithmetic treats Pos as 1-based, with 0 meaning not found. Each pass keeps the text between
// a start marker and the end marker that follows it, then cuts everything up to and including that
// end marker. Example: with "[" and "]", "[12][34]" first yields "12" and leaves "[34]", then
// yields "34". So the last complete pair wins, and the loop stops once either marker is missing.
QString RetornaValor(const QString &cIni, const QString &cFim, const QString &sS)
{
    QString resto = sS;
    QString ultimo;
    for (;;) {
        const qsizetype ini = Pos(cIni, resto);
        const qsizetype fim = Pos(cFim, resto);
        if (ini == 0 || fim == 0)
            break;
        if (fim > ini) {
            ultimo = Copy(resto, ini + cIni.size(), fim - ini - cIni.size());
            resto.remove(0, fim - 1 + cFim.size());
        } else {
            resto.remove(0, fim - 1 + cFim.size()); // an end before its start: a frame cut short
        }
    }
    return ultimo;
}

bool TestaReal(const QString &linha)
{
    // True when LeNumeroQuadro reads the line as a number; the value it reads is discarded.
    long double v = 0;
    return LeNumeroQuadro(linha, v);
}

} // namespace devices
