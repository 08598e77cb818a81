// Production orders and order items: the order search for a product (the
// company's default orders, the line's priority list, the next order), the
// order combo, the product in its order item, the production day and the
// closing of a complete item. Their statements are in consultas_ordens.cpp,
// the change of line and of process in linha_processo.cpp.

#include "station/impressao_etiquetas.h"

#include "station/componentes.h"
#include "station/num_edit.h"
#include "station/core/consultas_produtos.h"
#include "station/core/regras_ordens.h"

#include "db/connection.h"
#include "dialogs/foco.h"
#include "dialogs/guarded.h"
#include "dialogs/lookup_combo.h"
#include "dialogs/mensagens.h"
#include "login/impressao_etiquetas_login.h"
#include "session/u_orvek.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>
#include <functional>

namespace station {

namespace {

// The station's OK-only message.
void MensagemOk(const QString &texto, int tamanhoFonte)
{
    if (dialogs::TF_ImpressaoEtiquetasMensagem *m = dialogs::F_ImpressaoEtiquetasMensagem())
        m->MostraOk(texto, tamanhoFonte);
}

// Order ids of the default and priority lists come formatted ("000000012").
double IdDeTexto(const db::Field &campo)
{
    return campo.IsNull() ? 0 : campo.AsString().trimmed().toDouble();
}

// Reopens a query with new parameter values only when its statement runs: a
// statement that fails leaves the query on its old rows and row (the combo
// bound to it keeps showing what the station works with).
void ReabreConsulta(db::Query &q, const std::function<void(db::Query &)> &parametros)
{
    {
        db::Query prova;
        prova.DatabaseName = q.DatabaseName;
        prova.SQL.setText(q.SQL.Text());
        parametros(prova);
        prova.Open();
    }
    q.Close();
    parametros(q);
    q.Open();
}

} // namespace

// ---------------------------------------------------------------- events

void TF_ImpressaoEtiquetas::ligaEventosOrdens()
{
    dialogs::aoEntrar(DBLookupComboBox2, this, [this] { DBLookupComboBox2Enter(); });
    dialogs::aoEntrar(cmbProcessoDetalhe, this, [this] { cmbProcessoDetalheEnter(); });
    dialogs::aoEntrar(cmbPrioridadeOP, this, [this] { cmbPrioridadeOPEnter(); });
    // The product edit's enter and exit: the product entry.
    dialogs::aoEntrar(Edit2, this, [this] { Edit2Enter(); });
    dialogs::aoSair(Edit2, this, [this] { Edit2Exit(); });
    // Picking an order is its click, then its close-up: two handlers, each
    // ending on its own.
    connect(cmbPrioridadeOP, &dialogs::TDBLookupComboBox::CloseUp, this, [this] {
        dialogs::guarded(this, [this] { cmbPrioridadeOPClick(); });
        dialogs::guarded(this, [this] { cmbPrioridadeOPCloseUp(); });
    });
}

// ---------------------------------------------------------------- small reads

bool TF_ImpressaoEtiquetas::ModoProcesso() const
{
    return !pnlProcesso->isHidden();
}

double TF_ImpressaoEtiquetas::IdOrdemAtual()
{
    return Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).AsFloat();
}

db::DateTime TF_ImpressaoEtiquetas::DataTurnoAtual()
{
    Q_Parametros.Close();
    db::Param &empresa = Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"));
    if (contexto().temLinha)
        empresa.setAsInteger(EmpresaDaLinha());
    else
        empresa.setValue(db::fromVariant(session::EmpresaAtual()));
    Q_Parametros.Open();
    return core::DataTurno(session::DataHoraServidor(),
                           Q_Parametros.FieldByName(QStringLiteral("HORA_INICIO_DIA")).AsString(),
                           Q_Parametros.FieldByName(QStringLiteral("HORA_TRANSACAO")).AsString());
}

void TF_ImpressaoEtiquetas::AbreOrdemProducao()
{
    ReabreConsulta(Q_OrdemProducao, [this](db::Query &q) {
        q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigo_produto_new);
        q.ParamByName(QStringLiteral("PERMITE_SELECIONAR_OP"))
            .setValue(contexto().linha.PERMITE_SELECIONAR_OP
                          ? db::Value::integer(*contexto().linha.PERMITE_SELECIONAR_OP)
                          : db::Value());
    });
}

