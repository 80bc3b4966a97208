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
    // moved it; what Qt takes for its place meanwhile may be a step of the framing.
    followFrame(window, frame, [window = QPointer<QWidget>(window), area](const QMargins& framed) {
        if (window)
            window->setGeometry(centredPlace(area, window->size(), framed));
    });
}

} // namespace tk
