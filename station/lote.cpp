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

// The station message form with an empty main text and a detail, OK only.
void MensagemDetalhe(const QString &detalhe)
{
    dialogs::TF_ImpressaoEtiquetasMensagem *m = dialogs::F_ImpressaoEtiquetasMensagem();
    if (!m)
        return;
    m->Panel1->clear();
    m->Label1->setText(detalhe);
    m->setCorFonte(QColor(Qt::black));
    m->SpeedButton2->setVisible(false);
    m->SpeedButton3->setVisible(false);
    m->SpeedButton1->setVisible(true);
    m->ShowModal();
}

// The same form with a main text in red, OK only.
void MensagemVermelha(const QString &texto)
{
    if (dialogs::TF_ImpressaoEtiquetasMensagem *m = dialogs::F_ImpressaoEtiquetasMensagem())
        m->MostraOk(texto, 15, QColor(Qt::red));
}

// A lot number as the operator typed it: digits only, else none.
bool NumeroLote(const QString &texto, qint64 &numero)
{
    bool ok = false;
    numero = texto.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

void TF_ImpressaoEtiquetas::montaConsultasLote()
{
    Q_ParametroLote.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ ID_PARAMETRO_LOTE, DESCRICAO, VALIDA_PESO, OPERACAO OPERACAO_LOTE, AMOSTRA,\n"
        "       VALIDA_QTDE_PECA, SOBRA_PRODUCAO, RETORNO_MATERIA_PRIMA\n"
        "  FROM ORVEK_PCP.PARAMETRO_LOTE\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND NUMERO_LOTE = :NUMERO_LOTE"));
    Q_ValidaLote.SQL.setText(QStringLiteral("SELECT /*PRG# 4902*/ ID_PARAMETRO_LOTE\n"
                                            "  FROM ORVEK_PCP.PARAMETRO_LOTE_USUARIO\n"
                                            " WHERE USUARIO = :USUARIO\n"
                                            "   AND ID_PARAMETRO_LOTE = :ID_PARAMETRO_LOTE"));
    Q_Funcionario.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ PERMITE_REIMPRESSAO_ETIQUETAS, PERMITE_ALTERAR_LOTE_IMP_EQTA, SOLICITA_SENHA_ALTERA_LOTE\n"
        "  FROM ORVEK_RH.FUNCIONARIO\n"
        " WHERE USERNAME = USER"));
}

// ---------------------------------------------------------------- BuscaLote

void TF_ImpressaoEtiquetas::BuscaLote()
{
    // 1. The operator's own lot stays until the lot button is pressed again.
    if (gerandoCaixaEmLoteEspecificadoPeloUsuario) {
        Label22->setStyleSheet(kVermelho);
        Label16->setStyleSheet(kVermelho);
        B_Lote->setStyleSheet(kVermelho);
        return;
    }

    // 2.
    Label22->setStyleSheet(kAzul);
    Label16->setStyleSheet(kAzul);
    B_Lote->setStyleSheet(kMarinho);
    const QVariant programacao =
        session::BuscaValor(QStringLiteral("ORVEK_PCP.TABELA_PCP"), QStringLiteral("DATA_PROGRAMACAO"),
                            QStringLiteral("ID_TABELA_PCP"), IdOrdemAtual());

    // 3. A programmed order carries its lot in the item; a generic one
    // produces under the operation's lot.
    Q_BuscaLote.Close();
    const bool programada = programacao.isValid() && !programacao.isNull();
    if (programada && ordens().detalhesAbertos && !Edit2->text().trimmed().isEmpty()) {
        Q_BuscaLote.SQL.setText(sqlBuscaLoteOP);
        Q_BuscaLote.ParamByName(QStringLiteral("ID_TABELA_PCP")).setValue(ordens().detalhes.ID_TABELA_PCP);
        Q_BuscaLote.ParamByName(QStringLiteral("ID_ITEM_TABELA_PCP")).setValue(ordens().detalhes.ID_ITEM_TABELA_PCP);
    } else {
        Q_BuscaLote.SQL.setText(sqlBuscaLote);
        Q_BuscaLote.ParamByName(QStringLiteral("OPERACAO")).setAsString(estacao().Operacao);
    }

    // 4.
    Q_BuscaLote.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(EmpresaDaLinha());
    Q_BuscaLote.ParamByName(QStringLiteral("ORIGEM")).setAsString(estacao().Origem);
    Q_BuscaLote.ParamByName(QStringLiteral("USERNAME")).setAsString(session::UsuarioBanco());
    Q_BuscaLote.Open();

    // 5.
    operacao_lote = Q_BuscaLote.FieldByName(QStringLiteral("OPERACAO")).AsString().toUpper();

    // 6.
    if (!Q_BuscaLote.IsEmpty()) {
        Label22->setText(Q_BuscaLote.FieldByName(QStringLiteral("NUMERO_LOTE")).AsString());
        Label16->setText(Q_BuscaLote.FieldByName(QStringLiteral("DESCRICAO")).AsString());
        CarregaParametroLote();
    } else {
        Label22->clear();
        MensagemDetalhe(tr("Lote não cadastrado nos lotes de produção para este tipo de operação ou usuário sem "
                           "permissão para o mesmo!"));
    }
}

