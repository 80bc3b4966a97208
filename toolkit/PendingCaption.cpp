#include "toolkit/PendingCaption.h"

#include <QAbstractButton>

namespace tk {

void PendingCaption::set(QAbstractButton* button, const QString& caption)
{
    const QWidget* window = button->window();
    if (window->isVisible() || window->testAttribute(Qt::WA_WState_Created)) {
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
    m_pending = false;
    button->setText(m_caption);
    m_caption.clear();
}

QString PendingCaption::of(const QAbstractButton* button) const
{
    return m_pending ? m_caption : button->text();
}

} // namespace tk
