#pragma once

class QWidget;

namespace tk {

inline constexpr int SW_SHOW = 5;

// Hands `file` (an address) to the desktop, which opens it with the program registered for
// it, normally the web browser. `verb` null means the default action. Returns a value above
// 32 when the opener was started. Nothing is printed and no child is left to reap.
int ShellExecuteA(QWidget* owner, const char* verb, const char* file, const char* parameters, const char* directory,
                  int showCommand);

// Records the environment as the program was started, less the start-up notification ids
// of its own launch, for the opener: the program's own changes to Qt's variables are not
// the user's, and a browser started with them would be unscaled, unthemed and forced onto
// X11. Called before the program changes its environment.
void rememberLaunchEnvironment();

// Tests replace the desktop call to see what the program asks for; null restores it.
using ShellExecuteFunction = int (*)(QWidget* owner, const char* verb, const char* file, const char* parameters,
                                     const char* directory, int showCommand);
void setShellExecuteFunction(ShellExecuteFunction function);

} // namespace tk
