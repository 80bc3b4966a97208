// SPDX-License-Identifier: MIT
#include "toolkit/platform/FrameExtents.h"

#include "toolkit/platform/Display.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tk {

namespace {

// How long a window waits, at most, for the window manager to answer about its frame.
constexpr std::chrono::milliseconds answerTime(250);

// What the program knows of the frame of one kind of window.
struct KnownFrame
{
    QMargins margins;
    // The window manager was asked and did not answer in time: the kind is not asked again,
    // whichever window manager comes, so that no window of it waits a second time.
    bool waitedInVain = false;
    // A window of the kind has been framed with this frame: it is the frame, whatever the
    // window manager answered before. Four zeros are no frame: some window managers answer
    // them before the map and give a frame after it.
    bool framed = false;
};

// Frames seen so far, by window flags: windows of one kind share one frame.
QHash<int, KnownFrame>& knownFrames()
{
    static QHash<int, KnownFrame> frames;
    return frames;
}

// What the window manager's framing has taught beyond one kind. An answer before the map is
// only the window manager's word: some answer four zeros (mutter 48, whose frames another
// process draws), some a frame the window does not get (fluxbox 1.3.7 counts the handle that
// it gives only windows that can be resized), some nothing (kwin, fluxbox 1.3.5). Once a
// window has been framed otherwise than it was told, the answers are not asked for again,
// and a kind not framed yet expects the frame the last window framed got: window managers
// frame the program's windows alike, and a wrong guess costs no more than a wrong answer.
struct FramingLessons
{
    bool answersMisled = false;
    QMargins lastFramed;
};

FramingLessons& framingLessons()
{
    static FramingLessons lessons;
    return lessons;
}

// Windows whose question was sent ahead of their first showing.
QHash<const QWidget*, xcb_window_t>& openQuestions()
{
    static QHash<const QWidget*, xcb_window_t> questions;
    return questions;
}

// The program's questions to the window manager about frames. The first window's question
// goes over Qt's connection, as start-up needs no more. From the first wait for an answer,
// or from the second window placed, a connection of the program's own to the X display
// carries them: the events it selects come to it rather than into Qt's event queue, so
// that the program can wait for one answer by polling the connection, and can tell when
// the window manager it asked has gone (its check window is destroyed) or a new one has
// come (the root names another check window), without asking the server each time a
// window is placed.
class WindowManagerLink
{
public:
    // The link to the display Qt opened, made on first use; null off X11.
    static WindowManagerLink* get();

    ~WindowManagerLink()
    {
        if (m_events)
            xcb_disconnect(m_events);
    }
    WindowManagerLink(const WindowManagerLink&) = delete;
    WindowManagerLink& operator=(const WindowManagerLink&) = delete;

    // True once after the window manager has gone or another has come since the last look.
    bool windowManagerChanged();
    // Sends the question about `window`'s frame, if a window manager is there to answer it.
    bool ask(xcb_window_t window);
    // Waits a bounded time for the answer to the question about `window`.
    bool awaitAnswer(xcb_window_t window, QMargins* margins);
    // The frame the window manager has published for `window`, if any.
    bool readFrameExtents(xcb_window_t window, QMargins* margins);
    xcb_window_t root() const { return m_root; }
    xcb_atom_t extentsAtom() const { return m_extents; }

private:
    explicit WindowManagerLink(xcb_connection_t* connection, xcb_window_t root);
    xcb_connection_t* connection() const { return m_events ? m_events : m_qt; }
    bool openOwnConnection();
    bool windowManagerAnswers();
    void handle(const xcb_generic_event_t* event);
    void handlePendingEvents();
    void selectEvents(xcb_window_t window, uint32_t mask);
    xcb_window_t windowProperty(xcb_window_t window, xcb_atom_t property);
    void findWindowManager();
    bool supportsFrameQuestions();

