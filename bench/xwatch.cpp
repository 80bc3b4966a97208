// SPDX-License-Identifier: MIT
// Starts a program on the current X display and watches the X server with the DAMAGE
// extension to time it: from just before the process starts to the last drawing into its
// window once drawing has settled, and, optionally, each step of the quiz: from the click on
// an option (sent with XTEST) to its last drawing, and from the press of "Дальше" to the last
// drawing into the next window, the two spans added up. Prints one line of key=value figures;
// times are in milliseconds, taken when the damage events arrive here (clock resolution
// well under a millisecond).
//
//   xwatch [--caption TEXT] [--next-caption TEXT] [--transitions N] [--about-caption TEXT]
//          [--settle MS] [--choose-settle MS] [--min-colours N] [--exit-click]
//          [--xcounts MODULE] [--callgrind] [--smaps PREFIX] [--images PREFIX] -- PROGRAM [ARGS...]
//
// --about-caption: after the transitions, "О программе" is pressed on the last window and
// the window of that caption timed like a transition; then "OK" closes it.
// Memory is read from the living process in kB, once the last window of the transitions has
// settled (mem_results) and once About has (mem_about): VmHWM and VmRSS from
// /proc/PID/status, then Rss and Pss from /proc/PID/smaps_rollup, as
// hwm/rss/rollup_rss/pss/pss_anon/pss_file. --smaps also keeps the process's whole
// /proc/PID/smaps at each point, as PREFIX-results.smaps and PREFIX-about.smaps.
//
// --xcounts loads the X request counter (xcounts.so) into the program and adds its counts
// for the start-up and for each transition: requests/reply waits/round trips.
// --callgrind is for a PROGRAM that is valgrind's callgrind running the program: the
// profile is dumped once the first window has settled (dump 1, the start-up), its counters
// are zeroed just before each click on an option and dumped once the next window has
// settled after "Дальше" (dump 1 + N for transition N). Everything takes longer under valgrind, so the deadlines
// are longer too.

#include "XCounts.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Watched
{
    bool mapped = false;
    Clock::time_point mappedAt;
    Clock::time_point lastDamage;
    int damagesSinceMap = 0;
};

struct Options
{
    std::string caption;
    std::string nextCaption;
    int transitions = 0;
    std::string aboutCaption;
    int settleMs = 200;
    int chooseSettleMs = 100;
    int minColours = 1;
    bool exitClick = false;
    std::string xcountsModule;
    bool callgrind = false;
    std::string smapsPrefix;
    std::string imagesPrefix;
    std::vector<char*> command;
};

