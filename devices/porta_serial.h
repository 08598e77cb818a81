#pragma once

// The station's serial port component: a QSerialPort that knows the port by the
// name the settings use ("COM1", "/dev/ttyUSB0") and opens the device that name
// maps to (devices/portas.h), and that loads and stores its basic settings in an
// INI file ("PORT.INI"), one section per component (its objectName, e.g.
// "ComPortBalanca"), so the scale's and the reader's ports do not overwrite
// each other.
//
//   [ComPortBalanca]
//   Port=COM1
//   BaudRate=9600
//   DataBits=8
//   StopBits=1          ; 1, 1.5 or 2
//   Parity=None         ; None, Even, Odd, Mark, Space
//   FlowControl=None    ; None, Hardware, Software

#include <QSerialPort>
#include <QString>

namespace devices {

class PortaSerial : public QSerialPort {
    Q_OBJECT
public:
    explicit PortaSerial(QObject *parent = nullptr);

    // The port's name in the settings' terms.
    QString Port() const { return m_porta; }
    void setPort(const QString &nome) { m_porta = nome; }
    // The device that name opens.
    QString CaminhoDispositivo() const;

    // Opens the mapped device for reading and writing. False when it cannot be opened.
    bool Open();
    bool Connected() const { return isOpen(); }
    void ClearBuffers();

    // Basic settings from and to an INI file. A missing file or section leaves
    // the settings as they are. StoreSettings is false when the file could not be written.
    void LoadSettings(const QString &arquivoIni);
    bool StoreSettings(const QString &arquivoIni) const;

    // The section of this component in the INI file.
    QString SecaoIni() const;

private:
    QString m_porta = QStringLiteral("COM1");
};

} // namespace devices
