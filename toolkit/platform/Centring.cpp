// SPDX-License-Identifier: MIT
#include "toolkit/platform/Centring.h"

#include "toolkit/platform/FrameExtents.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace tk {

QPoint centredOrigin(const QRect& area, const QSize& outerSize)
{
    const int left = std::max(0, (area.width() - outerSize.width()) / 2);
    const int top = std::max(0, (area.height() - outerSize.height()) / 2);
    return area.topLeft() + QPoint(left, top);
}

QRect centredPlace(const QRect& area, const QSize& clientSize, const QMargins& frame)
{
    return QRect(centredOrigin(area, clientSize.grownBy(frame)) + QPoint(frame.left(), frame.top()), clientSize);
}

void centreWindow(QWidget* window, const QRect& area)
{
    const QMargins frame = expectedFrameMargins(window);
    const QRect place = centredPlace(area, window->size(), frame);
    if (place != window->geometry())
        window->setGeometry(place);
    // The frame comes as the window manager frames the window, before anyone could have
    // moved it; what Qt takes for its place meanwhile may be a step of the framing, and what
    // it takes for its size may be a step of its sizing: a message box's native window is
    // made and moved at Qt's first guess of its size before the box sizes itself to its
    // text, and Qt hears of those steps only after the window is on the screen. The window
    // keeps the size it was placed with.
    followFrame(window, frame, [window = QPointer<QWidget>(window), area, size = place.size()](const QMargins& framed) {
        if (window)
            window->setGeometry(centredPlace(area, size, framed));
    });
}

} // namespace tk