void TF_ImpressaoEtiquetas::AbreDetalhesProduto(const db::Value &ordem, const db::Value &item, const QString &codigo)
{
    ReabreConsulta(Q_DetalhesProduto, [&](db::Query &q) {
        q.ParamByName(QStringLiteral("ORDEM_PRODUCAO")).setValue(ordem.isNull() ? db::Value::integer(0) : ordem);
        q.ParamByName(QStringLiteral("ID_ITEM_TABELA_PCP")).setValue(item);
        q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigo);
        q.ParamByName(QStringLiteral("ORIGEM")).setAsString(Origem);
    });
}

// ---------------------------------------------------------------- the order search

void TF_ImpressaoEtiquetas::LocalizaOrdemProducao(const QString &codigo_produto)
{
    // A search that fails on the database leaves the station on the order it had.
    const double vIdAntes = vIdTabelaPcP;
    const double genericaAntes = generica;
    const bool dataEtiquetaAntes = data_etiqueta_informada_op;
    const QString produtoAntigoAntes = codigo_produto_old;
    const QString itemAntigoAntes = id_item_tabela_pcp_old;
    const QString itemNovoAntes = id_item_tabela_pcp_new;
    const auto restaura = [&] {
        vIdTabelaPcP = vIdAntes;
        generica = genericaAntes;
        data_etiqueta_informada_op = dataEtiquetaAntes;
        codigo_produto_old = produtoAntigoAntes;
        id_item_tabela_pcp_old = itemAntigoAntes;
        id_item_tabela_pcp_new = itemNovoAntes;
    };

    const auto idProcesso = [this] { return ModoProcesso() ? contexto().processo.ID_PROCESSO : 0.0; };
    const auto tomaOrdem = [this](db::Query &q) {
        generica = q.FieldByName(QStringLiteral("GENERICA")).AsFloat();
        vIdTabelaPcP = IdDeTexto(q.FieldByName(QStringLiteral("ID_TABELA_PCP")));
        data_etiqueta_informada_op = !q.FieldByName(QStringLiteral("DATA_ETIQUETA")).IsNull();
    };
    const auto temOrdem = [](db::Query &q) {
        return !q.IsEmpty() && !q.FieldByName(QStringLiteral("ID_TABELA_PCP")).IsNull();
    };

    try {
        // 1.
        const db::Value ordemAnterior = Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).value();
        vIdTabelaPcP = -1;

        // 2. The default orders of the product ("0": of every product).
        Q_Prioridade_OP.Close();
        Q_OrdemProducaoDefault.Close();
        const bool comProduto = !Edit2->text().trimmed().isEmpty() && !codigo_produto.isEmpty();
        Q_OrdemProducaoDefault.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(EmpresaDaLinha());
        Q_OrdemProducaoDefault.ParamByName(QStringLiteral("CODIGO_PRODUTO"))
            .setAsString(comProduto ? codigo_produto : QStringLiteral("0"));
        Q_OrdemProducaoDefault.ParamByName(QStringLiteral("DATA")).setAsDateTime(DataTurnoAtual());
        Q_OrdemProducaoDefault.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(IdLinha());
        Q_OrdemProducaoDefault.ParamByName(QStringLiteral("ID_PROCESSO")).setAsFloat(idProcesso());
        Q_OrdemProducaoDefault.Open();

        // 3. Processed-goods lines always follow their priority list.
        db::Query *usada = &Q_OrdemProducaoDefault;
        if (temOrdem(Q_OrdemProducaoDefault) && contexto().linha.TIPO_PROCESSO != QLatin1String("I")) {
            tomaOrdem(Q_OrdemProducaoDefault);
        } else {
            usada = &Q_Prioridade_OP;
            Q_Prioridade_OP.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(IdLinha());
            Q_Prioridade_OP.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigo_produto);
            Q_Prioridade_OP.ParamByName(QStringLiteral("ID_PROCESSO")).setAsFloat(idProcesso());
            Q_Prioridade_OP.Open();
            if (temOrdem(Q_Prioridade_OP)) {
                tomaOrdem(Q_Prioridade_OP);
            } else {
                // The next order may enter the product again (a code that was
                // its EAN): that entry has searched and positioned everything,
                // and this search's lists are no longer its own.
                const int reentradas = m_produtoReentrado;
                LocalizaProximaOrdem();
                if (m_produtoReentrado != reentradas)
                    return;
            }
        }

        // 4. The order list, rebuilt only for another product or first item.
        if (core::ReconstroiListaOrdens(codigo_produto_new, codigo_produto_old, id_item_tabela_pcp_new,
                                        id_item_tabela_pcp_old)) {
            id_item_tabela_pcp_old = id_item_tabela_pcp_new;
            codigo_produto_old = codigo_produto_new;

            // The key list as it was, for a rebuild that fails.
            QList<QVariant> listaAnterior;
            {
                db::Query q;
                q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ C.NUMERO FROM ORVEK.CLAUSULA_IN C WHERE C.CHAVE = 9"));
                q.Open();
                for (; !q.Eof(); q.Next())
                    listaAnterior.append(db::toVariant(q.Fields(0).value()));
            }
            try {
                session::LimpaClausulaIn(9);
                if (usada->Active()) {
                    for (usada->First(); !usada->Eof(); usada->Next()) {
                        const db::Field &id = usada->FieldByName(QStringLiteral("ID_TABELA_PCP"));
                        if (!id.IsNull())
                            session::InsereClausulaIn(9, QVariant(qint64(IdDeTexto(id))));
                    }
                    usada->First();
                }
                AbreOrdemProducao();
            } catch (const dialogs::SilentAbort &) {
                throw;
            } catch (...) {
                try {
                    session::LimpaClausulaIn(9);
                    for (const QVariant &id : std::as_const(listaAnterior))
                        if (!id.isNull())
                            session::InsereClausulaIn(9, id);
                } catch (...) {}
                throw;
            }
            id_item_tabela_pcp_new = Q_OrdemProducao.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).AsString();
            if (!(cmbPrioridadeOP->isEnabled() && !ordemAnterior.isNull() &&
                  Q_OrdemProducao.Locate(QStringLiteral("ID_TABELA_PCP"), ordemAnterior)))
                Q_OrdemProducao.First();
        }

        // 5. The chosen order's state: inactive orders stop the station,
        // reprocessing orders may print the slaughter date.
        v_imprime_data_abate_reprocesso = false;
        const double ordem = IdOrdemAtual();
        if (ordem != 0) {
            db::Query q;
            q.SQL.Add(
                QStringLiteral("SELECT /*PRG# 4902*/ T.SITUACAO, T.OPERACAO, NVL(IT.DATA_ABATE, SYSDATE) DATA_ABATE,"));
            q.SQL.Add(QStringLiteral("       IT.IMPRIMIR_DATA_ABATE_REPROCESSO"));
            q.SQL.Add(
                QStringLiteral("  FROM ORVEK_PCP.TABELA_PCP T, ORVEK_PCP.ITEM_TABELA_PCP IT, ORVEK_VEN.PRODUTO PR"));
            q.SQL.Add(QStringLiteral(" WHERE IT.ID_TABELA_PCP = T.ID_TABELA_PCP"));
            q.SQL.Add(QStringLiteral("   AND PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"));
            q.SQL.Add(QStringLiteral("   AND T.ID_TABELA_PCP = :ORDEM_PRODUCAO"));
            q.SQL.Add(QStringLiteral("   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
            q.SQL.Add(QStringLiteral(" ORDER BY IT.PRIORIDADE_PRODUCAO"));
            q.ParamByName(QStringLiteral("ORDEM_PRODUCAO")).setAsFloat(ordem);
            q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigo_produto);
            q.Open();
            const db::Value imprimeAbate = q.FieldByName(QStringLiteral("IMPRIMIR_DATA_ABATE_REPROCESSO")).value();
            if (q.FieldByName(QStringLiteral("SITUACAO")).AsString() != QLatin1String("I")) {
                if (Ligado(imprimeAbate) && v_permite_data_abate_impres_etq) {
                    pnlDataAbate->setVisible(true);
                    v_imprime_data_abate_reprocesso = true;
                    if (codigo_produto != codigo_produto_old)
                        cxDataAbateRep->setDate(
                            db::toQDateTime(q.FieldByName(QStringLiteral("DATA_ABATE")).AsDateTime()).date());
                } else if (imprimeAbate.isNull() || imprimeAbate.asFloat() == 0) {
                    pnlDataAbate->setVisible(false);
                }
            } else {
                MensagemOk(tr("A Ordem de Produção escolhida como padrão (") + cmbPrioridadeOP->Text() +
                               tr(") está Inativa! "),
                           13);
                Habilita_Desabilita_Botoes(false);
                B_SegundaVia->setEnabled(false);
                B_Estorno->setEnabled(false);
                b_EstornaUltimaEtiqueta->setEnabled(false);
                pnlDataAbate->setVisible(false);
            }
            BuscaResumoProducao(ordem);
        }

        // 6. The combo shows the order; the operator chooses only where the line allows it.
        cmbPrioridadeOP->setKeyValue(Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).value());
        cmbPrioridadeOP->setEnabled((contexto().linha.PERMITE_SELECIONAR_OP == 1));

        // 7.
        AtualizaPainelLoteAbate();
        CarregaLotesAbateOrdem(IdOrdemAtual());

        // 8.
        if (Q_OrdemProducaoDefault.IsEmpty() && Q_OrdemProducao.IsEmpty() && Q_Prioridade_OP.IsEmpty()) {
            MensagemOk(tr("Não existe Ordem de Produção ativa para o Produto ") + codigo_produto + QLatin1Char('!'),
                       13);
            Habilita_Desabilita_Botoes(false);
            entrada().codigoProtudoEtiquetaInterna.clear();
        } else if (!Q_OrdemProducao.IsEmpty() && cmbPrioridadeOP->KeyValue().isNull()) {
            Q_OrdemProducao.First();
            cmbPrioridadeOP->setKeyValue(Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).value());
        }
    } catch (const dialogs::SilentAbort &) {
        throw;
    } catch (...) {
        restaura();
        throw;
    }
}

