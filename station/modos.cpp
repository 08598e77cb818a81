// Operating modes of the station: the key map, the start of production (F1),
// the common enabling routine, the reversal rights, the print date and the
// multiple-labels switch.

#include "station/impressao_etiquetas.h"

#include "station/componentes.h"

#include "db/value.h"
#include "devices/filtro_pacotes.h"
#include "devices/perifericos.h"
#include "devices/porta_serial.h"
#include "dialogs/guarded.h"
#include "dialogs/lookup_combo.h"
#include "dialogs/modal.h"
#include "login/impressao_etiquetas_login.h"
#include "session/u_orvek.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>

namespace station {

// Every shortcut checks this before calling setFocus, so a key never sends focus to a control that
// is null, hidden (itself or through a parent), disabled or not focusable.
bool TF_ImpressaoEtiquetas::PodeFocar(const QWidget *w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

// Only the Base colour changes. It takes the application's Base colour when editable and its
// Button colour when not. Enabled and read-only states are left untouched.
void TF_ImpressaoEtiquetas::Pinta(QWidget *w, bool editavel)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, editavel ? QApplication::palette().color(QPalette::Active, QPalette::Base)
                                        : QApplication::palette().color(QPalette::Active, QPalette::Button));
    w->setPalette(p);
}

// ---------------------------------------------------------------- the key map

core::SituacaoTeclas TF_ImpressaoEtiquetas::SituacaoAtual() const
{
    // core::AcaoDaTecla gets this snapshot, so one key can map to different actions depending on
    // focus and on what is shown. isHidden reads each widget's own hidden flag, not its parents'.
    core::SituacaoTeclas s;
    const QWidget *foco = focusWidget();
    s.foco = foco == dbeNumeroLote        ? core::SituacaoTeclas::Foco::NumeroLote
             : foco == dbeQuantidadePecas ? core::SituacaoTeclas::Foco::QuantidadePecas
                                          : core::SituacaoTeclas::Foco::Outro;
    s.pnlPalletVisivel = !PnlPallet->isHidden();
    s.bPalletVisivel = !b_pallet->isHidden();
    s.bReabrirPalletVisivel = !b_reabrirpallet->isHidden();
    // Unlike the other flags, this one also requires the button to be enabled and actually
    // visible.
    s.confirmaLotePodeFoco = PodeFocar(b_confirmaLote);
    s.taraHabilitado = B_Tara->isEnabled();
    s.estornaUltimaHabilitado = b_EstornaUltimaEtiqueta->isEnabled();
    s.pnlEtiquetaVisivel = !pnlEtiqueta->isHidden();
    s.pnlLoteAbateVisivel = !pnlLoteAbate->isHidden();
    s.pnlPararVisivel = !pnlParar->isHidden();
    return s;
}

// Returns true when the key is consumed. The modal check comes first, then the grid's own handler,
// then the key map.
bool TF_ImpressaoEtiquetas::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    // While another window is modal (a message, a dialog), the keys are its:
    // a key that reaches the station behind it anyway is dropped.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this)
        return true;
    // A key the grid consumes never reaches the key map and does not update teclaPressionada.
    if (DBCtrlGrid3KeyDown(alvo, e))
        return true;
    // The key is recorded before mapping, so teclaPressionada also holds keys that map to no
    // action.
    teclaPressionada = e->key();
    const core::AcaoTecla acao = core::AcaoDaTecla(e->key(), e->modifiers(), SituacaoAtual());
    // Returning false lets Qt deliver the key to the focused control as usual.
    if (acao == core::AcaoTecla::Nenhuma)
        return false;
    ExecutaAcao(acao);
    return true;
}

