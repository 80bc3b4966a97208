#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tk {

// Where a window of the given outer size goes so that it sits in the middle of an area.
// Integer division, and never left of or above the area's origin.
QPoint centredOrigin(const QRect& area, const QSize& outerSize);

} // namespace tk
