// SPDX-License-Identifier: MIT
#include "toolkit/controls/ArrowKeys.h"

#include <QKeyEvent>

namespace tk {

// Classifies key events: isArrowKey looks at the key alone, so Ctrl+Down counts, while arrowStep
// gives 0 for it.
bool isArrowKey(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

int arrowStep(const QKeyEvent* event)
{
    // Shift and the keypad flag are not in this mask, so Shift+Down still gives 1.
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return 0;
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        return 1;
    case Qt::Key_Up:
    case Qt::Key_Left:
        return -1;
    default:
        return 0;
    }
}

} // namespace tk
