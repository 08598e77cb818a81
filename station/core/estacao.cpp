#include "station/core/estacao.h"

#include "station/core/pesagem.h"
#include "station/core/taras.h"

namespace station::core {

Estacao::Estacao(Operador &operador, QObject *parent)
    : QObject(parent)
    , m_operador(operador)
    , m_pesagem(std::make_unique<Pesagem>(*this))
    , m_taras(std::make_unique<Taras>(*this))
{}

Estacao::~Estacao() = default;

void Estacao::setContexto(ContextoEstacao contexto)
{
    m_contexto = std::move(contexto);
    Q_EMIT contextoMudou();
}

} // namespace station::core
