// The product grid of lines that work in stages: one row per order item of
// the current order and process, with what has been produced against the
// plan. A click on a row enters that product.

#include "station/impressao_etiquetas.h"

#include "dialogs/guarded.h"
#include "dialogs/query_model.h"
#include "login/impressao_etiquetas_login.h"
#include "session/u_orvek.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListView>
#include <QPainter>
#include <QScopeGuard>
#include <QStyledItemDelegate>

#include <algorithm>

namespace station {

namespace {

constexpr int kAlturaLinha = 50; // the grid's rows are 50 pixels high

// Paints one order item as a panel: its description and code on the first
// line, the boxes made and a progress bar (light green to red, the produced
// and planned kilograms written inside it) on the second.
class TDelegateProdutos : public QStyledItemDelegate {
public:
    TDelegateProdutos(db::Query *consulta, QObject *parent) : QStyledItemDelegate(parent), m_consulta(consulta) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width(), kAlturaLinha};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int linha = index.row();
        const auto texto = [&](const char *campo) { return db::toQString(valor(linha, campo)); };
        const QRect r = option.rect.adjusted(2, 1, -2, -1);
        const bool selecionada = option.state & QStyle::State_Selected;

        p->save();
        p->setRenderHint(QPainter::Antialiasing, true);
        p->fillRect(option.rect, selecionada ? option.palette.highlight() : option.palette.base());
        p->setPen(option.palette.mid().color());
        p->drawRect(r);
        const QColor corTexto = selecionada ? option.palette.highlightedText().color() : option.palette.text().color();

        // First line: the description, and the code at the right.
        QFont negrito = option.font;
        negrito.setBold(true);
        const QRect topo(r.left() + 6, r.top() + 2, r.width() - 12, r.height() / 2 - 2);
        const QString codigo = QCoreApplication::translate("station::TF_ImpressaoEtiquetas", "Cód.") +
                               QLatin1Char(' ') + texto("CODIGO_PRODUTO");
        p->setFont(negrito);
        p->setPen(corTexto);
        const int larguraCodigo = QFontMetrics(negrito).horizontalAdvance(codigo) + 8;
        p->drawText(topo.adjusted(topo.width() - larguraCodigo, 0, 0, 0), Qt::AlignRight | Qt::AlignVCenter, codigo);
        const QRect rDescricao = topo.adjusted(0, 0, -larguraCodigo, 0);
        p->drawText(rDescricao, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(negrito).elidedText(texto("DESCRICAO"), Qt::ElideRight, rDescricao.width()));

        // Second line: the boxes, then the bar with the kilograms in it.
        const QRect baixo(r.left() + 6, r.top() + r.height() / 2 + 1, r.width() - 12, r.height() / 2 - 4);
        const QString caixas =
            texto("CAIXAS") + QLatin1Char(' ') + QCoreApplication::translate("station::TF_ImpressaoEtiquetas", "CX");
        const int larguraCaixas = std::max(QFontMetrics(negrito).horizontalAdvance(caixas) + 10, 60);
        p->drawText(QRect(baixo.left(), baixo.top(), larguraCaixas, baixo.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    caixas);
        const QRect barra = baixo.adjusted(larguraCaixas, 1, 0, -1);
        p->fillRect(barra, QColor(0xF2, 0xF2, 0xF2));
        const double percentual = std::clamp(
            valor(linha, "PERCENTUAL_PRODUZIDO").isNull() ? 0.0 : valor(linha, "PERCENTUAL_PRODUZIDO").asFloat(), 0.0,
            100.0);
        if (percentual > 0) {
            QLinearGradient degrade(barra.topLeft(), barra.topRight());
            degrade.setColorAt(0, QColor(0x90, 0xEE, 0x90));
            degrade.setColorAt(1, QColor(0xE0, 0x20, 0x20));
            QRect cheia = barra;
            cheia.setWidth(int(barra.width() * percentual / 100.0));
            p->fillRect(cheia, degrade);
        }
        p->setPen(QColor(0x80, 0x80, 0x80));
        p->drawRect(barra);
        p->setPen(Qt::black);
        p->setFont(negrito);
        p->drawText(barra, Qt::AlignCenter, texto("DESCRICAO_PERCENTUAL"));
        p->restore();
    }

private:
    db::Value valor(int linha, const char *campo) const
    {
        const int coluna = int(m_consulta->FieldNames().indexOf(QString::fromLatin1(campo)));
        if (coluna < 0 || linha < 0 || linha >= m_consulta->RecordCount())
            return {};
        return m_consulta->value(linha, coluna);
    }

