#pragma once

// The station's core without its window, on the demo plant: the module's
// "Data_Base" open as the login tests open it, a core::Estacao built with an
// operator that records what the core tells him (and answers its questions
// from a script), and the context of a line read from its row, as the login
// would hand it over.
//
//   core::Estacao &e = inicia(1);          // line 1, started as the window starts it
//   e.ordens().BuscaOrdem("101", true);
//   EXPECT_TRUE(operador.mensagens.empty());

#include "tests/login/login_fixture.h"

#include "station/core/consulta.h"
#include "station/core/estacao.h"
#include "station/core/ordens.h"

#include <deque>
#include <memory>
#include <vector>

namespace estacaotest {

// What the core said to the operator, in order.
class OperadorGravado final : public station::core::Operador {
public:
    enum class Tipo {
        MensagemPadrao,
        MensagemOk,
        Pergunta,
        Aviso,
        Confirma,
        Dispositivo
    };
    struct Mensagem {
        Tipo tipo;
        QString texto;
        int tamanhoFonte = 0;
        Icone icone = Icone::Informacao;
    };

    void MensagemPadrao(const QString &texto, int tamanhoFonte, bool) override
    {
        mensagens.push_back({Tipo::MensagemPadrao, texto, tamanhoFonte});
    }
    void MensagemOk(const QString &texto, int tamanhoFonte, Cor) override
    {
        mensagens.push_back({Tipo::MensagemOk, texto, tamanhoFonte});
    }
    bool Pergunta(const QString &texto, int tamanhoFonte, Cor) override
    {
        mensagens.push_back({Tipo::Pergunta, texto, tamanhoFonte});
        return responde();
    }
    void Aviso(Icone icone, const QString &texto) override { mensagens.push_back({Tipo::Aviso, texto, 0, icone}); }
    bool Confirma(Icone icone, const QString &texto) override
    {
        mensagens.push_back({Tipo::Confirma, texto, 0, icone});
        return responde();
    }
    void AvisoDispositivo(const env::DeviceError &aviso) override
    {
        mensagens.push_back({Tipo::Dispositivo, aviso.text()});
    }

    std::vector<Mensagem> mensagens;
    // The answers to the next questions ("&Sim", OK); yes when none is left.
    std::deque<bool> respostas;

private:
    bool responde()
    {
        if (respostas.empty())
            return true;
        const bool r = respostas.front();
        respostas.pop_front();
        return r;
    }
};

class NucleoTest : public logintest::DemoTest {
protected:
    void TearDown() override
    {
        estacao.reset();
        logintest::DemoTest::TearDown();
    }

    // The login's hand-over for a line of the demo plant, read from its row
    // (the session's user, every reversal right, no process chosen).
    station::core::ContextoEstacao contextoDaLinha(int linha)
    {
        namespace core = station::core;
        const core::Binds binds{{QStringLiteral("L"), db::Value::integer(linha)}};
        core::ContextoEstacao c;
        c.usuario = session::UsuarioBanco();
        const std::optional<core::Registro> l = core::Primeiro(
            QStringLiteral("SELECT * FROM ORVEK_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = :L"), binds);
        c.temLinha = l.has_value();
        if (l)
            c.linha = core::LinhaProducao::De(*l);
        c.origem = c.linha.TIPO_PROCESSO;
        c.permissaoEstorno.TIPO_PERMISSAO_ESTORNO = QStringLiteral("T");
        return c;
    }

    // The core on a line, started as the station window starts it (its own steps).
    station::core::Estacao &inicia(int linha)
    {
        estacao = std::make_unique<station::core::Estacao>(operador);
        estacao->setContexto(contextoDaLinha(linha));
        estacao->Inicia();
        estacao->AbreParametros();
        estacao->AssumeLinha(false);
        estacao->IniciaOrdens();
        return *estacao;
    }

    OperadorGravado operador;
    std::unique_ptr<station::core::Estacao> estacao;
};

} // namespace estacaotest
