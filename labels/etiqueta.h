#pragma once

// The label request: every box label the station produces passes through one
// TEtiqueta and the module's label service (labels/servico_etiquetas.h).
//
// A producer (the station's label issue, second copy and last label, pallets,
// quantity labels, estacao-label) fills a TEtiqueta on its own thread and
// hands it to the service, which copies the record whole and never writes
// anything back into the producer's copy.
//
// A request is data only: no query, widget, gauge or timer travels in it.
// What the worker needs of the producer's lists (the internal labels read into
// the box, the extra layout parameters, the slaughter lots) the producer copies
// into the vectors below. What the producer shows while a request runs (its
// gauge, its status bar, the confirmation panel, its refreshed lists) it drives
// from the service's signals, on its own thread.

#include "db/value.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace labels {

// The worker's texts break their lines with a carriage return (CR), as the
// plant's messages always have; a Qt window breaks lines at LF and would show
// a CR as a blank. A producer that shows the texts in a window passes them
// through this first (CR LF and CR become LF).
QString TextoParaJanela(const QString &texto);

// A slaughter lot of the box and the pieces taken from it.
struct TLoteAbate {
    QString numeroLote; // as the producer lists it
    QVariant idLoteAbate;
    QVariant quantidadePeca;
};

// An internal label read into the box: its row in ORVEK_PCP.ETIQUETA_INTERNA.
struct TEtiquetaInternaLida {
    QVariant id;
};

// A parameter an internal label's layout receives besides the label's own.
struct TParametroAdicional {
    QString parametro;
    QString valor;
};

// The label request record, its fields in the order every producer knows them.
// Weights are kilograms. Date-times are days since 30 Dec 1899. A null QVariant
// is an absent value, written to the database as NULL. Weights and the line id
// are doubles: three decimals of kilograms and ids far below 2^53 lose nothing.
struct TEtiqueta {
    int iteracaoEtiquetas = 0;               // label being produced (1-based); the worker's
    bool geraLoteEntrada = false;            // record a production row per label
    bool geraProducaoAutomatica = false;     // also an automatic-production row (pre-label)
    bool validaTesteira = false;             // run the validations before each label
    bool seta2ViaImpressa = false;           // second copy of an existing box
    QVariant idMotivoSegundaVia;             // its reason
    bool validaPcPrdRastreabilidade = false; // pieces against the traceable pieces left
    bool atualizaPrateleira = false;         // allocate a shelf slot to the new box
    bool usaSpoolImpressora = false;         // spooler (true) or the port
    bool imprimeTesteira = false;            // print the label (false: record only)
    bool utilizaRendimento = false;          // yield control is active
    bool OrdemProducaoGenerica = false;      // check the quantity produced against the item's
    bool retornoValidacaoTesteira = false;   // the worker's outcome of the last label
    int qtdEtiquetas = 0;                    // labels of the request; <= 0 is taken as 1
    bool validaQtdMinima = false;
    int qtdPcMinima = 0;
    bool validaQtdMaxima = false;
    int qtdPcMaxima = 0;
    bool validaPesoMinimoMaximo = false;
    double pesoMinimo = 0;
    double pesoMaximo = 0;
    bool ImprimePallet = false; // carried, not read by the worker
    double PreEtiquetaID = 0;   // pre-label of the box (0 = none)
    double PreEtiquetaQtdePecas = 0;
    QString PreEtiquetasLeitura;  // raw pre-label reading
    QVariant idLoteEntradaGerado; // the worker's: id of the row it created
    QString origemProcessoLinha;  // the line's TIPO_PROCESSO ("D", "E", "M", "I", "T")
    QString operacaoProcessoTela; // "PR" from the issue flow
    double sequencialProduto = 0;
    QString codigoProduto;
    QString unidadeMedidaProduto; // "U": counted in units
    QString tipoPrateleira;       // "P" product shelves, "A" loose shelves
    QString portaImpressora;
    int qtdPC = 0; // pieces in the box
    bool validaTara = false;
    double tara = 0;
    double taraEmbalagem = 0;
    double taraCaixa = 0;
    bool validaPeso = false;
    double pesoLiquido = 0;
    double pesoBruto = 0;
    db::DateTime dataProducao = 0;
    db::DateTime dataImpressa = 0;
    bool validarDataValidade = false; // production date against the stock horizon
    db::DateTime dataValidade = 0;
    QVariant dataAbate;        // date
    QVariant dataCongelamento; // date
    QVariant sexo;             // text
    int producao = 0;          // 1 = production output
    int reimpressao = 0;
    int reprocessamento = 0;
    int reclassificacao = 0; // not read by the worker
    double tipoMovimento = 0;
    QString especieMovimento;
    QString numeroCaixa; // "ISENTO" (any case): exempt from numbering
    QString codigoSif;
    double numeroLote = 0;
    double idParametroLote = 0;
    QVariant idLocalProducao;
    QVariant tipoEmbalagem;
    QVariant idOrdemVenda;
    QVariant sequencialPedido;
    QVariant idTabelaPcp;
    QVariant idItemTabelaPcp;
    QVariant idLoteAnteriorRep;
    QString cracha; // carcass badge
    QVariant idCarcacaPesagem;
    QVariant idLoteEntrada; // existing row (second copy, reprint)
    int banda = 0;
    double idLinhaProducao = 0;
    QVariant codigoEmpresa;
    bool validaIdiomaProduto = false;
    QVariant idIdioma;
    double idLayoutImpressao = 0;
    double idLayoutImpressaoSecundaria = 0; // < 1: none
    bool imprimeCodigoFabricaCodBar = false;
    QString codigoFabricaCodBar;
    QString sqlFixaImpressao; // replaces the layout's SQL when not blank
    QVariant codigoCliente;
    QVariant codigoProdutoSimilar;
    QVariant sequencialProdutoSimilar;
    QVariant idPallet;
    QVariant idGancheira;
    qint16 atualizaLoteAbate = 0; // 1 = link the box to listaLoteAbate
    QString nomeTerminal;
    std::vector<TLoteAbate> listaLoteAbate; // linked to the first recorded label only
    double pesoPadraoReal = 0;              // 0 = none
    bool utilizaProcessoProducao = false;
    double idProcesso = 0; // 0 = none
    QString agruparProcesso;
    double qtdeVara = 0;
    double idRecipienteIndustrial = 0; // 0 = none
    double taraTotalVara = 0;
    double pesoRecipiente = 0;
    std::vector<TEtiquetaInternaLida> etiquetasInternas; // read into this box; each is linked to its row
    QString rastreabilidade;
    std::vector<TParametroAdicional> parametrosAdicionais; // extra layout parameters (internal labels)
    bool etiquetaInterna = false;                          // set by the constructor
    bool atualizarQuantidadeEtiquetasInternasImpressas = false;
    QString dataBaseName; // alias of the worker's statements; blank = "data_base"
    bool setaImpressaoClassificacaoFinalRastreabilidade = false;
    QString codigoBarrasEtiquetaInterna;
    QVariant idRecepcaoOrigem;
    QVariant idRastreioOrigem;
    bool etiquetaRetornoMateriaPrima = false; // raw-material return label
    double pesoRetornoMateriaPrima = 0;       // return weight still to label
    double qtdeEtiquetaRetorno = 0;           // return labels still to print
};

} // namespace labels
