# SPDX-License-Identifier: MIT
"""Finds a window's panels, buttons and pictures in a screenshot of its client area and
compares them with the window's layout in the tests' table at a scale factor.

Panels are found by their colour, buttons as the block of non-panel pixels their classic
bevel makes on the panel that holds them, pictures by their decoded pixels. Every place in
the tables is in pixels at 96 dpi, relative to the parent, and scales as the windows do:
edges scaled and rounded to the nearest pixel, sizes the distance between them.

Run on its own it reports what it finds:
    layout_check.py SCREENSHOT {form1|results|about} FACTOR ASSETS_DIR
"""

import os
import sys
from collections import deque

from harness import expectations, xsession

# name: (parent, place at 96 dpi, what is there), from the tests' table. Parents come before
# their children. The About window's client and its panel share one colour; the panel is
# told apart by its two raised bevels.
FORM1 = expectations.layout("Form1")
RESULTS = expectations.layout("Form15")  # with the verdict for 0 to 7
ABOUT = expectations.layout("AboutBox")

TABLES = {"form1": FORM1, "results": RESULTS, "about": ABOUT}

WHITE = (255, 255, 255)
SHADOW = (128, 128, 128)


scaled = expectations.scaled
scaled_rect = expectations.scaled_rect


def expected_places(table, factor):
    """Every place of the table in client coordinates at the given scale."""
    return expectations.client_places({name: (parent, rect) for name, (parent, rect, _) in table.items()}, factor)


class Image:
    """RGB pixels, one int 0xRRGGBB per pixel, row by row, of an RGB image."""

    def __init__(self, image):
        self.width, self.height = image.size
        self.pixels = [r << 16 | g << 8 | b for r, g, b in image.convert("RGB").getdata()]

    def at(self, x, y):
        return self.pixels[y * self.width + x]

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height


def decode(path):
    """The picture as libjpeg decodes it with the floating-point inverse DCT."""
    return Image(xsession.decoded(path))


def colour_int(rgb):
    return rgb[0] << 16 | rgb[1] << 8 | rgb[2]


def component_box(image, seed, belongs, bounds):
    """Bounding box of the 4-connected pixels that `belongs` accepts, grown from `seed`,
    kept within `bounds` (x, y, w, h)."""
    bx, by, bw, bh = bounds
    seen = set([seed])
    queue = deque([seed])
    left, top, right, bottom = seed[0], seed[1], seed[0], seed[1]
    while queue:
        x, y = queue.popleft()
        left, right, top, bottom = min(left, x), max(right, x), min(top, y), max(bottom, y)
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if (nx, ny) in seen or not (bx <= nx < bx + bw and by <= ny < by + bh) or not image.inside(nx, ny):
                continue
            if belongs(image.at(nx, ny)):
                seen.add((nx, ny))
                queue.append((nx, ny))
    return left, top, right - left + 1, bottom - top + 1


def first_pixel(image, rect, belongs):
    """The pixel nearest the top-left corner of `rect` that `belongs` accepts."""
    x0, y0, w, h = rect
    for distance in range(w + h):
        for dy in range(min(distance, h - 1) + 1):
            x, y = x0 + distance - dy, y0 + dy
            if x < x0 + w and image.inside(x, y) and belongs(image.at(x, y)):
                return x, y
    return None


def find_panel(image, colour, near, within):
    """The rectangle of one colour that has a pixel in `near`."""
    value = colour_int(colour)
    same = lambda p: p == value  # noqa: E731
    seed = first_pixel(image, near, same)
    return component_box(image, seed, same, within) if seed else None


def find_button(image, panel_colour, near, within):
    """The block of pixels, not of the panel's colour, that a button's bevel closes in."""
    value = colour_int(panel_colour)
    other = lambda p: p != value  # noqa: E731
    seed = first_pixel(image, near, other)
    return component_box(image, seed, other, within) if seed else None


