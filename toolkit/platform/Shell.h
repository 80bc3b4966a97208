// SPDX-License-Identifier: MIT
#pragma once

class QProcessEnvironment;
class QString;
class QWidget;

namespace tk {

inline constexpr int SW_SHOW = 5;

// What ShellExecuteA returns. Any value above 32 says the opener was started; a caller that
// asks "started?" compares with 32, as callers of the shell always have.
inline constexpr int shellOpenerStarted = 42;
inline constexpr int shellNothingOpened = 2; // the shell's "file not found"

// Hands `address` to the desktop, which opens it with the program registered for it,
// normally the web browser; `owner` is the window that asks. True when the opener was
// started. Nothing is printed and no child is left to reap.
bool openAddress(QWidget* owner, const QString& address);

// The shell's call as the program makes it: `verb` null (or "open") opens `file`, an
// address, through openAddress; any other verb and an empty file open nothing. Returns
// shellOpenerStarted when the opener was started, else shellNothingOpened.
int ShellExecuteA(QWidget* owner, const char* verb, const char* file, const char* parameters, const char* directory,
                  int showCommand);

// Records the environment as the program was started, less the start-up notification ids
// of its own launch, for the opener: the program's own changes to Qt's variables are not
// the user's, and a browser started with them would be unscaled, unthemed and forced onto
// X11. Called before the program changes its environment; kept as plain strings until the
// opener is started.
void rememberLaunchEnvironment();

// Whether the program found no session bus: neither the launch environment's address, nor the
// user's bus, nor one kept for the display. Then the opener is given an address that names
// no transport (DBUS_SESSION_BUS_ADDRESS=disabled:), where the launch environment gave none or
// an empty one, so that neither it nor the browser starts a bus for the display that outlives
// them.
void setSessionBusMissing(bool missing);

// The environment the opener is started with: the launch environment, as its bytes came, and
// the one address above where there is no session bus.
QProcessEnvironment openerEnvironment();

// Tests replace the desktop's opener to see what the program asks for; null restores it.
using OpenAddressFunction = bool (*)(QWidget* owner, const QString& address);
void setOpenAddressFunction(OpenAddressFunction function);

} // namespace tk
