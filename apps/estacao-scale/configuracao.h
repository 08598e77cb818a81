#pragma once

// The scale one end of the line works with, from the command line and, with
// --settings, from the workstation's scale item in the plant database: its
// frame layout, the settings its reader reads, where it is connected and
// whether it answers requests. The simulator and the monitor resolve it the
// same way, so one set of settings describes both ends.

#include "apps/estacao-scale/opcoes.h"
#include "devices/parametrizacao.h"
#include "devices/quadros.h"

#include <QChar>
#include <QString>

#include <optional>

namespace estacao_scale {

struct ConfiguracaoBalanca {
    devices::FormatoQuadro formato;            // what the frames look like
    devices::TParametrizacaoPeriferico leitor; // what the station's reader is configured with
    devices::Transporte transporte = devices::Transporte::Tcp;
    QString host; // TCP
    quint16 porta = 0;
    QString dispositivo; // serial: a path or a port name of the settings
    qint32 velocidade = 9600;
    std::optional<QChar> pedido; // request mode: the command character
    // The serial port is the settings' own (opened as the station opens it).
    bool portaDaParametrizacao = false;
};

// Resolves the scale. `parametros` holds the loaded settings when --settings
// was given. False with `erro` set when the two do not make a scale.
std::optional<ConfiguracaoBalanca>
ResolveConfiguracao(const Opcoes &o, const std::optional<devices::TParametrizacaoPeriferico> &parametros,
                    QString &erro);

} // namespace estacao_scale
