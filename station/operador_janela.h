#pragma once

// The station core's operator (station/core/operador.h) as the station window
// speaks to him: the standard message, the station message form, message boxes
// with icons and the device warnings, all over the window and through the
// module's modal service.

#include "station/core/operador.h"

#include <QPointer>
#include <QWidget>

namespace station {

class OperadorJanela final : public core::Operador {
public:
    explicit OperadorJanela(QWidget *janela) : m_janela(janela) {}

    void MensagemPadrao(const QString &texto, int tamanhoFonte, bool disparaSomErro) override;
    void MensagemOk(const QString &texto, int tamanhoFonte, Cor cor) override;
    void MensagemDetalhe(const QString &detalhe, std::optional<int> tamanhoFonte) override;
    bool Pergunta(const QString &texto, int tamanhoFonte, Cor cor) override;
    void Aviso(Icone icone, const QString &texto) override;
    bool Confirma(Icone icone, const QString &texto) override;
    void AvisoDispositivo(const env::DeviceError &aviso) override;

private:
    QPointer<QWidget> m_janela;
};

} // namespace station
