// Slaughter lots of the box about to be labelled: whether the order asks for
// them, the in-memory list with its row checks and piece sums, entering and
// confirming the list, its keys, and the read-only lots of a listed box.

#include "station/impressao_etiquetas.h"

#include "dialogs/guarded.h"
#include "dialogs/habilita_controles.h"
#include "dialogs/mensagens.h"
#include "dialogs/query_model.h"
#include "login/impressao_etiquetas_login.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableView>

#include <algorithm>

namespace station {

namespace {

const QString kSequencia = QStringLiteral("SEQUENCIA");
const QString kPecas = QStringLiteral("QUANTIDADE_PECA");
const QString kIdLote = QStringLiteral("ID_LOTE_ABATE");
const QString kNumeroLote = QStringLiteral("NUMERO_LOTE");

bool Editando(const db::Query &q)
{
    return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

} // namespace

void TF_ImpressaoEtiquetas::montaConsultasLotesAbate()
{
    // The list is never written to the database: the label issue hands its
    // rows to the label worker, which records them per box.
    Q_LoteAbate.AddField(kNumeroLote, db::Type::Integer);
    Q_LoteAbate.AddField(kIdLote, db::Type::Integer);
    Q_LoteAbate.AddField(kPecas, db::Type::Integer);
    Q_LoteAbate.AddField(kSequencia, db::Type::Integer);

    Q_LoteAbateOrdemProducao.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ LO.NUMERO_LOTE, OPL.ID_LOTE_ABATE\n"
        "  FROM ORVEK_PCP.ORDEM_PRODUCAO OP, ORVEK_PEC.LOTE_ABATE LO, ORVEK_PCP.ORDEM_PRODUCAO_LOTE OPL\n"
        " WHERE OPL.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO\n"
        "   AND LO.ID_LOTE_ABATE = OPL.ID_LOTE_ABATE\n"
        "   AND OP.ID_TABELA_PCP = :ID_TABELA_PCP\n"
        "   AND LO.SEQUENCIA = DECODE(:SEQUENCIA, 0, LO.SEQUENCIA, :SEQUENCIA)\n"
        " GROUP BY LO.NUMERO_LOTE, OPL.ID_LOTE_ABATE\n"
        " ORDER BY LO.NUMERO_LOTE DESC"));

    // The lots of the last box of a product in an order.
    Q_UltimoLoteInformado.SQL.setText(
        QStringLiteral("SELECT /*PRG# 4902*/ LO.NUMERO_LOTE, LO.ID_LOTE_ABATE, LO.SEQUENCIA, LELA.QUANTIDADE_PECA\n"
                       "  FROM ORVEK_PCP.LOTE_ENTRADA_LOTE_ABATE LELA, ORVEK_PEC.LOTE_ABATE LO\n"
                       " WHERE LO.ID_LOTE_ABATE = LELA.ID_LOTE_ABATE\n"
                       "   AND LELA.ID_LOTE_ENTRADA = (SELECT MAX(LE.ID_LOTE_ENTRADA)\n"
                       "                                 FROM ORVEK_PCP.LOTE_ENTRADA LE, ORVEK_VEN.PRODUTO P\n"
                       "                                WHERE P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
                       "                                  AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
                       "                                  AND LE.ID_TABELA_PCP = :ID_TABELA_PCP)\n"
                       " ORDER BY LELA.ID_LOTE_ENTRADA_LOTE_ABATE"));

    Q_ResumoLote.SQL.setText(
        QStringLiteral("SELECT /*PRG# 4902*/ LO.NUMERO_LOTE, LELA.QUANTIDADE_PECA, LELA.ID_LOTE_ENTRADA_LOTE_ABATE,\n"
                       "       LELA.ID_LOTE_ENTRADA, LELA.ID_LOTE_ABATE, LO.SEQUENCIA\n"
                       "  FROM ORVEK_PCP.LOTE_ENTRADA_LOTE_ABATE LELA, ORVEK_PEC.LOTE_ABATE LO\n"
                       " WHERE LO.ID_LOTE_ABATE = LELA.ID_LOTE_ABATE\n"
                       "   AND LELA.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA\n"
                       " ORDER BY LELA.ID_LOTE_ENTRADA_LOTE_ABATE DESC"));
}

