#include "app/Startup.h"
#include "toolkit/Application.h"

int main()
{
    // The program takes no arguments: Qt sees only the program's name, so no option of
    // the command line changes how it looks or where it goes.
    static int qtArgc = 1;
    static char programName[] = "tiveron";
    static char* qtArgv[] = {programName, nullptr};
    tk::Application Application("xcb", qtArgc, qtArgv);
    QGuiApplication::setApplicationName(QStringLiteral("tiveron"));
    QGuiApplication::setDesktopFileName(QLatin1String(DesktopId));

    createProgramWindows(Application);
    return Application.Run();
}
