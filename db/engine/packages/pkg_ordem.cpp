// Production-order status for the station's order searches and the closing
// of an order:
//   ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP / SITUACAO_HISTORICO
//   ORVEK_PCP.PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO
//   ORVEK_PCP.PKG_TABELA_PCP.ENCERRA_ORDEM_PRODUCAO
//
// Production control keeps an hours history per order
// (ORVEK_PCP.HISTORICO_HORAS_TABELA_PCP): a row is opened when the order
// starts or changes state and closed (DATA_FIM) when that period ends. The
// situations "A" (in progress) and "S" count as producing.

#include "db/engine/packages/package_support.h"

#include <cmath>

namespace engine::packages {

namespace {

struct Ordem {
    std::string situacao;
    bool encerrada = false;
};

Ordem ordem(Session &session, std::int64_t id)
{
    const Result r = session.executeNested("SELECT SITUACAO, DATA_ENCERRAMENTO FROM ORVEK_PCP.TABELA_PCP "
                                           "WHERE ID_TABELA_PCP = :ID",
                                           {{"ID", Value::integer(id)}});
    if (r.rows.empty())
        raise(codes::kOrdem, "Ordem de Produção " + idText(id) + " não cadastrada.");
    Ordem o;
    o.situacao = r.rows[0][0].isNull() ? std::string() : r.rows[0][0].asText();
    o.encerrada = !r.rows[0][1].isNull() || o.situacao == "C";
    return o;
}

struct Historico {
    bool existe = false;
    std::string situacao;
    bool aberto = false;
};

// The order's latest hours-history row: the most recent start, the highest
// id among rows that started at the same moment.
Historico ultimoHistorico(Session &session, std::int64_t id)
{
    const Result r = session.executeNested("SELECT SITUACAO, DATA_FIM FROM ORVEK_PCP.HISTORICO_HORAS_TABELA_PCP "
                                           "WHERE ID_TABELA_PCP = :ID "
                                           "ORDER BY DATA_INICIO DESC, ID_HISTORICO_HORAS_TABELA_PCP DESC "
                                           "FETCH FIRST 1 ROWS ONLY",
                                           {{"ID", Value::integer(id)}});
    Historico h;
    if (r.rows.empty())
        return h;
    h.existe = true;
    h.situacao = r.rows[0][0].isNull() ? std::string() : r.rows[0][0].asText();
    h.aberto = r.rows[0][1].isNull();
    return h;
}

// "Encerrada" (order closed), "Não Iniciada" (no hours yet), "Iniciada"
// (open period in "A" or "S"), "Parada" (open period in any other
// situation), "Interrompida" (every period closed).
Value situacaoTabelaPcp(Session &session, const std::vector<Value> &args)
{
    const std::int64_t id = requireInteger(args.at(0), codes::kOrdem, "a Ordem de Produção");
    if (ordem(session, id).encerrada)
        return Value::text("Encerrada");
    const Historico h = ultimoHistorico(session, id);
    if (!h.existe)
        return Value::text("Não Iniciada");
    if (!h.aberto)
        return Value::text("Interrompida");
    return Value::text(h.situacao == "A" || h.situacao == "S" ? "Iniciada" : "Parada");
}

// The situation letter of the order's latest hours-history row; NULL when
// the order has none.
Value situacaoHistorico(Session &session, const std::vector<Value> &args)
{
    const std::int64_t id = requireInteger(args.at(0), codes::kOrdem, "a Ordem de Produção");
    ordem(session, id);
    const Historico h = ultimoHistorico(session, id);
    return h.existe ? Value::text(h.situacao) : Value::null();
}

// "HH24:MI" -> minutes since midnight; -1 when it is not a time of day.
int minutos(const Value &v)
{
    if (v.isNull())
        return -1;
    const std::string t = v.asText();
    const auto colon = t.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 2 || t.size() - colon - 1 != 2)
        return -1;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i != colon && (t[i] < '0' || t[i] > '9'))
            return -1;
    }
    const int h = std::stoi(t.substr(0, colon));
    const int m = std::stoi(t.substr(colon + 1));
    if (h > 23 || m > 59)
        return -1;
    return h * 60 + m;
}

