// Tares, standard weight and weight checks: the box's total tare (packaging,
// plastic packaging, trolley and hanger of bone-in products, industrial
// container and rods), the standard-weight modes, the shelf check made before
// a label, and the list of this terminal's last boxes.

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
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(v, 'f', 3);
}

// Enter in an edit, before the edit sees it.
class FiltroEnter final : public QObject {
public:
    FiltroEnter(QObject *pai, std::function<void(QKeyEvent *)> f) : QObject(pai), m_f(std::move(f)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *e = static_cast<QKeyEvent *>(event);
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
                dialogs::guarded(parent(), [&] { m_f(e); });
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QKeyEvent *)> m_f;
};

} // namespace

// ---------------------------------------------------------------- statements and events

void TF_ImpressaoEtiquetas::montaConsultasTaras()
{
    // The packaging of the product, overridden by the order item's tares.
    Q_Tara.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ NVL(EMB.UTILIZA_EMBALAGEM_PLASTICA, 0) UTILIZA_EMBALAGEM_PLASTICA,\n"
        "       NVL(EMB.PESO_EMBALAGEM_PLASTICA, 0) PESO_EMBALAGEM_PLASTICA,\n"
        "       CASE WHEN NVL(I.TARA_ORDEM_PRODUCAO, 0) <> 0 THEN I.TARA_ORDEM_PRODUCAO\n"
        "            ELSE NVL(EMB.PESO, 0) END PESO_EMBALAGEM,\n"
        "       NVL(P.QUANTIDADE_EMBALAGEM, 0) QUANTIDADE_EMBALAGEM,\n"
        "       NVL(P.EMBALAGEM_INDIVIDUAL, 0) EMBALAGEM_INDIVIDUAL,\n"
        "       NVL(P.EMBALAGEM_COLETIVA, 0) EMBALAGEM_COLETIVA,\n"
        "       NVL(I.TARA_EMBALAGEM, 0) + NVL(I.TARA_ORDEM_PRODUCAO, 0) TARA_EMBALAGEM_PRG,\n"
        "       NVL(I.TARA_EMBALAGEM,\n"
        "           ORVEK_VEN.PESO_BRUTO_PRODUTO(P.SEQUENCIAL_PRODUTO, 0, :P_QTD_PC, 1, I.TARA_ORDEM_PRODUCAO)\n"
        "           - CASE WHEN NVL(I.TARA_ORDEM_PRODUCAO, 0) <> 0 THEN I.TARA_ORDEM_PRODUCAO\n"
        "                  ELSE NVL(EMB.PESO, 0) END) TARA_EMBALAGEM,\n"
        "       ORVEK_VEN.PESO_BRUTO_PRODUTO(P.SEQUENCIAL_PRODUTO, 0, :P_QTD_PC, 1, 0) TARA_TOTAL\n"
        "  FROM ORVEK_VEN.PRODUTO P\n"
        "  LEFT JOIN ORVEK_VEN.EMBALAGEM EMB ON EMB.ID_EMBALAGEM = P.ID_EMBALAGEM\n"
        "  LEFT JOIN ORVEK_PCP.ITEM_TABELA_PCP I ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
        "                                      AND I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP\n"
        " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"));

    Q_RecipienteIndustrial.SQL.setText(
        QStringLiteral("SELECT /*PRG# 4902*/ CODIGO, DESCRICAO, PESO, ID_RECIPIENTE_INDUSTRIAL\n"
                       "  FROM ORVEK_PCP.RECIPIENTE_INDUSTRIAL\n"
                       " ORDER BY CODIGO"));

    Q_Resumo.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ LE.ID_LOTE_ENTRADA, PR.CODIGO_PRODUTO, TO_CHAR(LE.DATA_ETIQUETA, 'HH24:MI') HORA,\n"
        "       LE.NUMERO_CAIXA, LE.PESO\n"
        "  FROM ORVEK_PCP.LOTE_ENTRADA LE, ORVEK_VEN.PRODUTO PR\n"
        " WHERE PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
        "   AND LE.ID_TABELA_PCP = :ID_TABELA_PCP\n"
        "   AND LE.NOME_TERMINAL = :NOME_TERMINAL\n"
        "   AND (:FILTRA_PROCESSO <> 1 OR LE.ID_PROCESSO = :ID_PROCESSO)\n"
        " ORDER BY LE.DATA_ETIQUETA DESC, LE.ID_LOTE_ENTRADA DESC"));

    Q_VerificaPrateleira.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ P.ID_PRATELEIRA, P.CORREDOR, P.NUMERO_PRATELEIRA, I.NIVEL, I.POSICAO, I.ID_ITEM_PRATELEIRA\n"
        "  FROM ORVEK_PCP.PRATELEIRA P, ORVEK_PCP.ITEM_PRATELEIRA I\n"
        " WHERE I.ID_PRATELEIRA = P.ID_PRATELEIRA\n"
        "   AND P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO\n"
        " ORDER BY P.CORREDOR, P.NUMERO_PRATELEIRA, I.NIVEL, I.POSICAO"));
    Q_PrateleiraProduto.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ P.ID_PRATELEIRA, P.CORREDOR, P.NUMERO_PRATELEIRA, I.NIVEL, I.POSICAO, I.ID_ITEM_PRATELEIRA\n"
        "  FROM ORVEK_PCP.PRATELEIRA P, ORVEK_PCP.ITEM_PRATELEIRA I\n"
        " WHERE I.ID_PRATELEIRA = P.ID_PRATELEIRA\n"
        "   AND P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO\n"
        "   AND I.ID_LOTE_ENTRADA IS NULL\n"
        " ORDER BY P.CORREDOR, P.NUMERO_PRATELEIRA, I.NIVEL, I.POSICAO"));
}

