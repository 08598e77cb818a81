// The label issue: the confirmation of a weighing (BitBtn31Click), the request
// the station hands to the label service (ImprimeEtiqueta) and what the window
// does on the service's reports, whether a product prints, and the print-date
// and traceability controls. What the worker does with the request
// (numbering, validation, recording, printing) is labels/.

#include "station/impressao_etiquetas.h"

#include "station/componentes.h"
#include "station/core/consulta.h"
#include "station/num_edit.h"
#include "station/core/regras_emissao.h"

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
#include "labels/requisicao_item.h"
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

#include <cmath>
#include <exception>

namespace station {

namespace {

// The form's stop message (the production stops handle it).
constexpr int kMensagemParada = QEvent::User + 1025;

QVariant variante(const db::Field *f)
{
    return f && !f->IsNull() ? db::toVariant(f->value()) : QVariant();
}

} // namespace

// ---------------------------------------------------------------- re-arming

void TF_ImpressaoEtiquetas::RearmaEstacao()
{
    LimpaBuffersBalanca();
    if (pesagem().ModoPedido() && !CheckBox5->isChecked() && !Edit2->text().isEmpty()) {
        // The confirm button comes back once the confirmation panel has been
        // seen; the window keeps running meanwhile.
        if (!m_rearmaPedido) {
            m_rearmaPedido = new env::Timer(this);
            m_rearmaPedido->setSingleShot(true);
            dialogs::connectGuarded(m_rearmaPedido, &env::Timer::timeout, this, [this] {
                if (Edit2->text().isEmpty() || CheckBox5->isChecked())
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

void TF_ImpressaoEtiquetas::RecusaConfirmacao(const QString &texto)
{
    dialogs::MensagemPadrao(texto, 18, true, this);
    validou = false;
    if (PodeFocar(Edit2))
        Edit2->setFocus(Qt::OtherFocusReason);
    RearmaEstacao();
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
    if (!BitBtn3->isEnabled() || Edit2->text().isEmpty()) {
        RearmaEstacao();
    } else {
        // 5. The order and the product as the database has them now.
        // The order the operator picked stays picked.
        const db::Value escolhida = cmbPrioridadeOP->KeyValue();
        core::Ordens &o = ordens();
        o.AbreOrdemProducao();
        if (!escolhida.isNull() && !o.Q_OrdemProducao.IsEmpty())
            o.Q_OrdemProducao.Locate(QStringLiteral("ID_TABELA_PCP"), escolhida);
        if (!o.Q_OrdemProducao.IsEmpty())
            o.id_item_tabela_pcp_new = db::toQString(o.OrdemAtual().ID_ITEM_TABELA_PCP);
        const double ordem = o.IdOrdemAtual();
        o.AbreDetalhesProduto(db::Value::real(ordem > 0 ? ordem : 0.0), db::fromQString(o.id_item_tabela_pcp_new),
                              o.codigo_produto_new);
        const core::DetalhesProduto &detalhe = o.detalhes;

        // 6. Internal labels.
        if (detalhe.EXIGE_ETIQUETA_INTERNA == 1 && (!entrada().qEtq.Active() || entrada().qEtq.IsEmpty())) {
            RecusaConfirmacao(tr("É necessário informar as etiquetas Internas <F3> "));
            return;
        }
        // 7. Slaughter lots.
        if (detalhe.LOTE_ABATE_ETIQUETA == 1 && !pnlLoteAbate->isHidden()) {
            AdrockSpinEdit1->setValue(0);
            db::Query &Q_LoteAbate = lotes().Q_LoteAbate;
            if (!Q_LoteAbate.Active() || Q_LoteAbate.IsEmpty()) {
                RecusaConfirmacao(tr("É necessário confirmar os Lotes <F3> "));
                return;
            }
            for (Q_LoteAbate.First(); !Q_LoteAbate.Eof();) {
                if (Q_LoteAbate.FieldByName(QStringLiteral("QUANTIDADE_PECA")).AsInteger() == 0)
                    Q_LoteAbate.Delete();
                else
                    Q_LoteAbate.Next();
            }
            // The box holds the pieces of its lots.
            lotes().SomaPecasLotes();
        }
        // 8. An item concluded meanwhile.
        if (ordens().id_item_tabela_pcp_new.isEmpty() || ordens().id_item_tabela_pcp_old.isEmpty()) {
            db::Query q;
            q.SQL.Add(QStringLiteral(
                "SELECT /*PRG# 4902*/ I.SITUACAO FROM ORVEK_PCP.ITEM_TABELA_PCP I, ORVEK_VEN.PRODUTO P"));
            q.SQL.Add(QStringLiteral(" WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"));
            q.SQL.Add(QStringLiteral("   AND I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP"));
            q.ParamByName(QStringLiteral("ID_ITEM_TABELA_PCP"))
                .setValue(db::fromQString(ordens().id_item_tabela_pcp_old));
            q.Open();
            if (!q.IsEmpty() && q.FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("C")) {
                RecusaConfirmacao(tr("Item já concluído!"));
                return;
            }
        }
        // 9.
        if (ordens().vIdTabelaPcP <= 0) {
            RecusaConfirmacao(tr("Ordem de Produção inválida!") + QLatin1Char('\n') +
                              tr("Verifique se a OP existe e foi iniciada pelo controle de Produção"));
            return;
        }

        // 10.
        validou = true;
        BitBtn3->setEnabled(false);
        VerificaPrateleira();

        // 10.1 The print date within the days the company allows.
        db::Query dias;
        dias.SQL.Add(
            QStringLiteral("SELECT /*PRG# 4902*/ NVL(P.DIAS_LIMITE_PRODUCAO, 0) DIAS FROM ORVEK_PCP.PARAMETROS P"));
        dias.SQL.Add(QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        dias.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(EmpresaDaLinha());
        dias.Open();
        const double n = dias.IsEmpty() ? 0.0 : dias.FieldByName(QStringLiteral("DIAS")).AsFloat();
        const core::JanelaDataImpressao janela = core::VerificaJanelaDataImpressao(
            db::fromQDate(AdrockDateTimeEdit1->date()), session::DataHoraServidor(), n);
        dialogs::Message aviso;
        aviso.icon = dialogs::Icon::Warning;
        aviso.buttons = dialogs::Button::Ok | dialogs::Button::Cancel;
        if (!janela.parametrizada) {
            aviso.text =
                tr("É necessário parametrizar \"Dias Limite de Produção\" no cadastro de parâmetro de produção, "
                   "aba Pesagem Desossa");
            dialogs::showMessage(this, aviso);
            if (PodeFocar(AdrockDateTimeEdit1))
                AdrockDateTimeEdit1->setFocus(Qt::OtherFocusReason);
            validou = false;
            dialogs::Abort();
        }
        if (!janela.permitida) {
            aviso.text = tr("Data de Impressão não permitida! ") + QLatin1Char('\n') +
                         tr("São válidas apenas datas entre ") + db::dateToString(janela.primeira) + tr(" e ") +
                         db::dateToString(janela.ultima) + tr(" conforme limite de ") + QString::number(n) +
                         tr(" dias configurado nos parametros de produção, aba Pesagem Desossa!");
            dialogs::showMessage(this, aviso);
            if (PodeFocar(AdrockDateTimeEdit1))
                AdrockDateTimeEdit1->setFocus(Qt::OtherFocusReason);
            validou = false;
        }

        // 10.2 The weights are the panel's, as the operator confirms them.
        ordens().p_data = db::fromQDate(AdrockDateTimeEdit1->date());
        entrada().p_quantidade = entrada().pecas();
        pesagem().Peso_Gravar = pesagem().Mostrado().liquido.quilos();
        // 10.3
        if (pesagem().Peso_Gravar < 0) {
            dialogs::MensagemPadrao(tr("Peso Líquido inválido!") + QLatin1Char('\n') +
                                        tr("Verifique o peso para não ser negativo"),
                                    18, true, this);
            validou = false;
            RearmaEstacao();
            return;
        }
        // 10.4
        if (entrada().vUtilizaPrePesagem && entrada().vPreEtiquetasID == 0) {
            dialogs::MensagemPadrao(tr("É Necessário ler a Pré-Etiqueta!"), 18, true, this);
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

void TF_ImpressaoEtiquetas::PreparaProcesso()
{
    if (!Q_Processo.SQL.Text().isEmpty())
        return;
    // The line's process; its siblings are the processes of the same stage.
    Q_Processo.SQL.setText(
        QStringLiteral("SELECT /*PRG# 4902*/ LP.ID_PROCESSO, SUBSTR(LP.AGRUPAR, 1, 1) AGRUPAR, LP.IMPRIMIR_ETIQUETA,\n"
                       "       (SELECT COUNT(1) FROM ORVEK_PCP.LINHA_PRODUCAO_PROCESSO I\n"
                       "         WHERE I.ID_LINHA_PRODUCAO = LP.ID_LINHA_PRODUCAO\n"
                       "           AND I.SEQUENCIA = LP.SEQUENCIA) POSSUI_PROCESSO_IRMAO\n"
                       "  FROM ORVEK_PCP.LINHA_PRODUCAO_PROCESSO LP\n"
                       " WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
                       "   AND LP.ID_PROCESSO = :ID_PROCESSO"));
}

bool TF_ImpressaoEtiquetas::ImprimirEtiqueta(const QString &codigo_produto)
{
    db::Query q;
    q.SQL.Add(QStringLiteral("SELECT /*PRG# 4902*/ IMPRIMIR_ETIQUETA_PRODUCAO FROM ORVEK_VEN.PRODUTO"));
    q.SQL.Add(QStringLiteral(" WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"));
    q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(codigo_produto);
    q.Open();
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("IMPRIMIR_ETIQUETA_PRODUCAO")).AsInteger() != 1)
        return false;
    if (pnlProcesso->isHidden())
        return true;
    PreparaProcesso();
    Q_Processo.Close();
    Q_Processo.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(IdLinha());
    Q_Processo.ParamByName(QStringLiteral("ID_PROCESSO")).setValue(db::Value::real(contexto().processo.ID_PROCESSO));
    Q_Processo.Open();
    if (Q_Processo.IsEmpty())
        return true;
    return Q_Processo.FieldByName(QStringLiteral("IMPRIMIR_ETIQUETA")).AsInteger() == 1;
}

QString TF_ImpressaoEtiquetas::ImprimeEtiqueta(int qtdEtq, const QString &numeroCaixa, bool somenteImpressao)
{
    if (Edit2->text().isEmpty())
        return QString();
    // The product in its order item (an empty record when none was found).
    const bool temDetalhes = ordens().temDetalhes;
    const core::DetalhesProduto &detalhe = ordens().detalhes;
    const QString origemLinha = contexto().origem;
    const bool tendal = origemLinha == QLatin1String("T");
    const QVariant empresa =
        contexto().temLinha ? QVariant(qlonglong(contexto().linha.CODIGO_EMPRESA)) : session::EmpresaAtual();

    labels::TEtiqueta etq;
    // 1.
    if (!estacao().utiliza_rendimento.isValid())
        estacao().utiliza_rendimento = session::LeConfiguracao(QStringLiteral("utiliza_rendimento"));
    // 2.
    etq.geraLoteEntrada = true;
    etq.geraProducaoAutomatica = entrada().vPreEtiquetasID > 0;
    etq.PreEtiquetaID = entrada().vPreEtiquetasID;
    etq.PreEtiquetasLeitura = entrada().vPreEtiquetasEtiqueta;
    etq.PreEtiquetaQtdePecas = entrada().vPreEtiquetasQtdePecas;
    etq.validaTesteira = !somenteImpressao;
    etq.imprimeTesteira = ImprimirEtiqueta(Edit2->text());
    etq.pesoPadraoReal = taras().vPesoPadraoReal;
    etq.qtdEtiquetas = qtdEtq;

    // 7. (read first: the weights depend on the lot) The lot's parameters.
    const double numeroLote = core::NumeroDoTexto(lotes().lote().numero);
    const bool loteRetorno = LoteRetornoMateriaPrima();

    // 3. Weights.
    core::Taras &t = taras();
    labels::TPesosCaixa pesos;
    pesos.pesoGravar = pesagem().Peso_Gravar;
    pesos.tara = t.p_tara;
    pesos.pesoCarretilha = t.p_pesoCarretilha;
    pesos.pesoGancheira = t.p_pesoGancheira;
    pesos.pesoEmbalagemAgregado = t.peso_embalagem_agregado;
    pesos.taraAgregada = t.taraAgregada;
    pesos.taraEmbalagem = t.tara_embalagem;
    pesos.pesoEmbalagemExterna = t.peso_embalagem_externa;
    pesos.pecas = int(std::trunc(entrada().p_quantidade));
    pesos.retornoPorPeca = ProdutoRetornaPorPeca() && loteRetorno;
    pesos.qtdEtiquetas = qtdEtq;
    labels::AplicaPesosCaixa(etq, pesos);

    // 4. The first box number (the company of the login's line).
    etq.codigoEmpresa = empresa;
    labels::AplicaNumeracao(etq, empresa, estacao().vEmpresaEtiqueta, numeroCaixa);
    const QString numero = etq.numeroCaixa;

    // 5.
    AtualizaDataProducao();
    const core::ParametrosProducao &parametros = estacao().Parametros();
    const bool estoca = ((origemLinha == QLatin1String("D") || origemLinha == QLatin1String("E")) &&
                         parametros.UTILIZA_ESTOCAGEM_PRODUCAO) ||
                        (origemLinha == QLatin1String("M") && parametros.UTILIZA_ESTOCAGEM_MIUDOS);
    etq.atualizaPrateleira = !somenteImpressao && estoca && t.controla_prateleira;
    etq.tipoPrateleira = t.tipo_prateleira;

    // 6.
    etq.codigoCliente = QVariant();
    etq.codigoProdutoSimilar = QVariant();
    etq.sequencialProdutoSimilar = QVariant();
    etq.dataProducao = ordens().data_producao ? std::floor(*ordens().data_producao) : ordens().p_data;
    etq.dataImpressa = ordens().p_data;
    etq.OrdemProducaoGenerica = ordens().generica == 0;
    etq.utilizaRendimento = estacao().utiliza_rendimento.toInt() == 1;
    etq.origemProcessoLinha = origemLinha;
    etq.operacaoProcessoTela = estacao().Operacao;
    etq.numeroLote = numeroLote;
    etq.validaPeso = true;
    etq.qtdPcMinima = int(std::lround(detalhe.QTD_MINIMA_PECAS));
    etq.qtdPcMaxima = int(std::lround(detalhe.QTD_MAXIMA_PECAS));
    if (temDetalhes)
        etq.unidadeMedidaProduto = detalhe.TIPO_UNIDADE_MEDIDA;
    etq.idIdioma = estacao().idioma != 0 ? QVariant(estacao().idioma) : QVariant(estacao().idioma_padrao);
    const QVariant idTabelaPcp = db::toVariant(detalhe.ID_TABELA_PCP);
    const labels::TLayoutProduto layout = labels::BuscaLayoutImpressao(Edit2->text(), idTabelaPcp);
    if (layout.inativo) {
        if (dialogs::TF_ImpressaoEtiquetasMensagem *m = dialogs::F_ImpressaoEtiquetasMensagem(this))
            m->MostraOk(labels::MensagemLayoutInativo(layout.idLayout), 15, QColor(Qt::red));
    }
    etq.idLayoutImpressao = layout.idLayout;
    etq.idLayoutImpressaoSecundaria = labels::buscaLayoutImpressaoSecundario(Edit2->text(), idTabelaPcp);
    etq.portaImpressora = contexto().portaImpressora.trimmed();

    // 7.
    const auto &parametroLote = lotes().parametro;
    if (parametroLote)
        pesagem().validaPesoMinimoMaximo = parametroLote->VALIDA_PESO;
    etq.validaPesoMinimoMaximo = pesagem().validaPesoMinimoMaximo;
    etq.validaQtdMinima = etq.validaQtdMaxima = parametroLote && parametroLote->VALIDA_QTDE_PECA == 1;
    etq.pesoMinimo = t.peso_minimo;
    etq.pesoMaximo = t.peso_maximo;
    etq.idParametroLote = lotes().parametro_lote;
    etq.tipoEmbalagem = 1;
    etq.validaTara = true;
    etq.idLinhaProducao = IdLinha();
    etq.producao = (estacao().producao || estacao().Operacao == QLatin1String("PR")) ? 1 : 0;
    etq.reimpressao = estacao().reimpressao ? 1 : 0;
    etq.reprocessamento = estacao().reprocessa ? 1 : 0;
    etq.reclassificacao = estacao().reclassifica ? 1 : 0;
    etq.idLoteAnteriorRep = estacao().reprocessa ? lotes().id_lote_anterior : QVariant();

    // 8. The movement.
    if (estacao().v_especieReprocessamento.isEmpty())
        estacao().v_especieReprocessamento = QStringLiteral("REP");
    if (estacao().v_especieReclassificacao.isEmpty())
        estacao().v_especieReclassificacao = QStringLiteral("RCL");
    const core::MovimentoEtiqueta movimento = core::CalculaMovimentoEtiqueta(
        lotes().operacao_lote, estacao().reclassifica, estacao().v_especieMovimento, estacao().v_especieReprocessamento,
        estacao().v_especieReclassificacao, estacao().tipo_movimento, db::toVariant(parametros.REPROCESSAMENTO),
        db::toVariant(parametros.RECLASSIFICACAO));
    etq.especieMovimento = movimento.especie;
    etq.tipoMovimento = movimento.tipo;

    // 9. Dates and the order from the product's details.
    etq.codigoProduto = Edit2->text();
    labels::TDatasProduto datas;
    if (temDetalhes) {
        etq.codigoProduto = db::toQString(detalhe.CODIGO_PRODUTO);
        etq.sequencialProduto = core::Real(detalhe.SEQUENCIAL_PRODUTO);
        datas.diasValidade = detalhe.DIAS_VALIDADE;
        datas.diasCongelamento = detalhe.DIAS_CONGELAMENTO;
    }
    datas.tendal = tendal;
    datas.dataValidade = db::toVariant(detalhe.DATA_VALIDADE);
    datas.dataAbate = db::toVariant(detalhe.DATA_ABATE);
    datas.sexo = db::toVariant(detalhe.SEXO);
    labels::AplicaDatasProduto(etq, datas);
    etq.idOrdemVenda = db::toVariant(detalhe.ID_ORDEM_VENDA);
    etq.sequencialPedido = db::toVariant(detalhe.SEQUENCIAL_PEDIDO);
    etq.idTabelaPcp = idTabelaPcp;
    etq.idItemTabelaPcp = db::toVariant(detalhe.ID_ITEM_TABELA_PCP);
    etq.idLocalProducao = contexto().usandoLocalProducao ? QVariant(contexto().idLocalProducao) : QVariant();

    // 10. What the window refreshes after each label (besides the last boxes).
    ListasDaRequisicao listas;
    const bool palletItem = !ordens().Q_OrdemProducao.IsEmpty() && ordens().OrdemAtual().IMPRIME_ETIQUETA_PALLET == 1;
    etq.validaPcPrdRastreabilidade = entrada().utilizaControlePC;
    etq.nomeTerminal = estacao().nomeTerminal.isEmpty() ? session::NomeEstacao() : estacao().nomeTerminal;
    listas.rastreabilidade = entrada().utilizaControlePC && !Q_Rastreabilidade.SQL.Text().isEmpty();
    if (palletItem) {
        listas.pallet = !Q_BuscaPallet.SQL.Text().isEmpty();
        if (nId_Pallet > 0)
            etq.idPallet = nId_Pallet;
    }

    // 11. The box's slaughter lots, also shown under the listed box.
    db::Query &Q_LoteAbate = lotes().Q_LoteAbate;
    db::Query &Q_ResumoLote = lotes().Q_ResumoLote;
    if (detalhe.LOTE_ABATE_ETIQUETA == 1 && !pnlLoteAbate->isHidden() && Q_LoteAbate.Active()) {
        etq.atualizaLoteAbate = 1;
        for (Q_LoteAbate.First(); !Q_LoteAbate.Eof(); Q_LoteAbate.Next()) {
            etq.listaLoteAbate.push_back({Q_LoteAbate.FieldByName(QStringLiteral("NUMERO_LOTE")).AsString(),
                                          variante(&Q_LoteAbate.FieldByName(QStringLiteral("ID_LOTE_ABATE"))),
                                          variante(&Q_LoteAbate.FieldByName(QStringLiteral("QUANTIDADE_PECA")))});
            if (Q_ResumoLote.Active()) {
                Q_ResumoLote.Append();
                for (const char *c : {"ID_LOTE_ABATE", "NUMERO_LOTE", "SEQUENCIA", "QUANTIDADE_PECA"}) {
                    const QString nome = QString::fromLatin1(c);
                    if (db::Field *destino = Q_ResumoLote.FindField(nome))
                        destino->setValue(Q_LoteAbate.FieldByName(nome).value());
                }
                Q_ResumoLote.Post();
            }
        }
        AdrockSpinEdit1->setValue(0);
    }

    // 12. The process of lines that work in stages.
    if (!pnlProcesso->isHidden()) {
        PreparaProcesso();
        Q_Processo.Close();
        Q_Processo.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(IdLinha());
        Q_Processo.ParamByName(QStringLiteral("ID_PROCESSO"))
            .setValue(db::Value::real(contexto().processo.ID_PROCESSO));
        Q_Processo.Open();
        if (!Q_Processo.IsEmpty()) {
            etq.agruparProcesso = Q_Processo.FieldByName(QStringLiteral("AGRUPAR")).AsString();
            etq.idProcesso = Q_Processo.FieldByName(QStringLiteral("ID_PROCESSO")).AsFloat();
            etq.utilizaProcessoProducao =
                Q_Processo.FieldByName(QStringLiteral("POSSUI_PROCESSO_IRMAO")).AsInteger() > 1;
        }
        listas.saldoProducao = !ordens().Q_SaldoProducao.SQL.Text().isEmpty();
        edtEtiqueta->clear();
    }

    // 13. Containers, rods and internal labels.
    db::Query &recipientes = taras().Q_RecipienteIndustrial;
    if (!pnlTaraRecipienteIndustrial->isHidden() && recipientes.Active() && !recipientes.IsEmpty()) {
        etq.idRecipienteIndustrial = recipientes.FieldByName(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")).AsFloat();
        etq.pesoRecipiente = recipientes.FieldByName(QStringLiteral("PESO")).AsFloat();
    }
    etq.taraTotalVara = t.vTaraTotalVara;
    etq.qtdeVara = edtVaras->Value();
    // Only a product that requires internal labels hands them over.
    db::Query &qEtq = entrada().qEtq;
    if (detalhe.EXIGE_ETIQUETA_INTERNA == 1 && qEtq.Active()) {
        for (qEtq.First(); !qEtq.Eof(); qEtq.Next())
            etq.etiquetasInternas.push_back({variante(&qEtq.FieldByName(QStringLiteral("ID")))});
        listas.etiquetasInternas = !etq.etiquetasInternas.empty();
    }

    // 14.
    labels::AplicaRecepcaoOrigem(etq, (contexto().linha.OBRIGA_ORDEM_RECEBIMENTO_OP == 1));

    // 15. The label service takes it from here; the station never waits for it.
    if (entrada().vPreEtiquetasID > 0)
        Edit2->setReadOnly(false);
    v_gera_etiqueta = labels::TEstadoGeracao();
    v_gera_etiqueta.id = ServicoEtiquetas.Enfileira(etq);
    v_gera_etiqueta.quantidade = std::max(1, etq.qtdEtiquetas);
    m_listasRequisicao[v_gera_etiqueta.id] = listas;
    validou = etq.retornoValidacaoTesteira;

    // 16.
    entrada().vProdutoExigeLeituraEtiqueta = detalhe.EXIGE_ETIQUETA_INTERNA == 1;
    if (entrada().vProdutoExigeLeituraEtiqueta)
        entrada().LimpaEtiquetasInternas();

    // 17. The box at the top of the last boxes until the worker lists it.
    BuscaResumoProducao(ordens().vIdTabelaPcP);
    try {
        t.Q_Resumo.Insert();
        t.Q_Resumo.FieldByName(QStringLiteral("NUMERO_CAIXA")).setAsString(numero);
        t.Q_Resumo.FieldByName(QStringLiteral("PESO")).setAsFloat(etq.pesoLiquido);
        t.Q_Resumo.Post();
    } catch (const db::Error &) {
        t.Q_Resumo.Cancel();
        validou = false;
    }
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
            Q_Rastreabilidade.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(Edit2->text());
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