void TF_ImpressaoEtiquetas::ExecutaAcao(core::AcaoTecla acao)
{
    // A key runs the button's action whether or not the button is enabled;
    // the actions that must not run check their own button.
    switch (acao) {
    case core::AcaoTecla::Nenhuma:
        break;
    case core::AcaoTecla::Sair:
        Sair1Click();
        break;
    case core::AcaoTecla::Producao:
        B_ProducaoClick();
        break;
    case core::AcaoTecla::Produto:
        btnProdutoClick();
        break;
    case core::AcaoTecla::EncerraPallet:
        b_palletClick();
        break;
    case core::AcaoTecla::ConfirmaLote:
        b_confirmaLoteClick();
        break;
    case core::AcaoTecla::Confirma:
        // The confirm button is passed as the sender, as a click would pass it.
        BitBtn31Click(BitBtn3);
        break;
    case core::AcaoTecla::Tara:
        B_TaraClick();
        break;
    case core::AcaoTecla::EstornaUltima:
        b_EstornaUltimaEtiquetaClick();
        break;
    case core::AcaoTecla::ReabrePallet:
        b_reabrirpalletClick();
        break;
    case core::AcaoTecla::FocoEtiquetaOP:
        if (PodeFocar(edtEtiqueta))
            edtEtiqueta->setFocus(Qt::ShortcutFocusReason);
        break;
    case core::AcaoTecla::SegundaVia:
        B_SegundaViaClick();
        break;
    case core::AcaoTecla::Estorno:
        B_EstornoClick();
        break;
    case core::AcaoTecla::UltimaEtiqueta:
        B_UltimaEtiquetaClick();
        break;
    // The focus is read before PreparaLotesAbate runs, so the toggle follows where the operator
    // was. From the quantity field it goes to the lot number; from the lot number it goes to the
    // quantity; from anywhere else it goes to the lot number.
    case core::AcaoTecla::LotesAbate: {
        const QWidget *foco = focusWidget();
        PreparaLotesAbate();
        QWidget *alvo = foco == dbeQuantidadePecas ? dbeNumeroLote
                        : foco == dbeNumeroLote    ? dbeQuantidadePecas
                                                   : dbeNumeroLote;
        if (PodeFocar(alvo))
            alvo->setFocus(Qt::ShortcutFocusReason);
        break;
    }
    case core::AcaoTecla::EtiquetasInternas:
        // Focus goes to the piece count only when LeEtiquetasInternas(true) returns false.
        if (!LeEtiquetasInternas(true) && PodeFocar(AdrockSpinEdit1))
            AdrockSpinEdit1->setFocus(Qt::ShortcutFocusReason);
        break;
    case core::AcaoTecla::Lote:
        B_LoteClick();
        break;
    case core::AcaoTecla::PreEtiqueta:
        btnLerPreEtiquetaClick();
        break;
    case core::AcaoTecla::Parar:
        b_pararClick();
        break;
    case core::AcaoTecla::FocoNumeroLote:
        if (PodeFocar(dbeNumeroLote))
            dbeNumeroLote->setFocus(Qt::ShortcutFocusReason);
        break;
    case core::AcaoTecla::FocoQuantidadePecas:
        if (PodeFocar(dbeQuantidadePecas))
            dbeQuantidadePecas->setFocus(Qt::ShortcutFocusReason);
        break;
    // Nothing happens while the slaughter-lot query is closed.
    case core::AcaoTecla::LoteAnterior:
    case core::AcaoTecla::LoteSeguinte: {
        db::Query &Q_LoteAbate = lotes().Q_LoteAbate;
        if (!Q_LoteAbate.Active())
            break;
        // The row being typed is kept when it has its pieces, dropped otherwise.
        const db::DataSetState estado = Q_LoteAbate.State();
        if (estado == db::DataSetState::Edit || estado == db::DataSetState::Insert) {
            // A whitespace-only quantity counts as empty, so that row is cancelled.
            if (!dbeQuantidadePecas->text().trimmed().isEmpty())
                Q_LoteAbate.Post();
            else
                Q_LoteAbate.Cancel();
        }
        // Prior stops at the first record. Next moves on while records remain; from the last one
        // it appends a new row. With 3 records on record 3, the next-lot key adds a fourth and
        // focuses its lot number.
        if (acao == core::AcaoTecla::LoteAnterior) {
            if (Q_LoteAbate.RecNo() > 1)
                Q_LoteAbate.Prior();
        } else if (Q_LoteAbate.RecNo() < Q_LoteAbate.RecordCount()) {
            Q_LoteAbate.Next();
        } else {
            Q_LoteAbate.Append();
            if (PodeFocar(dbeNumeroLote))
                dbeNumeroLote->setFocus(Qt::ShortcutFocusReason);
        }
        break;
    }
    }
}

