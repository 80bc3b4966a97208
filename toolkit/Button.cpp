#include "toolkit/Button.h"

#include "toolkit/Accessibility.h"

#include <QKeyEvent>
#include <QStyleOptionButton>

namespace tk {

Button::Button(QWidget* parent, int left, int top, int width, int height) : QPushButton(parent)
{
    setGeometry(left, top, width, height);
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void Button::setCaption(const QString& caption)
{
    m_caption.set(this, caption);
    nameAfterCaption(this, caption);
}

void Button::showEvent(QShowEvent* event)
{
    // Shown before it is painted: a caption still kept is given now.
    applyPendingCaption();
    QPushButton::showEvent(event);
}

void Button::setTextColour(const QColor& colour)
{
    m_textColour = colour;
    update();
}

void Button::setWindowDefault(bool on)
{
    m_windowDefault = on;
    setDefault(on || hasFocus());
}

void Button::initStyleOption(QStyleOptionButton* option) const
{
    QPushButton::initStyleOption(option);
    // The caption's colour goes into what the style draws with, not into a palette of the
    // button's own: such a palette costs each button a copy of every brush, resolved against
    // its parent's, for each of the windows built at start.
    if (m_textColour.isValid())
        option->palette.setColor(QPalette::ButtonText, m_textColour);
}

void Button::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the button here, once per press; Qt's own handling would click on every
    // repeat of a held key, since the focused button is its window's default.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void Button::focusInEvent(QFocusEvent* event)
{
    // Only one button of a window shows the outline: the one with the focus.
    for (Button* other : window()->findChildren<Button*>()) {
        if (other != this)
            other->setDefault(false);
    }
    setDefault(true);
    QPushButton::focusInEvent(event);
}

void Button::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        setDefault(false);
        for (Button* other : window()->findChildren<Button*>()) {
            if (other->isWindowDefault())
                other->setDefault(true);
        }
    }
    QPushButton::focusOutEvent(event);
}

} // namespace tk
