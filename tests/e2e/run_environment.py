#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What the environment may change about the built program on a real X server, and what it
may not: Qt's variables, the opener's environment, window managers that are dead, silent or
without frame questions, the one line of a program that cannot run, and 8-bit screens."""

import argparse
import os
import signal
import subprocess
import sys
import tempfile
import unittest

from harness.driver import Quiz, SessionCase, wait_for_file
from harness.expectations import CHAIN, places
from harness.xsession import XSession, skip_unless_installed

ARGS = None


def ip_socket_count(pid):
    """How many of the process's open sockets are TCP or UDP sockets (any state)."""
    inodes = set()
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            target = os.readlink(f"/proc/{pid}/fd/{fd}")
        except OSError:
            continue
        if target.startswith("socket:["):
            inodes.add(target[8:-1])
    found = 0
    for table in ("tcp", "tcp6", "udp", "udp6"):
        try:
            with open(f"/proc/net/{table}") as f:
                rows = f.read().splitlines()[1:]
        except OSError:
            continue
        found += sum(1 for row in rows if row.split()[9] in inodes)
    return found


def start_program(session, env=None):
    """The program started in a session."""
    return Quiz(session, ARGS.program, ARGS.site, env=env)


class Case(SessionCase):
    def session(self, **kwargs):
        return self.new_session(**kwargs)

    def start(self, session, env=None):
        return self.started(start_program(session, env))


class QtVariables(Case):
    def test_variables_for_platform_plugins_and_fatal_warnings_change_nothing(self):
        session = self.session()
        mark = os.path.join(session.home, "plugin-loaded")
        no_runtime_dir = {k: v for k, v in session.env.items() if k != "XDG_RUNTIME_DIR"}
        cases = [
            ("offscreen platform", dict(session.env, QT_QPA_PLATFORM="offscreen")),
            ("minimal platform", dict(session.env, QT_QPA_PLATFORM="minimal")),
            ("vnc platform", dict(session.env, QT_QPA_PLATFORM="vnc:port=5977")),
            ("listening input plug-in", dict(session.env, QT_QPA_GENERIC_PLUGINS="tuiotouch")),
            # The plug-in also answers to "marking", a platform that only its own path has.
            ("platform plug-in path", dict(session.env, QT_QPA_PLATFORM="marking",
                                           QT_QPA_PLATFORM_PLUGIN_PATH=os.path.join(ARGS.plugins, "platforms"))),
            ("plug-in path", dict(session.env, QT_PLUGIN_PATH=ARGS.plugins)),
            ("fatal warnings", dict(no_runtime_dir, QT_FATAL_WARNINGS="1")),
            ("fatal criticals", dict(no_runtime_dir, QT_FATAL_CRITICALS="1")),
        ]
        for what, env in cases:
            with self.subTest(what):
                if os.path.exists(mark):
                    os.remove(mark)
                env = dict(env, TIVERON_TEST_PLUGIN_MARK=mark)
                run = self.start(session, env)
                window = run.window(CHAIN[0], seconds=10)
                self.assertEqual(ip_socket_count(run.process.pid), 0, "the program has a network socket")
                self.assertFalse(os.path.exists(mark), "a plug-in was loaded from the environment's path")
                window.click("BitBtn1")  # "Выход"
                self.assertEqual(run.finish(), (0, "", ""))

    def test_qt_messages_reach_stderr_in_a_debug_build_only(self):
        session = self.session()
        # Qt itself says, on every release, that it could not reach a display that has no server.
        run = self.start(session, dict(session.env, DISPLAY=":9999"))
        code, out, err = run.finish()
        self.assertOneLine(code, out, err, "display")
        # A release build writes its failure line alone (above); a debug build writes Qt's too.
        if run.debug_build:
            self.assertTrue(any("could not connect to display" in line for line in run.qt_messages), run.qt_messages)

    def test_opener_gets_the_environment_the_program_was_started_with(self):
        session = self.session()
        received = os.path.join(session.home, "browser-environment")
        # Written aside and moved into place, so that the file is whole once it is there.
        browser = session.install_browser(f"env -0 > {received}.part && mv {received}.part {received}\n")
        launch = dict(session.env, BROWSER=browser, QT_SCALE_FACTOR="1.5", QT_STYLE_OVERRIDE="fusion",
                      QT_QPA_PLATFORMTHEME="gtk3", QT_FONT_DPI="120",
                      DESKTOP_STARTUP_ID="tiveron-test_TIME1", XDG_ACTIVATION_TOKEN="tiveron-test-token")

        run = self.start(session, launch)
        window = run.window(CHAIN[0])
        window.click("BitBtn2")  # "О программе"
        about = run.window("AboutBox")
        about.key("Return")  # the link button has the focus
        wait_for_file(session, received, what="the browser")
        with open(received, "rb") as f:
            entries = [e.decode() for e in f.read().split(b"\0") if e]
        seen = dict(e.split("=", 1) for e in entries)
        # PWD is kept by each shell on the way (xdg-open is one), which sets it to its own
        # working folder whenever the inherited value names another.
        expected = {k: v for k, v in launch.items() if k not in ("DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN", "PWD")}
        for name, value in expected.items():
            self.assertEqual(seen.get(name), value, name)
        self.assertNotIn("DESKTOP_STARTUP_ID", seen)
        self.assertNotIn("XDG_ACTIVATION_TOKEN", seen)
        for name in ("QT_ENABLE_HIGHDPI_SCALING", "QT_QPA_PLATFORM"):
            self.assertNotIn(name, seen)
        window.click("BitBtn1")
        self.assertEqual(run.finish(), (0, "", ""))


