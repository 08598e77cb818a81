#pragma once

// core::Taras: the box's tares and the weight checks around them. The total
// tare p_tara (the product's packaging or the order item's tares, a plastic
// packaging, the trolley and hanger of bone-in carcasses, an industrial
// container and its rods), the standard-weight modes, the weight limits, the
// shelf check made before a label, and this terminal's last boxes. The label
// issue takes the tares from here; the weights panel shows p_tara
// (core::Pesagem).

#include "station/core/consultas_taras.h"

#include "db/query.h"
#include "db/value.h"

#include <QObject>
#include <QString>

#include <optional>

namespace station::core {

class Estacao;
struct DetalhesProduto;

class Taras : public QObject {
    Q_OBJECT
public:
    explicit Taras(Estacao &estacao);
    ~Taras() override;

    Taras(const Taras &) = delete;
    Taras &operator=(const Taras &) = delete;

    // ---------------------------------------------------------------- state (kg)
    double p_tara = 0; // the box's total tare
    double p_pesoCarretilha = 0, p_pesoGancheira = 0;
    double peso_embalagem_externa = 0; // PESO_EMBALAGEM of Q_Tara
    double tara_embalagem = 0;
    double vUtilizaEmbalagemPlastica = 0;
    double peso_embalagem_agregado = 0; // the plastic's weight, with plastic packaging
    double taraAgregada = 0;            // the packaging weight the plastic replaces
    double vtaraVara = 0;               // one rod of the product
    double vTaraTotalRecipiente = 0;    // container + rods
    double vTaraTotalVara = 0;          // rods
    double vPesoPadraoReal = 0;         // with variable standard weight: the weighed net
    double peso_minimo = 0, peso_maximo = 0;
    // The weight band of the product in its order item: the item's limits, or
    // 70 % to 170 % of its gross weight; on a carcass-rail line ("T") always
    // 90 % to 190 %.
    void AplicaFaixaDePeso(const DetalhesProduto &d, bool tendal);
    double loteSobra = 0; // the production lot is a leftover lot
    bool verifica_tara = false;
    bool controla_prateleira = false;
    QString tipo_prateleira; // "P" the product's shelves have a free position, else "A"

    // The packaging of the product in its order item, as the tare last read it.
    std::optional<LinhaTara> Q_Tara;
    db::Query Q_RecipienteIndustrial; // the containers (the container combo's list)
    db::Query Q_Resumo;               // this terminal's last boxes of the order

    // ---------------------------------------------------------------- the total tare
    // Recomputes every tare and p_tara for the product in its order item (the
    // order list's current item, ordens()), and shows p_tara on the panel.
    // `pecas`: the piece count while the operator may enter it (the window's
    // piece box is enabled), which the packaging function weighs. A negative
    // tare is a register fault: its warning, and the operation that asked
    // stops (env::SilentAbort).
    void Atualiza_Tara(std::optional<int> pecas);

    // ---------------------------------------------------------------- container and rods
    // Whether the product goes in an industrial container (the containers are
    // reopened and its rod tare kept); without one the rods weigh nothing.
    bool CarregaRecipienteIndustrial(const QString &codigo_produto);
    // The container of the line's last box of the product today: the list is
    // put on it and its rods returned.
    std::optional<double> RestauraUltimoRecipiente(double idLinhaProducao, const QString &codigo_produto);
    // The container chosen (its CODIGO; NULL: the list's current one) with that
    // many rods: the totals, and the container's weight returned. Without the
    // container panel (or the list) nothing is added, and nothing returned.
    std::optional<double> CalculaTaraRecipiente(bool painelVisivel, const db::Value &escolhido, double varas);

    // ---------------------------------------------------------------- standard weight
    enum class ModoPesoPadrao {
        Nenhum,
        Fixo,    // "Peso Padrão"
        Variavel // "&Peso Padrão Variável"
    };
    // The standard-weight mode of the product in its order item for this
    // operator: the employee's switch, the product's setting (PERMITE_PESO_PADRAO,
    // TIPO_PESO_PADRAO "A" or "V"), and no fixed standard weight on a leftover lot.
    ModoPesoPadrao ModoDoPesoPadrao() const;
    // The product's standard net weight; 0 when there is none or it cannot be read.
    double PesoLiquidoPadrao(const QString &codigo_produto) const;
    // The operator typed a standard gross weight v (> 0): the net recorded and
    // the weights shown follow it.
    void AplicaPesoPadrao(double v);
    // The net weight on the panel must lie in the band of the product in its
    // order item; outside, its message and false. Inside, the box records the
    // standard net weight and vPesoPadraoReal the weighed one.
    bool VerificaPesoPadraoVariavel();

    // ---------------------------------------------------------------- shelves and the last boxes
    // Whether the shelf control applies to the box of the product entered
    // (the company's storage switches for the kind of production), and its shelf type.
    void VerificaPrateleira();
    // Reopens the last boxes of the order at this terminal (of its process, filtraProcesso).
    void BuscaResumoProducao(double idTabelaPcp, bool filtraProcesso);

Q_SIGNALS:
    // The tares were recomputed: their displays follow.
    void tarasMudaram();

private:
    void CalculaTara(std::optional<int> pecas);

    Estacao &m_estacao;
    db::Value m_pecasTara; // the piece count the packaging function last weighed
};

} // namespace station::core
