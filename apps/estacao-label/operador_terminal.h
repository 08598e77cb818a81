#pragma once

// The station's operator when estacao-label drives the station's core: there is
// nobody to answer, so what the core says goes to standard error and every
// question is answered "no". An operation that stops after its message ends
// the tool with that message as its error.

#include "station/core/operador.h"

#include <QString>

namespace estacaolabel {

class OperadorTerminal : public station::core::Operador {
public:
    void MensagemPadrao(const QString &texto, int tamanhoFonte, bool disparaSomErro) override;
    void MensagemOk(const QString &texto, int tamanhoFonte, Cor cor) override;
    void MensagemDetalhe(const QString &detalhe, std::optional<int> tamanhoFonte) override;
    bool Pergunta(const QString &texto, int tamanhoFonte, Cor cor) override;
    void Aviso(Icone icone, const QString &texto) override;
    bool Confirma(Icone icone, const QString &texto) override;
    void AvisoDispositivo(const env::DeviceError &aviso) override;

    // The last thing said (what an operation that stopped silently said).
    const QString &ultima() const { return m_ultima; }

private:
    void diz(const QString &texto);
    QString m_ultima;
};

} // namespace estacaolabel
