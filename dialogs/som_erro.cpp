#include "dialogs/som_erro.h"

#include "session/datamodule_library.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QSoundEffect>
#include <QUrl>

#include <mutex>

namespace dialogs {

namespace {

std::mutex g_mutex;
QString g_pasta;
std::function<void(const QString &)> g_player;

void tocaDeVerdade(const QString &arquivo)
{
    if (arquivo.isEmpty()) {
        QApplication::beep();
        return;
    }
    // One effect kept with the application: it must outlive the call to be heard.
    static QPointer<QSoundEffect> efeito;
    if (!efeito)
        efeito = new QSoundEffect(qApp);
    const QUrl url = QUrl::fromLocalFile(arquivo);
    if (efeito->source() != url)
        efeito->setSource(url);
    efeito->play();
}

} // namespace

QString pastaSons()
{
    {
        std::lock_guard lock(g_mutex);
        if (!g_pasta.isEmpty())
            return g_pasta;
    }
    const QString cfg = session::configuracaoInstalacao();
    if (QFileInfo::exists(cfg)) {
        const QString pasta = QSettings(cfg, QSettings::IniFormat).value(QStringLiteral("sons/pasta")).toString();
        if (!pasta.isEmpty())
            return pasta;
    }
    return QDir(session::pastaDoModulo()).filePath(QStringLiteral("sons"));
}

void setPastaSons(const QString &pasta)
{
    std::lock_guard lock(g_mutex);
    g_pasta = pasta;
}

QString arquivoSomErro()
{
    return QDir(pastaSons()).filePath(QStringLiteral("erro.wav"));
}

void setSomErroPlayer(std::function<void(const QString &)> player)
{
    std::lock_guard lock(g_mutex);
    g_player = std::move(player);
}

void TocaSomErro()
{
    try {
        const QString arquivo = arquivoSomErro();
        const QString tocar = QFileInfo(arquivo).isFile() ? arquivo : QString();
        std::function<void(const QString &)> player;
        {
            std::lock_guard lock(g_mutex);
            player = g_player;
        }
        if (player)
            player(tocar);
        else
            tocaDeVerdade(tocar);
    } catch (...) {
        // A sound that cannot be played never stops the operator's work.
    }
}

} // namespace dialogs
