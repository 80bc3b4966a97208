# SPDX-License-Identifier: MIT
"""The built program driven on a session's X server, for the tests and the screenshot tool.

The program is started in an XSession; its windows are found by their names in the tests'
table (Form1, Form3 to Form13, Form15, AboutBox, MessageBox) through the captions the table
gives them; controls are clicked by their names and places in the table, scaled as the window
is; and every step waits for the X events that show it done (a window mapped with its
caption, framed, made active, drawn and settled; a window gone; a choice drawn) instead of
sleeping for a fixed time."""

import os
import signal
import subprocess
import time
import unittest

from harness import expectations
from harness.xsession import XSession, is_debug_build

# The tests' name of the message box, which has no layout in the table.
MESSAGE_BOX = "MessageBox"
# How long a window shown must go without drawing to count as settled, in seconds.
SETTLE = 0.15


def split_qt_messages(err):
    """A debug build's error output as the program's own lines, which a release build writes
    too, and the lines of Qt's messages."""
    lines = err.splitlines(keepends=True)
    own = "".join(line for line in lines if line.startswith("tiveron: "))
    return own, [line.rstrip("\n") for line in lines if not line.startswith("tiveron: ")]


class ProgramEnded(AssertionError):
    pass


class Quiz:
    """The program started in `session`, built for `site`."""

    def __init__(self, session, program, site, args=(), env=None, output=subprocess.PIPE, wrapper=()):
        """`wrapper`: a command the program runs under (a tracer, say), given before it; the
        two then run in a process group of their own, which stop() ends whole."""
        self.session, self.site = session, site
        self.debug_build = is_debug_build(program)
        # What a debug build wrote of Qt's messages, once it has ended (see finish()).
        self.qt_messages = []
        session.watch_windows(session.screen_of(env))
        self.wrapped = bool(wrapper)
        self.process = subprocess.Popen([*wrapper, program, *args], env=env or session.env, stdout=output,
                                        stderr=output, start_new_session=self.wrapped)
        self.out = None

    def pid(self):
        """The program's own process: the wrapper's child where it runs under one."""
        if not self.wrapped:
            return self.process.pid
        try:
            with open(f"/proc/{self.process.pid}/task/{self.process.pid}/children") as f:
                children = f.read().split()
        except OSError:
            return -1
        return int(children[0]) if children else -1

    def windows(self):
        """The ids of the program's windows on the screen."""
        return self.session.visible_windows(self.pid())

    def windows_named(self, *names):
        """The program's windows on the screen that have the caption of one of `names`, each
        as a Window of the first name whose caption it has, as they are now, without waiting."""
        captions = [(expectations.caption(name, self.site), name) for name in names]
        found = []
        for w in self.windows():
            title = self.session.title(w)
            name = next((name for caption, name in captions if caption == title), None)
            if name is not None:
                found.append(Window(self, name, w))
        return found

    def window(self, name, other_than=(), only=False, framed=True, focused=False, seconds=15, meanwhile=None):
        """The program's window `name`, once it is on the screen with its caption (with `only`,
        as the program's one window), framed by the window manager and made the active window
        (unless `framed` is false, for sessions whose window manager is gone or silent), with
        `focused` given the keyboard focus too, and drawn whole and then settled. `meanwhile`
        is called with the program's windows at every look, to act on what else may come up."""
        caption = expectations.caption(name, self.site)
        other_than = {int(w) for w in other_than}
        ready_since = {}

        def shown():
            if self.process.poll() is not None:
                said = self.process.stderr.read().decode(errors="replace") if self.process.stderr else ""
                raise ProgramEnded(f"the program ended with {self.process.returncode} before {name} came: {said!r}")
            windows = self.windows()
            if meanwhile:
                meanwhile(windows)
            if only and len(windows) != 1:
                return None
            for w in windows:
                if w in other_than or self.session.title(w) != caption:
                    continue
                if framed and not (self.session.frame_extents(w) and self.session.active_window() == w):
                    continue
                if focused and self.session.focused_window() != w:
                    continue
                if not self.session.drawn(w, settle=0):
                    continue
                # Settled: nothing drawn and no window moved for a while since it was drawn
                # whole and became active, time for the program to draw what the activation
                # changes and to put the window where it belongs once its frame is known.
                since = max(ready_since.setdefault(w, time.monotonic()), self.session.last_drawn(w),
                            self.session.last_configured)
                if time.monotonic() - since >= SETTLE:
                    return Window(self, name, w)
            return None
        try:
            return self.session.wait_for(shown, seconds, f"window {name} ({caption!r})")
        except ProgramEnded:
            raise
        except AssertionError as timeout:
            raise AssertionError(f"{timeout}; seen: {self.describe()}") from None

    def describe(self):
        """What the screen shows of the program, for a message."""
        s = self.session
        return "; ".join(f"{w:#x} {s.title(w)!r} frame {s.frame_extents(w)} drawn {s.drawn(w, settle=0)}"
                         for w in self.windows()) + f"; active {s.active_window() or 0:#x}"

    def gone(self, window, seconds=15):
        self.session.wait_for(lambda: int(window) not in self.windows(), seconds, f"window {int(window)} to go")

    def finish(self, seconds=10):
        """The exit status, output and error output once the program has ended by itself. A
        sanitized build reports at exit; any report fails the test that ended the program. A
        debug build also writes Qt's messages: those lines, all but the program's own, are
        kept apart in `qt_messages`, so that the error output is what a release build writes."""
        try:
            out, err = self.process.communicate(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.communicate()
            raise AssertionError("the program did not end")
        out, err = (out or b"").decode(), (err or b"").decode()
        if "Sanitizer" in err or "runtime error:" in err:
            raise AssertionError("sanitizer report:\n" + err)
        self.out = out
        if self.debug_build:
            err, self.qt_messages = split_qt_messages(err)
        return self.process.returncode, out, err

    def stop(self):
        if self.wrapped:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        elif self.process.poll() is None:
            self.process.kill()
        self.process.communicate()


class Window:
    """One window of the program on the screen, `name` as the tests' table names it."""

    def __init__(self, quiz, name, window):
        self.quiz, self.session, self.name, self.id = quiz, quiz.session, name, window

    def __int__(self):
        return self.id

    def __eq__(self, other):
        return int(self) == int(other)

    def __hash__(self):
        return self.id

    def __repr__(self):
        return f"{self.name} ({self.id:#x})"

    def geometry(self):
        """The client area's place and size on the screen."""
        return self.session.geometry(self.id)

    def frame_extents(self):
        return self.session.frame_extents(self.id)

    def moves(self):
        """How often the window has moved on the screen since it was last shown."""
        return self.session.moves(self.id)

    def title(self):
        return self.session.title(self.id)

    def x_property(self, name, *kind):
        return self.session.property(self.id, name, *kind)

    @property
    def factor(self):
        """The window's scale: its client width over the table's."""
        if self.name == MESSAGE_BOX:
            return 1.0
        return self.geometry()[2] / expectations.places(self.name)["client"][2]

    def place(self, control):
        """The place of `control` in the client area, scaled as the window is."""
        return expectations.places(self.name, self.factor)[control]

    def point(self, control, at=None):
        """A point of `control` in the client area: its centre, or `at`, a point given at 96 dpi
        from its top-left corner."""
        x, y, w, h = self.place(control)
        if at is None:
            return x + w // 2, y + h // 2
        f = self.factor
        return x + expectations.scaled(at[0], f), y + expectations.scaled(at[1], f)

    def click(self, control, at=None, count=1, delay_ms=0):
        x, y = self.point(control, at)
        repeat = ["--repeat", str(count), "--delay", str(delay_ms)] if count > 1 else []
        self.session.run(["xdotool", "mousemove", "--window", str(self.id), str(x), str(y), "click", *repeat, "1"])

    def choose(self, option, at=(8, 8)):
        """Clicks option 1 to 3 (by default on its round mark) and waits for it to be drawn."""
        since = time.monotonic()
        self.click(f"RadioButton{option}", at)
        self.session.wait_for(lambda: self.session.drawn_since(self.id, since), 10, f"option {option} drawn")

    def answer(self, option):
        """Chooses `option` and presses "Дальше"."""
        self.choose(option)
        self.click("BitBtn3")

    def answer_by_keys(self, option, then, upwards=False, heard=None):
        """Answers with `option` from the keyboard alone, from the first focus on "Выход": Tab
        to "О программе" and on to "Дальше", Down onto options 1, 2, 3 in turn (with `upwards`,
        Up onto 3, 2, 1) until `option`, Tab back to "Дальше" and Enter. Returns window `then`,
        come in this one's place with the focus. `heard`, if given, is called after every key
        but Enter with the control the key has given the focus to."""
        options = range(1, option + 1) if not upwards else range(3, option - 1, -1)
        steps = [("Tab", "BitBtn2"), ("Tab", "BitBtn3")]
        steps += [("Up" if upwards else "Down", f"RadioButton{n}") for n in options]
        for key, control in steps + [("Tab", "BitBtn3")]:
            self.press(key)
            if heard:
                heard(control)
        return self.press_away("Return", then)

    def key(self, name):
        self.session.key(self.id, name)

    def press(self, key):
        """`key` pressed as the keyboard sends it, to whatever has the focus, and this window
        drawn with what it changed: the focus moved, an option chosen."""
        since = time.monotonic()
        self.session.key_to_focus(key)
        self.session.wait_for(lambda: self.session.drawn_since(self.id, since), 10, f"{key} drawn on {self}")

    def press_away(self, key, then):
        """`key` pressed as the keyboard sends it, to whatever has the focus, where it takes this
        window away: window `then` once it has come in its place, as the program's one window
        with the keyboard focus."""
        self.session.key_to_focus(key)
        return self.quiz.window(then, other_than=(self,), only=True, focused=True)

    def moved(self, away_from, seconds=10):
        """The client area's place once the window has left `away_from` (x, y) and then no
        window has moved for a while."""
        def settled():
            place = self.geometry()[:2]
            return place if place != tuple(away_from) and \
                time.monotonic() - self.session.last_configured >= SETTLE else None
        return self.session.wait_for(settled, seconds, f"{self} to move from {tuple(away_from)}")

    def close_box(self):
        x, y, w, _ = self.geometry()
        left, right, top, _ = self.frame_extents()
        # openbox puts the close box at the right end of the title bar.
        self.session.click_screen(x + w + right - 10, y - top // 2)

    def pixels(self, control=None):
        """The client area, or the place of `control` in it, as an RGB image from the screen."""
        gx, gy, gw, gh = self.geometry()
        x, y, w, h = (0, 0, gw, gh) if control is None else self.place(control)
        return self.session.image(gx + x, gy + y, w, h)

    def own_pixels(self):
        """The client area read from the window itself, in its own visual."""
        _, _, w, h = self.geometry()
        return self.session.image(0, 0, w, h, window=self.id)

    def framed_pixels(self):
        """The window with its frame, as an RGB image from the screen."""
        x, y, w, h = self.geometry()
        left, right, top, bottom = self.frame_extents()
        return self.session.image(x - left, y - top, w + left + right, h + top + bottom)


def wait_for_file(session, path, seconds=10, what=None):
    """The text of the file at `path` once it exists and is not empty."""
    def text():
        if os.path.exists(path) and os.path.getsize(path) > 0:
            with open(path, encoding="utf-8") as f:
                return f.read()
        return None
    return session.wait_for(text, seconds, what or path)


class SessionCase(unittest.TestCase):
    """A test case that opens X sessions and starts programs in them; after each test its
    programs are stopped and then its sessions closed, which fails the test if anything of
    theirs is left running."""

    def setUp(self):
        self.sessions, self.programs = [], []

    def tearDown(self):
        for program in self.programs:
            program.stop()
        for session in self.sessions:
            session.close()

    def new_session(self, **kwargs):
        """An X session of `XSession`'s kind, closed when the test ends."""
        session = XSession(**kwargs)
        self.sessions.append(session)
        return session

    def started(self, program):
        """`program`, stopped when the test ends."""
        self.programs.append(program)
        return program

    def close_now(self, program, session):
        """`program`, which has ended, and its session, closed before the test goes on:
        closing fails the test if anything of the session's is left running."""
        self.programs.remove(program)
        self.sessions.remove(session)
        session.close()

    def assertOneLine(self, code, out, err, *words):
        """A program that could not run: status 1, nothing on stdout, and on stderr one whole
        line that names the program and says each of `words`."""
        self.assertEqual(code, 1, err)
        self.assertEqual(out, "")
        lines = err.splitlines()
        self.assertEqual(len(lines), 1, err)
        self.assertTrue(lines[0].startswith("tiveron: "), lines[0])
        for word in words:
            self.assertIn(word, lines[0])
        self.assertTrue(err.endswith("\n"))
