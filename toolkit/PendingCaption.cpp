/*
 * Passes a caption straight to the button or keeps it until apply, depending on whether the
 * button's window is out of reach.
 */
#include "toolkit/PendingCaption.h"

#include "toolkit/Accessibility.h"

#include <QAbstractButton>

namespace tk {

void PendingCaption::set(QAbstractButton* button, const QString& caption)
{
    if (!isOutOfReach(button->window())) {
        m_pending = false;
        m_caption.clear();
        button->setText(caption);
        return;
    }
    m_pending = true;
    m_caption = caption;
}

void PendingCaption::apply(QAbstractButton* button)
{
    if (!m_pending)
        return;
    // Cleared first, so that during setText the caption is already read from the button.
    m_pending = false;
    button->setText(m_caption);
    m_caption.clear();
}

QString PendingCaption::of(const QAbstractButton* button) const
{
    return m_pending ? m_caption : button->text();
}

} // namespace tk
