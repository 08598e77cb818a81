// ORVEK_PCP.PKG_PALLET.ALOCAR_PALLET(id_pallet, id_endereco, id_camara):
// gives a concluded production pallet its storage place. The station calls
// it when it closes a pallet whose order item is addressed automatically,
// with the item's address and that address's cold chamber.

#include "db/engine/packages/package_support.h"

namespace engine::packages {

namespace {

Value alocarPallet(Session &session, const std::vector<Value> &args)
{
    const std::int64_t idPallet = requireInteger(args.at(0), codes::kPallet, "o pallet");
    const std::int64_t idEndereco = requireInteger(args.at(1), codes::kPallet, "o endereço do pallet");
    const auto idCamara = optionalInteger(args.at(2), codes::kPallet, "a câmara do pallet");

    const Result pallet = session.executeNested("SELECT SITUACAO FROM ORVEK_PCP.PALLET WHERE ID_PALLET = :ID",
                                                {{"ID", Value::integer(idPallet)}});
    if (pallet.rows.empty())
        raise(codes::kPallet, "Pallet " + idText(idPallet) + " não cadastrado.");
    if (!pallet.rows[0][0].isNull() && pallet.rows[0][0].asText() == "E")
        raise(codes::kPallet, "O Pallet " + idText(idPallet) + " foi descartado e não pode ser endereçado.");

    const Result endereco = session.executeNested(
        "SELECT ID_CAMARA FROM ORVEK_MAT.ENDERECO_ALMOXARIFADO WHERE ID_ENDERECO_ALMOXARIFADO = :ID",
        {{"ID", Value::integer(idEndereco)}});
    if (endereco.rows.empty())
        raise(codes::kPallet, "Endereço " + idText(idEndereco) + " não cadastrado no almoxarifado.");

    // The chamber is the address's; a caller that names another one has the
    // wrong address or the wrong chamber, and storing either would send the
    // pallet where nobody will find it.
    const Value camaraEndereco = endereco.rows[0][0];
    Value camara = idCamara ? Value::integer(*idCamara) : camaraEndereco;
    if (idCamara && !camaraEndereco.isNull() && camaraEndereco.asInteger() != *idCamara)
        raise(codes::kPallet, "O endereço " + idText(idEndereco) + " não pertence à câmara " + idText(*idCamara) + ".");
    if (camara.isNull())
        raise(codes::kPallet, "O endereço " + idText(idEndereco) + " não possui câmara cadastrada.");

    session.executeNested(
        "UPDATE ORVEK_PCP.PALLET SET ID_CAMARA = :CAMARA, ID_ENDERECO_ALMOXARIFADO = :ENDERECO "
        "WHERE ID_PALLET = :ID",
        {{"CAMARA", camara}, {"ENDERECO", Value::integer(idEndereco)}, {"ID", Value::integer(idPallet)}});
    return {};
}

} // namespace

void registerPkgPallet(Registry &registry)
{
    registry.add(Routine{"ORVEK_PCP.PKG_PALLET.ALOCAR_PALLET", 3, 3, false, alocarPallet});
}

} // namespace engine::packages
