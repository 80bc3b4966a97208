#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The built program in the Wayland sessions of GNOME (mutter) and KDE (kwin), and under
weston, each run headless with XWayland, the program given both the X and the Wayland display:
where its windows land, input by click and by key, nothing left running after it ends, the
one line without an X display; and at output scale 2, the scale as the desktops' settings
daemons tell it to X programs."""

import argparse
import subprocess
import sys
import unittest

from harness import expectations
from harness.driver import MESSAGE_BOX, Quiz, SessionCase, wait_for_file
from harness.expectations import CHAIN
from harness.wayland import WaylandSession, missing
from harness.xsession import missing_tools

ARGS = None
ABOUT = "AboutBox"
WIDTH, HEIGHT = 1024, 768
# What each desktop's settings daemon tells X programs of a scale, at scale 2: GNOME's
# (gsd-xsettings) sets the Xft.dpi resource and the XSETTINGS setting Xft/DPI alike; Plasma's
# (the fonts module that kcminit runs at login) sets the Xft.dpi resource with xrdb. The last
# row is a settings daemon that keeps XSETTINGS alone, which Qt does not read at start.
SCALED = [
    ("GNOME", "mutter", dict(resource=True, xsettings=True)),
    ("Plasma", "kwin", dict(resource=True, xsettings=False)),
    ("XSETTINGS alone", "mutter", dict(resource=False, xsettings=True)),
]


# What a session itself runs until it closes: the compositors, XWayland, mutter 48's frame
# drawer, weston's helpers, the placeholder of mutter's and kwin's session, and the session
# bus with the accessibility bus and registry that it starts for the first program that asks
# (kwin 6 asks itself), as in every desktop session; the session's close checks that they end
# with it.
SESSION_PROCESSES = {"mutter", "kwin_wayland", "weston", "Xwayland", "Xvfb", "weston-keyboard", "weston-desktop-",
                     "mutter-x11-fram", "sleep", "dbus-run-sessio", "dbus-daemon", "at-spi-bus-laun",
                     "at-spi2-registr", "cat"}


def centred(area, size):
    return max(0, (area - size) // 2)


class Case(SessionCase):
    def session(self, compositor, **kwargs):
        absent = missing(compositor)
        if absent:
            self.skipTest("missing " + ", ".join(absent))
        session = WaylandSession(compositor, **kwargs)
        self.sessions.append(session)
        return session

    def start(self, session, env=None):
        return self.started(Quiz(session, ARGS.program, ARGS.site, env=env))

    def assertCentred(self, window, session):
        """The window's frame, as the window manager tells it, centred on the X screen: at
        once, or after the one move that the first window of a kind may make where the
        compositor tells its frame only once it has framed it."""
        sw, sh = session.screen_size()

        def places():
            x, y, w, h = window.geometry()
            left, right, top, bottom = window.frame_extents()
            return (x - left, y - top), (centred(sw, w + left + right), centred(sh, h + top + bottom))

        try:
            session.wait_for(lambda: places()[0] == places()[1], 5, "")
        except AssertionError:
            pass
        at, wanted = places()
        self.assertEqual(at, wanted, f"{window.name}, frame {window.frame_extents()}")
        self.assertLessEqual(window.moves(), 1, f"moves of {window.name} after it appeared")


class Desktops(Case):
    """GNOME's and KDE's sessions: every window centred by its frame, the About window back
    where it was, input by click and by key, nothing left running."""

    def run_under(self, compositor):
        session = self.session(compositor, width=WIDTH, height=HEIGHT)
        opened = session.install_browser(f"echo \"$1\" > {session.home}/opened.part && mv {session.home}/opened.part "
                                         f"{session.home}/opened\n")
        env = dict(session.env, BROWSER=opened)
        program = self.start(session, env)
        window = program.window(CHAIN[0])
        self.assertCentred(window, session)
        window.click("BitBtn3")  # nothing chosen
        box = program.window(MESSAGE_BOX)
        self.assertCentred(box, session)
        box.key("Return")
        program.gone(box)
        places = []
        for _ in range(3):
            window.click("BitBtn2")
            about = program.window(ABOUT)
            self.assertCentred(about, session)
            places.append(about.geometry()[:2])
            about.click("OKButton")
            program.gone(about)
        window.click("BitBtn2")
        about = program.window(ABOUT)
        session.run(["xdotool", "windowmove", str(int(about)), "40", "60"])
        moved = about.moved(places[0])
        about.click("OKButton")
        program.gone(about)
        for _ in range(2):
            window.click("BitBtn2")
            about = program.window(ABOUT)
            self.assertEqual(about.geometry()[:2], moved, "About reopened after a move")
            about.click("OKButton")
            program.gone(about)
        # The link opens the site and closes the window.
        window.click("BitBtn2")
        about = program.window(ABOUT)
        about.click("BitBtn1")
        program.gone(about)
        self.assertEqual(wait_for_file(session, f"{session.home}/opened", what="the browser").strip(), ARGS.site)
        window = program.window(CHAIN[0])
        window.answer(1)
        later = program.window(CHAIN[1], other_than=(window,), only=True)
        self.assertCentred(later, session)
        # Enter on a question window just shown presses "Выход", which has the focus.
        later.key("Return")
        self.assertEqual(program.finish(), (0, "", ""))

        # Nothing of the program, the opener or the browser stays; the session checks the
        # rest as it closes.
        def others():
            return [name for _, name in session.leftovers() if name not in SESSION_PROCESSES]
        try:
            session.wait_for(lambda: not others(), 10, "")
        except AssertionError:
            self.fail(f"left running: {others()}")

    def test_mutter(self):
        self.run_under("mutter")

    def test_kwin(self):
        self.run_under("kwin")




class Weston(Case):
    """weston: input by click and by key, and nothing left running. It places every window
    that maps for the first time itself and moves none on request (see the README)."""

    def test_input_and_nothing_left(self):
        session = self.session("weston", width=WIDTH, height=HEIGHT)
        program = self.start(session)
        window = program.window(CHAIN[0], framed=False)
        window.click("BitBtn3")
        box = program.window(MESSAGE_BOX, framed=False)
        box.key("Return")
        program.gone(box)
        window.answer(1)
        later = program.window(CHAIN[1], other_than=(window,), only=True, framed=False)
        later.click("BitBtn1")
        self.assertEqual(program.finish(), (0, "", ""))


class FailureLine(Case):
    def test_without_an_x_display_the_line_names_xwayland(self):
        for compositor in ("mutter", "kwin", "weston"):
            with self.subTest(compositor):
                session = self.session(compositor)
                env = {k: v for k, v in session.env.items() if k != "DISPLAY"}
                self.assertOneLine(*self.start(session, env).finish(), "needs an X display", "XWayland")
                # With Qt's Wayland platform asked for, the program still runs on X.
                program = self.start(session, dict(session.env, QT_QPA_PLATFORM="wayland"))
                program.window(CHAIN[0], framed=compositor != "weston").click("BitBtn1")
                self.assertEqual(program.finish(), (0, "", ""))


class ScaleTwo(Case):
    """At output scale 2, with the scale told as each desktop tells it: the windows scaled
    once by the rule for 192 dpi, on an X screen shown pixel for pixel, and centred."""

    def test_windows_are_scaled_as_the_desktop_tells_and_centred(self):
        for desktop, compositor, told in SCALED:
            with self.subTest(desktop):
                session = self.session(compositor, width=WIDTH * 2, height=HEIGHT * 2, scale=2)
                # X programs are shown pixel for pixel: the X screen has the output's pixels.
                self.assertEqual(session.screen_size(), (WIDTH * 2, HEIGHT * 2))
                session.tell_dpi(192, **told)
                out = subprocess.run([ARGS.font_heights, "192"], env=session.env, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, check=True).stdout
                _, height, height_at_96 = (int(v) for v in out.split())
                factor = height / height_at_96
                program = self.start(session)
                window = program.window(CHAIN[0])
                self.assertEqual(window.geometry()[2:], expectations.places(CHAIN[0], factor)["client"][2:])
                if compositor == "mutter":
                    self.assertCentred(window, session)
                window.click("BitBtn1")
                self.assertEqual(program.finish(), (0, "", ""))
                self.close_now(program, session)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--font-heights", required=True)
    ARGS, rest = parser.parse_known_args()
    absent = missing_tools("xrdb", "gdbus")
    if absent:
        print("skipped: missing " + ", ".join(absent))
        sys.exit(77)
    unittest.main(argv=[sys.argv[0], "-v", *rest])


if __name__ == "__main__":
    main()
