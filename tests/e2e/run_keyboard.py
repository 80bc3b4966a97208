#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The whole quiz answered from the keyboard alone on a real X server (Xvfb) with a window
manager (openbox): Tab, the arrow keys and Enter, with nothing clicked. The results it ends
on are the ones a run answered with the mouse ends on, pixel for pixel.

Arguments: the program and the build's SITE_ADDRESS."""

import os
import sys
import unittest

from harness.driver import Quiz, SessionCase
from harness.expectations import CHAIN, CORRECT, RESULTS, places
from harness.xsession import decoded, skip_unless_installed

PROGRAM = None
SITE = None
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


class KeyboardQuiz(SessionCase):
    def setUp(self):
        super().setUp()
        self.session = self.new_session()

    def start(self):
        """The program, and its first window once it has the keyboard focus."""
        program = self.started(Quiz(self.session, PROGRAM, SITE))
        return program, program.window(CHAIN[0], only=True, focused=True)

    def answer_by_keys(self, answers):
        """Answers every question from the keyboard, choosing each option by Down and by Up in
        turn; returns the program and its results window."""
        program, window = self.start()
        for number, option in enumerate(answers, start=1):
            then = CHAIN[number] if number < len(CHAIN) else RESULTS
            window = window.answer_by_keys(option, then, upwards=number % 2 == 0)
        return program, window

    def answer_by_mouse(self, answers):
        program, window = self.start()
        for number, option in enumerate(answers, start=1):
            window.answer(option)
            then = CHAIN[number] if number < len(CHAIN) else RESULTS
            window = program.window(then, other_than=(window,), only=True, focused=True)
        return program, window

    def assertSamePixels(self, seen, expected, what):
        from PIL import ImageChops  # here, so that without python3-pil the test is skipped
        differ = ImageChops.difference(seen, expected).getbbox()
        self.assertIsNone(differ, f"{what}: they differ in {differ}")

    def end_by_enter(self, program, results):
        # Enter on the results presses "Выход", which has the first focus.
        results.key("Return")
        self.assertEqual(program.finish(), (0, "", ""))

    def assertEndsOnResultsAsTheMouseDoes(self, answers):
        """The results of a run answered by keys, as an image, once a run answered by mouse
        has ended on the same."""
        program, results = self.answer_by_keys(answers)
        seen = results.pixels()
        self.end_by_enter(program, results)
        program, results = self.answer_by_mouse(answers)
        self.assertSamePixels(seen, results.pixels(), "the results answered by keys and by mouse")
        self.end_by_enter(program, results)
        return seen

    def test_all_right_from_the_keyboard_ends_on_twelve_points(self):
        seen = self.assertEndsOnResultsAsTheMouseDoes(CORRECT)
        # Twelve points alone show the clergyman beside the first verdict, pixel for pixel as
        # libjpeg decodes it, as many rows as its place shows.
        picture = decoded(os.path.join(ASSETS, "clergyman.jpg"))
        x, y, _, h = places(RESULTS)["Image2"]
        self.assertSamePixels(seen.crop((x, y, x + picture.width, y + h)), picture.crop((0, 0, picture.width, h)),
                              "no clergyman: not twelve points")

    def test_mixed_answers_from_the_keyboard(self):
        wrong = [c % 3 + 1 for c in CORRECT]
        mixed = [c if i % 3 else w for i, (c, w) in enumerate(zip(CORRECT, wrong))]
        self.assertEndsOnResultsAsTheMouseDoes(mixed)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    SITE = sys.argv.pop(1)
    skip_unless_installed()
    unittest.main(verbosity=2)