void TF_ImpressaoEtiquetas::ligaEventosLotesAbate()
{
    auto modelo = std::make_unique<dialogs::QueryModel>(&Q_LoteAbate, this);
    modelo->setColumns({{kSequencia, tr("Número Lote"), {}}, {kPecas, tr("Qtd de peças"), {}}});
    DBCtrlGrid3->setModel(modelo.get());
    modelo->bindCurrent(DBCtrlGrid3);
    m_modeloLoteAbate = std::move(modelo);

    Q_LoteAbate.BeforePost = [this](db::Query &) { Q_LoteAbateBeforePost(); };
    Q_LoteAbate.AfterPost = [this](db::Query &) { Q_LoteAbateAfterPost(); };
    Q_LoteAbate.AfterDelete = [this](db::Query &) { Q_LoteAbateAfterPost(); };
    Q_LoteAbate.AfterInsert = [this](db::Query &) { Q_LoteAbateAfterInsert(); };
    Q_LoteAbate.AfterScroll = [this](db::Query &) { Q_LoteAbateAfterScroll(); };
    Q_LoteAbate.AfterClose = [this](db::Query &) { Q_LoteAbateAfterClose(); };
    Q_Resumo.AfterScroll = [this](db::Query &) { Q_ResumoAfterScroll(); };

    // The two fields show the current row and write what is typed into it.
    connect(&Q_LoteAbate, &db::Query::dataChanged, this, &TF_ImpressaoEtiquetas::MostraLinhaLoteAbate);
    connect(&Q_LoteAbate, &db::Query::currentChanged, this, &TF_ImpressaoEtiquetas::MostraLinhaLoteAbate);
    for (QLineEdit *campo : {dbeNumeroLote, dbeQuantidadePecas}) {
        campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), campo));
        const QString nome = campo == dbeNumeroLote ? kSequencia : kPecas;
        connect(campo, &QLineEdit::textEdited, this, [this, campo, nome](const QString &texto) {
            dialogs::guarded(this, [&] {
                if (!Q_LoteAbate.Active())
                    return;
                const int cursor = campo->cursorPosition();
                m_mostrandoLinhaLote = true;
                const auto fim = qScopeGuard([this] { m_mostrandoLinhaLote = false; });
                if (!Editando(Q_LoteAbate))
                    Q_LoteAbate.Edit();
                if (texto.isEmpty())
                    Q_LoteAbate.FieldByName(nome).Clear();
                else
                    Q_LoteAbate.FieldByName(nome).setAsInteger(texto.toLongLong());
                campo->setText(texto);
                campo->setCursorPosition(cursor);
            });
        });
    }

    // Entering the panel from outside it (the group box's enter event).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        if (agora && pnlLoteAbate->isAncestorOf(agora) && !(antes && pnlLoteAbate->isAncestorOf(antes)))
            dialogs::guarded(this, [this] { GroupBox3Enter(); });
    });
}

void TF_ImpressaoEtiquetas::MostraLinhaLoteAbate()
{
    if (m_mostrandoLinhaLote)
        return;
    const bool linha = Q_LoteAbate.Active() && (!Q_LoteAbate.IsEmpty() || Editando(Q_LoteAbate));
    const QString sequencia = linha ? Q_LoteAbate.FieldByName(kSequencia).AsString() : QString();
    const QString pecas = linha ? Q_LoteAbate.FieldByName(kPecas).AsString() : QString();
    if (dbeNumeroLote->text() != sequencia)
        dbeNumeroLote->setText(sequencia);
    if (dbeQuantidadePecas->text() != pecas)
        dbeQuantidadePecas->setText(pecas);
}

// ---------------------------------------------------------------- whether the panel is used

