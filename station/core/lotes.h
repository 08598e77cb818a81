#pragma once

// The lots of the station. The production lot: every box is produced under a
// lot parameter, normally the order item's (or, for a generic order, the
// operation's), which the operator may replace by hand for the next boxes or
// change for good on the order item. The slaughter lots: orders that print
// them list, for the box about to be labelled, the slaughter lots its pieces
// came from; the box's piece count is the sum of the list.

#include "station/core/consultas_lotes.h"
#include "station/core/consultas_ordens.h"

#include "db/query.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace station::core {

class Estacao;

// The lot shown next to "Lote": its number, description and detail.
struct LoteProducao {
    QString numero;
    QString descricao;
    QString detalhe;
};

// What the lot search needs of the order and the operation.
struct ChaveLote {
    double idTabelaPcp = 0;     // the current order (0: none)
    bool produtoNoItem = false; // a product entered and found in its order item
    db::Value idTabelaPcpItem;  // that item's order and id
    db::Value idItemTabelaPcp;
    QString operacao; // the station's operation ("PR")
    QString origem;   // the kind of production
};

class Lotes : public QObject {
    Q_OBJECT
public:
    explicit Lotes(Estacao &estacao);
    ~Lotes() override;

    // ------------------------------------------------------------ the production lot
    const LoteProducao &lote() const { return m_lote; }
    void setNumeroLote(const QString &numero);
    void setDescricaoLote(const QString &descricao);
    // Number, description and detail emptied (a product refused).
    void LimpaLote();

    double parametro_lote = 0; // ID_PARAMETRO_LOTE of the lot
    QString operacao_lote;     // the lot's operation (upper case)
    double valida_qtde_peca = 0;
    QVariant id_lote_anterior;
    // The operator chose the lot by hand for the next boxes: the order
    // item's lot is not applied until he gives it back.
    bool gerandoCaixaEmLoteEspecificadoPeloUsuario = false;
    // The lot's parameters as last read (empty when its number is not a
    // registered lot); what the other areas take from the lot comes from here.
    std::optional<consultas::ParametroLote> parametro;

    // The lot of the order item, or of the operation for a generic order,
    // unless the operator chose one by hand. True when the lot's parameters
    // were loaded.
    bool BuscaLote(const ChaveLote &chave);
    // The parameters of the lot number shown; true when loaded ("Lote
    // inválido!" otherwise, and the previous lot's fields stay).
    bool CarregaParametroLote();
    // The label issue reads the lot's parameters afresh.
    const std::optional<consultas::ParametroLote> &ReleParametroLote();
    // The product entry takes the order item's lot (its ID_PARAMETRO_LOTE,
    // OPERACAO_LOTE and NUMERO_LOTE) unless the operator chose one: a lot
    // without a description stops the entry after its message.
    void AplicaLoteDoItem(const DetalhesProduto &item);

    // The lot button: whether the session's user may change lots (a user
    // without the right is told so).
    enum class Direito {
        Nenhum,    // no employee row: nothing happens
        Negado,    // after its message
        Permitido, // at once
        Liberacao, // once a releasing user with the right logs in
    };
    Direito DireitoAlterarLote();
    // The releasing user's right (he is named when he has none).
    bool LiberacaoAlteraLote(const QString &usuario);
    // The lot the dialog confirmed must be the user's (told otherwise).
    bool LoteConfirmadoPermitido();
    // "Alterar Definitivo": the order item's lot is rewritten (not without an order).
    void AlteraLoteDefinitivo(double idTabelaPcp, const db::Value &sequencialProduto);
    // The lot dialog: the number typed (empty is "0"), of the station's kind
    // of production and operation, assigned to the user, becomes the lot;
    // empty when there is no such lot (the dialog says so).
    std::optional<consultas::LoteDigitado> ValidaLoteDigitado(const QString &numero, const QString &origem,
                                                              const QString &operacao);

    // ------------------------------------------------------------ slaughter lots
    // The order prints slaughter lots (its item asks, and the line lets the
    // destination decide): the lot panels are shown.
    bool usaLotesAbate = false;
    // The pieces of the current list row before its edit.
    int qtdePecaLoteOld = 0;
    // The slaughter lots of the order's raw material.
    std::vector<consultas::LoteAbateOrdem> lotesAbateOrdem;
    // The box's slaughter lots (in memory: the label worker records them).
    db::Query Q_LoteAbate;
    // The lots of the box selected among the terminal's last boxes.
    db::Query Q_ResumoLote;

    bool AtualizaPainelLoteAbate(int loteAbateEtiqueta, const db::Value &idOrdemVenda);
    // The order's lots loaded and the list emptied.
    void CarregaLotesAbateOrdem(double idTabelaPcp);
    // Entering the list: a blank row dropped, an empty list filled with the
    // lots of the last box of the product in the order.
    void PreparaLotesAbate(const db::Value &codigoProduto, double idTabelaPcp);
    // The piece count is the sum of the list's pieces.
    void SomaPecasLotes();
    // Before a row is saved: a lot of the order's raw material with its
    // pieces; the count follows the row.
    void AntesDeGravarLinha(double idTabelaPcp);
    void LinhaSelecionada();
    // Whether the list has rows to confirm.
    bool ListaComLinhas() const;
    // Opens the list when it holds nothing (the product entry ends on it).
    void AbreListaVazia();
    // The lots of a listed box.
    void AbreResumoLote(const db::Value &idLoteEntrada);

    enum class CampoLoteAbate {
        NumeroLote,
        QuantidadePecas
    };

Q_SIGNALS:
    void loteMudou();
    // A row refused: the field the operator corrects.
    void corrigeCampoLoteAbate(CampoLoteAbate campo);

private:
    void ValidaLoteOP(double idTabelaPcp);
    void SemPermissao(const QString &usuario);
    qint64 empresa() const;

    Estacao &m_estacao;
    LoteProducao m_lote;
};

} // namespace station::core
