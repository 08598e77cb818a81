// The spooler side of the printer transport: CUPS through libcups.

#include "labels/parametros_etiqueta.h"
#include "labels/transporte_impressora.h"

#include <cups/cups.h>

namespace labels {

namespace {

using Etapa = env::TransportError::Stage;

// Owns the CUPS destination list fetched from the default server for the length of one call. The
// destructor frees it with the same count that was fetched, so copying is deleted to rule out a
// second free. Each public method builds its own list, so nothing carries over from one job to the
// next.
struct Destinos {
    cups_dest_t *lista = nullptr;
    int quantidade = 0;
    Destinos() { quantidade = cupsGetDests2(CUPS_HTTP_DEFAULT, &lista); }
    ~Destinos() { cupsFreeDests(quantidade, lista); }
    Destinos(const Destinos &) = delete;
    Destinos &operator=(const Destinos &) = delete;
};

QString ultimoErroCups()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// The successful IPP status codes end at IPP_STATUS_OK_EVENTS_COMPLETE, so any greater status,
// error or otherwise, counts as a failure.
bool sucessoIpp(ipp_status_t status)
{
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

} // namespace

QStringList TransporteImpressora::printers()
{
    Destinos d;
    QStringList nomes;
    for (int i = 0; i < d.quantidade; ++i) {
        if (!d.lista[i].instance) // an instance is the same printer with other options
            nomes << QString::fromUtf8(d.lista[i].name);
    }
    return nomes;
}

QString TransporteImpressora::defaultPrinter()
{
    Destinos d;
    // With a null name, cupsGetDest picks the default destination from the list; with no default
    // it returns null, and the result is an empty QString.
    const cups_dest_t *padrao = cupsGetDest(nullptr, nullptr, d.quantidade, d.lista);
    return padrao ? QString::fromUtf8(padrao->name) : QString();
}

env::PrintResult TransporteImpressora::enviaSpool(const env::PrintJob &job)
{
    Destinos destinos;
    const QByteArray pedido = job.destination.toUtf8();
    // An empty destination passes null, which selects the default destination.
    const cups_dest_t *dest = cupsGetDest(job.destination.isEmpty() ? nullptr : pedido.constData(), nullptr,
                                          destinos.quantidade, destinos.lista);
    if (!dest) {
        // The server's error text is added only when the list came back empty and the last call
        // failed. In that case the server could not be asked at all; otherwise the printer is
        // simply missing and the short message is enough.
        const QString motivo =
            destinos.quantidade == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE ? ultimoErroCups() : QString();
        QString texto = job.destination.isEmpty()
                            ? trImpressao("Nenhuma impressora padrão está instalada.")
                            : trImpressao("A impressora %1 não está instalada.").arg(job.destination);
        if (!motivo.isEmpty())
            texto += QLatin1Char(' ') + motivo;
        throw env::TransportError(Etapa::Open, texto, int(cupsLastError()));
    }

    const QString nome = QString::fromUtf8(dest->name);
    const QByteArray titulo = job.title.toUtf8();
    // Only SpoolerText asks CUPS to lay out plain text; SpoolerRaw sends the bytes untouched.
    const char *tipo = job.route == env::PrintJob::Route::SpoolerText ? CUPS_FORMAT_TEXT : CUPS_FORMAT_RAW;

    // A job id of 0 means no job was created, so there is nothing to cancel and the error is
    // thrown directly.
    const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, dest->name, titulo.constData(), 0, nullptr);
    if (id == 0)
        throw env::TransportError(
            Etapa::Open, trImpressao("A fila de impressão %1 não aceitou o trabalho: %2").arg(nome, ultimoErroCups()),
            int(cupsLastError()));

    // Whatever fails after the job exists cancels it, so no half job waits in the queue.
    // The reason is read before anything else talks to the server.
    auto desiste = [&](Etapa etapa, const QString &texto, int codigo) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, id, 0);
        throw env::TransportError(etapa, texto, codigo);
    };
    auto naoRecebeu = [&] {
        return trImpressao("A fila de impressão %1 não recebeu os dados: %2").arg(nome, ultimoErroCups());
    };
    // The final 1 marks this document as the job's last.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, dest->name, id, titulo.constData(), tipo, 1) != HTTP_STATUS_CONTINUE)
        desiste(Etapa::Write, naoRecebeu(), int(cupsLastError()));
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.data.constData(), size_t(job.data.size())) !=
        HTTP_STATUS_CONTINUE) {
        // The text and code are read before cupsFinishDocument, which talks to the server again
        // and would replace cupsLastError.
        const QString texto = naoRecebeu();
        const int codigo = int(cupsLastError());
        cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name);
        desiste(Etapa::Write, texto, codigo);
    }
    const ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name);
    if (!sucessoIpp(status))
        desiste(Etapa::Close,
                trImpressao("A fila de impressão %1 não aceitou o trabalho: %2").arg(nome, ultimoErroCups()),
                int(status));

    // bytes reports the whole payload, and jobId the spooler's job number, which the other routes
    // leave unset.
    env::PrintResult r;
    r.target = nome;
    r.bytes = job.data.size();
    r.jobId = id;
    return r;
}

} // namespace labels
