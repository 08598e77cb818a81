#pragma once

// The label request of a weighed box. Whoever produces a box - the station
// window, or estacao-label for an order item - describes it as a CaixaPesada
// and fills the request the label service receives through MontaRequisicao,
// so the same box gives the same request from either.
//
//   core::CaixaPesada caixa = core::CaixaDaEstacao(estacao, vista); // the box on the scale
//   core::RequisicaoCaixa r = core::MontaRequisicao(caixa, estacao.contexto(), 1, {}, false);
//   servico.Enfileira(r.etiqueta);
//
// CaixaDoItem puts a core::Estacao on an order item the way the station loads
// a product (the item's line, its order, product, lot, tares and production
// day), for a producer without a window.

#include "station/core/consultas_estacao.h"
#include "station/core/consultas_lotes.h"
#include "station/core/consultas_ordens.h"
#include "station/core/contexto.h"
#include "station/core/operador.h"

#include "labels/etiqueta.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace station::core {

class Estacao;

// The industrial container the box goes in.
struct RecipienteCaixa {
    double idRecipienteIndustrial = 0;
    double peso = 0;
};

// The process of a line that works in stages, as the line has it.
struct ProcessoCaixa {
    QString AGRUPAR; // first letter
    double ID_PROCESSO = 0;
    bool IMPRIMIR_ETIQUETA = false;
    int POSSUI_PROCESSO_IRMAO = 0; // processes of the same stage, itself included
};

// Everything the request of a box needs, as values.
struct CaixaPesada {
    // ---- the product the entry decoded, and the product in its order item
    QString codigoProduto;
    bool temDetalhes = false;
    DetalhesProduto detalhes;
    bool ordemGenerica = false;  // the order has no programming date
    bool retornoPorPeca = false; // the product returns raw material per piece (RETORNO_MP_ETIQUETA_POR_PECA)
    // ---- the lot
    double numeroLote = 0;
    double idParametroLote = 0;
    QString operacaoLote;
    QVariant idLoteAnterior;
    bool loteRetornoMateriaPrima = false;
    bool validaQtdePeca = false; // the lot validates the piece count
    bool validaPesoMinimoMaximo = false;
    // ---- weights (kg) and pieces
    double pesoGravar = 0; // the net recorded
    double pesoPadraoReal = 0;
    double tara = 0; // the box's total tare
    double pesoCarretilha = 0, pesoGancheira = 0;
    double pesoEmbalagemAgregado = 0, taraAgregada = 0;
    double taraEmbalagem = 0, pesoEmbalagemExterna = 0;
    double pesoMinimo = 0, pesoMaximo = 0;
    double taraTotalVara = 0;
    double varas = 0;
    std::optional<RecipienteCaixa> recipiente;
    int pecas = 0;
    bool controlaPrateleira = false;
    QString tipoPrateleira;
    // ---- dates
    std::optional<db::DateTime> dataProducao; // the production day, once worked out
    db::DateTime dataImpressa = 0;            // the date printed on the label
    // ---- slaughter lots and internal labels of the box
    bool lotesAbate = false; // the box carries listaLoteAbate
    std::vector<labels::TLoteAbate> listaLoteAbate;
    std::vector<labels::TEtiquetaInternaLida> etiquetasInternas;
    // ---- the line's process (lines in stages only)
    bool emEtapas = false;
    std::optional<ProcessoCaixa> processo;
    // ---- the pre-label being processed
    double preEtiquetaID = 0;
    QString preEtiquetaLeitura;
    double preEtiquetaQtdePecas = 0;
    // ---- modes and the station
    QString operacao;
    bool producao = false, reimpressao = false, reprocessa = false, reclassifica = false;
    double tipoMovimento = 0;
    QString especieMovimento, especieReprocessamento, especieReclassificacao;
    ParametrosProducao parametros;
    bool utilizaRendimento = false;
    QString empresaEtiqueta; // the factory code printed in box numbers
    double idioma = 0, idiomaPadrao = 0;
    QString nomeTerminal;
    bool utilizaControlePC = false;
    QVariant idPallet;
};

// What the window's panels say of the box (a producer without a window has
// none of them: a plain box).
struct VistaCaixa {
    bool painelLoteAbate = false;
    bool painelProcesso = false;
    bool painelRecipiente = false;
    double varas = 0;
    QVariant idPallet;
};

// The box on the station's scale as the core has it: the product the entry
// decoded, the order item, the lot (its parameters read afresh), the reading,
// tares and pieces, the dates and modes.
CaixaPesada CaixaDaEstacao(Estacao &e, const VistaCaixa &vista);

struct RequisicaoCaixa {
    labels::TEtiqueta etiqueta;
    std::optional<double> layoutInativo; // the product's layout is inactive (the station says so)
};

// The request of a box: `qtdEtq` labels, the first numbered numeroCaixa (empty:
// a new number is drawn), somenteImpressao when the box is only printed again.
RequisicaoCaixa MontaRequisicao(const CaixaPesada &c, const ContextoEstacao &contexto, int qtdEtq,
                                const QString &numeroCaixa, bool somenteImpressao);

// Whether the product prints its production label (and, on a line in stages,
// whether its process prints).
bool ImprimirEtiqueta(const QString &codigoProduto, const std::optional<ProcessoCaixa> &processo);
// The line's process.
std::optional<ProcessoCaixa> BuscaProcessoCaixa(double idLinhaProducao, double idProcesso);

// ---------------------------------------------------------------- a box of an order item

struct PedidoCaixaItem {
    double idItemTabelaPcp = 0;
    double pesoBruto = 0;       // the scale's reading
    std::optional<double> tara; // absent: the box's tare as the station computes it
    std::optional<int> pecas;   // absent: the item's minimum pieces (at least 1)
    QString estacao;            // workstation; empty: the machine's
    QString porta;              // printer port; empty: the workstation's first port
    int quantidade = 1;         // labels of the request
    bool imprime = true;        // false: recorded without printing
};

// The station `e` (new, on no line yet) put on the item's line and loaded
// with the item's product as the station loads it; then the box as above.
// An unknown item, or a negative net, raise env::ModuleError.
CaixaPesada CaixaDoItem(Estacao &e, const PedidoCaixaItem &pedido);
// The request of that box, on a station core of its own speaking to `operador`
// (what estacao-label issues).
labels::TEtiqueta RequisicaoDoItem(Operador &operador, const PedidoCaixaItem &pedido);

} // namespace station::core
