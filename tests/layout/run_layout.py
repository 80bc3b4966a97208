#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The built program's windows on a real X server, at 96 and at 144 dpi: every panel, button
and picture where the layout tables put them at the window's scale, to the pixel; at 96 dpi
the About window as well, with its bevels and its texts' colours.

Arguments: the program, the helper that prints the default font's heights, and the build's
site address."""

import os
import subprocess
import sys
import unittest

import layout_check
from harness.driver import Quiz
from harness.expectations import CHAIN, RESULTS, places
from harness.xsession import XSession, skip_unless_installed

HERE = os.path.dirname(os.path.abspath(__file__))

PROGRAM = None
FONT_HEIGHTS = None
ASSETS = os.path.join(HERE, "..", "..", "assets")
SITE = None  # the build's SITE_ADDRESS, the third argument
NAVY = (0, 0, 128)
BLUE = (0, 0, 255)
# The product name's place in the About window's Panel1, a label the table does not list.
PRODUCT_NAME = (104, 75, 133, 21)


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

        program = Quiz(session, PROGRAM, SITE, output=subprocess.DEVNULL)
        self.addCleanup(program.stop)
        window = program.window(CHAIN[0], only=True)
        self.check_window(window, layout_check.FORM1, factor, f"Form1 at {dpi} dpi")
        if dpi == 96:
            self.check_about(program, window)

        # Twelve times the first option and "Дальше", placed by the window's scale.
        for following in CHAIN[1:] + [RESULTS]:
            old = window
            old.answer(1)
            window = program.window(following, only=True, other_than=(old,))
        self.check_window(window, layout_check.RESULTS, factor, f"results at {dpi} dpi")

    def check_about(self, program, window):
        """The About window's panel, bevels, logo and buttons, and its texts in their colours."""
        window.click("BitBtn2")
        box = program.window("AboutBox")
        self.check_window(box, layout_check.ABOUT, 1.0, "About at 96 dpi")
        image = layout_check.Image(box.pixels())
        about = places("AboutBox")
        # The texts' places in the client area.
        px, py, _, _ = about["Panel1"]
        for what, (x, y, w, h), drawn, absent in (
                ("product name", (px + PRODUCT_NAME[0], py + PRODUCT_NAME[1], *PRODUCT_NAME[2:]), NAVY, BLUE),
                ("credit line", about["Label1"], BLUE, NAVY), ("link button", about["BitBtn1"], BLUE, NAVY)):
            pixels = [image.at(x + i, y + j) for j in range(h) for i in range(w)]
            self.assertTrue(layout_check.colour_int(drawn) in pixels, f"{what}: no pixel of {drawn}")
            self.assertFalse(layout_check.colour_int(absent) in pixels, f"{what}: pixels of {absent}")
        box.click("OKButton")
        program.gone(box, seconds=10)

    def check_window(self, window, table, factor, what):
        client = layout_check.expected_places(table, factor)["client"]
        self.assertEqual(window.geometry()[2:], client[2:], what)
        image = layout_check.Image(window.pixels())
        self.assertEqual(layout_check.check(image, table, factor, ASSETS), [], what)

    def test_at_96_dpi_everything_is_at_its_table_place(self):
        self.run_at(96)

    def test_at_144_dpi_everything_is_scaled_once_by_the_default_font(self):
        self.run_at(144)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    FONT_HEIGHTS = sys.argv.pop(1)
    SITE = sys.argv.pop(1)
    skip_unless_installed("xrdb", "djpeg")
    unittest.main(verbosity=2)
