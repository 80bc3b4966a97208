#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The built program on a real X server (Xvfb) with a real window manager (openbox)."""

import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from harness.driver import MESSAGE_BOX, Quiz, SessionCase, split_qt_messages, wait_for_file
from harness.expectations import CHAIN, CORRECT, RESULTS, caption, places
from harness.xsession import Xatom, decoded, is_debug_build, skip_unless_installed

PROGRAM = None
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
SITE = None  # the build's SITE_ADDRESS, the second argument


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


class Program(Quiz):
    """The quiz with its first window shown, and the window it shows now."""

    def __init__(self, session, args=(), env=None):
        super().__init__(session, PROGRAM, SITE, args, env)
        self.window = self.first = super().window(CHAIN[0])

    def next_window(self, old, name):
        """Window `name`, the program's one window once `old` has gone, with any message box
        that a second press opened on the way dismissed."""
        box = caption(MESSAGE_BOX, SITE)

        def dismiss_boxes(windows):
            for w in windows:
                if w != int(old) and self.session.title(w) == box:
                    self.session.key(w, "Return")
        return Quiz.window(self, name, other_than=(old,), only=True, meanwhile=dismiss_boxes)

    def wait_for(self, name, other_than=()):
        """Window `name` as the program's one window."""
        return super().window(name, other_than=other_than, only=True)

    def window_named(self, name):
        """Window `name` beside the others."""
        return super().window(name)


