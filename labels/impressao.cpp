/*
 * Sends label text and print files to a printer port, a network address or the spooler by building
 * one env::PrintJob per call and handing it to the environment's printer transport. The public
 * routines choose the route from the port text. The helpers in the unnamed namespace fill in and
 * send the job. Transport failures arrive as env::TransportError and become an ErroImpressao
 * exception, or an operator message plus a return code, with the transport's reason appended. The
 * stage at which the job failed (open, write or close) selects the message in the two file
 * routines.
 */
#include "labels/impressao.h"

#include "env/environment.h"
#include "labels/parametros_etiqueta.h"
#include "labels/transporte_impressora.h"

#include <QFile>
#include <QFileInfo>

namespace labels {

namespace {

using Etapa = env::TransportError::Stage;
using Rota = env::PrintJob::Route;

// Title given to a job when the caller passes none; only ImprimeArquivoSpool passes its own, the
// file's name.
const char kTituloSpool[] = "Spooler Document Name";

// Appends the transport's reason on a new line only when it has one, e.g. "X" with reason
// "timeout" gives "X\ntimeout", and an empty reason leaves "X".
QString comMotivo(const QString &texto, const env::TransportError &falha)
{
    const QString motivo = falha.message();
    return motivo.isEmpty() ? texto : texto + QLatin1Char('\n') + motivo;
}

QString entreAspas(const QString &texto)
{
    // Quotes a file path so that a path with spaces still reads as one item inside the message.
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

void envia(Rota rota, const QString &destino, const QByteArray &dados, const QString &titulo = QString())
{
    // Builds and sends one job per call; any env::TransportError from send is left to the caller
    // to catch.
    env::PrintJob job;
    job.route = rota;
    job.destination = destino;
    job.data = dados;
    job.title = titulo.isEmpty() ? QString::fromLatin1(kTituloSpool) : titulo;
    env::printerTransport()->send(job);
}

// A port of the station written to as a device or file, or a network printer.
void enviaPorta(const QString &porta, const QByteArray &dados)
{
    // enderecoTcp picks the TCP route; any other port text is written as a device.
    envia(enderecoTcp(porta) ? Rota::Tcp : Rota::Device, porta, dados);
}

// A text job to the default printer (the printer text device of old).
void imprimeTexto(const QByteArray &dados)
{
    // The text spooler route always targets the transport's default printer; no port or printer
    // name is taken here.
    envia(Rota::SpoolerText, env::printerTransport()->defaultPrinter(), dados);
}

// The first installed printer whose name holds the filter (both upper-cased),
// else the default printer.
QString impressoraDoFiltro(const QString &filtro)
{
    // Matching follows the order of printers() and is case-insensitive. For example, the filter
    // "Generic" with printers "Expedicao" and "Linha generic 3" picks the second. An empty filter
    // matches the first printer, and an empty list falls back to the default.
    const auto transporte = env::printerTransport();
    const QString procurado = filtro.toUpper();
    const QStringList impressoras = transporte->printers();
    for (const QString &nome : impressoras) {
        if (nome.toUpper().contains(procurado))
            return nome;
    }
    return transporte->defaultPrinter();
}

void spoolRaw(const QString &filtro, const QByteArray &dados)
{
    // The filter only chooses the printer; the data goes out as given, with no line break added.
    envia(Rota::SpoolerRaw, impressoraDoFiltro(filtro), dados);
}

} // namespace

void ImprimePorta(const QString &texto, const QString &porta)
{
    // Blank text is dropped quietly: nothing is sent and nothing is thrown.
    if (texto.trimmed().isEmpty())
        return;
    try {
        // GENERIC in any case goes to the spooler with no CR LF. Because this call is inside the
        // try, a spooler failure also becomes ErroImpressao here. The return keeps the text from
        // also being sent to a port.
        if (porta.toUpper() == QLatin1String("GENERIC")) {
            ImprimeSpoolRaw(QStringLiteral("Generic"), texto);
            return;
        }
        // A port job is the text in UTF-8 followed by CR LF.
        const QByteArray dados = texto.toUtf8() + "\r\n";
        // The comparison is exact and case-sensitive. "PRN" is not matched here and goes to
        // enviaPorta as a device, unlike in ImprimeArquivoPorta.
        if (porta == QLatin1String("TSPRN"))
            imprimeTexto(dados);
        else
            enviaPorta(porta, dados);
    } catch (const env::TransportError &falha) {
        // Every failure stage gives this same message, naming the port.
        throw ErroImpressao(
            comMotivo(trImpressao("Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta), falha));
    }
}

void ImprimeSpoolRaw(const QString &filtro, const QString &texto)
{
    // Errors are not caught here; env::TransportError reaches the caller.
    spoolRaw(filtro, texto.toUtf8());
}

bool ImprimeArquivoPorta(const QString &arquivo, const QString &porta, const Mensageiro &mensagem)
{
    // A missing file counts as a failure (true) but shows no message.
    if (!QFileInfo::exists(arquivo))
        return true;
    // Shows the text at font 20 with the error sound when a Mensageiro is set, and returns true so
    // that each failure path can simply return falha(...).
    auto falha = [&](const QString &texto) {
        if (mensagem)
            mensagem(texto, 20, true);
        return true;
    };

    // The lines are joined without separators: a printer port takes one line.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return falha(trImpressao("Problemas ao acessar o arquivo de impressão ") + entreAspas(arquivo) +
                     QLatin1Char('!'));
    // Each line loses its trailing CR and LF before being appended, so "A\r\nB\n" becomes "AB".
    QByteArray dados;
    while (!f.atEnd()) {
        QByteArray linha = f.readLine();
        // readLine gives an empty array on a read error; checking error() tells that apart from a
        // normal line.
        if (linha.isEmpty() && f.error() != QFileDevice::NoError)
            return falha(trImpressao("Problemas ao ler o arquivo de impressão ") + entreAspas(arquivo) +
                         QLatin1Char('!'));
        while (linha.endsWith('\n') || linha.endsWith('\r'))
            linha.chop(1);
        dados += linha;
    }
    // Catches an error on the last read, which ends the loop through atEnd.
    if (f.error() != QFileDevice::NoError)
        return falha(trImpressao("Problemas ao ler o arquivo de impressão ") + entreAspas(arquivo) + QLatin1Char('!'));
    f.close();
    // A file with no content left after stripping, such as one holding only line breaks, sends
    // nothing and is not a failure; no message is shown.
    if (dados.isEmpty())
        return false;

    // Kept in a variable because the catch clause needs it again.
    const bool generic = porta.toUpper() == QLatin1String("GENERIC");
    try {
        // The port text itself is the filter, so "generic" selects the first printer whose name
        // contains GENERIC.
        if (generic)
            spoolRaw(porta, dados); // as ImprimeSpoolRaw: no line break added
        else if (porta == QLatin1String("TSPRN") || porta == QLatin1String("PRN"))
            imprimeTexto(dados + "\r\n");
        else
            enviaPorta(porta, dados + "\r\n");
    } catch (const env::TransportError &e) {
        // The stage picks the message. An open failure on GENERIC drops out of the switch to the
        // connection message below, while on other ports it names the port.
        switch (e.stage()) {
        case Etapa::Write:
            return falha(comMotivo(trImpressao("Problemas ao enviar dados para a impressora !"), e));
        case Etapa::Close:
            return falha(comMotivo(trImpressao("Problemas ao fechar a conexão com a impressora !"), e));
        case Etapa::Open:
            if (!generic)
                return falha(comMotivo(trImpressao("Problemas ao abrir a porta %1 da impressora !").arg(porta), e));
            break;
        }
        return falha(comMotivo(trImpressao("Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta), e));
    }
    // false means the file was sent.
    return false;
}

int ImprimeArquivoSpool(const QString &arquivo, const QString &impressora, const Mensageiro &mensagem)
{
    // Operator messages here use font 9 with the error sound.
    auto mostra = [&](const QString &texto) {
        if (mensagem)
            mensagem(texto, 9, true);
    };
    // Appends the code after two CRs, e.g. text "X" with code 5 gives "X\r\rCódigo Técnico do Erro
    // => 5".
    auto comCodigo = [](const QString &texto, int codigo) {
        return texto + QStringLiteral("\r\r") + trImpressao("Código Técnico do Erro => ") + QString::number(codigo);
    };

    // The printer is looked up first, as opening it was: a name the spooler
    // does not know, or no default printer at all, has its own message.
    const auto transporte = env::printerTransport();
    // An empty name means the default printer.
    const QString nome = impressora.isEmpty() ? transporte->defaultPrinter() : impressora;
    // The name must appear exactly, case included, in the installed list; an empty default fails
    // here too.
    if (nome.isEmpty() || !transporte->printers().contains(nome)) {
        mostra(trImpressao("Impressora Padrão não localizada !") + QLatin1Char('\r') +
               trImpressao("Caso não exista impressora Padrão Instale uma ou use impressão diretamente para porta da "
                           "Impressora selecionando por exemplo a porta \"LPT1\"!"));
        return 2; // the system's "not found"
    }

    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        // 5 when the file exists but cannot be opened, 2 when it is missing.
        const int codigo = f.exists() ? 5 : 2; // access denied / file not found
        mostra(comCodigo(trImpressao("Problemas ao transferir dados da impressão para fila de Impressão!"), codigo));
        return codigo;
    }
    // The whole file is sent unchanged, read into memory at once.
    const QByteArray dados = f.readAll();
    f.close();

    try {
        // The job title is the file name without its directory, e.g. "/tmp/et.prn" gives "et.prn".
        envia(Rota::SpoolerRaw, nome, dados, QFileInfo(arquivo).fileName());
    } catch (const env::TransportError &e) {
        // A system code of 0 is replaced by 1, so a failure never returns 0, which means success.
        const int codigo = e.systemCode() != 0 ? e.systemCode() : 1;
        switch (e.stage()) {
        case Etapa::Open:
            mostra(comMotivo(comCodigo(trImpressao("Problemas ao adicionar a impressão na fila de Impressão!"), codigo),
                             e));
            break;
        case Etapa::Write:
            mostra(comMotivo(
                comCodigo(trImpressao("Problemas ao transferir dados da impressão para fila de Impressão!"), codigo),
                e));
            break;
        case Etapa::Close:
            mostra(
                comMotivo(comCodigo(trImpressao("Problemas ao escalonar impressão na fila de Impressão!"), codigo), e));
            break;
        }
        // The same code is returned whichever stage failed.
        return codigo;
    }
    return 0;
}

} // namespace labels
