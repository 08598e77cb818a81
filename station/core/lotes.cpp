/*
 * Lotes keeps the production lot shown for the box (its number and description, announced by
 * loteMudou) and the lot parameters that go with it, read either for the order item or for the
 * operation. It also checks whether the session's employee may change the lot, and keeps an
 * in-memory list of slaughter lots whose pieces drive the entry's piece count. The line's company
 * and the entry are reached through the Estacao model. For the list, CarregaLotesAbateOrdem
 * recreates it, PreparaLotesAbate may prefill it, LinhaSelecionada records a row's pieces, and
 * AntesDeGravarLinha validates the row and adjusts the count.
 */
#include "station/core/lotes.h"

#include "station/core/entrada.h"
#include "station/core/estacao.h"
#include "station/core/texto.h"

#include "session/u_orvek.h"

#include <algorithm>

namespace station::core {

namespace {

// The list's column names, used both to define its fields and to read or write them by name.
const QString kSequencia = QStringLiteral("SEQUENCIA");
const QString kPecas = QStringLiteral("QUANTIDADE_PECA");
const QString kIdLote = QStringLiteral("ID_LOTE_ABATE");
const QString kNumeroLote = QStringLiteral("NUMERO_LOTE");

// A lot number as typed or shown: digits only, else none.
std::optional<qint64> NumeroLote(const QString &texto)
{
    // The text is trimmed first, so " 12 " gives 12, while "12a" or an empty text gives no number.
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// A row being edited or appended is not yet posted, so callers count the list as having a row even
// when IsEmpty says otherwise.
bool Editando(const db::Query &q)
{
    return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

} // namespace

// The slaughter-lot list exists only in memory with these four integer fields. The summary's
// statement is set once here and its parameter is bound on each AbreResumoLote.
Lotes::Lotes(Estacao &estacao) : m_estacao(estacao)
{
    // The list is never written to the database: the label issue hands its
    // rows to the label worker, which records them per box.
    Q_LoteAbate.AddField(kNumeroLote, db::Type::Integer);
    Q_LoteAbate.AddField(kIdLote, db::Type::Integer);
    Q_LoteAbate.AddField(kPecas, db::Type::Integer);
    Q_LoteAbate.AddField(kSequencia, db::Type::Integer);
    Q_ResumoLote.SQL.setText(consultas::SqlResumoLote());
}

Lotes::~Lotes() = default;

// The company of the current line, so it follows every setContexto.
qint64 Lotes::empresa() const
{
    return m_estacao.contexto().linha.CODIGO_EMPRESA;
}

// ---------------------------------------------------------------- the lot shown

void Lotes::setNumeroLote(const QString &numero)
{
    // The number and the description are set separately, so this leaves the description as it was.
    m_lote.numero = numero;
    Q_EMIT loteMudou();
}

void Lotes::setDescricaoLote(const QString &descricao)
{
    m_lote.descricao = descricao;
    Q_EMIT loteMudou();
}

void Lotes::LimpaLote()
{
    // Clears the number and the description together, with a single signal.
    m_lote = {};
    Q_EMIT loteMudou();
}

// ---------------------------------------------------------------- the lot of the item

bool Lotes::BuscaLote(const ChaveLote &chave)
{
    // The operator's own lot stays until he gives it back.
    if (gerandoCaixaEmLoteEspecificadoPeloUsuario)
        return false;

    // A programmed order carries its lot in the item; a generic one produces
    // under the operation's lot.
    const QVariant programacao =
        session::BuscaValor(QStringLiteral("ORVEK_PCP.TABELA_PCP"), QStringLiteral("DATA_PROGRAMACAO"),
                            QStringLiteral("ID_TABELA_PCP"), chave.idTabelaPcp);
    // An item lot is used only when the order has a programming date and the product is in the
    // item; otherwise the operation's lot is read.
    const bool programada = programacao.isValid() && !programacao.isNull();
    const QString usuario = session::UsuarioBanco();
    const std::optional<consultas::LoteUsuario> lote =
        programada && chave.produtoNoItem
            ? consultas::LoteDoItem(empresa(), chave.origem, chave.idTabelaPcpItem, chave.idItemTabelaPcp, usuario)
            : consultas::LoteDaOperacao(empresa(), chave.origem, chave.operacao, usuario);

    // Cleared when no lot is found, so the operation of an earlier box does not stay behind.
    operacao_lote = lote ? lote->OPERACAO.toUpper() : QString();
    if (!lote) {
        setNumeroLote(QString());
        m_estacao.operador().MensagemDetalhe(
            trEstacao("Lote não cadastrado nos lotes de produção para este tipo de operação ou usuário sem "
                      "permissão para o mesmo!"),
            std::nullopt);
        return false;
    }
    // Both fields are set before a single loteMudou, instead of one signal per setter.
    m_lote.numero = lote->NUMERO_LOTE;
    m_lote.descricao = lote->DESCRICAO;
    Q_EMIT loteMudou();
    // True only when the lot was found and its parameter was read too.
    return CarregaParametroLote();
}

bool Lotes::CarregaParametroLote()
{
    // An empty lot or lot "0" counts as no lot and shows no message. A non-numeric number reaches
    // the "Lote inválido!" message, with parametro reset.
    const QString numero = m_lote.numero.trimmed();
    if (numero.isEmpty() || numero == QLatin1String("0"))
        return false;
    const std::optional<qint64> n = NumeroLote(numero);
    parametro = n ? consultas::ParametroDoLote(empresa(), *n) : std::nullopt;
    if (!parametro) {
        m_estacao.operador().MensagemOk(trEstacao("Lote inválido!"), 15, Operador::Cor::Vermelho);
        return false;
    }
    parametro_lote = parametro->ID_PARAMETRO_LOTE;
    valida_qtde_peca = parametro->VALIDA_QTDE_PECA;
    operacao_lote = parametro->OPERACAO_LOTE.toUpper();
    setDescricaoLote(parametro->DESCRICAO);
    return true;
}

const std::optional<consultas::ParametroLote> &Lotes::ReleParametroLote()
{
    // A number that is not digits looks up lot 0. The returned reference is the member, so it
    // holds only until the next read.
    parametro = consultas::ParametroDoLote(empresa(), NumeroLote(m_lote.numero).value_or(0));
    return parametro;
}

void Lotes::AplicaLoteDoItem(const DetalhesProduto &item)
{
    if (item.ID_PARAMETRO_LOTE.isNull() || gerandoCaixaEmLoteEspecificadoPeloUsuario)
        return;
    // A lot the operator chose himself is kept: the item's lot applies only when the item has a
    // lot parameter.
    parametro_lote = item.ID_PARAMETRO_LOTE.asFloat();
    operacao_lote = item.OPERACAO_LOTE;
    setNumeroLote(item.NUMERO_LOTE);
    // The description is found by lot number, limited to the line's company by the extra
    // condition.
    const QVariant descricao = session::BuscaValor(
        QStringLiteral("ORVEK_PCP.PARAMETRO_LOTE"), QStringLiteral("DESCRICAO"), QStringLiteral("NUMERO_LOTE"),
        item.NUMERO_LOTE, QStringLiteral(" codigo_empresa = ") + QString::number(empresa()));
    // A missing or empty description stops the whole calling sequence, but the number and
    // parametro_lote have already been replaced by the item's.
    if (descricao.isNull() || descricao.toString().isEmpty()) {
        m_estacao.operador().MensagemPadrao(trEstacao("Parametro Lote Inválido!") + QLatin1Char('\n') +
                                                trEstacao("Verifique se a Descrição esta informada no Lote: ") +
                                                item.NUMERO_LOTE,
                                            18, true);
        throw env::SilentAbort();
    }
    setDescricaoLote(descricao.toString());
}

// ---------------------------------------------------------------- the lot button

Lotes::Direito Lotes::DireitoAlterarLote()
{
    // Four outcomes: no employee for the session gives Nenhum with no message, a zero right gives
    // Negado after the message, SOLICITA_SENHA_ALTERA_LOTE 1 gives Liberacao, and anything else
    // gives Permitido.
    const std::optional<consultas::Funcionario> f = consultas::FuncionarioDaSessao();
    if (!f)
        return Direito::Nenhum;
    if (f->PERMITE_ALTERAR_LOTE_IMP_EQTA == 0) {
        SemPermissao(session::UsuarioBanco());
        return Direito::Negado;
    }
    return f->SOLICITA_SENHA_ALTERA_LOTE == 1 ? Direito::Liberacao : Direito::Permitido;
}

bool Lotes::LiberacaoAlteraLote(const QString &usuario)
{
    // `usuario` is the user who releases the change, and he is the one named in the refusal.
    if (consultas::FuncionarioAlteraLote(usuario))
        return true;
    SemPermissao(usuario);
    return false;
}

void Lotes::SemPermissao(const QString &usuario)
{
    m_estacao.operador().MensagemPadrao(trEstacao("O usuário ") + QLatin1Char('"') + usuario + QLatin1Char('"') +
                                            trEstacao(" não possui permissão para alterar o lote!"),
                                        13, false);
}

bool Lotes::LoteConfirmadoPermitido()
{
    // Checks the lot parameter now held (parametro_lote) against the session's user.
    if (consultas::LoteDoUsuario(session::UsuarioBanco(), parametro_lote))
        return true;
    m_estacao.operador().MensagemDetalhe(
        trEstacao("Lote inexistente ou não permitido para o usuário! Verifique se está cadastrado "
                  "nos lotes de produção ou se o usuário possui permissão para o mesmo!"),
        std::nullopt);
    return false;
}

void Lotes::AlteraLoteDefinitivo(double idTabelaPcp, const db::Value &sequencialProduto)
{
    // An idTabelaPcp of 0 means no order is located yet, so the operator is told and nothing is
    // written.
    if (idTabelaPcp == 0) {
        m_estacao.operador().MensagemPadrao(
            trEstacao("O Lote não pode ser definitivo porque ainda não foi localizada a Ordem de Produção!"), 15,
            false);
        return;
    }
    consultas::AlteraLoteDoItem(parametro_lote, idTabelaPcp, sequencialProduto);
}

std::optional<consultas::LoteDigitado> Lotes::ValidaLoteDigitado(const QString &numero, const QString &origem,
                                                                 const QString &operacao)
{
    // A blank entry is looked up as lot 0. Note that this uses the session's company, not the
    // line's. When there is no match, the lot state is left untouched.
    const std::optional<qint64> n = NumeroLote(numero.trimmed().isEmpty() ? QStringLiteral("0") : numero);
    const std::optional<consultas::LoteDigitado> lote =
        n ? consultas::LoteDoDialogo(session::EmpresaAtual().toLongLong(), *n, origem, operacao) : std::nullopt;
    if (!lote)
        return std::nullopt;
    parametro_lote = lote->ID_PARAMETRO_LOTE;
    valida_qtde_peca = lote->VALIDA_QTDE_PECA;
    m_lote.numero = lote->NUMERO_LOTE;
    m_lote.descricao = lote->DESCRICAO;
    Q_EMIT loteMudou();
    return lote;
}

// ---------------------------------------------------------------- slaughter lots

bool Lotes::AtualizaPainelLoteAbate(int loteAbateEtiqueta, const db::Value &idOrdemVenda)
{
    // Slaughter lots are used when the item's flag is 1. A line with
    // LOTE_ABATE_ETIQUETA_OP_DESTINO 1 then also lets the sales order's destination decide.
    usaLotesAbate = loteAbateEtiqueta == 1;
    if (usaLotesAbate && m_estacao.contexto().linha.LOTE_ABATE_ETIQUETA_OP_DESTINO == 1)
        usaLotesAbate = consultas::DestinoExigeLoteAbate(idOrdemVenda);
    return usaLotesAbate;
}

void Lotes::CarregaLotesAbateOrdem(double idTabelaPcp)
{
    // With no order (0), the previous order's lots are kept, but the list is always recreated
    // empty.
    if (idTabelaPcp != 0)
        lotesAbateOrdem = consultas::LotesAbateDaOrdem(idTabelaPcp, db::Value::integer(0));
    Q_LoteAbate.Close();
    Q_LoteAbate.CreateDataSet();
}

void Lotes::PreparaLotesAbate(const db::Value &codigoProduto, double idTabelaPcp)
{
    // Whatever fails here leaves the list as far as it got: the operator
    // types the rest.
    try {
        if (!Q_LoteAbate.Active())
            return;
        // A row with no sequence is dropped first. A list that still has rows keeps the operator's
        // rows, and only an empty list gets the last lots informed. Rows filled here get their lot
        // id and number later, in ValidaLoteOP.
        if ((!Q_LoteAbate.IsEmpty() || Editando(Q_LoteAbate)) && Q_LoteAbate.FieldByName(kSequencia).IsNull())
            Q_LoteAbate.Delete();
        if (!Q_LoteAbate.IsEmpty() || Editando(Q_LoteAbate))
            return;
        for (const consultas::LoteAbateInformado &l : consultas::UltimosLotesInformados(codigoProduto, idTabelaPcp)) {
            Q_LoteAbate.Append();
            Q_LoteAbate.FieldByName(kSequencia).setValue(l.SEQUENCIA);
            Q_LoteAbate.FieldByName(kPecas).setValue(l.QUANTIDADE_PECA);
            Q_LoteAbate.Post();
        }
    } catch (const std::exception &) {
        // A row cut off mid-append is cancelled; the rows already posted stay.
        if (Q_LoteAbate.Active() && Editando(Q_LoteAbate))
            Q_LoteAbate.Cancel();
    }
}

void Lotes::SomaPecasLotes()
{
    // Summed over the rows as they stand, without moving the list's cursor.
    const int coluna = int(Q_LoteAbate.FieldNames().indexOf(kPecas));
    qint64 soma = 0;
    for (int i = 0; i < Q_LoteAbate.RecordCount(); ++i) {
        const db::Value v = Q_LoteAbate.value(i, coluna);
        if (!v.isNull())
            soma += v.asInteger();
    }
    m_estacao.entrada().setPecas(int(soma));
}

void Lotes::ValidaLoteOP(double idTabelaPcp)
{
    // The current row is put into edit so that the lot id and number set at the end are written
    // into it.
    if (!Editando(Q_LoteAbate))
        Q_LoteAbate.Edit();
    const QString pecas = Q_LoteAbate.FieldByName(kPecas).AsString();
    if (pecas.isEmpty() || pecas == QLatin1String("0"))
        return;

    // Only the slaughter lots of the order's raw material.
    const QString sequencia = Q_LoteAbate.FieldByName(kSequencia).AsString();
    // Only the order's slaughter lots with the row's sequence count. When none is found, the
    // operator is told and the window is sent to the lot field.
    lotesAbateOrdem = consultas::LotesAbateDaOrdem(idTabelaPcp, Q_LoteAbate.FieldByName(kSequencia).value());
    if (lotesAbateOrdem.empty()) {
        m_estacao.operador().MensagemPadrao(
            trEstacao("Lote de Abate ") + sequencia + trEstacao(" não informado na Matéria-Prima da OP!"), 15, false);
        Q_EMIT corrigeCampoLoteAbate(CampoLoteAbate::NumeroLote);
        throw env::SilentAbort();
    }
    if (Q_LoteAbate.FieldByName(kPecas).AsInteger() <= 0) {
        m_estacao.operador().MensagemPadrao(trEstacao("É necessário Informar a Quantidade de Peças!"), 15, false);
        Q_EMIT corrigeCampoLoteAbate(CampoLoteAbate::QuantidadePecas);
        throw env::SilentAbort();
    }
    // The first matching lot gives the row its id and number.
    Q_LoteAbate.FieldByName(kIdLote).setValue(lotesAbateOrdem.front().ID_LOTE_ABATE);
    Q_LoteAbate.FieldByName(kNumeroLote).setValue(lotesAbateOrdem.front().NUMERO_LOTE);
}

void Lotes::AntesDeGravarLinha(double idTabelaPcp)
{
    // The row's own values: what the operator typed into its fields, or
    // what the list was filled with. A row is a lot and its pieces: without
    // either the worker would record a box with no slaughter lot.
    const bool semLote = Q_LoteAbate.FieldByName(kSequencia).IsNull();
    // When both values are missing, the sequence field is the one the window is sent to correct.
    if (semLote || Q_LoteAbate.FieldByName(kPecas).IsNull()) {
        m_estacao.operador().MensagemPadrao(trEstacao("É necessário Informar Lote Abate e a Quantidade de Peças!"), 15,
                                            false);
        Q_EMIT corrigeCampoLoteAbate(semLote ? CampoLoteAbate::NumeroLote : CampoLoteAbate::QuantidadePecas);
        throw env::SilentAbort();
    }
    ValidaLoteOP(idTabelaPcp);

    // The count follows the row: an edited row trades its old pieces for its
    // new ones, a new row adds its pieces.
    const int pecas = int(Q_LoteAbate.FieldByName(kPecas).AsInteger());
    int contagem = m_estacao.entrada().pecas();
    // With a count of 10, inserting a row of 4 gives 14. Editing that row from 4 to 6 then gives
    // max(0, 14 - 4) + 6 = 16. An edited row whose pieces did not change leaves the count as it
    // was.
    if (Q_LoteAbate.State() == db::DataSetState::Insert)
        contagem += pecas;
    else if (pecas != qtdePecaLoteOld)
        contagem = std::max(0, contagem - qtdePecaLoteOld) + pecas;
    m_estacao.entrada().setPecas(contagem);
    qtdePecaLoteOld = pecas;
}

void Lotes::LinhaSelecionada()
{
    // Must run when the operator moves onto a row, so that AntesDeGravarLinha knows the pieces the
    // row had before.
    qtdePecaLoteOld = int(Q_LoteAbate.FieldByName(kPecas).AsInteger());
}

bool Lotes::ListaComLinhas() const
{
    return Q_LoteAbate.Active() && (!Q_LoteAbate.IsEmpty() || Editando(Q_LoteAbate));
}

void Lotes::AbreListaVazia()
{
    // Opens the list only when it is both inactive and empty.
    if (Q_LoteAbate.IsEmpty() && !Q_LoteAbate.Active())
        Q_LoteAbate.Open();
}

void Lotes::AbreResumoLote(const db::Value &idLoteEntrada)
{
    // A summary being edited is left alone; otherwise it is closed, bound to the entry lot and
    // reopened.
    if (Editando(Q_ResumoLote))
        return;
    Q_ResumoLote.Close();
    Q_ResumoLote.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).setValue(idLoteEntrada);
    Q_ResumoLote.Open();
}

} // namespace station::core