bool TF_ImpressaoEtiquetas::DestinoExigeLoteAbate(const db::Value &idOrdemVenda)
{
    db::Query q;
    q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ D.LOTE_ABATE_TESTEIRA"));
    q.SQL.Add(QStringLiteral("  FROM ORVEK_VEN.ORDEM_VENDA O, ORVEK_PEC.DESTINO_ABATE D"));
    q.SQL.Add(QStringLiteral(" WHERE O.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE"));
    q.SQL.Add(QStringLiteral("   AND O.ID_ORDEM_VENDA = :ID_ORDEM_VENDA"));
    q.ParamByName(QStringLiteral("ID_ORDEM_VENDA")).setValue(idOrdemVenda);
    q.Open();
    if (q.IsEmpty()) {
        // Without a sales order the box goes to the domestic market.
        q.Close();
        q.SQL.Clear();
        q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ D.LOTE_ABATE_TESTEIRA"));
        q.SQL.Add(QStringLiteral("  FROM ORVEK_PEC.DESTINO_ABATE D"));
        q.SQL.Add(QStringLiteral(" WHERE D.MERCADO_INTERNO = 1"));
        q.SQL.Add(QStringLiteral("   AND D.TIPO_DESTINO = 'D'"));
        q.Open();
    }
    return q.FieldByName(QStringLiteral("LOTE_ABATE_TESTEIRA")).AsFloat() == 1;
}

void TF_ImpressaoEtiquetas::AtualizaPainelLoteAbate()
{
    bool aplica = ordens().temDetalhes && ordens().detalhes.LOTE_ABATE_ETIQUETA == 1;
    if (aplica && (contexto().linha.LOTE_ABATE_ETIQUETA_OP_DESTINO == 1))
        aplica = DestinoExigeLoteAbate(ordens().detalhes.ID_ORDEM_VENDA);

    pnlLoteAbate->setVisible(aplica);
    pnlResumoLote->setVisible(aplica);
    if (aplica) {
        // The list supplies the pieces.
        AdrockSpinEdit1->setReadOnly(true);
        Pinta(AdrockSpinEdit1, false);
        Q_ResumoAfterScroll();
    } else {
        const bool editavel = (contexto().linha.INFORMAR_QTDE_PECAS == 1) && !vProdutoExigeLeituraEtiqueta;
        AdrockSpinEdit1->setReadOnly(!editavel);
        Pinta(AdrockSpinEdit1, editavel);
    }
}

// ---------------------------------------------------------------- the list

void TF_ImpressaoEtiquetas::CarregaLotesAbateOrdem(double idTabelaPcp)
{
    if (pnlLoteAbate->isHidden())
        return;
    dbeNumeroLote->setReadOnly(false);
    dbeQuantidadePecas->setReadOnly(false);
    if (idTabelaPcp != 0) {
        Q_LoteAbateOrdemProducao.Close();
        Q_LoteAbateOrdemProducao.ParamByName(QStringLiteral("ID_TABELA_PCP")).setAsFloat(idTabelaPcp);
        Q_LoteAbateOrdemProducao.ParamByName(QStringLiteral("SEQUENCIA")).setAsInteger(0);
        Q_LoteAbateOrdemProducao.Open();
        Q_LoteAbateOrdemProducao.First();
    }
    Q_LoteAbate.Close();
    Q_LoteAbate.CreateDataSet();
    MostraLinhaLoteAbate();
}

void TF_ImpressaoEtiquetas::PreparaLotesAbate()
{
    // Whatever fails here leaves the list as far as it got: the operator
    // types the rest.
    try {
        if (!Q_LoteAbate.Active())
            return;
        if ((!Q_LoteAbate.IsEmpty() || Editando(Q_LoteAbate)) && Q_LoteAbate.FieldByName(kSequencia).IsNull())
            Q_LoteAbate.Delete();
        if (!Q_LoteAbate.IsEmpty() || Editando(Q_LoteAbate))
            return;
        Q_UltimoLoteInformado.Close();
        Q_UltimoLoteInformado.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setValue(ordens().detalhes.CODIGO_PRODUTO);
        Q_UltimoLoteInformado.ParamByName(QStringLiteral("ID_TABELA_PCP")).setAsFloat(IdOrdemAtual());
        Q_UltimoLoteInformado.Open();
        for (Q_UltimoLoteInformado.First(); !Q_UltimoLoteInformado.Eof(); Q_UltimoLoteInformado.Next()) {
            Q_LoteAbate.Append();
            Q_LoteAbate.FieldByName(kSequencia).setValue(Q_UltimoLoteInformado.FieldByName(kSequencia).value());
            Q_LoteAbate.FieldByName(kPecas).setValue(Q_UltimoLoteInformado.FieldByName(kPecas).value());
            MostraLinhaLoteAbate();
            Q_LoteAbate.Post();
        }
    } catch (const std::exception &) {
        if (Q_LoteAbate.Active() && Editando(Q_LoteAbate))
            Q_LoteAbate.Cancel();
    }
}