    xcb_connection_t* m_qt;
    // The program's own connection, once opened; null before, or where it could not be.
    xcb_connection_t* m_events = nullptr;
    bool m_ownConnectionTried = false;
    bool m_placedBefore = false;
    xcb_window_t m_root;
    xcb_atom_t m_check = XCB_ATOM_NONE;
    xcb_atom_t m_supported = XCB_ATOM_NONE;
    xcb_atom_t m_request = XCB_ATOM_NONE;
    xcb_atom_t m_extents = XCB_ATOM_NONE;
    // The check window of the window manager that runs, watched for its end; none while no
    // window manager is known. While none is known, or the one known does not answer frame
    // questions, the root's properties are watched for one that comes or starts answering.
    xcb_window_t m_windowManager = XCB_WINDOW_NONE;
    bool m_answers = false;
    bool m_watchingRoot = false;
    bool m_changed = false;
    // The window whose answer is awaited, and whether it has come.
    xcb_window_t m_awaited = XCB_WINDOW_NONE;
    bool m_answered = false;
};

WindowManagerLink* WindowManagerLink::get()
{
    static std::unique_ptr<WindowManagerLink> link;
    static bool tried = false;
    if (tried)
        return link.get();
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    tried = true;
    // The screen Qt shows the windows on: its root is the one whose window manager frames
    // them.
    xcb_connection_t* connection = x11->connection();
    link.reset(new WindowManagerLink(connection, defaultScreen(connection)->root));
    return link.get();
}

bool WindowManagerLink::openOwnConnection()
{
    if (m_events || m_ownConnectionTried)
        return m_events != nullptr;
    m_ownConnectionTried = true;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    m_events = connection;
    // The window manager is looked for again on this connection, which then watches it: one
    // that went or came since the last look is a change.
    const xcb_window_t before = m_windowManager;
    m_windowManager = XCB_WINDOW_NONE;
    windowManagerAnswers();
    if (m_windowManager != before)
        m_changed = true;
    return true;
}

WindowManagerLink::WindowManagerLink(xcb_connection_t* connection, xcb_window_t root) : m_qt(connection), m_root(root)
{
    const char* names[] = {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS",
                           "_NET_FRAME_EXTENTS"};
    xcb_atom_t* atoms[] = {&m_check, &m_supported, &m_request, &m_extents};
    xcb_intern_atom_cookie_t cookies[4];
    for (int i = 0; i < 4; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    for (int i = 0; i < 4; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        if (reply)
            *atoms[i] = reply->atom;
        std::free(reply);
    }
}

void WindowManagerLink::selectEvents(xcb_window_t window, uint32_t mask)
{
    // The mask is the own connection's: what Qt's connection selects stays as it is.
    if (m_events)
        xcb_change_window_attributes(m_events, window, XCB_CW_EVENT_MASK, &mask);
}

xcb_window_t WindowManagerLink::windowProperty(xcb_window_t window, xcb_atom_t property)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection(), 0, window, property, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection(), cookie, nullptr);
    xcb_window_t named = XCB_WINDOW_NONE;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
        named = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return named;
}

bool WindowManagerLink::supportsFrameQuestions()
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection(), 0, m_root, m_supported, XCB_ATOM_ATOM, 0, 4096);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection(), cookie, nullptr);
    bool listed = false;
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count && !listed; ++i)
            listed = atoms[i] == m_request;
    }
    std::free(reply);
    return listed;
}

// A window manager is running when the window the root's _NET_SUPPORTING_WM_CHECK names
// still exists and names itself the same way; it answers frame questions when the root's
// _NET_SUPPORTED lists _NET_REQUEST_FRAME_EXTENTS. A window manager that died leaves the
// root's properties behind, and a question to it would only be waited for.
bool WindowManagerLink::windowManagerAnswers()
{
    handlePendingEvents();
    if (m_windowManager == XCB_WINDOW_NONE)
        findWindowManager();
    return m_windowManager != XCB_WINDOW_NONE && m_answers;
}

// Once one is found, its end is watched; the root's properties are watched until one is found
// that answers.
void WindowManagerLink::findWindowManager()
{
    if (m_check == XCB_ATOM_NONE || xcb_connection_has_error(connection()))
        return;
    if (!m_watchingRoot && m_events) {
        selectEvents(m_root, XCB_EVENT_MASK_PROPERTY_CHANGE);
        m_watchingRoot = true;
    }
    const xcb_window_t named = windowProperty(m_root, m_check);
    if (named == XCB_WINDOW_NONE)
        return;
    // Watched before it is looked at: a window manager that ends after the look is seen to.
    selectEvents(named, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    if (windowProperty(named, m_check) != named) {
        selectEvents(named, 0);
        return;
    }
    m_windowManager = named;
    m_answers = supportsFrameQuestions();
    if (m_answers) {
        selectEvents(m_root, 0);
        m_watchingRoot = false;
    }
    handlePendingEvents();
}

void WindowManagerLink::handle(const xcb_generic_event_t* event)
{
    switch (event->response_type & 0x7f) {
    case XCB_DESTROY_NOTIFY: {
        const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (destroyed->window == m_windowManager && m_windowManager != XCB_WINDOW_NONE) {
            m_windowManager = XCB_WINDOW_NONE;
            m_changed = true;
        }
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        // A window manager that comes names its check window and lists what it offers,
        // in either order: it is looked for again.
        if (changed->window == m_root && (changed->atom == m_check || changed->atom == m_supported) && m_watchingRoot) {
            m_windowManager = XCB_WINDOW_NONE;
            m_changed = true;
        } else if (changed->window == m_awaited && changed->atom == m_extents)
            m_answered = true;
        break;
    }
    default:
        break;
    }
}

void WindowManagerLink::handlePendingEvents()
{
    if (!m_events)
        return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection())) {
        handle(event);
        std::free(event);
    }
}

