// The change of production line and of process in the station: the station
// starts over on the new line (its parameters, kind of production, scales,
// buttons), without an order until a product is entered again.

#include "station/impressao_etiquetas.h"

#include "station/componentes.h"
#include "station/num_edit.h"
#include "station/core/regras_ordens.h"

#include "dialogs/guarded.h"
#include "dialogs/lookup_combo.h"
#include "login/impressao_etiquetas_login.h"
#include "session/u_orvek.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>

namespace station {

namespace {

// The description of the last production line the line and process
// handlers saw (the module's, not the window's).
QString g_descricaoLinhaAnterior;

} // namespace

// ---------------------------------------------------------------- line and process

void TF_ImpressaoEtiquetas::DBLookupComboBox2Enter()
{
    Edit2->clear();
}

void TF_ImpressaoEtiquetas::cmbProcessoDetalheEnter()
{
    Edit2->clear();
}

namespace {

// What a change of line and a change of process both do (steps 3 to 6 of the
// line change); the order reset only when the line is another.
struct PassosComuns {
    TF_ImpressaoEtiquetas &e;

    void limpaOrdens()
    {
        e.cmbPrioridadeOP->setKeyValue(db::Value::integer(0));
        e.cmbPrioridadeOP->setEnabled(false);
        session::LimpaClausulaIn(9);
        e.AbreOrdemProducao();
        if (!e.Q_OrdemProducao.IsEmpty())
            e.id_item_tabela_pcp_new = e.Q_OrdemProducao.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).AsString();
    }

    void lembraLinha()
    {
        g_descricaoLinhaAnterior = e.contexto().linha.DESCRICAO;
        // The kind of production follows the line from here on.
        e.AtualizaContexto(true);
    }

    void pesagemAutomatica()
    {
        if (e.parametroPeriferico.protocoloBalancaPrix == 1)
            return;
        const QString parametro = core::ParametroImpressaoAutomatica(e.contexto().origem);
        e.CheckBox2->setChecked(!parametro.isEmpty() &&
                                TF_ImpressaoEtiquetas::Ligado(e.Q_Parametros.FieldByName(parametro).value()));
    }

    void reiniciaCaixa()
    {
        e.idioma = 0;
        e.replicar = 0;
        e.contador_botao = 0;
        e.lotes().setNumeroLote(QString());
        e.Edit2->clear();
        e.B_SaldoProducao->setEnabled(false);
        e.AdrockDateTimeEdit1->setDate(db::toQDateTime(std::floor(session::DataHoraServidor())).date());
        e.Label5->clear();
        e.Label14->setText(session::UsuarioBanco());
        e.Operacao = QStringLiteral("PR");
        e.ler_peso = false;
        e.numero_caixa.clear();
        e.reimpressao = e.reprocessa = e.reclassifica = e.producao = e.Estorno = false;
        e.layout_padrao = true;
        e.Edit2->setEnabled(false);
        TF_ImpressaoEtiquetas::Pinta(e.Edit2, false);
        e.SpeedButton1->setEnabled(false);
        e.AdrockSpinEdit1->setEnabled(false);
        TF_ImpressaoEtiquetas::Pinta(e.AdrockSpinEdit1, false);
        if (e.contexto().linha.INFORMAR_QTDE_PECAS != 1)
            e.AdrockSpinEdit1->setValue(1);
        e.pesagemAtiva = false;
        e.verifica_tara = false;
    }
};

} // namespace

