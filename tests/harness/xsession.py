# SPDX-License-Identifier: MIT
"""A private X server with a window manager and a session bus, and small helpers to look at
and drive its windows: X properties, events and pixels are read over an X connection of its
own (python3-xlib), pixels handed on as images (python3-pil)."""

import io
import os
import select
import shutil
import signal
import sys
import subprocess
import tempfile
import time

try:
    from PIL import Image
    from Xlib import X, Xatom, Xutil, display, error as xerror
    from Xlib.protocol import event as xevent
    from Xlib.ext import damage
except ImportError:  # named by missing_tools()
    Image = X = Xatom = None

MODULES = {"python3-xlib": "Xlib", "python3-pil": "PIL"}

# What a window manager needs in its environment beyond the session's, by its command. kwin
# without compositing, which only costs time on a virtual framebuffer.
WINDOW_MANAGER_ENV = {"kwin_x11": {"QT_QPA_PLATFORM": "xcb", "KWIN_COMPOSE": "N"}}
# Files a window manager reads from the session's home, by its command. fluxbox's default
# style has fbsetbg set the wallpaper; where the setter it finds fails (ImageMagick's display
# does on a virtual framebuffer), fbsetbg says so in an xmessage window, which takes the
# activation from the program's window and outlives the window manager.
WINDOW_MANAGER_FILES = {"fluxbox": {".fluxbox/overlay": "background: none\n"}}


def missing_modules():
    """The packages of the Python modules the X session needs that cannot be imported."""
    missing = []
    for package, module in MODULES.items():
        try:
            __import__(module)
        except ImportError:
            missing.append(package)
    return missing


def missing_tools(*commands):
    """What of the X tests' tools, and of `commands`, is not installed."""
    base = ("Xvfb", "openbox", "xdotool", "xprop", "import", "dbus-run-session")
    return [t for t in base + commands if shutil.which(t) is None] + missing_modules()


def skip_unless_installed(*commands):
    """Ends a test program as skipped (status 77, which ctest reads as "skipped"), saying what
    is missing, where the X tests' tools or one of `commands` is not installed."""
    missing = missing_tools(*commands)
    if missing:
        print("skipped: missing " + ", ".join(missing))
        sys.exit(77)


def build_setting(path, name):
    """The setting `name` of the CMake build that holds `path` (a build folder or a program in it)."""
    folder = os.path.abspath(path)
    while True:
        cache = os.path.join(folder, "CMakeCache.txt")
        if os.path.isfile(cache):
            with open(cache, encoding="utf-8") as f:
                for line in f:
                    if line.startswith(name + ":"):
                        return line.split("=", 1)[1].rstrip("\n")
            raise LookupError(f"{cache} holds no {name}")
        parent = os.path.dirname(folder)
        if parent == folder:
            raise LookupError(f"{path} is not inside a CMake build")
        folder = parent


def build_site_address(path):
    """The SITE_ADDRESS of the CMake build that holds `path`."""
    return build_setting(path, "SITE_ADDRESS")


def is_debug_build(path):
    """Whether `path` is a program of a Debug build, which writes Qt's messages to stderr. A
    program outside a build (an installed one) is a release build."""
    try:
        return build_setting(path, "CMAKE_BUILD_TYPE") == "Debug"
    except LookupError:
        return False


def decoded(path):
    """The picture as libjpeg decodes it with the floating-point inverse DCT, as an RGB image."""
    out = subprocess.run(["djpeg", "-dct", "float", "-ppm", path], stdout=subprocess.PIPE, check=True).stdout
    return Image.open(io.BytesIO(out)).convert("RGB")


class _Watched:
    """What the events have said of one top-level window: the box its drawing has covered since
    it was last mapped, the size of the window, when it was last drawn into, where it is on the
    screen, whether a window manager has put it into a frame, and how often it has moved since
    it was last unmapped, mapped or framed."""

    def __init__(self, place):
        self.box, self.size, self.last_drawn = None, (0, 0), None
        self.place, self.framed, self.moves = place, False, 0


