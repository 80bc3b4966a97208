// SPDX-License-Identifier: MIT
#include "toolkit/platform/ProcessSetup.h"

#include "toolkit/platform/Display.h"
#include "toolkit/platform/Shell.h"

#include <QByteArray>
#include <QFile>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {

namespace {

// The one set-up of the process, which Qt's message handler, a plain function, reports to.
ProcessSetup* g_setup = nullptr;

// A debug build shows the developer Qt's messages on stderr, as Qt formats them; a release
// build reports nothing but the one line of a program that cannot run.
#ifdef TIVERON_DEBUG_BUILD
constexpr bool showsQtMessages = true;
#else
constexpr bool showsQtMessages = false;
#endif

void onBrokenPipe(int)
{
}

// A write to an X server that has just gone away fails with an error, so that Qt notices
// the lost connection and the program says so, instead of being ended by the broken-pipe
// signal halfway through a drawing. The signal is caught rather than ignored: a caught
// signal goes back to its default in every program the quiz starts, so the desktop's
// opener and the browser get it as usual.
void catchBrokenPipes()
{
    struct sigaction action = {};
    action.sa_handler = onBrokenPipe;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGPIPE, &action, nullptr);
}

void prepareEnvironment(const char* platform)
{
    for (const char* name :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_AUTO_SCREEN_SCALE_FACTOR",
          "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI", "QT_STYLE_OVERRIDE", "QT_WIDGETS_RTL",
          "QT_QPA_PLATFORMTHEME", "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_PLUGIN_PATH", "QT_QPA_GENERIC_PLUGINS",
          "QT_FATAL_WARNINGS", "QT_FATAL_CRITICALS", "QT_LOGGING_RULES", "QT_LOGGING_CONF"})
        qunsetenv(name);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_QPA_PLATFORM", platform);
}

// libdbus's own choice where no address is given: the user's bus, a socket of the user's
// in the runtime folder.
bool userBusExists()
{
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        return false;
    struct stat status = {};
    return ::stat((folder + "/bus").constData(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == ::getuid();
}

// The local machine's id, as libdbus reads it.
QByteArray machineId()
{
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray id = file.read(64).trimmed();
            if (!id.isEmpty())
                return id;
        }
    }
    return {};
}

// The bus that dbus-launch keeps for this X display and user, where one already runs: a
// desktop started without a session bus shares it, a screen reader and its accessibility
// bus included. dbus-launch publishes its address on the owner of an X selection named for
// the user and the machine.
QByteArray displaysSessionBus()
{
    const passwd* user = ::getpwuid(::getuid());
    const QByteArray id = machineId();
    if (!user || id.isEmpty())
        return {};
    return selectionOwnerText("_DBUS_SESSION_BUS_SELECTION_" + QByteArray(user->pw_name) + "_" + id,
                              "_DBUS_SESSION_BUS_ADDRESS")
        .trimmed();
}

// The session bus is settled before Qt's application object exists, because Qt may connect
// to it while the object is being built (its desktop services ask the bus for portals), and
// it keeps the first connection it made for the rest of the run, failed or not.
//
// Where no address is given and the user has no bus of their own, the program joins the
// bus kept for the display. Where there is none either, libdbus would start one (dbus-launch
// --autolaunch and a dbus-daemon) the first time Qt asks for the session bus, and those stay
// running after the program has ended: an address that names no transport makes every
// connection fail at once instead, and Qt is told that no desktop portal can be reached, so
// that it does not leave a call to one waiting for an answer that never comes. True when no
// bus was found.
bool settleSessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || userBusExists())
        return false;
    if (const QByteArray address = displaysSessionBus(); !address.isEmpty()) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        return false;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("QT_NO_XDG_DESKTOP_PORTAL", "1");
    return true;
}

} // namespace

ProcessSetup::ProcessSetup(const char* programName, const char* platform) : m_programName(programName)
{
    m_argv[0] = m_programName.data();
    catchBrokenPipes();
    rememberLaunchEnvironment();
    prepareEnvironment(platform);
    // Without a session bus of its own, the program starts none, nor lets the desktop's
    // opener start one.
    setSessionBusMissing(settleSessionBus());
    g_setup = this;
    qInstallMessageHandler(handleMessage);
    // The handler must hear Qt's warning about a lost display whatever logging rules the
    // user's Qt configuration sets.
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=true\nqt.qpa.xcb.warning=true"));
    holdBackDisplayMessages();
}

