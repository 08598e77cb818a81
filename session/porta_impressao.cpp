/*
 * Finds PORT.INI in the chosen folder or the module folder, reads the printer port from it and
 * writes it back. Reading tries the QSettings key first and then the older single-line form.
 * Writing goes through QSettings, so every other key in the file stays as it was. A failed write
 * becomes an env::ModuleError.
 */
#include "session/porta_impressao.h"

#include "env/environment.h"
#include "env/errors.h"
#include "env/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace session {

namespace {
// QSettings reads "PORTA/PORTA" as the key PORTA inside the group [PORTA].
const QString kChavePorta = QStringLiteral("PORTA/PORTA");
} // namespace

QString ArquivoPortIni(const QString &pasta)
{
    // One module folder for every local file: the printer port and the serial
    // ports' settings share PORT.INI, so they must never look in two places.
    return QDir(pasta.isEmpty() ? env::moduleFolder() : pasta).filePath(QLatin1String(env::kPortIni));
}

QString LePortaImpressao(const QString &pasta)
{
    const QString arquivo = ArquivoPortIni(pasta);
    // With no file there is no port to read, and the file is not created just to read it.
    if (!QFileInfo::exists(arquivo))
        return QString();
    {
        // The block destroys this QSettings object before the same file is opened again below as
        // plain text.
        QSettings ini(arquivo, QSettings::IniFormat);
        const QString porta = ini.value(kChavePorta).toString().trimmed();
        if (!porta.isEmpty())
            return porta;
    }
    // The older single-line form.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QString primeira = QString::fromUtf8(f.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    // An INI-form file whose group gives no PORTA value also starts with "[PORTA]", so it also
    // reaches here and yields the rest of that first line.
    if (!primeira.startsWith(QLatin1String("[PORTA]")))
        return QString();
    // "[PORTA]" is 7 characters, so mid(7) keeps what follows and trimmed() drops the space:
    // "[PORTA] LPT1" gives "LPT1".
    return primeira.mid(7).trimmed();
}

void GravaPortaImpressao(const QString &porta, const QString &pasta)
{
    const QString arquivo = ArquivoPortIni(pasta);
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.setValue(kChavePorta, porta);
    // sync() writes the file now, so status() reports this write's result before the object goes
    // out of scope.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw env::ModuleError(
            QCoreApplication::translate("U_ORVEK", "Não foi possível gravar a porta de impressão em %1.").arg(arquivo));
}

} // namespace session
