#include "toolkit/platform/Centring.h"

#include <algorithm>

namespace tk {

QPoint centredOrigin(const QRect& area, const QSize& outerSize)
{
    const int left = std::max(0, (area.width() - outerSize.width()) / 2);
    const int top = std::max(0, (area.height() - outerSize.height()) / 2);
    return area.topLeft() + QPoint(left, top);
}

} // namespace tk
