/*
 * Opens an address by starting xdg-open detached, unless a replacement function is set, which then
 * gets every argument unchanged. The opener runs in the environment that rememberLaunchEnvironment
 * recorded.
 */
#include "toolkit/Shell.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tk {

namespace {

ShellExecuteFunction g_function = nullptr;

// Until a snapshot is recorded, this stands for whatever environment the process has when the
// opener starts.
QProcessEnvironment& launchEnvironment()
{
    static QProcessEnvironment environment(QProcessEnvironment::InheritFromParent);
    return environment;
}

// Callers take a value above 32 as started, so the failure value has to stay at or below it.
constexpr int startedOk = 42;
constexpr int fileNotFound = 2;

int openWithDesktop(const char* verb, const char* file)
{
    if (!file || !*file)
        return fileNotFound;
    const QString action = verb ? QString::fromUtf8(verb) : QStringLiteral("open");
    // A null verb counts as "open"; any other verb is refused without starting anything.
    if (action != QLatin1String("open"))
        return fileNotFound;
    // The opener is started directly with the address as its one argument, never through
    // a shell; its output is discarded, and a detached start leaves no child behind.
    QProcess opener;
    opener.setProgram(QStringLiteral("xdg-open"));
    opener.setArguments({QString::fromUtf8(file)});
    opener.setProcessEnvironment(launchEnvironment());
    opener.setStandardInputFile(QProcess::nullDevice());
    opener.setStandardOutputFile(QProcess::nullDevice());
    opener.setStandardErrorFile(QProcess::nullDevice());
    // Success means only that xdg-open was started, not that the address was opened.
    return opener.startDetached() ? startedOk : fileNotFound;
}

} // namespace

int ShellExecuteA(QWidget* owner, const char* verb, const char* file, const char* parameters, const char* directory,
                  int showCommand)
{
    if (g_function)
        return g_function(owner, verb, file, parameters, directory, showCommand);
    return openWithDesktop(verb, file);
}

void rememberLaunchEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    launchEnvironment() = environment;
}

void setShellExecuteFunction(ShellExecuteFunction function)
{
    g_function = function;
}

} // namespace tk
