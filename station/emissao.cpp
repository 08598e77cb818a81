// The label issue: the confirmation of a weighing (BitBtn31Click), the request
// the station hands to the label service (ImprimeEtiqueta) and what the window
// does on the service's reports, whether a product prints, and the print-date
// and traceability controls. What the worker does with the request
// (numbering, validation, recording, printing) is labels/.

#include "station/impressao_etiquetas.h"

#include "station/componentes.h"
#include "station/core/consulta.h"
#include "station/core/emissao.h"
#include "station/num_edit.h"
#include "station/core/regras_emissao.h"
#include "station/core/requisicao.h"

#include "devices/captura_balanca.h"
#include "devices/leitura_balanca.h"
#include "dialogs/guarded.h"
#include "dialogs/lookup_combo.h"
#include "dialogs/mensagens.h"
#include "env/timer.h"
#include "labels/afinidade.h"
#include "labels/consultas_produtor.h"
#include "labels/gera_etiqueta.h"
#include "labels/layout_produto.h"
#include "labels/servico_etiquetas.h"
#include "login/impressao_etiquetas_login.h"
#include "session/u_orvek.h"

#include <QCheckBox>
#include <QColor>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <exception>

namespace station {

namespace {

// The form's stop message (the production stops handle it).
constexpr int kMensagemParada = QEvent::User + 1025;

} // namespace

// ---------------------------------------------------------------- re-arming

void TF_ImpressaoEtiquetas::RearmaEstacao()
{
    LimpaBuffersBalanca();
    if (pesagem().ModoPedido() && !CheckBox5->isChecked() && !entrada().codigoProduto.isEmpty()) {
        // The confirm button comes back once the confirmation panel has been
        // seen; the window keeps running meanwhile.
        if (!m_rearmaPedido) {
            m_rearmaPedido = new env::Timer(this);
            m_rearmaPedido->setSingleShot(true);
            dialogs::connectGuarded(m_rearmaPedido, &env::Timer::timeout, this, [this] {
                if (entrada().codigoProduto.isEmpty() || CheckBox5->isChecked())
                    return;
                BitBtn3->setEnabled(true);
                LedConfirma->setStateOn(true);
                pesagem().AguardaPesagem();
            });
        }
        m_rearmaPedido->start(TimerEtiquetaLida->interval());
    }
    pesagem().pesagemAtiva = true;
    vContinuar = true;
}

// ---------------------------------------------------------------- the confirmation

void TF_ImpressaoEtiquetas::BitBtn31Click(QObject *sender)
{
    // 1. Request mode: the scale is asked; its answer confirms.
    if (PedeLeituraBalanca(sender)) {
        vContinuar = true;
        return;
    }
    // A confirmation shows messages, and a message runs an event loop: a
    // second press arriving meanwhile (F5 held, the scale's next frame) is
    // not a second box.
    if (m_confirmando)
        return;
    m_confirmando = true;
    // A failure on the way (the database, a silent abort after a message)
    // still leaves the station armed for the next box.
    const int excecoes = std::uncaught_exceptions();
    const auto fim = qScopeGuard([this, excecoes] {
        m_confirmando = false;
        if (std::uncaught_exceptions() > excecoes)
            RearmaEstacao();
    });
    ++ConfirmacoesTratadas;

    // 2.
    if (!pnlParar->isHidden())
        QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kMensagemParada)));

    // 3.
    taras().vPesoPadraoReal = 0;
    if (PodeFocar(b_confirmaLote))
        BitBtn3->setEnabled(false);

    // 4. Nothing to confirm: armed again.
    if (!BitBtn3->isEnabled() || entrada().codigoProduto.isEmpty()) {
        RearmaEstacao();
    } else {
        // 5.-10.4 The checks, by the core: the order and the product as the
        // database has them now, internal labels, slaughter lots, the item,
        // the order, the print date, the weights and the pre-label.
        core::PedidoConfirmacao pedido;
        pedido.ordemEscolhida = cmbPrioridadeOP->KeyValue();
        pedido.painelLoteAbate = !pnlLoteAbate->isHidden();
        pedido.dataImpressao = db::fromQDate(AdrockDateTimeEdit1->date());
        const auto [confirmacao, dataRecusada] = estacao().emissao().VerificaConfirmacao(pedido);
        if (confirmacao == core::Confirmacao::Recusada) {
            validou = false;
            if (PodeFocar(Edit2))
                Edit2->setFocus(Qt::OtherFocusReason);
            RearmaEstacao();
            return;
        }
        validou = true;
        BitBtn3->setEnabled(false);
        if (confirmacao == core::Confirmacao::DataSemLimite || dataRecusada) {
            if (PodeFocar(AdrockDateTimeEdit1))
                AdrockDateTimeEdit1->setFocus(Qt::OtherFocusReason);
            validou = false;
            if (confirmacao == core::Confirmacao::DataSemLimite)
                dialogs::Abort();
        }
        if (confirmacao == core::Confirmacao::PesoRecusado) {
            validou = false;
            RearmaEstacao();
            return;
        }
        // 10.5 A variable standard weight records the standard and keeps the real one.
        taras().p_tara = pesagem().Mostrado().tara.quilos();
        if (!VerificaPesoPadraoVariavel())
            validou = false;

        // 10.6
        if (validou) {
            AdrockSpinEdit1Exit();
            if (pesagem().parametrizado) {
                devices::LeitorBalanca &leitor = pesagem().Leitor();
                leitor.nPeso = leitor.nPeso1 = leitor.nPeso2 = leitor.nPeso3 = leitor.npeso4 = 0;
                leitor.Nova_Pesagem = false;
            }
            if (contexto().origem == QLatin1String("T")) {
                BitBtn3->setEnabled(true);
                LedConfirma->setStateOn(true);
            }

            if (replicar == 1) {
                // Several labels for this weighing: the quantity form issues them.
                b_Liga->setStateOn(false);
                b_Liga->setEnabled(false);
                LedConfirma->setStateOn(false);
                Timer2->stop();
                const bool ativa = pesagem().pesagemAtiva;
                pesagem().pesagemAtiva = false;
                const core::PesosMostrados &pesos = pesagem().Mostrado();
                peso_bruto_repl = pesos.BrutoMostrado().quilos();
                peso_liq_repl = pesos.liquido.quilos();
                tara_repl = pesos.tara.quilos();
                {
                    const auto depois = qScopeGuard([&] {
                        BitBtn3->setEnabled(false);
                        LedConfirma->setStateOn(false);
                        clausula_in.clear();
                        replicar = 0;
                        peso_bruto_repl = peso_liq_repl = tara_repl = 0;
                        CheckBox1->setChecked(false);
                        pesagem().pesagemAtiva = ativa;
                        b_Liga->setEnabled(true);
                    });
                    AbreFormularioQuantidade();
                }
                if (!CheckBox2->isChecked() && !contexto().arquivoBalanca.isEmpty()) {
                    b_Liga->setStateOn(false);
                    b_Liga->setStateOn(true);
                }
                if (CheckBox5->isChecked()) {
                    b_Liga->setStateOn(true);
                    ndtPesoPadraoExit();
                }
                RearmaEstacao();
                return;
            }

            // A full pallet is closed, and its label printed, before this box.
            if (!ordens().Q_OrdemProducao.IsEmpty() && ordens().OrdemAtual().IMPRIME_ETIQUETA_PALLET == 1) {
                const db::Field *saldo =
                    Q_BuscaPallet.Active() ? Q_BuscaPallet.FindField(QStringLiteral("SALDO")) : nullptr;
                if (saldo && saldo->AsFloat() <= 0) {
                    ConcluirPallet();
                    ImprimeEtiquetaPallet();
                    habilitarPallet(1);
                }
            }

            const int pecas = int(entrada().p_quantidade);
            const bool retorno = core::RetornoPorPeca(ProdutoRetornaPorPeca(), LoteRetornoMateriaPrima(), pecas);
            ImprimeEtiqueta(core::QuantidadeEtiquetasConfirmacao(retorno, pecas), QString(), false);

            // After the issue: the scale is read afresh for the next box.
            if (!CheckBox2->isChecked() && !CheckBox5->isChecked()) {
                b_Liga->setStateOn(false);
                b_Liga->setStateOn(true);
            }
            if (pesagem().NomeModeloBalanca() == QLatin1String("LIDER") && contexto().arquivoBalanca.isEmpty() &&
                !CheckBox5->isChecked()) {
                if (!CheckBox2->isChecked() && BalancaSerialConectada())
                    LimpaBuffersBalanca();
                BitBtn3->setEnabled(false);
                LedConfirma->setStateOn(false);
            }
            if (CheckBox5->isChecked() && pesagem().parametrizado) {
                b_Liga->setStateOn(true);
                AtualizaPesoPadrao();
                LedConfirma->setStateOn(true);
                BitBtn3->setEnabled(true);
                ndtPesoPadraoExit();
            } else if (PodeFocar(Edit2)) {
                Edit2->setFocus(Qt::OtherFocusReason);
            }
        }

        // 10.7
        BuscaLote();
        if (entrada().leituraEtiquetaPorcionado) {
            Edit2->clear();
            AdrockSpinEdit1->setValue(0);
            ordens().codigo_produto_old.clear();
            ordens().id_item_tabela_pcp_old.clear();
            PintaPecas(true);
            Checkbox_Data->setEnabled(true);
            Checkbox_Data->setChecked(false);
            pesagem().ZeraPesos();
            BuscaResumoProducao(ordens().vIdTabelaPcP);
            cbDataFixa->setChecked(false);
        }
        // 11.
        RearmaEstacao();
    }

    // 12.
    vContinuar = true;
    if (estacao().parametros && estacao().parametros->CONFIRMAR_PRODUTO_SAIDA_PROD)
        Edit2->clear();
    if (entrada().vAumomatizarLeituraPreEtiquetaSaidaProducao)
        btnLerPreEtiquetaClick();
}

