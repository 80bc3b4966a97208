#!/usr/bin/env python3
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
import time

from harness.expectations import CORRECT, OPTION_TOPS
from harness.xsession import XSession, build_site_address, missing_tools

NEXT = (612, 484)
ABOUT = (88, 484)


class Shooter:
    def __init__(self, session, program, out):
        self.session, self.out = session, out
        self.process = subprocess.Popen([program], env=session.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)

    def window(self, title, other_than=()):
        def found():
            for w in self.session.visible_windows(self.process.pid):
                if w not in other_than and self.session.title(w) == title and self.session.frame_extents(w):
                    return w
            return None
        window = self.session.wait_for(found, 15, f"window {title!r}")
        time.sleep(0.5)  # let it paint
        return window

    def gone(self, window):
        self.session.wait_for(lambda: window not in self.session.visible_windows(self.process.pid), 15,
                              f"window {window} to go")

    def shoot(self, window, name):
        x, y, w, h = self.session.geometry(window)
        left, right, top, bottom = self.session.frame_extents(window)
        crop = f"{w + left + right}x{h + top + bottom}+{x - left}+{y - top}"
        path = os.path.join(self.out, name)
        subprocess.run(["import", "-window", "root", "-crop", crop, "+repage", "-strip", path], env=self.session.env,
                       check=True)
        print(path)

    def run(self):
        first = self.window(self.session.title_of_first)
        self.shoot(first, "question.png")

        self.session.click(first, *NEXT)
        box = self.window("Information")
        self.shoot(box, "message.png")
        self.session.key_to_focus("Return")
        self.gone(box)

        self.session.click(first, *ABOUT)
        about = self.window("О программе")
        self.shoot(about, "about.png")
        self.session.click(about, 180, 496)  # "OK"
        self.gone(about)

        current = first
        for question, option in enumerate(CORRECT, start=1):
            self.session.click(current, 256, OPTION_TOPS[option - 1] + 8)
            time.sleep(0.1)
            self.session.click(current, *NEXT)
            self.gone(current)
            if question < len(CORRECT):
                current = self.window(self.session.title_of_later, other_than=(current,))
        results = self.window(self.session.title_of_later, other_than=(current,))
        self.shoot(results, "results.png")

    def at(self, question_window, x, y):
        """A point given at 96 dpi, placed as the window's scaling placed it."""
        f = self.session.geometry(question_window)[2] / 679
        return round(x * f), round(y * f)

    def run_every(self, tag, right_answers):
        """One run that answers the first `right_answers` questions right and the rest wrong,
        shooting every window on the way; the first run also shoots the message box and About."""
        current = self.window(self.session.title_of_first)
        if right_answers == len(CORRECT):
            self.shoot(current, f"{tag}-message-before.png")
            self.session.click(current, *self.at(current, *NEXT))
            box = self.window("Information")
            self.shoot(box, f"{tag}-message.png")
            self.session.key_to_focus("Return")
            self.gone(box)
            self.session.click(current, *self.at(current, *ABOUT))
            about = self.window("О программе")
            self.shoot(about, f"{tag}-about.png")
            self.session.click(about, *self.at(current, 180, 496))
            self.gone(about)
        for question, option in enumerate(CORRECT, start=1):
            self.shoot(current, f"{tag}-score{right_answers:02}-q{question:02}.png")
            if question > right_answers:
                option = option % 3 + 1
            self.session.click(current, *self.at(current, 256, OPTION_TOPS[option - 1] + 8))
            time.sleep(0.1)
            self.session.click(current, *self.at(current, *NEXT))
            self.gone(current)
            if question < len(CORRECT):
                current = self.window(self.session.title_of_later, other_than=(current,))
        results = self.window(self.session.title_of_later, other_than=(current,))
        self.shoot(results, f"{tag}-score{right_answers:02}-results.png")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def every_window(program, out):
    site = build_site_address(program)
    os.makedirs(out, exist_ok=True)
    for dpi in (96, 144):
        session = XSession(1280, 1024, dpi=dpi)
        session.title_of_first = "  Тиверон   " + site
        session.title_of_later = "  Тиверон     " + site
        try:
            for right_answers in (12, 11, 8, 7, 3, 1, 0):
                shooter = Shooter(session, program, out)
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
    session.title_of_first = "  Тиверон   " + site
    session.title_of_later = "  Тиверон     " + site
    shooter = Shooter(session, program, out)
    try:
        shooter.run()
    finally:
        shooter.stop()
        session.close()


if __name__ == "__main__":
    main()
