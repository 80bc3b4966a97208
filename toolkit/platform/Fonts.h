// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

namespace tk {

// Faces are asked for by name, and every font the windows use is made by makeFont. Where a
// named face is not installed, a fixed table maps it to a face that Debian packages and that
// covers Cyrillic:
//   "Times New Roman" -> "Liberation Serif" (metric-compatible)
//   "MS Sans Serif"   -> "Liberation Sans" (metric-compatible with Arial, the nearest
//                        widespread face to the classic dialog face; fontconfig alone would
//                        pick the much wider DejaVu Sans)
//   "SkazkaForSerge"  -> "TriodPostnaja" (a decorative face after old Church Slavonic
//                        print that stays legible at 16 px)

// The face that draws text asked for in `face`: the face itself where it is installed.
QString substituteFace(const QString& face);

// A font of the given character height in pixels (the em, without internal leading), in
// the face asked for, or in the table's face where that one is missing.
QFont makeFont(const QString& face, int pixelHeight, bool bold = false, bool underline = false);

// The windows' default font: "MS Sans Serif", 11 px.
QFont defaultFormFont();

} // namespace tk
