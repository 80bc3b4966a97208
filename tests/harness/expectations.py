"""The tests' own table of what the windows are meant to be, read from expectations.json
beside this file. The program's code is never read: a wrong correct option or place in the
program shows up as a difference from this table."""

import json
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "expectations.json"), encoding="utf-8") as _file:
    _TABLE = json.load(_file)

# The question windows in the order they are asked, and the results window after them.
CHAIN = [step["window"] for step in _TABLE["chain"]]
RESULTS = _TABLE["results"]
# The correct option of each question window, 1 to 3, in chain order.
CORRECT = [step["correct"] for step in _TABLE["chain"]]


def _look(look):
    if isinstance(look, list):
        return tuple(look)
    if isinstance(look, dict):
        return ("raised", tuple(look["raised"]))
    return look


def layout(window):
    """The places a screenshot can show of `window`: name -> (parent, place, look), parents
    before their children; the client has no parent."""
    return {row["name"]: (row.get("parent"), tuple(row["place"]), _look(row["look"]))
            for row in _TABLE["layouts"][window] if "look" in row}


def place(window, name):
    """The place of control `name` in `window`, at 96 dpi, relative to its parent."""
    return next(tuple(row["place"]) for row in _TABLE["layouts"][window] if row["name"] == name)


# The tops of the three options, top to bottom, in every question window.
OPTION_TOPS = [place("Form1", f"RadioButton{i}")[1] for i in (1, 2, 3)]
