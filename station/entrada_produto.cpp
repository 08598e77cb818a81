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

void TF_ImpressaoEtiquetas::RecusaProduto(const QString &texto, int tamanhoFonte)
{
    DesligaBalanca();
    estacao().operador().MensagemOk(texto, tamanhoFonte);
    LimpaRotulosLote();
    if (PodeFocar(Edit2))
        Edit2->setFocus(Qt::OtherFocusReason);
    ordens().codigo_produto_old.clear();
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
    entrada().Entra();
    const QString texto = Edit2->text().trimmed();
    ordens().codigo_produto_old = texto.isEmpty() ? QStringLiteral("0") : texto;
    codigo_produto_old_pecas = ordens().codigo_produto_old;
    if (ordens().temDetalhes && estacao().Origem != QLatin1String("T"))
        LocalizaOrdemProducao(db::toQString(ordens().detalhes.CODIGO_PRODUTO));
}

void TF_ImpressaoEtiquetas::Edit2Change()
{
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
    const QString codigo = Edit2->text().trimmed();
    ordens().codigo_produto_new = codigo;
    codigo_produto_new_pecas = codigo;

    const core::EntradaProduto::Decodificacao d = entrada().Decodifica(codigo);
    if (d == core::EntradaProduto::Decodificacao::Vazio) {
        // A.
        Label5->clear();
        entrada().setPecas(0);
        B_SaldoProducao->setEnabled(false);
        CheckBox5->setEnabled(false);
    } else if (d == core::EntradaProduto::Decodificacao::PorcionadoInvalido) {
        RecusaProduto(tr("Código de Barras de Porcionados inválido!"), 15);
        cmbPrioridadeOP->setKeyValue(db::Value::integer(0));
        return;
    } else if (!CarregaProduto()) {
        return;
    }
    EntradaProdutoFinal();
}

bool TF_ImpressaoEtiquetas::CarregaProduto()
{
    core::Ordens &o = ordens();
    // The product the entry decoded (a portioned label's product is searched
    // in its orders, not the label's text).
    o.codigo_produto_new = entrada().codigoProduto;

    // 1. Labels already read belong to the product they were read for.
    if (!entrada().TrocaProdutoComEtiquetasLidas(o.codigo_produto_new != o.codigo_produto_old)) {
        o.codigo_produto_new = o.codigo_produto_old;
        PoeProdutoNoEdit(o.codigo_produto_old);
        entrada().Decodifica(o.codigo_produto_old);
        return false;
    }

    // 2.
    LocalizaOrdemProducao(o.codigo_produto_new);
    o.id_tabela_pcp_new = db::toQString(o.OrdemAtual().ID_TABELA_PCP);
    F_ControleParadaProducao->setIdTabelaPCP(IdOrdemAtual());

    // 3.
    if (IdOrdemAtual() == 0) {
        if (!estacao().AbortaProcesso)
            throw env::ModuleError(tr(
                "Não existe OP ativa ou usuário não tem permissão no turno da linha de produção ! Por Favor verifique!"));
        return false;
    }

    // 4.
    if (ModoProcesso())
        RecarregaGradeProdutos();

    // 5.
    entrada().RetomaGtinAnterior();

    // 6.
    const bool recarrega = (o.codigo_produto_new != o.codigo_produto_old ||
                            o.id_item_tabela_pcp_new != o.id_item_tabela_pcp_old || entrada().RecarregaPorLeitura()) &&
                           Edit2->isEnabled();
    if (recarrega && !RecarregaProduto())
        return false;

    // 22.
    Atualiza_Tara();
    AtualizaPesoPadrao();

    // 23. The destination of the item decides piece traceability and the production date.
    entrada().AplicaDestino(o.detalhes.OPERACAO, o.detalhes.ID_ORDEM_VENDA);

    // 24.
    AtualizaControlesEtiqueta();

    // 25. A portioned label carries its weights: the box may go at once.
    if (entrada().leituraEtiquetaPorcionado) {
        ndtPesoPadraoExit();
        if (CheckBox2->isChecked())
            BitBtn31Click(BitBtn3);
    }

    // 26.
    if (contexto().arquivoBalanca.isEmpty())
        pesagem().pesagemAtiva = true;
    return true;
}