// ---------------------------------------------------------------- kinds of production and rights

void TF_ImpressaoEtiquetas::AjustaBotoesEstorno()
{
    // Each button is enabled on its own from what core::DireitosEstorno makes of the permission
    // type.
    const core::BotoesEstorno b = core::DireitosEstorno(contexto().permissaoEstorno.TIPO_PERMISSAO_ESTORNO);
    B_Estorno->setEnabled(b.estorno);
    b_EstornaUltimaEtiqueta->setEnabled(b.ultimaEtiqueta);
}

// An origin that is not a valid production type returns before any control changes.
void TF_ImpressaoEtiquetas::AjustaTipoProducao(bool trocaDeLinha)
{
    const core::TipoProducao tipo = core::TipoDeProducao(contexto().origem);
    if (!tipo.valido())
        return;
    Label15->setText(tr(tipo.rotulo));
    // A sausage line names its production button when the operator moves to it.
    B_Producao->setText(trocaDeLinha && tipo.origem == QLatin1String("E") ? tr("F1-Embutidos") : tr("<F1> Pr&odução"));
    B_SegundaVia->setEnabled(true);
    B_UltimaEtiqueta->setEnabled(true);
    AjustaBotoesEstorno();
}

bool TF_ImpressaoEtiquetas::IdentificaProdutoPorCodigoBarras()
{
    // A line that reads order labels never identifies products by barcode.
    const bool codigoBarras = contexto().linha.LOCALIZA_OP_SAID_PROD_CODBARRA == 0 &&
                              contexto().linha.IDENTIFICA_PRODUTO_PRODUZIR == QLatin1String("B");
    // In barcode mode the product edit is read-only for a reader of type "S" or with pre-weighing.
    // Otherwise only pre-weighing makes it read-only. Callers paint it from the returned mode, not
    // from the read-only flag.
    if (codigoBarras)
        Edit2->setReadOnly(pesagem().parametroPeriferico.TipoLeitor == QLatin1String("S") ||
                           entrada().vUtilizaPrePesagem);
    else
        Edit2->setReadOnly(entrada().vUtilizaPrePesagem);
    return codigoBarras;
}

// ---------------------------------------------------------------- F1: production

