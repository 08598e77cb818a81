// The product grid of lines that work in stages: one row per order item of
// the current order and process, with what has been produced against the
// plan. A click on a row enters that product.

#include "station/impressao_etiquetas.h"

#include "dialogs/guarded.h"
#include "dialogs/query_model.h"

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
// The window's size decides how many rows the grid shows (FormResize); the
// rows share the grid's height.
class TDelegateProdutos : public QStyledItemDelegate {
public:
    TDelegateProdutos(db::Query *consulta, const int *linhas, QListView *grade)
        : QStyledItemDelegate(grade)
        , m_consulta(consulta)
        , m_linhas(linhas)
        , m_grade(grade)
    {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        const int linhas = *m_linhas;
        const int altura = linhas > 0 ? m_grade->viewport()->height() / linhas : kAlturaLinha;
        return {option.rect.width(), std::max(altura, 1)};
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
    const int *m_linhas;
    QListView *m_grade;
};

} // namespace

void TF_ImpressaoEtiquetas::montaGradeProdutos()
{
    // The core's product grid (ordens().Q_SaldoProducao), one panel per order item.
    db::Query &Q_SaldoProducao = ordens().Q_SaldoProducao;
    auto modelo = std::make_unique<dialogs::QueryModel>(&Q_SaldoProducao);
    modelo->bindCurrent(ctrlProdutos);
    m_modeloProdutos = std::move(modelo);
    ctrlProdutos->setItemDelegate(new TDelegateProdutos(&Q_SaldoProducao, &ctrlProdutosLinhas, ctrlProdutos));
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
    // The grid is painted once, with its rows reloaded and the product kept.
    ctrlProdutos->setUpdatesEnabled(false);
    const auto reabilita = qScopeGuard([this] { ctrlProdutos->setUpdatesEnabled(true); });
    ordens().atualizarGridProdutosProcessos(vNomeTerminal, ordenacao, filtraMinhaEstacao, idProcessoProducao,
                                            idTabelaPcp);
}

void TF_ImpressaoEtiquetas::RecarregaGradeProdutos()
{
    atualizarGridProdutosProcessos(estacao().nomeTerminal, TOrdemProdutosProcesso(cmbClassificar->currentIndex()),
                                   cmbItens->currentIndex(), contexto().processo.ID_PROCESSO, IdOrdemAtual());
}

void TF_ImpressaoEtiquetas::ctrlProdutosClick()
{
    db::Query &Q_SaldoProducao = ordens().Q_SaldoProducao;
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