bool TF_ImpressaoEtiquetas::RecarregaProduto()
{
    core::Ordens &o = ordens();
    const core::DetalhesProduto &detalhes = o.detalhes;
    const bool arquivoBalanca = !contexto().arquivoBalanca.isEmpty();

    // 7, 10. (A portioned-product label, read before the order search, brings its weights.)
    CarregaRecipienteIndustrial(o.codigo_produto_new);
    entrada().IniciaRecarga();
    RestauraUltimoRecipiente();
    CalculaTaraRecipiente();

    // 8.
    if (CheckBox2->isChecked() && pesagem().parametrizado && arquivoBalanca) {
        b_Liga->setEnabled(true);
        b_Liga->setStateOn(true);
    }

    // 9.
    B_SaldoProducao->setEnabled(estacao().Origem != QLatin1String("T"));

    // 11, 12. A product without an EAN, or blocked, cannot be labelled.
    if (const auto recusa = entrada().VerificaCadastro()) {
        RecusaProduto(recusa->texto, recusa->tamanhoFonte);
        if (recusa->limpaOrdem)
            cmbPrioridadeOP->setKeyValue(db::Value::integer(0));
        return false;
    }

    // 13.
    LocalizaOrdemProducao(o.codigo_produto_new);
    o.AbreDetalhesProduto(db::Value::real(IdOrdemAtual()), o.OrdemAtual().ID_ITEM_TABELA_PCP, o.codigo_produto_new);

    // 14.
    AtualizaPainelLoteAbate();
    CarregaLotesAbateOrdem(core::Real(detalhes.ID_TABELA_PCP));
    ConfiguraPesoPadrao(true);
    estacao().idioma_padrao = detalhes.ID_IDIOMA;

    // 15. Without a serial port only standard weights can be labelled.
    if (pesagem().parametroPeriferico.TerminalSemPortaSerial == 1 && detalhes.PERMITE_PESO_PADRAO == 0)
        RecusaProduto(tr("Este terminal está configurado para não usar porta serial. É necessário informar um "
                         "produto que permita peso padrão!!!"),
                      10);

    // 16.
    if (o.temDetalhes)
        CarregaDetalhesProduto();
    else
        ProdutoForaDaOrdem();

    // 21.
    BuscaLote();
    return true;
}

void TF_ImpressaoEtiquetas::CarregaDetalhesProduto()
{
    const core::DetalhesProduto &detalhes = ordens().detalhes;

    // 17.
    static const QStringList comEmbalagem = {QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("M"),
                                             QStringLiteral("I")};
    if (comEmbalagem.contains(contexto().origem) && detalhes.ID_EMBALAGEM.isNull()) {
        if (!contexto().arquivoBalanca.isEmpty() && pesagem().parametrizado)
            DesligaBalanca();
        estacao().operador().MensagemOk(tr("Este produto não possui embalagem! Favor rever o cadastro!"), 13);
        LimpaRotulosLote();
        if (PodeFocar(Edit2))
            Edit2->setFocus(Qt::OtherFocusReason);
    }

    const double pesoBruto = detalhes.PESO_BRUTO;
    if (estacao().Origem != QLatin1String("T")) {
        // 18.
        MostraDescricao(detalhes.DESCRICAO);
        if (codigo_produto_new_pecas != codigo_produto_old_pecas)
            PintaPecas(entrada().IniciaPecas(detalhes, lotes().usaLotesAbate, estacao().reimpressao));
        lotes().AplicaLoteDoItem(detalhes);

        const double limiteMaximo = detalhes.LIMITE_MAXIMO_PESO;
        const double limiteMinimo = detalhes.LIMITE_MINIMO_PESO;
        taras().peso_maximo = limiteMaximo > 0 ? limiteMaximo : pesoBruto * 1.7;
        taras().peso_minimo = limiteMinimo > 0 ? limiteMinimo : pesoBruto * 0.7;
        AtualizaDataProducao();
    } else if (detalhes.ORIGEM != QLatin1String("T")) {
        // 19.
        estacao().operador().MensagemOk(tr("Este Produto não pertence à Linha de Produto Carne com Osso!"), 11);
        if (PodeFocar(Edit2))
            Edit2->setFocus(Qt::OtherFocusReason);
    } else {
        MostraDescricao(detalhes.DESCRICAO);
        if (const auto editavel = entrada().IniciaPecasTendal(detalhes))
            PintaPecas(*editavel);
        taras().peso_maximo = pesoBruto * 1.9;
        taras().peso_minimo = pesoBruto * 0.9;
    }
    entrada().vProdutoExigeLeituraEtiqueta = LeEtiquetasInternas(true);
}

