#pragma once

// The packet filter bound to a serial port (or fed by hand with the text of a
// socket): it collects the received bytes and delivers each packet, the text
// between a start string and a stop string, as one signal.
//
//   - no start string: a packet starts with the first character after the previous one;
//   - no stop string: a packet is Size characters after the start, or, with Size 0,
//     whatever arrived after the start;
//   - IncludeStrings: the start and stop strings are part of the delivered packet
//     (the scale's filter includes them; the barcode reader's does not).
//
// Frames split into any pieces are put together again. Garbage between packets
// is dropped, and a packet cut short by a new start string before its stop is
// dropped in favour of the new one. A packet that never ends is dropped once
// MaxBufferSize characters wait, so line noise cannot grow the buffer without bound.
//
// Bytes are read as Latin-1: one character per byte, so character codes in the
// settings (2 for STX, 13 for CR) match the bytes on the line.

#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QString>

namespace devices {

class FiltroPacotes : public QObject {
    Q_OBJECT
public:
    explicit FiltroPacotes(QObject *parent = nullptr);

    QString StartString() const { return m_start; }
    void setStartString(const QString &start);
    QString StopString() const { return m_stop; }
    void setStopString(const QString &stop);
    bool IncludeStrings() const { return m_incluir; }
    void setIncludeStrings(bool incluir) { m_incluir = incluir; }
    int Size() const { return m_tamanho; }
    void setSize(int tamanho);
    int MaxBufferSize() const { return m_maximo; }
    void setMaxBufferSize(int maximo);

    // Binds the filter to a device: every byte the device receives goes through
    // the filter. nullptr detaches it. The filter never owns the device.
    void setComPort(QIODevice *dispositivo);
    QIODevice *ComPort() const { return m_dispositivo.data(); }

    // Feeds received bytes or text by hand (a socket, tests).
    void alimenta(const QByteArray &bytes);
    void alimenta(const QString &texto);
    // Forgets a packet in progress.
    void limpa();

    int TamanhoPendente() const { return int(m_buffer.size()); }

Q_SIGNALS:
    void Packet(const QString &str);

private:
    void leDispositivo();
    QStringList extraiPacotes();

    QString m_start;
    QString m_stop;
    bool m_incluir = false;
    int m_tamanho = 0;
    int m_maximo = 4096;
    QString m_buffer;
    bool m_dentro = false; // m_buffer starts with the start string of a packet in progress
    QPointer<QIODevice> m_dispositivo;
    QMetaObject::Connection m_conexao;
};

} // namespace devices
