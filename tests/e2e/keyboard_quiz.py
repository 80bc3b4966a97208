"""The built program on a private X session, answered from the keyboard alone, as a user
without a mouse answers it: Tab from "Выход" to "Дальше", an arrow onto an option, Tab back
to "Дальше" and Enter. Shared by the keyboard test and the screen-reader test."""

import json
import os
import subprocess
import time

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness", "expectations.json"),
          encoding="utf-8") as _file:
    _CHAIN = json.load(_file)["chain"]

# The question windows in order: the correct option (1 to 3) and the captions of the options.
CORRECT = [step["correct"] for step in _CHAIN]
OPTIONS = [step["options"] for step in _CHAIN]
OPENINGS = [step["opening"] for step in _CHAIN]


def score_text(n):
    """The score as the windows write it."""
    if n == 1:
        return f"{n} балл"
    if 1 < n < 5:
        return f"{n} балла"
    return f"{n} баллов"


def answer_steps(option, way):
    """The keys that answer with `option` (1 to 3), from the first focus on "Выход", each with
    the control it gives the focus to. From "Дальше", Down goes to option 1, 2, 3 in turn
    ("down") and Up to option 3, 2, 1 ("up")."""
    steps = [("Tab", "О программе"), ("Tab", "Дальше")]
    if way == "down":
        steps += [("Down", n) for n in range(1, option + 1)]
    else:
        steps += [("Up", n) for n in range(3, option - 1, -1)]
    return steps + [("Tab", "Дальше"), ("Return", None)]


class KeyboardProgram:
    """The program started on `session`, its question windows answered with keys sent to
    whichever window has the focus, as the keyboard sends them."""

    def __init__(self, session, program, first_caption, env=None):
        self.session = session
        self.process = subprocess.Popen([program], env=env or session.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE)
        self.window = self.wait_for_focused_window(first_caption)

    def windows(self):
        return self.session.visible_windows(self.process.pid)

    def focused_window(self):
        out = self.session.run(["xdotool", "getwindowfocus"]).strip()
        return int(out) if out.isdigit() else None

    def wait_for_focused_window(self, caption, old=None):
        """The program's only window once it has `caption`, has the keyboard focus and is not
        `old`."""
        def ready():
            windows = self.windows()
            if len(windows) != 1 or windows[0] == old or self.session.title(windows[0]) != caption:
                return None
            return windows[0] if self.focused_window() == windows[0] else None
        window = self.session.wait_for(ready, 15, f"the focused window {caption!r}")
        time.sleep(0.2)  # let it paint
        return window

    def press(self, key):
        self.session.key_to_focus(key)

    def client_pixels(self):
        x, y, w, h = self.session.geometry(self.window)
        return self.session.grab(x, y, w, h)

    def finish(self, seconds=10):
        try:
            _, err = self.process.communicate(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise AssertionError("the program did not end")
        err = err.decode()
        if "Sanitizer" in err or "runtime error:" in err:
            raise AssertionError("sanitizer report:\n" + err)
        return self.process.returncode

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
