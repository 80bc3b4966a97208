#include "toolkit/Label.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace tk {

Label::Label(QWidget* parent, int left, int top, int width, int height) : TextControl(parent, left, top, width, height)
{
}

void Label::setAutoSize(bool on)
{
    // The line width is the label's width as it stands, so a fit still owed comes first.
    fitPendingText();
    m_autoSize = on;
    m_wrapWidth = width();
    fitToText();
}

void Label::setWrapWidth(int width)
{
    m_wrapWidth = width;
    fitToText();
}

void Label::fitPendingText()
{
    if (m_fitPending)
        fitNow();
}

void Label::textChanged()
{
    fitToText();
}

void Label::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        fitToText();
    TextControl::changeEvent(event);
}

void Label::showEvent(QShowEvent* event)
{
    // Shown before it is painted: a fit still owed is made now.
    fitPendingText();
    TextControl::showEvent(event);
}

void Label::fitToText()
{
    if (!m_autoSize)
        return;
    if (!isVisible()) {
        m_fitPending = true;
        return;
    }
    fitNow();
}

void Label::fitNow()
{
    m_fitPending = false;
    if (!m_autoSize)
        return;
    const QFontMetrics metrics(font());
    const int limit = wordWrap() ? m_wrapWidth : 1 << 20;
    const QRect bounds = metrics.boundingRect(QRect(0, 0, limit, 1 << 20), drawFlags(), text());
    resize(bounds.width(), std::max(bounds.height(), metrics.height()));
}

} // namespace tk
