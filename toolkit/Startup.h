#pragma once

namespace tk {

// Before the Qt application object exists: one scaling (ours, not Qt's high-DPI scaling),
// none of the environment variables that change the look, and X11 where no platform is
// named, since the program places its own windows.
void prepareProcessEnvironment();

// A program that cannot open a display says so in one line on stderr and exits with
// status 1; every other message of Qt is dropped, as the program reports no failures.
void installQuietMessageHandler();

// After the application object exists: the classic style and palette, the font table, and
// the roles that assistive technology sees for the toolkit's controls.
void configureApplication();

} // namespace tk
