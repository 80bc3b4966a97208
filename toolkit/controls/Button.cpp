// SPDX-License-Identifier: MIT
#include "toolkit/controls/Button.h"

#include "toolkit/controls/ArrowKeys.h"

#include <QKeyEvent>

namespace tk {

Button::Button(QWidget* parent, int left, int top, int width, int height) : CaptionedButton(parent)
{
    setGeometry(left, top, width, height);
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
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