void TF_ImpressaoEtiquetas::SomaPecasLotes()
{
    // Summed over the rows as they stand, without moving the list's cursor.
    const int coluna = int(Q_LoteAbate.FieldNames().indexOf(kPecas));
    qint64 soma = 0;
    for (int i = 0; i < Q_LoteAbate.RecordCount(); ++i) {
        const db::Value v = Q_LoteAbate.value(i, coluna);
        if (!v.isNull())
            soma += v.asInteger();
    }
    AdrockSpinEdit1->setValue(int(soma));
}

void TF_ImpressaoEtiquetas::ValidaLoteOP()
{
    if (!Editando(Q_LoteAbate))
        Q_LoteAbate.Edit();
    const QString pecas = dbeQuantidadePecas->text().trimmed();
    if (pecas.isEmpty() || pecas == QLatin1String("0"))
        return;

    // 1. Only the slaughter lots of the order's raw material.
    const QString sequencia = Q_LoteAbate.FieldByName(kSequencia).AsString();
    Q_LoteAbateOrdemProducao.Close();
    Q_LoteAbateOrdemProducao.ParamByName(QStringLiteral("ID_TABELA_PCP")).setAsFloat(IdOrdemAtual());
    Q_LoteAbateOrdemProducao.ParamByName(QStringLiteral("SEQUENCIA"))
        .setValue(Q_LoteAbate.FieldByName(kSequencia).value());
    Q_LoteAbateOrdemProducao.Open();
    if (Q_LoteAbateOrdemProducao.IsEmpty()) {
        dialogs::MensagemPadrao(tr("Lote de Abate ") + sequencia + tr(" não informado na Matéria-Prima da OP!"), 15,
                                false, this);
        if (PodeFocar(dbeNumeroLote))
            dbeNumeroLote->setFocus(Qt::OtherFocusReason);
        dialogs::Abort();
    }

    // 2.
    if (Q_LoteAbate.FieldByName(kPecas).AsInteger() <= 0) {
        dialogs::MensagemPadrao(tr("É necessário Informar a Quantidade de Peças!"), 15, false, this);
        if (PodeFocar(dbeQuantidadePecas))
            dbeQuantidadePecas->setFocus(Qt::OtherFocusReason);
        dialogs::Abort();
    }

    // 3.
    Q_LoteAbate.FieldByName(kIdLote).setValue(Q_LoteAbateOrdemProducao.FieldByName(kIdLote).value());
    Q_LoteAbate.FieldByName(kNumeroLote).setValue(Q_LoteAbateOrdemProducao.FieldByName(kNumeroLote).value());
}

void TF_ImpressaoEtiquetas::Q_LoteAbateBeforePost()
{
    // 1.
    if (!dbeNumeroLote->text().trimmed().isEmpty() && !dbeQuantidadePecas->text().trimmed().isEmpty())
        ValidaLoteOP();

    // 2. The count follows the row: an edited row trades its old pieces for
    // its new ones, a new row adds its pieces.
    const int pecas = int(Q_LoteAbate.FieldByName(kPecas).AsInteger());
    int contagem = AdrockSpinEdit1->value();
    if (Q_LoteAbate.State() == db::DataSetState::Insert)
        contagem += pecas;
    else if (pecas != qtdePecaLoteOld)
        contagem = std::max(0, contagem - qtdePecaLoteOld) + pecas;
    AdrockSpinEdit1->setValue(contagem);
    qtdePecaLoteOld = pecas;
    // The tare depends on the piece count.
    Atualiza_Tara();
}

void TF_ImpressaoEtiquetas::Q_LoteAbateAfterPost()
{
    SomaPecasLotes();
    MostraLinhaLoteAbate();
}