void TF_ImpressaoEtiquetas::B_ProducaoClick()
{
    // 1. No frame is handled while production starts (what the scale sends
    // meanwhile is dropped); whatever happens below, the confirm button ends
    // disabled and the scale is read again.
    pesagem().Captura().setPausada(true);
    // The pause starts before the enabled check, and the guard runs on every exit, including the
    // early return when B_Producao is disabled. Since a key runs this regardless of the button,
    // that check stops a second start after the button is disabled.
    const auto fim = qScopeGuard([this] {
        BitBtn3->setEnabled(false);
        pesagem().Captura().setPausada(false);
    });

    // 2.
    if (!B_Producao->isEnabled())
        return;

    // 3.
    if (!CheckBox2->isChecked()) {
        // With CheckBox2 checked, b_Liga is left as it is.
        b_Liga->setEnabled(true);
        b_Liga->setStateOn(true);
    }

    // 4., 5. Production mode on the lot of the operation.
    estacao().IniciaProducao();
    // The scale list is built once, the first time production starts with it empty.
    if (FListaDeBalanca.isEmpty())
        CriaListaBalancas();

    // 6. The settings of the chosen scale item.
    pesagem().parametroPeriferico = devices::BuscaParametrizacaoPeriferico(
        int(EmpresaDaLinha()), session::NomeEstacao(),
        int(pesagem().qryBalanca.FieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).AsInteger()));

    // 7. The scale and reader 1, unless the workstation has no serial port.
    if (pesagem().parametroPeriferico.TerminalSemPortaSerial == 0) {
        // Only routine type "G" reconfigures the scale. The scale and the reader are opened only
        // when not already connected, so a repeated start reuses the open ports.
        if (pesagem().parametroPeriferico.TipoRotinaBalanca == QLatin1String("G"))
            ConfiguraBalanca();
        if (!BalancaSerialConectada())
            ConectaBalanca(pesagem().parametroPeriferico);
        if (!ComPortLeitor->Connected())
            AbreLeitor1();
    }

    // 8.
    pesagem().Leitor().Nova_Pesagem = true;
    // These two flags let the next scale reading count as a new weighing.
    pesagem().pesagemAtiva = true;

    // 9. The entry controls of every kind of production.
    if (core::TipoDeProducao(contexto().origem).valido()) {
        // These controls change only for a valid production type; the steps after this one run for
        // any origin.
        Edit2->setEnabled(true);
        Pinta(Edit2, !IdentificaProdutoPorCodigoBarras());
        SpeedButton1->setEnabled(true);
        // The piece count is editable only when the line asks for pieces (value 1) and the product
        // does not require a label reading.
        const bool pecas = contexto().linha.INFORMAR_QTDE_PECAS == 1 && !entrada().vProdutoExigeLeituraEtiqueta;
        AdrockSpinEdit1->setEnabled(pecas);
        Pinta(AdrockSpinEdit1, pecas);
        B_SegundaVia->setEnabled(true);
        AjustaBotoesEstorno();
        B_UltimaEtiqueta->setEnabled(true);
    }

    // 10.
    if (PodeFocar(Edit2))
        Edit2->setFocus(Qt::OtherFocusReason);

    // 11.
    B_Producao->setEnabled(false);
    // The label edit is enabled and painted editable for every origin.
    edtEtiqueta->setEnabled(true);
    Pinta(edtEtiqueta, true);

    // 12.
    if (!pnlProcesso->isHidden())
        RecarregaGradeProdutos();

    // 13. A scale asked for each weight waits for the confirm button.
    if (pesagem().ModoPedido() && !pesagem().pesoPadrao && !estacao().textoProduto.isEmpty()) {
        // Waiting requires the request mode, no standard weight and a product already shown.
        LedConfirma->setStateOn(true);
        pesagem().AguardaPesagem();
    }

    // 14.
    AtualizaControlesPreEtiqueta();
}

// ---------------------------------------------------------------- the enabling rule

void TF_ImpressaoEtiquetas::Habilita_Desabilita_Botoes(bool situacao)
{
    // The enabling rule itself is the station core's; the window only forwards the flag.
    estacao().Habilita_Desabilita_Botoes(situacao);
}

// True enables the entry controls. False clears and disables them and enables B_Producao again,
// undoing step 11 of the F1 start so F1 can run again. In both cases the date edit follows
// Checkbox_Data.
void TF_ImpressaoEtiquetas::MostraBotoes(bool situacao)
{
    const QString tipo = contexto().origem;
    if (situacao) {
        AdrockDateTimeEdit1->setEnabled(Checkbox_Data->isChecked());
        Edit2->setEnabled(true);
        SpeedButton1->setEnabled(true);
        const bool pecas = contexto().linha.INFORMAR_QTDE_PECAS == 1 && !entrada().vProdutoExigeLeituraEtiqueta;
        AdrockSpinEdit1->setEnabled(pecas);
        Pinta(AdrockSpinEdit1, pecas);
        BitBtn3->setEnabled(true);
        B_Lote->setEnabled(true);
        AjustaBotoesEstorno();
        Pinta(Edit2, !IdentificaProdutoPorCodigoBarras());
        B_UltimaEtiqueta->setEnabled(true);
        return;
    }
    Edit2->clear();
    AdrockSpinEdit1->clear();
    Label5->clear();
    AdrockDateTimeEdit1->setEnabled(Checkbox_Data->isChecked());
    Edit2->setEnabled(false);
    SpeedButton1->setEnabled(false);
    AdrockSpinEdit1->setEnabled(false);
    // The confirm button and its LED stay as they are when replicar is set or the origin is "D" or
    // "E".
    if (replicar == 0 && tipo != QLatin1String("D") && tipo != QLatin1String("E")) {
        BitBtn3->setEnabled(false);
        LedConfirma->setStateOn(false);
    }
    B_Lote->setEnabled(false);
    B_Estorno->setEnabled(false);
    b_EstornaUltimaEtiqueta->setEnabled(false);
    Pinta(Edit2, false);
    Pinta(AdrockSpinEdit1, false);
    B_Producao->setEnabled(true);
    B_UltimaEtiqueta->setEnabled(false);
    edtEtiqueta->setEnabled(true);
    Pinta(edtEtiqueta, true);
}

