# SPDX-License-Identifier: MIT
"""The tests' own table of what the windows are meant to be, read from expectations.json
beside this file. The program's code is never read: a wrong correct option or place in the
program shows up as a difference from this table."""

import json
import math
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "expectations.json"), encoding="utf-8") as _file:
    _TABLE = json.load(_file)

# The question windows in the order they are asked, and the results window after them.
CHAIN = [step["window"] for step in _TABLE["chain"]]
RESULTS = _TABLE["results"]
# The correct option of each question window, 1 to 3, in chain order.
CORRECT = [step["correct"] for step in _TABLE["chain"]]
# The opening of each question and the captions of its three options, in chain order.
OPENINGS = [step["opening"] for step in _TABLE["chain"]]
OPTIONS = [step["options"] for step in _TABLE["chain"]]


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


def caption(window, site):
    """The caption of `window` ("MessageBox" for the message box) in a build for `site`."""
    return _TABLE["captions"][window].format(site=site)


def rows(window):
    """The rows of `window`'s layout: a question window without a layout of its own has
    Form1's, which it inherits, options and buttons in the same places."""
    return _TABLE["layouts"].get(window) or _TABLE["layouts"]["Form1"]


def scaled(length, factor):
    return int(math.floor(length * factor + 0.5))


def scaled_rect(rect, factor):
    """A place scaled as the windows scale it: edges scaled and rounded to the nearest pixel,
    the size the distance between them."""
    x, y, w, h = rect
    left, top = scaled(x, factor), scaled(y, factor)
    return left, top, scaled(x + w, factor) - left, scaled(y + h, factor) - top


def client_places(parents_and_places, factor):
    """name -> place in client coordinates at `factor`, from name -> (parent, place at 96 dpi)
    with parents before their children; the client (no parent) at (0, 0)."""
    places = {}
    for name, (parent, rect) in parents_and_places.items():
        if parent is None:
            places[name] = (0, 0, scaled(rect[2], factor), scaled(rect[3], factor))
        else:
            x, y, w, h = scaled_rect(rect, factor)
            px, py, _, _ = places[parent]
            places[name] = (x + px, y + py, w, h)
    return places


def places(window, factor=1.0):
    """Every control of `window` in client coordinates at `factor`."""
    return client_places({row["name"]: (row.get("parent"), row["place"]) for row in rows(window)}, factor)


def place(window, name):
    """The place of control `name` in `window`, at 96 dpi, relative to its parent."""
    return next(tuple(row["place"]) for row in _TABLE["layouts"][window] if row["name"] == name)

