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
    m_autoSize = on;
    m_wrapWidth = width();
    fitToText();
}

void Label::setWrapWidth(int width)
{
    m_wrapWidth = width;
    fitToText();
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

bool Label::event(QEvent* event)
{
    const bool handled = TextControl::event(event);
    if (event->type() == QEvent::Polish && m_fitPending)
        fitToText();
    return handled;
}

void Label::fitToText()
{
    if (!m_autoSize)
        return;
    // Measuring the text loads its font, which can take milliseconds; a label that has not
    // been about to appear yet is measured when it is, so windows that are built but not
    // yet opened cost nothing for it.
    if (!testAttribute(Qt::WA_WState_Polished)) {
        m_fitPending = true;
        return;
    }
    m_fitPending = false;
    const QFontMetrics metrics(font());
    const int limit = wordWrap() ? m_wrapWidth : 1 << 20;
    const QRect bounds = metrics.boundingRect(QRect(0, 0, limit, 1 << 20), drawFlags(), text());
    resize(bounds.width(), std::max(bounds.height(), metrics.height()));
}

} // namespace tk
