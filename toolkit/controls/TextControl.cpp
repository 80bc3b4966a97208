// SPDX-License-Identifier: MIT
#include "toolkit/controls/TextControl.h"

#include "toolkit/controls/AccessibleTexts.h"
#include "toolkit/controls/TextLayout.h"
#include "toolkit/platform/SystemColors.h"

#include <QPainter>

namespace tk {

// Keeps a text with its alignment, wrapping and colour, and lays it out afresh in the current
// rectangle at each paint. Setters store the value and schedule a repaint; those that can change
// the text's extent call textChanged() first, once the new value is in place.
TextControl::TextControl(QWidget* parent, int left, int top, int width, int height)
    : QWidget(parent), m_colour(windowText())
{
    setGeometry(left, top, width, height);
    setFocusPolicy(Qt::NoFocus);
}

void TextControl::setText(const QString& text)
{
    if (text == m_text)
        return;
    // Must be worked out before m_text is overwritten. A change in outer spaces alone repaints
    // without an announcement.
    const bool renamed = text.trimmed() != m_text.trimmed();
    m_text = text;
    textChanged();
    update();
    // Screen readers hear the text as the control's name (see AccessibleRoles.cpp).
    if (renamed)
        announceNameChange(this);
}

void TextControl::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void TextControl::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    textChanged();
    update();
}

void TextControl::setTextColour(const QColor& colour)
{
    m_colour = colour;
    update();
}

int TextControl::drawFlags() const
{
    // Without wrapping the text is one single line, so its line breaks are drawn as spaces.
    return int(m_alignment) | (m_wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
}

void TextControl::paintEvent(QPaintEvent*)
{
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(m_colour);
    painter.setClipRect(rect());
    TextLayout(font(), m_text, drawFlags(), rect(), TextLayout::Purpose::Draw, this).draw(painter);
}

} // namespace tk
