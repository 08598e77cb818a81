/*
 * Lists the USB serial adapter names found in the environment's device folder, ttyUSB before
 * ttyACM, each group ordered by its numeric suffix.
 */
#include "devices/portas.h"

#include <QDir>

#include <algorithm>
#include <utility>

namespace devices {

QStringList PortasUsb()
{
    const QDir pasta(env::deviceFolder());
    QStringList portas;
    for (const QString &prefixo : {QStringLiteral("ttyUSB"), QStringLiteral("ttyACM")}) {
        QList<std::pair<qulonglong, QString>> numeradas;
        const QStringList nomes =
            pasta.entryList({prefixo + QLatin1Char('*')}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &nome : nomes) {
            bool ok = false;
            const qulonglong n = nome.mid(prefixo.size()).toULongLong(&ok);
            // Only names with a number after the prefix are kept: the bare prefix, or "ttyUSBx",
            // is skipped.
            if (ok && nome.size() > prefixo.size())
                numeradas.append({n, nome});
        }
        // Pairs sort by number first, so ttyUSB2 comes before ttyUSB10, which a text sort would
        // reverse.
        std::sort(numeradas.begin(), numeradas.end());
        for (const auto &[n, nome] : numeradas)
            portas.append(nome);
    }
    return portas;
}

} // namespace devices
