// The spooler side of the real printer transport: CUPS through libcups.

#include "labels/parametros_etiqueta.h"
#include "labels/transporte_impressora.h"

#include <cups/cups.h>

#include <memory>

namespace labels {

namespace {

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

bool sucessoIpp(ipp_status_t status)
{
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// The destination of the job (nullptr when there is none).
cups_dest_t *escolhe(const Destinos &d, const DestinoSpool &destino)
{
    switch (destino.escolha) {
    case DestinoSpool::Escolha::Nome:
        return cupsGetDest(destino.texto.toUtf8().constData(), nullptr, d.quantidade, d.lista);
    case DestinoSpool::Escolha::NomeContem: {
        const QString filtro = destino.texto.toUpper();
        for (int i = 0; i < d.quantidade; ++i) {
            if (d.lista[i].instance)
                continue;   // an instance is the same printer with other options
            if (QString::fromUtf8(d.lista[i].name).toUpper().contains(filtro))
                return &d.lista[i];
        }
        break;
    }
    case DestinoSpool::Escolha::Padrao:
        break;
    }
    return cupsGetDest(nullptr, nullptr, d.quantidade, d.lista);
}

} // namespace

void TransporteImpressoraReal::enviaSpool(const DestinoSpool &destino, const QByteArray &dados, FormatoSpool formato,
                                          const QString &titulo)
{
    Destinos destinos;
    cups_dest_t *dest = escolhe(destinos, destino);
    if (!dest) {
        const QString motivo = destinos.quantidade == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE
                                   ? ultimoErroCups()
                                   : QString();
        QString texto = destino.escolha == DestinoSpool::Escolha::Nome
                            ? trImpressao("A impressora %1 não está instalada.").arg(destino.texto)
                            : trImpressao("Nenhuma impressora padrão está instalada.");
        if (!motivo.isEmpty())
            texto += QLatin1Char(' ') + motivo;
        throw FalhaImpressora(FalhaImpressora::Etapa::Abrir, texto, int(cupsLastError()));
    }

    const QString nome = QString::fromUtf8(dest->name);
    const QByteArray tituloUtf8 = titulo.toUtf8();
    const char *tipo = formato == FormatoSpool::Raw ? CUPS_FORMAT_RAW : CUPS_FORMAT_TEXT;

    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, dest->name, tituloUtf8.constData(), 0, nullptr);
    if (job == 0)
        throw FalhaImpressora(FalhaImpressora::Etapa::Fila,
                              trImpressao("A fila de impressão %1 não aceitou o trabalho: %2").arg(nome, ultimoErroCups()),
                              int(cupsLastError()));

    if (cupsStartDocument(CUPS_HTTP_DEFAULT, dest->name, job, tituloUtf8.constData(), tipo, 1) != HTTP_STATUS_CONTINUE) {
        const int codigo = int(cupsLastError());
        const QString motivo = ultimoErroCups();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, job, 0);
        throw FalhaImpressora(FalhaImpressora::Etapa::Transferir,
                              trImpressao("A fila de impressão %1 não recebeu os dados: %2").arg(nome, motivo), codigo);
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, dados.constData(), size_t(dados.size())) != HTTP_STATUS_CONTINUE) {
        cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name);
        const int codigo = int(cupsLastError());
        const QString motivo = ultimoErroCups();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, job, 0);
        throw FalhaImpressora(FalhaImpressora::Etapa::Transferir,
                              trImpressao("A fila de impressão %1 não recebeu os dados: %2").arg(nome, motivo), codigo);
    }
    const ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name);
    if (!sucessoIpp(status)) {
        const QString motivo = ultimoErroCups();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, job, 0);
        throw FalhaImpressora(FalhaImpressora::Etapa::Escalonar,
                              trImpressao("A fila de impressão %1 não aceitou o trabalho: %2").arg(nome, motivo),
                              int(status));
    }
}

} // namespace labels
