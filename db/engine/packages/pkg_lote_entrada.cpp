// ORVEK_PCP.PKG_LOTE_ENTRADA: what the database does with a production row
// (ORVEK_PCP.LOTE_ENTRADA, one row per labelled box) beyond plain DML.
//
// Cancellation. A box whose label could not be printed is deleted again by
// the label worker inside a block that sets V_CANCELANDO_IMPRESSAO to 1 and
// V_MOTIVO_NAO_IMPRESSAO to the reason. A BEFORE DELETE trigger on the table
// (db/schema/60_server_packages.sql) calls REGISTRA_EXCLUSAO for every row
// deleted, whatever the statement: while cancelling it keeps a copy of the
// row in ORVEK_PCP.LOTE_ENTRADA_CANCELAMENTO with the reason, user and time
// (so a cancelled label is never lost); otherwise it refuses the delete: a recorded box leaves production only
// through a reversal.
//
// Reversal (ESTORNA_LOTE_ENTRADA). The box stays, marked reversed; every
// reversal is a row of ORVEK_PCP.ESTORNO_LOTE_ENTRADA. When the plant works
// with the production approval workflow (ORVEK.CONFIG_ORVEK.UTILIZA_WF_PRODUCAO
// not 0) the row is a request waiting for approval (APROVA_ESTORNO /
// REPROVA_ESTORNO) and the box is marked only when it is approved.

#include "db/engine/backend.h"
#include "db/engine/packages/package_support.h"

#include <cstdio>

