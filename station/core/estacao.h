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
//                   grouped by what they serve (the company and workstation,
//                   orders, products, lots, tares, boxes)
//   operador.h      how the core tells the operator something and waits for his answer
//   regras*.h       rules that need no database
//   estacao.h       this model: the context, the station-wide state (modes,
//                   the company's parameters, the kind of production), the
//                   start of the station on a line, and the areas of the
//                   station, each an object with its own state and signals:
//   ordens.h          orders, the product in its order item, the production
//                     day, the product grid
//   entrada.h         the product entry: the product of the box, its pieces,
//                     GTIN and internal labels, pre-labels
//   lotes.h           the production lot and the slaughter lots
//   pesagem.h         the scale: its settings and capture, the reading as
//                     numbers and the weights panel, request mode, the weight file
//   taras.h           tares, containers and rods, standard weight, weight
//                     limits, shelves, the terminal's last boxes
//
// Threads: the model lives on the window's thread and is used from it only.

#include "station/core/consultas_estacao.h"
#include "station/core/contexto.h"
#include "station/core/operador.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace station::core {

class EntradaProduto;
class Lotes;
class Ordens;
class Pesagem;
class Taras;

// What the module remembers across its station windows: the description of
// the last line the line and process changes saw. The module object owns it
// and hands it to every station it opens.
struct MemoriaModulo {
    QString descricaoLinhaAnterior;
};

class Estacao : public QObject {
    Q_OBJECT
public:
    Estacao(Operador &operador, MemoriaModulo &memoria, QObject *parent = nullptr);
    ~Estacao() override;

    Estacao(const Estacao &) = delete;
    Estacao &operator=(const Estacao &) = delete;

    Operador &operador() const { return m_operador; }

    const ContextoEstacao &contexto() const { return m_contexto; }
    // The login's hand-over, at the start and whenever the operator moves the
    // station to another line or process.
    void setContexto(ContextoEstacao contexto);

    // ------------------------------------------------------------ areas
    // Built in the order they depend on each other; an area reaches the others
    // through this model.
    Ordens &ordens() const { return *m_ordens; }
    // The product entry: the product of the box, its pieces, internal labels.
    EntradaProduto &entrada() const { return *m_entrada; }
    // The production lot and the slaughter lots.
    Lotes &lotes() const { return *m_lotes; }
    // The scale, its reading and the weights panel, request mode, the weight file.
    Pesagem &pesagem() const { return *m_pesagem; }
    // The box's tares (containers and rods), standard weight, weight limits,
    // shelves, the terminal's last boxes.
    Taras &taras() const { return *m_taras; }

    // ------------------------------------------------------------ modes
    QString Operacao; // "PR" production
    bool producao = false;
    bool reclassifica = false;
    bool segunda_via = false;
    bool ultima_etiqueta = false;
    bool Estorno = false;
    bool reimpressao = false;
    bool reprocessa = false;
    // The entry controls were switched off (Habilita_Desabilita_Botoes(false)).
    bool AbortaProcesso = false;

    // ------------------------------------------------------------ labels
    bool layout_padrao = true; // the product's standard layout is printed
    double layout_impressao = 0;
    double idioma = 0; // the label language chosen for the box (0: the item's)
    double idioma_padrao = 0;

    // ------------------------------------------------------------ kind of production and movements
    QString Origem; // "P" deboning, "E", "M", "I", "T"
    double tipo_movimento = 0;
    QString v_especieMovimento;
    QString v_especieReprocessamento;
    QString v_especieReclassificacao;
    QVariant utiliza_rendimento;
    bool v_permite_data_abate_impres_etq = false;
    QString vEmpresaEtiqueta; // the line's factory code, printed in box numbers
    QString nomeTerminal;     // the workstation (read once the station is up)

    // ------------------------------------------------------------ the company's parameters
    // The production parameters as last read (none before); Parametros()
    // reads them for the line's company when they were never read.
    std::optional<ParametrosProducao> parametros;
    const ParametrosProducao &Parametros();
    std::optional<ParametroNumeroEtiqueta> parametroNumeroEtiqueta;
    // The operator's standard-weight switch as the employee register has it
    // (none: he is no employee).
    std::optional<bool> funcionarioUtilizaPesoPadrao;

    // ------------------------------------------------------------ the station on its line
    // The start of the station: no order generic yet, nothing under way, the
    // configuration switches read.
    void Inicia();
    // Nothing under way: production mode ("PR"), no reversal, second copy or
    // reprocessing, the standard layout, the item's label language.
    void ReiniciaModos();
    // Reads the production parameters of the line's company (or of another
    // company); without a production movement type the operator is told and
    // the operation stops.
    void AbreParametros();
    void AbreParametros(const db::Value &codigoEmpresa);
    // What the start-up and a change of line both take from the line, in this
    // order: the kind of production, the movement type, the operator's
    // standard-weight switch and the factory code printed in box numbers (a
    // line without one, where the company prints it, stops here after its
    // message). `trocaDeLinha` tells the window which caption F1 gets.
    void AssumeLinha(bool trocaDeLinha);
    // After the line's settings: the order list opened (for no product yet)
    // and the workstation's name.
    void IniciaOrdens();
    // What a change of line and a change of process both do (the window has
    // taken the login's choices first): no order until a product is entered
    // again (a change of line only when the line is another), the line
    // remembered, the kind of production follows the line's type, nothing
    // under way. True when the line's kind prints a box as soon as the scale
    // settles.
    bool MudaLinha(bool outroProcesso);
    // The description of the last line the line and process changes saw (the
    // module's: it outlives one station window).
    QString descricaoLinhaAnterior() const { return m_memoria.descricaoLinhaAnterior; }

    // The entry controls on for a new box, or off and back to the idle
    // station in which only F1 starts work; the window applies it.
    void Habilita_Desabilita_Botoes(bool situacao);

Q_SIGNALS:
    void contextoMudou();
    // Origem changed with the line's type (a line change also renames F1 for sausages).
    void tipoProducaoMudou(bool trocaDeLinha);
    // funcionarioUtilizaPesoPadrao was read.
    void pesoPadraoDoFuncionarioLido();
    void botoesHabilitados(bool situacao);

private:
    Operador &m_operador;
    MemoriaModulo &m_memoria;
    ContextoEstacao m_contexto;
    std::unique_ptr<Ordens> m_ordens;
    std::unique_ptr<EntradaProduto> m_entrada;
    std::unique_ptr<Lotes> m_lotes;
    std::unique_ptr<Pesagem> m_pesagem;
    std::unique_ptr<Taras> m_taras;
};

} // namespace station::core
