/*
 * Plays the station's operator on a terminal. Every message, question and device warning goes
 * through diz, which keeps it as the last text and writes it to standard error. Pergunta and
 * Confirma always answer false.
 */
#include "apps/estacao-label/operador_terminal.h"

#include "env/errors.h"

#include <iostream>

namespace estacaolabel {

void OperadorTerminal::diz(const QString &texto)
{
    // simplified() collapses line breaks and runs of whitespace into single spaces, so ultima()
    // and each line on standard error hold one line.
    m_ultima = texto.simplified();
    std::cerr << m_ultima.toStdString() << "\n";
}

void OperadorTerminal::MensagemPadrao(const QString &texto, int, bool)
{
    diz(texto);
}

void OperadorTerminal::MensagemOk(const QString &texto, int, Cor)
{
    diz(texto);
}

void OperadorTerminal::MensagemDetalhe(const QString &detalhe, std::optional<int>)
{
    diz(detalhe);
}

bool OperadorTerminal::Pergunta(const QString &texto, int, Cor)
{
    diz(texto);
    return false;
}

void OperadorTerminal::Aviso(Icone, const QString &texto)
{
    diz(texto);
}

bool OperadorTerminal::Confirma(Icone, const QString &texto)
{
    diz(texto);
    return false;
}

void OperadorTerminal::AvisoDispositivo(const env::DeviceError &aviso)
{
    diz(QString::fromUtf8(aviso.what()));
}

} // namespace estacaolabel