void TF_ImpressaoEtiquetas::ligaEventosTaras()
{
    using dialogs::connectGuarded;
    connectGuarded(CheckBox5, &QCheckBox::clicked, this, [this] { CheckBox5Click(); });
    connectGuarded(cbPesoPadraoVariavel, &QCheckBox::clicked, this, [this] { CheckBox5Click(); });
    connectGuarded(cmbRecipienteIndustrial, &dialogs::TDBLookupComboBox::CloseUp, this,
                   [this] { CalculaTaraRecipiente(); });
    dialogs::aoEntrar(ndtPesoPadrao, this, [this] { ndtPesoPadraoEnter(); });
    dialogs::aoSair(ndtPesoPadrao, this, [this] { ndtPesoPadraoExit(); });
    dialogs::aoEntrar(edtVaras, this, [this] { CalculaTaraRecipiente(); });
    dialogs::aoSair(edtVaras, this, [this] { CalculaTaraRecipiente(); });
    ndtPesoPadrao->installEventFilter(new FiltroEnter(this, [this](QKeyEvent *) { ndtPesoPadraoExit(); }));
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
    // 1.
    p_pesoCarretilha = 0;
    p_pesoGancheira = 0;
    peso_embalagem_externa = 0;
    tara_embalagem = 0;
    taraAgregada = 0;
    peso_embalagem_agregado = 0;
    p_tara = 0;

    // 2.
    Q_Tara.Close();
    if (ordens().temDetalhes)
        CalculaTara();

    // 3.
    lblCarretilha->setText(devices::FormataPeso(p_pesoCarretilha));
    lblGancheira->setText(devices::FormataPeso(p_pesoGancheira));
    lblTara->setText(devices::FormataPeso(p_tara));
    const bool comTara = Q_Tara.Active() && !Q_Tara.IsEmpty();
    const auto campo = [&](const char *nome) {
        return comTara ? Q_Tara.FieldByName(QLatin1String(nome)).AsFloat() : 0.0;
    };
    lblEmbalagem->setText(FormataMilhar(campo("PESO_EMBALAGEM")));
    lblEmbalagemPlastica->setText(FormataMilhar(campo("PESO_EMBALAGEM_PLASTICA")));
    lblEmbalagemIndividual->setText(FormataMilhar(campo("EMBALAGEM_INDIVIDUAL")));
    lblEmbalagemColetiva->setText(FormataMilhar(campo("EMBALAGEM_COLETIVA")));

    // 2.8. A tare that makes the net weight larger than the gross is a register fault.
    if (p_tara < 0) {
        MostraMensagem(dialogs::Icon::Warning,
                       tr("O valor da tara não pode ser menor que zero! Verifique no cadastro do produto os pesos das "
                          "embalagens e taras cadastradas!"));
        dialogs::Abort();
    }
}