bool WindowManagerLink::windowManagerChanged()
{
    // The first window placed was asked about a moment ago; later ones are watched for.
    if (!m_events && !m_placedBefore) {
        m_placedBefore = true;
        return false;
    }
    openOwnConnection();
    handlePendingEvents();
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}

bool WindowManagerLink::ask(xcb_window_t window)
{
    if (m_request == XCB_ATOM_NONE || m_extents == XCB_ATOM_NONE || !windowManagerAnswers())
        return false;
    // The answer comes as a property of the window: its change is heard on this connection.
    selectEvents(window, XCB_EVENT_MASK_PROPERTY_CHANGE);
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = m_request;
    xcb_send_event(connection(), 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection());
    return true;
}

bool WindowManagerLink::readFrameExtents(xcb_window_t window, QMargins* margins)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection(), 0, window, m_extents, XCB_ATOM_CARDINAL, 0, 4);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection(), cookie, nullptr);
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

// The answer is read once: it may have come already, for a question sent early. Otherwise
// the connection is polled until the window's frame property changes, the window manager
// goes, or the time is up.
bool WindowManagerLink::awaitAnswer(xcb_window_t window, QMargins* margins)
{
    m_awaited = window;
    m_answered = false;
    bool found = readFrameExtents(window, margins);
    // Waiting needs the own connection, which hears the property change; the property is
    // read again once it listens, as the answer may have come in between.
    if (!found && !m_events) {
        if (!openOwnConnection())
            return false;
        selectEvents(window, XCB_EVENT_MASK_PROPERTY_CHANGE);
        found = readFrameExtents(window, margins);
    }
    const auto deadline = std::chrono::steady_clock::now() + answerTime;
    while (!found) {
        handlePendingEvents();
        if (m_answered) {
            m_answered = false;
            found = readFrameExtents(window, margins);
            continue;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (m_windowManager == XCB_WINDOW_NONE || left.count() <= 0 || xcb_connection_has_error(connection()))
            break;
        pollfd readable = {xcb_get_file_descriptor(connection()), POLLIN, 0};
        if (::poll(&readable, 1, int(left.count()) + 1) == 0)
            break;
    }
    m_awaited = XCB_WINDOW_NONE;
    selectEvents(window, 0);
    xcb_flush(connection());
    return found;
}

} // namespace

void askFrameMarginsEarly(QWidget* window)
{
    if (knownFrames().contains(int(window->windowFlags())) || openQuestions().contains(window))
        return;
    WindowManagerLink* link = WindowManagerLink::get();
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (link && link->ask(id))
        openQuestions().insert(window, id);
}

namespace {

// A window manager that has gone took its frames with it, and one that has come will give
// its own: every kind that had an answer, or found none to ask, is asked again once.
void forgetFramesOfOtherWindowManagers()
{
    openQuestions().clear();
    framingLessons() = FramingLessons();
    for (auto known = knownFrames().begin(); known != knownFrames().end();) {
        if (known->waitedInVain) {
            known->margins = QMargins();
            known->framed = false;
            ++known;
        } else {
            known = knownFrames().erase(known);
        }
    }
}

} // namespace

QMargins expectedFrameMargins(QWidget* window)
{
    WindowManagerLink* link = WindowManagerLink::get();
    if (link && link->windowManagerChanged())
        forgetFramesOfOtherWindowManagers();
    const int kind = int(window->windowFlags());
    // The window manager gives every window of one kind the same frame, so it is asked
    // once per kind: waiting for its answer would hold up each later window by a few
    // milliseconds before it may appear.
    if (const auto known = knownFrames().constFind(kind); known != knownFrames().cend())
        return known->margins;
    KnownFrame frame;
    const FramingLessons& lessons = framingLessons();
    if (lessons.answersMisled) {
        // A question sent early is left unanswered: nothing waits for it.
        openQuestions().remove(window);
        frame.margins = lessons.lastFramed;
    } else if (link) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        const bool asked = openQuestions().take(window) == id || link->ask(id);
        frame.waitedInVain = asked && !link->awaitAnswer(id, &frame.margins);
        // A window manager that went while the window waited did not leave it waiting in
        // vain: the kind is asked again, of the next window manager.
        if (frame.waitedInVain && link->windowManagerChanged()) {
            forgetFramesOfOtherWindowManagers();
            return QMargins();
        }
    }
    knownFrames().insert(kind, frame);
    return frame.margins;
}

