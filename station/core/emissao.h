#pragma once

// core::Emissao: the confirmation of a weighing. The checks a box passes
// before its label is requested - the order and the product as the database
// has them now, the internal labels and slaughter lots the product asks for,
// an item concluded meanwhile, an invalid order, the print-date window, the
// weights as the panel shows them, the pre-label - and what the box takes
// from them (the print date, its pieces, the net weight to record). The
// request itself is filled from the box by MontaRequisicao (requisicao.h).
//
// The window's confirmation (BitBtn31Click) takes what the operator left on
// it, runs these checks and applies their outcome to its widgets; a windowless
// producer runs them the same way.

#include "station/core/requisicao.h"

#include "db/value.h"

#include <QObject>

namespace station::core {

class Estacao;

// What the operator left on the station when he confirmed.
struct PedidoConfirmacao {
    db::Value ordemEscolhida;       // the order picked in the order list (NULL: none)
    bool painelLoteAbate = false;   // the slaughter-lot panel is shown
    db::DateTime dataImpressao = 0; // the print date
};

// How the checks ended.
enum class Confirmacao {
    Valida,        // every check passed: the box may be labelled
    Recusada,      // refused after its message: back to the product, armed again
    PesoRecusado,  // the weights or the pre-label refused after the message: armed again
    DataRecusada,  // the print date is outside the company's window (told): goes on, not valid
    DataSemLimite, // the company has no such window (told): the confirmation stops
};

class Emissao : public QObject {
    Q_OBJECT
public:
    explicit Emissao(Estacao &estacao);
    ~Emissao() override;

    Emissao(const Emissao &) = delete;
    Emissao &operator=(const Emissao &) = delete;

    // The checks of a confirmation, in the station's order; the operator is
    // told what refused the box. On the way the order list is read again (on
    // the order picked), the product in its item, the box's slaughter lots
    // without pieces dropped and their pieces summed, and - once the order is
    // valid - the print date, the pieces and the net weight to record taken.
    // dataRecusada says the print date was refused on the way, also when the
    // weights then stop the box: the window takes the operator to the date.
    struct Verificacao {
        Confirmacao confirmacao = Confirmacao::Valida;
        bool dataRecusada = false;
    };
    Verificacao VerificaConfirmacao(const PedidoConfirmacao &pedido);

    // The box just requested at the top of the terminal's last boxes (read
    // again, of its process on a line in stages) until the worker lists it;
    // false when the row could not be shown.
    bool ListaCaixaEmitida(const QString &numeroCaixa, double pesoLiquido, bool filtraProcesso);

private:
    Confirmacao VerificaProduto(const PedidoConfirmacao &pedido);
    Confirmacao VerificaDataImpressao(db::DateTime dataImpressao);

    Estacao &m_estacao;
};

} // namespace station::core