// ---------------------------------------------------------------- raw-material return per piece

bool TF_ImpressaoEtiquetas::ProdutoRetornaPorPeca()
{
    return ordens().temDetalhes && ordens().detalhes.RETORNO_MP_ETIQUETA_POR_PECA == 1;
}

bool TF_ImpressaoEtiquetas::LoteRetornoMateriaPrima()
{
    const auto &parametro = lotes().ReleParametroLote();
    return parametro && parametro->RETORNO_MATERIA_PRIMA;
}

// ---------------------------------------------------------------- the request

bool TF_ImpressaoEtiquetas::ImprimirEtiqueta(const QString &codigo_produto)
{
    return core::ImprimirEtiqueta(
        codigo_produto,
        pnlProcesso->isHidden() ? std::nullopt : core::BuscaProcessoCaixa(IdLinha(), contexto().processo.ID_PROCESSO));
}

core::VistaCaixa TF_ImpressaoEtiquetas::VistaDaCaixa()
{
    core::VistaCaixa vista;
    vista.painelLoteAbate = !pnlLoteAbate->isHidden();
    vista.painelProcesso = !pnlProcesso->isHidden();
    vista.painelRecipiente = !pnlTaraRecipienteIndustrial->isHidden();
    vista.varas = edtVaras->Value();
    if (!ordens().Q_OrdemProducao.IsEmpty() && ordens().OrdemAtual().IMPRIME_ETIQUETA_PALLET == 1 && nId_Pallet > 0)
        vista.idPallet = nId_Pallet;
    return vista;
}

