#include "toolkit/controls/Button.h"

#include "toolkit/controls/ArrowKeys.h"

#include <QKeyEvent>
#include <QStyleOptionButton>

namespace tk {

Button::Button(QWidget* parent, int left, int top, int width, int height) : QPushButton(parent)
{
    setGeometry(left, top, width, height);
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void Button::setTextColour(const QColor& colour)
{
    m_textColour = colour;
    update();
}

void Button::initStyleOption(QStyleOptionButton* option) const
{
    QPushButton::initStyleOption(option);
    option->text = m_caption.drawn(this);
    // The caption's colour goes into what the style draws with, not into a palette of the
    // button's own: such a palette costs each button a copy of every brush, resolved against
    // its parent's, for each of the windows built at start.
    if (m_textColour.isValid())
        option->palette.setColor(QPalette::ButtonText, m_textColour);
}

void Button::keyPressEvent(QKeyEvent* event)
{
    // Qt's button would move the focus through the tab stops itself.
    if (isArrowKey(event)) {
        event->ignore();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace tk
