#include "station/core/estacao.h"

#include "station/core/entrada.h"
#include "station/core/lotes.h"

namespace station::core {

Estacao::Estacao(Operador &operador, QObject *parent)
    : QObject(parent)
    , m_operador(operador)
    , m_entrada(std::make_unique<EntradaProduto>(*this))
    , m_lotes(std::make_unique<Lotes>(*this))
{}

Estacao::~Estacao() = default;

void Estacao::setContexto(ContextoEstacao contexto)
{
    m_contexto = std::move(contexto);
    Q_EMIT contextoMudou();
}

} // namespace station::core
