// SPDX-License-Identifier: MIT
#include "toolkit/windows/InputRules.h"

#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace tk {

namespace {

bool isMouseOrKey(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}

bool pressesButtons(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

// The window is gone from the screen, though events the desktop sent it before it went may
// still be on their way: first to the window itself, then to its controls.
bool reachesHiddenWindow(QObject* receiver)
{
    if (auto* window = qobject_cast<QWindow*>(receiver))
        return !window->isVisible();
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return !widget->window()->isVisible();
    return false;
}

} // namespace

bool InputRules::eventFilter(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (!isMouseOrKey(type))
        return false;
    // A key event from the desktop comes to its window first and is then handed on to the
    // focused control and its parents; it is followed once, where it comes in.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && qobject_cast<QWindow*>(receiver) &&
        isRepeatedPress(static_cast<QKeyEvent*>(event)))
        return true;
    return reachesHiddenWindow(receiver);
}

bool InputRules::isRepeatedPress(const QKeyEvent* event)
{
    if (!pressesButtons(event->key()))
        return false;
    const quint64 time = event->timestamp();
    if (event->type() == QEvent::KeyRelease) {
        if (!event->isAutoRepeat())
            m_releasedAt[event->key()] = time;
        return false;
    }
    // Only the press of a key that was up before presses anything. The X server repeats a
    // held key as a release and a press at the same instant; Qt flags such a pair as
    // auto-repeat only when it reads both together, which under load it often does not. A
    // key released and pressed again at the same server time never went up.
    return event->isAutoRepeat() || (time != 0 && time == m_releasedAt.value(event->key()));
}

} // namespace tk