void TF_ImpressaoEtiquetas::LocalizaProximaOrdem()
{
    // 1. The product edit may hold a registered EAN.
    const QString texto = Edit2->text().trimmed();
    const QString produto = core::consultas::ProdutoDoCodigoBarra(texto).value_or(texto);

    // 2.
    Q_Prioridade_OP.Close();
    Q_Prioridade_OP.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(IdLinha());
    Q_Prioridade_OP.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(produto);
    Q_Prioridade_OP.ParamByName(QStringLiteral("ID_PROCESSO"))
        .setAsFloat(ModoProcesso() ? contexto().processo.ID_PROCESSO : 0.0);
    Q_Prioridade_OP.Open();

    // 3.
    if (!Q_Prioridade_OP.IsEmpty() && !Q_Prioridade_OP.FieldByName(QStringLiteral("ID_TABELA_PCP")).IsNull()) {
        generica = Q_Prioridade_OP.FieldByName(QStringLiteral("GENERICA")).AsFloat();
        vIdTabelaPcP = IdDeTexto(Q_Prioridade_OP.FieldByName(QStringLiteral("ID_TABELA_PCP")));
        data_etiqueta_informada_op = !Q_Prioridade_OP.FieldByName(QStringLiteral("DATA_ETIQUETA")).IsNull();
        if (replicar == 1) {
            // Several labels of one weighing go on in the next order: only the
            // product's details are read; the order list stays.
            bool achou = false;
            try {
                AbreDetalhesProduto(Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).value(),
                                    Q_Prioridade_OP.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).value(), produto);
                achou = !Q_DetalhesProduto.IsEmpty();
            } catch (const db::Error &) {
                achou = Q_DetalhesProduto.Active() && !Q_DetalhesProduto.IsEmpty();
            }
            if (achou) {
                const QString descricao = Q_DetalhesProduto.FieldByName(QStringLiteral("DESCRICAO")).AsString();
                Label5->setText(descricao);
                if (descricao.size() <= 30) {
                    QFont f = Label5->font();
                    f.setPointSize(24);
                    Label5->setFont(f);
                }
            } else {
                LedConfirma->setStateOn(false);
                MensagemOk(tr("Produto encerrado e não existente em outra Ordem de Produção!"), 11);
            }
        } else {
            Edit2->setText(produto);
            ++m_produtoReentrado;
            Edit2Exit();
        }
        return;
    }

    // 4. Nothing left to produce for the labels still asked for.
    if (replicar == 1 && multiplas_etiquetas) {
        F_ImpressaoEtiquetaQuantidade->reject();
        LedConfirma->setStateOn(false);
        Edit2->clear();
        Label5->clear();
        AdrockSpinEdit1->setValue(0);
        lblPesoBruto->setText(QStringLiteral("0.000"));
        lblTara->setText(QStringLiteral("0.000"));
        lblPesoLiq->setText(QStringLiteral("0.000"));
        if (PodeFocar(Edit2))
            Edit2->setFocus(Qt::OtherFocusReason);
        MensagemOk(tr("Produto encerrado e não existente em outra Ordem de Produção!"), 11);
    }
}

