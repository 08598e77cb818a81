#include "devices/balanca.h"

#include "devices/parametrizacao.h"
#include "devices/texto_quadro.h"

#include <climits>
#include <cmath>

namespace devices {

namespace {

void RemovePrimeiro(QString &s, QChar c)
{
    const qsizetype i = s.indexOf(c);
    if (i >= 0)
        s.remove(i, 1);
}

} // namespace

QString TBalanca::LeCaracterEstabilidade(const QString &frame) const
{
    return Copy(frame, FPosicaoCaracterEstabilizacao, 1);
}

TBalanca::Extended TBalanca::DivisorDecimais() const
{
    return std::pow(10.0L, static_cast<Extended>(FCasasDecimaisPeso));
}

TBalanca::Extended TBalanca::LeCampoPeso(const QString &frame, bool &valido) const
{
    valido = false;
    QString semQuebras = frame;
    semQuebras.remove(QLatin1Char('\r'));
    semQuebras.remove(QLatin1Char('\n'));

    QString campo = Copy(semQuebras, FPosicaoInicioPeso, FTamanhoPeso);
    // Scales write "12,340", "12.340" or "1.234,5": the first comma and the first
    // point are separators, not digits.
    RemovePrimeiro(campo, QLatin1Char(','));
    RemovePrimeiro(campo, QLatin1Char('.'));

    QString checagem = campo;
    RemovePrimeiro(checagem, QLatin1Char('.'));
    checagem.remove(QLatin1Char(' '));
    // Anything but digits, blanks and one decimal point (a sign, a letter, a
    // control character) means a damaged field: keep the previous weight.
    if (SomenteNumeros(campo) != checagem)
        return FPesoAnterior;

    Extended valor = 0;
    if (!LeNumeroQuadro(campo, valor))
        return FPesoAnterior;
    const Extended peso = valor / DivisorDecimais();
    if (!std::isfinite(peso))
        return FPesoAnterior;
    valido = true;
    return peso;
}

void TBalanca::processarString(const QVariant &stringBalanca) noexcept
{
    FStringProcessada = false;
    FCampoPesoValido = false;
    try {
        QString frame = stringBalanca.toString();

        if (FTamanhoBuffer > 0) {
            if (frame.size() > FTamanhoBuffer) {
                frame.truncate(FTamanhoBuffer);
            } else if (frame.size() < FTamanhoBuffer) {
                FPeso = FPesoAnterior;
                FPesoEstavel = FPesoEstavelAnterior;
                return;
            }
        }

        bool valido = false;
        FPeso = LeCampoPeso(frame, valido);

        // An invalid field gives back the previous weight, so it counts as an equal reading.
        if (FSemLeituraAnterior) {
            QuantidadeVezesPesoVerificado = 0;
        } else if (FPeso == FPesoAnterior) {
            if (QuantidadeVezesPesoVerificado < INT_MAX)
                ++QuantidadeVezesPesoVerificado;
        } else {
            QuantidadeVezesPesoVerificado = 0;
        }

        bool estavel = false;
        if (FUtilizaEstabilizacaoBalanca == 1 && LeCaracterEstabilidade(frame) == FCaracterPesoEstavel)
            estavel = true;
        else if (FUtilizaEstabilizacaoBalanca == 0 && QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso)
            estavel = true;
        // Neither a marker nor a count configured: no reading is ever stable.
        if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
            estavel = false;
        // Request mode: the scale answered a request, so the reading is final.
        if (FUtilizaProtocoloPrt1)
            estavel = true;
        FPesoEstavel = estavel;

        FPesoAnterior = FPeso;
        FPesoEstavelAnterior = FPesoEstavel;
        FCampoPesoValido = valido;
        FSemLeituraAnterior = false;
        FStringProcessada = true;
    } catch (...) {
        FPeso = FPesoAnterior;
        FPesoEstavel = FPesoEstavelAnterior;
        FStringProcessada = false;
    }
}

QString TBalanca::geraStringLeitura(const QString &str) noexcept
{
    QString resultado;
    try {
        // A TCP scale with no frame length configured sends 25 characters after its start character.
        const qsizetype n = FTamanhoBuffer > 0 ? FTamanhoBuffer : 25;
        FStringSerial += str;

        if (FStringSerial.size() < n) {
            // Only a frame length above the cap gets here with a long accumulator.
            if (FStringSerial.size() > kMaximoStringSerial)
                FStringSerial.remove(0, FStringSerial.size() - kMaximoStringSerial);
            return {};
        }

        qsizetype a = -1;
        for (qsizetype i = 0; i < FStringSerial.size(); ++i) {
            if (FStringSerial.at(i).unicode() == FCaracterInicioString) {
                a = i;
                break;
            }
        }
        if (a >= 0) {
            if (FStringSerial.size() - (a + 1) < n) {
                FStringSerial.remove(0, a); // the incomplete frame waits for more text
            } else {
                resultado = FStringSerial.mid(a + 1, n);
                FStringSerial.remove(0, a + 1 + n);
            }
        }

        // A scale that never sends the start character cannot grow the accumulator without bound.
        if (FStringSerial.size() > kMaximoStringSerial)
            FStringSerial.remove(0, FStringSerial.size() - kMaximoStringSerial);
    } catch (...) {
        FStringSerial.clear();
        resultado.clear();
    }
    return resultado;
}

void TBalanca::ReiniciaLeituras() noexcept
{
    FStringSerial.clear();
    QuantidadeVezesPesoVerificado = 0;
    FPesoEstavelAnterior = false;
    FSemLeituraAnterior = true;
}

void AplicaParametrizacao(TBalanca &balanca, const TParametrizacaoPeriferico &p)
{
    balanca.setPosicaoCaracterEstabilizacao(static_cast<qint16>(p.PosicoesInicioEstab));
    balanca.setCaracterPesoEstavel(p.CaracterEstab);
    balanca.setPosicaoInicioPeso(static_cast<qint16>(p.PosicoesInicioPeso));
    balanca.setTamanhoPeso(static_cast<qint16>(p.TamanhoString));
    balanca.setCasasDecimaisPeso(static_cast<qint16>(p.NumeroDecimais));
    balanca.setUtilizaEstabilizacaoBalanca(static_cast<qint16>(p.UtilizaEstabilizacaoBalanca));
    balanca.setQuantidadeVerificacoesPeso(static_cast<qint16>(p.QuantidadeVerificacaoPeso));
    balanca.setUtilizaProtocoloPrt1(p.protocoloBalancaPrix == 1);
    balanca.setTamanhoBuffer(static_cast<qint16>(p.TamanhoBuffer));
    balanca.setCaracterInicioString(p.CaracterInicio);
}

} // namespace devices
