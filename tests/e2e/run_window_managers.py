#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The built program on a real X server under what a desktop may do around it: no session
bus, a second X screen, window managers that die, come or differ (openbox, mutter, metacity,
xfwm4, kwin, fluxbox), displays that cannot be reached, and the window manager's own actions on the
windows (iconify, shade, lower, drag, its menu)."""

import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time
import unittest

try:
    from Xlib import error as xerror
except ImportError:  # named by missing_tools()
    xerror = None

from harness.driver import MESSAGE_BOX, Quiz, SessionCase, wait_for_file
from harness.expectations import CHAIN
from harness.xsession import skip_unless_installed

ARGS = None
ABOUT = "AboutBox"
# The tests' name for any question window after the first: they share one caption and Form1's
# layout.
LATER = CHAIN[1]

# Window managers as the tests start them, by name; a missing one skips its cases only.
WINDOW_MANAGERS = {
    "openbox": ["openbox"],
    "mutter": ["mutter", "--x11", "--replace"],
    "metacity": ["metacity", "--replace"],
    "xfwm4": ["xfwm4", "--replace", "--compositor=off"],
    "kwin": ["kwin_x11", "--replace"],
    "fluxbox": ["fluxbox"],
}


def centred(area, size):
    return max(0, (area - size) // 2)


def reserve_display_number(case):
    """A display number that no X server has, held for the rest of `case`: its lock file made
    as an X server makes it, with this process's id, so that no X server takes the number
    (servers skip a number whose lock file names a running process)."""
    for number in range(700, 1000):
        if os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        lock = f"/tmp/.X{number}-lock"
        try:
            fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except FileExistsError:
            continue
        with os.fdopen(fd, "w") as f:
            f.write(f"{os.getpid():10d}\n")
        case.addCleanup(os.remove, lock)
        return str(number)
    raise AssertionError("no display number is free")


def within(session, seconds, condition):
    """Whether `condition` comes true within `seconds`, for steps that may rightly not happen."""
    try:
        return session.wait_for(condition, seconds, "")
    except AssertionError:
        return False


class Case(SessionCase):
    def session(self, window_manager="openbox", **kwargs):
        command = WINDOW_MANAGERS[window_manager]
        if shutil.which(command[0]) is None:
            self.skipTest(f"{command[0]} is not installed")
        session = self.new_session(**kwargs)
        if window_manager != "openbox":
            session.replace_window_manager(command)
        return session

    def start(self, session, env=None, wrapper=()):
        return self.started(Quiz(session, ARGS.program, ARGS.site, env=env, wrapper=wrapper))

    def next_window(self, program, window, framed=True):
        """Option 1 chosen and "Дальше" pressed on question window `window`: the next question
        window, once it has come in its place."""
        window.answer(1)
        name = CHAIN[CHAIN.index(window.name) + 1]
        return program.window(name, other_than=(window,), only=True, framed=framed)

    def assertPlacedCentred(self, window, area, frame=True):
        """The window's frame, or its client area where it has none, centred in `area`."""
        x, y, w, h = window.geometry()
        left, right, top, bottom = (window.frame_extents() or (0, 0, 0, 0)) if frame else (0, 0, 0, 0)
        ax, ay, aw, ah = area
        self.assertEqual((x, y), (ax + centred(aw, w + left + right) + left, ay + centred(ah, h + top + bottom) + top),
                         f"frame {(left, right, top, bottom)}")