// ---------------------------------------------------------------- the order combo

void TF_ImpressaoEtiquetas::cmbPrioridadeOPEnter()
{
    id_tabela_pcp_old = Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).AsString();
}

void TF_ImpressaoEtiquetas::cmbPrioridadeOPClick()
{
    // The order the product was loaded in: the combo goes back to it when the
    // picked order's details cannot be read.
    const db::Value ordemDoProduto = Q_DetalhesProduto.FieldByName(QStringLiteral("ID_TABELA_PCP")).value();
    Edit2Enter();
    const double ordem = IdOrdemAtual();
    try {
        AbreDetalhesProduto(db::Value::real(ordem),
                            Q_OrdemProducao.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).value(),
                            codigo_produto_new);
    } catch (const db::Error &) {
        if (!ordemDoProduto.isNull())
            cmbPrioridadeOP->setKeyValue(ordemDoProduto);
        throw;
    }
    CarregaLotesAbateOrdem(ordem);
    AtualizaDataProducao();
}

void TF_ImpressaoEtiquetas::cmbPrioridadeOPCloseUp()
{
    if (ModoProcesso())
        RecarregaGradeProdutos();
    habilitarPallet(int(Q_OrdemProducao.FieldByName(QStringLiteral("IMPRIME_ETIQUETA_PALLET")).AsInteger()));
}

