#pragma once

// The statements of the production lots (the lots a user may use, a lot's
// parameters, the rights to change it, the order item's lot) and of the
// slaughter lots (whether the destination asks for them, the order's raw
// material, the last box's lots, the lots of a recorded box).

#include "station/core/consulta.h"

#include <QString>

#include <optional>
#include <vector>

namespace station::core::consultas {

// ---------------------------------------------------------------- production lots

// A lot the user may use (Q_BuscaLote, Q_BuscaLoteOP).
struct LoteUsuario {
    QString NUMERO_LOTE;
    QString DESCRICAO;
    QString OPERACAO;
};
// The lots of an operation: the station's operation on a generic order.
std::optional<LoteUsuario> LoteDaOperacao(qint64 codigoEmpresa, const QString &origem, const QString &operacao,
                                          const QString &usuario);
// The lot of one order item.
std::optional<LoteUsuario> LoteDoItem(qint64 codigoEmpresa, const QString &origem, const db::Value &idTabelaPcp,
                                      const db::Value &idItemTabelaPcp, const QString &usuario);

// A lot's parameters by its number (Q_ParametroLote).
struct ParametroLote {
    double ID_PARAMETRO_LOTE = 0;
    QString DESCRICAO;
    bool VALIDA_PESO = false;
    QString OPERACAO_LOTE;
    double VALIDA_QTDE_PECA = 0;
    double SOBRA_PRODUCAO = 0;
    bool RETORNO_MATERIA_PRIMA = false;
};
std::optional<ParametroLote> ParametroDoLote(qint64 codigoEmpresa, qint64 numeroLote);

// A lot the operator typed in the lot dialog: of the station's kind of
// production and operation, assigned to the session's user.
struct LoteDigitado {
    double ID_PARAMETRO_LOTE = 0;
    QString DESCRICAO;
    double VALIDA_QTDE_PECA = 0;
    QString NUMERO_LOTE;
    bool VALIDA_PESO = false;
};
std::optional<LoteDigitado> LoteDoDialogo(qint64 codigoEmpresa, qint64 numeroLote, const QString &origem,
                                          const QString &operacao);
// The lot dialog's search: the lots of the operation the user may use.
struct PesquisaLote {
    QString sql;
    Binds binds;
};
PesquisaLote PesquisaLotes(qint64 codigoEmpresa, const QString &origem, const QString &operacao,
                           const QString &usuario);

// Whether a lot is assigned to a user (Q_ValidaLote).
bool LoteDoUsuario(const QString &usuario, double idParametroLote);

// The session user's rights on lots and reprints (Q_Funcionario).
struct Funcionario {
    double PERMITE_REIMPRESSAO_ETIQUETAS = 0;
    double PERMITE_ALTERAR_LOTE_IMP_EQTA = 0;
    double SOLICITA_SENHA_ALTERA_LOTE = 0;
};
std::optional<Funcionario> FuncionarioDaSessao();
// Whether another user (a release login's) may change lots.
bool FuncionarioAlteraLote(const QString &usuario);

// The definitive change: the order item's lot.
void AlteraLoteDoItem(double idParametroLote, double idTabelaPcp, const db::Value &sequencialProduto);

// ---------------------------------------------------------------- slaughter lots

// Whether the destination of a sales order (or, without one, the domestic
// market's) asks for the slaughter lots on the label.
bool DestinoExigeLoteAbate(const db::Value &idOrdemVenda);

// A slaughter lot of the order's raw material (Q_LoteAbateOrdemProducao);
// sequencia 0 gives all of them.
struct LoteAbateOrdem {
    db::Value NUMERO_LOTE;
    db::Value ID_LOTE_ABATE;
};
std::vector<LoteAbateOrdem> LotesAbateDaOrdem(double idTabelaPcp, const db::Value &sequencia);

// The slaughter lots of the last box of a product in an order (Q_UltimoLoteInformado).
struct LoteAbateInformado {
    db::Value NUMERO_LOTE;
    db::Value ID_LOTE_ABATE;
    db::Value SEQUENCIA;
    db::Value QUANTIDADE_PECA;
};
std::vector<LoteAbateInformado> UltimosLotesInformados(const db::Value &codigoProduto, double idTabelaPcp);

// The slaughter lots of a recorded box, newest row first (Q_ResumoLote, a
// dataset the window shows; parameter :ID_LOTE_ENTRADA).
QString SqlResumoLote();

} // namespace station::core::consultas
