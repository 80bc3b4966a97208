#pragma once

#include <QMargins>

class QWidget;

namespace tk {

// The window manager's frame around a top-level window that is about to be shown for the
// first time, so it can be centred by its outer size before it appears. The frame the
// window manager gave a window of the same kind; for the first of its kind, asks the
// window manager where it can (nothing known and no answer gives no frame).
QMargins expectedFrameMargins(QWidget* window);

// Sends the window manager the question about the window's frame now, so that its answer
// can arrive while the program does other work before the window is first shown.
void askFrameMarginsEarly(QWidget* window);

} // namespace tk