void TF_ImpressaoEtiquetas::Q_OrdemProducaoAfterOpen()
{
    if (!Q_OrdemProducao.IsEmpty() &&
        Q_OrdemProducao.FieldByName(QStringLiteral("IMPRIME_ETIQUETA_PALLET")).AsInteger() == 1) {
        if (!Q_OrdemProducao.FieldByName(QStringLiteral("ID_LAYOUT_ETIQUETA_PALLET")).IsNull()) {
            habilitarPallet(1);
            return;
        }
        // Without a layout of its own the order prints the company's homogeneous pallet.
        Q_LayoutPallet.Close();
        Q_LayoutPallet.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(EmpresaDaLinha());
        Q_LayoutPallet.Open();
        if (!Q_LayoutPallet.FieldByName(QStringLiteral("LAYOUT_PALLET_HOMOGENEO")).IsNull() &&
            Ligado(Q_LayoutPallet.FieldByName(QStringLiteral("ATIVO_HOMOGENEO")).value())) {
            habilitarPallet(1);
            return;
        }
        dialogs::MensagemPadrao(tr("Não existe Layout Pallet Homogêneo configurado nos parametros de produção ou o "
                                   "mesmo encontra-se Inativo!"),
                                15, false, this);
        Habilita_Desabilita_Botoes(false);
        dialogs::Abort();
    }
    habilitarPallet(0);
    nId_Pallet = 0;
}

void TF_ImpressaoEtiquetas::Q_OrdemProducaoAfterScroll()
{
    MostraNaBarra(btnEtqPallet,
                  Q_OrdemProducao.FieldByName(QStringLiteral("IMPRIME_ETIQUETA_PALLET")).AsInteger() == 1);
}

// ---------------------------------------------------------------- the production day

