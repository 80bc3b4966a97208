// SPDX-License-Identifier: MIT
#include "app/Startup.h"
#include "toolkit/windows/Application.h"

// Constructs the application before its windows, and returns Run()'s result as the exit status.
int main()
{
    tk::Application Application("tiveron", "xcb");
    QGuiApplication::setDesktopFileName(QLatin1String(DesktopId));

    createProgramWindows(Application);
    return Application.Run();
}
