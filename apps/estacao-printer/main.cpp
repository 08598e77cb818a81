// estacao-printer: a label-printer simulator for the demo, the bench and the
// tests. It listens like a network label printer (raw TCP, port 9100) and
// stores every job it receives as a numbered file.
//
//   estacao-printer --dir FOLDER [--listen HOST:PORT]
//                   [--status ok|paper-out|paused|head-open|ribbon-out]
//                   [--refuse | --hang | --drop-after N]
//
//   --dir FOLDER      where jobs are stored: job-0001.prn, job-0002.prn, ...
//   --listen          address and port (default 127.0.0.1:9100; port 0 = any free port)
//   --status          what ~HS answers (default ok)
//   --refuse          reset every connection at once
//   --hang            accept connections and never read them
//   --drop-after N    reset a connection after reading N bytes
//
// The first line on standard output is "listening on HOST:PORT" (with the
// port really in use); then one line per job or misbehaviour. Ctrl-C or
// SIGTERM ends it. Errors are one line on standard error, exit code 1
// (2 for a wrong command line).

#include "apps/estacao-printer/simulador.h"
#include "apps/common/sinais.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

int uso(const QString &mensagem)
{
    std::fprintf(stderr, "estacao-printer: %s\n", qPrintable(mensagem));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Label-printer simulator: stores every job it receives."));
    p.addHelpOption();
    p.addOption({QStringLiteral("dir"), QStringLiteral("Folder of the stored jobs."), QStringLiteral("FOLDER")});
    p.addOption({QStringLiteral("listen"), QStringLiteral("Address and port (default 127.0.0.1:9100)."),
                 QStringLiteral("HOST:PORT")});
    p.addOption({QStringLiteral("status"), QStringLiteral("~HS answer: ok, paper-out, paused, head-open, ribbon-out."),
                 QStringLiteral("STATUS")});
    p.addOption({QStringLiteral("refuse"), QStringLiteral("Reset every connection at once.")});
    p.addOption({QStringLiteral("hang"), QStringLiteral("Accept connections and never read them.")});
    p.addOption(
        {QStringLiteral("drop-after"), QStringLiteral("Reset a connection after N bytes."), QStringLiteral("N")});
    if (!p.parse(app.arguments()))
        return uso(p.errorText());
    if (p.isSet(QStringLiteral("help")))
        p.showHelp(0);
    if (!p.positionalArguments().isEmpty())
        return uso(QStringLiteral("unexpected argument %1").arg(p.positionalArguments().first()));

    estacao_printer::Configuracao c;
    c.pasta = p.value(QStringLiteral("dir"));
    if (c.pasta.isEmpty())
        return uso(QStringLiteral("--dir FOLDER is required"));
    if (p.isSet(QStringLiteral("listen"))) {
        const QString listen = p.value(QStringLiteral("listen"));
        const qsizetype dois = listen.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        const uint porta = dois > 0 ? listen.mid(dois + 1).toUInt(&ok) : 0;
        QString host = dois > 0 ? listen.left(dois) : QString();
        if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
            host = host.mid(1, host.size() - 2);
        if (!ok || porta > 65535 || !c.endereco.setAddress(host))
            return uso(QStringLiteral("--listen takes HOST:PORT with a numeric address, not %1").arg(listen));
        c.porta = quint16(porta);
    }
    const QString status = p.value(QStringLiteral("status"));
    if (status == QLatin1String("paper-out"))
        c.situacao.semPapel = true;
    else if (status == QLatin1String("paused"))
        c.situacao.pausada = true;
    else if (status == QLatin1String("head-open"))
        c.situacao.cabecaAberta = true;
    else if (status == QLatin1String("ribbon-out"))
        c.situacao.semRibbon = true;
    else if (!status.isEmpty() && status != QLatin1String("ok"))
        return uso(QStringLiteral("unknown --status %1").arg(status));
    const int modos = int(p.isSet(QStringLiteral("refuse"))) + int(p.isSet(QStringLiteral("hang"))) +
                      int(p.isSet(QStringLiteral("drop-after")));
    if (modos > 1)
        return uso(QStringLiteral("--refuse, --hang and --drop-after exclude each other"));
    if (p.isSet(QStringLiteral("refuse")))
        c.comportamento = estacao_printer::Comportamento::Recusa;
    if (p.isSet(QStringLiteral("hang")))
        c.comportamento = estacao_printer::Comportamento::Trava;
    if (p.isSet(QStringLiteral("drop-after"))) {
        bool ok = false;
        c.bytesAntesDeDerrubar = p.value(QStringLiteral("drop-after")).toLongLong(&ok);
        if (!ok || c.bytesAntesDeDerrubar < 0)
            return uso(QStringLiteral("--drop-after takes a number of bytes"));
        c.comportamento = estacao_printer::Comportamento::Derruba;
    }

    estacao_printer::Simulador simulador(c);
    simulador.registra = [](const QString &linha) {
        std::printf("%s\n", qPrintable(linha));
        std::fflush(stdout);
    };
    QString erro;
    if (!simulador.inicia(erro)) {
        std::fprintf(stderr, "estacao-printer: %s\n", qPrintable(erro));
        return 1;
    }
    simulador.registra(QStringLiteral("listening on %1:%2").arg(c.endereco.toString()).arg(simulador.portaEmUso()));
    tools::EncerraComSinais(app);
    return app.exec();
}