namespace {

// A window followed until the window manager has framed it.
struct FollowedWindow
{
    QPointer<QWidget> window;
    int kind = 0;
    QMargins placedFor;
    std::function<void(const QMargins&)> reframed;
    bool mapped = false;
    bool reparented = false;
    // The window manager has set the frame since it began to frame the window: what it
    // answered before the map may stand on the window until then.
    bool toldSinceFraming = false;
};

// Sees, among the events of Qt's connection, those of the followed windows: their map,
// their reparenting into the window manager's frame and the changes of their
// _NET_FRAME_EXTENTS, which Qt's windows select already.
class FrameFollower : public QAbstractNativeEventFilter
{
public:
    // The follower of the display Qt opened, installed on first use; null off X11.
    static FrameFollower* get();

    void follow(xcb_window_t id, FollowedWindow followed) { m_followed.insert(id, std::move(followed)); }
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    explicit FrameFollower(WindowManagerLink* link) : m_link(link) {}
    void look(xcb_window_t id);

    WindowManagerLink* m_link;
    QHash<xcb_window_t, FollowedWindow> m_followed;
};

FrameFollower* FrameFollower::get()
{
    static std::unique_ptr<FrameFollower> follower;
    if (!follower) {
        WindowManagerLink* link = WindowManagerLink::get();
        if (!link)
            return nullptr;
        follower.reset(new FrameFollower(link));
        qApp->installNativeEventFilter(follower.get());
    }
    return follower.get();
}

bool FrameFollower::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (m_followed.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_MAP_NOTIFY: {
        const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        if (auto followed = m_followed.find(mapped->window); followed != m_followed.end()) {
            followed->mapped = true;
            look(mapped->window);
        }
        break;
    }
    case XCB_REPARENT_NOTIFY: {
        const auto* reparented = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
        if (auto followed = m_followed.find(reparented->window); followed != m_followed.end()) {
            followed->reparented = reparented->parent != m_link->root();
            look(reparented->window);
        }
        break;
    }
    case XCB_UNMAP_NOTIFY:
        m_followed.remove(reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window);
        break;
    case XCB_PROPERTY_NOTIFY: {
        const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (auto followed = m_followed.find(changed->window);
            changed->atom == m_link->extentsAtom() && followed != m_followed.end()) {
            followed->toldSinceFraming |= followed->mapped || followed->reparented;
            look(changed->window);
        }
        break;
    }
    default:
        break;
    }
    return false;
}

// A window mapped in the window manager's frame has the frame the window manager gives it
// once it publishes one: from then on every window of its kind is placed for it. What the
// window manager answered before the map stays on the window until it sets the frame it
// gives, and four zeros may be told before the real frame, so the window is followed until
// it has a frame, or is hidden.
void FrameFollower::look(xcb_window_t id)
{
    const auto followed = m_followed.find(id);
    QMargins framed;
    if (!followed->mapped || !followed->reparented || !m_link->readFrameExtents(id, &framed))
        return;
    if (framed == followed->placedFor && !followed->toldSinceFraming)
        return;
    KnownFrame& known = knownFrames()[followed->kind];
    if (!framed.isNull()) {
        FramingLessons& lessons = framingLessons();
        if (!known.framed && framed != followed->placedFor)
            lessons.answersMisled = true;
        lessons.lastFramed = framed;
    }
    known.margins = framed;
    known.framed = !framed.isNull();
    std::function<void(const QMargins&)> reframed;
    if (framed != followed->placedFor && followed->window) {
        followed->placedFor = framed;
        reframed = followed->reframed;
    }
    if (!framed.isNull())
        m_followed.erase(followed);
    if (reframed)
        reframed(framed);
}

} // namespace

void followFrame(QWidget* window, const QMargins& placedFor, std::function<void(const QMargins&)> reframed)
{
    // Placed for the frame a window of its kind was framed with: nothing to follow. The first
    // window of a kind is followed whatever the window manager answered for it.
    const int kind = int(window->windowFlags());
    if (const auto known = knownFrames().constFind(kind);
        known != knownFrames().cend() && known->framed && known->margins == placedFor)
        return;
    FrameFollower* follower = FrameFollower::get();
    if (!follower)
        return;
    FollowedWindow followed;
    followed.window = window;
    followed.kind = kind;
    followed.placedFor = placedFor;
    followed.reframed = std::move(reframed);
    follower->follow(static_cast<xcb_window_t>(window->winId()), std::move(followed));
}

} // namespace tk
