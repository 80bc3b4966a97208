// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/windows/Application.h"

// Names the application and creates every window of the program, hidden, in its fixed
// order; the first is the main window.
void createProgramWindows(tk::Application& application);

// The id under which the desktop knows the program (its .desktop file and window class).
inline constexpr char DesktopId[] = "example.orvantel.Tiveron";
