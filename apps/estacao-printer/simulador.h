#pragma once

// The label-printer simulator behind estacao-printer: a raw TCP printer port
// (as a Zebra's port 9100) that stores every job, byte for byte, as a
// numbered file, answers the host-status query ~HS, and can misbehave on
// purpose for the tests and the bench.
//
// A job is what one connection sends until the sender closes its side; it is
// written as FOLDER/job-NNNN.prn (first to a ".part" file, renamed when
// complete, so a file that exists is always a whole job). Then the simulator
// closes the connection, which tells the sender that the printer took it all.

#include <QByteArray>
#include <QDir>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <functional>

class QTcpServer;
class QTcpSocket;

namespace estacao_printer {

enum class Comportamento {
    Normal,
    Recusa,  // every connection is reset at once
    Trava,   // connections are accepted and never read
    Derruba, // the connection is reset after N bytes
};

// Flags of the ~HS answer.
struct Situacao {
    bool semPapel = false;
    bool pausada = false;
    bool cabecaAberta = false;
    bool semRibbon = false;
};

struct Configuracao {
    QString pasta;
    QHostAddress endereco = QHostAddress::LocalHost;
    quint16 porta = 9100;
    Comportamento comportamento = Comportamento::Normal;
    qint64 bytesAntesDeDerrubar = 0;
    Situacao situacao;
};

// The three lines a Zebra printer sends for ~HS.
QByteArray respostaHS(const Situacao &s);

class Simulador : public QObject {
    Q_OBJECT
public:
    explicit Simulador(Configuracao c, QObject *parent = nullptr);
    // Starts listening; false with `erro` set when it cannot.
    bool inicia(QString &erro);
    quint16 portaEmUso() const;

    // One line per event (listening, jobs stored, connections reset).
    std::function<void(const QString &)> registra;

private:
    void novaConexao();
    void leitura(QTcpSocket *s);
    void fim(QTcpSocket *s);
    int proximoNumero();

    Configuracao m_c;
    QTcpServer *m_servidor = nullptr;
    int m_ultimo = 0;
};

} // namespace estacao_printer
