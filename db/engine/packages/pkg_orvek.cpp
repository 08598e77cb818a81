// ORVEK.PKG_ORVEK (the session's company context), ORVEK.SET_NLS_PARAMETERS
// and ORVEK.PERMISSAO_EMPRESA (which companies a user may work for).

#include "db/engine/packages/package_support.h"

namespace engine::packages {

namespace {

constexpr const char *kEmpresaVar = "ORVEK.PKG_ORVEK.V_EMPRESA";

// Company 0 is the context "every company" (the ERP shows it as "<Todas>");
// any other code must be a registered company, so that the views that filter
// by the context never silently show nothing.
Value setEmpresa(Session &session, const std::vector<Value> &args)
{
    const std::int64_t codigo = requireInteger(args.at(0), codes::kEmpresa, "o código da empresa");
    if (codigo < 0)
        raise(codes::kEmpresa, "Código de empresa inválido: " + idText(codigo) + ".");
    if (codigo > 0 && !exists(session, "SELECT 1 FROM ORVEK_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO",
                              {{"CODIGO", Value::integer(codigo)}}))
        raise(codes::kEmpresa, "Empresa " + idText(codigo) + " não cadastrada.");
    session.setPackageVariable(kEmpresaVar, Value::integer(codigo));
    return {};
}

Value getEmpresa(Session &session, const std::vector<Value> &)
{
    return session.packageVariable(kEmpresaVar);
}

// The plant's Oracle sets the session's language and formats here. The
// embedded engine has one fixed set (dates as day numbers, "." as decimal
// point in TO_CHAR unless the call says otherwise), so there is nothing to set.
Value setNlsParameters(Session &, const std::vector<Value> &)
{
    return {};
}

// PERMISSAO_EMPRESA(company) for the session user, or (user, company):
// 1 when ORVEK.USUARIO_EMPRESA grants the company to the user, else 0.
Value permissaoEmpresa(Session &session, const std::vector<Value> &args)
{
    std::string usuario = session.user();
    const Value *empresaArg = &args.at(0);
    if (args.size() == 2) {
        const auto named = optionalText(args.at(0));
        if (!named)
            raise(codes::kPermissao, "É necessário informar o usuário.");
        usuario = *named;
        empresaArg = &args.at(1);
    }
    const std::int64_t codigo = requireInteger(*empresaArg, codes::kPermissao, "o código da empresa");
    const bool permitido = exists(session,
                                  "SELECT 1 FROM ORVEK.USUARIO_EMPRESA "
                                  "WHERE UPPER(TRIM(USUARIO)) = UPPER(TRIM(:USUARIO)) AND CODIGO_EMPRESA = :CODIGO",
                                  {{"USUARIO", Value::text(usuario)}, {"CODIGO", Value::integer(codigo)}});
    return Value::integer(permitido ? 1 : 0);
}

} // namespace

void registerPkgOrvek(Registry &registry)
{
    registry.add(PackageVariable{kEmpresaVar, Value::null()});
    registry.add(Routine{"ORVEK.PKG_ORVEK.SET_EMPRESA", 1, 1, false, setEmpresa, Routine::Access::Reads});
    registry.add(Routine{"ORVEK.PKG_ORVEK.GET_EMPRESA", 0, 0, true, getEmpresa, Routine::Access::Reads});
    registry.add(Routine{"ORVEK.SET_NLS_PARAMETERS", 0, 0, false, setNlsParameters, Routine::Access::Reads});
    registry.add(Routine{"ORVEK.PERMISSAO_EMPRESA", 1, 2, true, permissaoEmpresa, Routine::Access::Reads});
}

} // namespace engine::packages
