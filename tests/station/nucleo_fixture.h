#pragma once

// The station's core without its window, on the demo plant: a core::Estacao
// speaking to a recording operator, with the context the login hands over for
// a line (the line's row of the plant, its kind of production, the session's
// user), its orders programmed for the day the plant was made.

#include "tests/login/login_fixture.h"
#include "tests/station/operador_gravado.h"

#include "station/core/consulta.h"
#include "station/core/contexto.h"
#include "station/core/estacao.h"
#include "station/core/regras.h"

#include <memory>

namespace estacaotest {

class EstacaoNucleoTest : public logintest::DemoTest {
protected:
    void SetUp() override
    {
        logintest::DemoTest::SetUp();
        ambiente.setServerNow(
            um("SELECT DATA_PROGRAMACAO FROM ORVEK_PCP.TABELA_PCP WHERE ID_TABELA_PCP = 1").asFloat() + 10.5 / 24);
    }

    void TearDown() override
    {
        m_estacao.reset();
        logintest::DemoTest::TearDown();
    }

    // The core of a station on a line, as the login leaves it.
    station::core::Estacao &nucleo(int linha = 1)
    {
        namespace core = station::core;
        core::ContextoEstacao c;
        c.temLinha = true;
        c.usuario = QString::fromLatin1(engine::demo::kErpUser);
        const auto r =
            core::Primeiro(QStringLiteral("SELECT * FROM ORVEK_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = :LINHA"),
                           {{QStringLiteral("LINHA"), db::Value::integer(linha)}});
        EXPECT_TRUE(r.has_value()) << "line " << linha;
        if (r)
            c.linha = core::LinhaProducao::De(*r);
        c.origem = c.linha.TIPO_PROCESSO;
        m_estacao = std::make_unique<core::Estacao>(operador);
        m_estacao->setContexto(std::move(c));
        return *m_estacao;
    }

    // The station's kind of production for the context's line ("P" for deboning).
    QString origem() const { return station::core::TipoDeProducao(m_estacao->contexto().origem).origem; }

    OperadorGravado operador;

private:
    std::unique_ptr<station::core::Estacao> m_estacao;
};

} // namespace estacaotest
