// Fuzz target: the scale frame parser, the packet filter and the model readers
// on arbitrary bytes with arbitrary settings. Nothing may throw or crash, the
// weight stays a number, the TCP accumulator never holds more than 200
// characters, the packet filter's buffer stays bounded, and a reader confirms
// only a reading it took.
//
// Input: 12 bytes of settings, then the byte stream, cut into pieces.
//   0 stability position   1 stability marker (0: none)   2 weight position
//   3 weight length        4 decimals                    5 stability mode (0..2)
//   6 equal readings       7 request mode (bit 0)        8-9 frame length (16 bits)
//   10 start character     11 piece length - 1 (modulo 64)

#include "devices/balanca.h"
#include "devices/filtro_pacotes.h"
#include "devices/leitura_balanca.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 12)
        return 0;
    devices::TBalanca b;
    b.setPosicaoCaracterEstabilizacao(static_cast<qint8>(data[0]));
    b.setCaracterPesoEstavel(data[1] ? QString(QChar(data[1])) : QString());
    b.setPosicaoInicioPeso(static_cast<qint8>(data[2]));
    b.setTamanhoPeso(qint16(data[3] % 40));
    b.setCasasDecimaisPeso(static_cast<qint8>(data[4]));
    b.setUtilizaEstabilizacaoBalanca(qint16(data[5] % 3));
    b.setQuantidadeVerificacoesPeso(qint16(data[6] % 8));
    b.setUtilizaProtocoloPrt1(data[7] & 1);
    b.setTamanhoBuffer(static_cast<qint16>(data[8] | (data[9] << 8)));
    b.setCaracterInicioString(data[10]);
    const std::size_t pedaco = 1 + data[11] % 64;

    devices::FiltroPacotes filtro;
    filtro.setStartString(QString(QChar(data[10])));
    filtro.setStopString(QStringLiteral("\r"));
    filtro.setIncludeStrings(true);
    filtro.setMaxBufferSize(256);
    // The model readers with the same positions and markers.
    devices::TParametrizacaoPeriferico p;
    p.TipoRotinaBalanca = QStringLiteral("M");
    p.CaracterInicio = data[10];
    p.CaracterFim = 13;
    p.CaracterEstab = b.CaracterPesoEstavel();
    p.CaracterOsc = QStringLiteral("M");
    p.PosicoesInicioEstab = static_cast<qint8>(data[0]);
    p.PosicoesInicioPeso = static_cast<qint8>(data[2]);
    p.TamanhoString = data[3] % 40;
    p.NumeroDecimais = static_cast<qint8>(data[4]);
    devices::LeitorBalanca leitores[4];
    const char *const modelos[] = {"TOLEDO", "LIDER", "LIBRATEK", "DIGITRON"};
    for (int m = 0; m < 4; ++m) {
        leitores[m].Configura(p, QLatin1String(modelos[m]));
        leitores[m].Nova_Pesagem = true;
    }
    devices::ContextoLeitura contexto;
    contexto.pesagemAtiva = true;
    contexto.produtoNoBanner = true;
    contexto.detalhesAbertos = true;
    contexto.limite_peso = 0.5;
    contexto.validaPesoMinimoMaximo = data[7] & 2;

    QObject::connect(&filtro, &devices::FiltroPacotes::Packet, [&](const QString &pacote) {
        b.processarString(pacote);
        for (devices::LeitorBalanca &l : leitores) {
            const devices::SaidaLeitura s = l.Le(pacote, contexto);
            if (s.confirmavel() && (!s.leu || !std::isfinite(s.peso) || s.peso <= 0))
                __builtin_trap();
        }
    });

    for (std::size_t i = 12; i < size; i += pedaco) {
        const std::size_t n = std::min(pedaco, size - i);
        const QByteArray bytes(reinterpret_cast<const char *>(data + i), qsizetype(n));
        const QString texto = QString::fromLatin1(bytes);

        for (QString f = b.geraStringLeitura(texto); !f.isEmpty(); f = b.geraStringLeitura(QString())) {
            b.processarString(f);
            if (b.TamanhoStringSerial() > devices::TBalanca::kMaximoStringSerial)
                __builtin_trap();
        }
        if (b.TamanhoStringSerial() > devices::TBalanca::kMaximoStringSerial)
            __builtin_trap();

        b.processarString(texto);
        if (!std::isfinite(static_cast<double>(b.Peso())))
            __builtin_trap();

        filtro.alimenta(bytes);
        if (filtro.TamanhoPendente() > 256 + 64)
            __builtin_trap();
    }
    return 0;
}
