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
//   vista.h         what the window does mid-way through a sequence (a redraw,
//                   a focus, the scale switch, a dialog of its own)
//   regras*.h       rules that need no database
//   estacao.h       this model: the context, the station-wide state (modes,
//                   the company's parameters, the kind of production), the
//                   start of the station on a line, the sequences that
//                   cross the areas (linha.cpp: start-up and change of line;
//                   produto.cpp, produto_ordem.cpp: the product entered, its
//                   order, lot and weights), and the areas of the station,
//                   each an object with its own state and signals:
//   ordens.h          orders, the product in its order item, the production
//                     day, the product grid
//   entrada.h         the product entry: the product of the box, its pieces,
//                     GTIN and internal labels, pre-labels
//   lotes.h           the production lot and the slaughter lots
//   pesagem.h         the scale: its settings and capture, the reading as
//                     numbers and the weights panel, request mode, the weight file
//   taras.h           tares, containers and rods, standard weight, weight
//                     limits, shelves, the terminal's last boxes
//   emissao.h         the confirmation of a weighing; requisicao.h the label
//                     request of the box (shared with estacao-label)
//
// Threads: the model lives on the window's thread and is used from it only.

#include "station/core/consultas_estacao.h"
#include "station/core/contexto.h"
#include "station/core/operador.h"
#include "station/core/vista.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace station::core {

class Emissao;
class EntradaProduto;
struct ChaveLote;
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
    // The window that applies the sequences' steps to its components (none:
    // a station without a window, whose steps draw nothing).
    Vista &vista() const { return m_vista ? *m_vista : m_semVista; }
    void setVista(Vista *vista) { m_vista = vista; }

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
    // The confirmation of a weighing and its checks.
    Emissao &emissao() const { return *m_emissao; }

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

    // (linha.cpp) The start of the station before the line's settings: a
    // clean box in production mode, nothing to enter before F1.
    void Reinicia();
    // The box as the start-up and a change of line leave it: no lot number,
    // no weight read or armed, no tare checked.
    void ReiniciaCaixa();
    // The start of the station after the line's settings: the order list, the
    // slaughter lots of its order, the product grid, the containers of no
    // product yet, the pre-label controls, the last boxes.
    void IniciaNaLinha();
    // The operator moved the station to another line (the window took the
    // login's choice): its parameters, nothing under way, the standard
    // weight dropped, the scales of its company, the kind of production and
    // the line's panels.
    void TrocaDeLinha();
    // Another process of the line: nothing under way, its products.
    void TrocaDeProcesso();

    // The entry controls on for a new box, or off and back to the idle
    // station in which only F1 starts work; the window applies it.
    void Habilita_Desabilita_Botoes(bool situacao);

    // F1: production mode ("PR"), no product loaded yet, and the lot of the
    // operation (the window connects the scale and opens the entry after it).
    void IniciaProducao();

    // ------------------------------------------------------------ the product of the box
    // (produto.cpp) What the product edit holds, as the operator or the station left it.
    QString textoProduto;
    // The description of the product loaded, which the banner shows (empty: none).
    const QString &descricaoProduto() const { return m_descricaoProduto; }
    void setDescricaoProduto(const QString &descricao);
    // The product codes as the piece count saw them (the count starts again
    // only for another product).
    QString codigo_produto_new_pecas, codigo_produto_old_pecas;
    // The line works in stages (processes and their product grid).
    bool PorEtapas() const;

    // The product edit is entered with `texto`: a product already loaded has
    // its order searched again.
    void IniciaEntradaProduto(const QString &texto);
    // The product edit is left with `codigo`: the product decoded, its order
    // found and the product read in its order item; containers, tares and
    // standard weight, pieces, lot, weight limits and production day; the
    // scale switched for it and the weighing armed. A product the station
    // cannot label is refused (its message, the scale off); a product in no
    // active order stops with an error.
    void EntraProduto(const QString &codigo);
    // The order of a product: the company's default orders, else the line's
    // priority list, else the next order; the order list on it, the order's
    // state checked, the last boxes and the slaughter lots of the order.
    void LocalizaOrdemProducao(const QString &codigo_produto);
    // The next order of the priority list for the product in the edit.
    void LocalizaProximaOrdem();
    // The operator picked an order in the order combo: the product is read
    // in it, its slaughter lots and the production day follow.
    void EscolheOrdem();
    // The production lot of the order item (or the operation), and what the
    // lot decides (weight checks, leftover lot, reclassification, standard weight).
    void BuscaLote();
    void AplicaParametroLote();
    ChaveLote ChaveLoteAtual();
    // The standard-weight and automatic-weighing switches for the product in
    // its order item (`argumento`: origin "I" prints at once as offal does).
    void ConfiguraPesoPadrao(bool argumento);
    bool AutomaticaPelaOrigem(bool industrializadoComoMiudos);
    // The box's tares again (the piece count weighs in while it may be entered).
    void Atualiza_Tara();
    // With "Peso Padrão" on, the product's standard weight is shown as weighed.
    void AtualizaPesoPadrao();
    // The production day and the print date of the product in its order item.
    void AtualizaDataProducao();
    // The internal labels the product requires, read in their conference
    // (`forcar`: whether or not a label code is pending); whether it requires them.
    bool LeEtiquetasInternas(bool forcar);

Q_SIGNALS:
    void contextoMudou();
    // Origem changed with the line's type (a line change also renames F1 for sausages).
    void tipoProducaoMudou(bool trocaDeLinha);
    // funcionarioUtilizaPesoPadrao was read.
    void pesoPadraoDoFuncionarioLido();
    void botoesHabilitados(bool situacao);
    void descricaoProdutoMudou();

private:
    bool CarregaProduto();
    bool RecarregaProduto();
    void CarregaDetalhesProduto();
    void ProdutoForaDaOrdem();
    void EntradaProdutoFinal();
    void RecusaProduto(const QString &texto, int tamanhoFonte);
    void MostraProduto(const QString &codigo);
    // What a change of line and of process both start with.
    void RecomecaNaLinha(bool outroProcesso);
    // The panels of the line: its slaughter-lot panel, the product grid of a
    // line in stages, the pre-label controls.
    void MostraPaineisDaLinha(bool inicio);

    Operador &m_operador;
    Vista *m_vista = nullptr;
    mutable Vista m_semVista;
    // Entries of the product that the next-order search made (an EAN entered again).
    int m_produtoReentrado = 0;
    QString m_descricaoProduto;
    MemoriaModulo &m_memoria;
    ContextoEstacao m_contexto;
    std::unique_ptr<Ordens> m_ordens;
    std::unique_ptr<EntradaProduto> m_entrada;
    std::unique_ptr<Lotes> m_lotes;
    std::unique_ptr<Pesagem> m_pesagem;
    std::unique_ptr<Taras> m_taras;
    std::unique_ptr<Emissao> m_emissao;
};

} // namespace station::core
