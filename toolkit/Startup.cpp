#include "toolkit/Startup.h"

#include "toolkit/Accessibility.h"
#include "toolkit/Display.h"
#include "toolkit/Shell.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QStyle>
#include <QStyleFactory>
#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace tk {

namespace {

// While the display is being opened: the program's own stderr, and the pipe that takes
// what the X libraries write to it instead.
int g_realStderr = -1;
int g_heldMessages = -1;
bool g_openingDisplay = false;
// Qt said it could not connect to the display while the application object was built.
bool g_noConnection = false;

void writeLine(const std::string& line)
{
    const int fd = g_realStderr >= 0 ? g_realStderr : STDERR_FILENO;
    const std::string text = "tiveron: " + line + "\n";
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

[[noreturn]] void fail(const std::string& line)
{
    writeLine(line);
    ::_exit(1);
}

// The first line the X libraries wrote while the display was opened (a refusing server
// sends its reason, which libxcb writes straight to stderr), in printable ASCII.
std::string heldBackReason()
{
    std::string reason;
    if (g_heldMessages < 0)
        return reason;
    char buffer[512];
    const ssize_t got = ::read(g_heldMessages, buffer, sizeof buffer);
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

std::string cannotStart()
{
    if (!g_noConnection)
        return "cannot start: the platform plug-in could not be loaded";
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return "cannot start: no X display (DISPLAY is not set)";
    const std::string reason = heldBackReason();
    if (!reason.empty())
        return "cannot start: the X display refused the connection (" + reason + ")";
    return "cannot start: no X display could be reached";
}

void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Qt's xcb plug-in says this when the server has gone, then ends the process with
    // exit(1), or lets Xlib print its own lines first; the program says it once and goes.
    if (message.startsWith(QLatin1String("The X11 connection broke")))
        fail("the connection to the X display was lost");
    if (g_openingDisplay && message.contains(QLatin1String("could not connect to display")))
        g_noConnection = true;
    if (type != QtFatalMsg)
        return;
    if (g_openingDisplay)
        fail(cannotStart());
    fail("stopped: " + message.section(QLatin1Char('\n'), 0, 0).toStdString());
}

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

} // namespace

void prepareProcessEnvironment(const char* platform)
{
    catchBrokenPipes();
    rememberLaunchEnvironment();
    for (const char* name :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_AUTO_SCREEN_SCALE_FACTOR",
          "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI", "QT_STYLE_OVERRIDE", "QT_WIDGETS_RTL",
          "QT_QPA_PLATFORMTHEME", "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_PLUGIN_PATH", "QT_QPA_GENERIC_PLUGINS",
          "QT_FATAL_WARNINGS", "QT_FATAL_CRITICALS", "QT_LOGGING_RULES", "QT_LOGGING_CONF"})
        qunsetenv(name);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_QPA_PLATFORM", platform);
}

void installQuietMessageHandler()
{
    qInstallMessageHandler(quietHandler);
    // The handler must hear Qt's warning about a lost display whatever logging rules the
    // user's Qt configuration sets.
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=true\nqt.qpa.xcb.warning=true"));
}

void holdBackDisplayMessages()
{
    g_openingDisplay = true;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_realStderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (g_realStderr < 0 || ::dup2(fds[1], STDERR_FILENO) < 0) {
        if (g_realStderr >= 0)
            ::close(g_realStderr);
        g_realStderr = -1;
        ::close(fds[0]);
        ::close(fds[1]);
        return;
    }
    ::close(fds[1]);
    g_heldMessages = fds[0];
}

void releaseDisplayMessages()
{
    g_openingDisplay = false;
    if (g_realStderr < 0)
        return;
    ::dup2(g_realStderr, STDERR_FILENO);
    ::close(g_realStderr);
    ::close(g_heldMessages);
    g_realStderr = -1;
    g_heldMessages = -1;
}

void requirePaintableScreen()
{
    if (!choosePaintableVisual())
        fail("cannot start: the screen offers no colour visual of 15 bits or more to paint on");
}

void configureApplication()
{
    QApplication::setQuitOnLastWindowClosed(false);
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
    installAccessibleRoles();
}

} // namespace tk
