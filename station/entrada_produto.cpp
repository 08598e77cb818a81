// The product entry: the product edit (typed, scanned as a GTIN-13 by a
// keyboard-wedge reader, read from an internal or a portioned-product label,
// picked in the product search), leaving it (the product in its order item,
// pieces, lot, weight limits, tares and standard weight, the weighing armed),
// the internal-label conference and the piece count.

#include "station/impressao_etiquetas.h"

#include "station/componentes.h"
#include "station/num_edit.h"
#include "station/core/consulta.h"
#include "station/core/consultas_produtos.h"

#include "db/connection.h"
#include "dialogs/foco.h"
#include "dialogs/guarded.h"
#include "dialogs/lookup_combo.h"
#include "dialogs/mensagens.h"
#include "dialogs/pesquisa.h"
#include "devices/leitura_balanca.h"
#include "env/errors.h"
#include "env/timer.h"
#include "login/impressao_etiquetas_login.h"
#include "session/u_orvek.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolButton>

#include <functional>

namespace station {

namespace {

// Keys of a control, before the control itself sees them.
class FiltroTeclas final : public QObject {
public:
    FiltroTeclas(QObject *pai, std::function<bool(QKeyEvent *)> f) : QObject(pai), m_f(std::move(f)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        bool consumido = false;
        dialogs::guarded(parent(), [&] { consumido = m_f(static_cast<QKeyEvent *>(event)); });
        return consumido;
    }

private:
    std::function<bool(QKeyEvent *)> m_f;
};

bool EhEnter(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

// ---------------------------------------------------------------- events

void TF_ImpressaoEtiquetas::ligaEventosEntrada()
{
    Edit2->installEventFilter(new FiltroTeclas(this, [this](QKeyEvent *e) { return Edit2Tecla(e); }));
    AdrockSpinEdit1->installEventFilter(
        new FiltroTeclas(this, [this](QKeyEvent *e) { return AdrockSpinEdit1Tecla(e); }));
    dialogs::connectGuarded(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
    dialogs::connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    dialogs::connectGuarded(AdrockSpinEdit1, &QSpinBox::valueChanged, this, [this] { AdrockSpinEdit1Change(); });
    dialogs::aoEntrar(AdrockSpinEdit1, this, [this] { AdrockSpinEdit1Enter(); });
    dialogs::aoSair(AdrockSpinEdit1, this, [this] { AdrockSpinEdit1Exit(); });

    // The piece count is the core's; the spin box shows it (and what the
    // operator types there goes back through AdrockSpinEdit1Change).
    connect(&entrada(), &core::EntradaProduto::pecasMudou, this, [this](int pecas) {
        if (AdrockSpinEdit1->value() != pecas)
            AdrockSpinEdit1->setValue(pecas);
    });
}

bool TF_ImpressaoEtiquetas::FormKeyPress(QWidget *alvo, QKeyEvent *e)
{
    for (const QWidget *w : {static_cast<QWidget *>(Edit2), static_cast<QWidget *>(AdrockSpinEdit1),
                             static_cast<QWidget *>(ndtPesoPadrao), static_cast<QWidget *>(edtVaras)})
        if (alvo == w || (w && w->isAncestorOf(alvo)))
            return false;
    return dialogs::TF_Single_Form5::FormKeyPress(alvo, e);
}

// ---------------------------------------------------------------- small helpers

void TF_ImpressaoEtiquetas::PoeProdutoNoEdit(const QString &codigo)
{
    // A product the station found itself (GTIN, internal or portioned label,
    // search) is never taken for hand-typing: the reader's window must not
    // wipe it, also when a message of its entry is still open when the
    // window would end.
    TimerLeitorUSB->stop();
    m_produtoDoPrograma = codigo;
    Edit2->setText(codigo);
}

void TF_ImpressaoEtiquetas::LimpaRotulosLote()
{
    lotes().LimpaLote();
}

void TF_ImpressaoEtiquetas::DesligaBalanca()
{
    if (b_Liga->StateOn())
        b_Liga->setStateOn(false); // its Desliga runs
    else
        Desliga();
}

void TF_ImpressaoEtiquetas::PintaPecas(bool editavel)
{
    AdrockSpinEdit1->setReadOnly(!editavel);
    QPalette p = AdrockSpinEdit1->palette();
    const QPalette app = QApplication::palette();
    p.setColor(QPalette::Base, app.color(QPalette::Active, editavel ? QPalette::Base : QPalette::Button));
    p.setColor(QPalette::Text, editavel ? QColor(Qt::black) : app.color(QPalette::Active, QPalette::Shadow));
    AdrockSpinEdit1->setPalette(p);
}

bool TF_ImpressaoEtiquetas::ProdutoDoPrograma() const
{
    return !Edit2->text().isEmpty() && Edit2->text() == m_produtoDoPrograma;
}

// ---------------------------------------------------------------- the product edit

void TF_ImpressaoEtiquetas::Edit2Enter()
{
    estacao().IniciaEntradaProduto(Edit2->text().trimmed());
}

void TF_ImpressaoEtiquetas::Edit2Change()
{
    estacao().textoProduto = Edit2->text();
    entrada().TextoAlterado();
    // A reader has to deliver its whole code within the window that its first
    // character opens. The station's own product, and the emptied edit, open none.
    if (IdentificaProdutoPorCodigoBarras() && !TimerLeitorUSB->isActive() && !Edit2->text().isEmpty() &&
        !ProdutoDoPrograma())
        TimerLeitorUSB->start();
    pesagem().pesagemAtiva = false;
    cbDataFixa->setChecked(false);
    if (pesagem().parametroPeriferico.trocarProdBalancaZerada == 1) {
        BitBtn3->setEnabled(false);
        LedConfirma->setStateOn(false);
        pesagem().Leitor().Nova_Pesagem = false;
    }
    LimpaBuffersBalanca();
}

void TF_ImpressaoEtiquetas::TimerLeitorUSBTimer()
{
    TimerLeitorUSB->stop();
    if (!IdentificaProdutoPorCodigoBarras() || ProdutoDoPrograma())
        return;
    ordens().codigo_produto_old.clear();
    entrada().codigoEAN13LidoOld.clear();
    Edit2->clear();
}

bool TF_ImpressaoEtiquetas::Edit2Tecla(QKeyEvent *e)
{
    const bool enter = EhEnter(e);
    const bool codigoBarras = IdentificaProdutoPorCodigoBarras();

    // Key down: Enter of a reader ends its code.
    if (codigoBarras && enter) {
        TimerLeitorUSB->stop();
        LocalizaProdutoGTIN(entrada().codigoEAN13Lido);
        return true;
    }

    // Key press: the character typed.
    const QString texto = e->text();
    if (texto.isEmpty() && !enter)
        return false;
    const QChar c = enter ? QChar(u'\r') : texto.at(0);
    if (entrada().Caractere(c, codigoBarras, e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return true;
    if (codigoBarras || !enter)
        return false;

    // Enter: a complete internal label names the product.
    if (const auto lida = entrada().LeEtiquetaInternaPendente()) {
        PoeProdutoNoEdit(lida->produto);
        if (lida->aceita) {
            Edit2Exit();
            entrada().codigoProtudoEtiquetaInterna.clear();
        }
        return true;
    }
    if (PodeFocar(AdrockSpinEdit1))
        AdrockSpinEdit1->setFocus(Qt::OtherFocusReason);
    else
        Edit2Exit();
    return true;
}

void TF_ImpressaoEtiquetas::LocalizaProdutoGTIN(const QString &gtin)
{
    if (gtin.isEmpty())
        return;
    // Whatever happens, the next scan starts from nothing.
    const auto limpa = qScopeGuard([this] { entrada().codigoEAN13Lido.clear(); });

    if (const auto produto = entrada().LocalizaGtin(gtin, Edit2->text().isEmpty())) {
        PoeProdutoNoEdit(*produto);
        Edit2Exit();
        entrada().codigoEAN13LidoOld = gtin;
    } else {
        Edit2->clear();
        DesligaBalanca();
        estacao().operador().MensagemOk(tr("Produto não localizado. Verifique o código GTIN-13 informado."), 15);
        LimpaRotulosLote();
        Edit2Exit();
        if (PodeFocar(Edit2))
            Edit2->setFocus(Qt::OtherFocusReason);
    }
}

// ---------------------------------------------------------------- the product search

void TF_ImpressaoEtiquetas::SpeedButton1Click()
{
    if (!entrada().PodePesquisarProduto())
        return;
    if (PodeFocar(Edit2))
        Edit2->setFocus(Qt::OtherFocusReason);

    const core::consultas::Pesquisa p = core::consultas::PesquisaProdutos(
        EmpresaDaLinha(), IdLinha(),
        ModoProcesso() ? std::optional<double>(contexto().processo.ID_PROCESSO) : std::nullopt);
    // The dialog wraps the statement and keeps the values bound to its names.
    dialogs::TF_PesquisaGlobal5 *pesquisa = dialogs::F_PesquisaGlobal5(this);
    pesquisa->Query->Close();
    pesquisa->Query->SQL.setText(p.sql);
    core::AplicaBinds(*pesquisa->Query, p.binds);
    const QVariant valor = pesquisa->Open(p.sql, 1, QString(), dialogs::pgWordSearch, 3, 2);
    if (valor.isNull() || valor.toString().isEmpty())
        return;
    PoeProdutoNoEdit(valor.toString());
    Edit2Exit();
}

// ---------------------------------------------------------------- leaving the product edit

void TF_ImpressaoEtiquetas::Edit2Exit()
{
    estacao().EntraProduto(Edit2->text().trimmed());
}

void TF_ImpressaoEtiquetas::MostraDescricao(const QString &descricao)
{
    if (descricao.isEmpty()) {
        Label5->clear();
        return;
    }
    Label5->setText(descricao);
    QFont f = Label5->font();
    f.setPointSize(descricao.size() <= 30 ? 24 : descricao.size() <= 40 ? 21 : 18);
    Label5->setFont(f);
}

// ---------------------------------------------------------------- internal labels

bool TF_ImpressaoEtiquetas::LeEtiquetasInternas(bool forcar)
{
    return estacao().LeEtiquetasInternas(forcar);
}

// ---------------------------------------------------------------- the piece count

void TF_ImpressaoEtiquetas::AdrockSpinEdit1Enter()
{
    // A product edit just disabled (production stopped) hands the focus on:
    // nobody asked to type pieces then.
    if (!Edit2->text().isEmpty() || !Edit2->isEnabled())
        return;
    estacao().operador().MensagemPadrao(
        tr("Operação não permitida!") + QLatin1Char('\n') + tr("Informe o produto que será produzido."), 15, false);
    if (PodeFocar(Edit2))
        Edit2->setFocus(Qt::OtherFocusReason);
}

void TF_ImpressaoEtiquetas::AdrockSpinEdit1Change()
{
    entrada().setPecas(AdrockSpinEdit1->value());
    pesagem().pesagemAtiva = false;
    BitBtn3->setEnabled(false);
    LimpaBuffersBalanca();
    ordens().ReabreDetalhesProduto();
}

bool TF_ImpressaoEtiquetas::AdrockSpinEdit1Tecla(QKeyEvent *e)
{
    teclaPressionada = e->key();
    if (!EhEnter(e))
        return false;
    if (PodeFocar(Edit2))
        Edit2->setFocus(Qt::OtherFocusReason);
    return true;
}

void TF_ImpressaoEtiquetas::AdrockSpinEdit1Exit()
{
    if (Edit2->text().isEmpty())
        return;
    Atualiza_Tara();
    const int n = AdrockSpinEdit1->text().trimmed().isEmpty() ? 0 : AdrockSpinEdit1->value();

    switch (entrada().ConfirmaPecas(n, ordens().detalhes)) {
    case core::EntradaProduto::Pecas::NoIntervalo:
        // 1.
        if (CheckBox5->isChecked()) {
            const core::EntradaProduto &en = entrada();
            const double bruto =
                en.leituraEtiquetaPorcionado ? en.etiquetaPorcionado.pesoBruto : ndtPesoPadrao->Value();
            const double liquido = en.leituraEtiquetaPorcionado ? en.etiquetaPorcionado.pesoLiquido
                                                                : ndtPesoPadrao->Value() - taras().p_tara;
            pesagem().MostraPesos(devices::Peso::deQuilos(bruto), devices::Peso::deQuilos(liquido));
        }
        if (CheckBox2->isChecked() && !pesagem().parametrizado)
            b_Liga->setStateOn(true);
        break;
    case core::EntradaProduto::Pecas::Recusadas:
        // 2.
        if (PodeFocar(AdrockSpinEdit1))
            AdrockSpinEdit1->setFocus(Qt::OtherFocusReason);
        return;
    case core::EntradaProduto::Pecas::Zeradas:
        return;
    case core::EntradaProduto::Pecas::ForaDoIntervalo:
        break;
    }

    // 3.
    if (contexto().arquivoBalanca.isEmpty())
        pesagem().pesagemAtiva = true;
    if (PodeFocar(ndtPesoPadrao))
        ndtPesoPadrao->setFocus(Qt::OtherFocusReason);
}

void TF_ImpressaoEtiquetas::AtualizaControlesPreEtiqueta()
{
    if (btnLerPreEtiqueta->isVisible())
        btnLerPreEtiqueta->setEnabled(pesagem().pesagemAtiva);
    const bool confirmaSecundaria = contexto().linha.CONFIRMAR_PECAS_SECUNDARIA == 1;
    if (confirmaSecundaria)
        AdrockSpinEdit1->setReadOnly(false);
    else if (entrada().vUtilizaPrePesagem)
        AdrockSpinEdit1->setReadOnly(true);
}

} // namespace station
