#include "toolkit/platform/FrameExtents.h"

#include <QGuiApplication>
#include <QHash>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace tk {

namespace {

// Frames seen so far, by window flags: windows of one kind share one frame. A kind whose
// question went unanswered is kept with no frame.
QHash<int, QMargins>& knownFrames()
{
    static QHash<int, QMargins> frames;
    return frames;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The window that a property of `window` names, or none.
xcb_window_t windowProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    xcb_window_t named = XCB_WINDOW_NONE;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
        named = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return named;
}

// A window manager is running, and answers frame questions, when the window the root's
// _NET_SUPPORTING_WM_CHECK names still exists and names itself the same way, and the
// root's _NET_SUPPORTED lists _NET_REQUEST_FRAME_EXTENTS. A window manager that died
// leaves the root's properties behind, and a question to it would only be waited for.
bool windowManagerAnswers(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request)
{
    const xcb_atom_t check = internAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t supported = internAtom(connection, "_NET_SUPPORTED");
    if (check == XCB_ATOM_NONE || supported == XCB_ATOM_NONE)
        return false;
    const xcb_window_t wm = windowProperty(connection, root, check);
    if (wm == XCB_WINDOW_NONE || windowProperty(connection, wm, check) != wm)
        return false;
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    bool listed = false;
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count && !listed; ++i)
            listed = atoms[i] == request;
    }
    std::free(reply);
    return listed;
}

bool readFrameExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents, QMargins* margins)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    bool found = false;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // _NET_FRAME_EXTENTS is left, right, top, bottom.
        *margins = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        found = true;
    }
    std::free(reply);
    return found;
}

// A question about a window's frame sent to the window manager, whose answer is read later.
struct FrameQuestion
{
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t extents = XCB_ATOM_NONE;
};

// Questions sent ahead of the window's first showing, by window.
QHash<const QWidget*, FrameQuestion>& openQuestions()
{
    static QHash<const QWidget*, FrameQuestion> questions;
    return questions;
}

// Asks the window manager with _NET_REQUEST_FRAME_EXTENTS what frame it will put around the
// window; the answer comes as a property of the window.
bool sendFrameQuestion(QWidget* window, FrameQuestion* question)
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t* connection = x11->connection();
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    const xcb_atom_t request = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = internAtom(connection, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || !windowManagerAnswers(connection, root, request))
        return false;

    const auto id = static_cast<xcb_window_t>(window->winId());

    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    *question = FrameQuestion{connection, id, extents};
    return true;
}

// Waits a short, bounded time for the window manager's answer.
bool awaitFrameAnswer(const FrameQuestion& question, QMargins* margins)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    while (std::chrono::steady_clock::now() < deadline) {
        if (readFrameExtents(question.connection, question.window, question.extents, margins))
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    return false;
}

bool askWindowManager(QWidget* window, QMargins* margins)
{
    FrameQuestion question = openQuestions().take(window);
    if (question.window != static_cast<xcb_window_t>(window->winId()) && !sendFrameQuestion(window, &question))
        return false;
    return awaitFrameAnswer(question, margins);
}

} // namespace

void askFrameMarginsEarly(QWidget* window)
{
    if (knownFrames().contains(int(window->windowFlags())) || openQuestions().contains(window))
        return;
    FrameQuestion question;
    if (sendFrameQuestion(window, &question))
        openQuestions().insert(window, question);
}

QMargins expectedFrameMargins(QWidget* window)
{
    const int kind = int(window->windowFlags());
    // The window manager gives every window of one kind the same frame, so it is asked
    // once per kind: waiting for its answer would hold up each later window by a few
    // milliseconds before it may appear.
    if (const auto known = knownFrames().constFind(kind); known != knownFrames().cend())
        return *known;
    // A question left unanswered is not asked again for this kind: its windows go without
    // a known frame rather than each wait in vain.
    QMargins margins;
    askWindowManager(window, &margins);
    knownFrames().insert(kind, margins);
    return margins;
}

} // namespace tk
