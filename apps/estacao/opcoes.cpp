/*
 * Turns the station's arguments into an Opcoes. It fills the database and the user from the
 * installation file when they are not given, and rejects anything it cannot use with an ErroDeUso.
 * leOpcoes walks the list once, splitting "--name=value" or else taking the next argument as the
 * value. numero checks the numeric options against their ranges, and valorDaConfiguracao reads one
 * key of the INI file that session::configuracaoInstalacao names. With --help the defaults and the
 * required checks are skipped, so help works even with no configuration.
 */
#include "apps/estacao/opcoes.h"

#include "session/datamodule_library.h"

#include <QFileInfo>
#include <QSettings>

namespace estacao {

namespace {

// Returns an empty string both when the installation file does not exist and when it lacks the
// key, so callers treat the two alike and fail with their own message. Keys are "section/key", as
// QSettings reads an INI file.
QString valorDaConfiguracao(const QString &chave)
{
    const QString arquivo = session::configuracaoInstalacao();
    if (!QFileInfo::exists(arquivo))
        return {};
    return QSettings(arquivo, QSettings::IniFormat).value(chave).toString();
}

// Parses texto after trimming spaces around it. Anything that is not a whole number, or lies
// outside minimo..maximo inclusive, throws quoting the raw text: " 2 " for language gives 2, while
// "4" fails with "from 1 to 3".
int numero(const QString &opcao, const QString &texto, int minimo, int maximo)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || n < minimo || n > maximo)
        throw ErroDeUso(QStringLiteral("--%1 must be a whole number from %2 to %3, not \"%4\"")
                            .arg(opcao)
                            .arg(minimo)
                            .arg(maximo)
                            .arg(texto)
                            .toStdString());
    return n;
}

} // namespace

QString textoDeAjuda()
{
    return QStringLiteral(
        "usage: estacao [--database FILE] [--user NAME] [--password-file FILE]\n"
        "               [--language 1|2|3] [--company N] [--library PATH]\n"
        "Opens the label station on the plant database as the ERP user.\n"
        "  --database FILE       the plant database, a file or postgresql://host[:port]/dbname\n"
        "                        (default: [database] server of the installation file)\n"
        "  --user NAME           the ERP user (default: [database] user of the installation file)\n"
        "  --password-file FILE  read the password from the first line of FILE\n"
        "  --language N          1 Portuguese (default), 2 Spanish, 3 English\n"
        "  --company N           the session's company (default 1)\n"
        "  --library PATH        libetiquetas.so (default: ../lib/libetiquetas.so beside this program)\n"
        "The password comes from --password-file, else ESTACAO_DB_PASSWORD (or the former\n"
        "ESTACAO_PASSWORD), else standard input (no echo on a terminal); it is never taken\n"
        "as an argument. The installation file is ESTACAO_CONFIG (default\n"
        "~/.config/orvek/estacao.ini).\n");
}

Opcoes leOpcoes(const QStringList &argumentos)
{
    Opcoes o;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        QString nome = argumentos[i];
        QString valor;
        bool temValor = false;
        // Only the first '=' splits, so "--database=a=b" gives the name "--database" and the value
        // "a=b". A value given this way may be empty and is then stored empty.
        if (nome.startsWith(QLatin1String("--")) && nome.contains(QLatin1Char('='))) {
            valor = nome.mid(nome.indexOf(QLatin1Char('=')) + 1);
            nome = nome.left(nome.indexOf(QLatin1Char('=')));
            temValor = true;
        }
        // Help is remembered, not returned at once, so the arguments after it are still checked
        // and an unknown one still throws.
        if (nome == QLatin1String("--help") || nome == QLatin1String("-h")) {
            o.help = true;
            continue;
        }
        // Refused with its own message, before the unknown-argument check, and the message does
        // not quote the argument; with "--password=x" the split above has already made the name
        // "--password".
        if (nome == QLatin1String("--password") || nome == QLatin1String("-p"))
            throw ErroDeUso("a password is never taken on the command line: use --password-file, "
                            "ESTACAO_DB_PASSWORD or the prompt");
        static const QStringList comValor = {QStringLiteral("--database"),      QStringLiteral("--user"),
                                             QStringLiteral("--password-file"), QStringLiteral("--library"),
                                             QStringLiteral("--language"),      QStringLiteral("--company")};
        if (!comValor.contains(nome))
            throw ErroDeUso(QStringLiteral("unknown argument \"%1\" (see --help)").arg(argumentos[i]).toStdString());
        // Without "=", the next argument is taken as the value whatever it is, even one starting
        // with "--". An option at the end of the list is a usage error.
        if (!temValor) {
            if (i + 1 >= argumentos.size())
                throw ErroDeUso(QStringLiteral("%1 needs a value").arg(nome).toStdString());
            valor = argumentos[++i];
        }
        // A repeated option overwrites the earlier value, so the last one on the line wins.
        if (nome == QLatin1String("--database"))
            o.database = valor;
        else if (nome == QLatin1String("--user"))
            o.user = valor;
        else if (nome == QLatin1String("--password-file"))
            o.passwordFile = valor;
        else if (nome == QLatin1String("--library"))
            o.library = valor;
        else if (nome == QLatin1String("--language"))
            o.language = numero(QStringLiteral("language"), valor, 1, 3);
        else
            o.company = numero(QStringLiteral("company"), valor, 0, 999999999);
    }
    if (o.help)
        return o;
    // Values from the command line take precedence. The file only fills what was not given or was
    // given empty.
    if (o.database.isEmpty())
        o.database = valorDaConfiguracao(QStringLiteral("database/server"));
    if (o.user.isEmpty())
        o.user = valorDaConfiguracao(QStringLiteral("database/user"));
    if (o.database.isEmpty())
        throw ErroDeUso("no database: give --database FILE");
    if (o.user.isEmpty())
        throw ErroDeUso("no user: give --user NAME");
    return o;
}

} // namespace estacao
