#pragma once

// Where the station's scale connections come from. The station keeps one
// connection component per scale port of the workstation and reads frames from
// it; the factory creates those components. Production installs devices/'
// factory (a devices::PortaSerial for a serial scale, a QTcpSocket for a TCP
// scale, both opened later with the settings by devices::AbreBalanca); a test
// may hand back a socket or a pseudo-terminal port of its own.

#include <QIODevice>
#include <QObject>

namespace env {

class ScaleTransportFactory {
public:
    enum class Link {
        Serial, // the settings' balancaComunicacao "S"
        Tcp,    // "I"
    };

    virtual ~ScaleTransportFactory() = default;

    // A new, closed connection component owned by `parent`.
    virtual QIODevice *create(Link link, QObject *parent) = 0;
};

} // namespace env
