// SPDX-License-Identifier: MIT
#include "toolkit/platform/Scaling.h"

#include <cmath>

namespace tk {

// Rounds scaled values to the nearest integer, halves away from zero, and builds rectangles from
// edges rounded that way.
int scaledLength(int length, double factor)
{
    return static_cast<int>(std::lround(length * factor));
}

QRect scaledRect(const QRect& rect, double factor)
{
    const int left = scaledLength(rect.left(), factor);
    const int top = scaledLength(rect.top(), factor);
    // QRect::right() is one less than this sum. At 1.5, left 1 and width 1 give edges 2 and 3, so
    // width 1.
    const int right = scaledLength(rect.left() + rect.width(), factor);
    const int bottom = scaledLength(rect.top() + rect.height(), factor);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace tk