void TF_ImpressaoEtiquetas::DBLookupComboBox2CloseUp()
{
    PassosComuns comuns{*this};
    AtualizaContexto(false);

    // 1.
    if (!pnlParar->isHidden())
        F_ControleParadaProducao->atualizaLinhaProducao(IdLinha());

    // 2.
    AbreParametros();

    // 3. Another line: no order until a product is entered again.
    if (contexto().linha.DESCRICAO != g_descricaoLinhaAnterior)
        comuns.limpaOrdens();

    // 4. to 6.
    comuns.lembraLinha();
    comuns.pesagemAutomatica();
    comuns.reiniciaCaixa();
    const QString tipo = contexto().origem;

    // 7.
    if (tipo != QLatin1String("D") && tipo != QLatin1String("E")) {
        BitBtn3->setEnabled(false);
        LedConfirma->setStateOn(false);
    }

    // 8. The standard weight is the operator's choice for one line only.
    if (CheckBox5->isChecked()) {
        b_Liga->setStateOn(false);
        LedConfirma->setStateOn(false);
        BitBtn3->setEnabled(false);
        ndtPesoPadrao->clear();
        ndtPesoPadraoExit();
        lblPesoBruto->setText(QStringLiteral("0.000"));
        lblTara->setText(QStringLiteral("0.000"));
        lblPesoLiq->setText(QStringLiteral("0.000"));
        CheckBox5->setChecked(false);
    }

    // 9. The kind of production; a sausage line names its production button.
    AjustaTipoProducao();
    if (tipo == QLatin1String("E"))
        B_Producao->setText(tr("F1-Embutidos"));

    // 10.
    tipo_movimento = Q_Parametros.FieldByName(QStringLiteral("PRODUCAO")).AsFloat();

    // 11. Scales belong to a company.
    pesagemAtiva = false;
    if (qryBalanca.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger() != EmpresaDaLinha())
        CarregaBalancas();
    else
        B_Producao->setEnabled(true);

    // 12.
    CheckBox5->setEnabled(false);
    ndtPesoPadrao->setVisible(false);
    {
        db::Query q;
        q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ UTILIZA_PESO_PADRAO FROM ORVEK_RH.FUNCIONARIO"));
        q.SQL.Add(QStringLiteral("WHERE UPPER(USERNAME) = UPPER(:USERNAME)"));
        q.ParamByName(QStringLiteral("USERNAME")).setAsString(session::UsuarioBanco());
        q.Open();
        if (!q.IsEmpty())
            CheckBox5->setVisible(Ligado(q.FieldByName(QStringLiteral("UTILIZA_PESO_PADRAO")).value()));
    }

    // 13.
    vEmpresaEtiqueta = contexto().linha.CODIGO_FABRICA;
    Q_ParametroNumeroEtiqueta.Close();
    Q_ParametroNumeroEtiqueta.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(EmpresaDaLinha());
    Q_ParametroNumeroEtiqueta.Open();
    if (vEmpresaEtiqueta.isEmpty() &&
        Ligado(Q_ParametroNumeroEtiqueta.FieldByName(QStringLiteral("IMPRIME_EMPRESA")).value())) {
        MostraMensagem(dialogs::Icon::Error,
                       tr("É necessário preencher o Código de Fábrica no Cadastro de Linhas de Produção!"));
        dialogs::Abort();
    }

    // 14.
    AjustaBotoesEstorno();

    // 15.
    AtualizaPainelLoteAbate();
    edtEtiqueta->setEnabled(false);
    Pinta(edtEtiqueta, false);

    // 16.
    if (ModoProcesso())
        RecarregaGradeProdutos();

    // 17.
    MostraNaBarra(btnCarregarGRF, false);
    AtualizaControlesPreEtiqueta();
}

void TF_ImpressaoEtiquetas::cmbProcessoDetalheCloseUp()
{
    PassosComuns comuns{*this};
    AtualizaContexto(false);
    comuns.limpaOrdens();
    comuns.lembraLinha();
    comuns.pesagemAutomatica();
    comuns.reiniciaCaixa();
    B_Producao->setEnabled(true);
    Q_DetalhesProduto.Close();
    edtEtiqueta->setEnabled(false);
    Pinta(edtEtiqueta, false);
    if (ModoProcesso())
        RecarregaGradeProdutos();
}

} // namespace station
