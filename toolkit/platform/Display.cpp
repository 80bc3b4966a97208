// SPDX-License-Identifier: MIT
#include "toolkit/platform/Display.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSurfaceFormat>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace tk {

namespace {

// Zero in either means not set, and the getters then ask the primary screen.
int g_depth = 0;
double g_dpi = 0;

// Palette and grey visuals are refused at any depth; a TrueColor one passes at 16 bits but not at
// 8.
bool canPaintOn(const xcb_visualtype_t& visual, int depth)
{
    return (visual._class == XCB_VISUAL_CLASS_TRUE_COLOR || visual._class == XCB_VISUAL_CLASS_DIRECT_COLOR) &&
           depth >= 15;
}

} // namespace

const xcb_screen_t* defaultScreen(xcb_connection_t* connection)
{
    int number = 0;
    char* host = nullptr;
    int display = 0;
    // A null name makes xcb read DISPLAY, so ":0.1" gives screen 1. The host string is allocated
    // by xcb and has to be freed here.
    if (xcb_parse_display(nullptr, &host, &display, &number))
        std::free(host);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    const xcb_screen_t* first = screens.data;
    for (int i = 0; screens.rem > 0; xcb_screen_next(&screens), ++i) {
        if (i == number)
            return screens.data;
    }
    // A number beyond the server's list falls back to the first screen.
    return first;
}

bool choosePaintableVisual()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Without an X11 connection there is no visual to choose, which counts as success.
    if (!x11 || !x11->connection())
        return true;
    const xcb_screen_t* screen = defaultScreen(x11->connection());
    if (!screen)
        return false;
    int best = 0;
    for (xcb_depth_iterator_t depths = xcb_screen_allowed_depths_iterator(screen); depths.rem > 0;
         xcb_depth_next(&depths)) {
        const int depth = depths.data->depth;
        for (xcb_visualtype_iterator_t visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
             xcb_visualtype_next(&visuals)) {
            // A paintable root visual settles the matter and leaves the default format untouched,
            // even where `best` is already set.
            if (visuals.data->visual_id == screen->root_visual && canPaintOn(*visuals.data, depth))
                return true;
            // 24 bits are preferred to 32, whose alpha channel the windows do not need.
            if (visuals.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && (depth == 24 || (depth == 32 && best != 24)))
                best = depth;
        }
    }
    if (best == 0)
        return false;
    // Qt picks the visual of a new window by its surface format: eight bits a colour
    // (and, on a 32-bit visual, eight of alpha) leave only the deep TrueColor visuals.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(best == 32 ? 8 : 0);
    QSurfaceFormat::setDefaultFormat(format);
    return true;
}

QByteArray selectionOwnerText(const QByteArray& selection, const char* property)
{
    // Qt's connection once Qt has opened the display; before that, a short one of its own.
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* const qtConnection = x11 ? x11->connection() : nullptr;
    xcb_connection_t* const connection = qtConnection ? qtConnection : xcb_connect(nullptr, nullptr);
    const auto done = [&] {
        if (connection != qtConnection)
            xcb_disconnect(connection);
    };
    if (xcb_connection_has_error(connection)) {
        done();
        return {};
    }
    const xcb_intern_atom_cookie_t selectionCookie =
        xcb_intern_atom(connection, 1, static_cast<uint16_t>(selection.size()), selection.constData());
    const xcb_intern_atom_cookie_t propertyCookie =
        xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(property)), property);
    xcb_intern_atom_reply_t* selectionAtom = xcb_intern_atom_reply(connection, selectionCookie, nullptr);
    xcb_intern_atom_reply_t* propertyAtom = xcb_intern_atom_reply(connection, propertyCookie, nullptr);
    QByteArray text;
    if (selectionAtom && propertyAtom && selectionAtom->atom != XCB_ATOM_NONE && propertyAtom->atom != XCB_ATOM_NONE) {
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, selectionAtom->atom), nullptr);
        if (owner && owner->owner != XCB_WINDOW_NONE) {
            // Any type: dbus-launch's address is a string, an XSETTINGS manager's settings are of
            // a type of their own.
            const xcb_get_property_cookie_t cookie =
                xcb_get_property(connection, 0, owner->owner, propertyAtom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 65536);
            xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
            if (reply && reply->format == 8)
                text = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                                  xcb_get_property_value_length(reply));
            std::free(reply);
        }
        std::free(owner);
    }
    std::free(selectionAtom);
    std::free(propertyAtom);
    done();
    return text;
}