void TF_ImpressaoEtiquetas::ProdutoForaDaOrdem()
{
    // 20.
    if (!contexto().arquivoBalanca.isEmpty() && pesagem().parametrizado)
        DesligaBalanca();
    Label5->clear();
    entrada().setPecas(0);
    B_SaldoProducao->setEnabled(false);
    CheckBox5->setEnabled(false);
    const bool substitui =
        estacao().operador().Pergunta(tr("Produto Inexistente nesta Ordem de Produção! Deseja substituí-la?"), 13);
    ordens().Prioridade_OP.reset();
    ordens().OrdemProducaoDefault.reset();
    if (substitui)
        LocalizaProximaOrdem();
    else if (PodeFocar(Edit2))
        Edit2->setFocus(Qt::OtherFocusReason);
}

void TF_ImpressaoEtiquetas::MostraDescricao(const QString &descricao)
{
    Label5->setText(descricao);
    QFont f = Label5->font();
    f.setPointSize(descricao.size() <= 30 ? 24 : descricao.size() <= 40 ? 21 : 18);
    Label5->setFont(f);
}

void TF_ImpressaoEtiquetas::EntradaProdutoFinal()
{
    // D.1. Orders that print slaughter lots take them before the weight.
    if (!Edit2->text().isEmpty() && ordens().detalhesAbertos && ordens().detalhes.LOTE_ABATE_ETIQUETA == 1 &&
        lotes().usaLotesAbate) {
        lotes().AbreListaVazia();
        if (PodeFocar(dbeNumeroLote))
            dbeNumeroLote->setFocus(Qt::OtherFocusReason);
    }

    // D.2. A scale asked for each weight waits for the confirm button.
    if (pesagem().parametroPeriferico.protocoloBalancaPrix == 1 && !CheckBox5->isChecked() &&
        !Edit2->text().isEmpty()) {
        BitBtn3->setEnabled(true);
        LedConfirma->setStateOn(true);
        pesagem().AguardaPesagem();
    }

    // D.3.
    entrada().codigoProtudoEtiquetaInterna.clear();
    if (!Q_GRF.SQL.Text().trimmed().isEmpty()) {
        Q_GRF.Close();
        Q_GRF.Open();
    }

    // D.4.
    if (ordens().Q_OrdemProducao.Active() && !ordens().Q_OrdemProducao.IsEmpty() &&
        cmbPrioridadeOP->KeyValue().isNull()) {
        cmbPrioridadeOP->setKeyValue(ordens().OrdemAtual().ID_TABELA_PCP);
        Atualiza_Tara();
        AtualizaPesoPadrao();
    }

    // D.5.
    AtualizaControlesPreEtiqueta();
}

// ---------------------------------------------------------------- internal labels

bool TF_ImpressaoEtiquetas::LeEtiquetasInternas(bool forcar)
{
    const bool exige = ordens().temDetalhes && ordens().detalhes.EXIGE_ETIQUETA_INTERNA == 1;
    const QString pendente = entrada().EtiquetaInternaPendente() ? entrada().codigoProtudoEtiquetaInterna : QString();
    if (!entrada().ExigeConferencia(exige, forcar))
        return entrada().vProdutoExigeLeituraEtiqueta;

    // 1, 2. The labels read so far, in their order.
    entrada().PreparaConferencia();
    // 4.
    pesagem().pesagemAtiva = false;
    // 5. Whether the conference ends normally or through an error, the station
    // reads its state back.
    const auto fim = [this](bool confirmado) {
        entrada().FimConferencia(confirmado);
        if (confirmado) {
            AdrockSpinEdit1Exit();
            PintaPecas(false);
        }
        if (PodeFocar(Edit2))
            Edit2->setFocus(Qt::OtherFocusReason);
    };
    bool confirmado = false;
    try {
        confirmado = ConferenciaEtiquetasInternas(pendente);
    } catch (...) {
        fim(false);
        throw;
    }
    fim(confirmado);
    return entrada().vProdutoExigeLeituraEtiqueta;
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
