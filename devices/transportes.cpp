/*
 * Makes the scale connections. Link::Serial gives a PortaSerial and any other link gives a
 * QTcpSocket, each built with the given parent. CriaConexaoBalanca asks whichever factory
 * env::scaleTransports() holds.
 */
#include "devices/transportes.h"

#include "devices/porta_serial.h"

#include "env/environment.h"

#include <QTcpSocket>

namespace devices {

QIODevice *TransportesBalanca::create(Link link, QObject *parent)
{
    if (link == Link::Serial)
        return new PortaSerial(parent);
    return new QTcpSocket(parent);
}

QIODevice *CriaConexaoBalanca(env::ScaleTransportFactory::Link link, QObject *parent)
{
    return env::scaleTransports()->create(link, parent);
}

} // namespace devices
