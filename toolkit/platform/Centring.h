// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tk {

// Where a window of the given outer size goes so that it sits in the middle of an area.
// Integer division, and never left of or above the area's origin.
QPoint centredOrigin(const QRect& area, const QSize& outerSize);

// The client area of a window of `clientSize` placed so that, with the frame `frame` around
// it, the whole window sits in the middle of `area`.
QRect centredPlace(const QRect& area, const QSize& clientSize, const QMargins& frame);

// Places `window`, about to be shown, so that its outer frame sits in the middle of `area`:
// for the frame expected of its kind and, where the window manager frames it otherwise, once
// more at once for the frame it really got.
void centreWindow(QWidget* window, const QRect& area);

} // namespace tk