QString TF_ImpressaoEtiquetas::ImprimeEtiqueta(int qtdEtq, const QString &numeroCaixa, bool somenteImpressao)
{
    // The product the entry decoded (a portioned label's product, not the label's text).
    if (entrada().codigoProduto.isEmpty())
        return QString();
    AtualizaDataProducao();
    const core::CaixaPesada caixa = core::CaixaDaEstacao(estacao(), VistaDaCaixa());
    core::RequisicaoCaixa requisicao = core::MontaRequisicao(caixa, contexto(), qtdEtq, numeroCaixa, somenteImpressao);
    if (requisicao.layoutInativo) {
        if (dialogs::TF_ImpressaoEtiquetasMensagem *m = dialogs::F_ImpressaoEtiquetasMensagem(this))
            m->MostraOk(labels::MensagemLayoutInativo(*requisicao.layoutInativo), 15, QColor(Qt::red));
    }
    const labels::TEtiqueta &etq = requisicao.etiqueta;
    const QString numero = etq.numeroCaixa;

    // What the window refreshes after each label (besides the last boxes).
    ListasDaRequisicao listas;
    listas.rastreabilidade = entrada().utilizaControlePC && !Q_Rastreabilidade.SQL.Text().isEmpty();
    if (!ordens().Q_OrdemProducao.IsEmpty() && ordens().OrdemAtual().IMPRIME_ETIQUETA_PALLET == 1)
        listas.pallet = !Q_BuscaPallet.SQL.Text().isEmpty();
    listas.etiquetasInternas = !etq.etiquetasInternas.empty();

    // The box's slaughter lots are also shown under the listed box.
    if (caixa.lotesAbate) {
        db::Query &Q_LoteAbate = lotes().Q_LoteAbate;
        db::Query &Q_ResumoLote = lotes().Q_ResumoLote;
        for (Q_LoteAbate.First(); !Q_LoteAbate.Eof() && Q_ResumoLote.Active(); Q_LoteAbate.Next()) {
            Q_ResumoLote.Append();
            for (const char *c : {"ID_LOTE_ABATE", "NUMERO_LOTE", "SEQUENCIA", "QUANTIDADE_PECA"}) {
                const QString nome = QString::fromLatin1(c);
                if (db::Field *destino = Q_ResumoLote.FindField(nome))
                    destino->setValue(Q_LoteAbate.FieldByName(nome).value());
            }
            Q_ResumoLote.Post();
        }
        AdrockSpinEdit1->setValue(0);
    }
    if (caixa.emEtapas) {
        listas.saldoProducao = !ordens().Q_SaldoProducao.SQL.Text().isEmpty();
        edtEtiqueta->clear();
    }
    ultimaRequisicao = etq;

    // 15. The label service takes it from here; the station never waits for it.
    if (entrada().vPreEtiquetasID > 0)
        Edit2->setReadOnly(false);
    v_gera_etiqueta = labels::TEstadoGeracao();
    v_gera_etiqueta.id = ServicoEtiquetas.Enfileira(etq);
    v_gera_etiqueta.quantidade = std::max(1, etq.qtdEtiquetas);
    m_listasRequisicao[v_gera_etiqueta.id] = listas;
    validou = etq.retornoValidacaoTesteira;

    // 16.
    entrada().vProdutoExigeLeituraEtiqueta = caixa.detalhes.EXIGE_ETIQUETA_INTERNA == 1;
    if (entrada().vProdutoExigeLeituraEtiqueta)
        entrada().LimpaEtiquetasInternas();

    // 17. The box at the top of the last boxes until the worker lists it.
    if (!estacao().emissao().ListaCaixaEmitida(numero, etq.pesoLiquido, ModoProcesso()))
        validou = false;
    estacao().segunda_via = false;
    numero_caixa.clear();
    habilita_botao = 0;
    LedConfirma->setStateOn(false);
    if (replicar == 1) {
        if (!clausula_in.isEmpty())
            clausula_in += QStringLiteral(" , ");
        clausula_in += QLatin1Char('\'') + numero + QLatin1Char('\'');
    }

    // 18.
    if (isVisible() && Edit2->isEnabled() && PodeFocar(Edit2))
        Edit2->setFocus(Qt::OtherFocusReason);
    BuscaResumoProducao(ordens().vIdTabelaPcP);
    AtualizaControlesEtiqueta();
    entrada().vPreEtiquetasID = 0;
    return numero;
}