class Watcher
{
public:
    explicit Watcher(xcb_connection_t* connection) : m_connection(connection)
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
        if (!damage || !damage->present) {
            std::fprintf(stderr, "xwatch: the X server has no DAMAGE extension\n");
            std::exit(2);
        }
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, m_root, XCB_CW_EVENT_MASK, &mask);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        m_utf8 = atom("UTF8_STRING");
        m_netWmName = atom("_NET_WM_NAME");
    }

    // Handles events until `done` says so or the deadline passes; false on timeout.
    bool runUntil(const std::function<bool()>& done, Clock::time_point deadline)
    {
        while (!done()) {
            const auto now = Clock::now();
            if (now >= deadline)
                return false;
            if (!pump(std::min<int>(int(millisecondsBetween(now, deadline)) + 1, 20)))
                return false;
        }
        return true;
    }

    // Waits for events up to `timeoutMs` and handles every one that came.
    bool pump(int timeoutMs)
    {
        xcb_flush(m_connection);
        if (!handlePending())
            return false;
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        ::poll(&fd, 1, timeoutMs);
        return handlePending();
    }

    // A mapped window with this caption, mapped after `after`, that is not in `except`.
    xcb_window_t mappedWindow(const std::string& caption, Clock::time_point after, xcb_window_t except)
    {
        for (auto& [window, state] : m_windows) {
            if (window != except && state.mapped && state.mappedAt >= after && title(window) == caption)
                return window;
        }
        return 0;
    }

    // Waits until the window has been drawn into since it was mapped and since `since`, and
    // then not for `settleMs`, with at least `minColours` colours on it; returns the last
    // drawing's time.
    bool waitForSettledPaint(xcb_window_t window, Clock::time_point since, int settleMs, int minColours,
                             Clock::time_point deadline, Clock::time_point* lastDamage)
    {
        for (;;) {
            const bool painted = runUntil(
                [&] {
                    const Watched& w = m_windows[window];
                    return w.mapped && w.damagesSinceMap > 0 && w.lastDamage >= since &&
                           millisecondsBetween(w.lastDamage, Clock::now()) >= settleMs;
                },
                deadline);
            if (!painted)
                return false;
            if (colours(window, minColours) >= minColours) {
                *lastDamage = m_windows[window].lastDamage;
                return true;
            }
            if (!pump(settleMs))
                return false;
        }
    }

    bool isMapped(xcb_window_t window) { return m_windows[window].mapped; }

    // Writes the window's pixels into `path` as a binary PPM, with its place on the screen in a
    // comment; false if it could not.
    bool savePixels(xcb_window_t window, const std::string& path)
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        if (!geometry)
            return false;
        const int width = geometry->width;
        const int height = geometry->height;
        std::free(geometry);
        xcb_get_image_reply_t* image =
            xcb_get_image_reply(m_connection,
                                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, uint16_t(width),
                                              uint16_t(height), ~0u),
                                nullptr);
        // Where the window lies on the screen, written into the file as a comment.
        xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr);
        bool written = false;
        // 32 bits a pixel, blue first, as a 24-bit server gives them.
        if (image && xcb_get_image_data_length(image) == width * height * 4) {
            if (FILE* f = std::fopen(path.c_str(), "wb")) {
                std::fprintf(f, "P6\n# at %d %d\n%d %d\n255\n", at ? at->dst_x : -1, at ? at->dst_y : -1, width,
                             height);
                const uint8_t* pixel = xcb_get_image_data(image);
                for (int i = 0; i < width * height; ++i, pixel += 4) {
                    const uint8_t rgb[] = {pixel[2], pixel[1], pixel[0]};
                    std::fwrite(rgb, 1, 3, f);
                }
                written = std::fclose(f) == 0;
            }
        }
        std::free(image);
        std::free(at);
        return written;
    }

    // A left click at client coordinates of the window, as a person's mouse would send it.
    void click(xcb_window_t window, int x, int y)
    {
        xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, int16_t(x), int16_t(y)), nullptr);
        if (!at)
            return;
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, at->dst_x, at->dst_y, 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        std::free(at);
        xcb_flush(m_connection);
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }

    std::string title(xcb_window_t window)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, m_netWmName, m_utf8, 0, 1024), nullptr);
        std::string result;
        if (reply)
            result.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                          size_t(xcb_get_property_value_length(reply)));
        std::free(reply);
        return result;
    }

    // How many different colours the window shows, counting up to `enough`.
    int colours(xcb_window_t window, int enough)
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        if (!geometry)
            return 0;
        xcb_get_image_reply_t* image =
            xcb_get_image_reply(m_connection,
                                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width,
                                              geometry->height, ~0u),
                                nullptr);
        std::free(geometry);
        if (!image)
            return 0;
        std::set<uint32_t> seen;
        const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
        const int count = xcb_get_image_data_length(image) / 4;
        for (int i = 0; i < count && int(seen.size()) < enough; ++i)
            seen.insert(pixels[i] & 0xffffffu);
        std::free(image);
        return int(seen.size());
    }

    bool handlePending()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            handle(event);
            std::free(event);
        }
        return !xcb_connection_has_error(m_connection);
    }

    void handle(xcb_generic_event_t* event)
    {
        const auto now = Clock::now();
        const uint8_t type = event->response_type & 0x7f;
        if (type == m_damageEvent) {
            const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (auto it = m_windows.find(damage->drawable); it != m_windows.end()) {
                it->second.lastDamage = now;
                if (it->second.mapped)
                    ++it->second.damagesSinceMap;
            }
        } else if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent == m_root && !m_windows.count(created->window)) {
                m_windows[created->window] = Watched{};
                const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(m_connection, created->window, XCB_CW_EVENT_MASK, &mask);
                xcb_damage_create(m_connection, xcb_generate_id(m_connection), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                // A program that makes a window and maps it at once can map it before the
                // watch above is in place, and even draw into it: then the map is seen here,
                // and the drawing taken to be now.
                xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                    m_connection, xcb_get_window_attributes(m_connection, created->window), nullptr);
                if (attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED) {
                    Watched& watched = m_windows[created->window];
                    watched.mapped = true;
                    watched.mappedAt = watched.lastDamage = now;
                    watched.damagesSinceMap = 1;
                }
                std::free(attributes);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (auto it = m_windows.find(mapped->window); it != m_windows.end()) {
                it->second.mapped = true;
                it->second.mappedAt = now;
                it->second.damagesSinceMap = 0;
            }
        } else if (type == XCB_UNMAP_NOTIFY) {
            const auto* unmapped = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
            if (auto it = m_windows.find(unmapped->window); it != m_windows.end())
                it->second.mapped = false;
        }
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
    xcb_atom_t m_utf8 = 0;
    xcb_atom_t m_netWmName = 0;
    std::map<xcb_window_t, Watched> m_windows;
};

