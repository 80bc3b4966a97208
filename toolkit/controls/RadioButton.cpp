#include "toolkit/controls/RadioButton.h"

#include <QStyleOptionButton>

namespace tk {

RadioButton::RadioButton(QWidget* parent, int left, int top, int width, int height) : QRadioButton(parent)
{
    setGeometry(left, top, width, height);
    setAutoExclusive(true);
    followCheckedState(false);
    connect(this, &QAbstractButton::toggled, this, &RadioButton::followCheckedState);
}

void RadioButton::setTextColour(const QColor& colour)
{
    m_textColour = colour;
    update();
}

void RadioButton::initStyleOption(QStyleOptionButton* option) const
{
    QRadioButton::initStyleOption(option);
    option->text = m_caption.drawn(this);
    // As for buttons: the caption's colour goes into what the style draws with only.
    if (m_textColour.isValid()) {
        option->palette.setColor(QPalette::WindowText, m_textColour);
        option->palette.setColor(QPalette::ButtonText, m_textColour);
    }
}

bool RadioButton::hitButton(const QPoint& pos) const
{
    // Qt answers only over the indicator and the caption; the whole option is the target.
    return rect().contains(pos);
}

void RadioButton::followCheckedState(bool checked)
{
    setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace tk
