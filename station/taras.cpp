// Tares, standard weight and weight checks: the tare group and the container
// showing the core's tares (core::Taras: the box's total tare from packaging,
// plastic packaging, trolley and hanger of bone-in products, industrial
// container and rods), the standard-weight modes and edit, the shelf check
// made before a label, and the list of this terminal's last boxes.

#include "station/impressao_etiquetas.h"

#include "station/componentes.h"
#include "station/num_edit.h"
#include "station/core/regras_entrada.h"
#include "station/core/regras_ordens.h"

#include "db/query_model.h"
#include "devices/leitura_balanca.h"
#include "dialogs/foco.h"
#include "dialogs/guarded.h"
#include "dialogs/lookup_combo.h"
#include "dialogs/mensagens.h"
#include "login/impressao_etiquetas_login.h"
#include "session/u_orvek.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace station {

namespace {

// "###,###,###,##0.000": the tare group's and the last boxes' weights.
QString FormataMilhar(double v)
{
    // The English/US locale fixes the output whatever the system locale: a point for decimals,
    // commas for thousands and three decimals. For example, 1234.5 becomes "1,234.500".
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(v, 'f', 3);
}

// Enter in an edit, before the edit sees it.
class FiltroEnter final : public QObject {
public:
    // The filter is a child of pai, so it is deleted with it. pai is also the object handed to
    // dialogs::guarded when the callback runs.
    FiltroEnter(QObject *pai, std::function<void(QKeyEvent *)> f) : QObject(pai), m_f(std::move(f)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *e = static_cast<QKeyEvent *>(event);
            // Only Return and the keypad's Enter are taken. Returning true consumes the key, so
            // the watched edit never receives it. Every other event goes on to the default
            // handling.
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
                dialogs::guarded(parent(), [&] { m_f(e); });
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // What Enter does for the watched edit. It receives the key event, so a caller can read which
    // key it was.
    std::function<void(QKeyEvent *)> m_f;
};

} // namespace

// ---------------------------------------------------------------- events

void TF_ImpressaoEtiquetas::ligaEventosTaras()
{
    using dialogs::connectGuarded;
    // Each change of the core's tares repaints the tare group through MostraTaras.
    connectGuarded(&taras(), &core::Taras::tarasMudaram, this, &TF_ImpressaoEtiquetas::MostraTaras);
    // Both boxes run the same handler, which goes by CheckBox5's state. Because clicked fires on
    // the operator's click and not on setChecked, changing the boxes from code does not re-run
    // CheckBox5Click.
    connectGuarded(CheckBox5, &QCheckBox::clicked, this, [this] { CheckBox5Click(); });
    connectGuarded(cbPesoPadraoVariavel, &QCheckBox::clicked, this, [this] { CheckBox5Click(); });
    connectGuarded(cmbRecipienteIndustrial, &dialogs::TDBLookupComboBox::CloseUp, this,
                   [this] { CalculaTaraRecipiente(); });
    // Entering the standard-weight edit turns confirm off until leaving it decides again. The rods
    // edit recalculates the container tare both on entering and on leaving.
    dialogs::aoEntrar(ndtPesoPadrao, this, [this] { ndtPesoPadraoEnter(); });
    dialogs::aoSair(ndtPesoPadrao, this, [this] { ndtPesoPadraoExit(); });
    dialogs::aoEntrar(edtVaras, this, [this] { CalculaTaraRecipiente(); });
    dialogs::aoSair(edtVaras, this, [this] { CalculaTaraRecipiente(); });
    // Enter in the standard-weight edit acts like leaving it, applying the typed weight without
    // moving focus.
    ndtPesoPadrao->installEventFilter(new FiltroEnter(this, [this](QKeyEvent *) { ndtPesoPadraoExit(); }));
    // Enter in the rods edit records the key, then moves focus to the container chooser when it
    // can take focus. Leaving the edit then recalculates through its exit handler; when focus
    // cannot move, the tare is recalculated directly.
    edtVaras->installEventFilter(new FiltroEnter(this, [this](QKeyEvent *e) {
        teclaPressionada = e->key();
        if (PodeFocar(cmbRecipienteIndustrial))
            cmbRecipienteIndustrial->setFocus(Qt::OtherFocusReason);
        else
            CalculaTaraRecipiente();
    }));
}

// ---------------------------------------------------------------- the total tare

void TF_ImpressaoEtiquetas::Atualiza_Tara()
{
    estacao().Atualiza_Tara();
}

void TF_ImpressaoEtiquetas::MostraTaras()
{
    const core::Taras &t = taras();
    lblCarretilha->setText(devices::FormataPeso(t.p_pesoCarretilha));
    lblGancheira->setText(devices::FormataPeso(t.p_pesoGancheira));
    // campo takes a pointer to a LinhaTara member, so one lambda reads any of the four columns.
    // When Q_Tara holds no row, each column reads 0 and its label shows 0.000.
    const auto campo = [&t](double core::LinhaTara::*coluna) { return t.Q_Tara ? *t.Q_Tara.*coluna : 0.0; };
    lblEmbalagem->setText(FormataMilhar(campo(&core::LinhaTara::PESO_EMBALAGEM)));
    lblEmbalagemPlastica->setText(FormataMilhar(campo(&core::LinhaTara::PESO_EMBALAGEM_PLASTICA)));
    lblEmbalagemIndividual->setText(FormataMilhar(campo(&core::LinhaTara::EMBALAGEM_INDIVIDUAL)));
    lblEmbalagemColetiva->setText(FormataMilhar(campo(&core::LinhaTara::EMBALAGEM_COLETIVA)));
}

// ---------------------------------------------------------------- container and rods

void TF_ImpressaoEtiquetas::CarregaRecipienteIndustrial(const QString &codigo_produto)
{
    MostraRecipiente(taras().CarregaRecipienteIndustrial(codigo_produto));
}

void TF_ImpressaoEtiquetas::MostraRecipiente(bool usa)
{
    pnlTaraRecipienteIndustrial->setVisible(usa);
    // The group grows by 30 pixels, from 144 to 174, to make room for the container panel while it
    // is shown.
    GroupBox2->setFixedHeight(usa ? 174 : 144);
    // B_Tara only moves focus to the container chooser, so it is enabled only when a container is
    // used.
    B_Tara->setEnabled(usa);
}

void TF_ImpressaoEtiquetas::RestauraUltimoRecipiente()
{
    // A hidden container panel means the product uses no container, so there is nothing to
    // restore.
    if (pnlTaraRecipienteIndustrial->isHidden())
        return;
    // The container of the line's last box of the product today.
    if (const std::optional<double> varas =
            taras().RestauraUltimoRecipiente(IdLinha(), estacao().textoProduto.trimmed()))
        edtVaras->setValue(*varas);
    const db::Query &recipientes = taras().Q_RecipienteIndustrial;
    // The chooser takes the CODIGO of Q_RecipienteIndustrial's current record, and only when that
    // query is open and has rows.
    if (recipientes.Active() && !recipientes.IsEmpty())
        cmbRecipienteIndustrial->setKeyValue(
            taras().Q_RecipienteIndustrial.FieldByName(QStringLiteral("CODIGO")).value());
}

void TF_ImpressaoEtiquetas::CalculaTaraRecipiente()
{
    const std::optional<double> pesoRecipiente = taras().CalculaTaraRecipiente(
        !pnlTaraRecipienteIndustrial->isHidden(), cmbRecipienteIndustrial->KeyValue(), edtVaras->Value());
    if (!pesoRecipiente)
        edtVaras->setValue(0);
    lblTaraRecipiente->setText(QString::number(pesoRecipiente.value_or(0), 'f', 3));
    // Rods times tare per rod, with three decimals. For example, 4 rods at a vtaraVara of 0.25
    // shows 1.000.
    lblTaraVara->setText(QString::number(edtVaras->Value() * taras().vtaraVara, 'f', 3));
    // The total tare is recalculated last, once the container and the rods are settled.
    Atualiza_Tara();
}

void TF_ImpressaoEtiquetas::B_TaraClick()
{
    if (B_Tara->isEnabled() && PodeFocar(cmbRecipienteIndustrial))
        cmbRecipienteIndustrial->setFocus(Qt::ShortcutFocusReason);
}

// ---------------------------------------------------------------- standard weight

bool TF_ImpressaoEtiquetas::AutomaticaPelaOrigem(bool industrializadoComoMiudos)
{
    return estacao().AutomaticaPelaOrigem(industrializadoComoMiudos);
}

void TF_ImpressaoEtiquetas::ConfiguraPesoPadrao(bool argumento)
{
    estacao().ConfiguraPesoPadrao(argumento);
}

void TF_ImpressaoEtiquetas::CheckBox5Click()
{
    // The total tare is updated first, whichever way the box went.
    Atualiza_Tara();
    const bool semArquivo = contexto().arquivoBalanca.isEmpty();
    // Standard weight on: the typed weight replaces the scale. Confirm, the scale switch and
    // automatic weighing are turned off and disabled. With no weight file, pesagemAtiva is also
    // cleared.
    if (CheckBox5->isChecked()) {
        ndtPesoPadrao->setVisible(true);
        BitBtn3->setEnabled(false);
        b_Liga->setStateOn(false);
        b_Liga->setEnabled(false);
        LedConfirma->setStateOn(false);
        CheckBox2->setEnabled(false);
        CheckBox2->setChecked(false);
        AtualizaPesoPadrao();
        if (semArquivo)
            pesagem().pesagemAtiva = false;
        if (PodeFocar(ndtPesoPadrao))
            ndtPesoPadrao->setFocus(Qt::OtherFocusReason);
        return;
    }
    lblPesoBruto->setVisible(true);
    ndtPesoPadrao->setVisible(false);
    ndtPesoPadrao->clear();
    // Standard weight off: the shown weights go back to zero and the scale switch is on and usable
    // again.
    pesagem().MostraPesos(devices::Peso(), devices::Peso());
    b_Liga->setStateOn(true);
    b_Liga->setEnabled(true);
    // In request mode the scale speaks only when asked, so automatic weighing stays disabled and
    // unchecked. Otherwise the origin decides whether it is checked.
    const bool prix = pesagem().ModoPedido();
    CheckBox2->setEnabled(!prix);
    BitBtn3->setEnabled(false);
    LedConfirma->setStateOn(false);
    // With no weight file, the live scale is active again and its buffers and any half-received
    // frame are dropped, so nothing read before the switch is taken.
    if (semArquivo) {
        pesagem().pesagemAtiva = true;
        LimpaBuffersBalanca();
    }
    CheckBox2->setChecked(!prix && AutomaticaPelaOrigem(true));
}

void TF_ImpressaoEtiquetas::AtualizaPesoPadrao()
{
    estacao().AtualizaPesoPadrao();
}

void TF_ImpressaoEtiquetas::ndtPesoPadraoEnter()
{
    BitBtn3->setEnabled(false);
    LedConfirma->setStateOn(false);
}

void TF_ImpressaoEtiquetas::ndtPesoPadraoExit()
{
    const double v = ndtPesoPadrao->Value();
    // Any non-zero value, even a negative one, enables confirm. Only a positive value while
    // standard weight is checked is applied to the tares.
    LedConfirma->setStateOn(v != 0);
    BitBtn3->setEnabled(v != 0);
    if (CheckBox5->isChecked() && v > 0)
        taras().AplicaPesoPadrao(v);
}

bool TF_ImpressaoEtiquetas::VerificaPesoPadraoVariavel()
{
    // Passes when variable standard weight is off or the core accepts the weight. On refusal,
    // focus returns to the standard-weight edit if CheckBox5 is usable and checked, and false
    // tells the caller to stop.
    if (!cbPesoPadraoVariavel->isChecked())
        return true;
    if (taras().VerificaPesoPadraoVariavel())
        return true;
    if (CheckBox5->isEnabled() && CheckBox5->isVisible() && CheckBox5->isChecked() && PodeFocar(ndtPesoPadrao))
        ndtPesoPadrao->setFocus(Qt::OtherFocusReason);
    return false;
}

// ---------------------------------------------------------------- shelves

void TF_ImpressaoEtiquetas::VerificaPrateleira()
{
    taras().VerificaPrateleira();
}

// ---------------------------------------------------------------- the last boxes

void TF_ImpressaoEtiquetas::BuscaResumoProducao(double idTabelaPcp)
{
    taras().BuscaResumoProducao(idTabelaPcp, ModoProcesso());
}

} // namespace station
