#pragma once

// The steps of start-up, which the constructor of tk::Application runs in their order.

namespace tk {

// Before the Qt application object exists: records the environment the program was started
// with, for the programs the desktop starts on its behalf; then one scaling (ours, not Qt's
// high-DPI scaling), none of the variables that change the look, load code from elsewhere
// or make warnings fatal, and the given platform whatever QT_QPA_PLATFORM says: "xcb" for
// the program, which places its own windows on the X display; "offscreen" for the tests.
void prepareProcessEnvironment(const char* platform);

// A program that cannot run says why in one line on stderr and exits with status 1: no
// display, a display that refuses the connection, a connection lost while running, a screen
// it cannot paint on. Every other message of Qt is dropped, as the program reports no
// failures.
void installQuietMessageHandler();

// Around building the application object, which opens the display: what the X libraries
// write to stderr meanwhile (a refusing server's reason) is held back, and only the
// program's own line gets through.
void holdBackDisplayMessages();
void releaseDisplayMessages();

// After the application object exists, before any window: on a screen whose default visual
// Qt cannot paint on, the windows go through a deeper TrueColor visual where there is one;
// where there is none the program ends with its one line and status 1.
void requirePaintableScreen();

// After the application object exists: the classic style and palette, the font table, and
// the roles that assistive technology sees for the toolkit's controls.
void configureApplication();

} // namespace tk