class WindowManagers(Case):
    """Frame questions (_NET_REQUEST_FRAME_EXTENTS) as a watcher on the root window sees them."""

    def watch(self, session, mode):
        watcher = subprocess.Popen([ARGS.frame_watch, mode], env=session.env, stdout=subprocess.PIPE, text=True)
        self.addCleanup(lambda: (watcher.kill(), watcher.wait(), watcher.stdout.close()))
        self.assertEqual(watcher.stdout.readline(), "ready\n")
        return watcher

    @staticmethod
    def questions(watcher):
        watcher.kill()
        watcher.wait()
        return watcher.stdout.read().split()

    def kill_window_manager(self, session):
        # Killed outright, it leaves its root properties behind, naming a window that is gone.
        session.wm.kill()
        session.wm.wait()

    def walk(self, session, steps):
        """Starts the program, answers `steps` questions, opens and closes About, ends it. The
        window manager may be gone or silent: windows are waited for unframed."""
        run = self.start(session)
        window = run.window(CHAIN[0], framed=False)
        for number in range(1, steps + 1):
            old = window
            old.answer(1)
            window = run.window(CHAIN[number], other_than=(old,), framed=False)
        window.click("BitBtn2")
        about = run.window("AboutBox", framed=False)
        about.click("OKButton")
        run.gone(about)
        window.click("BitBtn1")
        self.assertEqual(run.finish(), (0, "", ""))

    def test_a_dead_window_manager_is_not_asked(self):
        session = self.session()
        self.kill_window_manager(session)
        self.assertTrue(session._root_has("_NET_SUPPORTING_WM_CHECK"))
        watcher = self.watch(session, "watch")
        self.walk(session, 3)
        self.assertEqual(self.questions(watcher), [])

    def test_a_window_manager_that_does_not_offer_the_question_is_not_asked(self):
        session = self.session()
        watcher = self.watch(session, "unsupported")
        self.walk(session, 3)
        self.assertEqual(self.questions(watcher), [])

    def test_a_silent_window_manager_is_asked_once_per_kind_of_window(self):
        session = self.session()
        self.kill_window_manager(session)
        watcher = self.watch(session, "silent-wm")
        self.walk(session, 3)
        # Question windows are one kind, the About window another.
        self.assertEqual(len(self.questions(watcher)), 2)

    def test_a_running_window_manager_is_asked(self):
        session = self.session()
        watcher = self.watch(session, "watch")
        self.walk(session, 1)
        self.assertGreaterEqual(len(self.questions(watcher)), 1)


