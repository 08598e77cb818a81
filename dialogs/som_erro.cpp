/*
 * Finds the station's error sound and plays it through the environment's player. TocaSomErro takes
 * erro.wav from the folder pastaSons picks, and sends an empty text instead when the file is
 * missing; ReproduzSom, the production player, beeps for that text and otherwise plays the file on
 * one sound effect kept under the application object.
 */
#include "dialogs/som_erro.h"

#include "env/environment.h"
#include "session/datamodule_library.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSoundEffect>
#include <QUrl>

namespace dialogs {

void ReproduzSom(const QString &arquivo)
{
    if (arquivo.isEmpty()) {
        QApplication::beep();
        return;
    }
    // One effect kept with the application: it must outlive the call to be heard.
    const QString nome = QStringLiteral("dialogs_somErro");
    // Only direct children of the application are searched, so a single effect serves every call.
    auto *efeito = qApp->findChild<QSoundEffect *>(nome, Qt::FindDirectChildrenOnly);
    if (!efeito) {
        efeito = new QSoundEffect(qApp);
        efeito->setObjectName(nome);
    }
    const QUrl url = QUrl::fromLocalFile(arquivo);
    // Setting the source again for the same file would reload it, so only a new path is set.
    if (efeito->source() != url)
        efeito->setSource(url);
    efeito->play();
}

QString pastaSons()
{
    const QString doAmbiente = env::soundsFolder();
    if (!doAmbiente.isEmpty())
        return doAmbiente;
    const QString cfg = session::configuracaoInstalacao();
    if (QFileInfo::exists(cfg)) {
        const QString pasta = QSettings(cfg, QSettings::IniFormat).value(QStringLiteral("sons/pasta")).toString();
        // An empty or missing sons/pasta falls through to the folder beside the module.
        if (!pasta.isEmpty())
            return pasta;
    }
    return QDir(session::pastaDoModulo()).filePath(QStringLiteral("sons"));
}

QString arquivoSomErro()
{
    return QDir(pastaSons()).filePath(QStringLiteral("erro.wav"));
}

void TocaSomErro()
{
    try {
        const QString arquivo = arquivoSomErro();
        // A missing file becomes an empty text, which the player turns into the system beep.
        env::playErrorSound(QFileInfo(arquivo).isFile() ? arquivo : QString());
    } catch (...) {
        // A sound that cannot be played never stops the operator's work.
    }
}

} // namespace dialogs
