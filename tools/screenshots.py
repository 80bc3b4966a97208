#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Screenshots of each kind of window, taken from the real program under Xvfb with openbox.

    PYTHONPATH=tests python3 tools/screenshots.py build/app/tiveron [docs]

Writes question.png (question 1), message.png ("Сделай выбор!"), about.png (the About window)
and results.png (the results after twelve right answers), each window with its frame.

    PYTHONPATH=tests python3 tools/screenshots.py --every build/app/tiveron folder

Writes every window the program can show, at 96 and at 144 dpi: each question and the
results after runs that end at every verdict, the message box and the About window. Two
programs that draw alike give byte-identical folders, so a change that must not alter the
look can be checked with `cmp` or `diff -r`.
"""

import os
import subprocess
import sys

from harness.driver import MESSAGE_BOX, Quiz
from harness.expectations import CHAIN, CORRECT, RESULTS
from harness.xsession import XSession, build_site_address, missing_tools


class Shooter:
    def __init__(self, session, program, site, out):
        self.out = out
        self.quiz = Quiz(session, program, site, output=subprocess.DEVNULL)

    def shoot(self, window, name):
        path = os.path.join(self.out, name)
        window.framed_pixels().save(path)
        print(path)

    def message_and_about(self, first, names):
        """The message box of "Дальше" with nothing chosen, and the About window."""
        first.click("BitBtn3")
        box = self.quiz.window(MESSAGE_BOX)
        self.shoot(box, names[0])
        box.session.key_to_focus("Return")
        self.quiz.gone(box)
        first.click("BitBtn2")
        about = self.quiz.window("AboutBox")
        self.shoot(about, names[1])
        about.click("OKButton")
        self.quiz.gone(about)

    def answer_all(self, current, options, shoot_question=None):
        """Answers the whole chain from `current` with `options`; returns the results window."""
        for number, (name, option) in enumerate(zip(CHAIN, options), start=1):
            if shoot_question:
                shoot_question(current, number)
            current.answer(option)
            self.quiz.gone(current)
            following = CHAIN[number] if number < len(CHAIN) else RESULTS
            current = self.quiz.window(following, other_than=(current,))
        return current

    def run(self):
        first = self.quiz.window(CHAIN[0])
        self.shoot(first, "question.png")
        self.message_and_about(first, ("message.png", "about.png"))
        self.shoot(self.answer_all(first, CORRECT), "results.png")

    def run_every(self, tag, right_answers):
        """One run that answers the first `right_answers` questions right and the rest wrong,
        shooting every window on the way; the first run also shoots the message box and About."""
        first = self.quiz.window(CHAIN[0])
        if right_answers == len(CORRECT):
            self.shoot(first, f"{tag}-message-before.png")
            self.message_and_about(first, (f"{tag}-message.png", f"{tag}-about.png"))
        options = [c if i < right_answers else c % 3 + 1 for i, c in enumerate(CORRECT)]
        results = self.answer_all(first, options, lambda window, number: self.shoot(
            window, f"{tag}-score{right_answers:02}-q{number:02}.png"))
        self.shoot(results, f"{tag}-score{right_answers:02}-results.png")

    def stop(self):
        self.quiz.stop()


def every_window(program, out):
    site = build_site_address(program)
    os.makedirs(out, exist_ok=True)
    for dpi in (96, 144):
        session = XSession(1280, 1024, dpi=dpi)
        try:
            for right_answers in (12, 11, 8, 7, 3, 1, 0):
                shooter = Shooter(session, program, site, out)
                try:
                    shooter.run_every(f"{dpi}dpi", right_answers)
                finally:
                    shooter.stop()
        finally:
            session.close()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    if sys.argv[1] == "--every":
        if len(sys.argv) != 4:
            sys.exit(__doc__)
        missing = missing_tools()
        if missing:
            sys.exit("missing: " + ", ".join(missing))
        every_window(os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3]))
        return
    missing = missing_tools()
    if missing:
        sys.exit("missing: " + ", ".join(missing))
    program = os.path.abspath(sys.argv[1])
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "docs"))
    site = build_site_address(program)
    session = XSession(1024, 768)
    shooter = Shooter(session, program, site, out)
    try:
        shooter.run()
    finally:
        shooter.stop()
        session.close()


if __name__ == "__main__":
    main()