void TF_ImpressaoEtiquetas::CalculaTara()
{
    if (AdrockSpinEdit1->isEnabled())
        Q_Tara.ParamByName(QStringLiteral("P_QTD_PC")).setAsInteger(AdrockSpinEdit1->value());
    Q_Tara.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setValue(ordens().detalhes.CODIGO_PRODUTO);
    Q_Tara.ParamByName(QStringLiteral("ID_ITEM_TABELA_PCP")).setValue(ordens().OrdemAtual().ID_ITEM_TABELA_PCP);
    Q_Tara.Open();
    if (Q_Tara.IsEmpty())
        return;

    vUtilizaEmbalagemPlastica = Q_Tara.FieldByName(QStringLiteral("UTILIZA_EMBALAGEM_PLASTICA")).AsFloat();
    peso_embalagem_externa = Q_Tara.FieldByName(QStringLiteral("PESO_EMBALAGEM")).AsFloat();
    tara_embalagem = Q_Tara.FieldByName(QStringLiteral("TARA_EMBALAGEM")).AsFloat();

    core::EntradaTara e;
    e.embalagemPlastica = vUtilizaEmbalagemPlastica == 1;
    e.pesoEmbalagem = peso_embalagem_externa;
    e.pesoEmbalagemPlastica = Q_Tara.FieldByName(QStringLiteral("PESO_EMBALAGEM_PLASTICA")).AsFloat();
    e.taraEmbalagemPrg = Q_Tara.FieldByName(QStringLiteral("TARA_EMBALAGEM_PRG")).AsFloat();
    e.taraTotal = Q_Tara.FieldByName(QStringLiteral("TARA_TOTAL")).AsFloat();

    // 6. Bone-in carcasses hang on a trolley, and on a hanger when they use one.
    const core::DetalhesProduto &produto = ordens().detalhes;
    if (produto.TIPO_CLASSIFICACAO == QLatin1String("CCO")) {
        const core::ParametrosProducao &parametros = estacao().Parametros();
        p_pesoCarretilha = parametros.TARA_CARRETILHA;
        if (produto.TARA_CARRETILHA > 0)
            p_pesoCarretilha = produto.TARA_CARRETILHA;
        if (produto.UTILIZA_GANCHEIRA == 1) {
            p_pesoGancheira = parametros.TARA_GANCHEIRA;
            if (produto.TARA_GANCHEIRA > 0)
                p_pesoGancheira = produto.TARA_GANCHEIRA;
        }
    }
    e.carretilha = p_pesoCarretilha;
    e.gancheira = p_pesoGancheira;
    e.recipiente = vTaraTotalRecipiente;

    const core::TaraCalculada t = core::CalculaTaraTotal(e);
    peso_embalagem_agregado = t.peso_embalagem_agregado;
    taraAgregada = t.taraAgregada;
    p_tara = t.p_tara;
}

// ---------------------------------------------------------------- container and rods