int displayDepth()
{
    if (g_depth > 0)
        return g_depth;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 24;
}

void setDisplayDepth(int bitsPerPixel)
{
    g_depth = bitsPerPixel;
}

bool xsettingsInteger(const QByteArray& settings, const QByteArray& name, int* value)
{
    // A byte order, a serial and a count, then each setting: its type, its name (padded to
    // four bytes) and the serial it last changed in, then an integer, a string (its length
    // and its bytes, padded) or a colour of four 16-bit parts.
    const auto size = qsizetype(settings.size());
    const bool bigEndian = size > 0 && settings[0] == 'B';
    const auto card = [&](qsizetype at, int bytes, quint32* out) {
        if (at < 0 || at + bytes > size)
            return false;
        quint32 v = 0;
        for (int i = 0; i < bytes; ++i) {
            const auto byte = quint32(quint8(settings[at + (bigEndian ? i : bytes - 1 - i)]));
            v = (v << 8) | byte;
        }
        *out = v;
        return true;
    };
    const auto padded = [](quint32 length) { return qsizetype(length + 3) / 4 * 4; };
    quint32 count = 0;
    if (!card(8, 4, &count))
        return false;
    qsizetype at = 12;
    for (quint32 i = 0; i < count; ++i) {
        quint32 type = 0;
        quint32 nameLength = 0;
        if (!card(at, 1, &type) || !card(at + 2, 2, &nameLength) || at + 4 + qsizetype(nameLength) > size)
            return false;
        const QByteArray settingName = settings.mid(at + 4, nameLength);
        at += 4 + padded(nameLength) + 4;
        quint32 length = 0;
        switch (type) {
        case 0:
            if (!card(at, 4, &length))
                return false;
            if (settingName == name) {
                *value = qint32(length);
                return true;
            }
            at += 4;
            break;
        case 1:
            if (!card(at, 4, &length))
                return false;
            at += 4 + padded(length);
            break;
        case 2:
            at += 8;
            break;
        default:
            return false;
        }
    }
    return false;
}

namespace {

// What the session's XSETTINGS manager of the program's X screen tells in Xft/DPI, in dots
// per inch; 0 where there is none, or it tells none.
double xsettingsDpi()
{
    int number = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &number))
        std::free(host);
    int dpi = 0;
    if (!xsettingsInteger(selectionOwnerText("_XSETTINGS_S" + QByteArray::number(number), "_XSETTINGS_SETTINGS"),
                          "Xft/DPI", &dpi) ||
        dpi <= 0)
        return 0;
    return dpi / 1024.0;
}

} // namespace

double logicalDpi()
{
    if (g_dpi > 0)
        return g_dpi;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double qtDpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    if (std::abs(qtDpi - 96.0) >= 0.01)
        return qtDpi;
    // Read once: every window is scaled as it is built, all by the same value.
    static const double told = xsettingsDpi();
    return told > 0 ? told : qtDpi;
}

void setLogicalDpi(double dpi)
{
    // Zero or less hands the answer back to the primary screen.
    g_dpi = dpi;
}

QRect desktopRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QRect(0, 0, 640, 480);
    const QRect all = screen->virtualGeometry();
    // Measured from (0, 0) to the far edges, not from the virtual geometry's own corner.
    // QRect::right() is left + width - 1, hence the + 1: screens starting at x = 100 and 800 wide
    // give 899 and a width of 900.
    return QRect(0, 0, all.right() + 1, all.bottom() + 1);
}

QRect primaryScreenRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 640, 480);
}

} // namespace tk
