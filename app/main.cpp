#include "app/Startup.h"
#include "toolkit/Startup.h"

#include <QApplication>

int main()
{
    // The program takes no arguments: Qt sees only the program's name, so no option of
    // the command line changes how it looks or where it goes.
    tk::prepareProcessEnvironment("xcb");
    tk::installQuietMessageHandler();
    tk::holdBackDisplayMessages();
    static int qtArgc = 1;
    static char programName[] = "tiveron";
    static char* qtArgv[] = {programName, nullptr};
    QApplication qt(qtArgc, qtArgv);
    tk::releaseDisplayMessages();
    tk::requirePaintableScreen();
    QGuiApplication::setApplicationName(QStringLiteral("tiveron"));
    QGuiApplication::setDesktopFileName(QLatin1String(DesktopId));
    tk::configureApplication();

    tk::Application Application;
    createProgramWindows(Application);
    return Application.Run();
}
