#pragma once

// TBalanca: the settings-driven scale frame parser. One frame of text in, a
// gross weight and a stability flag out, with the weight field's position,
// length and implied decimals, the stability character's position and marker,
// or a count of equal readings, all taken from the workstation's settings, so
// that a new scale needs settings rather than code. It also reassembles frames
// from a TCP scale's unframed byte stream.
//
// A plain object: no threads, no I/O, and nothing it does throws. Unusable input
// leaves the previous weight and stability in place.

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace devices {

struct TParametrizacaoPeriferico;

class TBalanca {
public:
    using Extended = long double; // weights are parsed and scaled in extended precision

    TBalanca() = default;

    // Parses one frame (the variant holds its text): updates Peso, PesoEstavel, StringProcessada.
    void processarString(const QVariant &stringBalanca) noexcept;
    // Appends text received from a TCP scale and returns the next complete frame
    // (without its start character), or an empty text while none is complete.
    // One frame per call: call again with an empty text to take frames that
    // arrived together. The accumulator never holds more than 200 characters.
    QString geraStringLeitura(const QString &str) noexcept;

    qint16 PosicaoCaracterEstabilizacao() const { return FPosicaoCaracterEstabilizacao; }
    void setPosicaoCaracterEstabilizacao(qint16 v) { FPosicaoCaracterEstabilizacao = v; }
    QString CaracterPesoEstavel() const { return FCaracterPesoEstavel; }
    void setCaracterPesoEstavel(const QString &v) { FCaracterPesoEstavel = v; }
    qint16 PosicaoInicioPeso() const { return FPosicaoInicioPeso; }
    void setPosicaoInicioPeso(qint16 v) { FPosicaoInicioPeso = v; }
    qint16 TamanhoPeso() const { return FTamanhoPeso; }
    void setTamanhoPeso(qint16 v) { FTamanhoPeso = v; }
    qint16 CasasDecimaisPeso() const { return FCasasDecimaisPeso; }
    void setCasasDecimaisPeso(qint16 v) { FCasasDecimaisPeso = v; }
    qint16 UtilizaEstabilizacaoBalanca() const { return FUtilizaEstabilizacaoBalanca; }
    void setUtilizaEstabilizacaoBalanca(qint16 v) { FUtilizaEstabilizacaoBalanca = v; }
    qint16 QuantidadeVerificacoesPeso() const { return FQuantidadeVerificacoesPeso; }
    void setQuantidadeVerificacoesPeso(qint16 v) { FQuantidadeVerificacoesPeso = v; }
    bool StringProcessada() const { return FStringProcessada; }
    void setStringProcessada(bool v) { FStringProcessada = v; }
    bool UtilizaProtocoloPrt1() const { return FUtilizaProtocoloPrt1; }
    void setUtilizaProtocoloPrt1(bool v) { FUtilizaProtocoloPrt1 = v; }
    qint16 ProtocoloCapturaPeso() const { return FProtocoloCapturaPeso; }
    void setProtocoloCapturaPeso(qint16 v) { FProtocoloCapturaPeso = v; }
    qint32 CaracterInicioString() const { return FCaracterInicioString; }
    void setCaracterInicioString(qint32 v) { FCaracterInicioString = v; }
    double UltimaLeituraBalanca() const { return FUltimaLeituraBalanca; } // days since 30 Dec 1899
    void setUltimaLeituraBalanca(double v) { FUltimaLeituraBalanca = v; }
    qint16 TamanhoBuffer() const { return FTamanhoBuffer; }
    void setTamanhoBuffer(qint16 v) { FTamanhoBuffer = v; }
    qint16 FormaEnvioPeso() const { return FFormaEnvioPeso; }
    void setFormaEnvioPeso(qint16 v) { FFormaEnvioPeso = v; }
    qint16 PosicaoInicioIndicadorPesagem() const { return FPosicaoInicioIndicadorPesagem; }
    void setPosicaoInicioIndicadorPesagem(qint16 v) { FPosicaoInicioIndicadorPesagem = v; }
    qint16 TamanhoIndicadorPesagem() const { return FTamanhoIndicadorPesagem; }
    void setTamanhoIndicadorPesagem(qint16 v) { FTamanhoIndicadorPesagem = v; }

    Extended Peso() const { return FPeso; }
    bool PesoEstavel() const { return FPesoEstavel; }
    // The last processed frame carried a weight field that read as a number. A
    // damaged field stands in for the previous weight (Peso), but a reader must
    // not take that stand-in for a fresh reading.
    bool CampoPesoValido() const { return FCampoPesoValido; }

    // Forgets what the scale sent before a reconnection: the TCP accumulator and
    // the run of equal readings (the next frame starts a new run), so stability
    // is never decided from bytes older than the connection. The configuration
    // and the last weight stay.
    void ReiniciaLeituras() noexcept;

    // How many characters wait in the TCP accumulator (diagnostics and tests).
    int TamanhoStringSerial() const { return int(FStringSerial.size()); }

    // The largest accumulator kept between calls of geraStringLeitura.
    static constexpr int kMaximoStringSerial = 200;

private:
    QString LeCaracterEstabilidade(const QString &frame) const;
    Extended DivisorDecimais() const;
    Extended LeCampoPeso(const QString &frame, bool &valido) const;

    qint16 FPosicaoCaracterEstabilizacao = 0;
    QString FCaracterPesoEstavel;
    qint16 FPosicaoInicioPeso = 0;
    qint16 FTamanhoPeso = 0;
    qint16 FCasasDecimaisPeso = 0;
    qint16 FUtilizaEstabilizacaoBalanca = 0;
    qint16 FQuantidadeVerificacoesPeso = 0;
    Extended FPesoAnterior = 0;
    [[maybe_unused]] Extended FPesoAnteriorChecagem = 0; // another frame protocol's; stays 0 here
    Extended FPeso = 0;
    bool FPesoEstavel = false;
    bool FStringProcessada = false;
    bool FPesoEstavelAnterior = false;
    bool FUtilizaProtocoloPrt1 = false;
    qint16 FProtocoloCapturaPeso = 0;
    QString FStringSerial;
    qint32 FCaracterInicioString = 0;
    double FUltimaLeituraBalanca = 0;
    qint16 FTamanhoBuffer = 0;
    qint16 FFormaEnvioPeso = 0;
    qint16 FPosicaoInicioIndicadorPesagem = 0;
    qint16 FTamanhoIndicadorPesagem = 0;
    qint32 QuantidadeVezesPesoVerificado = 0;
    bool FCampoPesoValido = false;
    bool FSemLeituraAnterior = false;                   // after ReiniciaLeituras
    [[maybe_unused]] qint32 QuantidadeChecagemPeso = 0; // another frame protocol's; stays 0 here
    [[maybe_unused]] Extended vSeqPesagemAnterior = 0;  // another sending mode's; stays 0 here
};

// Copies the parse settings of a generic scale into the parser (what the
// station's ConfiguraBalanca does), each number narrowed to 16 bits. The
// running state (previous weight, counts, accumulator) is kept.
void AplicaParametrizacao(TBalanca &balanca, const TParametrizacaoPeriferico &p);

} // namespace devices
