/*
 * Implements the station's serial port component. The port name used in the settings is mapped to
 * a device path only when opening, and the line settings live in one INI section per component.
 * The three text helpers produce the words StoreSettings writes, and these are the same words
 * LoadSettings accepts, so a stored section reads back to the same settings. A port name loaded or
 * set with setPort takes effect only at the next Open, because Open resolves the device path at
 * that moment.
 */
#include "devices/porta_serial.h"

#include "devices/portas.h"

#include <QFileInfo>
#include <QSettings>

namespace devices {

namespace {

// Any parity not listed, NoParity included, is stored as "None".
QString textoParidade(QSerialPort::Parity p)
{
    switch (p) {
    case QSerialPort::EvenParity:
        return QStringLiteral("Even");
    case QSerialPort::OddParity:
        return QStringLiteral("Odd");
    case QSerialPort::MarkParity:
        return QStringLiteral("Mark");
    case QSerialPort::SpaceParity:
        return QStringLiteral("Space");
    default:
        return QStringLiteral("None");
    }
}

QString textoParada(QSerialPort::StopBits s)
{
    switch (s) {
    case QSerialPort::OneAndHalfStop:
        return QStringLiteral("1.5");
    case QSerialPort::TwoStop:
        return QStringLiteral("2");
    default:
        return QStringLiteral("1");
    }
}

QString textoFluxo(QSerialPort::FlowControl f)
{
    switch (f) {
    case QSerialPort::HardwareControl:
        return QStringLiteral("Hardware");
    case QSerialPort::SoftwareControl:
        return QStringLiteral("Software");
    default:
        return QStringLiteral("None");
    }
}

} // namespace

PortaSerial::PortaSerial(QObject *parent) : QSerialPort(parent)
{
    // The component's design values: COM1, 9600 bit/s, 8 data bits, no parity, one stop bit.
    setBaudRate(QSerialPort::Baud9600);
    setDataBits(QSerialPort::Data8);
    setParity(QSerialPort::NoParity);
    setStopBits(QSerialPort::OneStop);
    setFlowControl(QSerialPort::NoFlowControl);
}

QString PortaSerial::CaminhoDispositivo() const
{
    return devices::CaminhoDispositivo(m_porta);
}

bool PortaSerial::Open()
{
    // A port that is already open counts as success, so a second Open neither reopens it nor
    // switches it to a newly set name.
    if (isOpen())
        return true;
    const QString caminho = CaminhoDispositivo();
    // An empty port name maps to an empty path, which fails here before QSerialPort's port name is
    // touched.
    if (caminho.isEmpty())
        return false;
    // The device path is set again on each open, so a setPort or LoadSettings made since the last
    // open takes effect here.
    setPortName(caminho);
    return open(QIODevice::ReadWrite);
}

void PortaSerial::ClearBuffers()
{
    // Clearing is skipped on a closed port, so callers can clear before or after closing without
    // checking.
    if (isOpen())
        clear(QSerialPort::AllDirections);
}

QString PortaSerial::SecaoIni() const
{
    // Components without an objectName all share the "ComPort" section and so overwrite each
    // other's stored settings.
    return objectName().isEmpty() ? QStringLiteral("ComPort") : objectName();
}

void PortaSerial::LoadSettings(const QString &arquivoIni)
{
    // A missing file returns before any setting is touched.
    if (!QFileInfo::exists(arquivoIni))
        return;
    QSettings ini(arquivoIni, QSettings::IniFormat);
    ini.beginGroup(SecaoIni());
    // Each key is applied only when it is present and valid, and a missing or unknown value keeps
    // the current setting: StopBits=3 or Parity=even (wrong case) changes nothing.
    if (ini.contains(QStringLiteral("Port")))
        m_porta = ini.value(QStringLiteral("Port")).toString();
    bool ok = false;
    // The ok flag rejects text that is not a number, so BaudRate=abc or BaudRate=0 keeps the
    // current speed.
    const int velocidade = ini.value(QStringLiteral("BaudRate")).toInt(&ok);
    if (ok && velocidade > 0)
        setBaudRate(velocidade);
    const int dados = ini.value(QStringLiteral("DataBits")).toInt(&ok);
    if (ok && dados >= 5 && dados <= 8)
        setDataBits(static_cast<QSerialPort::DataBits>(dados));
    const QString parada = ini.value(QStringLiteral("StopBits")).toString();
    if (parada == u"1")
        setStopBits(QSerialPort::OneStop);
    else if (parada == u"1.5")
        setStopBits(QSerialPort::OneAndHalfStop);
    else if (parada == u"2")
        setStopBits(QSerialPort::TwoStop);
    const QString paridade = ini.value(QStringLiteral("Parity")).toString();
    if (paridade == u"None")
        setParity(QSerialPort::NoParity);
    else if (paridade == u"Even")
        setParity(QSerialPort::EvenParity);
    else if (paridade == u"Odd")
        setParity(QSerialPort::OddParity);
    else if (paridade == u"Mark")
        setParity(QSerialPort::MarkParity);
    else if (paridade == u"Space")
        setParity(QSerialPort::SpaceParity);
    const QString fluxo = ini.value(QStringLiteral("FlowControl")).toString();
    if (fluxo == u"None")
        setFlowControl(QSerialPort::NoFlowControl);
    else if (fluxo == u"Hardware")
        setFlowControl(QSerialPort::HardwareControl);
    else if (fluxo == u"Software")
        setFlowControl(QSerialPort::SoftwareControl);
    ini.endGroup();
}

bool PortaSerial::StoreSettings(const QString &arquivoIni) const
{
    QSettings ini(arquivoIni, QSettings::IniFormat);
    ini.beginGroup(SecaoIni());
    // Every key is written, the port name included, so LoadSettings finds a complete section
    // afterwards.
    ini.setValue(QStringLiteral("Port"), m_porta);
    ini.setValue(QStringLiteral("BaudRate"), baudRate());
    ini.setValue(QStringLiteral("DataBits"), int(dataBits()));
    ini.setValue(QStringLiteral("StopBits"), textoParada(stopBits()));
    ini.setValue(QStringLiteral("Parity"), textoParidade(parity()));
    ini.setValue(QStringLiteral("FlowControl"), textoFluxo(flowControl()));
    ini.endGroup();
    // sync writes the file before status is read, so a write failure is reported as false.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

} // namespace devices
