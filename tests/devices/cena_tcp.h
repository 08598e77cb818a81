#pragma once

// A TCP scale played by the test: a port of its own that speaks only when
// told, for the frames a simulator never sends.

#include "tests/devices/pty.h"

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace devtest {

class CenaTcp {
public:
    CenaTcp() { servidor.listen(QHostAddress::LocalHost, 0); }
    bool aceita()
    {
        if (!esperaAte([&] { return servidor.hasPendingConnections() || cliente; }))
            return false;
        if (!cliente)
            cliente = servidor.nextPendingConnection();
        return cliente != nullptr;
    }
    void envia(const QByteArray &bytes)
    {
        cliente->write(bytes);
        cliente->flush();
    }
    QTcpServer servidor;
    QTcpSocket *cliente = nullptr;
};

} // namespace devtest
