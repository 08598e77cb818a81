#pragma once

// The station's core without its window, on the demo plant: the module's
// "Data_Base" open as the login tests open it, the server's clock on the day
// the plant's orders are programmed for, a core::Estacao speaking to a
// recording operator (tests/station/operador_gravado.h), and the context of a
// line read from its row, as the login would hand it over.
//
//   core::Estacao &e = inicia(1);          // line 1, started as the window starts it
//   carregaProduto("101");                 // its order found, the product read in the item
//   EXPECT_TRUE(e.ordens().temDetalhes);
//   EXPECT_TRUE(operador.mensagens.empty());
//
//   nucleo(1).entrada().Decodifica("101"); // line 1's core, not started

#include "tests/login/login_fixture.h"
#include "tests/station/operador_gravado.h"

#include "station/core/consulta.h"
#include "station/core/contexto.h"
#include "station/core/estacao.h"
#include "station/core/ordens.h"
#include "station/core/regras.h"

#include <memory>

namespace estacaotest {

class NucleoTest : public logintest::DemoTest {
protected:
    // The demo plant's orders are programmed for the day it was made.
    void SetUp() override
    {
        logintest::DemoTest::SetUp();
        ambiente.setServerNow(
            um("SELECT DATA_PROGRAMACAO FROM ORVEK_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 1").asFloat() + 10.5 / 24);
    }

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
        EXPECT_TRUE(l.has_value()) << "line " << linha;
        c.temLinha = l.has_value();
        if (l)
            c.linha = core::LinhaProducao::De(*l);
        c.origem = c.linha.TIPO_PROCESSO;
        c.permissaoEstorno.TIPO_PERMISSAO_ESTORNO = QStringLiteral("T");
        return c;
    }

    // A new core of a station on a line, as the login leaves it (not started).
    station::core::Estacao &nucleo(int linha = 1)
    {
        estacao = std::make_unique<station::core::Estacao>(operador, memoria);
        estacao->setContexto(contextoDaLinha(linha));
        return *estacao;
    }

    // A new core on a line, started as the station window starts it (the
    // core's steps of its start-up).
    station::core::Estacao &inicia(int linha)
    {
        station::core::Estacao &e = nucleo(linha);
        e.Reinicia();
        e.AbreParametros();
        e.AssumeLinha(false);
        e.IniciaNaLinha();
        return e;
    }

    // The order search as the window runs it for a product entered: the
    // order found, and the order list on it.
    void procura(const QString &codigo)
    {
        station::core::Ordens &o = estacao->ordens();
        o.codigo_produto_new = codigo;
        if (!o.BuscaOrdem(codigo, true))
            o.LocalizaProximaOrdem(codigo, false);
        o.AtualizaListaOrdens(db::Value(), false);
    }
    // A product entered and read in the order item the order list stands on,
    // as the window loads it.
    void carregaProduto(const QString &codigo)
    {
        procura(codigo);
        station::core::Ordens &o = estacao->ordens();
        o.AbreDetalhesProduto(o.OrdemAtual().ID_TABELA_PCP, o.OrdemAtual().ID_ITEM_TABELA_PCP, codigo);
    }

    // The station's kind of production for the context's line ("P" for deboning).
    QString origem() const { return station::core::TipoDeProducao(estacao->contexto().origem).origem; }

    OperadorGravado operador;
    station::core::MemoriaModulo memoria;
    std::unique_ptr<station::core::Estacao> estacao;
};

} // namespace estacaotest