// ---------------------------------------------------------------- print date

void TF_ImpressaoEtiquetas::Checkbox_DataClick()
{
    // The date edit and the fixed-date switch both follow the checkbox.
    const bool marcado = Checkbox_Data->isChecked();
    AdrockDateTimeEdit1->setEnabled(marcado);
    cbDataFixa->setEnabled(marcado);
}

void TF_ImpressaoEtiquetas::lblDataImpressaoClick()
{
    // The label toggles the checkbox only while it is enabled and shown, so a locked date cannot
    // be switched through its caption.
    if (Checkbox_Data->isEnabled() && !Checkbox_Data->isHidden())
        Checkbox_Data->setChecked(!Checkbox_Data->isChecked());
}

void TF_ImpressaoEtiquetas::lblFixarClick()
{
    if (cbDataFixa->isEnabled() && !cbDataFixa->isHidden())
        cbDataFixa->setChecked(!cbDataFixa->isChecked());
}

void TF_ImpressaoEtiquetas::AdrockDateTimeEdit1PropertiesChange()
{
    // A weight read before the date changed is not used.
    pesagem().pesagemAtiva = false;
    // The scale buffers are emptied only while a serial scale is connected.
    if (BalancaSerialConectada())
        LimpaBuffersBalanca();
}

void TF_ImpressaoEtiquetas::AdrockDateTimeEdit1Exit()
{
    // Weighing resumes on leaving only when no scale file is configured.
    if (contexto().arquivoBalanca.isEmpty()) {
        pesagem().pesagemAtiva = true;
        if (BalancaSerialConectada())
            LimpaBuffersBalanca();
    }
    const db::DateTime servidor = session::DataHoraServidor();
    // A date after the server's is reported and replaced with the server's. std::floor drops the
    // fractional part of the server value before it is converted. dialogs::Abort follows.
    if (core::DataPosteriorAoServidor(db::fromQDate(AdrockDateTimeEdit1->date()), servidor)) {
        MostraMensagem(dialogs::Icon::Error, tr(" Data Não Pode Ser Maior Que A Atual !"));
        AdrockDateTimeEdit1->setDate(db::toQDateTime(std::floor(servidor)).date());
        dialogs::Abort();
    }
}

// ---------------------------------------------------------------- switches and small buttons

void TF_ImpressaoEtiquetas::CheckBox1Click()
{
    // replicar holds 1 or 0; MostraBotoes reads it to keep the confirm button enabled.
    replicar = CheckBox1->isChecked() ? 1 : 0;
}

void TF_ImpressaoEtiquetas::btnProdutoClick()
{
    // The focus moves only when it can and Edit2 does not already have it.
    if (PodeFocar(Edit2) && !Edit2->hasFocus())
        Edit2->setFocus(Qt::ShortcutFocusReason);
}

void TF_ImpressaoEtiquetas::btnEtqPalletClick()
{
    // The pallet's second copy is printed from the pallet panel; this button does nothing.
}

} // namespace station