void TF_ImpressaoEtiquetas::Q_LoteAbateAfterInsert()
{
    // A row begun by typing into a field keeps that field as it is.
    if (m_mostrandoLinhaLote)
        return;
    MostraLinhaLoteAbate();
    if (PodeFocar(dbeNumeroLote)) {
        // Coming from outside the panel this enters the list: the row just
        // begun is not the blank row that entering clears away.
        m_inserindoLote = true;
        const auto fim = qScopeGuard([this] { m_inserindoLote = false; });
        dbeNumeroLote->setFocus(Qt::OtherFocusReason);
        dbeNumeroLote->selectAll();
    }
}

void TF_ImpressaoEtiquetas::Q_LoteAbateAfterScroll()
{
    qtdePecaLoteOld = int(Q_LoteAbate.FieldByName(kPecas).AsInteger());
}

void TF_ImpressaoEtiquetas::Q_LoteAbateAfterClose()
{
    AdrockSpinEdit1->setValue(0);
}

// ---------------------------------------------------------------- entering and confirming

void TF_ImpressaoEtiquetas::GroupBox3Enter()
{
    if (!m_inserindoLote)
        PreparaLotesAbate();
    dialogs::HabilitaControles(PnlPesos, false);
    pesagemAtiva = false;
    b_confirmaLote->setEnabled(true);
    BitBtn3->setEnabled(false);
}

void TF_ImpressaoEtiquetas::b_confirmaLoteClick()
{
    if (!Q_LoteAbate.Active() || (Q_LoteAbate.IsEmpty() && !Editando(Q_LoteAbate))) {
        dialogs::MensagemPadrao(tr("É necessário Informar Lote Abate e a Quantidade de Peças!"), 15, false, this);
        return;
    }
    // The row being typed is saved (its checks may stop the confirmation);
    // a row left blank is dropped rather than handed on as a lot.
    if (Editando(Q_LoteAbate)) {
        if (Q_LoteAbate.FieldByName(kSequencia).IsNull() && Q_LoteAbate.FieldByName(kPecas).IsNull())
            Q_LoteAbate.Cancel();
        else
            Q_LoteAbate.Post();
    }
    if (Q_LoteAbate.IsEmpty()) {
        dialogs::MensagemPadrao(tr("É necessário Informar Lote Abate e a Quantidade de Peças!"), 15, false, this);
        return;
    }
    SomaPecasLotes();
    dialogs::HabilitaControles(PnlPesos, true);
    pesagemAtiva = true;
    BitBtn3->setEnabled(true);
    if (PodeFocar(BitBtn3))
        BitBtn3->setFocus(Qt::OtherFocusReason);
    b_confirmaLote->setEnabled(false);
}

bool TF_ImpressaoEtiquetas::DBCtrlGrid3KeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (alvo != dbeNumeroLote && alvo != dbeQuantidadePecas && alvo != DBCtrlGrid3)
        return false;
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && alvo == dbeNumeroLote) {
        dbeQuantidadePecas->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (enter && alvo == dbeQuantidadePecas) {
        dbeNumeroLote->setFocus(Qt::OtherFocusReason);
        if (!dbeNumeroLote->text().trimmed().isEmpty() && !dbeQuantidadePecas->text().trimmed().isEmpty())
            dialogs::guarded(this, [this] {
                if (Editando(Q_LoteAbate))
                    Q_LoteAbate.Post();
                Q_LoteAbate.Append();
            });
        return true;
    }
    if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::ControlModifier) {
        if (Q_LoteAbate.Active() && (!Q_LoteAbate.IsEmpty() || Editando(Q_LoteAbate)))
            dialogs::guarded(this, [this] { Q_LoteAbate.Delete(); });
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- lots of a listed box

void TF_ImpressaoEtiquetas::Q_ResumoAfterScroll()
{
    if (pnlResumoLote->isHidden() || Editando(Q_ResumoLote))
        return;
    const db::Field *caixa = Q_Resumo.FindField(QStringLiteral("ID_LOTE_ENTRADA"));
    Q_ResumoLote.Close();
    Q_ResumoLote.ParamByName(QStringLiteral("ID_LOTE_ENTRADA"))
        .setValue(caixa && Q_Resumo.Active() ? caixa->value() : db::Value());
    Q_ResumoLote.Open();
}

} // namespace station
