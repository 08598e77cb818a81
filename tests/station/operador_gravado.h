#pragma once

// An operator for the station's core without a window: he records what the
// core tells him (kind, text, font size, sound, colour, icon), in order, and
// answers questions from a script (the next queued answer; No when none is
// left).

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
    struct Mensagem {
        Tipo tipo;
        QString texto;
        std::optional<int> tamanhoFonte; // empty: as the form has it
        bool somErro = false;
        Cor cor = Cor::Preto;
        Icone icone = Icone::Informacao;
    };

    std::vector<Mensagem> mensagens;
    std::deque<bool> respostas; // for Pergunta and Confirma, in order

    const Mensagem &ultima() const { return mensagens.back(); }
    void limpa()
    {
        mensagens.clear();
        respostas.clear();
    }

    void MensagemPadrao(const QString &texto, int tamanhoFonte, bool disparaSomErro) override
    {
        mensagens.push_back({Tipo::MensagemPadrao, texto, tamanhoFonte, disparaSomErro});
    }
    void MensagemOk(const QString &texto, int tamanhoFonte, Cor cor) override
    {
        mensagens.push_back({Tipo::MensagemOk, texto, tamanhoFonte, false, cor});
    }
    void MensagemDetalhe(const QString &detalhe, std::optional<int> tamanhoFonte) override
    {
        mensagens.push_back({Tipo::MensagemDetalhe, detalhe, tamanhoFonte});
    }
    bool Pergunta(const QString &texto, int tamanhoFonte, Cor cor) override
    {
        mensagens.push_back({Tipo::Pergunta, texto, tamanhoFonte, false, cor});
        return responde();
    }
    void Aviso(Icone icone, const QString &texto) override
    {
        mensagens.push_back({Tipo::Aviso, texto, std::nullopt, false, Cor::Preto, icone});
    }
    bool Confirma(Icone icone, const QString &texto) override
    {
        mensagens.push_back({Tipo::Confirma, texto, std::nullopt, false, Cor::Preto, icone});
        return responde();
    }
    void AvisoDispositivo(const env::DeviceError &aviso) override
    {
        mensagens.push_back({Tipo::AvisoDispositivo, aviso.text(), std::nullopt});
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
