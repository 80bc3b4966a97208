#!/usr/bin/env python3
"""The whole quiz answered from the keyboard alone on a real X server (Xvfb) with a window
manager (openbox): Tab, the arrow keys and Enter, with nothing clicked. The results it ends
on are the ones a run answered with the mouse ends on, pixel for pixel.

Arguments: the program and the build's SITE_ADDRESS."""

import os
import subprocess
import sys
import time
import unittest

from harness.expectations import OPTION_TOPS
from harness.xsession import XSession, missing_tools, read_ppm
from keyboard_quiz import CORRECT, KeyboardProgram, answer_steps

PROGRAM = None
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
FIRST_CAPTION = None
LATER_CAPTION = None


class KeyboardQuiz(unittest.TestCase):
    def setUp(self):
        self.session = XSession()
        self.programs = []

    def tearDown(self):
        for program in self.programs:
            program.stop()
        self.session.close()

    def start(self):
        program = KeyboardProgram(self.session, PROGRAM, FIRST_CAPTION)
        self.programs.append(program)
        return program

    def answer_by_keys(self, answers):
        """Answers every question from the keyboard, choosing each option by Down and by Up in
        turn; returns the program on its results window."""
        program = self.start()
        for number, option in enumerate(answers, start=1):
            for key, _ in answer_steps(option, "down" if number % 2 else "up"):
                program.press(key)
            program.window = program.wait_for_focused_window(LATER_CAPTION, old=program.window)
        return program

    def answer_by_mouse(self, answers):
        program = self.start()
        for option in answers:
            self.session.click(program.window, 256, OPTION_TOPS[option - 1] + 8)
            time.sleep(0.1)
            self.session.click(program.window, 612, 484)
            program.window = program.wait_for_focused_window(LATER_CAPTION, old=program.window)
        return program

    def assertEndsOnResultsAsTheMouseDoes(self, answers):
        by_keys = self.answer_by_keys(answers)
        seen = by_keys.client_pixels()
        # Enter on the results presses "Выход", which has the first focus.
        by_keys.press("Return")
        self.assertEqual(by_keys.finish(), 0)
        by_mouse = self.answer_by_mouse(answers)
        self.assertTrue(seen == by_mouse.client_pixels(), "the results differ from a run answered by mouse")
        by_mouse.press("Return")
        self.assertEqual(by_mouse.finish(), 0)
        return seen

    def test_all_right_from_the_keyboard_ends_on_twelve_points(self):
        seen = self.assertEndsOnResultsAsTheMouseDoes(CORRECT)
        # Twelve points alone show the clergyman beside the first verdict.
        reference = subprocess.run(["djpeg", "-dct", "float", "-ppm", os.path.join(ASSETS, "clergyman.jpg")],
                                   stdout=subprocess.PIPE, check=True).stdout
        width, _, pixels = read_ppm(reference)
        shown = b"".join(seen[((232 + row) * 679 + 352) * 3:((232 + row) * 679 + 352 + width) * 3]
                         for row in range(217))
        self.assertTrue(shown == pixels[:width * 217 * 3], "no clergyman: not twelve points")

    def test_mixed_answers_from_the_keyboard(self):
        wrong = [c % 3 + 1 for c in CORRECT]
        mixed = [c if i % 3 else w for i, (c, w) in enumerate(zip(CORRECT, wrong))]
        self.assertEndsOnResultsAsTheMouseDoes(mixed)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    site = sys.argv.pop(1)
    FIRST_CAPTION = "  Тиверон   " + site
    LATER_CAPTION = "  Тиверон     " + site
    missing = missing_tools()
    if missing:
        print("skipped: missing " + ", ".join(missing))
        sys.exit(77)
    unittest.main(verbosity=2)
