#pragma once

// Shared pieces of the plant's server-side packages: how a routine reads its
// arguments, runs its own statements and reports an application error.
// Internal to db/engine/packages.

#include "db/engine/engine.h"
#include "db/engine/registry.h"
#include "db/engine/text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::packages {

// Application error numbers, one range per package, so a support call can
// tell from the number alone which routine refused.
namespace codes {
inline constexpr int kEmpresa = 20001;        // ORVEK.PKG_ORVEK
inline constexpr int kPermissao = 20005;      // ORVEK.PERMISSAO_EMPRESA
inline constexpr int kInconsistencia = 20010; // ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL
inline constexpr int kLayout = 20020;         // ORVEK_VEN.PKG_LAYOUT_EXP
inline constexpr int kBalanca = 20030;        // ORVEK_PCP.PKG_PARAMETRO_BALANCA_ITEM
inline constexpr int kOrdem = 20040;          // order status and closing
inline constexpr int kTurno = 20045;          // ORVEK_PCP.PKG_LINHA_PRODUCAO
inline constexpr int kPesoBruto = 20050;      // ORVEK_VEN.PESO_BRUTO_PRODUTO
inline constexpr int kExclusaoLote = 20101;   // deleting a production row outside a cancellation
inline constexpr int kEstorno = 20102;        // reversal
inline constexpr int kAprovacao = 20103;      // reversal approval workflow
inline constexpr int kProcessos = 20104;      // APAGAR_PROCESSOS_FABRICACAO
inline constexpr int kPallet = 20120;         // ORVEK_PCP.PKG_PALLET
} // namespace codes

// Throws the application error "ORA-<code>: <text>" (text in Portuguese, for
// the operator: the error translation shows it as it stands).
[[noreturn]] void raise(int code, const std::string &text);

// The argument as a whole number. NULL, a fraction or a text that is not a
// number is refused with `code` and a sentence that names the argument.
std::int64_t requireInteger(const Value &v, int code, const std::string &what);
std::optional<std::int64_t> optionalInteger(const Value &v, int code, const std::string &what);
// The argument as a number (NULL or text that is not a number refused).
double requireNumber(const Value &v, int code, const std::string &what);
std::optional<double> optionalNumber(const Value &v, int code, const std::string &what);
// Trimmed text, or nullopt for NULL / blank.
std::optional<std::string> optionalText(const Value &v);

// "12" for whole numbers, "12.5" otherwise: ids in messages.
std::string idText(std::int64_t id);

// First column of the first row, NULL when there is no row.
Value scalar(Session &session, const std::string &sql, const Binds &binds = {});
// The statement returned at least one row.
bool exists(Session &session, const std::string &sql, const Binds &binds = {});

// Value of a column of a result row by its reported name (NULL when absent).
Value column(const Result &result, std::size_t row, const std::string &name);

bool isTrue(const Value &v); // a database switch: the number 1

// Registration of each package (one .cpp each).
void registerPkgOrvek(Registry &registry);
void registerPkgErro(Registry &registry);
void registerPkgInconsistencia(Registry &registry);
void registerPkgCadastros(Registry &registry); // layouts, scale items
void registerPkgOrdem(Registry &registry);     // order status, shifts, closing
void registerPesoBruto(Registry &registry);
void registerPkgLoteEntrada(Registry &registry);
void registerPkgPallet(Registry &registry);

} // namespace engine::packages
