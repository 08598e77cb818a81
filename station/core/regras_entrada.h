#pragma once

// Product entry and tare rules of the station that need no window: the
// portioned-product and internal labels, the piece-count range, the box's
// total tare and the gross weight shown for a reading. The window
// (entrada_produto.cpp, taras.cpp) reads the database and its controls, asks
// these, and applies the answers.

#include "db/value.h"

#include <QString>

#include <optional>

namespace station::core {

// An internal label read for the current box.
struct TEtiquetaInterna {
    double ID = 0;
    double CODIGO_PRODUTO = 0;
    QString CODIGO_BARRA;
};

// A portioned-product label: "F", product (8), gross grams (6), net grams
// (6), pieces (3), day (2), month (2), year (4).
struct TEtiquetaPorcionado {
    qint32 codigoProduto = 0;
    double pesoBruto = 0;
    double pesoLiquido = 0;
    qint32 quantidadePeca = 0;
    db::DateTime dataProducao = 0;
};
// Empty when the text is not such a label (shorter than 32 characters, or a
// field that is not a number or a date).
std::optional<TEtiquetaPorcionado> DecodificaEtiquetaPorcionado(const QString &codigo);

// The product of a 22-digit internal label (positions 11 to 18); empty for
// any other text.
std::optional<qint64> ProdutoDaEtiquetaInterna(const QString &codigo);

// Whether a piece count is accepted for an item's range: 0 always, else
// within [minimo, maximo] (an item without a range, 0 to 0, accepts only 0).
bool PecasAceitas(int pecas, double minimo, double maximo);

// What the tare query and the product give for one box.
struct EntradaTara {
    bool embalagemPlastica = false;
    double pesoEmbalagem = 0; // PESO_EMBALAGEM (the item's order tare, else the packaging's)
    double pesoEmbalagemPlastica = 0;
    double taraEmbalagemPrg = 0; // the item's tara_embalagem + tara_ordem_producao
    double taraTotal = 0;        // the packaging function's total tare
    double carretilha = 0;
    double gancheira = 0;
    double recipiente = 0; // container + rods
};
struct TaraCalculada {
    double p_tara = 0;
    double peso_embalagem_agregado = 0; // the plastic's weight, with plastic packaging
    double taraAgregada = 0;            // the packaging weight the plastic replaces
};
// The base tare is the item's when it has one, else the packaging function's;
// with plastic packaging the packaging weight inside it is replaced by the
// plastic's; trolley, hanger, container and rods add to it.
TaraCalculada CalculaTaraTotal(const EntradaTara &e);

// The gross weight shown for a weight w: with plastic packaging the box is
// weighed without its outer packaging, whose weight is shown added back.
double PesoBrutoMostrado(double w, double p_tara, bool embalagemPlastica, double taraAgregada);

} // namespace station::core
