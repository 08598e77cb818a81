#pragma once

// An operator for the station's core without a window: he records what the
// core tells him (kind, text, font size, sound, colour) and answers questions
// from a script (Yes/OK once per answer queued, No when none is left).

#include "station/core/operador.h"

#include <QString>

#include <deque>
#include <optional>
#include <vector>

namespace estacaotest {

class OperadorGravado final : public station::core::Operador {
public:
    enum class Tipo {
        MensagemPadrao,
        MensagemOk,
        MensagemDetalhe,
        Pergunta,
        Aviso,
        Confirma,
        AvisoDispositivo
    };
    struct Fala {
        Tipo tipo;
        QString texto;
        std::optional<int> tamanhoFonte;
        bool somErro = false;
        Cor cor = Cor::Preto;
    };

    std::vector<Fala> falas;
    std::deque<bool> respostas; // for Pergunta and Confirma, in order

    const Fala &ultima() const { return falas.back(); }
    void limpa()
    {
        falas.clear();
        respostas.clear();
    }

    void MensagemPadrao(const QString &texto, int tamanhoFonte, bool disparaSomErro) override
    {
        falas.push_back({Tipo::MensagemPadrao, texto, tamanhoFonte, disparaSomErro});
    }
    void MensagemOk(const QString &texto, int tamanhoFonte, Cor cor) override
    {
        falas.push_back({Tipo::MensagemOk, texto, tamanhoFonte, false, cor});
    }
    void MensagemDetalhe(const QString &detalhe, std::optional<int> tamanhoFonte) override
    {
        falas.push_back({Tipo::MensagemDetalhe, detalhe, tamanhoFonte});
    }
    bool Pergunta(const QString &texto, int tamanhoFonte, Cor cor) override
    {
        falas.push_back({Tipo::Pergunta, texto, tamanhoFonte, false, cor});
        return responde();
    }
    void Aviso(Icone, const QString &texto) override { falas.push_back({Tipo::Aviso, texto, std::nullopt}); }
    bool Confirma(Icone, const QString &texto) override
    {
        falas.push_back({Tipo::Confirma, texto, std::nullopt});
        return responde();
    }
    void AvisoDispositivo(const env::DeviceError &aviso) override
    {
        falas.push_back({Tipo::AvisoDispositivo, QString::fromUtf8(aviso.what()), std::nullopt});
    }

private:
    bool responde()
    {
        if (respostas.empty())
            return false;
        const bool r = respostas.front();
        respostas.pop_front();
        return r;
    }
};

} // namespace estacaotest
