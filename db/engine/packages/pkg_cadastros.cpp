// Small writers on the plant's registers that the station calls:
// ORVEK_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO (when a label layout was
// last used) and ORVEK_PCP.PKG_PARAMETRO_BALANCA_ITEM.SETAR_PORTA_SERIAL_BALANCA
// (the serial port on which a scale was found).

#include "db/engine/packages/package_support.h"

namespace engine::packages {

namespace {

Value setarDataUtilizacao(Session &session, const std::vector<Value> &args)
{
    const std::int64_t id = requireInteger(args.at(0), codes::kLayout, "o layout");
    const Result r = session.executeNested("UPDATE ORVEK_VEN.LAYOUT_EXP SET DATA_ULTIMA_UTILIZACAO = SYSDATE "
                                           "WHERE ID_LAYOUT_EXP = :ID",
                                           {{"ID", Value::integer(id)}});
    if (r.rowsAffected == 0)
        raise(codes::kLayout, "Layout " + idText(id) + " não cadastrado.");
    return {};
}

// The station reads the port back upper-cased; storing it that way keeps
// the register and the settings the station shows identical.
Value setarPortaSerialBalanca(Session &session, const std::vector<Value> &args)
{
    const std::int64_t id = requireInteger(args.at(0), codes::kBalanca, "o item de balança");
    auto porta = optionalText(args.at(1));
    if (!porta)
        raise(codes::kBalanca, "É necessário informar a porta serial da balança.");
    *porta = upperAscii(*porta);
    const Result r = session.executeNested("UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET PORTA = :PORTA "
                                           "WHERE ID_PARAMETRO_BALANCA_ITEM = :ID",
                                           {{"PORTA", Value::text(*porta)}, {"ID", Value::integer(id)}});
    if (r.rowsAffected == 0)
        raise(codes::kBalanca, "Item de balança " + idText(id) + " não cadastrado.");
    return {};
}

} // namespace

void registerPkgCadastros(Registry &registry)
{
    registry.add(Routine{"ORVEK_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO", 1, 1, false, setarDataUtilizacao});
    registry.add(Routine{"ORVEK_PCP.PKG_PARAMETRO_BALANCA_ITEM.SETAR_PORTA_SERIAL_BALANCA", 2, 2, false,
                         setarPortaSerialBalanca});
}

} // namespace engine::packages
