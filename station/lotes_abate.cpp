// Slaughter lots of the box about to be labelled: whether the order asks for
// them, the in-memory list with its row checks and piece sums, entering and
// confirming the list, its keys, and the read-only lots of a listed box.

#include "station/impressao_etiquetas.h"

#include "dialogs/guarded.h"
#include "dialogs/habilita_controles.h"
#include "dialogs/mensagens.h"
#include "dialogs/query_model.h"
#include "station/componentes.h"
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

bool Editando(const db::Query &q)
{
    return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

} // namespace

void TF_ImpressaoEtiquetas::ligaEventosLotesAbate()
{
    db::Query &Q_LoteAbate = lotes().Q_LoteAbate;
    auto modelo = std::make_unique<dialogs::QueryModel>(&Q_LoteAbate, this);
    modelo->setColumns({{kSequencia, tr("Número Lote"), {}}, {kPecas, tr("Qtd de peças"), {}}});
    DBCtrlGrid3->setModel(modelo.get());
    modelo->bindCurrent(DBCtrlGrid3);
    m_modeloLoteAbate = std::move(modelo);

    // The list's events: the core keeps its state, the window its fields.
    Q_LoteAbate.BeforePost = [this](db::Query &) { Q_LoteAbateBeforePost(); };
    Q_LoteAbate.AfterPost = [this](db::Query &) { Q_LoteAbateAfterPost(); };
    Q_LoteAbate.AfterDelete = [this](db::Query &) { Q_LoteAbateAfterPost(); };
    Q_LoteAbate.AfterInsert = [this](db::Query &) { Q_LoteAbateAfterInsert(); };
    Q_LoteAbate.AfterScroll = [this](db::Query &) { Q_LoteAbateAfterScroll(); };
    Q_LoteAbate.AfterClose = [this](db::Query &) { Q_LoteAbateAfterClose(); };
    taras().Q_Resumo.AfterScroll = [this](db::Query &) { Q_ResumoAfterScroll(); };

    // The two fields show the current row and write what is typed into it.
    connect(&Q_LoteAbate, &db::Query::dataChanged, this, &TF_ImpressaoEtiquetas::MostraLinhaLoteAbate);
    connect(&Q_LoteAbate, &db::Query::currentChanged, this, &TF_ImpressaoEtiquetas::MostraLinhaLoteAbate);
    connect(&lotes(), &core::Lotes::corrigeCampoLoteAbate, this, [this](core::Lotes::CampoLoteAbate campo) {
        QLineEdit *alvo = campo == core::Lotes::CampoLoteAbate::NumeroLote ? dbeNumeroLote : dbeQuantidadePecas;
        if (PodeFocar(alvo))
            alvo->setFocus(Qt::OtherFocusReason);
    });
    for (QLineEdit *campo : {dbeNumeroLote, dbeQuantidadePecas}) {
        campo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), campo));
        const QString nome = campo == dbeNumeroLote ? kSequencia : kPecas;
        connect(campo, &QLineEdit::textEdited, this, [this, campo, nome](const QString &texto) {
            dialogs::guarded(this, [&] {
                db::Query &Q_LoteAbate = lotes().Q_LoteAbate;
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
    db::Query &Q_LoteAbate = lotes().Q_LoteAbate;
    const bool linha = Q_LoteAbate.Active() && (!Q_LoteAbate.IsEmpty() || Editando(Q_LoteAbate));
    const QString sequencia = linha ? Q_LoteAbate.FieldByName(kSequencia).AsString() : QString();
    const QString pecas = linha ? Q_LoteAbate.FieldByName(kPecas).AsString() : QString();
    if (dbeNumeroLote->text() != sequencia)
        dbeNumeroLote->setText(sequencia);
    if (dbeQuantidadePecas->text() != pecas)
        dbeQuantidadePecas->setText(pecas);
}

// ---------------------------------------------------------------- whether the panel is used

void TF_ImpressaoEtiquetas::AtualizaPainelLoteAbate()
{
    const core::DetalhesProduto &detalhes = ordens().detalhes;
    MostraPainelLoteAbate(lotes().AtualizaPainelLoteAbate(detalhes.LOTE_ABATE_ETIQUETA, detalhes.ID_ORDEM_VENDA));
}

void TF_ImpressaoEtiquetas::MostraPainelLoteAbate(bool aplica)
{
    pnlLoteAbate->setVisible(aplica);
    pnlResumoLote->setVisible(aplica);
    if (aplica) {
        // The list supplies the pieces.
        AdrockSpinEdit1->setReadOnly(true);
        Pinta(AdrockSpinEdit1, false);
        Q_ResumoAfterScroll();
    } else {
        const bool editavel = (contexto().linha.INFORMAR_QTDE_PECAS == 1) && !entrada().vProdutoExigeLeituraEtiqueta;
        AdrockSpinEdit1->setReadOnly(!editavel);
        Pinta(AdrockSpinEdit1, editavel);
    }
}

// ---------------------------------------------------------------- the list

void TF_ImpressaoEtiquetas::CarregaLotesAbateOrdem(double idTabelaPcp)
{
    if (!lotes().usaLotesAbate)
        return;
    dbeNumeroLote->setReadOnly(false);
    dbeQuantidadePecas->setReadOnly(false);
    lotes().CarregaLotesAbateOrdem(idTabelaPcp);
    MostraLinhaLoteAbate();
}

void TF_ImpressaoEtiquetas::PreparaLotesAbate()
{
    lotes().PreparaLotesAbate(ordens().detalhes.CODIGO_PRODUTO, IdOrdemAtual());
    MostraLinhaLoteAbate();
}

void TF_ImpressaoEtiquetas::Q_LoteAbateBeforePost()
{
    lotes().AntesDeGravarLinha(IdOrdemAtual());
    // The tare depends on the piece count.
    Atualiza_Tara();
}

void TF_ImpressaoEtiquetas::Q_LoteAbateAfterPost()
{
    lotes().SomaPecasLotes();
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
    lotes().LinhaSelecionada();
}

void TF_ImpressaoEtiquetas::Q_LoteAbateAfterClose()
{
    entrada().setPecas(0);
}

// ---------------------------------------------------------------- entering and confirming

void TF_ImpressaoEtiquetas::GroupBox3Enter()
{
    if (!m_inserindoLote)
        PreparaLotesAbate();
    dialogs::HabilitaControles(PnlPesos, false);
    pesagem().pesagemAtiva = false;
    b_confirmaLote->setEnabled(true);
    BitBtn3->setEnabled(false);
}

void TF_ImpressaoEtiquetas::b_confirmaLoteClick()
{
    db::Query &Q_LoteAbate = lotes().Q_LoteAbate;
    if (!lotes().ListaComLinhas()) {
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
    lotes().SomaPecasLotes();
    dialogs::HabilitaControles(PnlPesos, true);
    pesagem().pesagemAtiva = true;
    // What the panel showed before the lots is no weighing of this box: only
    // a new confirmable reading turns the button on (a scale in request mode
    // is asked by pressing it).
    const bool pede = pesagem().ModoPedido() && !pesagem().pesoPadrao;
    BitBtn3->setEnabled(pede);
    LedConfirma->setStateOn(pede);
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
                db::Query &Q_LoteAbate = lotes().Q_LoteAbate;
                if (Editando(Q_LoteAbate))
                    Q_LoteAbate.Post();
                Q_LoteAbate.Append();
            });
        return true;
    }
    if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::ControlModifier) {
        if (lotes().ListaComLinhas())
            dialogs::guarded(this, [this] { lotes().Q_LoteAbate.Delete(); });
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- lots of a listed box

void TF_ImpressaoEtiquetas::Q_ResumoAfterScroll()
{
    if (pnlResumoLote->isHidden())
        return;
    const db::Field *caixa = taras().Q_Resumo.FindField(QStringLiteral("ID_LOTE_ENTRADA"));
    lotes().AbreResumoLote(caixa && taras().Q_Resumo.Active() ? caixa->value() : db::Value());
}

} // namespace station