// VISUALIZAOPTURNO(order, line, kind): 1 when the order may be produced on
// the line now. A line without shifts produces at any time; a line with
// shifts (ORVEK_PCP.LINHA_PRODUCAO_TURNO, active ones) only inside one of
// them, 0 otherwise. A shift whose end is before its start runs past
// midnight. The kind "I" (label issue) is the only check the station asks for.
Value visualizaOpTurno(Session &session, const std::vector<Value> &args)
{
    const std::int64_t idOrdem = requireInteger(args.at(0), codes::kTurno, "a Ordem de Produção");
    const std::int64_t idLinha = requireInteger(args.at(1), codes::kTurno, "a linha de produção");
    const auto tipo = args.size() > 2 ? optionalText(args[2]) : std::optional<std::string>("I");
    if (!tipo || *tipo != "I")
        raise(codes::kTurno, "Tipo de visualização de turno inválido: \"" + tipo.value_or("") + "\".");
    ordem(session, idOrdem);

    const Result turnos = session.executeNested("SELECT ID_LINHA_PRODUCAO_TURNO, HORA_INICIO, HORA_FIM "
                                                "FROM ORVEK_PCP.LINHA_PRODUCAO_TURNO "
                                                "WHERE ID_LINHA_PRODUCAO = :LINHA AND NVL(ATIVO, 1) = 1",
                                                {{"LINHA", Value::integer(idLinha)}});
    if (turnos.rows.empty())
        return Value::integer(1);

    const double agora = session.now();
    const int minuto = static_cast<int>(std::floor((agora - std::floor(agora)) * 1440.0 + 1e-6)) % 1440;
    for (const auto &t : turnos.rows) {
        const int inicio = minutos(t[1]);
        const int fim = minutos(t[2]);
        if (inicio < 0 || fim < 0)
            raise(codes::kTurno,
                  "Turno " + t[0].asText() + " da linha " + idText(idLinha) + " com horário inválido (use HH24:MI).");
        const bool dentro = inicio == fim  ? true
                            : inicio < fim ? (minuto >= inicio && minuto < fim)
                                           : (minuto >= inicio || minuto < fim);
        if (dentro)
            return Value::integer(1);
    }
    return Value::integer(0);
}

// Closes an active order once every one of its items is concluded ("C"):
// the order becomes "C" with its closing date, and its open hours period
// ends now. An order without items, with an item still open, or not active
// is left as it is; the station asks after every weighing.
Value encerraOrdemProducao(Session &session, const std::vector<Value> &args)
{
    const std::int64_t id = requireInteger(args.at(0), codes::kOrdem, "a Ordem de Produção");
    const Ordem o = ordem(session, id);
    if (o.situacao != "A" || o.encerrada)
        return {};
    const Binds bind{{"ID", Value::integer(id)}};
    const Result r = session.executeNested("SELECT COUNT(1), SUM(CASE WHEN NVL(SITUACAO, ' ') = 'C' THEN 0 ELSE 1 END) "
                                           "FROM ORVEK_PCP.ITEM_TABELA_PCP WHERE ID_TABELA_PCP = :ID",
                                           bind);
    const std::int64_t itens = r.rows.empty() ? 0 : r.rows[0][0].asInteger();
    const std::int64_t abertos = r.rows.empty() ? 0 : r.rows[0][1].asInteger();
    if (itens == 0 || abertos > 0)
        return {};
    session.executeNested("UPDATE ORVEK_PCP.TABELA_PCP SET SITUACAO = 'C', DATA_ENCERRAMENTO = SYSDATE "
                          "WHERE ID_TABELA_PCP = :ID",
                          bind);
    session.executeNested("UPDATE ORVEK_PCP.HISTORICO_HORAS_TABELA_PCP SET DATA_FIM = SYSDATE "
                          "WHERE ID_TABELA_PCP = :ID AND DATA_FIM IS NULL",
                          bind);
    return {};
}

} // namespace

void registerPkgOrdem(Registry &registry)
{
    const std::string historico = "ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.";
    registry.add(
        Routine{historico + "SITUACAO_TABELA_PCP", 1, 1, true, situacaoTabelaPcp, Routine::Access::Reads, Type::Text});
    registry.add(
        Routine{historico + "SITUACAO_HISTORICO", 1, 1, true, situacaoHistorico, Routine::Access::Reads, Type::Text});
    registry.add(
        Routine{"ORVEK_PCP.PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO", 2, 3, true, visualizaOpTurno, Routine::Access::Reads});
    registry.add(Routine{"ORVEK_PCP.PKG_TABELA_PCP.ENCERRA_ORDEM_PRODUCAO", 1, 1, false, encerraOrdemProducao});
}

} // namespace engine::packages