def find_picture(image, picture, near, reach=12):
    """Where the picture's top-left corner is, searched up to `reach` pixels around `near`."""
    size = min(16, picture.width, picture.height)
    corner = [picture.pixels[y * picture.width:y * picture.width + size] for y in range(size)]
    x0, y0 = near
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            x, y = x0 + dx, y0 + dy
            if not (image.inside(x, y) and image.inside(x + size - 1, y + size - 1)):
                continue
            if all(image.pixels[(y + r) * image.width + x:(y + r) * image.width + x + size] == corner[r]
                   for r in range(size)):
                return x, y
    return None


def visible_part_matches(image, picture, origin, box):
    """The picture drawn at `origin`, clipped to `box`, pixel for pixel."""
    x0, y0 = origin
    bx, by, bw, bh = box
    w, h = min(picture.width, bx + bw - x0), min(picture.height, by + bh - y0)
    return all(image.pixels[(y0 + r) * image.width + x0:(y0 + r) * image.width + x0 + w] ==
               picture.pixels[r * picture.width:r * picture.width + w] for r in range(h))


def bevel_problems(image, rect):
    """Two raised bevels around `rect`: white above and left, grey below and right."""
    x, y, w, h = rect
    problems = []
    for inset in (0, 1):
        left, top, right, bottom = x + inset, y + inset, x + w - 1 - inset, y + h - 1 - inset
        edges = {"top": [(i, top) for i in range(left, right)], "left": [(left, j) for j in range(top, bottom)],
                 "bottom": [(i, bottom) for i in range(left + 1, right + 1)],
                 "right": [(right, j) for j in range(top + 1, bottom + 1)]}
        for edge, points in edges.items():
            colour = colour_int(WHITE if edge in ("top", "left") else SHADOW)
            wrong = [p for p in points if image.at(*p) != colour]
            if wrong:
                problems.append(f"bevel {inset + 1} {edge}: {len(wrong)} pixels not {colour:06x}, first at {wrong[0]}")
    return problems


def check(image, table, factor, assets):
    """What differs between the screenshot of a client area and the table at `factor`, one
    line per difference; empty when everything is where the table puts it."""
    places = expected_places(table, factor)
    problems = []
    client = places["client"]
    if (image.width, image.height) != client[2:]:
        problems.append(f"client: {image.width}x{image.height}, expected {client[2]}x{client[3]}")
    for name, (parent, _, what) in table.items():
        if parent is None:
            continue
        expected = places[name]
        parent_colour = table[parent][2]
        if isinstance(parent_colour, tuple) and isinstance(parent_colour[0], str):
            parent_colour = parent_colour[1]
        if isinstance(what, tuple) and what[0] == "raised":
            inside = (expected[0] + 2, expected[1] + 2, expected[2] - 4, expected[3] - 4)
            box = find_panel(image, what[1], inside, places[parent])
            found = (box[0] - 2, box[1] - 2, box[2] + 4, box[3] + 4) if box else None
            problems += [f"{name}: {p}" for p in bevel_problems(image, expected)]
        elif isinstance(what, tuple):
            found = find_panel(image, what, expected, places[parent])
        elif what == "button":
            found = find_button(image, parent_colour, expected, places[parent])
        else:
            picture = decode(os.path.join(assets, what))
            origin = find_picture(image, picture, expected[:2])
            if origin is None:
                problems.append(f"{name}: {what} not found near {expected[:2]}")
                continue
            found = origin + expected[2:]
            if not visible_part_matches(image, picture, origin, expected):
                problems.append(f"{name}: {what} at {origin} differs from libjpeg's decode")
        if found != expected:
            problems.append(f"{name}: found at {found}, expected {expected}")
    return problems


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    from PIL import Image as PILImage
    shot = Image(PILImage.open(sys.argv[1]))
    found_problems = check(shot, TABLES[sys.argv[2]], float(sys.argv[3]), sys.argv[4])
    print("\n".join(found_problems) if found_problems else "every control is where the table puts it")
    sys.exit(1 if found_problems else 0)
