// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>

#include <functional>

class QWidget;

namespace tk {

// The window manager's frame around a top-level window that is about to be shown for the
// first time, so it can be centred by its outer size before it appears. The frame the
// window manager gave a window of the same kind; for the first of its kind, asks the
// window manager where it can, or, where its answers have proved wrong, the frame the last
// window framed got (nothing known and no answer gives no frame).
QMargins expectedFrameMargins(QWidget* window);

// Follows the frame the window manager gives `window` when it next shows it, unless the window
// was placed for the frame a window of its kind was framed with. Once the window is framed,
// the frame it really got is the one expected of every later window of its kind; where that
// is not `placedFor`, the frame the window was placed for, `reframed` is called with it at
// once. Some window managers tell the frame only after they have framed the window, some
// answer four zeros before it, and some another frame. Ends when the window is hidden.
void followFrame(QWidget* window, const QMargins& placedFor, std::function<void(const QMargins&)> reframed);

// Sends the window manager the question about the window's frame now, so that its answer
// can arrive while the program does other work before the window is first shown.
void askFrameMarginsEarly(QWidget* window);

} // namespace tk
