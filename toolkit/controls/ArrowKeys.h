// SPDX-License-Identifier: MIT
#pragma once

class QKeyEvent;

namespace tk {

// The arrow keys belong to the window, which moves the focus among its controls with them
// (see Form); a control hands them on instead of acting on them itself.
bool isArrowKey(const QKeyEvent* event);

// The step an arrow key takes through the controls that share a parent, in tab order: +1
// for Down and Right, -1 for Up and Left. 0 for any other key, and for an arrow held with
// Alt, Ctrl or Meta, which moves nothing.
int arrowStep(const QKeyEvent* event);

} // namespace tk