    db::Query *m_consulta;
};

const QStringList kBlocosOrdenacao = {QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_PRODUTO"),
                                      QStringLiteral("MAIS_PRODUZIDO")};

} // namespace

void TF_ImpressaoEtiquetas::montaGradeProdutos()
{
    // Per order item of the order and process: what was made (boxes still
    // counted as production) against the plan, in kilograms. Only orders that
    // production control has started. The ordering blocks are switched by
    // atualizarGridProdutosProcessos.
    Q_SaldoProducao.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ TMP.*,\n"
        "       DECODE(TMP.SITUACAO_ITEM, 'C', 100,\n"
        "              ROUND(TMP.PESO_PRODUZIDO / DECODE(NVL(TMP.PESO_PRODUZIR, 0), 0, 1, TMP.PESO_PRODUZIR) * 100, 2))\n"
        "           PERCENTUAL_PRODUZIDO,\n"
        "       TO_CHAR(TMP.PESO_PRODUZIDO, 'FM999G990D0') || ' / ' || TO_CHAR(TMP.PESO_PRODUZIR, 'FM999G990D0')\n"
        "           || ' KG' DESCRICAO_PERCENTUAL\n"
        "  FROM (SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO, IT.ID_ITEM_TABELA_PCP, IT.SITUACAO SITUACAO_ITEM,\n"
        "               NVL(SUM(LE.PESO), 0) PESO_PRODUZIDO, COUNT(LE.ID_LOTE_ENTRADA) CAIXAS,\n"
        "               DECODE(IT.TIPO_UNIDADE_MEDIDA, 'P', IT.QUANTIDADE_PRODUZIR,\n"
        "                      ROUND(IT.QUANTIDADE_PRODUZIR * NVL(PR.PESO_BRUTO, 0))) PESO_PRODUZIR,\n"
        "               DECODE(NVL(PR.PESO_BRUTO, 0), 0, 0,\n"
        "                      DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', IT.QUANTIDADE_PRODUZIR,\n"
        "                             ROUND(IT.QUANTIDADE_PRODUZIR / PR.PESO_BRUTO))) PECAS_PRODUZIR\n"
        "          FROM ORVEK_PCP.TABELA_PCP T\n"
        "          JOIN ORVEK_PCP.ITEM_TABELA_PCP IT ON IT.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
        "          JOIN ORVEK_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
        "          LEFT JOIN ORVEK_PCP.LOTE_ENTRADA LE\n"
        "            ON LE.ID_ITEM_TABELA_PCP = IT.ID_ITEM_TABELA_PCP AND LE.PRODUCAO = 1\n"
        "         WHERE T.ID_TABELA_PCP = :ID_TABELA_PCP\n"
        "           AND IT.ID_PROCESSO = :ID_PROCESSO\n"
        "           AND T.SITUACAO = 'A'\n"
        "           AND ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada'\n"
        "           AND ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP) IN ('A', 'S')\n"
        "           AND (:FILTRO_MINHA_ESTACAO = 0\n"
        "                OR IT.SEQUENCIAL_PRODUTO IN\n"
        "                   (SELECT LTP.SEQUENCIAL_PRODUTO\n"
        "                      FROM ORVEK_PCP.LINHA_PROC_TERMINAL_PRODUTO LTP, ORVEK_PCP.LINHA_PRODUCAO_PROC_TERMINAL LT,\n"
        "                           ORVEK_PCP.PARAMETRO_BALANCA PB\n"
        "                     WHERE LT.ID_LINHA_PRODUCAO_PROC_TERM = LTP.ID_LINHA_PRODUCAO_PROC_TERM\n"
        "                       AND LT.ID_PARAMETRO_BALANCA = PB.ID_PARAMETRO_BALANCA\n"
        "                       AND LT.TIPO = 'S'\n"
        "                       AND PB.ESTACAO = :NOME_COMPUTADOR))\n"
        "         GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO, IT.ID_ITEM_TABELA_PCP, IT.SITUACAO, IT.TIPO_UNIDADE_MEDIDA,\n"
        "                  IT.QUANTIDADE_PRODUZIR, PR.PESO_BRUTO) TMP\n"
        "/*DESCRICAO(R) ORDER BY TMP.DESCRICAO DESCRICAO(R)*/\n"
        "/*CODIGO_PRODUTO(R) ORDER BY TMP.CODIGO_PRODUTO CODIGO_PRODUTO(R)*/\n"
        "/*MAIS_PRODUZIDO(R) ORDER BY TMP.PESO_PRODUZIDO DESC MAIS_PRODUZIDO(R)*/"));

    auto modelo = std::make_unique<dialogs::QueryModel>(&Q_SaldoProducao);
    modelo->bindCurrent(ctrlProdutos);
    m_modeloProdutos = std::move(modelo);
    ctrlProdutos->setItemDelegate(new TDelegateProdutos(&Q_SaldoProducao, ctrlProdutos));
    ctrlProdutos->setUniformItemSizes(true);
    ctrlProdutos->setSelectionMode(QAbstractItemView::SingleSelection);
    // The product edit keeps the focus: a click enters the product, the keys stay where they were.
    ctrlProdutos->setFocusPolicy(Qt::NoFocus);

    dialogs::connectGuarded(ctrlProdutos, &QListView::clicked, this, &TF_ImpressaoEtiquetas::ctrlProdutosClick);
    dialogs::connectGuarded(cmbItens, &QComboBox::activated, this, &TF_ImpressaoEtiquetas::cmbItensCloseUp);
    dialogs::connectGuarded(cmbClassificar, &QComboBox::activated, this, &TF_ImpressaoEtiquetas::cmbClassificarCloseUp);
}

