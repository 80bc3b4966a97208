// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/controls/CaptionedButton.h"

#include <QPushButton>

namespace tk {

// A classic push button with its caption in its own font and colour. Enter and Space press
// it while it has the focus. Which button of a window shows the dark default outline is the
// window's to say, and so is what the arrow keys do (see Form).
class Button : public CaptionedButton<QPushButton, QPalette::ButtonText>
{
    Q_OBJECT

public:
    Button(QWidget* parent, int left, int top, int width, int height);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace tk