class EndToEnd(SessionCase):
    def setUp(self):
        super().setUp()
        self.session = self.new_session()

    def start(self, *args, env=None):
        return self.started(Program(self.session, args, env))

    def end_by_exit(self, program):
        """"Выход" pressed on the program's window: it ends with status 0 and says nothing."""
        program.window.click("BitBtn1")
        self.assertEqual(program.finish(), (0, "", ""))

    def assertCentredOnScreen(self, window):
        self.assertCentredIn(window, (0, 0, self.session.width, self.session.height))

    def assertCentredIn(self, window, area):
        ax, ay, aw, ah = area
        x, y, w, h = window.geometry()
        left, right, top, bottom = window.frame_extents()
        outer_w, outer_h = w + left + right, h + top + bottom
        self.assertEqual((x - left, y - top), (ax + centred(aw, outer_w), ay + centred(ah, outer_h)))

    def test_starts_with_one_centred_window_showing_the_banner(self):
        program = self.start()
        self.assertEqual(program.windows(), [program.window.id])
        self.assertEqual(program.window.title(), caption("Form1", SITE))
        self.assertEqual(program.window.geometry()[2:], places("Form1")["client"][2:])
        self.assertCentredOnScreen(program.window)
        # The banner, pixel for pixel as libjpeg decodes it, as many rows as its place shows.
        banner = decoded(os.path.join(ASSETS, "banner.jpg"))
        self.assertEqual(banner.size, (177, 450))
        _, _, w, h = places("Form1")["Image1"]
        self.assertEqual(program.window.pixels("Image1").tobytes(), banner.crop((0, 0, w, h)).tobytes())

    def test_main_window_carries_the_program_icon(self):
        program = self.start()
        values = program.window.x_property("_NET_WM_ICON", Xatom.CARDINAL)
        self.assertIsNotNone(values, "no _NET_WM_ICON")
        values = list(values)
        # The icon as ImageMagick reads it from the icon file, as ARGB words.
        rgba = subprocess.run(["convert", os.path.join(ASSETS, "icon.ico"), "-depth", "8", "rgba:-"],
                              stdout=subprocess.PIPE, check=True).stdout
        expected = [a << 24 | r << 16 | g << 8 | b for r, g, b, a in zip(*[iter(rgba)] * 4)]
        self.assertEqual(values[:2], [32, 32])
        self.assertEqual(values[2:2 + 32 * 32], expected)
        self.end_by_exit(program)

    def test_command_line_changes_nothing(self):
        plain = self.start()
        geometry = plain.window.geometry()
        pixels = plain.window.pixels().tobytes()
        self.end_by_exit(plain)
        for args in (["-style", "fusion"], ["-reverse"], ["-qwindowgeometry", "200x200+0+0"]):
            with self.subTest(args=args):
                other = self.start(*args)
                self.assertEqual(other.window.geometry(), geometry)
                self.assertEqual(other.window.pixels().tobytes(), pixels)
                self.end_by_exit(other)

    def test_exit_enter_and_close_box_end_with_status_0(self):
        for way in ("click on Выход", "Enter", "Space", "close box"):
            with self.subTest(way=way):
                program = self.start()
                if way == "click on Выход":
                    program.window.click("BitBtn1")
                elif way == "close box":
                    program.window.close_box()
                else:
                    program.window.key("Return" if way == "Enter" else "space")
                self.assertEqual(program.finish(), (0, "", ""))

    def title_text(self, window):
        """The near-white pixels of the title's letters in the window's title bar, cropped to
        the letters: the window's icon at the left and its buttons at the right left out."""
        x, y, w, _ = self.session.geometry(window)
        left, right, top, _ = self.session.frame_extents(window)
        start, end = x - left + top + 4, x + w + right - 3 * top - 4
        pixels = self.session.image(start, y - top, end - start, top)
        width = end - start
        mask = [[min(pixels.getpixel((col, row))) > 230 for col in range(width)] for row in range(top)]
        cols = [c for c in range(width) if any(mask[r][c] for r in range(top))]
        rows = [r for r in range(top) if any(mask[r])]
        self.assertTrue(cols, "no title to be seen")
        return [row[cols[0]:cols[-1] + 1] for row in mask[rows[0]:rows[-1] + 1]]

    def test_message_box_is_modal_centred_and_shows_its_whole_title(self):
        program = self.start()
        program.window.click("BitBtn3")  # Дальше with nothing chosen
        box = program.window_named(MESSAGE_BOX)
        self.assertCentredOnScreen(box)
        self.assertIn(self.session.atom("_NET_WM_STATE_MODAL"), list(box.x_property("_NET_WM_STATE", Xatom.ATOM)))
        self.assertEqual(list(box.x_property("WM_TRANSIENT_FOR", Xatom.WINDOW)), [program.window.id])
        self.session.wait_for(lambda: self.session.drawn(self.session.frame_of(box.id)), 10, "the box's frame")
        seen = self.title_text(box.id)
        self.session.screenshot(os.path.join(tempfile.gettempdir(), f"tiveron-message-{os.getpid()}.png"))
        box.key("Return")
        program.wait_for(CHAIN[0])
        self.end_by_exit(program)

        # The same title as the window manager draws it on a window wide enough for any title.
        title = caption(MESSAGE_BOX, SITE)
        reference = subprocess.Popen(["xmessage", "-title", title, "-geometry", "500x80", "wide"],
                                     env=self.session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            def shown():
                for w in self.session.visible_windows(reference.pid) or self.session.visible_windows():
                    if self.session.title(w) == title and self.session.frame_extents(w) and \
                            self.session.active_window() == w and self.session.drawn(w) and \
                            self.session.drawn(self.session.frame_of(w)):
                        return w
                return None
            window = self.session.wait_for(shown, 10, "the wide window")
            self.assertEqual(seen, self.title_text(window))
        finally:
            reference.kill()
            reference.wait()

    def run_quiz(self, program, answers):
        for number, option in enumerate(answers, start=1):
            old = program.window
            old.answer(option)
            program.window = program.wait_for(CHAIN[number] if number < len(CHAIN) else RESULTS, other_than=(old,))
            self.assertEqual(program.window.geometry()[2:], places("Form1")["client"][2:], f"after question {number}")

    def test_whole_run_to_the_results(self):
        program = self.start()
        self.run_quiz(program, CORRECT)
        # Every answer right: the clergyman's picture, the verdict for twelve points, at its
        # place, pixel for pixel as libjpeg decodes it, as many rows as its box shows.
        picture = decoded(os.path.join(ASSETS, "clergyman.jpg"))
        self.assertEqual(picture.width, 200)
        x, y, _, h = places(RESULTS)["Image2"]
        shown = program.window.pixels().crop((x, y, x + 200, y + h))
        self.assertEqual(shown.tobytes(), picture.crop((0, 0, 200, h)).tobytes())
        self.session.screenshot(os.path.join(tempfile.gettempdir(), f"tiveron-results-{os.getpid()}.png"))
        self.end_by_exit(program)

    def test_no_image_plug_in_is_loaded_over_a_whole_run(self):
        # Every picture is compiled in as JPEG data for libjpeg or as pixels; none needs one
        # of Qt's image readers. Looked for in the process's own mappings at each window.
        def image_plug_ins():
            with open(f"/proc/{program.pid()}/maps") as f:
                return sorted({line.split()[-1].rsplit("/", 1)[-1] for line in f if "/imageformats/" in line})

        program = self.start()
        loaded = {"question 1": image_plug_ins()}
        program.window.click("BitBtn3")  # Дальше with nothing chosen
        box = program.window_named(MESSAGE_BOX)
        loaded["the message box"] = image_plug_ins()
        box.key("Return")
        program.wait_for(CHAIN[0])
        for number, option in enumerate(CORRECT, start=1):
            old = program.window
            old.answer(option)
            name = CHAIN[number] if number < len(CHAIN) else RESULTS
            program.window = program.wait_for(name, other_than=(old,))
            loaded[name] = image_plug_ins()
        program.window.click("BitBtn2")
        about = program.window_named("AboutBox")
        loaded["About"] = image_plug_ins()
        about.click("OKButton")
        program.gone(about)
        self.end_by_exit(program)
        self.assertEqual({where: found for where, found in loaded.items() if found}, {})

    def run_with_next_pressed(self, program, answers, press):
        for number, option in enumerate(answers, start=CHAIN.index(program.window.name) + 1):
            program.window.choose(option)
            old = program.window
            press(old)
            program.window = program.next_window(old, CHAIN[number] if number < len(CHAIN) else RESULTS)

    def next_double_clicked_counts_each_answer_once(self, answers):
        # Clicks 0 ms apart: the second reaches the window the first one took away, or,
        # where that has gone already, the next window, where it is an ordinary click.
        results = []
        for count in (1, 2):
            program = self.start()
            self.run_with_next_pressed(program, answers, lambda window: window.click("BitBtn3", count=count))
            results.append(program.window.pixels().tobytes())
            self.end_by_exit(program)
        # The same score, verdict and picture as a run with single clicks.
        self.assertEqual(results[1], results[0])

    # One test for each run, so that the three can run at once.
    def test_next_double_clicked_all_right(self):
        self.next_double_clicked_counts_each_answer_once(CORRECT)

    def test_next_double_clicked_all_wrong(self):
        self.next_double_clicked_counts_each_answer_once([c % 3 + 1 for c in CORRECT])

    def test_next_double_clicked_mixed(self):
        self.next_double_clicked_counts_each_answer_once(
            [c if i % 3 else c % 3 + 1 for i, c in enumerate(CORRECT)])

    def test_clicks_queued_while_the_program_is_stopped_count_once(self):
        scores = []
        for clicks in (1, 2):
            program = self.start()
            program.window.choose(1)
            old = program.window
            os.kill(program.process.pid, signal.SIGSTOP)
            try:
                old.click("BitBtn3", count=clicks, delay_ms=150)
            finally:
                os.kill(program.process.pid, signal.SIGCONT)
            program.window = program.next_window(old, CHAIN[1])
            self.session.quiet(0.3)  # a second window would show itself by now
            self.assertEqual(len(program.windows()), 1)
            # Question 2 wrong: question 3 shows the score that question 1 left.
            self.run_with_next_pressed(program, [2], lambda window: window.click("BitBtn3"))
            scores.append(program.window.pixels("Label7").tobytes())
            self.end_by_exit(program)
        self.assertEqual(scores[1], scores[0])  # "1 балл" both times

    def test_click_right_of_a_short_option_chooses_it(self):
        program = self.start()
        # Right of "Ориген", inside its row.
        program.window.choose(1, at=(82, 8))
        old = program.window
        old.click("BitBtn3")
        # The next question, with no message in between.
        program.window = program.wait_for(CHAIN[1], other_than=(old,))
        self.end_by_exit(program)

    def hold_key(self, name, seconds=1.0):
        # Auto-repeat from the X server itself, about 30 repeats a second after 200 ms.
        self.session.run(["xset", "r", "on"])
        self.session.run(["xset", "r", "rate", "200", "30"])
        self.session.run(["xdotool", "keydown", name])
        time.sleep(seconds)  # how long the key is held: the input itself, not a wait
        self.session.run(["xdotool", "keyup", name])

    def focus_next(self, window):
        """Tab pressed, and the focus drawn where it moved."""
        since = time.monotonic()
        self.session.key_to_focus("Tab")
        self.session.wait_for(lambda: self.session.drawn_since(window.id, since), 10, "the focus to move")

    def test_held_enter_or_space_on_next_answers_once(self):
        for name in ("Return", "space"):
            with self.subTest(name):
                program = self.start()
                program.window.choose(1)
                self.focus_next(program.window)  # from the checked option to "Дальше"
                old = program.window
                self.hold_key(name)
                new = program.wait_for(CHAIN[1], other_than=(old,))
                self.session.quiet(0.5)  # time for the last repeats to reach the new window
                self.assertIsNone(program.process.poll(), "the held key pressed Выход")
                self.assertEqual(program.windows(), [new.id])
                # A new press on the window that has just appeared presses "Выход".
                new.key(name)
                self.assertEqual(program.finish(), (0, "", ""))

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
        self.focus_next(program.window)  # from "Выход" to "О программе"
        self.hold_key("Return")
        about = program.window_named("AboutBox")
        self.assertEqual(len(program.windows()), 2)
        self.session.quiet(0.5)  # time for a repeat to press the link button
        self.assertEqual(opened(), [])
        # A new press presses the link button, which has the focus.
        about.key("Return")
        self.assertEqual(self.session.wait_for(opened, 10, "the browser"), [SITE])
        program.wait_for(CHAIN[0])
        self.end_by_exit(program)

    def test_double_click_on_the_link_opens_the_site_once(self):
        env, opened = self.fake_browser()
        program = self.start(env=env)
        program.window.click("BitBtn2")
        about = program.window_named("AboutBox")
        about.click("BitBtn1", count=2, delay_ms=0)
        self.assertEqual(self.session.wait_for(opened, 10, "the browser"), [SITE])
        program.wait_for(CHAIN[0])
        self.session.quiet(1.0)  # time for a second opener to start
        self.assertEqual(opened(), [SITE])
        self.end_by_exit(program)

    def test_close_box_on_later_windows_ends_with_status_0(self):
        for answers in ([1, 2], CORRECT):
            with self.subTest(questions=len(answers)):
                program = self.start()
                self.run_quiz(program, answers)
                program.window.close_box()
                self.assertEqual(program.finish()[0], 0)

    def test_about_link_hands_the_site_to_the_browser(self):
        received = os.path.join(self.session.home, "received")
        browser = self.session.install_browser(f"printf '%s' \"$1\" > {received}\n")
        program = self.start(env=dict(self.session.env, BROWSER=browser))
        program.window.click("BitBtn2")
        about = program.window_named("AboutBox")
        self.assertCentredOnScreen(about)
        about.key("Return")  # the link button has the focus
        self.assertEqual(wait_for_file(self.session, received, what="the browser"), SITE)
        program.wait_for(CHAIN[0])
        self.end_by_exit(program)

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
        self.end_by_exit(program)
        self.assertFalse(os.path.exists(ran), "the program asked dbus-launch for a session bus")
        session, self.session = self.session, None
        session.close()  # fails if anything is left running

    def test_about_is_centred_on_the_primary_screen_of_a_wider_desktop(self):
        # Two monitors side by side: the quiz window is centred on the whole desktop, the
        # About window on the primary monitor only.
        self.session.close()
        self.session = self.new_session(width=2304, height=1024, monitors=[(0, 0, 1280, 1024), (1280, 0, 1024, 768)])
        program = self.start()
        self.assertCentredIn(program.window, (0, 0, 2304, 1024))
        program.window.click("BitBtn2")
        about = program.window_named("AboutBox")
        self.assertCentredIn(about, (0, 0, 1280, 1024))
        program.window.click("BitBtn1")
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
                err = process.stderr.decode()
                if is_debug_build(PROGRAM):
                    err, _ = split_qt_messages(err)
                lines = err.splitlines()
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
                program.window.click("BitBtn2")
                about = program.window_named("AboutBox")
                about.key("Return")  # the link button has the focus
                program.wait_for(CHAIN[0])
                if path == failing:
                    self.session.wait_for(lambda: os.path.exists(asked), 10, "the opener")
                # The failing opener ends and is reaped; nothing is left, not even a zombie.
                self.session.wait_for(lambda: children_of(program.process.pid) == [], 10, "the opener to be reaped")
                self.end_by_exit(program)  # the opener's output is not the program's


def main():
    global PROGRAM, SITE
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("site")
    parser.add_argument("--shard", default="0/1", help="K/N: only every N-th test, from the K-th (0 to N-1)")
    args, rest = parser.parse_known_args()
    PROGRAM, SITE = args.program, args.site
    skip_unless_installed()
    shard, shards = (int(v) for v in args.shard.split("/"))
    names = unittest.TestLoader().getTestCaseNames(EndToEnd)
    if rest:
        unittest.main(argv=[sys.argv[0], "-v", *rest])
    suite = unittest.TestSuite(EndToEnd(name) for name in names[shard::shards])
    sys.exit(0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1)


if __name__ == "__main__":
    main()
