// Finding the serial port on which the scale talks. Plants move scales between
// ports (a new USB adapter, a swapped cable); the workstation probes for it and
// records the port it found for the scale item, so the next start opens the
// right port at once.

#include "devices/perifericos.h"

#include "devices/portas.h"
#include "db/query.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <QSignalBlocker>

namespace devices {

namespace {

// Opens the component on a port and listens briefly (31 reads, 4 ms apart).
// A scale sends continuously, so a live port delivers text within that time.
QString sonda(PortaSerial &porta, const QString &nome)
{
    porta.close();
    porta.setPort(nome);
    if (!porta.Open())
        return {};
    for (int i = 0; i < 31; ++i) {
        porta.waitForReadyRead(4);
        const QByteArray lido = porta.read(1024);
        if (porta.error() != QSerialPort::NoError && porta.error() != QSerialPort::TimeoutError)
            return {};
        if (!lido.isEmpty())
            return QString::fromLatin1(lido);
    }
    return {};
}

// The device a port name opens, as one path whatever name led to it (COM5
// mapped to ttyUSB0 in PORT.INI and ttyUSB0 itself are one device).
QString dispositivoReal(const QString &nome)
{
    const QString caminho = CaminhoDispositivo(nome);
    const QString real = QFileInfo(caminho).canonicalFilePath();
    return real.isEmpty() ? caminho : real;
}

void registraPorta(const QVariant &item, const QString &porta)
{
    db::Query q;
    q.SQL.Add(QStringLiteral(
        "begin ORVEK_PCP.pkg_parametro_balanca_item.setar_porta_serial_balanca(:p_id_parametro_balanca_item, "
        ":p_porta); end;"));
    q.ParamByName(QStringLiteral("p_id_parametro_balanca_item")).setAsInteger(item.toLongLong());
    q.ParamByName(QStringLiteral("p_porta")).setAsString(porta);
    q.ExecSQL();
}

} // namespace

void DetectaPortaSerialBalanca(const TParametrizacaoPeriferico &p, PortaSerial *porta)
{
    if (p.detectar_porta_serial != 1 || !porta)
        return;

    // The packet filter bound to the port must not take the probe's text.
    QSignalBlocker silencio(porta);
    const QString original = porta->Port();
    const bool estavaAberta = porta->isOpen();

    QString encontrada;
    QString lido = sonda(*porta, original);
    if (lido.isEmpty()) {
        // COM1 to COM20, then the USB adapters present; a device is probed once.
        QStringList candidatas;
        for (int n = 1; n <= 20; ++n)
            candidatas.append(QStringLiteral("COM") + QString::number(n));
        candidatas += PortasUsb();
        QSet<QString> sondadas{dispositivoReal(original)};
        for (const QString &nome : std::as_const(candidatas)) {
            const QString real = dispositivoReal(nome);
            if (sondadas.contains(real))
                continue;
            sondadas.insert(real);
            lido = sonda(*porta, nome);
            if (!lido.isEmpty()) {
                encontrada = nome;
                break;
            }
        }
    }

    if (lido.isEmpty()) {
        // Leave the component as it was rather than on the last port probed,
        // which may belong to another device.
        porta->close();
        porta->setPort(original);
        if (estavaAberta && porta->Open())
            porta->ClearBuffers();
        throw Advertencia(QCoreApplication::translate(
            "devices", "Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na "
                       "Estação de Trabalho!!"));
    }

    // The port stays open where the scale was found; what the probe read is
    // dropped, the station reads whole frames from here on.
    porta->ClearBuffers();
    // The settings hold names upper-cased ("TTYUSB0").
    if (!encontrada.isEmpty() && encontrada.compare(p.PortaComunicacao, Qt::CaseInsensitive) != 0)
        registraPorta(p.id_parametro_balanca_item, encontrada);
}

} // namespace devices
