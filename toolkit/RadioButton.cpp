#include "toolkit/RadioButton.h"

#include "toolkit/Palette.h"

namespace tk {

RadioButton::RadioButton(QWidget* parent, int left, int top, int width, int height) : QRadioButton(parent)
{
    setGeometry(left, top, width, height);
    setAutoExclusive(true);
    followCheckedState(false);
    connect(this, &QAbstractButton::toggled, this, &RadioButton::followCheckedState);
}

void RadioButton::setCaption(const QString& caption)
{
    setText(caption);
    setAccessibleName(caption.trimmed());
}

void RadioButton::setTextColour(const QColor& colour)
{
    setPaletteColour(this, {QPalette::WindowText, QPalette::ButtonText}, colour);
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
