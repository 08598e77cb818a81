/*
 * Adapts the station core's Vista interface to the label-printing window. Each override either
 * reads the current state of a window widget or runs one step on the widgets, often by calling a
 * window method that already does that step. The class keeps no state of its own besides the
 * window reference, so every answer comes live from the widgets at the moment the core asks. The
 * window must outlive the view.
 */
#pragma once

// The station core's Vista (station/core/vista.h) as the station window
// applies it: each step of a core sequence on the window's components.

#include "station/core/vista.h"

namespace station {

// A forward declaration is enough here, because only vista_janela.cpp reaches the window's members
// through j.
class TF_ImpressaoEtiquetas;

class VistaJanela final : public core::Vista {
public:
    // The window is held by reference, not copied, so every call acts on the one open window.
    explicit VistaJanela(TF_ImpressaoEtiquetas &janela) : j(janela) {}

    // Queries such as these two report whether a widget is enabled at call time; the core decides
    // from them, and nothing is cached between calls.
    bool EntradaHabilitada() const override;
    bool PecasHabilitadas() const override;
    void PoeProdutoNoEdit(const QString &codigo) override;
    void EscreveProduto(const QString &codigo) override;
    void FocaProduto() override;
    void ProdutoVazio() override;
    void PintaPecas(bool editavel) override;
    void SaldoProducaoHabilitado(bool habilitado) override;
    bool ConfereEtiquetasInternas(const QString &pendente) override;
    void PecasConferidas() override;

    // The scale and confirm steps act on b_Liga, BitBtn3 and LedConfirma. MostraConfirma sets the
    // button and the lamp together, while LampadaConfirma sets only the lamp.
    void DesligaBalanca() override;
    void LigaBalanca() override;
    void MostraConfirma(bool habilitado) override;
    void LampadaConfirma(bool acesa) override;

    db::Value OrdemMostrada() const override;
    QString TextoOrdemMostrada() const override;
    bool EscolhaDeOrdemHabilitada() const override;
    void MostraOrdem(const db::Value &ordem) override;
    void HabilitaEscolhaDeOrdem(bool habilitada) override;
    void OrdemInativa() override;
    void MostraDataAbate(std::optional<bool> painel, std::optional<db::DateTime> data) override;
    void OrdemDaParada(double ordem) override;
    void RecarregaGradeProdutos() override;
    // Replicando is true only when the window's replicar equals 1; any other value counts as not
    // replicating.
    bool Replicando() const override;
    // EncerraEtiquetasMultiplas returns whether a multiple-label run was ended. The core can use
    // the result to tell whether the step applied.
    bool EncerraEtiquetasMultiplas() override;

    void PintaLote() override;
    void MostraPainelLoteAbate(bool aplica) override;
    void MostraLotesAbateOrdem() override;
    void FocaLotesAbate() override;
    void MostraRecipiente(bool usa) override;
    void RestauraRecipiente() override;
    void AplicaControlesPesoPadrao(const core::ControlesPesoPadrao &c) override;
    void MostraPesoPadrao(double bruto, bool visivel) override;
    void ConfirmaPesoPadrao() override;

    void ReiniciaControles() override;
    void MostraAutomatica(bool marcada) override;
    void EscolheFiltroProdutos(bool minhaEstacao) override;
    void CarregaBalancas() override;
    void ProducaoHabilitada() override;
    void LimpaPesoPadrao() override;
    void EscondeGrf() override;

    void DataImpressaoAlteravel(bool alteravel) override;
    bool DataFixa() const override;
    db::DateTime DataInformada() const override;
    void AtualizaControlesEtiqueta() override;
    void AtualizaControlesPreEtiqueta() override;
    void ReabreGrf() override;
    void EmiteEtiqueta() override;

private:
    // The window all overrides act on. It must outlive this view, since it is never checked for
    // null or lifetime.
    TF_ImpressaoEtiquetas &j;
};

} // namespace station