// ---------------------------------------------------------------- CarregaParametroLote

void TF_ImpressaoEtiquetas::CarregaParametroLote()
{
    const QString numero = Label22->text().trimmed();
    if (numero.isEmpty() || numero == QLatin1String("0"))
        return;
    qint64 n = 0;
    Q_ParametroLote.Close();
    if (NumeroLote(numero, n)) {
        Q_ParametroLote.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(EmpresaDaLinha());
        Q_ParametroLote.ParamByName(QStringLiteral("NUMERO_LOTE")).setAsInteger(n);
        Q_ParametroLote.Open();
    }
    if (!Q_ParametroLote.Active() || Q_ParametroLote.IsEmpty()) {
        MensagemVermelha(tr("Lote inválido!"));
        return;
    }
    parametro_lote = Q_ParametroLote.FieldByName(QStringLiteral("ID_PARAMETRO_LOTE")).AsFloat();
    valida_qtde_peca = Q_ParametroLote.FieldByName(QStringLiteral("VALIDA_QTDE_PECA")).AsFloat();
    validaPesoMinimoMaximo = Q_ParametroLote.FieldByName(QStringLiteral("VALIDA_PESO")).AsFloat() == 1;
    operacao_lote = Q_ParametroLote.FieldByName(QStringLiteral("OPERACAO_LOTE")).AsString().toUpper();
    Label16->setText(Q_ParametroLote.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    loteSobra = Q_ParametroLote.FieldByName(QStringLiteral("SOBRA_PRODUCAO")).AsFloat();
    if (operacao_lote == QLatin1String("RC"))
        estacao().reclassifica = true;
    // The standard weight follows the lot (a leftover lot has none).
    ConfiguraPesoPadrao(false);
}

// ---------------------------------------------------------------- B_LoteClick

void TF_ImpressaoEtiquetas::B_LoteClick()
{
    if (!B_Lote->isEnabled())
        return;

    // 1. Back to the order item's lot, without asking anything.
    if (gerandoCaixaEmLoteEspecificadoPeloUsuario) {
        B_Lote->setText(tr("<F9>&Lote"));
        gerandoCaixaEmLoteEspecificadoPeloUsuario = false;
        BuscaLote();
        return;
    }

    // 2. Rights: the user's own, or a releasing user's.
    Q_Funcionario.Close();
    Q_Funcionario.Open();
    if (Q_Funcionario.IsEmpty())
        return;
    auto semPermissao = [this](const QString &usuario) {
        dialogs::MensagemPadrao(tr("O usuário ") + QLatin1Char('"') + usuario + QLatin1Char('"') +
                                    tr(" não possui permissão para alterar o lote!"),
                                13, false, this);
    };
    if (Q_Funcionario.FieldByName(QStringLiteral("PERMITE_ALTERAR_LOTE_IMP_EQTA")).AsFloat() == 0) {
        semPermissao(session::UsuarioBanco());
        return;
    }
    if (Q_Funcionario.FieldByName(QStringLiteral("SOLICITA_SENHA_ALTERA_LOTE")).AsFloat() == 1) {
        dialogs::TF_LoginLiberacaoPesagemDesossa liberacao(this);
        dialogs::execDialog(&liberacao);
        if (!liberacao.Conected)
            return;
        db::Query q;
        q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ 1 FROM ORVEK_RH.FUNCIONARIO"));
        q.SQL.Add(QStringLiteral(" WHERE UPPER(USERNAME) = UPPER(:USERNAME)"));
        q.SQL.Add(QStringLiteral("   AND PERMITE_ALTERAR_LOTE_IMP_EQTA = 1"));
        q.ParamByName(QStringLiteral("USERNAME")).setAsString(liberacao.Username);
        q.Open();
        if (q.IsEmpty()) {
            semPermissao(liberacao.Username);
            return;
        }
    }

    // 3.
    pesagemAtiva = false;
    if (BalancaSerialConectada())
        LimpaBuffersBalanca();
    {
        TF_ImpressaoEtiquetasAlteraLote dialogo(*this, this);
        // 5. The weighing comes back also when a step below fails.
        const auto retoma = qScopeGuard([this] {
            if (contexto().arquivoBalanca.isEmpty())
                pesagemAtiva = true;
        });
        const int r = dialogs::execDialog(&dialogo);

        // 4.
        if (r == QDialog::Accepted && dialogo.botaoSaida == 1) {
            Q_ValidaLote.Close();
            Q_ValidaLote.ParamByName(QStringLiteral("USUARIO")).setAsString(session::UsuarioBanco());
            Q_ValidaLote.ParamByName(QStringLiteral("ID_PARAMETRO_LOTE")).setAsFloat(parametro_lote);
            Q_ValidaLote.Open();
            if (!Q_ValidaLote.IsEmpty()) {
                const QString numero = dialogo.Edit1->text().trimmed();
                if (!numero.isEmpty()) {
                    Label22->setText(numero);
                    CarregaParametroLote();
                }
                if (PodeFocar(Edit2))
                    Edit2->setFocus(Qt::OtherFocusReason);
                if (dialogo.CheckBox1->isChecked()) {
                    const double ordem = core::Real(ordens().detalhes.ID_TABELA_PCP);
                    if (ordem != 0) {
                        db::Query q;
                        q.SQL.Add(QStringLiteral("UPDATE /*PRG# 4902*/ ORVEK_PCP.ITEM_TABELA_PCP"));
                        q.SQL.Add(QStringLiteral("   SET ID_PARAMETRO_LOTE = :ID_PARAMETRO_LOTE"));
                        q.SQL.Add(QStringLiteral(" WHERE ID_TABELA_PCP = :ID_TABELA_PCP"));
                        q.SQL.Add(QStringLiteral("   AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"));
                        q.ParamByName(QStringLiteral("ID_PARAMETRO_LOTE")).setAsFloat(parametro_lote);
                        q.ParamByName(QStringLiteral("ID_TABELA_PCP")).setAsFloat(ordem);
                        q.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
                            .setValue(ordens().detalhes.SEQUENCIAL_PRODUTO);
                        q.ExecSQL();
                    } else {
                        dialogs::MensagemPadrao(tr("O Lote não pode ser definitivo porque ainda não foi localizada a "
                                                   "Ordem de Produção!"),
                                                15, false, this);
                    }
                } else {
                    gerandoCaixaEmLoteEspecificadoPeloUsuario = true;
                }
            } else {
                MensagemDetalhe(tr("Lote inexistente ou não permitido para o usuário! Verifique se está cadastrado "
                                   "nos lotes de produção ou se o usuário possui permissão para o mesmo!"));
            }
        }
    }

    // 6.
    if (gerandoCaixaEmLoteEspecificadoPeloUsuario) {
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
    Edit1->setMaxLength(10);
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
    rotulo->setBuddy(Edit1);
    SpeedButton3 = new QToolButton(Client);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpeedButton3->setToolTip(tr("Pesquisar Lote (F3)"));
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

    Q_ParametroLote.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ T.ID_PARAMETRO_LOTE, T.DESCRICAO, T.VALIDA_QTDE_PECA, T.NUMERO_LOTE, T.VALIDA_PESO\n"
        "  FROM ORVEK_PCP.PARAMETRO_LOTE T, ORVEK_PCP.PARAMETRO_LOTE_USUARIO U\n"
        " WHERE T.ID_PARAMETRO_LOTE = U.ID_PARAMETRO_LOTE\n"
        "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND T.NUMERO_LOTE = :NUMERO_LOTE\n"
        "   AND T.ORIGEM = :ORIGEM\n"
        "   AND T.OPERACAO = :OPERACAO\n"
        "   AND U.USUARIO = TRIM(USER)"));

    dialogs::connectGuarded(SpeedButton3, &QToolButton::clicked, this,
                            &TF_ImpressaoEtiquetasAlteraLote::SpeedButton3Click);
    dialogs::aoSair(Edit1, this, [this] { Edit1Exit(); });
}

