#include "toolkit/Startup.h"

#include "toolkit/Accessibility.h"
#include "toolkit/Fonts.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace tk {

namespace {

void quietHandler(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type != QtFatalMsg)
        return;
    static const char line[] = "tiveron: cannot start: no display could be opened (is DISPLAY set?)\n";
    const ssize_t written = ::write(STDERR_FILENO, line, sizeof line - 1);
    (void)written;
    ::_exit(1);
}

} // namespace

void prepareProcessEnvironment()
{
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_AUTO_SCREEN_SCALE_FACTOR",
                             "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI", "QT_STYLE_OVERRIDE",
                             "QT_WIDGETS_RTL", "QT_QPA_PLATFORMTHEME"})
        qunsetenv(name);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void installQuietMessageHandler()
{
    qInstallMessageHandler(quietHandler);
}

void configureApplication()
{
    QApplication::setQuitOnLastWindowClosed(false);
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
    installFontSubstitutions();
    installAccessibleRoles();
}

} // namespace tk
