#include "station/core/estacao.h"

namespace station::core {

Estacao::Estacao(Operador &operador, QObject *parent) : QObject(parent), m_operador(operador) {}

Estacao::~Estacao() = default;

void Estacao::setContexto(ContextoEstacao contexto)
{
    m_contexto = std::move(contexto);
    Q_EMIT contextoMudou();
}

} // namespace station::core
