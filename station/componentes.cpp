/*
 * Provides three widgets for the station window. TChaveDupla is a checkable button painted as a
 * lever ("chave") or a lamp, with its caption above the words LIGADO/DESLIGADO. It emits Ligou or
 * Desligou on every toggle. TMostradorPeso is a label whose monospaced digits grow or shrink so
 * that "9999.999" fits its box. TRotuloClicavel is a label that emits Click on a left-button
 * release inside it.
 */
#include "station/componentes.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace station {

// ---------------------------------------------------------------- TChaveDupla

TChaveDupla::TChaveDupla(Papel papel, const QString &legenda, QWidget *parent) : QAbstractButton(parent), m_papel(papel)
{
    setCheckable(true);
    setText(legenda);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    // With no focus and mouse events passed through, clicks on a lamp reach the widget beneath it,
    // so only code changes its state.
    if (m_papel == Papel::Lampada) {
        // A lamp shows a state; it is never operated.
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        setFocusPolicy(Qt::TabFocus);
    }
    // The signals follow toggled, so they fire on setChecked calls as well as on clicks, and only
    // when the state really changes.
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
    // Example: a font 16 pixels high gives a 32-pixel disc and a hint 40 pixels tall. The width
    // counts the widest of the caption, LIGADO and DESLIGADO, so it does not change when the state
    // flips.
    const int disco = fm.height() * 2;
    const int texto = std::max(
        {fm.horizontalAdvance(text()), fm.horizontalAdvance(tr("LIGADO")), fm.horizontalAdvance(tr("DESLIGADO"))});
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
    // A lamp keeps its full colours even when disabled, because it only ever shows a state.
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
    // The caption sits at the bottom of the upper half in bold, and the state word sits at the top
    // of the lower half in the normal weight.
    p.drawText(area.adjusted(0, 2, 0, -height() / 2), Qt::AlignLeft | Qt::AlignBottom, text());
    QFont estado = font();
    estado.setBold(false);
    p.setFont(estado);
    p.drawText(area.adjusted(0, height() / 2, 0, -2), Qt::AlignLeft | Qt::AlignTop,
               ligado ? tr("LIGADO") : tr("DESLIGADO"));
}

// ---------------------------------------------------------------- TMostradorPeso

TMostradorPeso::TMostradorPeso(QWidget *parent) : QLabel(parent)
{
    QFont f = font();
    f.setBold(true);
    f.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(40);
    setFont(f);
    const QFontMetrics fm(f);
    // The minimum leaves 16 pixels of width and 12 of height around the widest weight at the
    // initial 40-pixel size.
    setMinimumSize(fm.horizontalAdvance(QStringLiteral("9999.999")) + 16, fm.height() + 12);
}

void TMostradorPeso::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // The largest digits with which the widest weight still fits the box.
    QFont f = font();
    const QRect area = contentsRect().adjusted(6, 2, -6, -2);
    int tamanho = 20;
    // Sizes are tried from 20 to 160 in steps of 2. The last one kept is where "9999.999" fits the
    // width and the line height stays within 80% of the height. When even 20 is too big, 20 is
    // still used.
    for (int t = 20; t <= 160; t += 2) {
        f.setPixelSize(t);
        const QFontMetrics fm(f);
        if (fm.horizontalAdvance(QStringLiteral("9999.999")) > area.width() || fm.height() > area.height() * 0.8)
            break;
        tamanho = t;
    }
    if (f.pixelSize() != tamanho || font().pixelSize() != tamanho) {
        f.setPixelSize(tamanho);
        setFont(f);
    }
}

// ---------------------------------------------------------------- TRotuloClicavel

TRotuloClicavel::TRotuloClicavel(const QString &texto, QWidget *parent) : QLabel(texto, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TRotuloClicavel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Click fires only when the left button is released inside the label, so pressing and dragging
    // off it does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
}

} // namespace station