class FailureLines(Case):
    def test_no_display_and_a_wayland_session_without_xwayland(self):
        session = self.session()
        unset = {k: v for k, v in session.env.items() if k != "DISPLAY"}
        for what, env in (("no DISPLAY", unset), ("Wayland only", dict(unset, WAYLAND_DISPLAY="wayland-0")),
                          ("no server", dict(session.env, DISPLAY=":9999"))):
            with self.subTest(what):
                run = self.start(session, env)
                self.assertOneLine(*run.finish(), "display")

    def test_a_display_that_refuses_the_connection(self):
        with tempfile.TemporaryDirectory() as work:
            cookies = os.path.join(work, "cookies")
            subprocess.run(["xauth", "-f", cookies, "add", ":0", ".", os.urandom(16).hex()], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            session = self.session(server_args=("-auth", cookies))
            run = self.start(session, dict(session.env, XAUTHORITY=os.path.join(work, "none")))
            code, out, err = run.finish()
            self.assertOneLine(code, out, err, "refused")
            self.assertNotIn("DISPLAY", err)

    def test_a_display_lost_while_running(self):
        runs = [(signal.SIGTERM, {}), (signal.SIGKILL, {})] * 3
        runs += [(signal.SIGKILL, {"QT_LOGGING_RULES": "*=false"}), (signal.SIGTERM, {"QT_LOGGING_RULES": "*=false"})]
        for number, (sig, extra) in enumerate(runs):
            with self.subTest(run=number, signal=sig.name, env=extra):
                session = XSession()
                try:
                    run = start_program(session, dict(session.env, **extra))
                    run.window(CHAIN[0])
                    session.xvfb.send_signal(sig)
                    session.xvfb.wait()
                    self.assertOneLine(*run.finish(), "lost")
                finally:
                    run.stop()
                    session.close()

    def test_a_write_to_a_lost_display_fails_instead_of_ending_the_program(self):
        # The server can go while the program is drawing. The write must then fail with an
        # error that leads to the one line about the lost connection, not end the program
        # by the broken-pipe signal (status -13). Which of the two happens is a race, so the
        # program's handling of the signal is read directly: caught, neither left at its
        # default nor ignored (an ignored one would stay ignored in the programs it starts).
        session = self.session()
        run = self.start(session)
        run.window(CHAIN[0])
        with open(f"/proc/{run.process.pid}/status") as f:
            masks = dict(line.split(":", 1) for line in f if line.startswith("Sig"))
        pipe = 1 << (signal.SIGPIPE - 1)
        self.assertTrue(int(masks["SigCgt"], 16) & pipe, masks)
        self.assertFalse(int(masks["SigIgn"], 16) & pipe, masks)
        session.xvfb.send_signal(signal.SIGTERM)
        session.xvfb.wait()
        self.assertOneLine(*run.finish(), "lost")


class EightBitScreens(Case):
    def test_pseudocolor_only_ends_before_any_window(self):
        session = self.session(depth=8)
        self.assertOneLine(*self.start(session).finish(), "visual")

    def test_8_bit_truecolor_paints_through_a_deeper_visual_with_236_colour_pictures(self):
        session = self.session(depth=8, server_args=("-cc", "4"))
        run = self.start(session)
        window = run.window(CHAIN[0], framed=False)
        self.assertEqual(session.depth(window.id), 32)
        x, y, w, h = places(CHAIN[0])["Image1"]
        banner = window.own_pixels().crop((x, y, x + w, y + h))
        colours = set(banner.getdata())
        # Painted (not black), and decoded through the 236-colour palette, not in full colour.
        self.assertGreater(len(colours), 50)
        self.assertLessEqual(len(colours), 236)
        window.click("BitBtn1")
        self.assertEqual(run.finish(), (0, "", ""))


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--frame-watch", required=True)
    parser.add_argument("--plugins", required=True)
    ARGS, rest = parser.parse_known_args()
    skip_unless_installed()
    unittest.main(argv=[sys.argv[0], "-v", *rest])


if __name__ == "__main__":
    main()
