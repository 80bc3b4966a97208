// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QRect>

struct xcb_connection_t;
struct xcb_screen_t;

namespace tk {

// The X screen the program's windows go to: the one DISPLAY names, as Qt takes it, or the
// first where DISPLAY names none the server has.
const xcb_screen_t* defaultScreen(xcb_connection_t* connection);

// Bits per pixel of the display. Qt cannot paint on 8-bit X visuals at all, so tests and
// the 8-bit picture path set the depth here instead of needing such a display.
int displayDepth();
void setDisplayDepth(int bitsPerPixel); // 0 returns to the real display's depth

// Qt paints only on TrueColor visuals of 15 bits or more. Where the screen's default visual
// is not one (an 8-bit screen), the windows are made with the screen's deepest such visual
// instead; false when the screen offers none. Nothing changes off X11.
bool choosePaintableVisual();

// The text of a property of the window that owns the X selection `selection` on the display
// DISPLAY names: asked over Qt's connection once Qt has opened the display, and before that
// over a short connection of its own; empty where the display cannot be reached, nobody owns
// the selection or the owner has no such property.
QByteArray selectionOwnerText(const QByteArray& selection, const char* property);

// The integer setting `name` in `settings`, the value of an XSETTINGS manager's
// _XSETTINGS_SETTINGS property; false where it holds none, or the data is damaged.
bool xsettingsInteger(const QByteArray& settings, const QByteArray& name, int* value);

// Logical dots per inch of the desktop: what the Xft.dpi resource sets, as Qt reads it;
// where that leaves Qt at 96, what the session's XSETTINGS manager tells in Xft/DPI, which
// Qt takes only when it changes. Tests may set it.
double logicalDpi();
void setLogicalDpi(double dpi); // 0 returns to the real desktop's value

// The whole desktop, from its origin to the far corner of the furthest screen.
QRect desktopRect();
QRect primaryScreenRect();

} // namespace tk
