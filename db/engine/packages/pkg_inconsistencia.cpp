// ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL: accounting inconsistencies found
// while an operation posted its entries online. The posting routine records
// them as pending (REGISTRA_INCONSISTENCIA) and fails with a text that holds
// "CTB_ONLINE"; the error dialog then asks GRAVA_INCONSISTENCIA to fill the
// report table ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO, shows it, and clears
// both with ZERA_INCONSISTENCIA and a DELETE.
//
// Pending rows belong to the user whose operation produced them, and to the
// company of the session's context (all when the context is 0 or unset), so
// two stations never report or clear each other's inconsistencies.

#include "db/engine/packages/package_support.h"

namespace engine::packages {

namespace {

const char *const kFiltro = " WHERE USUARIO = :USUARIO"
                            " AND (NVL(:EMPRESA, 0) = 0 OR CODIGO_EMPRESA = :EMPRESA)";

Binds filtro(Session &session)
{
    return {{"USUARIO", Value::text(session.user())},
            {"EMPRESA", session.packageVariable("ORVEK.PKG_ORVEK.V_EMPRESA")}};
}

Value gravaInconsistencia(Session &session, const std::vector<Value> &)
{
    session.executeNested(std::string("INSERT INTO ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO "
                                      "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                                      "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
                                      "FROM ORVEK_FIS.INCONSISTENCIA_PENDENTE") +
                              kFiltro + " ORDER BY ID_INCONSISTENCIA_PENDENTE",
                          filtro(session));
    return {};
}

Value zeraInconsistencia(Session &session, const std::vector<Value> &)
{
    session.executeNested(std::string("DELETE FROM ORVEK_FIS.INCONSISTENCIA_PENDENTE") + kFiltro, filtro(session));
    return {};
}

// REGISTRA_INCONSISTENCIA(empresa, chave, especie, documento, descricao [, data])
Value registraInconsistencia(Session &session, const std::vector<Value> &args)
{
    const std::int64_t empresa = requireInteger(args.at(0), codes::kInconsistencia, "a empresa da inconsistência");
    const auto descricao = optionalText(args.at(4));
    if (!descricao)
        raise(codes::kInconsistencia, "É necessário informar a descrição da inconsistência contábil.");
    const Value data = args.size() > 5 && !args[5].isNull()
                           ? Value::date(requireNumber(args[5], codes::kInconsistencia, "a data da inconsistência"))
                           : Value::date(session.now());
    session.executeNested("INSERT INTO ORVEK_FIS.INCONSISTENCIA_PENDENTE "
                          "(ID_INCONSISTENCIA_PENDENTE, USUARIO, CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, "
                          "DESCRICAO_ERRO) VALUES (ORVEK_FIS.SQ_INCONSISTENCIA_PENDENTE.NEXTVAL, :USUARIO, :EMPRESA, "
                          ":DATA, :CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO)",
                          {{"USUARIO", Value::text(session.user())},
                           {"EMPRESA", Value::integer(empresa)},
                           {"DATA", data},
                           {"CHAVE", args.at(1)},
                           {"ESPECIE", args.at(2)},
                           {"DOCUMENTO", args.at(3)},
                           {"DESCRICAO", Value::text(*descricao)}});
    return {};
}

} // namespace

void registerPkgInconsistencia(Registry &registry)
{
    const std::string pkg = "ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.";
    registry.add(Routine{pkg + "GRAVA_INCONSISTENCIA", 0, 0, false, gravaInconsistencia});
    registry.add(Routine{pkg + "ZERA_INCONSISTENCIA", 0, 0, false, zeraInconsistencia});
    registry.add(Routine{pkg + "REGISTRA_INCONSISTENCIA", 5, 6, false, registraInconsistencia});
}

} // namespace engine::packages
