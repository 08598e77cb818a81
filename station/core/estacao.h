#pragma once

// The station without its window: its state, which it signals as it changes,
// and every rule and statement of the station's operations. The window
// (station/impressao_etiquetas.h) keeps the components, captions and keys; its
// handlers take what the operator entered, call the core, and redraw from the
// core's signals. Nothing here links Qt Gui or Widgets, so a test (or a tool)
// drives the station on a real database without a display.
//
// Layout of the core:
//   contexto.h      what the login hands the station (user, line, process, rights, port)
//   consulta.h      one call to run a statement with its binds; rows read by column
//   consultas_*.h   the statements, as named functions returning typed rows,
//                   grouped by what they serve (orders, products, lots, tares, boxes)
//   operador.h      how the core tells the operator something and waits for his answer
//   regras*.h       rules that need no database
//   estacao.h       this model: the context, and the areas of the station, each
//                   an object with its own state and signals
//
// Threads: the model lives on the window's thread and is used from it only.

#include "station/core/contexto.h"
#include "station/core/operador.h"

#include <QObject>

#include <memory>

namespace station::core {

class EntradaProduto;
class Lotes;

class Estacao : public QObject {
    Q_OBJECT
public:
    explicit Estacao(Operador &operador, QObject *parent = nullptr);
    ~Estacao() override;

    Estacao(const Estacao &) = delete;
    Estacao &operator=(const Estacao &) = delete;

    Operador &operador() const { return m_operador; }

    const ContextoEstacao &contexto() const { return m_contexto; }
    // The login's hand-over, at the start and whenever the operator moves the
    // station to another line or process.
    void setContexto(ContextoEstacao contexto);

    // The product entry: the product of the box, its pieces, internal labels.
    EntradaProduto &entrada() const { return *m_entrada; }
    // The production lot and the slaughter lots.
    Lotes &lotes() const { return *m_lotes; }

Q_SIGNALS:
    void contextoMudou();

private:
    Operador &m_operador;
    ContextoEstacao m_contexto;
    std::unique_ptr<EntradaProduto> m_entrada;
    std::unique_ptr<Lotes> m_lotes;
};

} // namespace station::core
