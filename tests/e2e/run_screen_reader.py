#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What a screen reader says as each window of the quiz appears: the Orca of the Debian release
the test runs on (43 on Debian 12, 48 on Debian 13), on a real X server (Xvfb) with a window
manager (openbox) and the desktop's accessibility bus, through a whole quiz answered from the
keyboard, the message box on the way. Orca's own debug log says what it speaks.

Arguments: the program and the build's SITE_ADDRESS. Skipped (77) where Orca is not
installed."""

import fcntl
import os
import pty
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import tty
import unittest

from harness.driver import MESSAGE_BOX, Quiz
from harness.expectations import CHAIN, CORRECT, OPENINGS, OPTIONS, RESULTS
from harness.xsession import XSession, skip_unless_installed

PROGRAM = None
SITE = None
# A line of the log that says what Orca speaks: the utterance quoted, then the voice it was given.
SPOKEN = re.compile(r" - SPEECH OUTPUT: '(.*)'\s*(\{.*\})?$")
# What the buttons say, as Orca reads them out.
BUTTONS = {"BitBtn1": "Выход", "BitBtn2": "О программе", "BitBtn3": "Дальше"}
# The keys the test presses, by the names that Orca 48 says as they are pressed (its key echo),
# which are Orca's own words and not what the program tells it.
KEY_ECHO = {"tab", "return", "up", "down"}
# A button as Orca reads it: its name and role, which Orca 43 calls "push button" and Orca 48
# "button".
BUTTON = re.compile(r"(.+?) (?:push )?button\.")
# What "Дальше" is read with, with the full stop Orca ends it with: Tab reaches no option
# until one is chosen, so it says how to reach them.
NEXT_HINT = "Ответить и перейти к следующему окну. Стрелки вверх и вниз выбирают ответ."
# Said after the score as a question window appears: how the answers are reached from where
# the focus starts.
ANSWER_HINT = "Чтобы выбрать ответ, нажмите Tab два раза, затем стрелку"


def button_said(name):
    """A test of an utterance: Orca reading button `name`."""
    def said(utterance):
        read = BUTTON.fullmatch(utterance)
        return read is not None and read.group(1) == name
    return said


def words(text):
    """The words a listener hears, without the pauses that punctuation makes."""
    return re.findall(r"\w+", text)


def score_text(n):
    """The score as the windows write it."""
    if n == 1:
        return f"{n} балл"
    if 1 < n < 5:
        return f"{n} балла"
    return f"{n} баллов"


class SpeechLog:
    """What Orca speaks, read from its debug log as it is written. The log is a terminal, so
    that Orca writes it line by line and not in blocks."""

    def __init__(self):
        self.master, slave = pty.openpty()
        tty.setraw(slave)
        self.path = os.ttyname(slave)
        self.slave = slave
        self.spoken = []
        self.changed = threading.Condition()
        self.cursor = 0
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            *lines, pending = pending.split(b"\n")
            heard = []
            for line in lines:
                text = line.decode("utf-8", "replace").rstrip("\r")
                said = SPOKEN.search(text)
                if said and said.group(1).strip() not in KEY_ECHO:
                    heard.append(said.group(1))
            if heard:
                with self.changed:
                    self.spoken.extend(heard)
                    self.changed.notify_all()

    def close(self):
        # With no writer left, reading the terminal fails and the reader ends.
        os.close(self.slave)
        self.reader.join(5)
        os.close(self.master)

    def wait_for(self, wanted, what, seconds=30, given_up=None):
        """The first utterance from the cursor on for which `wanted` holds, with the ones
        after it as far as they have come; the cursor moves past it. None once `given_up`,
        looked at every tenth of a second, holds."""
        deadline = time.time() + seconds
        with self.changed:
            while True:
                for index in range(self.cursor, len(self.spoken)):
                    if wanted(self.spoken[index]):
                        self.cursor = index + 1
                        return index
                if given_up and given_up():
                    return None
                left = deadline - time.time()
                if left <= 0:
                    raise AssertionError(f"Orca never said {what}; it said:\n  " +
                                         "\n  ".join(self.spoken[self.cursor:]))
                self.changed.wait(min(left, 0.1) if given_up else left)

    def each(self, *wanted):
        """The first utterance from the cursor on for each of `wanted` (pairs of a test and what
        it waits for), in whatever order they come; the cursor moves past the last of them."""
        start = self.cursor
        found = []
        for test, what in wanted:
            self.cursor = start
            found.append(self.wait_for(test, what))
        self.cursor = max(found) + 1
        return found

    def following(self, index, count, seconds=30):
        """The `count` utterances after `index`, once Orca has said them."""
        deadline = time.time() + seconds
        with self.changed:
            while len(self.spoken) < index + 1 + count:
                left = deadline - time.time()
                if left <= 0:
                    break
                self.changed.wait(left)
            self.cursor = max(self.cursor, min(len(self.spoken), index + 1 + count))
            return self.spoken[index + 1:index + 1 + count]


def other_orcas():
    """Whether an Orca of this user runs anywhere on the machine, as Orca itself asks."""
    return subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], stdout=subprocess.DEVNULL).returncode == 0


class ScreenReader(unittest.TestCase):
    def setUp(self):
        # Orca will not start beside another Orca of the same user, on any display: this test
        # run elsewhere on the machine at the same time waits for the lock, and an Orca of
        # something else is waited out.
        self.lock = open(os.path.join(tempfile.gettempdir(), f"tiveron-orca-{os.getuid()}.lock"), "w")
        fcntl.flock(self.lock, fcntl.LOCK_EX)
        self.session = XSession()
        self.log = SpeechLog()
        self.program = self.orca = None
        self.start_orca()

    def start_orca(self):
        """Orca on the session, once it says that it is on."""
        # Orca's own words (role names) in English, whatever the test's locale.
        env = dict(self.session.env, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("LANGUAGE", None)
        prefs = os.path.join(self.session.home, "orca")
        os.makedirs(prefs)
        while True:
            self.orca = subprocess.Popen(["orca", "--user-prefs", prefs, "--disable", "braille", "--debug-file",
                                          self.log.path], env=env, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
            if self.log.wait_for(lambda said: said == "Screen reader on.", "that it is on",
                                 given_up=lambda: self.orca.poll() is not None) is not None:
                return
            self.session.wait_for(lambda: not other_orcas(), 300, "another Orca to end")

    def tearDown(self):
        if self.program:
            self.program.stop()
        if self.orca:
            self.orca.terminate()
            try:
                self.orca.wait(15)
            except subprocess.TimeoutExpired:
                self.orca.kill()
                self.orca.wait()
        self.session.close()
        self.log.close()
        self.lock.close()

    def reading(self, first, last, what):
        """What Orca says from the utterance for which `first` holds to the one for which `last`
        holds, as one text: Orca releases differ in how they cut a reading into utterances and
        where they put the full stops between them, not in what a listener hears."""
        start = self.log.wait_for(first, what)
        self.log.cursor = start
        end = self.log.wait_for(last, f"the end of {what}")
        return " ".join(self.log.spoken[start:end + 1])

    def assertWindowRead(self, name, reading, may_miss=False):
        """As the window appears Orca says its name and role, the control with the first focus,
        "Выход", and once what the window tells of itself (`reading`, a test of it): with the
        name, or on its own before or after the first control. Orca 43 reads it with the
        window; Orca 48 too, but where nothing of the program had the focus before, after the
        first control. With `may_miss`, a reading without what the window tells is None."""
        opening = f"{name} frame"
        start = self.log.wait_for(lambda said: said.startswith(opening), f"{name!r} as its window appeared")
        self.log.cursor = start

        def tells(said):
            return reading((said[len(opening):] if said.startswith(opening) else said).strip(". "))
        if may_miss:
            focus = self.log.wait_for(button_said(BUTTONS["BitBtn1"]), f"the first focus on {name!r}")
            self.log.cursor = start
            try:
                found = self.log.wait_for(tells, f"what {name!r} tells of itself", seconds=3)
            except AssertionError:
                self.log.cursor = focus + 1
                return None
            self.log.cursor = max(found, focus) + 1
        else:
            self.log.each((tells, f"what {name!r} tells of itself"),
                          (button_said(BUTTONS["BitBtn1"]), f"the first focus on {name!r}"))
        told = [said for said in self.log.spoken[start:self.log.cursor] if tells(said)]
        self.assertEqual(len(told), 1, f"{name}: told {told}")
        return tells

    def assertFocusRead(self, number, control):
        """What Orca says of `control` on question `number` once a key has given it the focus:
        a button by its name, "Дальше" with how to reach the answers; the option an arrow lands
        on by its name, as chosen, and its place among the three."""
        if control in BUTTONS:
            button = BUTTONS[control]
            index = self.log.wait_for(button_said(button), f"{button!r} focused")
            if control == "BitBtn3":
                self.assertEqual(self.log.following(index, 1), [NEXT_HINT], f"question {number}")
            return
        place = int(control[-1])
        option = OPTIONS[number - 1][place - 1].strip()
        heard = self.reading(lambda said: said.startswith(option), lambda said: said.endswith(f"{place} из 3."),
                             f"option {option!r}")
        self.assertEqual(words(heard), words(f"{option} selected radio button {place} из 3"), option)

    def assertMessageRead(self, window, tells):
        """"Дальше" pressed with no answer chosen: Orca reads the message box with its title, its
        text and its button; once it is answered, what the window tells of itself (`tells`, a
        test of it) again, and "Дальше", which has the focus again."""
        for control in ("BitBtn2", "BitBtn3"):
            window.press("Tab")
            self.assertFocusRead(1, control)
        self.session.key_to_focus("Return")
        box = self.program.window(MESSAGE_BOX, other_than=(window,), focused=True)
        heard = self.reading(lambda said: said.startswith("alert Information"), button_said("OK"), "the message box")
        self.assertEqual(heard[len("alert Information"):heard.rindex("OK")].strip(". "), "Сделай выбор!", heard)
        # Dismissed by its close box: a key pressed on it stays queued in Qt for Orca's answer,
        # and where that answer is late Qt 6.4 loses the key's event once the box is gone,
        # which a sanitizer build reports as a leak. The keys that dismiss it are tested
        # without a screen reader.
        box.close_box()
        back = self.program.window(CHAIN[0], other_than=(box,), only=True, focused=True)
        # Back on "Дальше", where the box was asked for; Tab goes round to "Выход".
        button = BUTTONS["BitBtn3"]
        self.log.each((tells, "the question again"),
                      (button_said(button), f"{button!r} focused again"))
        back.press("Tab")
        self.assertFocusRead(1, "BitBtn1")
        return back

    def assertAboutRead(self, window):
        """"О программе" pressed: Orca reads the About window with its heading, and the link
        that gets the focus with what pressing it does; once OK has closed it, "О программе"
        has the focus again, and Shift+Tab goes back to "Выход"."""
        window.press("Tab")
        self.assertFocusRead(1, "BitBtn2")
        self.session.key_to_focus("Return")
        about = self.program.window("AboutBox", other_than=(window,), focused=True)
        heading = self.log.wait_for(lambda said: re.search(r"\bТиверон\b(?!,)", said) is not None,
                                    "the About window's heading")
        link = self.log.wait_for(button_said("Перейти на сайт ORVANTEL"), "the link focused")
        # Orca 48 now and then leaves out the description of the control that has the focus as
        # a dialog appears; Orca 43 always reads it. The window tests check the words.
        try:
            self.log.wait_for(lambda said: said.rstrip(". ").endswith("в браузере и закрыть это окно"),
                              "what the link does", seconds=5 if ORCA_48_OR_LATER else 30)
        except AssertionError:
            if not ORCA_48_OR_LATER:
                raise
        self.log.cursor = max(self.log.cursor, heading + 1, link + 1)
        about.click("OKButton")
        self.program.gone(about)
        back = self.program.window(CHAIN[0], only=True, focused=True)
        self.log.wait_for(button_said(BUTTONS["BitBtn2"]), "'О программе' focused again")
        back.press("shift+Tab")
        self.assertFocusRead(1, "BitBtn1")
        return back

    def test_each_window_is_read_as_it_appears(self):
        self.program = Quiz(self.session, PROGRAM, SITE)
        window = self.program.window(CHAIN[0], only=True, focused=True)
        missed = []
        for number, correct in enumerate(CORRECT, start=1):
            # The question, the answers and the score before it, as the window appears.
            opening, score = OPENINGS[number - 1].strip(), score_text(number - 1)
            answers = ", ".join(option.strip() for option in OPTIONS[number - 1])
            tells = self.assertWindowRead(f"Тиверон, вопрос {number} из 12",
                                          lambda said: said.startswith(opening) and
                                          said.endswith(f" Варианты ответа: {answers}. {score}. {ANSWER_HINT}"),
                                          may_miss=number > 1 and ORCA_48_OR_LATER)
            if tells is None:
                missed.append(number)
            if number == 1:
                window = self.assertMessageRead(window, tells)
                window = self.assertAboutRead(window)
            read = self.log.cursor
            then = CHAIN[number] if number < len(CHAIN) else RESULTS
            window = window.answer_by_keys(correct, then, upwards=number % 2 == 0,
                                           heard=lambda control: self.assertFocusRead(number, control))
            # The question was read once as the window appeared; the keys that reach the
            # answers never bring it again.
            again = [said for said in self.log.spoken[read:self.log.cursor] if "Варианты ответа:" in said]
            self.assertEqual(again, [], f"question {number}")
        # Orca 48 now and then takes the window that the focus left for gone before the next
        # one comes, and then reads the next one without its question; seldom, and never for
        # most of them.
        self.assertLessEqual(len(missed), 2, f"questions read without their text: {missed}")
        self.assertWindowRead(
            "Тиверон, итоги", lambda said: said == "Вы набрали: 12 баллов. Поздравляем! Вы набрали максимальное "
            "количество баллов! Вы очень хорошо знаете историю Церкви!")
        # Ended by a click: Qt hands each key to a listening screen reader and keeps a copy
        # until it answers, which a key that ends the program never gets.
        window.click("BitBtn1")
        self.assertEqual(self.program.finish()[0], 0)


def orca_major():
    found = re.search(r"(\d+)\.", subprocess.run(["orca", "--version"], stdout=subprocess.PIPE,
                                                  stderr=subprocess.DEVNULL, text=True).stdout)
    return int(found.group(1)) if found else 0


if __name__ == "__main__":
    # Orca 48 and later skip some readings now and then (see where this is used).
    ORCA_48_OR_LATER = shutil.which("orca") is not None and orca_major() >= 48
    PROGRAM = sys.argv.pop(1)
    SITE = sys.argv.pop(1)
    skip_unless_installed("orca")
    unittest.main(verbosity=2)