class SessionBus(Case):
    """Without a session bus address the program starts no bus of its own; where one can be
    found, screen readers reach it over the accessibility bus."""

    def accessibility_bus(self, session, env):
        """Starts the accessibility bus on the session bus `env` names, turned on as a screen
        reader turns it on; returns its address."""
        launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (launcher.terminate(), launcher.wait()))

        def call(*args):
            return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                   *args], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout

        address = session.wait_for(lambda: re.findall(r'string "([^"]+)"', call("org.a11y.Bus.GetAddress")), 10,
                                   "the accessibility bus")[0]
        call("org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
             "variant:boolean:true")
        return address

    @staticmethod
    def on_bus(address, *args):
        return subprocess.run(["dbus-send", "--bus=" + address, "--print-reply", *args], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True).stdout

    def accessible_name(self, address, pid):
        """The name the program's accessible application gives on the accessibility bus, as a
        screen reader finds it: among the applications the registry lists."""
        listed = self.on_bus(address, "--dest=org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                             "org.a11y.atspi.Accessible.GetChildren")
        for name in re.findall(r'string "(:[^"]+)"', listed):
            owner = self.on_bus(address, "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:" + name)
            if re.search(rf"uint32 {pid}\b", owner):
                reply = self.on_bus(address, "--dest=" + name, "/org/a11y/atspi/accessible/root",
                                    "org.freedesktop.DBus.Properties.Get", "string:org.a11y.atspi.Accessible",
                                    "string:Name")
                found = re.search(r'string "([^"]*)"', reply)
                return found.group(1) if found else None
        return None

    def displays_own_bus(self, env):
        """A bus kept for the display by dbus-launch, as a desktop started without a session
        bus gets one; returns its address."""
        with open("/etc/machine-id") as f:
            machine = f.read().strip()
        out = subprocess.run(["dbus-launch", f"--autolaunch={machine}", "--sh-syntax"], env=env, check=True,
                             stdout=subprocess.PIPE, text=True).stdout
        return re.search(r"DBUS_SESSION_BUS_ADDRESS='([^']+)'", out).group(1)

    def users_own_bus(self, session, env):
        """A bus on the user's socket in the runtime folder, as a systemd login gives one, which
        D-Bus libraries use where no address is given; returns its address."""
        address = "unix:path=" + os.path.join(env["XDG_RUNTIME_DIR"], "bus")
        daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--address=" + address], env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (daemon.terminate(), daemon.wait()))
        session.wait_for(lambda: os.path.exists(os.path.join(env["XDG_RUNTIME_DIR"], "bus")), 10, "the user's bus")
        return address

    def buses(self, session):
        return {pid for pid, name in session.leftovers() if name in ("dbus-launch", "dbus-daemon")}

    def left_running(self, session, before):
        """What runs now of buses, the opener and the browser that did not run `before` (a set
        of process ids), once the opener and the browser have had a while to end, and a bus
        started for them a while to be seen."""
        def left():
            return {(pid, name) for pid, name in session.leftovers()
                    if pid not in before and name in ("dbus-launch", "dbus-daemon", "xdg-open", "fake-browser")}

        within(session, 10, lambda: not {name for _, name in left()} & {"xdg-open", "fake-browser"})
        time.sleep(0.5)
        return left()

    def test_a_bus_is_used_where_there_is_one_and_none_is_started_where_there_is_none(self):
        if shutil.which("dbus-launch") is None or not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
            self.skipTest("dbus-launch or the accessibility bus launcher is missing")
        for case in ("the session's bus", "the user's own bus", "the display's own bus", "no bus"):
            with self.subTest(case):
                try:
                    self.check_bus(case)
                finally:
                    # What the test started for the case goes whether the case passed or not,
                    # before the next one starts.
                    self.doCleanups()

    def check_bus(self, case):
        session = self.session()
        # The accessibility bus, its registry and the display's bus are the test's own.
        self.addCleanup(self.end_started_for_the_test, session)
        # A runtime folder with no bus in it, but for the user's own bus.
        bare = {k: v for k, v in session.env.items() if k != "DBUS_SESSION_BUS_ADDRESS"}
        bare["XDG_RUNTIME_DIR"] = session.home
        if case == "the session's bus":
            env, bus_env = session.env, session.env
        elif case == "the user's own bus":
            env, bus_env = bare, dict(bare, DBUS_SESSION_BUS_ADDRESS=self.users_own_bus(session, bare))
        elif case == "the display's own bus":
            env, bus_env = bare, dict(bare, DBUS_SESSION_BUS_ADDRESS=self.displays_own_bus(bare))
        else:
            env, bus_env = bare, None
        accessibility = self.accessibility_bus(session, bus_env) if bus_env else None
        received = os.path.join(session.home, "browser-environment")
        # Written whole under another name first, so that the file is complete once it
        # is there.
        browser = session.install_browser(f"env -0 > {received}.part && mv {received}.part {received}\n")
        env = dict(env, BROWSER=browser)
        before = self.buses(session)

        program = self.start(session, env)
        window = program.window(CHAIN[0])
        if accessibility:
            self.assertEqual(session.wait_for(lambda: self.accessible_name(accessibility, program.pid()), 10,
                                              "the program on the accessibility bus"), "Тиверон")
        window.click("BitBtn1")
        self.assertEqual(program.finish(), (0, "", ""))
        # A bus started for the program would outlive it: a while in which it would be
        # seen, as dbus-launch leaves its daemon behind.
        time.sleep(0.5)
        self.assertEqual(self.buses(session) - before, set(), "the program left a bus running")

        # The opener gets the environment the program was started with, the user's bus
        # address included. Where no bus can be found, the opener asks the session bus
        # which desktop runs, and libdbus would start a bus for the display that outlives
        # everything: there the one address that names no bus is added, and nothing else.
        # The display's own bus is found by the opener as by the program.
        before = {pid for pid, _ in session.leftovers()}
        program = self.start(session, env)
        window = program.window(CHAIN[0])
        window.click("BitBtn2")
        program.window(ABOUT).key("Return")
        seen = dict(e.split("=", 1) for e in wait_for_file(session, received, what="the browser").split("\0")
                    if "=" in e)
        expected = dict(env, DBUS_SESSION_BUS_ADDRESS="disabled:") if case == "no bus" else env
        # PWD is kept by each shell on the way (xdg-open is one), which sets it to its own
        # working folder whenever the inherited value names another.
        differences = {k: (seen.get(k), expected.get(k)) for k in set(seen) | set(expected)
                       if k != "PWD" and seen.get(k) != expected.get(k)}
        self.assertEqual(differences, {}, "the browser's environment: (got, expected)")
        window.click("BitBtn1")
        self.assertEqual(program.finish(), (0, "", ""))
        self.assertEqual(self.left_running(session, before), set(),
                         "left running after the site was opened and the program ended")

    @classmethod
    def end_started_for_the_test(cls, session):
        for pid in cls.started_for_the_test(session):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:  # it ended meanwhile
                pass

    @staticmethod
    def started_for_the_test(session):
        """What runs in the session beyond its window manager and its own session bus."""
        own = {session.wm.pid, session.bus.pid}
        for pid, _ in session.leftovers():
            try:
                with open(f"/proc/{pid}/stat") as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                continue
            if parent == session.bus.pid:
                own.add(pid)
        return [pid for pid, _ in session.leftovers() if pid not in own]


class SecondScreen(Case):
    """DISPLAY=:N.1: the windows go to the second screen, and so do the frame questions."""

    def test_windows_are_centred_for_the_frame_of_their_own_screen(self):
        # A window manager on one of the two screens only: the frame to allow for is the one
        # of the screen the window is on.
        for frames_on_screen_1 in (True, False):
            with self.subTest(window_manager_on_screen_1=frames_on_screen_1):
                session = self.session(width=800, height=600, server_args=("-screen", "1", "800x600x24"))
                env = dict(session.env, DISPLAY=session.display + ".1")
                if frames_on_screen_1:
                    session.replace_window_manager(None)
                    second = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL)
                    self.addCleanup(lambda: (second.kill(), second.wait()))
                    session.wait_for(lambda: session.window_manager_ready(env), 10, "the window manager of screen 1")
                program = self.start(session, env)
                window = program.window(CHAIN[0], framed=frames_on_screen_1)
                self.assertPlacedCentred(window, (0, 0, 800, 600), frame=frames_on_screen_1)
                window.click("BitBtn1")
                self.assertEqual(program.finish(), (0, "", ""))
                self.doCleanups()