void TF_ImpressaoEtiquetas::CarregaRecipienteIndustrial(const QString &codigo_produto)
{
    db::Query q;
    q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ P.UTILIZA_RECIPIENTE_INDUSTRIAL, P.TARA_VARA"));
    q.SQL.Add(QStringLiteral("  FROM ORVEK_VEN.PRODUTO P"));
    q.SQL.Add(QStringLiteral(" WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigo_produto);
    q.Open();
    if (q.FieldByName(QStringLiteral("UTILIZA_RECIPIENTE_INDUSTRIAL")).AsInteger() != 1) {
        pnlTaraRecipienteIndustrial->setVisible(false);
        vtaraVara = 0;
        GroupBox2->setFixedHeight(144);
        B_Tara->setEnabled(false);
        return;
    }
    pnlTaraRecipienteIndustrial->setVisible(true);
    Q_RecipienteIndustrial.Close();
    Q_RecipienteIndustrial.Open();
    vtaraVara = q.FieldByName(QStringLiteral("TARA_VARA")).AsFloat();
    GroupBox2->setFixedHeight(174);
    B_Tara->setEnabled(true);
}

void TF_ImpressaoEtiquetas::RestauraUltimoRecipiente()
{
    if (pnlTaraRecipienteIndustrial->isHidden())
        return;
    // The container of the line's last box of the product today.
    db::Query q;
    q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ LE.ID_RECIPIENTE_INDUSTRIAL, LE.QTDE_VARA"));
    q.SQL.Add(QStringLiteral("  FROM ORVEK_PCP.LOTE_ENTRADA LE, ORVEK_PCP.TABELA_PCP T, ORVEK_VEN.PRODUTO PR"));
    q.SQL.Add(QStringLiteral(" WHERE LE.ID_TABELA_PCP = T.ID_TABELA_PCP"));
    q.SQL.Add(QStringLiteral("   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"));
    q.SQL.Add(QStringLiteral("   AND LE.DATA_PRODUCAO = TRUNC(SYSDATE)"));
    q.SQL.Add(QStringLiteral("   AND LE.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO"));
    q.SQL.Add(QStringLiteral("   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    q.SQL.Add(QStringLiteral(" ORDER BY LE.ID_LOTE_ENTRADA DESC"));
    q.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(IdLinha());
    q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(Edit2->text().trimmed());
    q.Open();
    if (!q.IsEmpty() && !q.FieldByName(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")).IsNull()) {
        edtVaras->setValue(q.FieldByName(QStringLiteral("QTDE_VARA")).AsFloat());
        Q_RecipienteIndustrial.Locate(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"),
                                      q.FieldByName(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")).value());
    }
    if (Q_RecipienteIndustrial.Active() && !Q_RecipienteIndustrial.IsEmpty())
        cmbRecipienteIndustrial->setKeyValue(Q_RecipienteIndustrial.FieldByName(QStringLiteral("CODIGO")).value());
}

void TF_ImpressaoEtiquetas::CalculaTaraRecipiente()
{
    double pesoRecipiente = 0;
    if (Q_RecipienteIndustrial.Active() && !pnlTaraRecipienteIndustrial->isHidden()) {
        // The combo is the operator's choice; the dataset follows it.
        const db::Value escolhido = cmbRecipienteIndustrial->KeyValue();
        if (!escolhido.isNull())
            Q_RecipienteIndustrial.Locate(QStringLiteral("CODIGO"), escolhido);
        pesoRecipiente =
            Q_RecipienteIndustrial.IsEmpty() ? 0 : Q_RecipienteIndustrial.FieldByName(QStringLiteral("PESO")).AsFloat();
        vTaraTotalVara = edtVaras->Value() * vtaraVara;
        vTaraTotalRecipiente = vTaraTotalVara + pesoRecipiente;
    } else {
        vTaraTotalRecipiente = 0;
        vTaraTotalVara = 0;
        edtVaras->setValue(0);
    }
    lblTaraRecipiente->setText(QString::number(pesoRecipiente, 'f', 3));
    lblTaraVara->setText(QString::number(edtVaras->Value() * vtaraVara, 'f', 3));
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
    // Origin "I" follows the offal parameter only where the caller says so.
    const QString tipo = contexto().origem;
    if (tipo == QLatin1String("I") && !industrializadoComoMiudos)
        return false;
    if (core::ParametroImpressaoAutomatica(tipo).isEmpty())
        return false;
    return estacao().Parametros().ImpressaoAutomatica(tipo);
}

void TF_ImpressaoEtiquetas::ConfiguraPesoPadrao(bool argumento)
{
    // 1.
    bool podeUsar = false;
    {
        db::Query q;
        q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ UTILIZA_PESO_PADRAO FROM ORVEK_RH.FUNCIONARIO"));
        q.SQL.Add(QStringLiteral(" WHERE UPPER(USERNAME) = UPPER(:USERNAME)"));
        q.ParamByName(QStringLiteral("USERNAME")).setAsString(session::UsuarioBanco());
        q.Open();
        podeUsar = !q.IsEmpty() && q.FieldByName(QStringLiteral("UTILIZA_PESO_PADRAO")).AsInteger() == 1;
    }

    // 2.
    const bool detalhes = ordens().temDetalhes;
    const bool permite = detalhes && ordens().detalhes.PERMITE_PESO_PADRAO == 1;
    const QString tipo = detalhes ? ordens().detalhes.TIPO_PESO_PADRAO : QString();
    const bool fixo = permite && tipo == QLatin1String("A");
    const bool variavel = permite && tipo == QLatin1String("V");
    // A leftover lot is weighed: a fixed standard weight would hide what is left.
    const bool aplica = podeUsar && detalhes && !(fixo && loteSobra == 1);
    const bool prix = parametroPeriferico.protocoloBalancaPrix == 1;

    if (aplica && fixo) {
        // 3.
        CheckBox5->setChecked(true);
        CheckBox5->setVisible(true);
        if (entrada().leituraEtiquetaPorcionado) {
            CheckBox5->setEnabled(false);
            CheckBox2->setEnabled(!prix);
        } else {
            CheckBox5->setEnabled(true);
            CheckBox2->setEnabled(false);
            CheckBox2->setChecked(false);
        }
        CheckBox1->setEnabled(true);
        cbPesoPadraoVariavel->setChecked(false);
        cbPesoPadraoVariavel->setVisible(false);
    } else if (aplica && variavel) {
        // 4.
        CheckBox5->setEnabled(false);
        CheckBox5->setChecked(false);
        CheckBox5->setVisible(false);
        CheckBox2->setEnabled(!prix);
        CheckBox2->setChecked(!prix && AutomaticaPelaOrigem(argumento));
        CheckBox1->setEnabled(false);
        cbPesoPadraoVariavel->setChecked(true);
        cbPesoPadraoVariavel->setVisible(true);
        cbPesoPadraoVariavel->setEnabled(false);
    } else {
        // 5.
        CheckBox5->setEnabled(false);
        CheckBox5->setChecked(false);
        CheckBox5->setVisible(true);
        CheckBox2->setEnabled(!prix);
        if (prix)
            CheckBox2->setChecked(false);
        else if ((ordens().codigo_produto_new != ordens().codigo_produto_old ||
                  ordens().id_item_tabela_pcp_new != ordens().id_item_tabela_pcp_old) &&
                 Edit2->isEnabled())
            CheckBox2->setChecked(AutomaticaPelaOrigem(true));
        CheckBox1->setEnabled(false);
        CheckBox1->setChecked(false);
        cbPesoPadraoVariavel->setChecked(false);
        cbPesoPadraoVariavel->setVisible(false);
    }
}

void TF_ImpressaoEtiquetas::CheckBox5Click()
{
    Atualiza_Tara();
    const bool semArquivo = contexto().arquivoBalanca.isEmpty();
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
            pesagemAtiva = false;
        if (PodeFocar(ndtPesoPadrao))
            ndtPesoPadrao->setFocus(Qt::OtherFocusReason);
        return;
    }
    lblPesoBruto->setVisible(true);
    ndtPesoPadrao->setVisible(false);
    ndtPesoPadrao->clear();
    lblPesoBruto->setText(QStringLiteral("0.000"));
    lblPesoLiq->setText(QStringLiteral("0.000"));
    b_Liga->setStateOn(true);
    b_Liga->setEnabled(true);
    const bool prix = parametroPeriferico.protocoloBalancaPrix == 1;
    CheckBox2->setEnabled(!prix);
    BitBtn3->setEnabled(false);
    LedConfirma->setStateOn(false);
    if (semArquivo) {
        pesagemAtiva = true;
        LimpaBuffersBalanca();
    }
    CheckBox2->setChecked(!prix && AutomaticaPelaOrigem(true));
}

void TF_ImpressaoEtiquetas::AtualizaPesoPadrao()
{
    if (!CheckBox5->isChecked() || !ordens().temDetalhes)
        return;
    if (entrada().leituraEtiquetaPorcionado) {
        // The label's net weight is what the box holds; its gross follows the tares here.
        core::TEtiquetaPorcionado &etiquetaPorcionado = entrada().etiquetaPorcionado;
        etiquetaPorcionado.pesoBruto = etiquetaPorcionado.pesoLiquido + p_tara;
        ndtPesoPadrao->setValue(etiquetaPorcionado.pesoBruto);
        ndtPesoPadrao->setVisible(false);
        lblPesoBruto->setText(devices::FormataPeso(etiquetaPorcionado.pesoBruto));
        lblPesoLiq->setText(devices::FormataPeso(etiquetaPorcionado.pesoLiquido));
        return;
    }
    ndtPesoPadrao->setVisible(true);
    const double s = PesoLiquidoPadrao(db::toQString(ordens().detalhes.CODIGO_PRODUTO));
    ndtPesoPadrao->setValue(s + p_tara);
    lblPesoBruto->setText(devices::FormataPeso(s + p_tara));
    lblPesoLiq->setText(devices::FormataPeso(s));
}

double TF_ImpressaoEtiquetas::PesoLiquidoPadrao(const QString &codigo_produto)
{
    try {
        db::Query q;
        q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ P.PESO_LIQUIDO FROM ORVEK_VEN.PRODUTO P"));
        q.SQL.Add(QStringLiteral(" WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"));
        q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigo_produto);
        q.Open();
        return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("PESO_LIQUIDO")).AsFloat();
    } catch (const db::Error &) {
        return 0;
    }
}

void TF_ImpressaoEtiquetas::ndtPesoPadraoEnter()
{
    BitBtn3->setEnabled(false);
    LedConfirma->setStateOn(false);
}

void TF_ImpressaoEtiquetas::ndtPesoPadraoExit()
{
    const double v = ndtPesoPadrao->Value();
    LedConfirma->setStateOn(v != 0);
    BitBtn3->setEnabled(v != 0);
    if (!CheckBox5->isChecked() || v <= 0)
        return;
    Peso_Gravar = v - p_tara;
    lblPesoLiq->setText(devices::FormataPeso(Peso_Gravar));
    lblPesoBruto->setText(
        devices::FormataPeso(vUtilizaEmbalagemPlastica == 1 ? v - peso_embalagem_agregado + taraAgregada : v));
}

bool TF_ImpressaoEtiquetas::VerificaPesoPadraoVariavel()
{
    if (!cbPesoPadraoVariavel->isChecked())
        return true;
    const core::DetalhesProduto &produto = ordens().detalhes;
    const double padrao = produto.PESO_LIQUIDO;
    const double minimo = padrao - produto.VARIACAO_PESO_PADRAO_MINIMO;
    const double maximo = padrao + produto.VARIACAO_PESO_PADRAO_MAXIMO;
    const double liquido = lblPesoLiq->text().toDouble();
    // Compared to the gram: the shown weight has three decimals.
    const auto g = [](double x) { return qRound64(x * 1000); };
    if (g(liquido) < g(minimo) || g(liquido) > g(maximo)) {
        dialogs::MensagemPadrao(tr("Peso Líquido Inválido") + QLatin1Char('\n') + tr("Deve estar entre ") +
                                    FormataMilhar(minimo) + tr(" Kg e ") + FormataMilhar(maximo) + tr(" Kg !"),
                                20, true, this);
        if (CheckBox5->isEnabled() && CheckBox5->isVisible() && CheckBox5->isChecked() && PodeFocar(ndtPesoPadrao))
            ndtPesoPadrao->setFocus(Qt::OtherFocusReason);
        return false;
    }
    vPesoPadraoReal = liquido;
    Peso_Gravar = PesoLiquidoPadrao(db::toQString(ordens().detalhes.CODIGO_PRODUTO));
    return true;
}

// ---------------------------------------------------------------- shelves

void TF_ImpressaoEtiquetas::VerificaPrateleira()
{
    controla_prateleira = false;
    const core::ParametrosProducao &parametros = estacao().Parametros();
    const QString tipo = contexto().origem;
    const bool aplica =
        ((tipo == QLatin1String("D") || tipo == QLatin1String("E")) && parametros.UTILIZA_ESTOCAGEM_PRODUCAO) ||
        (tipo == QLatin1String("M") && parametros.UTILIZA_ESTOCAGEM_MIUDOS);
    if (!aplica)
        return;
    const QVariant sequencial =
        session::BuscaValor(QStringLiteral("ORVEK_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                            QStringLiteral("CODIGO_PRODUTO"), ordens().codigo_produto_new);
    Q_VerificaPrateleira.Close();
    Q_VerificaPrateleira.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(db::fromVariant(sequencial));
    Q_VerificaPrateleira.Open();
    if (Q_VerificaPrateleira.IsEmpty())
        return;
    controla_prateleira = true;
    Q_PrateleiraProduto.Close();
    Q_PrateleiraProduto.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(db::fromVariant(sequencial));
    Q_PrateleiraProduto.Open();
    tipo_prateleira = Q_PrateleiraProduto.IsEmpty() ? QStringLiteral("A") : QStringLiteral("P");
}

// ---------------------------------------------------------------- the last boxes

void TF_ImpressaoEtiquetas::BuscaResumoProducao(double idTabelaPcp)
{
    const bool processo = ModoProcesso();
    Q_Resumo.Close();
    Q_Resumo.ParamByName(QStringLiteral("ID_TABELA_PCP")).setAsFloat(idTabelaPcp);
    Q_Resumo.ParamByName(QStringLiteral("NOME_TERMINAL"))
        .setAsString(estacao().nomeTerminal.isEmpty() ? session::NomeEstacao() : estacao().nomeTerminal);
    Q_Resumo.ParamByName(QStringLiteral("FILTRA_PROCESSO")).setAsInteger(processo ? 1 : 0);
    Q_Resumo.ParamByName(QStringLiteral("ID_PROCESSO")).setAsFloat(processo ? contexto().processo.ID_PROCESSO : 0.0);
    Q_Resumo.Open();
}

} // namespace station
