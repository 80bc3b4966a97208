// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

namespace tk {

// Tells assistive technology what the toolkit's own windows and controls are: windows read as
// windows or dialogs, text controls as static text, picture boxes as graphics, where Qt would
// see only plain widgets, and the message box as an alert whose text is its message. The
// application is named by `applicationName`, a window by its caption and a text control by
// its text, each without outer spaces, unless the program gives it a name of its own; a
// window is described by its summary (Form::setSummary) unless the program gives it a
// description of its own; the names are read when a screen reader asks, and nothing is
// stored for them in the controls. Where the focus comes into a window from outside the
// program or from the message box, the window's description is also announced (with Qt 6.8
// and later), for readers that skip it there. Buttons and options are read by Qt's own
// interfaces, from their text. A null `applicationName` leaves the application with Qt's
// name.
void installAccessibleRoles(std::function<QString()> applicationName);

} // namespace tk
