// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QObject>

class QKeyEvent;

namespace tk {

// The rules for the program's mouse and key input, which it sees before any control does, in
// every window of the program, message boxes included; no control keeps a rule of its own.
// Input that reaches a window after the program hid it is dropped: a click or key queued
// behind the one that took the window away would otherwise press its controls a second
// time. A held Enter or Space presses once: its auto-repeat is dropped, whichever window it
// reaches.
class InputRules : public QObject
{
    Q_OBJECT

public:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    // Follows the keys that press buttons; true for a press that is the key's auto-repeat.
    bool isRepeatedPress(const QKeyEvent* event);

    QHash<int, quint64> m_releasedAt; // server time of each key's last release
};

} // namespace tk