void TF_ImpressaoEtiquetasAlteraLote::FormShow()
{
    Edit1->setFocus(Qt::OtherFocusReason);
    botaoSaida = 1;
}

bool TF_ImpressaoEtiquetasAlteraLote::ValidaLote()
{
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    TF_ImpressaoEtiquetas &e = F_ImpressaoEtiquetas;
    qint64 numero = 0;
    Q_ParametroLote.Close();
    if (NumeroLote(Edit1->text(), numero)) {
        Q_ParametroLote.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            .setValue(db::Value::integer(session::EmpresaAtual().toLongLong()));
        Q_ParametroLote.ParamByName(QStringLiteral("NUMERO_LOTE")).setAsInteger(numero);
        Q_ParametroLote.ParamByName(QStringLiteral("ORIGEM")).setAsString(e.estacao().Origem);
        Q_ParametroLote.ParamByName(QStringLiteral("OPERACAO")).setAsString(e.estacao().Operacao);
        Q_ParametroLote.Open();
    }
    if (!Q_ParametroLote.Active() || Q_ParametroLote.IsEmpty()) {
        MensagemVermelha(tr("Lote inválido ou não permitido para o usuário!"));
        Edit1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    e.parametro_lote = Q_ParametroLote.FieldByName(QStringLiteral("ID_PARAMETRO_LOTE")).AsFloat();
    e.valida_qtde_peca = Q_ParametroLote.FieldByName(QStringLiteral("VALIDA_QTDE_PECA")).AsFloat();
    e.validaPesoMinimoMaximo = Q_ParametroLote.FieldByName(QStringLiteral("VALIDA_PESO")).AsFloat() == 1;
    const QString descricao = Q_ParametroLote.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    e.Label22->setText(Q_ParametroLote.FieldByName(QStringLiteral("NUMERO_LOTE")).AsString());
    e.Label16->setText(descricao);
    Label16->setText(descricao);
    return true;
}

void TF_ImpressaoEtiquetasAlteraLote::Edit1Exit()
{
    if (botaoSaida != 2)
        ValidaLote();
}

void TF_ImpressaoEtiquetasAlteraLote::SpeedButton3Click()
{
    dialogs::TF_PesquisaGlobal5 *pesquisa = dialogs::F_PesquisaGlobal5();
    if (!pesquisa)
        return;
    const QString sql =
        QStringLiteral("SELECT /*PRG# 4902*/ T.NUMERO_LOTE \"Número do Lote\", T.DESCRICAO \"Descrição\"\n"
                       "  FROM ORVEK_PCP.PARAMETRO_LOTE T, ORVEK_PCP.PARAMETRO_LOTE_USUARIO U\n"
                       " WHERE T.ID_PARAMETRO_LOTE = U.ID_PARAMETRO_LOTE\n"
                       "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                       "   AND T.ORIGEM = :ORIGEM\n"
                       "   AND T.OPERACAO = :OPERACAO\n"
                       "   AND U.USUARIO LIKE :USERNAME");
    // The lookup wraps the statement in its own; the values bound here keep
    // their names, and so their values, through that.
    pesquisa->Query->Close();
    pesquisa->Query->SQL.setText(sql);
    pesquisa->Query->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(db::Value::integer(session::EmpresaAtual().toLongLong()));
    pesquisa->Query->ParamByName(QStringLiteral("ORIGEM")).setAsString(F_ImpressaoEtiquetas.estacao().Origem);
    pesquisa->Query->ParamByName(QStringLiteral("OPERACAO")).setAsString(F_ImpressaoEtiquetas.estacao().Operacao);
    pesquisa->Query->ParamByName(QStringLiteral("USERNAME")).setAsString(session::UsuarioBanco());
    const QVariant escolhido = pesquisa->Open(sql, 1, QString(), dialogs::pgWordSearch, 3, 2);
    if (escolhido.isValid() && !escolhido.isNull()) {
        Edit1->setText(escolhido.toString());
        ValidaLote();
    }
}

bool TF_ImpressaoEtiquetasAlteraLote::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (alvo == Edit1 && e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier) {
        dialogs::guarded(this, [this] { SpeedButton3Click(); });
        return true;
    }
    return dialogs::TFilter5::FormKeyDown(alvo, e);
}

void TF_ImpressaoEtiquetasAlteraLote::SpeedButton2Click()
{
    botaoSaida = 1;
    if (ValidaLote())
        accept();
}

void TF_ImpressaoEtiquetasAlteraLote::SpeedButton1Click()
{
    botaoSaida = 2;
    reject();
}

void TF_ImpressaoEtiquetasAlteraLote::closeEvent(QCloseEvent *event)
{
    // Closing the window is a cancel.
    botaoSaida = 2;
    dialogs::TFilter5::closeEvent(event);
}

} // namespace station
