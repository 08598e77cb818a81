// The product entry: the product edit (typed, scanned as a GTIN-13 by a
// keyboard-wedge reader, read from an internal or a portioned-product label,
// picked in the product search), leaving it (the product in its order item,
// pieces, lot, weight limits, tares and standard weight, the weighing armed),
// the internal-label conference and the piece count.

#include "station/impressao_etiquetas.h"

#include "station/componentes.h"
#include "station/num_edit.h"
#include "station/regras_entrada.h"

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
#include <QSpinBox>
#include <QToolButton>

#include <functional>

namespace station {

namespace {

// The station's OK-only message.
void MensagemOk(const QString &texto, int tamanhoFonte)
{
    if (dialogs::TF_ImpressaoEtiquetasMensagem *m = dialogs::F_ImpressaoEtiquetasMensagem())
        m->MostraOk(texto, tamanhoFonte);
}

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

    // The internal labels read for the box: never saved.
    qEtq.AddField(QStringLiteral("CODBAR_ETIQUETA"), db::Type::Text);
    qEtq.AddField(QStringLiteral("ID"), db::Type::Float);
    qEtq.AddField(QStringLiteral("CODIGO_PRODUTO"), db::Type::Float);
    qEtq.CreateDataSet();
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
    Label17->clear();
    Label22->clear();
    Label16->clear();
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
    MensagemOk(texto, tamanhoFonte);
    LimpaRotulosLote();
    if (PodeFocar(Edit2))
        Edit2->setFocus(Qt::OtherFocusReason);
    codigo_produto_old.clear();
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
    codigoEAN13Lido.clear();
    v_utilizaQRCODE = false;
    const QString texto = Edit2->text().trimmed();
    codigo_produto_old = texto.isEmpty() ? QStringLiteral("0") : texto;
    codigo_produto_old_pecas = codigo_produto_old;
    if (Q_DetalhesProduto.Active() && !Q_DetalhesProduto.IsEmpty() && Origem != QLatin1String("T"))
        LocalizaOrdemProducao(Q_DetalhesProduto.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString());
}

void TF_ImpressaoEtiquetas::Edit2Change()
{
    // A reader has to deliver its whole code within the window that its first
    // character opens. The station's own product, and the emptied edit, open none.
    if (IdentificaProdutoPorCodigoBarras() && !TimerLeitorUSB->isActive() && !Edit2->text().isEmpty() &&
        !ProdutoDoPrograma())
        TimerLeitorUSB->start();
    pesagemAtiva = false;
    cbDataFixa->setChecked(false);
    if (parametroPeriferico.trocarProdBalancaZerada == 1) {
        BitBtn3->setEnabled(false);
        LedConfirma->setStateOn(false);
        Nova_Pesagem = false;
    }
    LimpaBuffersBalanca();
}

void TF_ImpressaoEtiquetas::TimerLeitorUSBTimer()
{
    TimerLeitorUSB->stop();
    if (!IdentificaProdutoPorCodigoBarras() || ProdutoDoPrograma())
        return;
    codigo_produto_old.clear();
    codigoEAN13LidoOld.clear();
    Edit2->clear();
}

bool TF_ImpressaoEtiquetas::Edit2Tecla(QKeyEvent *e)
{
    const bool enter = EhEnter(e);
    const bool codigoBarras = IdentificaProdutoPorCodigoBarras();

    // Key down: Enter of a reader ends its code.
    if (codigoBarras && enter) {
        TimerLeitorUSB->stop();
        LocalizaProdutoGTIN(codigoEAN13Lido);
        return true;
    }

    // Key press: the character typed.
    const QString texto = e->text();
    if (texto.isEmpty() && !enter)
        return false;
    const QChar c = enter ? QChar(u'\r') : texto.at(0);

    // Internal labels are collected in every mode; "=" and "&" frame a QR-style read.
    if (c == QLatin1Char('=') && codigoProtudoEtiquetaInterna.trimmed().isEmpty()) {
        v_lerQRCODE = true;
        v_utilizaQRCODE = true;
    } else if (c == QLatin1Char('&')) {
        v_lerQRCODE = false;
    } else if (c.isDigit() && (v_lerQRCODE || !v_utilizaQRCODE)) {
        codigoProtudoEtiquetaInterna = codigoProtudoEtiquetaInterna.trimmed() + c;
    }

    if (codigoBarras) {
        if (!c.isDigit() || e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return true;
        codigoEAN13Lido += c;
        return false;
    }
    if (!enter)
        return false;

    if (codigoProtudoEtiquetaInterna.size() == 22) {
        const qint64 numero = ProdutoDaEtiquetaInterna(codigoProtudoEtiquetaInterna).value_or(0);
        if (!etiquetaInterna.empty() && double(numero) != etiquetaInterna.front().CODIGO_PRODUTO) {
            dialogs::MensagemPadrao(tr("Etiqueta pertence ao produto (") + QString::number(numero) +
                                        tr("), diferente do produto da produção!"),
                                    20, false, this);
            PoeProdutoNoEdit(QString::number(qint64(etiquetaInterna.front().CODIGO_PRODUTO)));
            codigoProtudoEtiquetaInterna.clear();
            return true;
        }
        PoeProdutoNoEdit(QString::number(numero));
        Edit2Exit();
        codigoProtudoEtiquetaInterna.clear();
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
    struct Limpa {
        QString &s;
        ~Limpa() { s.clear(); }
    } limpa{codigoEAN13Lido};

    db::Query q;
    q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ PR.CODIGO_PRODUTO"));
    q.SQL.Add(QStringLiteral("  FROM ORVEK_VEN.PRODUTO PR, ORVEK_VEN.PRODUTO_EAN PRE"));
    q.SQL.Add(QStringLiteral(" WHERE PR.SEQUENCIAL_PRODUTO = PRE.SEQUENCIAL_PRODUTO"));
    q.SQL.Add(QStringLiteral("   AND PRE.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.SQL.Add(QStringLiteral("   AND PRE.PADRAO = :PADRAO"));
    q.SQL.Add(QStringLiteral("   AND PRE.CODIGO_EAN = :CODIGO_EAN"));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(EmpresaDaLinha());
    q.ParamByName(QStringLiteral("PADRAO")).setAsString(QStringLiteral("13"));
    q.ParamByName(QStringLiteral("CODIGO_EAN")).setAsString(gtin);
    q.Open();

    if (!q.IsEmpty()) {
        if (Edit2->text().isEmpty())
            codigoEAN13LidoOld.clear();
        PoeProdutoNoEdit(q.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString());
        if (codigoEAN13LidoOld != gtin)
            codigoEAN13LidoOld.clear();
        codigoEAN13Lido = gtin;
        Edit2Exit();
        codigoEAN13LidoOld = gtin;
    } else {
        Edit2->clear();
        DesligaBalanca();
        MensagemOk(tr("Produto não localizado. Verifique o código GTIN-13 informado."), 15);
        LimpaRotulosLote();
        Edit2Exit();
        if (PodeFocar(Edit2))
            Edit2->setFocus(Qt::OtherFocusReason);
        codigoEAN13LidoOld.clear();
    }
}

// ---------------------------------------------------------------- the product search

void TF_ImpressaoEtiquetas::SpeedButton1Click()
{
    if (vPreEtiquetasID > 0) {
        dialogs::MensagemPadrao(tr("Produto informado pelo processo de Pré-Etiqueta"), 15, false, this);
        return;
    }
    if (PodeFocar(Edit2))
        Edit2->setFocus(Qt::OtherFocusReason);

    const bool processo = ModoProcesso();
    // Only the station's own fragments make up the statement; the line, the
    // company and the process travel as binds.
    const QString filtroProcesso = processo ? QStringLiteral("   AND I.ID_PROCESSO = :ID_PROCESSO\n") : QString();
    QString sql =
        QStringLiteral(
            "SELECT DISTINCT CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\", CODIGO_EAN \"Código de Barra\",\n"
            "       PRIORIDADE_PRODUCAO \"Prioridade Produção\"\n"
            "  FROM (SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO, E.CODIGO_EAN, I.PRIORIDADE_PRODUCAO, PR.CODIGO_MATERIAL\n"
            "          FROM ORVEK_PCP.PARAMETROS P, ORVEK_PCP.TABELA_PCP T, ORVEK_PCP.ITEM_TABELA_PCP I,\n"
            "               ORVEK_VEN.PRODUTO PR, ORVEK_VEN.PRODUTO_EAN E\n"
            "         WHERE P.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
            "           AND P.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
            "           AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "           AND I.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
            "           AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
            "           AND E.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
            "           AND I.SITUACAO NOT IN ('C', 'P')\n"
            "           AND I.SITUACAO = 'A' AND T.SITUACAO = 'A'\n"
            "%1"
            "           AND (P.UTILIZA_CONTROLE_PRODUCAO = 0\n"
            "                OR (P.UTILIZA_CONTROLE_PRODUCAO = 1 AND T.SITUACAO_TABELA_PCP = 'Iniciada'))\n"
            "        UNION\n"
            "        SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO, E.CODIGO_EAN, I.PRIORIDADE_PRODUCAO, PR.CODIGO_MATERIAL\n"
            "          FROM ORVEK_PCP.LINHA_PRODUCAO L, ORVEK_PCP.PARAMETROS P, ORVEK_PCP.TABELA_PCP T,\n"
            "               ORVEK_PCP.ITEM_TABELA_PCP I, ORVEK_VEN.PRODUTO PR, ORVEK_VEN.PRODUTO_EAN E\n"
            "         WHERE T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
            "           AND L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
            "           AND P.CODIGO_EMPRESA = L.CODIGO_EMPRESA\n"
            "           AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "           AND I.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
            "           AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
            "           AND E.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
            "           AND I.SITUACAO NOT IN ('C', 'P')\n"
            "           AND I.SITUACAO = 'A' AND T.SITUACAO = 'A'\n"
            "%1"
            "           AND (NVL(P.UTILIZA_CONTROLE_PRODUCAO, 0) = 0\n"
            "                OR (P.UTILIZA_CONTROLE_PRODUCAO = 1 AND T.SITUACAO_TABELA_PCP = 'Iniciada'\n"
            "                    AND T.SITUACAO_HISTORICO IN ('A', 'S')))) X\n"
            " WHERE NOT EXISTS (SELECT 1 FROM ORVEK_MAT.HISTORICO_BLOQUEIO_MATERIAL HB\n"
            "                    WHERE HB.CODIGO_MATERIAL = X.CODIGO_MATERIAL\n"
            "                      AND HB.TIPO = 'B'\n"
            "                      AND HB.ID_HISTORICO_BLOQUEIO_MATERIAL =\n"
            "                          (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO_MATERIAL)\n"
            "                             FROM ORVEK_MAT.HISTORICO_BLOQUEIO_MATERIAL H2\n"
            "                            WHERE H2.CODIGO_MATERIAL = X.CODIGO_MATERIAL))\n"
            " ORDER BY PRIORIDADE_PRODUCAO")
            .arg(filtroProcesso);

    // The dialog wraps the statement and keeps the values bound to its names.
    dialogs::TF_PesquisaGlobal5 *pesquisa = dialogs::F_PesquisaGlobal5();
    pesquisa->Query->Close();
    pesquisa->Query->SQL.setText(sql);
    pesquisa->Query->ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(EmpresaDaLinha());
    pesquisa->Query->ParamByName(QStringLiteral("ID_LINHA_PRODUCAO"))
        .setValue(ColunaLinha(QStringLiteral("ID_LINHA_PRODUCAO")));
    if (processo)
        pesquisa->Query->ParamByName(QStringLiteral("ID_PROCESSO"))
            .setAsFloat(F_Login.Q_Processo.FieldByName(QStringLiteral("ID_PROCESSO")).AsFloat());
    const QVariant valor = pesquisa->Open(sql, 1, QString(), dialogs::pgWordSearch, 3, 2);
    if (valor.isNull() || valor.toString().isEmpty())
        return;
    PoeProdutoNoEdit(valor.toString());
    Edit2Exit();
}

// ---------------------------------------------------------------- leaving the product edit

void TF_ImpressaoEtiquetas::Edit2Exit()
{
    const QString codigo = Edit2->text().trimmed();
    codigo_produto_new = codigo;
    codigo_produto_new_pecas = codigo;

    if (codigo.isEmpty() || codigo == QLatin1String("0")) {
        // A.
        Label5->clear();
        AdrockSpinEdit1->setValue(0);
        B_SaldoProducao->setEnabled(false);
        CheckBox5->setEnabled(false);
    } else if (!CarregaProduto(codigo)) {
        return;
    }
    EntradaProdutoFinal();
}

bool TF_ImpressaoEtiquetas::CarregaProduto(const QString &codigo)
{
    const auto coluna = [this](const char *nome) { return Q_DetalhesProduto.FieldByName(QLatin1String(nome)); };
    const bool pendente22 = codigoProtudoEtiquetaInterna.size() == 22;

    // A portioned-product label is read before the order search: its order is
    // the order of the product it names, not of the label's text.
    if (codigo.startsWith(QLatin1Char('F'))) {
        const auto lida = DecodificaEtiquetaPorcionado(codigo);
        if (!lida) {
            RecusaProduto(tr("Código de Barras de Porcionados inválido!"), 15);
            cmbPrioridadeOP->setKeyValue(db::Value::integer(0));
            return false;
        }
        codigo_produto_new = QString::number(lida->codigoProduto);
    }

    // 1. Labels already read belong to the product they were read for.
    if (codigo_produto_new != codigo_produto_old && !pendente22 && qEtq.Active() && !qEtq.IsEmpty()) {
        dialogs::TF_ImpressaoEtiquetasMensagem *m = dialogs::F_ImpressaoEtiquetasMensagem();
        if (m && !m->Pergunta(tr("Essa operação cancela todas as etiqueta lidas, deseja continuar?"), 13)) {
            codigo_produto_new = codigo_produto_old;
            PoeProdutoNoEdit(codigo_produto_old);
            return false;
        }
        AdrockSpinEdit1->setValue(0);
        etiquetaInterna.clear();
        qEtq.Close();
        qEtq.CreateDataSet();
    }

    // 2.
    LocalizaOrdemProducao(codigo_produto_new);
    id_tabela_pcp_new = Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).AsString();
    F_ControleParadaProducao->setIdTabelaPCP(IdOrdemAtual());

    // 3.
    if (IdOrdemAtual() == 0) {
        if (!AbortaProcesso)
            throw env::ModuleError(tr(
                "Não existe OP ativa ou usuário não tem permissão no turno da linha de produção ! Por Favor verifique!"));
        return false;
    }

    // 4.
    if (ModoProcesso())
        RecarregaGradeProdutos();

    // 5.
    if (codigoEAN13Lido.isEmpty())
        codigoEAN13Lido = codigoEAN13LidoOld;

    // 6.
    const bool recarrega =
        (codigo_produto_new != codigo_produto_old || id_item_tabela_pcp_new != id_item_tabela_pcp_old ||
         codigoEAN13Lido != codigoEAN13LidoOld || pendente22 || codigo.startsWith(QLatin1Char('F'))) &&
        Edit2->isEnabled();
    if (recarrega && !RecarregaProduto(codigo))
        return false;

    // 22.
    Atualiza_Tara();
    AtualizaPesoPadrao();

    // 23. The destination of the item decides piece traceability and the production date.
    utilizaControlePC = false;
    DataProducaoDataAbate = false;
    if (coluna("OPERACAO").AsString() == QLatin1String("P")) {
        try {
            db::Query q;
            const bool semVenda = coluna("ID_ORDEM_VENDA").IsNull();
            q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ DA.UTILIZA_CONTROLE_PECA, DA.DATA_PRODUCAO_DATA_ABATE"));
            if (semVenda) {
                q.SQL.Add(QStringLiteral("  FROM ORVEK_PEC.DESTINO_ABATE DA"));
                q.SQL.Add(QStringLiteral(" WHERE DA.MERCADO_INTERNO = 1 AND DA.TIPO_DESTINO = 'D'"));
            } else {
                q.SQL.Add(QStringLiteral("  FROM ORVEK_PEC.DESTINO_ABATE DA, ORVEK_VEN.ORDEM_VENDA OV"));
                q.SQL.Add(QStringLiteral(" WHERE OV.ID_DESTINO_ABATE = DA.ID_DESTINO_ABATE"));
                q.SQL.Add(QStringLiteral("   AND OV.ID_ORDEM_VENDA = :ID_ORDEM_VENDA"));
                q.ParamByName(QStringLiteral("ID_ORDEM_VENDA")).setValue(coluna("ID_ORDEM_VENDA").value());
            }
            q.Open();
            if (!q.IsEmpty()) {
                utilizaControlePC =
                    q.FieldByName(QStringLiteral("UTILIZA_CONTROLE_PECA")).AsInteger() == 1 &&
                    F_Login.Q_Linha.FieldByName(QStringLiteral("DESATIVAR_CONTROLE_PC_PRODUZ")).AsInteger() == 0;
                DataProducaoDataAbate = q.FieldByName(QStringLiteral("DATA_PRODUCAO_DATA_ABATE")).AsInteger() == 1;
            }
        } catch (const db::Error &) {
            utilizaControlePC = false;
            DataProducaoDataAbate = false;
        }
    }

    // 24.
    AtualizaControlesEtiqueta();

    // 25. A portioned label carries its weights: the box may go at once.
    if (leituraEtiquetaPorcionado) {
        ndtPesoPadraoExit();
        if (CheckBox2->isChecked())
            BitBtn31Click(BitBtn3);
    }

    // 26.
    if (F_Login.arquivo_balanca.isEmpty())
        pesagemAtiva = true;
    return true;
}

bool TF_ImpressaoEtiquetas::RecarregaProduto(const QString &codigo)
{
    const auto coluna = [this](const char *nome) { return Q_DetalhesProduto.FieldByName(QLatin1String(nome)); };
    const bool arquivoBalanca = !F_Login.arquivo_balanca.isEmpty();

    // 7.
    CarregaRecipienteIndustrial(codigo_produto_new);
    codigoProtudoEtiquetaInternaOLD = codigoProtudoEtiquetaInterna;
    RestauraUltimoRecipiente();
    CalculaTaraRecipiente();
    qtdePecaLoteOld = 0;

    // 8.
    if (CheckBox2->isChecked() && parametrizado && arquivoBalanca) {
        b_Liga->setEnabled(true);
        b_Liga->setStateOn(true);
    }

    // 9.
    B_SaldoProducao->setEnabled(Origem != QLatin1String("T"));

    // 10. A portioned-product label (read before the order search) brings its weights.
    if (const auto lida = DecodificaEtiquetaPorcionado(codigo)) {
        leituraEtiquetaPorcionado = true;
        etiquetaPorcionado.codigoProduto = lida->codigoProduto;
        etiquetaPorcionado.pesoBruto = lida->pesoBruto;
        etiquetaPorcionado.pesoLiquido = lida->pesoLiquido;
        etiquetaPorcionado.quantidadePeca = lida->quantidadePeca;
        etiquetaPorcionado.dataProducao = lida->dataProducao;
        codigo_produto_new = QString::number(lida->codigoProduto);
    } else {
        leituraEtiquetaPorcionado = false;
    }

    // 11. A product without an EAN cannot be labelled.
    {
        db::Query q;
        q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ CODIGO_PRODUTO, UTILIZA_PRE_PESAGEM"));
        q.SQL.Add(QStringLiteral("  FROM ORVEK_VEN.PRODUTO P, ORVEK_VEN.PRODUTO_EAN E"));
        q.SQL.Add(QStringLiteral(" WHERE P.SEQUENCIAL_PRODUTO = E.SEQUENCIAL_PRODUTO"));
        q.SQL.Add(QStringLiteral("   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
        q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigo_produto_new);
        q.Open();
        if (q.IsEmpty()) {
            RecusaProduto(tr("É necessário configurar o código EAN no Cadastro de Produto!"), 15);
            cmbPrioridadeOP->setKeyValue(db::Value::integer(0));
            return false;
        }
        vUtilizaPrePesagem = q.FieldByName(QStringLiteral("UTILIZA_PRE_PESAGEM")).AsInteger() == 1;
    }

    // 12. The material's latest blocking entry decides.
    {
        db::Query q;
        q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ 1"));
        q.SQL.Add(QStringLiteral("  FROM ORVEK_VEN.PRODUTO PR, ORVEK_MAT.HISTORICO_BLOQUEIO_MATERIAL HB"));
        q.SQL.Add(QStringLiteral(" WHERE HB.CODIGO_MATERIAL = PR.CODIGO_MATERIAL"));
        q.SQL.Add(QStringLiteral("   AND HB.TIPO = 'B'"));
        q.SQL.Add(QStringLiteral("   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
        q.SQL.Add(QStringLiteral(
            "   AND HB.ID_HISTORICO_BLOQUEIO_MATERIAL = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO_MATERIAL)"));
        q.SQL.Add(QStringLiteral("          FROM ORVEK_MAT.HISTORICO_BLOQUEIO_MATERIAL H2"));
        q.SQL.Add(QStringLiteral("         WHERE H2.CODIGO_MATERIAL = PR.CODIGO_MATERIAL)"));
        q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigo_produto_new);
        q.Open();
        if (!q.IsEmpty()) {
            RecusaProduto(tr("O Produto informado está bloqueado. Verifique!"), 15);
            return false;
        }
    }

    // 13.
    LocalizaOrdemProducao(codigo_produto_new);
    AbreDetalhesProduto(db::Value::real(IdOrdemAtual()),
                        Q_OrdemProducao.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).value(), codigo_produto_new);

    // 14.
    AtualizaPainelLoteAbate();
    CarregaLotesAbateOrdem(coluna("ID_TABELA_PCP").AsFloat());
    ConfiguraPesoPadrao(true);
    idioma_padrao = coluna("ID_IDIOMA").AsFloat();

    // 15. Without a serial port only standard weights can be labelled.
    if (parametroPeriferico.TerminalSemPortaSerial == 1 && coluna("PERMITE_PESO_PADRAO").AsInteger() == 0)
        RecusaProduto(tr("Este terminal está configurado para não usar porta serial. É necessário informar um "
                         "produto que permita peso padrão!!!"),
                      10);

    // 16.
    if (!Q_DetalhesProduto.IsEmpty()) {
        // 17.
        static const QStringList comEmbalagem = {QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("M"),
                                                 QStringLiteral("I")};
        if (comEmbalagem.contains(F_Login.v_origem) && coluna("ID_EMBALAGEM").IsNull()) {
            if (arquivoBalanca && parametrizado)
                DesligaBalanca();
            MensagemOk(tr("Este produto não possui embalagem! Favor rever o cadastro!"), 13);
            LimpaRotulosLote();
            if (PodeFocar(Edit2))
                Edit2->setFocus(Qt::OtherFocusReason);
        }

        const double pesoBruto = coluna("PESO_BRUTO").AsFloat();
        const bool exigeEtiqueta = coluna("EXIGE_ETIQUETA_INTERNA").AsInteger() == 1;
        const int informaPecas = int(F_Login.Q_Linha.FieldByName(QStringLiteral("INFORMAR_QTDE_PECAS")).AsInteger());
        if (Origem != QLatin1String("T")) {
            // 18.
            MostraDescricao(coluna("DESCRICAO").AsString());
            if (codigo_produto_new_pecas != codigo_produto_old_pecas)
                IniciaPecas();

            if (!coluna("ID_PARAMETRO_LOTE").IsNull() && !gerandoCaixaEmLoteEspecificadoPeloUsuario) {
                parametro_lote = coluna("ID_PARAMETRO_LOTE").AsFloat();
                operacao_lote = coluna("OPERACAO_LOTE").AsString();
                const QString lote = coluna("NUMERO_LOTE").AsString();
                Label22->setText(lote);
                const QVariant descricao =
                    session::BuscaValor(QStringLiteral("ORVEK_PCP.PARAMETRO_LOTE"), QStringLiteral("DESCRICAO"),
                                        QStringLiteral("NUMERO_LOTE"), lote,
                                        QStringLiteral(" codigo_empresa = ") + QString::number(EmpresaDaLinha()));
                if (descricao.isNull() || descricao.toString().isEmpty()) {
                    dialogs::MensagemPadrao(tr("Parametro Lote Inválido!") + QLatin1Char('\n') +
                                                tr("Verifique se a Descrição esta informada no Lote: ") + lote,
                                            18, true, this);
                    dialogs::Abort();
                }
                Label16->setText(descricao.toString());
            }

            const double limiteMaximo = coluna("LIMITE_MAXIMO_PESO").AsFloat();
            const double limiteMinimo = coluna("LIMITE_MINIMO_PESO").AsFloat();
            peso_maximo = limiteMaximo > 0 ? limiteMaximo : pesoBruto * 1.7;
            peso_minimo = limiteMinimo > 0 ? limiteMinimo : pesoBruto * 0.7;
            AtualizaDataProducao();
            vProdutoExigeLeituraEtiqueta = LeEtiquetasInternas(true);
        } else {
            // 19.
            if (coluna("ORIGEM").AsString() != QLatin1String("T")) {
                MensagemOk(tr("Este Produto não pertence à Linha de Produto Carne com Osso!"), 11);
                if (PodeFocar(Edit2))
                    Edit2->setFocus(Qt::OtherFocusReason);
            } else {
                MostraDescricao(coluna("DESCRICAO").AsString());
                if (informaPecas != 0) {
                    AdrockSpinEdit1->setValue(exigeEtiqueta ? 1 : int(coluna("QUANTIDADE_EMBALAGEM").AsInteger()));
                } else {
                    AdrockSpinEdit1->setValue(1);
                    PintaPecas(false);
                }
                peso_maximo = pesoBruto * 1.9;
                peso_minimo = pesoBruto * 0.9;
            }
            vProdutoExigeLeituraEtiqueta = LeEtiquetasInternas(true);
        }
    } else {
        // 20.
        if (arquivoBalanca && parametrizado)
            DesligaBalanca();
        Label5->clear();
        AdrockSpinEdit1->setValue(0);
        B_SaldoProducao->setEnabled(false);
        CheckBox5->setEnabled(false);
        dialogs::TF_ImpressaoEtiquetasMensagem *m = dialogs::F_ImpressaoEtiquetasMensagem();
        const bool substitui =
            m && m->Pergunta(tr("Produto Inexistente nesta Ordem de Produção! Deseja substituí-la?"), 13);
        Q_Prioridade_OP.Close();
        Q_OrdemProducaoDefault.Close();
        if (substitui)
            LocalizaProximaOrdem();
        else if (PodeFocar(Edit2))
            Edit2->setFocus(Qt::OtherFocusReason);
    }

    // 21.
    BuscaLote();
    return true;
}

void TF_ImpressaoEtiquetas::MostraDescricao(const QString &descricao)
{
    Label5->setText(descricao);
    QFont f = Label5->font();
    f.setPointSize(descricao.size() <= 30 ? 24 : descricao.size() <= 40 ? 21 : 18);
    Label5->setFont(f);
}

void TF_ImpressaoEtiquetas::IniciaPecas()
{
    const auto coluna = [this](const char *nome) { return Q_DetalhesProduto.FieldByName(QLatin1String(nome)); };
    const double minimo = coluna("QTD_MINIMA_PECAS").AsFloat();
    const double maximo = coluna("QTD_MAXIMA_PECAS").AsFloat();
    const int embalagem = int(coluna("QUANTIDADE_EMBALAGEM").AsInteger());
    if (coluna("EXIGE_ETIQUETA_INTERNA").AsInteger() == 1) {
        AdrockSpinEdit1->setValue(1);
        PintaPecas(false);
    } else if (leituraEtiquetaPorcionado) {
        AdrockSpinEdit1->setValue(etiquetaPorcionado.quantidadePeca);
        PintaPecas(false);
    } else if (coluna("LOTE_ABATE_ETIQUETA").AsInteger() == 1 && !pnlLoteAbate->isHidden()) {
        // The slaughter-lot grid supplies the pieces.
        AdrockSpinEdit1->setValue(0);
        PintaPecas(false);
    } else if (F_Login.Q_Linha.FieldByName(QStringLiteral("INFORMAR_QTDE_PECAS")).AsInteger() == 0) {
        AdrockSpinEdit1->setValue(1);
        PintaPecas(false);
    } else if (!reimpressao && minimo > 0 && maximo > 0 && minimo == maximo) {
        AdrockSpinEdit1->setValue(int(maximo));
        PintaPecas(true);
    } else {
        AdrockSpinEdit1->setValue(embalagem);
        PintaPecas(true);
    }
}

void TF_ImpressaoEtiquetas::EntradaProdutoFinal()
{
    // D.1. Orders that print slaughter lots take them before the weight.
    if (!Edit2->text().isEmpty() && Q_DetalhesProduto.Active() &&
        Q_DetalhesProduto.FieldByName(QStringLiteral("LOTE_ABATE_ETIQUETA")).AsInteger() == 1 &&
        !pnlLoteAbate->isHidden()) {
        if (Q_LoteAbate.IsEmpty() && !Q_LoteAbate.Active() && Q_LoteAbate.FieldCount() > 0)
            Q_LoteAbate.Open();
        if (PodeFocar(dbeNumeroLote))
            dbeNumeroLote->setFocus(Qt::OtherFocusReason);
    }

    // D.2. A scale asked for each weight waits for the confirm button.
    if (parametroPeriferico.protocoloBalancaPrix == 1 && !CheckBox5->isChecked() && !Edit2->text().isEmpty()) {
        BitBtn3->setEnabled(true);
        LedConfirma->setStateOn(true);
        lblPesoBruto->setText(tr("Aguardando pesagem..."));
        lblPesoLiq->setText(QStringLiteral("0.000"));
    }

    // D.3.
    codigoProtudoEtiquetaInterna.clear();
    if (!Q_GRF.SQL.Text().trimmed().isEmpty()) {
        Q_GRF.Close();
        Q_GRF.Open();
    }

    // D.4.
    if (Q_OrdemProducao.Active() && !Q_OrdemProducao.IsEmpty() && cmbPrioridadeOP->KeyValue().isNull()) {
        cmbPrioridadeOP->setKeyValue(Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).value());
        Atualiza_Tara();
        AtualizaPesoPadrao();
    }

    // D.5.
    AtualizaControlesPreEtiqueta();
}

// ---------------------------------------------------------------- internal labels

bool TF_ImpressaoEtiquetas::LeEtiquetasInternas(bool forcar)
{
    vProdutoExigeLeituraEtiqueta =
        Q_DetalhesProduto.Active() && !Q_DetalhesProduto.IsEmpty() &&
        Q_DetalhesProduto.FieldByName(QStringLiteral("EXIGE_ETIQUETA_INTERNA")).AsInteger() == 1;
    const bool pendente22 = codigoProtudoEtiquetaInterna.size() == 22;
    if (!vProdutoExigeLeituraEtiqueta || !(forcar || pendente22))
        return vProdutoExigeLeituraEtiqueta;

    // 1, 2. The labels read so far, in their order.
    qEtq.Close();
    qEtq.CreateDataSet();
    for (const TEtiquetaInterna &e : etiquetaInterna) {
        qEtq.Append();
        qEtq.FieldByName(QStringLiteral("CODBAR_ETIQUETA")).setAsString(e.CODIGO_BARRA);
        qEtq.FieldByName(QStringLiteral("CODIGO_PRODUTO")).setAsFloat(e.CODIGO_PRODUTO);
        qEtq.FieldByName(QStringLiteral("ID")).setAsFloat(e.ID);
        qEtq.Post();
    }

    // 4.
    pesagemAtiva = false;
    // 5. Whether the conference ends normally or through an error, the station
    // reads its state back.
    const auto fim = [this](bool confirmado) {
        if (confirmado) {
            AdrockSpinEdit1->setValue(qEtq.RecordCount());
            AdrockSpinEdit1Exit();
            PintaPecas(false);
            etiquetaInterna.clear();
            for (qEtq.First(); !qEtq.Eof(); qEtq.Next())
                etiquetaInterna.push_back({qEtq.FieldByName(QStringLiteral("ID")).AsFloat(),
                                           qEtq.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsFloat(),
                                           qEtq.FieldByName(QStringLiteral("CODBAR_ETIQUETA")).AsString()});
        } else {
            etiquetaInterna.clear();
        }
        codigoProtudoEtiquetaInterna.clear();
        if (PodeFocar(Edit2))
            Edit2->setFocus(Qt::OtherFocusReason);
    };
    bool confirmado = false;
    try {
        confirmado = ConferenciaEtiquetasInternas(pendente22 ? codigoProtudoEtiquetaInterna : QString());
    } catch (...) {
        fim(false);
        throw;
    }
    fim(confirmado);
    return vProdutoExigeLeituraEtiqueta;
}

// ---------------------------------------------------------------- the piece count

void TF_ImpressaoEtiquetas::AdrockSpinEdit1Enter()
{
    // A product edit just disabled (production stopped) hands the focus on:
    // nobody asked to type pieces then.
    if (!Edit2->text().isEmpty() || !Edit2->isEnabled())
        return;
    dialogs::MensagemPadrao(tr("Operação não permitida!") + QLatin1Char('\n') +
                                tr("Informe o produto que será produzido."),
                            15, false, this);
    if (PodeFocar(Edit2))
        Edit2->setFocus(Qt::OtherFocusReason);
}

void TF_ImpressaoEtiquetas::AdrockSpinEdit1Change()
{
    pesagemAtiva = false;
    BitBtn3->setEnabled(false);
    LimpaBuffersBalanca();
    if (!Q_DetalhesProduto.Active() && !Q_DetalhesProduto.SQL.Text().isEmpty())
        Q_DetalhesProduto.Open();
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
    const double minimo = Q_DetalhesProduto.FieldByName(QStringLiteral("QTD_MINIMA_PECAS")).AsFloat();
    const double maximo = Q_DetalhesProduto.FieldByName(QStringLiteral("QTD_MAXIMA_PECAS")).AsFloat();

    if (PecasAceitas(n, minimo, maximo)) {
        // 1.
        if (CheckBox5->isChecked()) {
            const double bruto = leituraEtiquetaPorcionado ? etiquetaPorcionado.pesoBruto : ndtPesoPadrao->Value();
            const double liquido =
                leituraEtiquetaPorcionado ? etiquetaPorcionado.pesoLiquido : ndtPesoPadrao->Value() - p_tara;
            lblPesoBruto->setText(devices::FormataPeso(bruto));
            lblPesoLiq->setText(devices::FormataPeso(liquido));
        }
        if (CheckBox2->isChecked() && !parametrizado)
            b_Liga->setStateOn(true);
    } else if (valida_qtde_peca == 1) {
        // 2.
        if (dialogs::TF_ImpressaoEtiquetasMensagem *m = dialogs::F_ImpressaoEtiquetasMensagem()) {
            m->Panel1->clear();
            m->Label1->setText(
                tr("A quantidade de peças informada está fora do intervalo configurado em Programação de "
                   "Produção - Detalhes Programação de Produção - Aba - Produtos a Produzir (") +
                QString::number(minimo) + tr(" a ") + QString::number(maximo) + tr(") !"));
            QFont f = m->Label1->font();
            f.setPointSize(13);
            m->Label1->setFont(f);
            m->setCorFonte(Qt::black);
            m->SpeedButton2->setVisible(false);
            m->SpeedButton3->setVisible(false);
            m->SpeedButton1->setVisible(true);
            m->ShowModal();
        }
        if (Q_DetalhesProduto.FieldByName(QStringLiteral("LOTE_ABATE_ETIQUETA")).AsInteger() != 0)
            AdrockSpinEdit1->setValue(0);
        else if (PodeFocar(AdrockSpinEdit1))
            AdrockSpinEdit1->setFocus(Qt::OtherFocusReason);
        return;
    }

    // 3.
    if (F_Login.arquivo_balanca.isEmpty())
        pesagemAtiva = true;
    if (PodeFocar(ndtPesoPadrao))
        ndtPesoPadrao->setFocus(Qt::OtherFocusReason);
}

void TF_ImpressaoEtiquetas::AtualizaControlesPreEtiqueta()
{
    if (btnLerPreEtiqueta->isVisible())
        btnLerPreEtiqueta->setEnabled(pesagemAtiva);
    const bool confirmaSecundaria =
        F_Login.Q_Linha.FieldByName(QStringLiteral("CONFIRMAR_PECAS_SECUNDARIA")).AsInteger() == 1;
    if (confirmaSecundaria)
        AdrockSpinEdit1->setReadOnly(false);
    else if (vUtilizaPrePesagem)
        AdrockSpinEdit1->setReadOnly(true);
}

} // namespace station
