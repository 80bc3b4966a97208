// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/controls/TextControl.h"

namespace tk {

// A fixed box of text without border, on its parent's background.
class StaticText : public TextControl
{
    Q_OBJECT

public:
    StaticText(QWidget* parent, int left, int top, int width, int height);
};

} // namespace tk
