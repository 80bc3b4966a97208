// SPDX-License-Identifier: MIT
#include "toolkit/controls/StaticText.h"

namespace tk {

// Passes its parent and rectangle on to TextControl, which draws the text.
StaticText::StaticText(QWidget* parent, int left, int top, int width, int height)
    : TextControl(parent, left, top, width, height)
{
}

} // namespace tk
