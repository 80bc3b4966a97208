// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

namespace tk {

// A window laid out at 96 dpi is scaled once by a factor F: edges are scaled and rounded,
// sizes follow from the rounded edges, so neighbouring controls stay flush.
QRect scaledRect(const QRect& rect, double factor);
int scaledLength(int length, double factor);

} // namespace tk