class XSession:
    def __init__(self, width=1280, height=1024, dpi=None, depth=24, server_args=(), monitors=None):
        """`monitors`: (x, y, w, h) rectangles of the desktop, the first one primary; by
        default the whole screen is one monitor. A session that cannot be set up ends what it
        has started before it says why."""
        missing = missing_modules()
        if missing:
            raise RuntimeError("an X session of the tests needs " + " and ".join(missing) + ", not installed")
        self.width, self.height = width, height
        self.wm = self.bus = None
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x{depth}", "-noreset", "-nolisten",
             "tcp", *server_args],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_fd, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_fd)
        try:
            self._set_up(number, dpi, monitors)
        except BaseException:
            self._abandon()
            raise

    def _set_up(self, number, dpi, monitors):
        self.display = ":" + number.decode().strip()
        self._connect()
        self.home = tempfile.mkdtemp(prefix="tiveron-home-")
        self.env = dict(os.environ, DISPLAY=self.display, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"))
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "BROWSER"):
            self.env.pop(name, None)
        self.bus, self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus()
        for number, (x, y, w, h) in enumerate(monitors or []):
            name = ("*" if number == 0 else "") + f"monitor{number}"
            subprocess.run(["xrandr", "--setmonitor", name, f"{w}/{w * 254 // 960}x{h}/{h * 254 // 960}+{x}+{y}", "none"],
                           env=self.env, stdout=subprocess.DEVNULL, check=True)
        if dpi:
            subprocess.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {dpi}\n".encode(), env=self.env, check=True)
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self.x is not None:
            self.wait_for(lambda: self._root_has("_NET_SUPPORTING_WM_CHECK"), 10, "window manager")
            self._wait_for_frame_answers()

    def _abandon(self):
        """Ends the window manager, the session bus and the X server of a session that could
        not be set up."""
        if self.bus is not None:
            self.bus.stdin.close()  # dbus-run-session then stops its bus
        for process in (self.wm, self.bus, self.xvfb):
            if process is not None:
                if process is not self.bus:
                    process.kill()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def window_manager_check(self):
        """The window the root's _NET_SUPPORTING_WM_CHECK names, if that window still exists."""
        out = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"])
        if "window id #" not in out:
            return None
        check = out.rsplit("#", 1)[1].strip()
        return check if "window id #" in self.run(["xprop", "-id", check, "_NET_SUPPORTING_WM_CHECK"]) else None

    def replace_window_manager(self, command):
        """Ends the running window manager and starts `command` (a list) instead, or none, and
        waits until the new one frames windows."""
        self.wm.kill()
        self.wm.wait()
        self.wait_for(lambda: self.window_manager_check() is None, 10, "the window manager to go")
        if command:
            env = dict(self.env, **WINDOW_MANAGER_ENV.get(command[0], {}))
            for name, text in WINDOW_MANAGER_FILES.get(command[0], {}).items():
                path = os.path.join(self.home, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as f:
                    f.write(text)
            self.wm = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.wait_for(self.window_manager_check, 20, f"window manager {command[0]}")
            self._wait_for_framing(f"window manager {command[0]} to frame a window")

    def window_manager_ready(self, env=None):
        """Whether the window manager has announced that it answers frame questions."""
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTED"], env=env or self.env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True).stdout
        return "_NET_REQUEST_FRAME_EXTENTS" in out

    def _start_session_bus(self):
        """A session bus of this session's own, kept by dbus-run-session for as long as its
        placeholder child reads its input. Without one, a program on the display that asks for
        the session bus has libdbus start one for the display (dbus-launch and a dbus-daemon),
        and those outlive the test."""
        bus = subprocess.Popen(["dbus-run-session", "--", "sh", "-c", 'echo "$DBUS_SESSION_BUS_ADDRESS"; exec cat'],
                               env=self.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            bus.wait(5)
            raise AssertionError(f"dbus-run-session gave no bus address (status {bus.returncode})")
        return bus, address

    def close(self):
        try:
            if self.x is not None:
                self.x.close()
        except Exception:  # noqa: BLE001 - the server may be gone already, as some tests make it
            pass
        for process in (self.wm, self.xvfb):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
        self._close_session_bus()
        self._end_leftovers(3)

    def _end_leftovers(self, seconds):
        """Ends whatever of the session's is still running `seconds` after it closed, removes
        its home, and fails if anything was left."""
        leftovers = self.wait_for_leftovers_to_end(seconds)
        for pid, _ in leftovers:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        shutil.rmtree(self.home, ignore_errors=True)
        if leftovers:
            raise AssertionError("left running after the session: " + ", ".join(f"{name} ({pid})" for pid, name in leftovers))

    def _close_session_bus(self):
        # The placeholder ends at the end of its input, and dbus-run-session then stops the bus.
        self.bus.stdin.close()
        try:
            self.bus.wait(5)
        except subprocess.TimeoutExpired:
            self.bus.kill()
            self.bus.wait()
        self.bus.stdout.close()

    def leftovers(self):
        """Running processes that carry this session's home in their environment: whatever
        the session started, and whatever those started in turn."""
        mark = b"HOME=" + self.home.encode()
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as f:
                    environ = f.read().split(b"\0")
                with open(f"/proc/{entry}/comm") as f:
                    name = f.read().strip()
            except OSError:
                continue
            if mark in environ:
                found.append((int(entry), name))
        return found

    def wait_for_leftovers_to_end(self, seconds):
        deadline = time.monotonic() + seconds
        while True:
            leftovers = self.leftovers()
            if not leftovers or time.monotonic() > deadline:
                return leftovers
            time.sleep(0.05)

    def _root_has(self, atom):
        return self.property(self.root, atom) is not None

    def run(self, args, check=False):
        return subprocess.run(args, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                              check=check).stdout

    def wait_for(self, condition, seconds, what):
        """The first true value of `condition`, tried again after every batch of X events that
        arrives and at least every 50 ms, until `seconds` have passed."""
        deadline = time.monotonic() + seconds
        while True:
            value = condition()
            if value:
                return value
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"timed out waiting for {what}")
            self.pump(min(left, 0.05))

    # The X connection

    def _connect(self):
        try:
            self.x = display.Display(self.display)
        except xerror.DisplayError:
            # A server that refuses every client, as one test wants: nothing here to watch.
            self.x = None
            return
        # Requests on windows that are gone by the time the server reads them fail quietly;
        # whatever asked learns it from the next reply.
        self.x.set_error_handler(lambda error, request: None)
        self.root = self.x.screen().root
        self.x.damage_query_version()
        self._watching = False
        self._watched = {}
        # When a top-level window (a program's or a frame) was last moved or resized.
        self.last_configured = 0
        self._damage_event = self.x.extension_event.DamageNotify

    def _wait_for_frame_answers(self):
        """Waits until the window manager answers the question a program asks before it shows
        a window, what frame it will get (_NET_REQUEST_FRAME_EXTENTS): the window manager names
        itself a while before it handles any window, and a program started in between would
        go without an answer."""
        probe = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, X.InputOutput, X.CopyFromParent,
                                        event_mask=X.PropertyChangeMask)
        request = xevent.ClientMessage(window=probe, client_type=self.atom("_NET_REQUEST_FRAME_EXTENTS"),
                                       data=(32, [0, 0, 0, 0, 0]))
        asked = [0]

        def answered():
            if self.property(probe, "_NET_FRAME_EXTENTS") is not None:
                return True
            # A question that came too early is lost: asked again now and then.
            if time.monotonic() - asked[0] > 0.1:
                self.root.send_event(request, event_mask=X.SubstructureNotifyMask | X.SubstructureRedirectMask)
                self.x.flush()
                asked[0] = time.monotonic()
            return False
        try:
            self.wait_for(answered, 10, "the window manager to answer frame questions")
        finally:
            probe.destroy()
            self.x.sync()

    def _wait_for_framing(self, what):
        """Waits until the window manager frames a window it is given: a window manager that
        answers the frame question before the map handles it by then, and one that does not
        answer it (kwin, fluxbox) publishes the frame only once it has framed the window."""
        probe = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, X.InputOutput, X.CopyFromParent,
                                        event_mask=X.PropertyChangeMask)
        try:
            probe.map()
            self.wait_for(lambda: self.property(probe, "_NET_FRAME_EXTENTS") is not None, 20, what)
        finally:
            probe.destroy()
            self.x.sync()

    def frame_told_before_map(self):
        """Whether the window manager answers the frame question with the frame that a window
        then gets, for windows of fixed size, as the program's are: one is asked about, and
        another, not asked about, is mapped (fluxbox 1.3.7 leaves a window it was asked about
        unframed). Some answer nothing (kwin, fluxbox 1.3.5), four zeros (mutter 48) or another
        frame (fluxbox 1.3.7, with the handle of a window that can be resized)."""
        def probe():
            window = self.root.create_window(0, 0, 200, 100, 0, X.CopyFromParent, X.InputOutput, X.CopyFromParent,
                                             event_mask=X.PropertyChangeMask | X.StructureNotifyMask)
            window.set_wm_normal_hints(flags=Xutil.PMinSize | Xutil.PMaxSize, min_width=200, min_height=100,
                                       max_width=200, max_height=100)
            window.set_wm_name("frame probe")
            return window
        asked, mapped = probe(), probe()
        request = xevent.ClientMessage(window=asked, client_type=self.atom("_NET_REQUEST_FRAME_EXTENTS"),
                                       data=(32, [0, 0, 0, 0, 0]))
        try:
            self.root.send_event(request, event_mask=X.SubstructureNotifyMask | X.SubstructureRedirectMask)
            mapped.map()
            self.x.flush()
            self.wait_for(lambda: self.frame_of(mapped.id) != mapped.id, 20, "the probe framed")
            framed = self.wait_for(lambda: self._settled_extents(mapped), 20, "the probe's frame")
            # Those that answer have done so by now.
            told = self.property(asked, "_NET_FRAME_EXTENTS")
            return told is not None and any(told) and tuple(told) == framed
        finally:
            asked.destroy()
            mapped.destroy()
            self.x.sync()

    def _settled_extents(self, window):
        """The window's frame extents once no change of them has come for a while."""
        first = self.property(window, "_NET_FRAME_EXTENTS")
        if first is None:
            return None
        self.pump(0.2)
        again = self.property(window, "_NET_FRAME_EXTENTS")
        return tuple(again) if again is not None and tuple(again) == tuple(first) else None

    def watch_windows(self, screen=0):
        """Notes from now on, for every top-level window made on X screen `screen`, when it is
        mapped, drawn into and moved: what the waits for windows look at. The windows, the
        active window and the pixels are then looked for on that screen. Only sessions that
        wait for windows ask for these events, so that the server sends nothing more to
        others."""
        if self.x is None:
            return
        root = self.x.screen(screen).root
        if self._watching and root.id != self.root.id:
            self.root.change_attributes(event_mask=X.NoEventMask)
            self._watching = False
        self.root = root
        if not self._watching:
            self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.PropertyChangeMask)
            self.x.sync()
            self._watching = True

    def screen_of(self, env):
        """The number of this session's X screen that a program started with `env` shows its
        windows on: the one its DISPLAY names (:N.S), or the first."""
        name = (env or self.env).get("DISPLAY", "")
        screen = name[len(self.display) + 1:] if name.startswith(self.display + ".") else ""
        if not screen.isdigit() or self.x is None or int(screen) >= self.x.screen_count():
            return 0
        return int(screen)

    def atom(self, name):
        return self.x.intern_atom(name)

    def property(self, window, name, kind=0):
        """The value of a window's property (a window id or the window) of type `kind` (by
        default any), or None."""
        try:
            window = self.x.create_resource_object("window", window) if isinstance(window, int) else window
            found = window.get_full_property(self.atom(name), kind)
        except xerror.XError:
            return None
        return None if found is None else found.value

    def pump(self, seconds):
        """Reads the X events that arrive within `seconds` (or are there already) and notes what
        they say of the windows watched."""
        if self.x is None:
            time.sleep(seconds)
            return
        if not self.x.pending_events():
            select.select([self.x.fileno()], [], [], seconds)
        while self.x.pending_events():
            self._note(self.x.next_event())

    def _note(self, event):
        now = time.monotonic()
        if event.type == X.CreateNotify and event.parent == self.root:
            self._watch(event.window, (event.x, event.y))
        elif event.type == self._damage_event:
            watched = self._watched.get(event.drawable.id)
            if watched is not None:
                a = event.area
                box = watched.box or (a.x, a.y, a.x + a.width, a.y + a.height)
                watched.box = (min(box[0], a.x), min(box[1], a.y), max(box[2], a.x + a.width),
                               max(box[3], a.y + a.height))
                watched.size = (event.drawable_geometry.width, event.drawable_geometry.height)
                watched.last_drawn = now
        elif event.type == X.MapNotify and event.window.id in self._watched:
            watched = self._watched[event.window.id]
            watched.box, watched.last_drawn, watched.moves = None, now, 0
        elif event.type == X.ConfigureNotify and event.window.id in self._watched:
            self.last_configured = now
            watched = self._watched[event.window.id]
            # In a frame, the window's own events give its place in the frame; the window
            # manager tells its place on the screen in events it sends. A change is told twice
            # to a window on the root, to it and to the root: counted once.
            if (event.send_event or not watched.framed) and (event.x, event.y) != watched.place:
                watched.place = (event.x, event.y)
                watched.moves += 1
        elif event.type == X.UnmapNotify and event.window.id in self._watched:
            self._watched[event.window.id].moves = 0
        elif event.type == X.ReparentNotify and event.window.id in self._watched:
            watched = self._watched[event.window.id]
            watched.framed = event.parent.id != self.root.id
            # Put into a frame: shown from now on, where it is. Given back to the root: where
            # the window manager put it.
            if watched.framed:
                watched.moves = 0
            else:
                watched.place = (event.x, event.y)
        elif event.type == X.DestroyNotify:
            self._watched.pop(event.window.id, None)

    def _watch(self, window, place):
        """Notes from now on when `window`, a new top-level window made at `place`, is mapped,
        drawn into and moved."""
        watched = _Watched(place)
        self._watched[window.id] = watched
        window.change_attributes(event_mask=X.StructureNotifyMask | X.PropertyChangeMask)
        window.damage_create(damage.DamageReportRawRectangles)
        try:
            viewable = window.get_attributes().map_state == X.IsViewable
        except xerror.XError:
            self._watched.pop(window.id, None)
            return
        if viewable:
            # Shown and perhaps drawn before this saw it come: asked to show its content again.
            window.clear_area(exposures=True)

    def drawn(self, window, settle=0.15):
        """Whether the program has drawn the whole of `window` since it was mapped, and then
        nothing for `settle` seconds."""
        watched = self._watched.get(window)
        if watched is None or watched.box is None or watched.last_drawn is None:
            return False
        return watched.box[:2] <= (0, 0) and watched.box[2:] >= watched.size and \
            time.monotonic() - watched.last_drawn >= settle

    def moves(self, window):
        """How often `window`, a program's top-level window, has moved on the screen since it
        was last unmapped, mapped or put into a frame: since it was last shown."""
        watched = self._watched.get(window)
        return watched.moves if watched is not None else 0

    def last_drawn(self, window):
        """When the program last drew into `window` (time.monotonic()), or 0."""
        watched = self._watched.get(window)
        return watched.last_drawn if watched is not None and watched.last_drawn is not None else 0

    def drawn_since(self, window, moment):
        """Whether the program has drawn into `window` after `moment` (time.monotonic())."""
        watched = self._watched.get(window)
        return watched is not None and watched.last_drawn is not None and watched.last_drawn > moment

    def quiet(self, seconds, deadline=15):
        """Waits until no window has been drawn into for `seconds`: for checks that something
        does not happen, which no event can show, a window of time in which it would be seen."""
        def still():
            drawn = [w.last_drawn for w in self._watched.values() if w.last_drawn is not None]
            return time.monotonic() - max(drawn, default=0) >= seconds
        start = time.monotonic()
        self.wait_for(lambda: still() and time.monotonic() - start >= seconds, deadline, "the screen to settle")

    def frame_of(self, window):
        """The top-level window that holds `window`: the frame the window manager put it in."""
        window = self.x.create_resource_object("window", window)
        while True:
            parent = window.query_tree().parent
            if parent.id == self.root.id:
                return window.id
            window = parent

    def focused_window(self):
        """The window that has the keyboard focus, or None."""
        focus = self.x.get_input_focus().focus
        return focus.id if hasattr(focus, "id") else None

    def active_window(self):
        """The window the window manager names active, or None."""
        value = self.property(self.root, "_NET_ACTIVE_WINDOW", Xatom.WINDOW)
        return value[0] if value is not None and len(value) else None

    # Windows

    def _tree(self, window):
        try:
            children = window.query_tree().children
        except xerror.XError:
            return
        for child in children:
            yield child
            yield from self._tree(child)

    def visible_windows(self, pid=None):
        """The viewable windows of the process `pid` (by their _NET_WM_PID), or with a name."""
        found = []
        for window in self._tree(self.root):
            try:
                if window.get_attributes().map_state != X.IsViewable:
                    continue
            except xerror.XError:
                continue
            if pid is not None:
                owner = self.property(window, "_NET_WM_PID", Xatom.CARDINAL)
                if owner is not None and len(owner) and owner[0] == pid:
                    found.append(window.id)
            elif self.title(window.id):
                found.append(window.id)
        return found

    def title(self, window):
        for name, kind in (("_NET_WM_NAME", self.atom("UTF8_STRING")), ("WM_NAME", 0)):
            value = self.property(window, name, kind)
            if value is not None:
                return value.decode("utf-8", "replace") if isinstance(value, bytes) else value
        return ""

    def geometry(self, window):
        """Client area position and size on the screen."""
        window = self.x.create_resource_object("window", window)
        size = window.get_geometry()
        origin = window.translate_coords(self.root, 0, 0)
        return -origin.x, -origin.y, size.width, size.height

    def frame_extents(self, window):
        value = self.property(window, "_NET_FRAME_EXTENTS", Xatom.CARDINAL)
        return tuple(value) if value is not None and len(value) == 4 else None

    def wm_class(self, window):
        """WM_CLASS as xprop shows it: WM_CLASS(STRING) = "instance", "class"."""
        value = self.property(window, "WM_CLASS", Xatom.STRING)
        if value is None:
            return "WM_CLASS:  not found.\n"
        parts = value.decode("latin-1").rstrip("\0").split("\0")
        return "WM_CLASS(STRING) = " + ", ".join(f'"{p}"' for p in parts) + "\n"

    def depth(self, window):
        return self.x.create_resource_object("window", window).get_geometry().depth

    def click(self, window, x, y):
        self.run(["xdotool", "mousemove", "--window", str(window), str(x), str(y), "click", "1"])

    def click_screen(self, x, y):
        self.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"])

    def key(self, window, name):
        self.run(["xdotool", "key", "--window", str(window), name])
        # A key whose press makes its window go away can stay down in the server and repeat
        # into whatever has the focus next, the next program of a test included.
        self.run(["xdotool", "keyup", name])

    def key_to_focus(self, name):
        self.run(["xdotool", "key", name])

    # Pixels

    def image(self, x, y, w, h, window=None):
        """A rectangle of the screen, or of `window` in its own coordinates, as an RGB image."""
        drawable = self.root if window is None else self.x.create_resource_object("window", window)
        depth = drawable.get_geometry().depth
        if depth not in (24, 32):
            raise AssertionError(f"pixels of depth {depth} are not read here")
        reply = drawable.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (w, h), reply.data, "raw", "BGRX")

    def screenshot(self, path):
        self.image(0, 0, self.width, self.height).save(path)

    # The desktop

    def install_browser(self, script):
        """A shell script, given by its body, made this session's browser for http addresses
        (its desktop entry and the default-application list); returns the script's path."""
        browser = os.path.join(self.home, "fake-browser")
        with open(browser, "w") as f:
            f.write("#!/bin/sh\n" + script)
        os.chmod(browser, 0o755)
        applications = os.path.join(self.env["XDG_DATA_HOME"], "applications")
        os.makedirs(applications, exist_ok=True)
        with open(os.path.join(applications, "fake-browser.desktop"), "w") as f:
            f.write("[Desktop Entry]\nType=Application\nName=Fake browser\n"
                    f"Exec={browser} %u\nMimeType=x-scheme-handler/http;\n")
        os.makedirs(self.env["XDG_CONFIG_HOME"], exist_ok=True)
        with open(os.path.join(self.env["XDG_CONFIG_HOME"], "mimeapps.list"), "w") as f:
            f.write("[Default Applications]\nx-scheme-handler/http=fake-browser.desktop\n")
        return browser
