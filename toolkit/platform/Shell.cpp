// SPDX-License-Identifier: MIT
#include "toolkit/platform/Shell.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace tk {

namespace {

OpenAddressFunction g_function = nullptr;

// The environment as the program was started: its entries ("NAME=value") as the bytes they
// came in, copied as they stand, for start-up; read by name only when the opener starts.
std::vector<std::string>& launchEntries()
{
    static std::vector<std::string> entries;
    return entries;
}

bool g_sessionBusMissing = false;

using Variables = std::map<std::string, std::string>;

void addVariable(Variables& variables, const char* entry)
{
    const char* equals = std::strchr(entry, '=');
    if (equals && equals != entry)
        variables.emplace(std::string(entry, std::size_t(equals - entry)), std::string(equals + 1));
}

Variables currentEnvironment()
{
    Variables variables;
    for (char** entry = environ; entry && *entry; ++entry)
        addVariable(variables, *entry);
    return variables;
}

Variables launchEnvironment()
{
    Variables variables;
    for (const std::string& entry : launchEntries())
        addVariable(variables, entry.c_str());
    return variables;
}

bool startsWith(const char* entry, const char* prefix)
{
    return std::strncmp(entry, prefix, std::strlen(prefix)) == 0;
}

QString fromBytes(const std::string& bytes)
{
    return QString::fromLocal8Bit(bytes.data(), qsizetype(bytes.size()));
}

bool openWithDesktop(const QString& address)
{
    if (address.isEmpty())
        return false;
    // The opener is started directly with the address as its one argument, never through
    // a shell; its output is discarded, and a detached start leaves no child behind.
    QProcess opener;
    opener.setProgram(QStringLiteral("xdg-open"));
    opener.setArguments({address});
    opener.setProcessEnvironment(openerEnvironment());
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
        return shellNothingOpened;
    if (verb && QLatin1String(verb) != QLatin1String("open"))
        return shellNothingOpened;
    return openAddress(owner, QString::fromUtf8(file)) ? shellOpenerStarted : shellNothingOpened;
}

void rememberLaunchEnvironment()
{
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) {
        if (!startsWith(*entry, "DESKTOP_STARTUP_ID=") && !startsWith(*entry, "XDG_ACTIVATION_TOKEN="))
            entries.emplace_back(*entry);
    }
    launchEntries() = std::move(entries);
}

void setSessionBusMissing(bool missing)
{
    g_sessionBusMissing = missing;
}

QProcessEnvironment openerEnvironment()
{
    // Built from the program's own environment, which keeps every value's bytes as they are
    // whatever their encoding, and put back to the launch environment where the program has
    // changed its own since.
    const Variables launch = launchEnvironment();
    const Variables current = currentEnvironment();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : current) {
        if (!launch.contains(name))
            environment.remove(fromBytes(name));
    }
    for (const auto& [name, value] : launch) {
        const auto found = current.find(name);
        if (found == current.end() || found->second != value)
            environment.insert(fromBytes(name), fromBytes(value));
    }
    // The opener asks the session bus which desktop runs, and the browser may ask it too;
    // where there is none, their D-Bus libraries would start one for the display, which
    // outlives them all. An address that names no transport makes them do without. The
    // display's own bus, which the program joins, they find as the program did.
    const auto address = launch.find("DBUS_SESSION_BUS_ADDRESS");
    if (g_sessionBusMissing && (address == launch.end() || address->second.empty()))
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    return environment;
}

void setOpenAddressFunction(OpenAddressFunction function)
{
    g_function = function;
}

} // namespace tk
