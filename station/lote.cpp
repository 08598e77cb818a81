// The production lot of the station: the lot of the order item (or of the
// operation), its parameters, the lot button with its rights and release
// login, and the lot dialog.

#include "station/altera_lote.h"
#include "station/impressao_etiquetas.h"
#include "station/core/consulta.h"

#include "dialogs/guarded.h"
#include "dialogs/foco.h"
#include "dialogs/mensagens.h"
#include "dialogs/modal.h"
#include "dialogs/pesquisa.h"
#include "dialogs/verifica_senha.h"
#include "login/impressao_etiquetas_login.h"
#include "session/u_orvek.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QToolButton>

namespace station {

namespace {

const QString kVermelho = QStringLiteral("color: #FF0000;");
const QString kAzul = QStringLiteral("color: #0000C0;");
const QString kMarinho = QStringLiteral("color: #000080;");

} // namespace

void TF_ImpressaoEtiquetas::ligaEventosLote()
{
    // Whenever the core reports a new lot, the three labels are refilled from it; without this
    // connection they would keep showing the previous lot.
    connect(&lotes(), &core::Lotes::loteMudou, this, &TF_ImpressaoEtiquetas::MostraLote);
}

void TF_ImpressaoEtiquetas::MostraLote()
{
    // The number, description and detail go to Label22, Label16 and Label17 as the core holds
    // them, with no formatting or check here.
    const core::LoteProducao &lote = lotes().lote();
    Label22->setText(lote.numero);
    Label16->setText(lote.descricao);
    Label17->setText(lote.detalhe);
}

void TF_ImpressaoEtiquetas::PintaLote()
{
    // The operator's own lot is red until he gives it back.
    const bool doOperador = lotes().gerandoCaixaEmLoteEspecificadoPeloUsuario;
    // The colour follows only the operator-lot flag as it stands at the call, not the lot itself,
    // so the labels change colour only when this runs again.
    Label22->setStyleSheet(doOperador ? kVermelho : kAzul);
    Label16->setStyleSheet(doOperador ? kVermelho : kAzul);
    B_Lote->setStyleSheet(doOperador ? kVermelho : kMarinho);
}

// ---------------------------------------------------------------- BuscaLote

void TF_ImpressaoEtiquetas::BuscaLote()
{
    estacao().BuscaLote();
}

// ---------------------------------------------------------------- CarregaParametroLote

void TF_ImpressaoEtiquetas::CarregaParametroLote()
{
    // The core's result gates the station: parameters are applied only when loading them returned
    // true, and nothing is applied on false.
    if (lotes().CarregaParametroLote())
        estacao().AplicaParametroLote();
}

// ---------------------------------------------------------------- B_LoteClick

void TF_ImpressaoEtiquetas::B_LoteClick()
{
    // Returns at once when the button is disabled, so nothing changes the lot then.
    if (!B_Lote->isEnabled())
        return;

    // 1. Back to the order item's lot, without asking anything.
    if (lotes().gerandoCaixaEmLoteEspecificadoPeloUsuario) {
        B_Lote->setText(tr("<F9>&Lote"));
        // The flag is cleared before BuscaLote, which then runs with the operator's lot no longer
        // marked.
        lotes().gerandoCaixaEmLoteEspecificadoPeloUsuario = false;
        BuscaLote();
        return;
    }

    // 2. Rights: the user's own, or a releasing user's.
    switch (lotes().DireitoAlterarLote()) {
    case core::Lotes::Direito::Nenhum:
    case core::Lotes::Direito::Negado:
        return;
    case core::Lotes::Direito::Liberacao: {
        dialogs::TF_LoginLiberacaoPesagemDesossa liberacao(this);
        dialogs::execDialog(&liberacao);
        if (!liberacao.Conected || !lotes().LiberacaoAlteraLote(liberacao.Username))
            return;
        break;
    }
    case core::Lotes::Direito::Permitido:
        break;
    }

    // 3.
    pesagem().pesagemAtiva = false;
    // Serial buffers are emptied only when a serial scale is connected, so readings pending before
    // the dialog are discarded.
    if (BalancaSerialConectada())
        LimpaBuffersBalanca();
    {
        TF_ImpressaoEtiquetasAlteraLote dialogo(*this, this);
        // 5. The weighing comes back also when a step below fails.
        const auto retoma = qScopeGuard([this] {
            if (contexto().arquivoBalanca.isEmpty())
                pesagem().pesagemAtiva = true;
        });
        const int r = dialogs::execDialog(&dialogo);

        // 4. The dialog has made its lot the station's; it must be the user's.
        if (r == QDialog::Accepted && dialogo.botaoSaida == 1 && lotes().LoteConfirmadoPermitido()) {
            const QString numero = dialogo.Edit1->text().trimmed();
            // An empty number keeps the current lot, and the lot parameters are reloaded only
            // after a new number is set.
            if (!numero.isEmpty()) {
                lotes().setNumeroLote(numero);
                CarregaParametroLote();
            }
            if (PodeFocar(Edit2))
                Edit2->setFocus(Qt::OtherFocusReason);
            // Checked, the change is written permanently against the order item's table ID and
            // product sequence; unchecked, boxes use the operator's lot until step 1 gives it
            // back.
            if (dialogo.CheckBox1->isChecked()) {
                const core::DetalhesProduto &detalhes = ordens().detalhes;
                lotes().AlteraLoteDefinitivo(core::Real(detalhes.ID_TABELA_PCP), detalhes.SEQUENCIAL_PRODUTO);
            } else {
                lotes().gerandoCaixaEmLoteEspecificadoPeloUsuario = true;
            }
        }
    }

    // 6.
    if (lotes().gerandoCaixaEmLoteEspecificadoPeloUsuario) {
        B_Lote->setText(tr("<F9>&Voltar Lote"));
        BuscaLote();
    }
}

// ---------------------------------------------------------------- the lot dialog

TF_ImpressaoEtiquetasAlteraLote::TF_ImpressaoEtiquetasAlteraLote(TF_ImpressaoEtiquetas &estacao, QWidget *parent)
    : dialogs::TFilter5(parent)
    , F_ImpressaoEtiquetas(estacao)
{
    setObjectName(QStringLiteral("TF_ImpressaoEtiquetasAlteraLote"));
    setWindowTitle(tr("Informe o Lote"));
    auto *g = new QGridLayout(Client);
    g->setContentsMargins(12, 12, 12, 12);
    g->setSpacing(8);
    QFont grande = font();
    grande.setPointSize(14);

    auto *rotulo = new QLabel(tr("Lote"), Client);
    rotulo->setFont(grande);
    Edit1 = new QLineEdit(Client);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFont(grande);
    // Up to 10 digits and nothing else; an empty field is allowed and becomes "0" in ValidaLote.
    Edit1->setMaxLength(10);
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
    rotulo->setBuddy(Edit1);
    SpeedButton3 = new QToolButton(Client);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpeedButton3->setToolTip(tr("Pesquisar Lote (F3)"));
    // Without focus the button never takes the cursor from Edit1; F3 in Edit1 runs the same
    // search.
    SpeedButton3->setFocusPolicy(Qt::NoFocus);
    Label16 = new QLabel(QStringLiteral("-"), Client);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label16->setFont(grande);
    Label16->setMinimumWidth(320);
    CheckBox1 = new QCheckBox(tr("Alterar Definitivo"), Client);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setFont(grande);

    g->addWidget(rotulo, 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(SpeedButton3, 0, 2);
    g->addWidget(Label16, 1, 0, 1, 3);
    g->addWidget(CheckBox1, 2, 0, 1, 3);

    dialogs::connectGuarded(SpeedButton3, &QToolButton::clicked, this,
                            &TF_ImpressaoEtiquetasAlteraLote::SpeedButton3Click);
    // Leaving Edit1 validates the typed lot, so the description appears before the dialog is
    // confirmed.
    dialogs::aoSair(Edit1, this, [this] { Edit1Exit(); });
}

void TF_ImpressaoEtiquetasAlteraLote::FormShow()
{
    Edit1->setFocus(Qt::OtherFocusReason);
    // Exit code 1 while the dialog is open makes leaving Edit1 validate, until a cancel sets 2.
    botaoSaida = 1;
}

bool TF_ImpressaoEtiquetasAlteraLote::ValidaLote()
{
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    TF_ImpressaoEtiquetas &e = F_ImpressaoEtiquetas;
    // The lot is checked against the station's origin and operation; an empty result means invalid
    // or not allowed, and focus returns to Edit1.
    const auto lote = e.lotes().ValidaLoteDigitado(Edit1->text(), e.estacao().Origem, e.estacao().Operacao);
    if (!lote) {
        e.estacao().operador().MensagemOk(tr("Lote inválido ou não permitido para o usuário!"), 15,
                                          core::Operador::Cor::Vermelho);
        Edit1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The lot's weight check flag reaches the weighing on every successful validation, even when
    // the dialog is cancelled afterwards.
    e.pesagem().validaPesoMinimoMaximo = lote->VALIDA_PESO;
    Label16->setText(lote->DESCRICAO);
    return true;
}

void TF_ImpressaoEtiquetasAlteraLote::Edit1Exit()
{
    // After a cancel (2) the focus loss skips validation, so closing shows no invalid-lot message.
    if (botaoSaida != 2)
        ValidaLote();
}

void TF_ImpressaoEtiquetasAlteraLote::SpeedButton3Click()
{
    dialogs::TF_PesquisaGlobal5 *pesquisa = dialogs::F_PesquisaGlobal5(this);
    // When no search window is obtained the search does nothing.
    if (!pesquisa)
        return;
    const core::consultas::PesquisaLote p =
        core::consultas::PesquisaLotes(session::EmpresaAtual().toLongLong(), F_ImpressaoEtiquetas.estacao().Origem,
                                       F_ImpressaoEtiquetas.estacao().Operacao, session::UsuarioBanco());
    // The lookup wraps the statement in its own; the values bound here keep
    // their names, and so their values, through that.
    pesquisa->Query->Close();
    pesquisa->Query->SQL.setText(p.sql);
    core::AplicaBinds(*pesquisa->Query, p.binds);
    const QVariant escolhido = pesquisa->Open(p.sql, 1, QString(), dialogs::pgWordSearch, 3, 2);
    // A null or invalid choice leaves Edit1 unchanged.
    if (escolhido.isValid() && !escolhido.isNull()) {
        Edit1->setText(escolhido.toString());
        // The chosen lot is validated at once so its description and weight check are taken up.
        ValidaLote();
    }
}

bool TF_ImpressaoEtiquetasAlteraLote::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    // F3 is taken only in Edit1 and only without modifiers, and returning true consumes the key;
    // every other key goes to the base handler.
    if (alvo == Edit1 && e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier) {
        dialogs::guarded(this, [this] { SpeedButton3Click(); });
        return true;
    }
    return dialogs::TFilter5::FormKeyDown(alvo, e);
}

void TF_ImpressaoEtiquetasAlteraLote::SpeedButton2Click()
{
    botaoSaida = 1;
    // The dialog stays open on an invalid lot, with the message shown and focus back in Edit1.
    if (ValidaLote())
        accept();
}

void TF_ImpressaoEtiquetasAlteraLote::SpeedButton1Click()
{
    // Set to 2 before reject, so the focus loss that follows skips validation and B_LoteClick
    // treats the result as a cancel.
    botaoSaida = 2;
    reject();
}

void TF_ImpressaoEtiquetasAlteraLote::closeEvent(QCloseEvent *event)
{
    // Closing the window is a cancel.
    botaoSaida = 2;
    // Any close of the window that does not come from confirming leaves 2, so B_LoteClick ignores
    // the typed lot.
    dialogs::TFilter5::closeEvent(event);
}

} // namespace station
