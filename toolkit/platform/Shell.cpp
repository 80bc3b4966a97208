#include "toolkit/platform/Shell.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tk {

namespace {

OpenAddressFunction g_function = nullptr;

QProcessEnvironment& launchEnvironment()
{
    static QProcessEnvironment environment(QProcessEnvironment::InheritFromParent);
    return environment;
}

constexpr int startedOk = 42;
constexpr int fileNotFound = 2;

bool openWithDesktop(const QString& address)
{
    if (address.isEmpty())
        return false;
    // The opener is started directly with the address as its one argument, never through
    // a shell; its output is discarded, and a detached start leaves no child behind.
    QProcess opener;
    opener.setProgram(QStringLiteral("xdg-open"));
    opener.setArguments({address});
    opener.setProcessEnvironment(launchEnvironment());
    opener.setStandardInputFile(QProcess::nullDevice());
    opener.setStandardOutputFile(QProcess::nullDevice());
    opener.setStandardErrorFile(QProcess::nullDevice());
    return opener.startDetached();
}

} // namespace

bool openAddress(QWidget* owner, const QString& address)
{
    if (g_function)
        return g_function(owner, address);
    return openWithDesktop(address);
}

int ShellExecuteA(QWidget* owner, const char* verb, const char* file, const char*, const char*, int)
{
    if (!file || !*file)
        return fileNotFound;
    if (verb && QLatin1String(verb) != QLatin1String("open"))
        return fileNotFound;
    return openAddress(owner, QString::fromUtf8(file)) ? startedOk : fileNotFound;
}

void rememberLaunchEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    launchEnvironment() = environment;
}

void setOpenAddressFunction(OpenAddressFunction function)
{
    g_function = function;
}

} // namespace tk
