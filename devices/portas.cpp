#include "devices/portas.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <mutex>

namespace devices {

namespace {

struct Pastas {
    std::mutex trava;
    QString dispositivos;
    QString modulo;
};

Pastas &pastas()
{
    static Pastas p;
    return p;
}

QString comBarra(QString pasta)
{
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// A path as written, or its case-insensitive match one level at a time.
QString resolveSemCaixa(const QString &caminho)
{
    if (QFileInfo::exists(caminho) || QFileInfo(caminho).isSymLink())
        return caminho;
    const QStringList partes = caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString atual = caminho.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (const QString &parte : partes) {
        const QString candidato = atual + parte;
        if (QFileInfo::exists(candidato) || QFileInfo(candidato).isSymLink()) {
            atual = candidato + QLatin1Char('/');
            continue;
        }
        const QStringList entradas = QDir(atual.isEmpty() ? QStringLiteral(".") : atual)
                                         .entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                    QDir::NoDotAndDotDot);
        QString achada;
        for (const QString &e : entradas) {
            if (e.compare(parte, Qt::CaseInsensitive) == 0) {
                achada = e;
                break;
            }
        }
        if (achada.isEmpty())
            return caminho;   // nothing matches: the open reports the path as written
        atual += achada + QLatin1Char('/');
    }
    atual.chop(1);
    return atual;
}

// A port mapped in the module's PORT.INI, [DISPOSITIVOS] NAME=path.
QString mapeadaNoArquivo(const QString &nome)
{
    const QString arquivo = PastaTemporariaModulo() + QLatin1String(kArquivoPortas);
    if (!QFileInfo::exists(arquivo))
        return {};
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("DISPOSITIVOS"));
    const QStringList chaves = ini.childKeys();
    for (const QString &chave : chaves)
        if (chave.compare(nome, Qt::CaseInsensitive) == 0)
            return ini.value(chave).toString().trimmed();
    return {};
}

} // namespace

QStringList PortasUsb()
{
    const QDir pasta(PastaDispositivos());
    QStringList portas;
    for (const QString prefixo : {QStringLiteral("ttyUSB"), QStringLiteral("ttyACM")}) {
        QList<std::pair<qulonglong, QString>> numeradas;
        const QStringList nomes = pasta.entryList({prefixo + QLatin1Char('*')},
                                                  QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &nome : nomes) {
            bool ok = false;
            const qulonglong n = nome.mid(prefixo.size()).toULongLong(&ok);
            if (ok && nome.size() > prefixo.size())
                numeradas.append({n, nome});
        }
        std::sort(numeradas.begin(), numeradas.end());
        for (const auto &[n, nome] : numeradas)
            portas.append(nome);
    }
    return portas;
}

QString PastaDispositivos()
{
    Pastas &p = pastas();
    std::lock_guard lock(p.trava);
    if (!p.dispositivos.isEmpty())
        return p.dispositivos;
    const QString ambiente = qEnvironmentVariable("ESTACAO_DEVICE_DIR");
    return ambiente.isEmpty() ? QStringLiteral("/dev") : ambiente;
}

void definePastaDispositivos(const QString &pasta)
{
    Pastas &p = pastas();
    std::lock_guard lock(p.trava);
    p.dispositivos = pasta;
}

QString CaminhoDispositivo(const QString &nomePorta)
{
    QString nome = nomePorta.trimmed();
    if (nome.startsWith(QLatin1String("\\\\.\\")))
        nome.remove(0, 4);
    if (nome.isEmpty())
        return {};
    if (nome.startsWith(QLatin1Char('/')))
        return resolveSemCaixa(nome);

    // "COM1:" and "LPT1:" are the same ports as "COM1" and "LPT1".
    static const QRegularExpression numerada(QStringLiteral("^(COM|LPT)([0-9]+):?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = numerada.match(nome);
    if (m.hasMatch()) {
        const QString logico = m.captured(1).toUpper() + m.captured(2);
        const QString mapeada = mapeadaNoArquivo(logico);
        if (!mapeada.isEmpty())
            return mapeada.startsWith(QLatin1Char('/')) ? resolveSemCaixa(mapeada)
                                                        : comBarra(PastaDispositivos()) + mapeada;
        bool ok = false;
        const int n = m.captured(2).toInt(&ok);
        if (ok && n >= 1) {
            const bool serial = logico.startsWith(QLatin1String("COM"));
            return comBarra(PastaDispositivos()) + (serial ? QStringLiteral("ttyS") : QStringLiteral("lp")) +
                   QString::number(n - 1);
        }
    }
    return resolveSemCaixa(comBarra(PastaDispositivos()) + nome);
}

QString PastaTemporariaModulo()
{
    QString escolhida;
    {
        Pastas &p = pastas();
        std::lock_guard lock(p.trava);
        escolhida = p.modulo;
    }
    if (escolhida.isEmpty())
        escolhida = qEnvironmentVariable("ESTACAO_MODULE_DIR");
    if (escolhida.isEmpty())
        escolhida = comBarra(QDir::tempPath()) + QStringLiteral("QUILLORA");
    escolhida = comBarra(escolhida);
    if (QDir().mkpath(escolhida))
        return escolhida;
    const QString reserva = comBarra(QDir::tempPath()) + QStringLiteral("ORVEK/");
    QDir().mkpath(reserva);
    return reserva;
}

void definePastaTemporariaModulo(const QString &pasta)
{
    Pastas &p = pastas();
    std::lock_guard lock(p.trava);
    p.modulo = pasta;
}

} // namespace devices