void TF_ImpressaoEtiquetas::atualizarGridProdutosProcessos(const QString &vNomeTerminal,
                                                           TOrdemProdutosProcesso ordenacao, double filtraMinhaEstacao,
                                                           double idProcessoProducao, double idTabelaPcp)
{
    const db::Value produto =
        Q_SaldoProducao.Active() ? Q_SaldoProducao.FieldByName(QStringLiteral("CODIGO_PRODUTO")).value() : db::Value();
    ctrlProdutos->setUpdatesEnabled(false);
    const auto reabilita = qScopeGuard([this] { ctrlProdutos->setUpdatesEnabled(true); });

    Q_SaldoProducao.Close();
    session::AtivaBlocosSQL(Q_SaldoProducao, kBlocosOrdenacao, false);
    Q_SaldoProducao.ParamByName(QStringLiteral("ID_TABELA_PCP")).setAsFloat(idTabelaPcp);
    Q_SaldoProducao.ParamByName(QStringLiteral("ID_PROCESSO")).setAsFloat(idProcessoProducao);
    Q_SaldoProducao.ParamByName(QStringLiteral("FILTRO_MINHA_ESTACAO")).setAsFloat(filtraMinhaEstacao);
    Q_SaldoProducao.ParamByName(QStringLiteral("NOME_COMPUTADOR")).setAsString(vNomeTerminal);
    const int bloco = std::clamp(int(ordenacao), 0, int(kBlocosOrdenacao.size()) - 1);
    session::AtivaBlocosSQL(Q_SaldoProducao, {kBlocosOrdenacao.at(bloco)}, true);
    Q_SaldoProducao.Open();
    if (!produto.isNull())
        Q_SaldoProducao.Locate(QStringLiteral("CODIGO_PRODUTO"), produto);
    if (Q_SaldoProducao.IsEmpty())
        Q_SaldoProducao.Close();
}

void TF_ImpressaoEtiquetas::RecarregaGradeProdutos()
{
    atualizarGridProdutosProcessos(nomeTerminal, TOrdemProdutosProcesso(cmbClassificar->currentIndex()),
                                   cmbItens->currentIndex(), contexto().processo.ID_PROCESSO, IdOrdemAtual());
}

void TF_ImpressaoEtiquetas::ctrlProdutosClick()
{
    if (!Edit2->isEnabled() || !Q_SaldoProducao.Active() || Q_SaldoProducao.IsEmpty())
        return;
    Edit2->setText(Q_SaldoProducao.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString());
    Edit2Exit();
}

void TF_ImpressaoEtiquetas::cmbItensCloseUp()
{
    if (ModoProcesso())
        RecarregaGradeProdutos();
}

void TF_ImpressaoEtiquetas::cmbClassificarCloseUp()
{
    if (ModoProcesso())
        RecarregaGradeProdutos();
}

} // namespace station
