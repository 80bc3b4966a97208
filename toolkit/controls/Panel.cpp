// SPDX-License-Identifier: MIT
#include "toolkit/controls/Panel.h"

#include <QPainter>

namespace tk {

namespace {

void drawBevel(QPainter& painter, const QRect& r, Panel::Bevel bevel)
{
    if (bevel == Panel::Bevel::None)
        return;
    const QColor light(255, 255, 255);
    const QColor dark(128, 128, 128);
    painter.setPen(light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

Panel::Panel(QWidget* parent, int left, int top, int width, int height) : QWidget(parent)
{
    setGeometry(left, top, width, height);
    // The panel fills itself: a palette of its own would cost each panel of every window a
    // copy of all brushes, resolved against its window's, while the windows are built.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void Panel::setColour(const QColor& colour)
{
    m_colour = colour;
    update();
}

QColor Panel::colour() const
{
    return m_colour.isValid() ? m_colour : palette().color(QPalette::Window);
}

void Panel::setBevels(Bevel outer, Bevel inner)
{
    m_outer = outer;
    m_inner = inner;
    update();
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour.isValid() ? QBrush(m_colour) : palette().brush(QPalette::Window));
    if (m_outer == Bevel::None && m_inner == Bevel::None)
        return;
    const QRect outer = rect();
    drawBevel(painter, outer, m_outer);
    drawBevel(painter, m_outer == Bevel::None ? outer : outer.adjusted(1, 1, -1, -1), m_inner);
}

} // namespace tk