ProcessSetup::~ProcessSetup()
{
    releaseDisplayMessages();
    if (g_setup == this)
        g_setup = nullptr;
}

void ProcessSetup::displayOpened()
{
    releaseDisplayMessages();
    if (!choosePaintableVisual())
        fail("cannot start: the screen offers no colour visual of 15 bits or more to paint on");
}

void ProcessSetup::writeLine(const std::string& line) const
{
    writeText(m_programName + ": " + line + "\n");
}

void ProcessSetup::writeText(const std::string& text) const
{
    const int fd = m_realStderr >= 0 ? m_realStderr : STDERR_FILENO;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += std::size_t(written);
    }
}

void ProcessSetup::fail(const std::string& line) const
{
    writeLine(line);
    ::_exit(1);
}

// The first line the X libraries wrote while the display was opened (a refusing server
// sends its reason, which libxcb writes straight to stderr), in printable ASCII.
std::string ProcessSetup::heldBackReason() const
{
    std::string reason;
    if (m_heldMessages < 0)
        return reason;
    char buffer[512];
    const ssize_t got = ::read(m_heldMessages, buffer, sizeof buffer);
    for (ssize_t i = 0; i < got; ++i) {
        const char c = buffer[i];
        if (c == '\n' || c == '\r') {
            if (!reason.empty())
                break;
            continue;
        }
        if (c >= ' ' && c <= '~')
            reason += c;
    }
    while (!reason.empty() && reason.back() == ' ')
        reason.pop_back();
    return reason;
}

std::string ProcessSetup::cannotStart() const
{
    if (!m_noConnection)
        return "cannot start: the platform plug-in could not be loaded";
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        // A Wayland session that offers no X server: the program draws through X only.
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            return "cannot start: this program needs an X display, which a Wayland desktop offers through XWayland "
                   "(DISPLAY is not set)";
        return "cannot start: no X display (DISPLAY is not set)";
    }
    const std::string display = printableDisplayName();
    const std::string reason = heldBackReason();
    if (!reason.empty())
        return "cannot start: the X display " + display + " refused the connection (" + reason + ")";
    return "cannot start: no X display could be reached at " + display;
}

// The display the program tried, as DISPLAY names it, kept to one short printable line.
std::string ProcessSetup::printableDisplayName()
{
    const QByteArray name = qgetenv("DISPLAY");
    std::string printable;
    for (const char c : name) {
        if (printable.size() >= 64) {
            printable += "...";
            break;
        }
        printable += c >= ' ' && c <= '~' ? c : '?';
    }
    return printable;
}

void ProcessSetup::handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    ProcessSetup* setup = g_setup;
    if (!setup) {
        if (type == QtFatalMsg)
            ::_exit(1);
        return;
    }
    // Qt's xcb plug-in says this when the server has gone, then ends the process with
    // exit(1), or lets Xlib print its own lines first; the program says it once and goes.
    if (message.startsWith(QLatin1String("The X11 connection broke")))
        setup->fail("the connection to the X display was lost");
    if (setup->m_openingDisplay && message.contains(QLatin1String("could not connect to display")))
        setup->m_noConnection = true;
    if (type != QtFatalMsg) {
        if (showsQtMessages)
            setup->writeText(qFormatLogMessage(type, context, message).toStdString() + "\n");
        return;
    }
    if (setup->m_openingDisplay)
        setup->fail(setup->cannotStart());
    setup->fail("stopped: " + message.section(QLatin1Char('\n'), 0, 0).toStdString());
}

void ProcessSetup::holdBackDisplayMessages()
{
    m_openingDisplay = true;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_realStderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (m_realStderr < 0 || ::dup2(fds[1], STDERR_FILENO) < 0) {
        if (m_realStderr >= 0)
            ::close(m_realStderr);
        m_realStderr = -1;
        ::close(fds[0]);
        ::close(fds[1]);
        return;
    }
    ::close(fds[1]);
    m_heldMessages = fds[0];
}

void ProcessSetup::releaseDisplayMessages()
{
    m_openingDisplay = false;
    if (m_realStderr < 0)
        return;
    ::dup2(m_realStderr, STDERR_FILENO);
    ::close(m_realStderr);
    ::close(m_heldMessages);
    m_realStderr = -1;
    m_heldMessages = -1;
}

} // namespace tk
