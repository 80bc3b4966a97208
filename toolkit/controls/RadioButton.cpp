// SPDX-License-Identifier: MIT
#include "toolkit/controls/RadioButton.h"

#include "toolkit/controls/ArrowKeys.h"

#include <QKeyEvent>

namespace tk {

RadioButton::RadioButton(QWidget* parent, int left, int top, int width, int height) : CaptionedButton(parent)
{
    setGeometry(left, top, width, height);
    setAutoExclusive(true);
    followCheckedState(false);
}

bool RadioButton::hitButton(const QPoint& pos) const
{
    // Qt answers only over the indicator and the caption; the whole option is the target.
    return rect().contains(pos);
}

void RadioButton::checkStateSet()
{
    // Qt calls this whenever the option is checked or unchecked, by a click, by the program
    // or by another option of the group taking the check.
    QRadioButton::checkStateSet();
    followCheckedState(isChecked());
}

void RadioButton::keyPressEvent(QKeyEvent* event)
{
    // Qt's option would move the check among the options of its group only.
    if (isArrowKey(event)) {
        event->ignore();
        return;
    }
    QRadioButton::keyPressEvent(event);
}

void RadioButton::followCheckedState(bool checked)
{
    setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace tk