void TF_ImpressaoEtiquetas::AtualizaDataProducao()
{
    const bool tendal = Origem == QLatin1String("T");

    // 1. Lines whose print date is fixed hide the date switches.
    if (!tendal && !(contexto().linha.PERMITE_ALT_DT_IMPRES_SD_PRD == 1)) {
        Checkbox_Data->setChecked(false);
        Checkbox_Data->setEnabled(false);
        AdrockDateTimeEdit1->setEnabled(false);
        cbDataFixa->setChecked(false);
        cbDataFixa->setEnabled(false);
        Checkbox_Data->setVisible(false);
        cbDataFixa->setVisible(false);
        lblFixar->setVisible(false);
    } else {
        if (Checkbox_Data->isEnabled())
            cbDataFixa->setEnabled(true);
        Checkbox_Data->setVisible(true);
        cbDataFixa->setVisible(true);
        lblFixar->setVisible(true);
    }

    // 2. and 3. The shift date, unless the order item carries its production date.
    db::DateTime dia = DataTurnoAtual();
    const bool detalhes = Q_DetalhesProduto.Active() && !Q_DetalhesProduto.IsEmpty();
    const auto coluna = [this, detalhes](const char *nome) -> db::Value {
        return detalhes ? Q_DetalhesProduto.FieldByName(QString::fromLatin1(nome)).value() : db::Value();
    };
    if (!tendal && !coluna("DATA_PRODUCAO").isNull())
        dia = std::floor(coluna("DATA_PRODUCAO").asFloat());
    data_producao = db::toQDateTime(dia);

    // 4. The print date follows the item unless the operator fixed it.
    if (!cbDataFixa->isChecked()) {
        db::DateTime impressao = dia;
        if (!tendal) {
            if (!coluna("DATA_ETIQUETA").isNull())
                impressao = coluna("DATA_ETIQUETA").asFloat();
            else if (!coluna("DATA_PRODUCAO").isNull())
                impressao = coluna("DATA_PRODUCAO").asFloat();
            else if (entrada().DataProducaoDataAbate && !coluna("DATA_ABATE").isNull())
                impressao = coluna("DATA_ABATE").asFloat();
        }
        AdrockDateTimeEdit1->setDate(db::toQDateTime(impressao).date());
    }

    // 5.
    p_data = db::fromQDate(AdrockDateTimeEdit1->date());
}

// ---------------------------------------------------------------- closing a complete item

void TF_ImpressaoEtiquetas::VerificaQuantidadeProduzida()
{
    if (Edit2->text().isEmpty())
        return;

    // 1. Planned (without tolerance) and produced: boxes for items planned in
    // units, kilograms otherwise; reversed boxes no longer count.
    db::Query q;
    q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ NVL(I.QUANTIDADE_PRODUZIR, 0) PLANEJADO,"));
    q.SQL.Add(QStringLiteral("       (SELECT DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', COUNT(1), NVL(SUM(LE.PESO), 0))"));
    q.SQL.Add(QStringLiteral("          FROM ORVEK_PCP.LOTE_ENTRADA LE"));
    q.SQL.Add(QStringLiteral("         WHERE LE.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP"));
    q.SQL.Add(QStringLiteral("           AND LE.PRODUCAO = 1) PRODUZIDO"));
    q.SQL.Add(QStringLiteral("  FROM ORVEK_PCP.ITEM_TABELA_PCP I, ORVEK_VEN.PRODUTO P"));
    q.SQL.Add(QStringLiteral(" WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"));
    q.SQL.Add(QStringLiteral("   AND I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP"));
    q.SQL.Add(QStringLiteral("   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    q.ParamByName(QStringLiteral("ID_ITEM_TABELA_PCP"))
        .setValue(Q_DetalhesProduto.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).value());
    q.ParamByName(QStringLiteral("CODIGO_PRODUTO"))
        .setValue(Q_DetalhesProduto.FieldByName(QStringLiteral("CODIGO_PRODUTO")).value());
    q.Open();

    // 2.
    if (core::ItemAtingiuPlanejado(q.FieldByName(QStringLiteral("PLANEJADO")).AsFloat(),
                                   q.FieldByName(QStringLiteral("PRODUZIDO")).AsFloat())) {
        db::Query u;
        u.SQL.Add(QStringLiteral("UPDATE /*PRG# 4902*/ ORVEK_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C'"));
        u.SQL.Add(QStringLiteral(" WHERE ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP"));
        u.SQL.Add(QStringLiteral("   AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"));
        u.ParamByName(QStringLiteral("ID_ITEM_TABELA_PCP"))
            .setValue(Q_DetalhesProduto.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).value());
        u.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
            .setValue(Q_DetalhesProduto.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value());
        u.ExecSQL();
    }

    // 3. The database decides whether the whole order is done.
    const double ordem = IdOrdemAtual();
    if (ordem != 0) {
        db::Query b;
        b.SQL.Add(QStringLiteral("BEGIN"));
        b.SQL.Add(QStringLiteral("  ORVEK_PCP.PKG_TABELA_PCP.ENCERRA_ORDEM_PRODUCAO(:ID_TABELA_PCP);"));
        b.SQL.Add(QStringLiteral("  COMMIT;"));
        b.SQL.Add(QStringLiteral("END;"));
        b.ParamByName(QStringLiteral("ID_TABELA_PCP")).setAsFloat(ordem);
        b.ExecSQL();
    }
}

} // namespace station
