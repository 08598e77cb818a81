#pragma once

// The scale connections of production (env::ScaleTransportFactory): a serial
// port component (PortaSerial, opened by its settings' port name through the
// device mapping) or a TCP client socket, both still closed.

#include "env/scale_transport.h"

namespace devices {

class TransportesBalanca : public env::ScaleTransportFactory {
public:
    QIODevice *create(Link link, QObject *parent) override;
};

// A new scale connection from the installed factory (env::scaleTransports()).
QIODevice *CriaConexaoBalanca(env::ScaleTransportFactory::Link link, QObject *parent);

} // namespace devices
