/*
 * Turns a port name from the station's settings into the device path to open. A Windows "\\.\"
 * prefix is dropped and PRN becomes LPT1. COMn and LPTn are looked up in PORT.INI and, when not
 * mapped there, become ttyS(n-1) or lp(n-1) under the device folder. Absolute paths and any other
 * names go through resolveIgnoringCase(), which keeps a path that exists as written and otherwise
 * matches each folder level without regard to case.
 */
#include "env/folders.h"

#include "env/environment.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace env {

namespace {

// A folder with or without its slash, "/dev" or "/dev/", gives "/dev/".
QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// A path as written, or its case-insensitive match one level at a time.
QString resolveIgnoringCase(const QString &path)
{
    // A dangling symlink fails exists() yet is opened as written, so it counts as found.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return path;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // An absolute path is rebuilt from the root; a relative one from the working folder, listed as
    // ".".
    QString current = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (const QString &part : parts) {
        const QString candidate = current + part;
        if (QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink()) {
            // The trailing slash readies current for the next part and is chopped off after the
            // loop.
            current = candidate + QLatin1Char('/');
            continue;
        }
        const QStringList entries =
            QDir(current.isEmpty() ? QStringLiteral(".") : current)
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        QString found;
        for (const QString &e : entries) {
            // When several entries differ only in case, the first one in the listing wins.
            if (e.compare(part, Qt::CaseInsensitive) == 0) {
                found = e;
                break;
            }
        }
        // For example, "/DEV/TTYUSB0": "/DEV" is missing, listing "/" finds "dev", then listing
        // "/dev/" finds "ttyUSB0", giving "/dev/ttyUSB0".
        if (found.isEmpty())
            return path; // nothing matches: the open reports the path as written
        current += found + QLatin1Char('/');
    }
    current.chop(1);
    return current;
}

// A port mapped in the module folder's PORT.INI, [DISPOSITIVOS] NAME=path.
QString mappedInPortIni(const QString &name)
{
    const QString file = QDir(moduleFolder()).filePath(QLatin1String(kPortIni));
    if (!QFileInfo::exists(file))
        return {};
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("DISPOSITIVOS"));
    const QStringList keys = ini.childKeys();
    for (const QString &key : keys) {
        // Keys are compared without case, so "com3=" in the file serves COM3.
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return ini.value(key).toString().trimmed();
    }
    return {};
}

} // namespace

QString devicePath(const QString &portName)
{
    QString name = portName.trimmed();
    // Drops the four characters of the Windows device prefix.
    if (name.startsWith(QLatin1String("\\\\.\\")))
        name.remove(0, 4);
    if (name.isEmpty())
        return {};
    if (name.startsWith(QLatin1Char('/')))
        return resolveIgnoringCase(name);

    // PRN has always been another name of the first parallel port.
    if (name.compare(QLatin1String("PRN"), Qt::CaseInsensitive) == 0)
        name = QStringLiteral("LPT1");

    const QString devices = withSlash(deviceFolder());
    // "COM1:" and "LPT1:" are the same ports as "COM1" and "LPT1".
    static const QRegularExpression numbered(QStringLiteral("^(COM|LPT)([0-9]+):?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = numbered.match(name);
    if (m.hasMatch()) {
        // For example, "com3:" gives "COM3", the key looked up in PORT.INI.
        const QString logical = m.captured(1).toUpper() + m.captured(2);
        const QString mapped = mappedInPortIni(logical);
        if (!mapped.isEmpty())
            return mapped.startsWith(QLatin1Char('/')) ? resolveIgnoringCase(mapped) : devices + mapped;
        bool ok = false;
        const int n = m.captured(2).toInt(&ok);
        // COM0, or a number too large for an int, falls through to the generic lookup below.
        if (ok && n >= 1) {
            const bool serial = logical.startsWith(QLatin1String("COM"));
            // For example, COM3 gives <devices>/ttyS2 and LPT1 gives <devices>/lp0.
            return devices + (serial ? QStringLiteral("ttyS") : QStringLiteral("lp")) + QString::number(n - 1);
        }
    }
    return resolveIgnoringCase(devices + name);
}

} // namespace env
