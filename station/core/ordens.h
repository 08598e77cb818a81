#pragma once

// The production orders of the station: the order found for a product (the
// company's default orders, else the line's priority list, else the next
// order), the order combo's list, the product in its order item, the
// production day, the closing of a complete item, and the product grid of
// lines that work in stages.
//
// The window shows the order list (Q_OrdemProducao) in its order combo and the
// product grid (Q_SaldoProducao) in its grid; it binds its views to them and
// never opens them.

#include "station/core/consultas_ordens.h"

#include "db/query.h"

#include <QObject>
#include <QString>

#include <optional>

namespace station::core {

class Estacao;

// Ordering of the product grid (the index of the sort box).
enum class TOrdemProdutosProcesso {
    DESCRICAO,
    CODIGO_PRODUTO,
    MAIS_PRODUZIDO
};

// How the search for the next order of the line's priority list ended.
enum class ProximaOrdem {
    Nenhuma,          // the list has no order for the product
    ProdutoReentra,   // an order: the product (the one behind an EAN) is to be entered again
    DetalhesLidos,    // an order, while several labels of one weighing go on: its product was read
    ProdutoEncerrado, // an order, but the product is in no other order
};
struct ResultadoProximaOrdem {
    ProximaOrdem resultado = ProximaOrdem::Nenhuma;
    QString produto; // the product searched (an EAN resolved)
};

// What the chosen order's state asks of the window.
struct SituacaoEscolhida {
    bool inativa = false;                  // the operator was told: the station is idle again
    std::optional<bool> painelDataAbate;   // the slaughter-date panel shown or hidden (none: as it is)
    std::optional<db::DateTime> dataAbate; // the date its edit receives
};

class Ordens : public QObject {
    Q_OBJECT
public:
    explicit Ordens(Estacao &estacao);
    ~Ordens() override;

    Ordens(const Ordens &) = delete;
    Ordens &operator=(const Ordens &) = delete;

    // ------------------------------------------------------------ state
    double generica = 1;                            // the chosen order has no programming date
    QString codigo_produto_new, codigo_produto_old; // "0": the product edit was empty
    QString id_item_tabela_pcp_new, id_item_tabela_pcp_old;
    QString id_tabela_pcp_new, id_tabela_pcp_old;
    double vIdTabelaPcP = 0; // the order of the last search; -1 while a search runs
    bool data_etiqueta_informada_op = false;
    bool v_imprime_data_abate_reprocesso = false;
    std::optional<db::DateTime> data_producao; // the production day, once worked out
    db::DateTime p_data = 0;                   // the date printed on the label

    // The product in its order item as last read (Q_DetalhesProduto): whether
    // it was read, whether the product was found, and its record (empty when
    // it was not; the record stays where it is, so a reference to it follows
    // every reading).
    bool detalhesAbertos = false;
    bool temDetalhes = false;
    DetalhesProduto detalhes;

    // The orders the last search read (none: not asked).
    std::optional<OrdensCandidatas> OrdemProducaoDefault;
    std::optional<OrdensCandidatas> Prioridade_OP;

    // The order combo's list and the product grid.
    db::Query Q_OrdemProducao;
    db::Query Q_SaldoProducao;

    // What a search that fails on the database puts back.
    struct Escolha {
        double vIdTabelaPcP = 0;
        double generica = 1;
        bool data_etiqueta_informada_op = false;
        QString codigo_produto_old;
        QString id_item_tabela_pcp_old;
        QString id_item_tabela_pcp_new;
    };
    Escolha escolha() const;
    void restaura(const Escolha &e);

    // ------------------------------------------------------------ the order search
    // The company's default orders of the product (of every product when none
    // was entered), else the line's priority list: the order, whether it is
    // generic and carries its label date. False when neither has an order:
    // the next order decides.
    bool BuscaOrdem(const QString &codigo_produto, bool produtoInformado);
    // The next order of the line's priority list for the product entered
    // (`texto`, which may be a registered EAN).
    ResultadoProximaOrdem LocalizaProximaOrdem(const QString &texto, bool replicar);
    // The order list, rebuilt only for another product or first item from the
    // orders the search read; it stays on the order shown before when it is
    // still listed and the operator may choose.
    void AtualizaListaOrdens(const db::Value &ordemAnterior, bool mantemAnterior);
    // The chosen order's state: an inactive order stops the station (after
    // telling the operator, `ordemMostrada` being what the combo shows);
    // reprocessing orders may print the slaughter date.
    SituacaoEscolhida VerificaSituacaoOrdem(const QString &codigo_produto, const QString &ordemMostrada);
    // Whether no list found an order; the operator is told and the station is idle again.
    bool AvisaSemOrdem(const QString &codigo_produto);
    void AvisaProdutoEncerrado();
    // Lines that let the operator choose among the product's orders.
    bool PermiteSelecionarOrdem() const;

    // ------------------------------------------------------------ the order list
    // Opens the order list for codigo_produto_new and key list 9. A statement
    // that fails leaves the list on its old rows and row.
    void AbreOrdemProducao();
    // No order until a product is entered again.
    void LimpaOrdens();
    // The current row of the list (NULLs when it is empty).
    OrdemProducao OrdemAtual();
    double IdOrdemAtual();
    // Goes to the list's first row; its order.
    db::Value PrimeiraOrdem();

    // ------------------------------------------------------------ the product in its order item
    // Reads the product in an order item (a NULL order reads as 0). A reading
    // that fails keeps what was read before.
    void AbreDetalhesProduto(const db::Value &ordem, const db::Value &item, const QString &codigo);
    // Reads again what was read last, when nothing is read now.
    void ReabreDetalhesProduto();
    void FechaDetalhes();

    // ------------------------------------------------------------ the production day
    // The shift date of the line's company (the session's company without a
    // line): the parameters are read again for the company's day-start hour.
    db::DateTime DataTurnoAtual();
    // Whether the operator may change the print date on this line.
    bool DataImpressaoAlteravel() const;
    // The production day, and the print date (unless the operator fixed
    // `dataInformada`): the item's dates, or the slaughter date where the
    // order's destination dates production by it.
    void AtualizaDataProducao(bool dataFixa, db::DateTime dataInformada, bool dataProducaoDataAbate);

    // ------------------------------------------------------------ closing a complete item
    void VerificaQuantidadeProduzida();

    // ------------------------------------------------------------ the product grid
    void atualizarGridProdutosProcessos(const QString &vNomeTerminal, TOrdemProdutosProcesso ordenacao,
                                        double filtraMinhaEstacao, double idProcessoProducao, double idTabelaPcp);

Q_SIGNALS:
    // The list was emptied for a new line or process (no order is shown).
    void listaLimpa();
    // The order list opened: whether its current order prints pallet labels.
    void palletDaOrdem(int ativa);
    // The order list moved to another row.
    void ordemAtualMudou();
    // p_data was worked out (the print date shows it).
    void dataImpressaoMudou();

private:
    double IdProcesso() const;
    void TomaOrdem(const OrdemCandidata &o);
    const OrdensCandidatas *ListaUsada() const;
    void Q_OrdemProducaoAfterOpen();
    struct LeituraDetalhes {
        db::Value ordem;
        db::Value item;
        QString codigo;
        QString origem;
    };
    void LeDetalhes(const LeituraDetalhes &leitura);

    Estacao &m_estacao;
    bool m_prioridadeUsada = false; // the last search's orders came from the priority list
    LeituraDetalhes m_ultimaLeitura;
};

} // namespace station::core
