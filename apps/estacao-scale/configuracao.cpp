/*
 * Merges the command-line options with the optional database settings into one scale description.
 * The options win, the settings fill what the options leave open, and defaults cover the rest. The
 * frame format is fixed first, then the request command and the transport, then the format
 * options. The reader settings are derived last from the final format, so they match what the
 * frames will look like.
 */
#include "apps/estacao-scale/configuracao.h"

namespace estacao_scale {

std::optional<ConfiguracaoBalanca>
ResolveConfiguracao(const Opcoes &o, const std::optional<devices::TParametrizacaoPeriferico> &parametros, QString &erro)
{
    ConfiguracaoBalanca c;
    // The generic model is used when neither the options nor the settings name one.
    devices::ModeloBalanca modelo = o.modelo.value_or(devices::ModeloBalanca::Generico);
    c.pedido = o.pedido;
    c.velocidade = o.velocidade;

    if (parametros) {
        const devices::TParametrizacaoPeriferico &p = *parametros;
        if (!o.modelo) {
            // A routine type of "G" forces the generic model; otherwise the model is looked up by
            // its name, and an unknown name is an error.
            const auto daBalanca = p.TipoRotinaBalanca == u"G" ? std::optional(devices::ModeloBalanca::Generico)
                                                               : devices::ModeloDeNome(p.Balanca);
            if (!daBalanca) {
                erro = QStringLiteral("the settings name the scale model %1, which has no frame reader").arg(p.Balanca);
                return std::nullopt;
            }
            modelo = *daBalanca;
        }
        c.formato = devices::FormatoDeParametrizacao(p, modelo);
        // Under Prix protocol 1 the request character is the low byte of ComandoLeituraPrix, so
        // 0x0105 gives 0x05. An explicit request from the options is kept.
        if (p.protocoloBalancaPrix == 1 && !c.pedido)
            c.pedido = QChar(char16_t(quint16(p.ComandoLeituraPrix) & 0xFF));
        // "I" selects TCP with the item's address and port, "S" selects the settings' serial port,
        // and anything else is an error.
        if (!o.transporte) {
            if (p.balancaComunicacao == u"I") {
                c.transporte = devices::Transporte::Tcp;
                c.host = p.balancaIP.trimmed();
                c.porta = devices::PortaTcp(p);
                if (c.host.isEmpty() || c.porta == 0) {
                    erro = QStringLiteral("the scale item has no IP address or TCP port");
                    return std::nullopt;
                }
            } else if (p.balancaComunicacao == u"S") {
                c.transporte = devices::Transporte::Serial;
                c.dispositivo = p.PortaComunicacao;
                c.portaDaParametrizacao = true;
                if (c.dispositivo.isEmpty()) {
                    erro = QStringLiteral("the settings name no serial port for the scale");
                    return std::nullopt;
                }
            } else {
                erro = QStringLiteral("the scale item has no connection kind (COMUNICACAO is neither S nor I)");
                return std::nullopt;
            }
        }
        if (p.BitsSegundos > 0)
            c.velocidade = p.BitsSegundos;
    } else {
        // This branch dereferences o.transporte, so without settings the options must name a
        // transport.
        c.formato = devices::FormatoPadrao(modelo, *o.transporte);
    }
    // A transport from the options replaces the whole endpoint and clears portaDaParametrizacao,
    // so the port is opened from the given device and not from the settings.
    if (o.transporte) {
        c.transporte = *o.transporte;
        c.host = o.host;
        c.porta = o.porta;
        c.dispositivo = o.dispositivo;
        c.portaDaParametrizacao = false;
    }
    // Applied after the model or settings format so that explicit format options override it.
    AplicaOpcoesFormato(o, c.formato);

    // The request mode is written back as protocol 1 plus the command's low byte, or 0 and 0 when
    // there is no request.
    c.leitor = devices::ParametrizacaoDeFormato(c.formato);
    if (parametros)
        c.leitor.TempoEspera = parametros->TempoEspera;
    c.leitor.protocoloBalancaPrix = c.pedido ? 1 : 0;
    c.leitor.ComandoLeituraPrix = c.pedido ? qint16(c.pedido->unicode() & 0xFF) : qint16(0);
    return c;
}

} // namespace estacao_scale
