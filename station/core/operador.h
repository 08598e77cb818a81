#pragma once

// How the station's core speaks to the operator. The core never opens a
// window: where an operation must tell the operator something or ask him
// (and wait for the answer) it calls this interface, which the station window
// implements with its message forms (station/operador_janela.h) and a test
// implements with a script. An operation that has shown its own message and
// stops throws env::SilentAbort (env/errors.h); the window's guarded handler
// ends quietly on it and the station keeps its state.

#include "env/errors.h"

#include <QString>

#include <optional>

namespace station::core {

class Operador {
public:
    enum class Icone {
        Informacao,
        Aviso,
        Erro
    };
    enum class Cor {
        Preto,
        Vermelho
    };

    virtual ~Operador() = default;

    // The station's standard message (MensagemPadrao): a text at a font size,
    // with the error sound when asked.
    virtual void MensagemPadrao(const QString &texto, int tamanhoFonte, bool disparaSomErro) = 0;
    // The station message form with only "&OK".
    virtual void MensagemOk(const QString &texto, int tamanhoFonte, Cor cor = Cor::Preto) = 0;
    // The station message form with an empty main text and the detail text,
    // OK only; the detail's font size as given (empty: as the form has it).
    virtual void MensagemDetalhe(const QString &detalhe, std::optional<int> tamanhoFonte) = 0;
    // The station message form as a Yes/No question; true for "&Sim".
    virtual bool Pergunta(const QString &texto, int tamanhoFonte, Cor cor = Cor::Preto) = 0;
    // A message box with an icon and an OK button (configuration and rights problems).
    virtual void Aviso(Icone icone, const QString &texto) = 0;
    // A message box with OK and Cancel; true for OK.
    virtual bool Confirma(Icone icone, const QString &texto) = 0;
    // A peripheral's warning, as the device asked for it.
    virtual void AvisoDispositivo(const env::DeviceError &aviso) = 0;
};

} // namespace station::core
