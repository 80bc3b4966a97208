// SPDX-License-Identifier: MIT
#include "toolkit/controls/Label.h"

#include "toolkit/controls/HeldWork.h"
#include "toolkit/controls/TextLayout.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace tk {

// Resizes an auto-size label when its text, font or wrap width changes. These triggers go through
// fitToText, which has HeldWork run fitNow at once or keep it for later. A fit reads the text,
// font and limit when it runs, so several changes made while it is held need one measurement.
Label::Label(QWidget* parent, int left, int top, int width, int height) : TextControl(parent, left, top, width, height)
{
}

void Label::setAutoSize(bool on)
{
    // The line width is the label's width as it stands, so a fit still held comes first.
    HeldWork::doNow(this, HeldWork::Kind::Fit);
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

void Label::fitToText()
{
    if (!m_autoSize)
        return;
    HeldWork::doOrHold(this, HeldWork::Kind::Fit, [this] { fitNow(); });
}

void Label::fitNow()
{
    if (!m_autoSize)
        return;
    const QFontMetrics metrics(font());
    // The limit is not width(), which the resize below changes: a label 200 wide, shrunk to 120 by
    // a short text, must still wrap its next text at 200.
    const int limit = wordWrap() ? m_wrapWidth : 1 << 20;
    const QRect bounds =
        TextLayout(font(), text(), drawFlags(), QRect(0, 0, limit, 1 << 20), TextLayout::Purpose::Measure, this)
            .bounds()
            .toAlignedRect();
    // The height is at least the font's own, even where the measured bounds are lower.
    resize(bounds.width(), std::max(bounds.height(), metrics.height()));
}

} // namespace tk
