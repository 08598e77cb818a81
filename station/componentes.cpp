#include "station/componentes.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace station {

// ---------------------------------------------------------------- TChaveDupla

TChaveDupla::TChaveDupla(Papel papel, const QString &legenda, QWidget *parent)
    : QAbstractButton(parent)
    , m_papel(papel)
{
    setCheckable(true);
    setText(legenda);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    if (m_papel == Papel::Lampada) {
        // A lamp shows a state; it is never operated.
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        setFocusPolicy(Qt::TabFocus);
    }
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            Q_EMIT Ligou();
        else
            Q_EMIT Desligou();
    });
}

QSize TChaveDupla::sizeHint() const
{
    const QFontMetrics fm(font());
    const int disco = fm.height() * 2;
    const int texto = std::max({fm.horizontalAdvance(text()), fm.horizontalAdvance(tr("LIGADO")),
                                fm.horizontalAdvance(tr("DESLIGADO"))});
    return {disco + 8 + texto + 8, disco + 8};
}

QSize TChaveDupla::minimumSizeHint() const
{
    return sizeHint();
}

void TChaveDupla::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const int disco = fm.height() * 2;
    const QRect circulo(4, (height() - disco) / 2, disco, disco);
    const bool ligado = isChecked();
    const bool ativo = isEnabled() || m_papel == Papel::Lampada;

    QColor cor = ligado ? QColor(0x22, 0xC5, 0x22) : QColor(0x55, 0x55, 0x55);
    if (!ativo)
        cor = cor.lighter(160);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2));
    p.setBrush(cor);
    if (m_papel == Papel::Chave) {
        // A switch is a rounded lever, a lamp a disc.
        p.drawRoundedRect(circulo.adjusted(0, disco / 6, 0, -disco / 6), disco / 4.0, disco / 4.0);
    } else {
        p.drawEllipse(circulo);
    }
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
    p.setPen(palette().color(ativo ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int x = circulo.right() + 8;
    const QRect area(x, 0, width() - x, height());
    p.drawText(area.adjusted(0, 2, 0, -height() / 2), Qt::AlignLeft | Qt::AlignBottom, text());
    QFont estado = font();
    estado.setBold(false);
    p.setFont(estado);
    p.drawText(area.adjusted(0, height() / 2, 0, -2), Qt::AlignLeft | Qt::AlignTop,
               ligado ? tr("LIGADO") : tr("DESLIGADO"));
}

// ---------------------------------------------------------------- TRotuloClicavel

TRotuloClicavel::TRotuloClicavel(const QString &texto, QWidget *parent)
    : QLabel(texto, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TRotuloClicavel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
}

// ---------------------------------------------------------------- FluxoLayout

FluxoLayout::FluxoLayout(QWidget *parent, int espacamento)
    : QLayout(parent)
    , m_espacamento(espacamento)
{
    setContentsMargins(4, 4, 4, 4);
}

FluxoLayout::~FluxoLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FluxoLayout::addItem(QLayoutItem *item)
{
    m_itens.append(item);
}

int FluxoLayout::count() const
{
    return int(m_itens.size());
}

QLayoutItem *FluxoLayout::itemAt(int index) const
{
    return m_itens.value(index);
}

QLayoutItem *FluxoLayout::takeAt(int index)
{
    return index >= 0 && index < m_itens.size() ? m_itens.takeAt(index) : nullptr;
}

Qt::Orientations FluxoLayout::expandingDirections() const
{
    return {};
}

bool FluxoLayout::hasHeightForWidth() const
{
    return true;
}

int FluxoLayout::heightForWidth(int largura) const
{
    return dispoe(QRect(0, 0, largura, 0), false);
}

QSize FluxoLayout::sizeHint() const
{
    return minimumSize();
}

QSize FluxoLayout::minimumSize() const
{
    // As narrow as the widest button: the rest wraps.
    QSize s;
    for (const QLayoutItem *item : m_itens) {
        if (!item->isEmpty())
            s = s.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FluxoLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    dispoe(rect, true);
}

int FluxoLayout::dispoe(const QRect &rect, bool aplicar) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    int x = area.x();
    int y = area.y();
    int alturaLinha = 0;
    for (QLayoutItem *item : m_itens) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        if (x + s.width() > area.right() + 1 && alturaLinha > 0) {
            x = area.x();
            y += alturaLinha + m_espacamento;
            alturaLinha = 0;
        }
        if (aplicar)
            item->setGeometry(QRect(QPoint(x, y), s));
        x += s.width() + m_espacamento;
        alturaLinha = std::max(alturaLinha, s.height());
    }
    return y + alturaLinha - rect.y() + m.bottom();
}

} // namespace station