// ---------------------------------------------------------------- the label service's reports

void TF_ImpressaoEtiquetas::LigaServicoEtiquetas()
{
    dialogs::connectGuarded(&ServicoEtiquetas, &labels::ServicoEtiquetas::EtiquetaConcluida, this,
                            &TF_ImpressaoEtiquetas::EtiquetaConcluida);
    dialogs::connectGuarded(&ServicoEtiquetas, &labels::ServicoEtiquetas::Terminada, this,
                            &TF_ImpressaoEtiquetas::RequisicaoTerminada);
}

void TF_ImpressaoEtiquetas::EtiquetaConcluida(quint64 requisicao, const labels::TResultadoEtiqueta &resultado)
{
    ESTACAO_NA_THREAD(this);
    const auto listas = m_listasRequisicao.find(requisicao);
    if (listas == m_listasRequisicao.end())
        return; // a request of another producer
    if (requisicao == v_gera_etiqueta.id)
        v_gera_etiqueta.resultado(resultado.etiqueta) = resultado;

    // The window's lists as the database has them now, on the window's thread.
    labels::TConsultasProdutor consultas;
    consultas.Q_Rastreabilidade = listas->second.rastreabilidade ? &Q_Rastreabilidade : nullptr;
    consultas.Q_Resumo = &taras().Q_Resumo;
    consultas.Q_BuscaPallet = listas->second.pallet ? &Q_BuscaPallet : nullptr;
    consultas.Q_SaldoProducao = listas->second.saldoProducao ? &ordens().Q_SaldoProducao : nullptr;
    // The internal labels read belong to the box now: the list starts empty.
    consultas.Q_EtiquetaInterna =
        listas->second.etiquetasInternas && resultado.etiquetasInternasVinculadas ? &entrada().qEtq : nullptr;
    for (const labels::TMensagemEtiqueta &m : labels::AtualizaConsultasProdutor(consultas))
        dialogs::MensagemPadrao(labels::TextoParaJanela(m.texto), m.tamanhoFonte, m.disparaSomErro, this);

    if (resultado.confirmada)
        MostraConfirmacaoPesagem();
}

