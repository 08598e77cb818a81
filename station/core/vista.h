#pragma once

// What the station's window does mid-way through a sequence of the core: a
// redraw, a focus, a switch of the scale, a dialog of its own. The core has
// decided each step; the window only applies it to its components. A core
// without a window (a test, a tool) leaves every call at its default, which
// draws nothing; the few answers default to what a station without a window
// has (the entry open, no order shown, no conference confirmed).

#include "station/core/taras.h"

#include "db/value.h"

#include <QString>

#include <optional>

namespace station::core {

// The standard-weight and automatic-weighing switches, as the product or the
// lot leave them.
struct ControlesPesoPadrao {
    Taras::ModoPesoPadrao modo = Taras::ModoPesoPadrao::Nenhum;
    bool pesoPadraoHabilitado = false; // "Peso Padrão" may be switched by the operator
    bool automaticaHabilitada = false; // "&Pesagem Automática" may be switched
    std::optional<bool> automatica;    // its new state (none: as it is)
    bool replicaHabilitada = false;    // several labels of one weighing
};

class Vista {
public:
    virtual ~Vista() = default;

    // ------------------------------------------------------------ the product edit
    // The edit is open for a product (production runs, the controls are on).
    virtual bool EntradaHabilitada() const { return true; }
    // The piece count may be entered (its box is on).
    virtual bool PecasHabilitadas() const { return true; }
    // A product the station found itself is put in the edit.
    virtual void PoeProdutoNoEdit(const QString &) {}
    // The edit's text replaced as if it had been typed (the next order's
    // search enters the product behind an EAN again).
    virtual void EscreveProduto(const QString &) {}
    virtual void FocaProduto() {}
    // Nothing entered: the product grid button and the standard weight off.
    virtual void ProdutoVazio() {}
    virtual void PintaPecas(bool /*editavel*/) {}
    virtual void SaldoProducaoHabilitado(bool) {}
    // The internal-label conference (the labels read for the box, `pendente`
    // the code that opened it); true when the operator confirmed it.
    virtual bool ConfereEtiquetasInternas(const QString & /*pendente*/) { return false; }
    // The conference was confirmed: the piece count is final.
    virtual void PecasConferidas() {}

    // ------------------------------------------------------------ the scale switch
    virtual void DesligaBalanca() {}
    virtual void LigaBalanca() {}
    // The confirm button and its lamp; the lamp alone.
    virtual void MostraConfirma(bool /*habilitado*/) {}
    virtual void LampadaConfirma(bool) {}

    // ------------------------------------------------------------ orders
    // The order the order combo shows (NULL: none), its text, and whether the
    // operator may choose another.
    // (Without a window they are remembered as a combo would show them.)
    virtual db::Value OrdemMostrada() const { return m_ordemMostrada; }
    virtual QString TextoOrdemMostrada() const { return {}; }
    virtual bool EscolhaDeOrdemHabilitada() const { return m_escolhaDeOrdem; }
    virtual void MostraOrdem(const db::Value &ordem) { m_ordemMostrada = ordem; }
    virtual void HabilitaEscolhaDeOrdem(bool habilitada) { m_escolhaDeOrdem = habilitada; }
    // An inactive order: the reversal and second-copy buttons go off.
    virtual void OrdemInativa() {}
    // The slaughter-date panel of a reprocessing order (none: as it is).
    virtual void MostraDataAbate(std::optional<bool> /*painel*/, std::optional<db::DateTime> /*data*/) {}
    // The production-stop form follows the order.
    virtual void OrdemDaParada(double) {}
    // The product grid of lines that work in stages is read again.
    virtual void RecarregaGradeProdutos() {}
    // Several labels of one weighing are being issued (the order search
    // follows them into the next order).
    virtual bool Replicando() const { return false; }
    // Nothing left to produce for the labels still asked for: the window
    // closes their form and clears the box; true when such labels were going on.
    virtual bool EncerraEtiquetasMultiplas() { return false; }

    // ------------------------------------------------------------ lots, tares, weights
    virtual void PintaLote() {}
    // The slaughter-lot panels shown or hidden.
    virtual void MostraPainelLoteAbate(bool) {}
    // The slaughter-lot list reloaded for the order.
    virtual void MostraLotesAbateOrdem() {}
    virtual void FocaLotesAbate() {}
    // The industrial container's panel (shown when the product uses one), and
    // the container and rods of the line's last box restored and weighed.
    virtual void MostraRecipiente(bool) {}
    virtual void RestauraRecipiente() {}
    virtual void AplicaControlesPesoPadrao(const ControlesPesoPadrao &) {}
    // The standard gross weight in its edit (shown or not).
    virtual void MostraPesoPadrao(double /*bruto*/, bool /*visivel*/) {}
    // A portioned label's weights go as the operator's standard weight.
    virtual void ConfirmaPesoPadrao() {}

    // ------------------------------------------------------------ the station on its line
    // The box's controls as the start-up and a change of line leave them
    // (nothing entered, the entry closed until F1).
    virtual void ReiniciaControles() {}
    // "&Pesagem Automática" as the line's kind of production has it.
    virtual void MostraAutomatica(bool) {}
    // The product grid's filter: this workstation's products, or every one.
    virtual void EscolheFiltroProdutos(bool /*minhaEstacao*/) {}
    // The workstation's scales read again for the line's company.
    virtual void CarregaBalancas() {}
    // F1 may start production.
    virtual void ProducaoHabilitada() {}
    // The operator's standard weight is dropped (the scale off, the
    // confirmation off, the edit empty): it was his for one line only.
    virtual void LimpaPesoPadrao() {}
    // The GRF button of the line is hidden.
    virtual void EscondeGrf() {}

    // ------------------------------------------------------------ the label
    // The production date switches (the date changes only where the line allows it).
    virtual void DataImpressaoAlteravel(bool) {}
    // Whether the operator fixed his print date, and the date.
    virtual bool DataFixa() const { return false; }
    virtual db::DateTime DataInformada() const { return 0; }
    // The traceability and print-date controls of the product.
    virtual void AtualizaControlesEtiqueta() {}
    // The pre-label controls follow the weighing.
    virtual void AtualizaControlesPreEtiqueta() {}
    // The window's own list of the product (the GRF query) read again.
    virtual void ReabreGrf() {}
    // The box goes at once (automatic weighing of a portioned label).
    virtual void EmiteEtiqueta() {}

private:
    db::Value m_ordemMostrada;
    bool m_escolhaDeOrdem = false;
};

} // namespace station::core
