// ORVEK_VEN.PESO_BRUTO_PRODUTO(sequencial_produto, peso_liquido, pecas,
// volumes, tara_ordem): the gross weight of a product's boxes, that is the
// net weight plus the packaging that goes with it. The station calls it
// with net weight 0 to get the total packaging tare of one box.
//
// Packaging of a product (ORVEK_VEN.PRODUTO and its ORVEK_VEN.EMBALAGEM):
//   - the outer packaging (box) weighs EMBALAGEM.PESO; an order item may
//     replace it by its own tare (tara_ordem, when greater than 0);
//   - EMBALAGEM_COLETIVA: the collective packaging inside each box;
//   - EMBALAGEM_INDIVIDUAL: the wrapping of each piece.
// gross = net + volumes x (box + collective) + pieces x individual.
// Pieces NULL means the product's pieces per box (QUANTIDADE_EMBALAGEM);
// volumes NULL means one box. Rounded to grams.

#include "db/engine/packages/package_support.h"

#include <cmath>

namespace engine::packages {

namespace {

Value pesoBrutoProduto(Session &session, const std::vector<Value> &args)
{
    const std::int64_t sequencial = requireInteger(args.at(0), codes::kPesoBruto, "o produto");
    const double liquido = optionalNumber(args.at(1), codes::kPesoBruto, "o peso líquido").value_or(0.0);
    const auto pecasArg = optionalNumber(args.at(2), codes::kPesoBruto, "a quantidade de peças");
    const double volumes =
        args.size() > 3 ? optionalNumber(args[3], codes::kPesoBruto, "a quantidade de volumes").value_or(1.0) : 1.0;
    const double taraOrdem =
        args.size() > 4 ? optionalNumber(args[4], codes::kPesoBruto, "a tara da ordem").value_or(0.0) : 0.0;
    if (liquido < 0 || volumes < 0 || (pecasArg && *pecasArg < 0) || taraOrdem < 0)
        raise(codes::kPesoBruto, "Pesos e quantidades do peso bruto não podem ser negativos.");

    const Result r = session.executeNested(
        "SELECT NVL(E.PESO, 0), NVL(P.EMBALAGEM_COLETIVA, 0), NVL(P.EMBALAGEM_INDIVIDUAL, 0), "
        "NVL(P.QUANTIDADE_EMBALAGEM, 0) "
        "FROM ORVEK_VEN.PRODUTO P LEFT JOIN ORVEK_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = P.ID_EMBALAGEM "
        "WHERE P.SEQUENCIAL_PRODUTO = :SEQUENCIAL",
        {{"SEQUENCIAL", Value::integer(sequencial)}});
    if (r.rows.empty())
        raise(codes::kPesoBruto, "Produto " + idText(sequencial) + " não cadastrado.");
    const auto &row = r.rows[0];
    const double caixa = taraOrdem > 0 ? taraOrdem : row[0].asFloat();
    const double coletiva = row[1].asFloat();
    const double individual = row[2].asFloat();
    const double pecas = pecasArg ? *pecasArg : row[3].asFloat();

    const double bruto = liquido + volumes * (caixa + coletiva) + pecas * individual;
    return Value::real(std::round(bruto * 1000.0) / 1000.0);
}

} // namespace

void registerPesoBruto(Registry &registry)
{
    registry.add(Routine{"ORVEK_VEN.PESO_BRUTO_PRODUTO", 3, 5, true, pesoBrutoProduto, Routine::Access::Reads});
}

} // namespace engine::packages
