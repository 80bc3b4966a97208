// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

namespace tk {

// Desktop colours. Linux desktops have no title-bar gradient colours, so the classic
// scheme's values stand in for them; window text comes from the palette.
QColor activeCaptionGradient();
QColor inactiveCaptionGradient();
QColor windowText();

// The fixed colours the windows use.
inline constexpr QColor skyBlue{166, 202, 240};
inline constexpr QColor navy{0, 0, 128};
inline constexpr QColor blue{0, 0, 255};
inline constexpr QColor red{255, 0, 0};

} // namespace tk