Options parse(int argc, char** argv)
{
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string name = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (name == "--caption")
            options.caption = value, ++i;
        else if (name == "--next-caption")
            options.nextCaption = value, ++i;
        else if (name == "--transitions")
            options.transitions = std::atoi(value), ++i;
        else if (name == "--about-caption")
            options.aboutCaption = value, ++i;
        else if (name == "--settle")
            options.settleMs = std::atoi(value), ++i;
        else if (name == "--choose-settle")
            options.chooseSettleMs = std::atoi(value), ++i;
        else if (name == "--xcounts")
            options.xcountsModule = value, ++i;
        else if (name == "--callgrind")
            options.callgrind = true;
        else if (name == "--smaps")
            options.smapsPrefix = value, ++i;
        else if (name == "--images")
            options.imagesPrefix = value, ++i;
        else if (name == "--min-colours")
            options.minColours = std::atoi(value), ++i;
        else if (name == "--exit-click")
            options.exitClick = true;
    }
    for (++i; i < argc; ++i)
        options.command.push_back(argv[i]);
    options.command.push_back(nullptr);
    return options;
}

// The X request counter's counters, in a file of their own shared with the program.
class XCountsFile
{
public:
    struct Snapshot
    {
        uint64_t requests = 0;
        uint64_t replyWaits = 0;
        uint64_t roundTrips = 0;
    };

    XCountsFile()
    {
        const char* folder = std::getenv("TMPDIR");
        m_path = std::string(folder && *folder ? folder : "/tmp") + "/xcounts-XXXXXX";
        const int file = ::mkstemp(m_path.data());
        if (file < 0) {
            m_path.clear();
            return;
        }
        if (::ftruncate(file, sizeof(XCounts)) == 0) {
            void* shared = ::mmap(nullptr, sizeof(XCounts), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
            if (shared != MAP_FAILED)
                m_counts = static_cast<XCounts*>(shared);
        }
        ::close(file);
    }

    ~XCountsFile()
    {
        if (m_counts)
            ::munmap(m_counts, sizeof(XCounts));
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }

    XCountsFile(const XCountsFile&) = delete;
    XCountsFile& operator=(const XCountsFile&) = delete;

    bool usable() const { return m_counts != nullptr; }
    const std::string& path() const { return m_path; }

    Snapshot now() const
    {
        return {m_counts->requests.load(), m_counts->replyWaits.load(), m_counts->roundTrips.load()};
    }

    // What the program sent and waited for between two marks, as requests/waits/round trips.
    static std::string between(const Snapshot& from, const Snapshot& to)
    {
        return std::to_string(to.requests - from.requests) + "/" + std::to_string(to.replyWaits - from.replyWaits) +
               "/" + std::to_string(to.roundTrips - from.roundTrips);
    }

private:
    std::string m_path;
    XCounts* m_counts = nullptr;
};

// The kB figure of the line that starts with `key` in a /proc file of the process.
long procFigure(pid_t child, const char* file, const char* key)
{
    const std::string path = "/proc/" + std::to_string(child) + "/" + file;
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return -1;
    char line[256];
    long value = -1;
    const size_t length = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, length) == 0) {
            value = std::atol(line + length);
            break;
        }
    }
    std::fclose(f);
    return value;
}

// The living process's memory now, in kB: hwm/rss/rollup_rss/pss/pss_anon/pss_file.
std::string memoryNow(pid_t child)
{
    const long figures[] = {
        procFigure(child, "status", "VmHWM:"),          procFigure(child, "status", "VmRSS:"),
        procFigure(child, "smaps_rollup", "Rss:"),      procFigure(child, "smaps_rollup", "Pss:"),
        procFigure(child, "smaps_rollup", "Pss_Anon:"), procFigure(child, "smaps_rollup", "Pss_File:")};
    std::string text;
    for (const long figure : figures)
        text += (text.empty() ? "" : "/") + std::to_string(figure);
    return text;
}