class ChangingWindowManager(Case):
    """A window manager that dies or comes while the quiz runs."""

    def test_windows_shown_after_the_window_manager_died_have_no_frame_to_allow_for(self):
        # kwin and fluxbox too, whose frame the windows learn once framed.
        for name, sig in (("openbox", signal.SIGKILL), ("openbox", signal.SIGTERM), ("kwin", signal.SIGKILL),
                          ("fluxbox", signal.SIGKILL)):
            with self.subTest(window_manager=name, signal=sig.name):
                session = self.session(name)
                program = self.start(session)
                window = self.next_window(program, program.window(CHAIN[0]))
                self.assertPlacedCentred(window, (0, 0, 1280, 1024))
                session.wm.send_signal(sig)
                session.wm.wait()
                session.wait_for(lambda: session.window_manager_check() is None, 10, "the window manager to go")
                window = self.next_window(program, window, framed=False)
                self.assertIsNone(window.frame_extents())
                self.assertPlacedCentred(window, (0, 0, 1280, 1024), frame=False)
                window.click("BitBtn1")
                self.assertEqual(program.finish(), (0, "", ""))

    def test_a_window_manager_that_comes_is_asked_once_for_each_kind_of_window(self):
        session = self.session()
        session.replace_window_manager(None)
        program = self.start(session)
        window = program.window(CHAIN[0], framed=False)
        self.assertPlacedCentred(window, (0, 0, 1280, 1024), frame=False)
        watcher = subprocess.Popen([ARGS.frame_watch, "watch"], env=session.env, stdout=subprocess.PIPE, text=True)
        self.addCleanup(lambda: (watcher.kill(), watcher.wait(), watcher.stdout.close()))
        self.assertEqual(watcher.stdout.readline(), "ready\n")
        session.wm = subprocess.Popen(["openbox"], env=session.env, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
        session.wait_for(lambda: session.window_manager_check() and session.window_manager_ready(), 10, "openbox")
        # openbox frames the window that was there before it, which moves it on the screen. A
        # click sent meanwhile could miss, so the test waits until it is framed and settled.
        session.wait_for(window.frame_extents, 10, "question 1 framed by openbox")
        window = program.window(CHAIN[0], framed=False)
        for _ in range(3):
            window = self.next_window(program, window)
            self.assertIsNotNone(window.frame_extents())
            self.assertPlacedCentred(window, (0, 0, 1280, 1024))
        window.click("BitBtn2")
        about = program.window(ABOUT)
        self.assertPlacedCentred(about, (0, 0, 1280, 1024))
        about.click("OKButton")
        program.gone(about)
        window.click("BitBtn1")
        self.assertEqual(program.finish(), (0, "", ""))
        watcher.kill()
        watcher.wait()
        # The question windows are one kind, the About window another.
        self.assertEqual(len(watcher.stdout.read().split()), 2)

    def test_the_answer_is_awaited_by_polling_the_connection(self):
        # A window manager that never answers: the window waits for it once, in poll()
        # with a timeout, not in a loop of short sleeps and requests.
        session = self.session()
        session.replace_window_manager(None)
        watcher = subprocess.Popen([ARGS.frame_watch, "silent-wm"], env=session.env, stdout=subprocess.PIPE,
                                   text=True)
        self.addCleanup(lambda: (watcher.kill(), watcher.wait(), watcher.stdout.close()))
        self.assertEqual(watcher.stdout.readline(), "ready\n")
        trace = os.path.join(session.home, "trace")
        # A sanitized build's leak check cannot run under a tracer: off for this run only.
        env = dict(session.env, ASAN_OPTIONS=":".join(filter(None, [session.env.get("ASAN_OPTIONS"),
                                                                    "detect_leaks=0"])))
        program = self.start(session, env, wrapper=["strace", "-o", trace, "-e",
                                                    "trace=poll,ppoll,nanosleep,clock_nanosleep"])
        window = program.window(CHAIN[0], framed=False)
        window.click("BitBtn1")
        self.assertEqual(program.finish()[0], 0)
        with open(trace) as f:
            calls = f.read().splitlines()
        sleeps = [c for c in calls if "nanosleep(" in c]
        waits = [c for c in calls if re.match(r"p?poll\(\[\{fd=\d+, events=POLLIN\}\], 1, (2[0-9]{2})\)", c)]
        self.assertEqual(sleeps, [])
        self.assertEqual(len(waits), 1, calls[:20])


class FailureLines(Case):
    def test_the_line_names_the_display_it_tried(self):
        session = self.session()
        free = f":{reserve_display_number(self)}"
        unset = {k: v for k, v in session.env.items() if k != "DISPLAY"}
        cases = [
            ("unreachable", dict(session.env, DISPLAY=free), ["no X display could be reached at " + free]),
            ("unreachable screen", dict(session.env, DISPLAY=free + ".1"), ["reached at " + free + ".1"]),
            ("unreachable, printed on one line", dict(session.env, DISPLAY=free + "\nx"), ["at " + free + "?x"]),
            ("Wayland without X", dict(unset, WAYLAND_DISPLAY="wayland-0"), ["needs an X display", "XWayland"]),
            ("nothing", unset, ["DISPLAY is not set"]),
        ]
        for what, env, words in cases:
            with self.subTest(what):
                self.assertOneLine(*self.start(session, env).finish(), *words)


class WindowManagerActions(Case):
    """Random clicks and keys, among them the window manager's own actions on the windows,
    and then a user who wants to leave: whatever happened, a window of the program is there
    to answer and "Выход" ends it."""

    RUNS = 20
    STEPS = 18

    def title_point(self, window):
        x, y, w, _ = window.geometry()
        extents = window.frame_extents()
        top = extents[2] if extents else 0
        return x + w // 3, y - max(top // 2, 1)

    @staticmethod
    def kinds(program):
        """The program's question windows, About windows and message boxes on the screen."""
        return (program.windows_named(CHAIN[0], LATER), program.windows_named(ABOUT),
                program.windows_named(MESSAGE_BOX))

    def act(self, session, program, rnd):
        quiz, about, box = self.kinds(program)
        mine = quiz + about + box
        choice = rnd.random()
        if not mine:
            return "nothing to act on"
        if choice < 0.2 and quiz:
            quiz[0].click("BitBtn3")  # often with nothing chosen: the box
            return "next"
        if choice < 0.3 and quiz:
            # On an option's round mark, or between the options.
            quiz[0].click(*rnd.choice([("RadioButton1", (8, 8)), ("RadioButton1", (8, 48)),
                                       ("RadioButton2", (8, 8)), ("RadioButton3", (8, 8))]))
            return "option"
        if choice < 0.37 and quiz:
            quiz[0].click("BitBtn2")
            return "about"
        if choice < 0.42 and about:
            about[0].click("OKButton")
            return "about ok"
        if choice < 0.47 and box:
            box[0].key("Return")
            return "box ok"
        window = rnd.choice(mine)
        kind = "box" if window in box else "about" if window in about else "quiz"
        action = rnd.choice(["iconify", "shade", "unshade", "lower", "drag", "menu"])
        # A quiz window alone may be iconified as the user likes; the taskbar brings it back.
        if action == "iconify" and kind == "quiz" and not box:
            action = "drag"
        x, y = self.title_point(window)
        if action == "iconify":
            session.run(["xdotool", "windowminimize", str(int(window))])
        elif action in ("shade", "unshade"):
            session.run(["xdotool", "mousemove", str(x), str(y), "sleep", "0.05", "click", "4" if action == "shade" else "5"])
        elif action == "lower":
            session.run(["xdotool", "mousemove", str(x), str(y), "sleep", "0.05", "click", "2"])
        elif action == "drag":
            dx, dy = rnd.randint(-150, 150), rnd.randint(-150, 150)
            session.run(["xdotool", "mousemove", str(x), str(y), "sleep", "0.05", "mousedown", "1", "sleep", "0.05",
                         "mousemove", str(x + dx), str(y + dy), "sleep", "0.05", "mouseup", "1"])
        else:
            session.run(["xdotool", "mousemove", str(x), str(y), "sleep", "0.05", "click", "3", "sleep", "0.2",
                         "key", "Escape"])
        return f"{action} {kind}"

    def activate(self, session, window):
        session.run(["xdotool", "windowactivate", str(int(window))])
        within(session, 2, lambda: session.active_window() == int(window))

    def leave(self, session, program):
        """What a user does to end the program: closes a menu, unshades the windows, answers a
        message box, closes the About window, brings the quiz window forward onto the screen
        where it was dragged off, and presses "Выход"."""
        for _ in range(6):
            if program.process.poll() is not None:
                return True
            session.key_to_focus("Escape")
            try:
                for window in program.windows_named(CHAIN[0], LATER, ABOUT, MESSAGE_BOX):
                    x, y = self.title_point(window)
                    session.run(["xdotool", "mousemove", str(x), str(y), "sleep", "0.05", "click", "5"])  # unshade
                quiz, about, box = self.kinds(program)
                if box:
                    acted = box[0]
                    acted.key("Return")
                elif about:
                    acted = about[0]
                    self.activate(session, acted)
                    acted.click("OKButton")
                elif quiz:
                    acted = quiz[0]
                    x, y, w, h = acted.geometry()
                    if x < 0 or y < 0 or x + w > session.width or y + h > session.height:
                        session.run(["xdotool", "windowmove", str(int(acted)), "100", "100"])
                        try:
                            acted.moved((x, y), seconds=2)
                        except AssertionError:
                            pass
                    self.activate(session, acted)
                    acted.click("BitBtn1")
                else:
                    acted = None
            except xerror.XError:  # a window gone meanwhile: looked at again
                continue
            # The window acted on goes, or the program ends, or the next round looks again.
            within(session, 0.5, lambda: program.process.poll() is not None or
                   (acted is not None and int(acted) not in program.windows()))
        try:
            program.process.wait(15)
            return True
        except subprocess.TimeoutExpired:
            return False

    def test_random_runs_with_window_manager_actions_always_let_the_user_leave(self):
        session = self.session()
        stuck = []
        part, parts = ARGS.seeds
        for seed in range(self.RUNS)[part::parts]:
            rnd = random.Random(seed)
            program = self.start(session)
            program.window(CHAIN[0])
            done = []
            for _ in range(self.STEPS):
                if program.process.poll() is not None:
                    break
                try:
                    done.append(self.act(session, program, rnd))
                except xerror.XError:
                    done.append("a window gone")
                # The next step once the screen shows what this one did.
                session.quiet(0.15)
            if not self.leave(session, program):
                viewable = [session.title(w) for w in program.windows()]
                stuck.append(f"run {seed}: {', '.join(done)}; viewable: {viewable}")
            program.stop()
            self.assertIn(program.process.returncode, (0, -9))
        self.assertEqual(stuck, [], "runs that did not end:\n" + "\n".join(stuck))


class Placement(Case):
    """Under each window manager: the first window, a later question and the message box are
    centred by the frame they get, and the About window comes back where it was. A window
    moves after it has appeared only where the window manager does not tell before the map
    the frame a window gets (kwin, fluxbox, mutter 48): the first of its kind, once, and only
    where its frame is not the one the window shown before it got."""

    def assertCentredInPlace(self, window, first_of_its_kind, told_before_map, frame_before):
        """Centred, and moved after it appeared at most once, where that is allowed. Each
        window's case is told apart, and the run goes on after it fails. Returns its frame."""
        with self.subTest(window=window.name, first_of_its_kind=first_of_its_kind):
            self.assertPlacedCentred(window, (0, 0, 1024, 768))
            # Counted from when the session first sees the window: a window made while a click
            # is being sent (the message box, the first About window) may have moved unseen
            # before, so this is at most.
            unknown = not told_before_map and window.frame_extents() != frame_before
            moves = 1 if first_of_its_kind and unknown else 0
            self.assertLessEqual(window.moves(), moves, f"moves of {window.name} after it appeared")
        return window.frame_extents()

    def test_windows_are_centred_and_about_reopens_where_it_was(self):
        for name in ARGS.window_managers:
            with self.subTest(window_manager=name):
                session = self.session(name, width=1024, height=768)
                told = session.frame_told_before_map()
                program = self.start(session)
                window = program.window(CHAIN[0])
                frame = self.assertCentredInPlace(window, True, told, None)
                # Clicked once its frame is drawn and the screen has settled: mutter 48 draws
                # frames in a process of its own, and a click sent while it still frames the
                # window may be lost.
                session.wait_for(lambda: session.drawn(session.frame_of(window.id)), 10, "the first window's frame")
                session.quiet(0.3)
                window.click("BitBtn3")  # nothing chosen
                box = program.window(MESSAGE_BOX)
                frame = self.assertCentredInPlace(box, True, told, frame)
                box.key("Return")
                program.gone(box)
                places = []
                for opening in range(4):
                    window.click("BitBtn2")
                    about = program.window(ABOUT)
                    # Shown again: where it was, at once.
                    frame = self.assertCentredInPlace(about, opening == 0, told, frame)
                    places.append(about.geometry()[:2])
                    about.click("OKButton")
                    program.gone(about)
                self.assertEqual(places, places[:1] * 4)
                window.click("BitBtn2")
                about = program.window(ABOUT)
                session.run(["xdotool", "windowmove", str(int(about)), "40", "60"])
                moved = about.moved(places[0])
                about.click("OKButton")
                program.gone(about)
                window.click("BitBtn2")
                about = program.window(ABOUT)
                self.assertEqual(about.geometry()[:2], moved)
                about.click("OKButton")
                program.gone(about)
                window = self.next_window(program, window)
                self.assertCentredInPlace(window, False, told, frame)
                window.click("BitBtn1")
                self.assertEqual(program.finish(), (0, "", ""))
                self.close_now(program, session)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--frame-watch", required=True)
    parser.add_argument("--seeds", default="0/1", type=lambda v: tuple(int(n) for n in v.split("/")),
                        help="K/N: of the random runs, only every N-th seed, from the K-th (0 to N-1)")
    parser.add_argument("--window-managers", default=",".join(WINDOW_MANAGERS), type=lambda v: v.split(","),
                        help="the window managers the placement cases run under, by name, comma-separated")
    ARGS, rest = parser.parse_known_args()
    skip_unless_installed("xwininfo", "dbus-send", "strace")
    unittest.main(argv=[sys.argv[0], "-v", *rest])


if __name__ == "__main__":
    main()
