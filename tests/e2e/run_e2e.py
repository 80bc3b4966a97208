#!/usr/bin/env python3
"""The built program on a real X server (Xvfb) with a real window manager (openbox)."""

import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from harness.expectations import CORRECT, OPTION_TOPS
from harness.xsession import XSession, missing_tools, read_ppm

PROGRAM = None
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
SITE = None  # the build's SITE_ADDRESS, the second argument
FIRST_CAPTION = None
LATER_CAPTION = None


def centred(area, size):
    return max(0, (area - size) // 2)


def children_of(pid):
    """The processes (zombies included) whose parent is `pid`, as (pid, state, name)."""
    children = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        state, parent = stat[stat.rindex(")") + 2:].split()[:2]
        if int(parent) == pid:
            children.append((int(entry), state, name))
    return children


class Program:
    def __init__(self, session, args=(), env=None):
        self.session = session
        self.process = subprocess.Popen([PROGRAM, *args], env=env or session.env, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self.window = self.wait_for_window(FIRST_CAPTION)

    def windows(self):
        return self.session.visible_windows(self.process.pid)

    def wait_for_window(self, caption):
        def found():
            for w in self.windows():
                if self.session.title(w) == caption and self.session.frame_extents(w):
                    return w
            return None
        window = self.session.wait_for(found, 15, f"window {caption!r}")
        time.sleep(0.3)  # let it paint
        return window

    def wait_for_only_window(self, caption):
        def only():
            ws = self.windows()
            return ws[0] if len(ws) == 1 and self.session.title(ws[0]) == caption else None
        window = self.session.wait_for(only, 15, f"only window {caption!r}")
        time.sleep(0.2)
        return window

    def finish(self, seconds=10):
        try:
            out, err = self.process.communicate(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise AssertionError("the program did not end")
        self.out = out
        err = err.decode()
        # A sanitized build reports at exit; any report fails the test that ended the program.
        if "Sanitizer" in err or "runtime error:" in err:
            raise AssertionError("sanitizer report:\n" + err)
        return self.process.returncode, err

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def click(self, x, y):
        self.session.click(self.window, x, y)

    def choose_and_next(self, option):
        self.click(256, OPTION_TOPS[option - 1] + 8)
        time.sleep(0.1)
        self.click(612, 484)

    def press_exit(self):
        self.click(189, 484)

    def wait_for_next_window(self, old):
        """The one window of the program once `old` has gone, with a message box that a second
        press opened on it dismissed."""
        def next_window():
            ws = self.windows()
            if len(ws) == 1 and ws[0] != old:
                return ws[0]
            for w in ws:
                if w != old and self.session.title(w) == "Information":
                    self.session.key(w, "Return")
            return None
        window = self.session.wait_for(next_window, 15, "the next window")
        time.sleep(0.2)
        return window

    def score_pixels(self):
        """Pixels of the score label of the question window on screen."""
        x, y, _, _ = self.session.geometry(self.window)
        return self.session.grab(x + 408, y + 152, 137, 19)

    def client_pixels(self):
        x, y, w, h = self.session.geometry(self.window)
        return self.session.grab(x, y, w, h)

    def press_about(self):
        self.click(88, 484)

    def close_box(self, window):
        x, y, w, _ = self.session.geometry(window)
        left, right, top, _ = self.session.frame_extents(window)
        # openbox puts the close box at the right end of the title bar.
        self.session.click_screen(x + w + right - 10, y - top // 2)


class EndToEnd(unittest.TestCase):
    def setUp(self):
        self.session = XSession()
        self.programs = []

    def tearDown(self):
        for program in self.programs:
            program.stop()
        if self.session:
            self.session.close()

    def start(self, *args, env=None):
        program = Program(self.session, args, env)
        self.programs.append(program)
        return program

    def assertCentredOnScreen(self, window):
        self.assertCentredIn(window, (0, 0, self.session.width, self.session.height))

    def assertCentredIn(self, window, area):
        ax, ay, aw, ah = area
        x, y, w, h = self.session.geometry(window)
        left, right, top, bottom = self.session.frame_extents(window)
        outer_w, outer_h = w + left + right, h + top + bottom
        self.assertEqual((x - left, y - top), (ax + centred(aw, outer_w), ay + centred(ah, outer_h)))

    def test_starts_with_one_centred_window_showing_the_banner(self):
        program = self.start()
        windows = program.windows()
        self.assertEqual(len(windows), 1)
        self.assertEqual(self.session.title(windows[0]), FIRST_CAPTION)
        x, y, w, h = self.session.geometry(program.window)
        self.assertEqual((w, h), (679, 505))
        self.assertCentredOnScreen(program.window)
        # The banner, pixel for pixel as libjpeg decodes it, top 449 rows.
        reference = subprocess.run(["djpeg", "-dct", "float", "-ppm", os.path.join(ASSETS, "banner.jpg")],
                                   stdout=subprocess.PIPE, check=True).stdout
        width, height, pixels = read_ppm(reference)
        self.assertEqual((width, height), (177, 450))
        banner = pixels[:177 * 449 * 3]
        self.assertEqual(self.session.grab(x + 40, y + 8, 177, 449), banner)

    def test_main_window_carries_the_program_icon(self):
        program = self.start()
        out = self.session.run(["xprop", "-id", str(program.window), "-f", "_NET_WM_ICON", "32c", "=$0+",
                                "_NET_WM_ICON"])
        self.assertIn("=", out, "no _NET_WM_ICON")
        values = [int(v) for v in out.split("=", 1)[1].split(",")]
        # The icon as ImageMagick reads it from the icon file, as ARGB words.
        rgba = subprocess.run(["convert", os.path.join(ASSETS, "icon.ico"), "-depth", "8", "rgba:-"],
                              stdout=subprocess.PIPE, check=True).stdout
        expected = [a << 24 | r << 16 | g << 8 | b for r, g, b, a in zip(*[iter(rgba)] * 4)]
        self.assertEqual(values[:2], [32, 32])
        self.assertEqual(values[2:2 + 32 * 32], expected)
        program.press_exit()
        self.assertEqual(program.finish()[0], 0)

    def test_command_line_changes_nothing(self):
        plain = self.start()
        geometry = self.session.geometry(plain.window)
        x, y, w, h = geometry
        pixels = self.session.grab(x, y, w, h)
        plain.press_exit()
        self.assertEqual(plain.finish()[0], 0)
        for args in (["-style", "fusion"], ["-reverse"], ["-qwindowgeometry", "200x200+0+0"]):
            with self.subTest(args=args):
                other = self.start(*args)
                self.assertEqual(self.session.geometry(other.window), geometry)
                self.assertEqual(self.session.grab(x, y, w, h), pixels)
                other.press_exit()
                self.assertEqual(other.finish()[0], 0)

    def test_exit_enter_and_close_box_end_with_status_0(self):
        for way in ("click on Выход", "Enter", "Space", "close box"):
            with self.subTest(way=way):
                program = self.start()
                if way == "click on Выход":
                    program.press_exit()
                elif way == "close box":
                    program.close_box(program.window)
                else:
                    self.session.key(program.window, "Return" if way == "Enter" else "space")
                code, err = program.finish()
                self.assertEqual(code, 0)
                self.assertEqual(err, "")

    def title_text(self, window):
        """The near-white pixels of the title's letters in the window's title bar, cropped to
        the letters: the window's icon at the left and its buttons at the right left out."""
        x, y, w, _ = self.session.geometry(window)
        left, right, top, _ = self.session.frame_extents(window)
        start, end = x - left + top + 4, x + w + right - 3 * top - 4
        pixels = self.session.grab(start, y - top, end - start, top)
        width = end - start
        mask = [[min(pixels[(row * width + col) * 3:(row * width + col) * 3 + 3]) > 230 for col in range(width)]
                for row in range(top)]
        cols = [c for c in range(width) if any(mask[r][c] for r in range(top))]
        rows = [r for r in range(top) if any(mask[r])]
        self.assertTrue(cols, "no title to be seen")
        return [row[cols[0]:cols[-1] + 1] for row in mask[rows[0]:rows[-1] + 1]]

    def test_message_box_is_modal_centred_and_shows_its_whole_title(self):
        program = self.start()
        program.click(612, 484)  # Дальше with nothing chosen
        box = program.wait_for_window("Information")
        self.assertCentredOnScreen(box)
        self.assertIn("_NET_WM_STATE_MODAL", self.session.run(["xprop", "-id", str(box), "_NET_WM_STATE"]))
        transient = self.session.run(["xprop", "-id", str(box), "WM_TRANSIENT_FOR"]).split("#")[-1].strip()
        self.assertEqual(int(transient, 16), program.window)
        seen = self.title_text(box)
        self.session.screenshot(os.path.join(tempfile.gettempdir(), "tiveron-message.png"))
        self.session.key(box, "Return")
        program.wait_for_only_window(FIRST_CAPTION)
        program.press_exit()
        self.assertEqual(program.finish()[0], 0)

        # The same title as the window manager draws it on a window wide enough for any title.
        reference = subprocess.Popen(["xmessage", "-title", "Information", "-geometry", "500x80", "wide"],
                                     env=self.session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            def shown():
                ws = self.session.run(["xdotool", "search", "--onlyvisible", "--name", "^Information$"]).split()
                return int(ws[0]) if ws and self.session.frame_extents(int(ws[0])) else None
            window = self.session.wait_for(shown, 10, "the wide window")
            time.sleep(0.3)
            self.assertEqual(seen, self.title_text(window))
        finally:
            reference.kill()
            reference.wait()

    def run_quiz(self, program, answers):
        for number, option in enumerate(answers, start=1):
            program.choose_and_next(option)
            caption = LATER_CAPTION
            program.window = program.wait_for_only_window(caption)
            x, y, w, h = self.session.geometry(program.window)
            self.assertEqual((w, h), (679, 505), f"after question {number}")

    def test_whole_run_to_the_results(self):
        program = self.start()
        self.run_quiz(program, CORRECT)
        x, y, _, _ = self.session.geometry(program.window)
        # Every answer right: the clergyman's picture, the verdict for twelve points, at its
        # place, pixel for pixel as libjpeg decodes it, as many rows as its box shows.
        reference = subprocess.run(["djpeg", "-dct", "float", "-ppm", os.path.join(ASSETS, "clergyman.jpg")],
                                   stdout=subprocess.PIPE, check=True).stdout
        width, _, pixels = read_ppm(reference)
        self.assertEqual(width, 200)
        self.assertEqual(self.session.grab(x + 352, y + 232, 200, 217), pixels[:200 * 217 * 3])
        self.session.screenshot(os.path.join(tempfile.gettempdir(), "tiveron-results.png"))
        program.press_exit()
        self.assertEqual(program.finish()[0], 0)

    def run_with_next_pressed(self, program, answers, press):
        for option in answers:
            program.click(256, OPTION_TOPS[option - 1] + 8)
            time.sleep(0.1)
            old = program.window
            press(program)
            program.window = program.wait_for_next_window(old)

    def test_next_double_clicked_counts_each_answer_once(self):
        # Clicks 0 ms apart: the second reaches the window the first one took away, or,
        # where that has gone already, the next window, where it is an ordinary click.
        def single(program):
            program.click(612, 484)

        def double(program):
            self.session.run(["xdotool", "mousemove", "--window", str(program.window), "612", "484",
                              "click", "--repeat", "2", "--delay", "0", "1"])

        wrong = [c % 3 + 1 for c in CORRECT]
        mixed = [c if i % 3 else w for i, (c, w) in enumerate(zip(CORRECT, wrong))]
        for name, answers in (("all right", CORRECT), ("all wrong", wrong), ("mixed", mixed)):
            with self.subTest(name):
                results = []
                for press in (single, double):
                    program = self.start()
                    self.run_with_next_pressed(program, answers, press)
                    results.append(program.client_pixels())
                    program.press_exit()
                    self.assertEqual(program.finish()[0], 0)
                # The same score, verdict and picture as a run with single clicks.
                self.assertEqual(results[1], results[0])

    def test_clicks_queued_while_the_program_is_stopped_count_once(self):
        scores = []
        for clicks in (1, 2):
            program = self.start()
            program.click(256, OPTION_TOPS[0] + 8)
            time.sleep(0.2)
            old = program.window
            os.kill(program.process.pid, signal.SIGSTOP)
            try:
                self.session.run(["xdotool", "mousemove", "--window", str(old), "612", "484",
                                  "click", "--repeat", str(clicks), "--delay", "150", "1"])
            finally:
                os.kill(program.process.pid, signal.SIGCONT)
            program.window = program.wait_for_next_window(old)
            time.sleep(0.3)
            self.assertEqual(len(program.windows()), 1)
            # Question 2 wrong: question 3 shows the score that question 1 left.
            self.run_with_next_pressed(program, [2], lambda p: p.click(612, 484))
            scores.append(program.score_pixels())
            program.press_exit()
            self.assertEqual(program.finish()[0], 0)
        self.assertEqual(scores[1], scores[0])  # "1 балл" both times

    def test_click_right_of_a_short_option_chooses_it(self):
        program = self.start()
        program.click(330, 248)  # right of "Ориген", inside its row
        time.sleep(0.2)
        old = program.window
        program.click(612, 484)
        def next_window():
            ws = program.windows()
            return ws[0] if len(ws) == 1 and ws[0] != old else None
        program.window = self.session.wait_for(next_window, 10, "question 2 without a message")
        self.assertEqual(self.session.title(program.window), LATER_CAPTION)
        program.press_exit()
        self.assertEqual(program.finish()[0], 0)

    def hold_key(self, name, seconds=1.0):
        # Auto-repeat from the X server itself, about 30 repeats a second after 200 ms.
        self.session.run(["xset", "r", "on"])
        self.session.run(["xset", "r", "rate", "200", "30"])
        self.session.run(["xdotool", "keydown", name])
        time.sleep(seconds)
        self.session.run(["xdotool", "keyup", name])
        time.sleep(0.5)

    def test_held_enter_or_space_on_next_answers_once(self):
        for name in ("Return", "space"):
            with self.subTest(name):
                program = self.start()
                program.click(256, OPTION_TOPS[0] + 8)
                time.sleep(0.2)
                self.session.key_to_focus("Tab")  # from the checked option to "Дальше"
                time.sleep(0.2)
                old = program.window
                self.hold_key(name)
                self.assertIsNone(program.process.poll(), "the held key pressed Выход")
                windows = program.windows()
                self.assertEqual(len(windows), 1)
                self.assertNotEqual(windows[0], old)
                self.assertEqual(self.session.title(windows[0]), LATER_CAPTION)
                # A new press on the window that has just appeared presses "Выход".
                self.session.key(windows[0], name)
                self.assertEqual(program.finish(), (0, ""))

    def fake_browser(self):
        """An environment whose desktop opens http addresses with a script that notes each one."""
        received = os.path.join(self.session.home, "received")
        browser = self.session.install_browser(f"printf '%s\\n' \"$1\" >> {received}\n")

        def opened():
            if not os.path.exists(received):
                return []
            with open(received) as f:
                return f.read().splitlines()
        return dict(self.session.env, BROWSER=browser), opened

    def test_held_enter_on_about_opens_it_once(self):
        env, opened = self.fake_browser()
        program = self.start(env=env)
        self.session.key_to_focus("Tab")  # from "Выход" to "О программе"
        time.sleep(0.2)
        self.hold_key("Return")
        about = program.wait_for_window("О программе")
        self.assertEqual(len(program.windows()), 2)
        time.sleep(0.5)
        self.assertEqual(opened(), [])
        # A new press presses the link button, which has the focus.
        self.session.key(about, "Return")
        self.assertEqual(self.session.wait_for(opened, 10, "the browser"), [SITE])
        program.wait_for_only_window(FIRST_CAPTION)
        program.press_exit()
        self.assertEqual(program.finish(), (0, ""))

    def test_double_click_on_the_link_opens_the_site_once(self):
        env, opened = self.fake_browser()
        program = self.start(env=env)
        program.press_about()
        about = program.wait_for_window("О программе")
        self.session.run(["xdotool", "mousemove", "--window", str(about), "172", "449",
                          "click", "--repeat", "2", "--delay", "0", "1"])
        self.assertEqual(self.session.wait_for(opened, 10, "the browser"), [SITE])
        program.wait_for_only_window(FIRST_CAPTION)
        time.sleep(1.0)  # time for a second opener to start
        self.assertEqual(opened(), [SITE])
        program.press_exit()
        self.assertEqual(program.finish(), (0, ""))

    def test_close_box_on_later_windows_ends_with_status_0(self):
        for answers in ([1, 2], CORRECT):
            with self.subTest(questions=len(answers)):
                program = self.start()
                self.run_quiz(program, answers)
                program.close_box(program.window)
                self.assertEqual(program.finish()[0], 0)

    def test_about_link_hands_the_site_to_the_browser(self):
        received = os.path.join(self.session.home, "received")
        browser = self.session.install_browser(f"printf '%s' \"$1\" > {received}\n")
        env = dict(self.session.env, BROWSER=browser)

        program = self.start(env=env)
        program.press_about()
        about = program.wait_for_window("О программе")
        self.assertCentredOnScreen(about)
        self.session.key(about, "Return")  # the link button has the focus
        def browser_got():
            if os.path.exists(received):
                with open(received) as f:
                    return f.read()
            return None
        self.assertEqual(self.session.wait_for(browser_got, 10, "the browser"), SITE)
        program.wait_for_only_window(FIRST_CAPTION)
        program.press_exit()
        code, err = program.finish()
        self.assertEqual((code, err), (0, ""))

    def test_program_finds_the_sessions_own_bus_and_leaves_nothing_behind(self):
        # Without a session bus, libdbus starts one for the display through dbus-launch, whose
        # daemon outlives the program. A dbus-launch first on the path shows whether that
        # happens: it leaves a process behind as the real one would, and notes that it ran.
        fake = os.path.join(self.session.home, "fake-dbus")
        os.makedirs(fake)
        ran = os.path.join(self.session.home, "dbus-launch-ran")
        with open(os.path.join(fake, "dbus-launch"), "w") as f:
            f.write(f"#!/bin/sh\n: > {ran}\nsetsid sleep 300 </dev/null >/dev/null 2>&1 &\nexit 1\n")
        os.chmod(os.path.join(fake, "dbus-launch"), 0o755)
        env = dict(self.session.env, PATH=fake + os.pathsep + self.session.env.get("PATH", os.defpath))
        program = self.start(env=env)
        with open(f"/proc/{program.process.pid}/environ", "rb") as f:
            environ = dict(item.split(b"=", 1) for item in f.read().split(b"\0") if b"=" in item)
        self.assertEqual(environ.get(b"DBUS_SESSION_BUS_ADDRESS", b"").decode(),
                         self.session.env["DBUS_SESSION_BUS_ADDRESS"])
        program.press_exit()
        self.assertEqual(program.finish(), (0, ""))
        self.assertFalse(os.path.exists(ran), "the program asked dbus-launch for a session bus")
        session, self.session = self.session, None
        session.close()  # fails if anything is left running

    def test_about_is_centred_on_the_primary_screen_of_a_wider_desktop(self):
        # Two monitors side by side: the quiz window is centred on the whole desktop, the
        # About window on the primary monitor only.
        self.session.close()
        self.session = XSession(width=2304, height=1024, monitors=[(0, 0, 1280, 1024), (1280, 0, 1024, 768)])
        program = self.start()
        self.assertCentredIn(program.window, (0, 0, 2304, 1024))
        program.press_about()
        about = program.wait_for_window("О программе")
        self.assertCentredIn(about, (0, 0, 1280, 1024))
        program.press_exit()
        self.assertEqual(program.finish()[0], 0)

    def test_no_display_is_one_line_and_status_1(self):
        unset = {k: v for k, v in self.session.env.items() if k != "DISPLAY"}
        unreachable = dict(self.session.env, DISPLAY=":9999")
        for what, env in (("no DISPLAY", unset), ("unreachable DISPLAY", unreachable)):
            with self.subTest(what), tempfile.TemporaryDirectory() as cwd:
                process = subprocess.run([PROGRAM], env=env, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                         timeout=20)
                # An ordinary exit, not a signal: no abort and no core file.
                self.assertEqual(process.returncode, 1)
                self.assertEqual(os.listdir(cwd), [])
                lines = process.stderr.decode().splitlines()
                self.assertEqual(len(lines), 1, lines)
                self.assertIn("display", lines[0])
                self.assertNotIn("Abort", lines[0])
                self.assertEqual(process.stdout, b"")

    def test_about_link_without_a_working_browser_is_silent(self):
        # No opener on the path at all, and an opener that talks and fails loudly: the About window
        # closes all the same, nothing is printed and no child is left behind.
        empty = os.path.join(self.session.home, "no-opener")
        failing = os.path.join(self.session.home, "failing-opener")
        os.makedirs(empty)
        os.makedirs(failing)
        asked = os.path.join(self.session.home, "asked")
        with open(os.path.join(failing, "xdg-open"), "w") as f:
            f.write(f"#!/bin/sh\nprintf '%s' \"$1\" > {asked}\necho \"opening $1\"\n"
                    "echo 'xdg-open: no method available for opening' \"$1\" >&2\nexit 1\n")
        os.chmod(os.path.join(failing, "xdg-open"), 0o755)
        for what, path in (("no opener", empty), ("failing opener", failing)):
            with self.subTest(what):
                program = self.start(env=dict(self.session.env, PATH=path))
                program.press_about()
                about = program.wait_for_window("О программе")
                self.session.key(about, "Return")  # the link button has the focus
                program.wait_for_only_window(FIRST_CAPTION)
                if path == failing:
                    self.session.wait_for(lambda: os.path.exists(asked), 10, "the opener")
                time.sleep(0.5)  # time for a failing opener to end and be reaped
                self.assertEqual(children_of(program.process.pid), [])
                program.press_exit()
                self.assertEqual(program.finish(), (0, ""))
                self.assertEqual(program.out, b"")  # the opener's output is not the program's


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    SITE = sys.argv.pop(1)
    FIRST_CAPTION = "  Тиверон   " + SITE
    LATER_CAPTION = "  Тиверон     " + SITE
    missing = missing_tools()
    if missing:
        print("skipped: missing " + ", ".join(missing))
        sys.exit(77)
    unittest.main(verbosity=2)
