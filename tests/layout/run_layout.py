#!/usr/bin/env python3
"""The built program's windows on a real X server, at 96 and at 144 dpi: every panel, button
and picture where the layout tables put them at the window's scale, to the pixel; at 96 dpi
the About window as well, with its bevels and its texts' colours.

Arguments: the program, the helper that prints the default font's heights, and the build's
site address."""

import os
import shutil
import subprocess
import sys
import time
import unittest

import layout_check
from harness.xsession import XSession, missing_tools

HERE = os.path.dirname(os.path.abspath(__file__))

PROGRAM = None
FONT_HEIGHTS = None
ASSETS = os.path.join(HERE, "..", "..", "assets")
FIRST_CAPTION = None  # from the build's SITE_ADDRESS, the third argument
LATER_CAPTION = None
NAVY = (0, 0, 128)
BLUE = (0, 0, 255)


def stop(process):
    if process.poll() is None:
        process.kill()
        process.wait()


class Layout(unittest.TestCase):
    def run_at(self, dpi):
        session = XSession(dpi=None if dpi == 96 else dpi)
        self.addCleanup(session.close)
        # F as the windows work it out: the height of "0" in the default font grown by
        # dpi/96, over its height at 96 dpi, measured by the same font set-up.
        out = subprocess.run([FONT_HEIGHTS, str(dpi)], env=session.env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True, check=True).stdout
        _, height, height_at_96 = (int(v) for v in out.split())
        factor = height / height_at_96
        if dpi == 96:
            self.assertEqual(factor, 1.0)

        program = subprocess.Popen([PROGRAM], env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(stop, program)
        window = self.wait_for_only_window(session, program, FIRST_CAPTION)
        self.check_window(session, window, layout_check.FORM1, factor, f"Form1 at {dpi} dpi")
        if dpi == 96:
            self.check_about(session, program, window)

        # Twelve times the first option and "Дальше", placed by the same scale.
        option = (layout_check.scaled(256, factor), layout_check.scaled(248, factor))
        next_button = (layout_check.scaled(612, factor), layout_check.scaled(484, factor))
        for _ in range(12):
            session.click(window, *option)
            time.sleep(0.1)
            session.click(window, *next_button)
            window = self.wait_for_only_window(session, program, LATER_CAPTION, previous=window)
        self.check_window(session, window, layout_check.RESULTS, factor, f"results at {dpi} dpi")

    def check_about(self, session, program, window):
        """The About window's panel, bevels, logo and buttons, and its texts in their colours."""
        session.click(window, 88, 484)
        def about():
            for w in session.visible_windows(program.pid):
                if session.title(w) == "О программе" and session.frame_extents(w):
                    return w
            return None
        box = session.wait_for(about, 15, "the About window")
        time.sleep(0.4)  # let it paint
        self.check_window(session, box, layout_check.ABOUT, 1.0, "About at 96 dpi")
        x, y, w, h = session.geometry(box)
        image = layout_check.Image(w, h, session.grab(x, y, w, h))
        # Panel1 starts at (8, 8); the texts' places are relative to it.
        for what, (px, py, pw, ph), drawn, absent in (
                ("product name", (104, 75, 133, 21), NAVY, BLUE), ("credit line", (64, 114, 216, 39), BLUE, NAVY),
                ("link button", (76, 429, 193, 25), BLUE, NAVY)):
            pixels = [image.at(8 + px + i, 8 + py + j) for j in range(ph) for i in range(pw)]
            self.assertTrue(layout_check.colour_int(drawn) in pixels, f"{what}: no pixel of {drawn}")
            self.assertFalse(layout_check.colour_int(absent) in pixels, f"{what}: pixels of {absent}")
        session.click(box, 180, 496)  # OK
        session.wait_for(lambda: not about(), 10, "the About window to close")

    def wait_for_only_window(self, session, program, caption, previous=None):
        def only():
            windows = session.visible_windows(program.pid)
            if len(windows) == 1 and windows[0] != previous and session.title(windows[0]) == caption and \
                    session.frame_extents(windows[0]):
                return windows[0]
            return None
        window = session.wait_for(only, 15, f"only window {caption!r}")
        time.sleep(0.4)  # let it paint
        return window

    def check_window(self, session, window, table, factor, what):
        x, y, w, h = session.geometry(window)
        client = layout_check.expected_places(table, factor)["client"]
        self.assertEqual((w, h), client[2:], what)
        image = layout_check.Image(w, h, session.grab(x, y, w, h))
        self.assertEqual(layout_check.check(image, table, factor, ASSETS), [], what)

    def test_at_96_dpi_everything_is_at_its_table_place(self):
        self.run_at(96)

    def test_at_144_dpi_everything_is_scaled_once_by_the_default_font(self):
        self.run_at(144)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    FONT_HEIGHTS = sys.argv.pop(1)
    site = sys.argv.pop(1)
    FIRST_CAPTION = "  Тиверон   " + site
    LATER_CAPTION = "  Тиверон     " + site
    missing = missing_tools() + [t for t in ("xrdb", "djpeg") if shutil.which(t) is None]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        sys.exit(77)
    unittest.main(verbosity=2)
