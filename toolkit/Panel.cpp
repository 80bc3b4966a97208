/*
 * A coloured rectangle with up to two one-pixel bevels along its edge. The fill is the palette's
 * Window colour, which Qt paints by itself before paintEvent, so paintEvent adds only the bevels.
 */
#include "toolkit/Panel.h"

#include "toolkit/Palette.h"

#include <QPainter>

namespace tk {

namespace {

void drawBevel(QPainter& painter, const QRect& r, Panel::Bevel bevel)
{
    if (bevel == Panel::Bevel::None)
        return;
    const QColor light(255, 255, 255);
    const QColor dark(128, 128, 128);
    const bool raised = bevel == Panel::Bevel::Raised;
    painter.setPen(raised ? light : dark);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, so the bottom-left and top-right corner pixels, shared with the first two
    // lines, end up in this colour.
    painter.setPen(raised ? dark : light);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

Panel::Panel(QWidget* parent, int left, int top, int width, int height) : QWidget(parent)
{
    setGeometry(left, top, width, height);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

void Panel::setColour(const QColor& colour)
{
    setPaletteColour(this, {QPalette::Window}, colour);
}

QColor Panel::colour() const
{
    return palette().color(QPalette::Window);
}

void Panel::setBevels(Bevel outer, Bevel inner)
{
    m_outer = outer;
    m_inner = inner;
    update();
}

void Panel::paintEvent(QPaintEvent*)
{
    if (m_outer == Bevel::None && m_inner == Bevel::None)
        return;
    QPainter painter(this);
    const QRect outer = rect();
    drawBevel(painter, outer, m_outer);
    // The inner bevel moves in by one pixel only if an outer one is there: on a 100 x 50 panel it
    // then frames 98 x 48.
    drawBevel(painter, m_outer == Bevel::None ? outer : outer.adjusted(1, 1, -1, -1), m_inner);
}

} // namespace tk
