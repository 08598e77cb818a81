#pragma once

// Command line of estacao-scale.
//
//   estacao-scale simulate (--tcp HOST:PORT | --device PATH | settings) [--model M] [--rate HZ]
//                          [--script FILE | --range MIN:MAX] [--empty S] [--hold S] [--request CHAR]
//                          [--baud N] [layout]
//   estacao-scale monitor  (--tcp HOST:PORT | --device PATH [--baud N] | settings) [--model M] [layout]
//                          [--request CHAR] [--rate HZ] [--frames N]
//
// settings: --settings DATABASE (file or postgresql://...) --station NAME [--item N] [--company N] --user USER,
// the workstation's scale item in the plant database (its model, frame layout,
// connection and request mode), so both ends of a line take one set of settings.
//
// layout (generic scales; character codes, 0 = none): --start N --end N --weight-pos N
//   --weight-len N --decimals N --stable-pos N --stable-char C --motion-char C
//   --stability marker|count --count N --buffer N

#include "devices/quadros.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace estacao_scale {

enum class Comando {
    Simular,
    Monitorar
};

struct Opcoes {
    Comando comando = Comando::Simular;
    std::optional<devices::Transporte> transporte; // from --tcp / --device
    QString host;
    quint16 porta = 0;
    QString dispositivo;
    qint32 velocidade = 9600;
    std::optional<devices::ModeloBalanca> modelo;
    double taxa = 5.0;                          // frames (or requests) per second
    QString roteiro;                            // --script
    double pesoMinimo = 5.0, pesoMaximo = 30.0; // --range
    double segundosVazia = 2.0;                 // --empty: seconds of empty scale per box
    double segundosCaixa = 3.0;                 // --hold: seconds a box stays on the scale
    std::optional<QChar> pedido;                // --request
    int quadros = 0;                            // --frames (0: no limit)
    quint32 semente = 0;                        // --seed (0: from the clock)

    // --settings
    QString bancoDados;
    QString estacao;
    int item = 0;
    int empresa = 1;
    QString usuario;

    // Layout flags given, applied over the model's or the settings' layout.
    std::optional<int> inicio, fim, posPeso, tamPeso, decimais, posEstab, quantidade, buffer;
    std::optional<QString> marcaEstavel, marcaMovimento;
    std::optional<int> estabilizacao; // 1 marker, 0 count
};

// Parses the arguments after the program name. On error returns nullopt and sets `erro`.
std::optional<Opcoes> LeOpcoes(const QStringList &argumentos, QString &erro);

// The layout flags over a layout.
void AplicaOpcoesFormato(const Opcoes &o, devices::FormatoQuadro &f);

// Usage text.
QString Uso();

} // namespace estacao_scale