// Keeps a copy of the process's /proc/PID/smaps as PREFIX-point.smaps.
void keepSmaps(pid_t child, const std::string& prefix, const char* point)
{
    if (prefix.empty())
        return;
    FILE* from = std::fopen(("/proc/" + std::to_string(child) + "/smaps").c_str(), "r");
    FILE* to = std::fopen((prefix + "-" + point + ".smaps").c_str(), "w");
    char block[4096];
    size_t length = 0;
    while (from && to && (length = std::fread(block, 1, sizeof block, from)) > 0)
        std::fwrite(block, 1, length, to);
    if (from)
        std::fclose(from);
    if (to)
        std::fclose(to);
}

// Has callgrind in the process `child` dump or zero its counters ("-d", "-z"), and waits
// until it has.
bool callgrindControl(const char* action, pid_t child)
{
    const std::string pid = std::to_string(child);
    const pid_t control = ::fork();
    if (control == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execlp("callgrind_control", "callgrind_control", action, pid.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    return control > 0 && ::waitpid(control, &status, 0) == control && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int finish(pid_t child, bool ok, const std::string& figures, bool waitForExit, int patience)
{
    int status = 0;
    bool ended = false;
    if (waitForExit) {
        const auto deadline = Clock::now() + std::chrono::seconds(5 * patience);
        while (Clock::now() < deadline && !ended) {
            ended = ::wait4(child, &status, WNOHANG, nullptr) == child;
            if (!ended)
                ::usleep(2000);
        }
    }
    if (!ended) {
        ::kill(child, SIGTERM);
        const auto deadline = Clock::now() + std::chrono::seconds(2 * patience);
        while (Clock::now() < deadline && !ended) {
            ended = ::wait4(child, &status, WNOHANG, nullptr) == child;
            if (!ended)
                ::usleep(2000);
        }
        if (!ended) {
            ::kill(child, SIGKILL);
            ::wait4(child, &status, 0, nullptr);
        }
        ended = false;
    }
    const bool cleanExit = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::printf("ok=%d %s exit_clean=%d\n", ok ? 1 : 0, figures.c_str(), cleanExit ? 1 : 0);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    if (options.command.size() < 2 || options.caption.empty()) {
        std::fprintf(stderr, "usage: xwatch --caption TEXT [options] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "xwatch: cannot open the display\n");
        return 2;
    }
    Watcher watcher(connection);
    std::optional<XCountsFile> xcounts;
    if (!options.xcountsModule.empty()) {
        xcounts.emplace();
        if (!xcounts->usable()) {
            std::fprintf(stderr, "xwatch: cannot make the file for the X counts\n");
            return 2;
        }
    }
    // Under valgrind everything takes many times longer.
    const int patience = options.callgrind ? 4 : 1;

    const auto started = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        if (xcounts) {
            const char* preloaded = std::getenv("LD_PRELOAD");
            const std::string preload =
                options.xcountsModule + (preloaded && *preloaded ? std::string(":") + preloaded : std::string());
            ::setenv("LD_PRELOAD", preload.c_str(), 1);
            ::setenv(xCountsFileVariable, xcounts->path().c_str(), 1);
        }
        ::execv(options.command[0], options.command.data());
        ::_exit(127);
    }
    const auto deadline = started + std::chrono::seconds(20 * patience);

    std::string figures = "startup_ms=nan";
    const auto fail = [&] { return finish(child, false, figures, false, patience); };
    xcb_window_t window = 0;
    if (!watcher.runUntil([&] { return (window = watcher.mappedWindow(options.caption, started, 0)) != 0; }, deadline))
        return fail();
    Clock::time_point painted;
    if (!watcher.waitForSettledPaint(window, started, options.settleMs, options.minColours, deadline, &painted))
        return fail();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "startup_ms=%.2f", millisecondsBetween(started, painted));
    figures = buffer;
    // Each window's pixels once drawn, for comparing the programs' pictures: PREFIX-0.ppm
    // for the first window, PREFIX-N.ppm for the window after transition N, PREFIX-about.ppm.
    const auto keepPixels = [&](xcb_window_t shown, const std::string& name) {
        if (!options.imagesPrefix.empty())
            watcher.savePixels(shown, options.imagesPrefix + "-" + name + ".ppm");
    };
    keepPixels(window, "0");
    if (xcounts)
        figures += " x_startup=" + XCountsFile::between({}, xcounts->now());
    if (options.callgrind && !callgrindControl("-d", child))
        return fail();

    std::string steps;
    std::string xsteps;
    for (int step = 0; step < options.transitions; ++step) {
        const auto stepDeadline = Clock::now() + std::chrono::seconds(10 * patience);
        // A step is counted whole, from the click on the first option to the next window
        // drawn: a program may do part of the step as the option is chosen. The pause
        // between the two, while the window waits for the press, is not counted in time.
        if (options.callgrind && !callgrindControl("-z", child))
            return fail();
        const XCountsFile::Snapshot before = xcounts ? xcounts->now() : XCountsFile::Snapshot{};
        const auto choosing = Clock::now();
        watcher.click(window, 256, 248);
        Clock::time_point chosen = choosing;
        watcher.waitForSettledPaint(window, choosing, options.chooseSettleMs, 1, stepDeadline, &chosen);
        const double choosingMs = millisecondsBetween(choosing, chosen);
        const auto pressed = Clock::now();
        watcher.click(window, 612, 484);
        xcb_window_t next = 0;
        const xcb_window_t previous = window;
        const auto failStep = [&] {
            figures += " transitions_ms=" + steps + (step ? "," : "") + "nan";
            return fail();
        };
        if (!watcher.runUntil(
                [&] { return (next = watcher.mappedWindow(options.nextCaption, pressed, previous)) != 0; },
                stepDeadline))
            return failStep();
        if (!watcher.waitForSettledPaint(next, pressed, options.settleMs, options.minColours, stepDeadline, &painted))
            return failStep();
        std::snprintf(buffer, sizeof buffer, "%s%.2f", step ? "," : "",
                      choosingMs + millisecondsBetween(pressed, painted));
        steps += buffer;
        if (xcounts)
            xsteps += (step ? "," : "") + XCountsFile::between(before, xcounts->now());
        if (options.callgrind && !callgrindControl("-d", child))
            return failStep();
        keepPixels(next, std::to_string(step + 1));
        window = next;
    }
    if (options.transitions > 0)
        figures += " transitions_ms=" + steps;
    if (xcounts && options.transitions > 0)
        figures += " x_steps=" + xsteps;
    if (!options.callgrind) {
        figures += " mem_results=" + memoryNow(child);
        keepSmaps(child, options.smapsPrefix, "results");
    }

    if (!options.aboutCaption.empty()) {
        const auto aboutDeadline = Clock::now() + std::chrono::seconds(10 * patience);
        if (options.callgrind && !callgrindControl("-z", child))
            return fail();
        const XCountsFile::Snapshot before = xcounts ? xcounts->now() : XCountsFile::Snapshot{};
        const auto pressed = Clock::now();
        watcher.click(window, 88, 484);
        xcb_window_t about = 0;
        if (!watcher.runUntil([&] { return (about = watcher.mappedWindow(options.aboutCaption, pressed, 0)) != 0; },
                              aboutDeadline))
            return fail();
        if (!watcher.waitForSettledPaint(about, pressed, options.settleMs, options.minColours, aboutDeadline, &painted))
            return fail();
        std::snprintf(buffer, sizeof buffer, " about_ms=%.2f", millisecondsBetween(pressed, painted));
        keepPixels(about, "about");
        figures += buffer;
        if (xcounts)
            figures += " x_about=" + XCountsFile::between(before, xcounts->now());
        if (options.callgrind && !callgrindControl("-d", child))
            return fail();
        if (!options.callgrind) {
            figures += " mem_about=" + memoryNow(child);
            keepSmaps(child, options.smapsPrefix, "about");
        }
        // "OK" closes it again. The last window lies partly under it: only once that has
        // been drawn again is the window manager's frame of About surely gone from above it.
        const auto closing = Clock::now();
        watcher.click(about, 180, 496);
        Clock::time_point redrawn;
        if (watcher.runUntil([&] { return !watcher.isMapped(about); }, aboutDeadline))
            watcher.waitForSettledPaint(window, closing, options.settleMs, 1, aboutDeadline, &redrawn);
    }
    if (options.exitClick)
        watcher.click(window, 189, 484);
    xcb_flush(connection);
    return finish(child, true, figures, options.exitClick, patience);
}