void TF_ImpressaoEtiquetas::RequisicaoTerminada(quint64 requisicao, const labels::TEstadoGeracao &estado)
{
    ESTACAO_NA_THREAD(this);
    if (m_listasRequisicao.erase(requisicao) == 0)
        return;
    if (requisicao == v_gera_etiqueta.id)
        v_gera_etiqueta = estado;
}

void TF_ImpressaoEtiquetas::MostraConfirmacaoPesagem()
{
    ESTACAO_NA_THREAD(this);
    // Over the whole weights panel, so the operator sees it at arm's length.
    if (QWidget *pesos = pnlEtiquetaExpedida->parentWidget())
        pnlEtiquetaExpedida->setGeometry(pesos->rect());
    pnlEtiquetaExpedida->raise();
    pnlEtiquetaExpedida->show();
    pnlEtiquetaExpedida->repaint();
    TimerConfirmaPesagem->start();
}

// ---------------------------------------------------------------- date and traceability controls

void TF_ImpressaoEtiquetas::AtualizaControlesEtiqueta()
{
    const core::EntradaProduto &en = entrada();
    gbRastreabilidadePc->setVisible(en.utilizaControlePC);
    if (en.utilizaControlePC && !Q_Rastreabilidade.SQL.Text().isEmpty()) {
        try {
            Q_Rastreabilidade.Close();
            Q_Rastreabilidade.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(en.codigoProduto);
            Q_Rastreabilidade.ParamByName(QStringLiteral("ID_ITEM_TABELA_PCP"))
                .setValue(db::fromQString(ordens().id_item_tabela_pcp_new));
            Q_Rastreabilidade.Open();
        } catch (const db::Error &) {
            // The balance shown is an aid: the box goes on without it.
        }
    }

    db::Query f;
    f.SQL.Add(
        QStringLiteral("SELECT /*PRG# 4902*/ NVL(PERMITE_ALTERAR_DATA_IMPRESSA, 0) PERMITE FROM ORVEK_RH.FUNCIONARIO"));
    f.SQL.Add(QStringLiteral(" WHERE UPPER(USERNAME) = :USUARIO"));
    f.ParamByName(QStringLiteral("USUARIO")).setAsString(session::UsuarioBanco().toUpper());
    f.Open();
    permite_alterar_data_impressa = !f.IsEmpty() && f.FieldByName(QStringLiteral("PERMITE")).AsInteger() == 1;

    const bool tendal = contexto().origem == QLatin1String("T");
    if (!tendal && !(contexto().linha.PERMITE_ALT_DT_IMPRES_SD_PRD == 1)) {
        Checkbox_Data->setEnabled(false);
    } else {
        const bool pode = !ordens().data_etiqueta_informada_op && permite_alterar_data_impressa &&
                          !en.DataProducaoDataAbate && !en.leituraEtiquetaPorcionado;
        Checkbox_Data->setEnabled(pode);
        if (pode)
            Checkbox_Data->setChecked(true);
    }

    if (en.leituraEtiquetaPorcionado) {
        AdrockDateTimeEdit1->setDate(db::toQDateTime(en.etiquetaPorcionado.dataProducao).date());
        AdrockDateTimeEdit1->setEnabled(false);
        cbDataFixa->setChecked(true);
    } else if (en.DataProducaoDataAbate) {
        const db::Value &abate = ordens().detalhes.DATA_ABATE;
        const db::DateTime dia = !abate.isNull() ? core::Real(abate) : session::DataHoraServidor();
        AdrockDateTimeEdit1->setDate(db::toQDateTime(dia).date());
    }
}

} // namespace station
