// SPDX-License-Identifier: MIT
#include "toolkit/controls/Caption.h"

#include "toolkit/controls/HeldWork.h"

#include <QAbstractButton>

namespace tk {

// Remembers the caption as given, hands on the trimmed text, and restores the outer spaces on
// reading while the text still equals the trimmed caption.
void Caption::set(QAbstractButton* button, const QString& caption)
{
    m_given = caption;
    HeldWork::setText(button, HeldWork::Kind::Caption, caption.trimmed());
}

QString Caption::of(const QAbstractButton* button) const
{
    return withSpaces(HeldWork::text(button, HeldWork::Kind::Caption));
}

QString Caption::drawn(const QAbstractButton* button) const
{
    return withSpaces(button->text());
}

QString Caption::withSpaces(const QString& text) const
{
    // After " OK " is set, "OK" reads as " OK ", but "Cancel" stays "Cancel".
    return text == m_given.trimmed() ? m_given : text;
}

} // namespace tk