namespace engine::packages {

namespace {

constexpr const char *kPkg = "ORVEK_PCP.PKG_LOTE_ENTRADA.";
constexpr const char *kCancelando = "ORVEK_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO";
constexpr const char *kMotivo = "ORVEK_PCP.PKG_LOTE_ENTRADA.V_MOTIVO_NAO_IMPRESSAO";

// --- copy of a row as JSON text ------------------------------------------

void appendJsonString(std::string &out, const std::string &s)
{
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

void appendJsonValue(std::string &out, const Value &v)
{
    switch (v.type()) {
    case Type::Null:
        out += "null";
        break;
    case Type::Integer:
    case Type::Float:
        out += v.asText();
        break;
    case Type::Date:
        appendJsonString(out, formatDateTime(v.asDate()));
        break;
    case Type::Text:
        appendJsonString(out, v.asText());
        break;
    }
}

std::string rowsToJson(const Result &r)
{
    std::string out = "[";
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        out += i ? ",{" : "{";
        for (std::size_t c = 0; c < r.columns.size() && c < r.rows[i].size(); ++c) {
            if (c)
                out += ',';
            appendJsonString(out, r.columns[c].name);
            out += ':';
            appendJsonValue(out, r.rows[i][c]);
        }
        out += '}';
    }
    return out + "]";
}

// --- the delete hook --------------------------------------------------------

Value registraExclusao(Session &session, const std::vector<Value> &args)
{
    const std::int64_t id = requireInteger(args.at(0), codes::kExclusaoLote, "a etiqueta");
    const Binds bind{{"ID", Value::integer(id)}};
    const Result row = session.executeNested("SELECT * FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :ID", bind);
    const Value numeroCaixa = column(row, 0, "NUMERO_CAIXA");

    if (!isTrue(session.packageVariable(kCancelando))) {
        raise(codes::kExclusaoLote,
              "A etiqueta " + (numeroCaixa.isNull() ? idText(id) : numeroCaixa.asText()) +
                  " não pode ser excluída da produção. Para retirá-la da produção utilize o Estorno de Etiqueta.");
    }
    if (row.rows.empty())
        return {};

    // What hangs on the box goes with it through the table's foreign keys
    // (slaughter-lot links and second copies deleted; shelf slot, internal
    // labels and automatic-production record set free), so the copy keeps
    // the slaughter-lot links too.
    const Result lotes =
        session.executeNested("SELECT * FROM ORVEK_PCP.LOTE_ENTRADA_LOTE_ABATE WHERE ID_LOTE_ENTRADA = :ID", bind);
    const std::string dados =
        "{\"LOTE_ENTRADA\":" + rowsToJson(row) + ",\"LOTE_ENTRADA_LOTE_ABATE\":" + rowsToJson(lotes) + "}";

    session.executeNested(
        "INSERT INTO ORVEK_PCP.LOTE_ENTRADA_CANCELAMENTO (ID_LOTE_ENTRADA_CANCELAMENTO, ID_LOTE_ENTRADA, "
        "NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, ID_TABELA_PCP, ID_ITEM_TABELA_PCP, NOME_TERMINAL, MOTIVO, USUARIO, "
        "DATA_CANCELAMENTO, DADOS) VALUES (ORVEK_PCP.SQ_LOTE_ENTRADA_CANCELAMENTO.NEXTVAL, :ID, :NUMERO_CAIXA, "
        ":SEQUENCIAL_PRODUTO, :PESO, :ID_TABELA_PCP, :ID_ITEM_TABELA_PCP, :NOME_TERMINAL, :MOTIVO, :USUARIO, SYSDATE, "
        ":DADOS)",
        {{"ID", Value::integer(id)},
         {"NUMERO_CAIXA", numeroCaixa},
         {"SEQUENCIAL_PRODUTO", column(row, 0, "SEQUENCIAL_PRODUTO")},
         {"PESO", column(row, 0, "PESO")},
         {"ID_TABELA_PCP", column(row, 0, "ID_TABELA_PCP")},
         {"ID_ITEM_TABELA_PCP", column(row, 0, "ID_ITEM_TABELA_PCP")},
         {"NOME_TERMINAL", column(row, 0, "NOME_TERMINAL")},
         {"MOTIVO", session.packageVariable(kMotivo)},
         {"USUARIO", Value::text(session.user())},
         {"DADOS", Value::text(dados)}});
    return {};
}

// The trigger is the database's own (the schema scripts create it through
// this procedure): a row trigger that hands each deleted row to
// REGISTRA_EXCLUSAO. On a database file it is an SQLite trigger calling the
// function every engine session registers (a connection that is not an
// engine session lacks it, so it cannot delete boxes either); on a server,
// a trigger of the server that runs the same routine.
Value criaGatilhoExclusao(Session &session, const std::vector<Value> &)
{
    session.backend().createDeleteTrigger("ORVEK_PCP.TRG_LOTE_ENTRADA_EXCLUSAO", "ORVEK_PCP.LOTE_ENTRADA",
                                          std::string(kPkg) + "REGISTRA_EXCLUSAO", "ID_LOTE_ENTRADA");
    return {};
}

// --- reversal ------------------------------------------------------------------

struct Caixa {
    std::string numero;
};

Caixa caixaReversivel(Session &session, std::int64_t id)
{
    const Result r = session.executeNested("SELECT NUMERO_CAIXA, NVL(ESTORNO, 0), NVL(EXPEDIDO, 0) "
                                           "FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :ID",
                                           {{"ID", Value::integer(id)}});
    if (r.rows.empty())
        raise(codes::kEstorno, "Etiqueta " + idText(id) + " não encontrada na produção.");
    Caixa c;
    c.numero = r.rows[0][0].isNull() ? idText(id) : r.rows[0][0].asText();
    if (r.rows[0][1].asFloat() != 0)
        raise(codes::kEstorno, "A Etiqueta " + c.numero + " já passou pelo Estorno!");
    if (r.rows[0][2].asFloat() != 0)
        raise(codes::kEstorno, "A Etiqueta " + c.numero + " já foi Expedida!");
    return c;
}

// The workflow applies unless the configuration says 0: a missing row or
// an empty value count as "with approval", as the station shows it.
bool usaWorkflow(Session &session)
{
    const Result r = session.executeNested("SELECT UTILIZA_WF_PRODUCAO FROM ORVEK.CONFIG_ORVEK");
    if (r.rows.empty() || r.rows[0][0].isNull())
        return true;
    return r.rows[0][0].asFloat() != 0;
}

// Takes the box out of production: reversed with its reason, who asked and
// when it took effect; cancelled (the station refuses a cancelled label a
// second time); no longer counted as produced (the order's produced
// quantity and the "last box of the product" look at PRODUCAO = 1); off its
// shelf slot and off its pallet, whose count and new label must no longer
// include it (the reversal row keeps the pallet it was on).
void marcaEstorno(Session &session, std::int64_t idEstorno, std::int64_t idLote, std::int64_t motivo,
                  const std::string &usuario)
{
    const Binds lote{{"ID", Value::integer(idLote)}};
    session.executeNested("UPDATE ORVEK_PCP.ESTORNO_LOTE_ENTRADA SET ID_PALLET = "
                          "(SELECT ID_PALLET FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :LOTE) "
                          "WHERE ID_ESTORNO_LOTE_ENTRADA = :ID",
                          {{"LOTE", Value::integer(idLote)}, {"ID", Value::integer(idEstorno)}});
    session.executeNested(
        "UPDATE ORVEK_PCP.LOTE_ENTRADA SET ESTORNO = 1, CANCELADO = 1, PRODUCAO = 0, ID_PALLET = NULL, "
        "ID_MOTIVO_ESTORNO = :MOTIVO, USUARIO_ESTORNO = :USUARIO, DATA_ESTORNO = SYSDATE "
        "WHERE ID_LOTE_ENTRADA = :ID",
        {{"MOTIVO", Value::integer(motivo)}, {"USUARIO", Value::text(usuario)}, {"ID", Value::integer(idLote)}});
    session.executeNested("UPDATE ORVEK_PCP.ITEM_PRATELEIRA SET ID_LOTE_ENTRADA = NULL WHERE ID_LOTE_ENTRADA = :ID",
                          lote);
}

Value estornaLoteEntrada(Session &session, const std::vector<Value> &args)
{
    const std::int64_t id = requireInteger(args.at(0), codes::kEstorno, "a etiqueta a estornar");
    const Caixa caixa = caixaReversivel(session, id);
    const auto motivo = optionalInteger(args.at(1), codes::kEstorno, "o motivo do estorno");
    if (!motivo)
        raise(codes::kEstorno, "É necessário informar o motivo do Estorno!");
    if (!exists(session, "SELECT 1 FROM ORVEK_PCP.MOTIVO_ESTORNO_PRODUCAO WHERE ID_MOTIVO_ESTORNO = :ID",
                {{"ID", Value::integer(*motivo)}}))
        raise(codes::kEstorno, "O Motivo de Estorno informado(" + idText(*motivo) + ") não foi encontrado!");

    const bool workflow = usaWorkflow(session);
    if (workflow &&
        exists(session, "SELECT 1 FROM ORVEK_PCP.ESTORNO_LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :ID AND SITUACAO = 'P'",
               {{"ID", Value::integer(id)}}))
        raise(codes::kAprovacao, "A Etiqueta " + caixa.numero + " já possui estorno aguardando aprovação!");

    const std::int64_t idEstorno =
        scalar(session, "SELECT ORVEK_PCP.SQ_ESTORNO_LOTE_ENTRADA.NEXTVAL FROM DUAL").asInteger();
    session.executeNested(
        "INSERT INTO ORVEK_PCP.ESTORNO_LOTE_ENTRADA (ID_ESTORNO_LOTE_ENTRADA, ID_LOTE_ENTRADA, ID_MOTIVO_ESTORNO, "
        "USUARIO_SOLICITACAO, DATA_SOLICITACAO, SITUACAO) "
        "VALUES (:ID_ESTORNO, :ID, :MOTIVO, :USUARIO, SYSDATE, :SITUACAO)",
        {{"ID_ESTORNO", Value::integer(idEstorno)},
         {"ID", Value::integer(id)},
         {"MOTIVO", Value::integer(*motivo)},
         {"USUARIO", Value::text(session.user())},
         {"SITUACAO", Value::text(workflow ? "P" : "E")}});
    if (!workflow)
        marcaEstorno(session, idEstorno, id, *motivo, session.user());
    return {};
}

struct Solicitacao {
    std::int64_t idLote = 0;
    std::int64_t motivo = 0;
    std::string usuario;
};

Solicitacao solicitacaoPendente(Session &session, std::int64_t id)
{
    const Result r = session.executeNested("SELECT ID_LOTE_ENTRADA, USUARIO_SOLICITACAO, SITUACAO, ID_MOTIVO_ESTORNO "
                                           "FROM ORVEK_PCP.ESTORNO_LOTE_ENTRADA WHERE ID_ESTORNO_LOTE_ENTRADA = :ID",
                                           {{"ID", Value::integer(id)}});
    if (r.rows.empty())
        raise(codes::kAprovacao, "Solicitação de estorno " + idText(id) + " não encontrada.");
    if (r.rows[0][2].isNull() || r.rows[0][2].asText() != "P")
        raise(codes::kAprovacao, "A solicitação de estorno " + idText(id) + " não está aguardando aprovação.");
    Solicitacao s;
    s.idLote = r.rows[0][0].asInteger();
    s.usuario = r.rows[0][1].isNull() ? std::string() : r.rows[0][1].asText();
    s.motivo = r.rows[0][3].asInteger();
    // An approval is a second person's decision.
    if (s.usuario == session.user())
        raise(codes::kAprovacao, "O estorno deve ser aprovado por outro usuário que não o solicitante.");
    return s;
}

void decide(Session &session, std::int64_t id, const char *situacao)
{
    session.executeNested(
        "UPDATE ORVEK_PCP.ESTORNO_LOTE_ENTRADA SET SITUACAO = :SITUACAO, "
        "USUARIO_APROVACAO = :USUARIO, DATA_APROVACAO = SYSDATE WHERE ID_ESTORNO_LOTE_ENTRADA = :ID",
        {{"SITUACAO", Value::text(situacao)}, {"USUARIO", Value::text(session.user())}, {"ID", Value::integer(id)}});
}

Value aprovaEstorno(Session &session, const std::vector<Value> &args)
{
    const std::int64_t id = requireInteger(args.at(0), codes::kAprovacao, "a solicitação de estorno");
    const Solicitacao s = solicitacaoPendente(session, id);
    caixaReversivel(session, s.idLote);
    decide(session, id, "A");
    marcaEstorno(session, id, s.idLote, s.motivo, s.usuario);
    return {};
}

Value reprovaEstorno(Session &session, const std::vector<Value> &args)
{
    const std::int64_t id = requireInteger(args.at(0), codes::kAprovacao, "a solicitação de estorno");
    solicitacaoPendente(session, id);
    decide(session, id, "R");
    return {};
}

// --- manufacturing processes -------------------------------------------------

// A box made in a process step of a line with sibling processes records
// which process outputs it came from (ORVEK_PCP.SAIDA_PRODUCAO_PROCESSOS).
// Reversing the box undoes those links, so the process balance shows the
// material as not yet processed again.
Value apagarProcessosFabricacao(Session &session, const std::vector<Value> &args)
{
    const std::int64_t id = requireInteger(args.at(0), codes::kProcessos, "a etiqueta");
    if (!exists(session, "SELECT 1 FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :ID",
                {{"ID", Value::integer(id)}}))
        raise(codes::kProcessos, "Etiqueta " + idText(id) + " não encontrada na produção.");
    session.executeNested("DELETE FROM ORVEK_PCP.SAIDA_PRODUCAO_PROCESSOS WHERE ID_LOTE_ENTRADA = :ID",
                          {{"ID", Value::integer(id)}});
    return {};
}

} // namespace

void registerPkgLoteEntrada(Registry &registry)
{
    const std::string pkg = kPkg;
    registry.add(PackageVariable{kCancelando, Value::integer(0)});
    registry.add(PackageVariable{kMotivo, Value::null(), Type::Text});
    registry.add(Routine{pkg + "REGISTRA_EXCLUSAO", 1, 1, true, registraExclusao});
    registry.add(
        Routine{pkg + "CRIA_GATILHO_EXCLUSAO", 0, 0, false, criaGatilhoExclusao, Routine::Access::Administers});
    registry.add(Routine{pkg + "ESTORNA_LOTE_ENTRADA", 2, 2, false, estornaLoteEntrada});
    registry.add(Routine{pkg + "APROVA_ESTORNO", 1, 1, false, aprovaEstorno});
    registry.add(Routine{pkg + "REPROVA_ESTORNO", 1, 1, false, reprovaEstorno});
    registry.add(Routine{pkg + "APAGAR_PROCESSOS_FABRICACAO", 1, 1, false, apagarProcessosFabricacao});
}

} // namespace engine::packages
