/*
 * Small conversions of settings values: parity and flow-control names to enums, keeping a text's
 * digits, and reading the TCP port as unsigned.
 */
#include "devices/parametrizacao.h"

namespace devices {

TParidadePeriferico ParidadeDeTexto(const QString &texto)
{
    const QString t = texto.toUpper();
    if (t == u"NENHUM")
        return ppNenhum;
    if (t == u"PAR")
        return ppPar;
    if (t == u"ÍMPAR")
        return ppImpar;
    if (t == u"MARCA")
        return ppMarca;
    return ppEspaco;
}

TControleFluxo ControleFluxoDeTexto(const QString &texto)
{
    const QString t = texto.toUpper();
    if (t == u"HARDWARE")
        return cfHardware;
    if (t == u"SOFTWARE")
        return cfSoftware;
    return cfNenhum;
}

QString SomenteNumeros(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    // Only ASCII 0 to 9 pass: "-12.3" gives "123".
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r.append(c);
    return r;
}

quint16 PortaTcp(const TParametrizacaoPeriferico &p)
{
    // The cast keeps the bits, so -25536 becomes 40000.
    return static_cast<quint16>(p.balancaIpPorta);
}

} // namespace devices
