#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The installed files where a desktop looks for them, their validators, and the Debian package:
built from an optimised build with Debian's hardening flags, checked with lintian and man, and
started from a throwaway root under Xvfb with openbox."""

import argparse
import configparser
import email.utils
import gzip
import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET
import zlib

from harness.driver import Quiz
from harness.expectations import CHAIN
from harness.xsession import XSession, missing_tools

ARGS = None
SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DESKTOP_ID = "example.orvantel.Tiveron"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
MAN_PAGES = ("share/man/man1/tiveron.1.gz", "share/man/ru/man1/tiveron.1.gz")
EXPECTED = [
    "bin/tiveron",
    f"share/applications/{DESKTOP_ID}.desktop",
    *(f"share/icons/hicolor/{n}x{n}/apps/tiveron.png" for n in ICON_SIZES),
    "share/icons/hicolor/scalable/apps/tiveron.svg",
    f"share/metainfo/{DESKTOP_ID}.metainfo.xml",
    *MAN_PAGES,
    "share/doc/tiveron/LICENSE",
]
# The Debian package carries the licence as its copyright file instead, and beside what the
# build installs the history of its releases and lintian's overrides, each with its reason.
PACKAGED = [relative for relative in EXPECTED if relative != "share/doc/tiveron/LICENSE"] + [
    "share/doc/tiveron/copyright", "share/doc/tiveron/changelog.Debian.gz", "share/lintian/overrides/tiveron"]
LANG = "{http://www.w3.org/XML/1998/namespace}lang"
LEGAL_COPYRIGHT = "© 2026 ORVANTEL"
# The licence by the short name Debian's copyright files give it, and by its SPDX name, which
# the metainfo and the sources' SPDX lines give.
DEBIAN_LICENSE, SPDX_LICENSE = "Expat", "MIT"
# What appstreamcli still notes about the metainfo, each for a reason given beside it there.
EXPLAINED_APPSTREAM_NOTES = {"cid-maybe-not-rdns", "cid-contains-uppercase-letter", "unknown-tag", "url-not-secure",
                             "screenshot-media-url-not-secure"}


def skip_without(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    return unittest.skipIf(missing, "not installed: " + ", ".join(missing))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    return struct.unpack(">II", head[16:24])


def png_pixels(path):
    """Every pixel of an 8-bit RGB or RGBA PNG, as rows of (red, green, blue, alpha) values
    (alpha 255 for every pixel of an RGB one, which has no transparency)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    assert depth == 8 and colour in (2, 6) and interlace == 0, f"{path}: depth {depth}, colour type {colour}"
    channels = 4 if colour == 6 else 3
    raw, stride, rows, previous = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, up_left = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) + ((line[x * channels + 3] if channels == 4 else 255),)
                     for x in range(width)])
        previous = line
    return rows


def png_alpha(path):
    """The alpha of every pixel of an 8-bit RGB or RGBA PNG, as rows of 0-255 values."""
    return [[pixel[3] for pixel in row] for row in png_pixels(path)]


def contrast(first, second):
    """The contrast ratio of two sRGB colours, from their relative luminance (WCAG 2)."""
    def luminance(colour):
        linear = [c / 255 / 12.92 if c / 255 <= 0.04045 else ((c / 255 + 0.055) / 1.055) ** 2.4 for c in colour[:3]]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    light, dark = sorted((luminance(first), luminance(second)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def rounded_square(n):
    """Whether a point of an n-pixel icon lies inside its rounded border: the square with
    corners of radius 3.5 in the drawing's 32 units."""
    radius = 3.5 * n / 32

    def inside(px, py):
        dx = max(radius - px, px - (n - radius), 0)
        dy = max(radius - py, py - (n - radius), 0)
        return dx * dx + dy * dy <= radius * radius
    return radius, inside


def check_rounded_icon(test, path, n):
    """Every pixel of the icon is as opaque as its share of the rounded square: transparent
    where it lies wholly outside the border, opaque where it lies wholly inside, and the
    pixels the border's corners cross as much as they are covered."""
    alpha = png_alpha(path)
    test.assertEqual((len(alpha), len(alpha[0])), (n, n), path)
    radius, inside = rounded_square(n)
    samples = 16
    for y in range(n):
        for x in range(n):
            where = f"{path}: pixel ({x}, {y})"
            if all(inside(x + i, y + j) for i in (0, 1) for j in (0, 1)):  # the shape is convex
                test.assertEqual(alpha[y][x], 255, where)
                continue
            # Seen from the nearest corner's centre, a pixel of the corner's box whose nearest
            # point lies beyond the radius is wholly outside.
            cx, cy = min(x, n - 1 - x), min(y, n - 1 - y)
            if cx + 1 <= radius and cy + 1 <= radius and (radius - cx - 1) ** 2 + (radius - cy - 1) ** 2 > radius ** 2:
                test.assertEqual(alpha[y][x], 0, where)
                continue
            covered = sum(inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples)
                          for i in range(samples) for j in range(samples)) / samples ** 2
            test.assertLessEqual(abs(alpha[y][x] - 255 * covered), 40, f"{where}, {covered:.2f} inside")


def desktop_entry(path):
    entry = configparser.RawConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    return entry["Desktop Entry"]


def elf_section(path, wanted):
    """The bytes of a named section of a 64-bit little-endian ELF file, or None."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:6] == b"\x7fELF\x02\x01", f"{path} is not a 64-bit little-endian ELF file"
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
    headers = [struct.unpack_from("<IIQQQQIIQQ", data, shoff + i * shentsize) for i in range(shnum)]
    names = headers[shstrndx]
    for name, _, flags, _, offset, size, *_ in headers:
        end = data.index(b"\0", names[4] + name)
        if data[names[4] + name:end].decode() == wanted:
            return data[offset:offset + size], flags
    return None


def run(args, **kwargs):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kwargs)
    if result.returncode != 0:
        raise AssertionError(f"{' '.join(args)} failed with {result.returncode}:\n{result.stdout}")
    return result.stdout


def changelog_top():
    """Version, maintainer and date of the top entry of debian/changelog: its first line and
    its trailer line, as Debian's changelog format writes them."""
    with open(os.path.join(SOURCE, "debian", "changelog"), encoding="utf-8") as f:
        text = f.read()
    head = re.match(r"tiveron \(([^() ]+)\) [a-z-]+; urgency=\w+\n", text)
    assert head, "debian/changelog does not begin with an entry for tiveron: " + text.split("\n", 1)[0]
    trailer = re.search(r"^ -- (.+?)  (\w{3}, \d{1,2} \w{3} \d{4} \d\d:\d\d:\d\d [+-]\d{4})$", text, re.M)
    assert trailer, "the top entry of debian/changelog has no trailer line"
    return head.group(1), trailer.group(1), trailer.group(2)


def dynamic_section(program):
    """The dynamic section's entries as (tag, value) pairs, from readelf."""
    entries = []
    for line in run(["readelf", "-dW", program]).splitlines():
        match = re.match(r"\s*0x[0-9a-f]+ \((\w+)\)\s+(.*)$", line)
        if match:
            entries.append(match.groups())
    return entries


def library_paths(program):
    """The entries of the program's RUNPATH and RPATH, empty ones included; None without either."""
    paths = None
    for tag, value in dynamic_section(program):
        if tag in ("RUNPATH", "RPATH"):
            paths = (paths or []) + re.search(r"\[(.*)\]", value).group(1).split(":")
    return paths


def license_terms():
    """The terms in LICENSE, after its copyright line."""
    with open(os.path.join(SOURCE, "LICENSE"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    assert lines[0] == "Copyright " + LEGAL_COPYRIGHT, lines[0]
    return "\n".join(lines[1:]).strip()


def dep5(path):
    """The paragraphs of a machine-readable copyright file, each a dict of its fields; a field's
    continuation lines are joined with newlines, a line of " ." standing for an empty one."""
    with open(path, encoding="utf-8") as f:
        blocks = f.read().strip("\n").split("\n\n")
    paragraphs = []
    for block in blocks:
        fields, name = {}, None
        for line in block.split("\n"):
            if line.startswith(" "):
                fields[name] += "\n" + ("" if line == " ." else line[1:])
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        paragraphs.append(fields)
    return paragraphs


def copyright_license(path):
    """The licence name that the copyright file gives for every file of the package."""
    files = [p for p in dep5(path) if p.get("Files") == "*"]
    assert len(files) == 1, files
    return files[0]["License"]


def render_man(args, language="C.UTF-8", **extra):
    """The page as man shows it to a user of `language`, and what man and groff warned about on
    the way."""
    env = {name: value for name, value in os.environ.items()
           if not name.startswith(("LC_", "MAN")) and name not in ("LANGUAGE", "PAGER")}
    env.update(MANWIDTH="80", MANPAGER="cat", LANG=language, **extra)
    result = subprocess.run(["man", "--warnings", *args], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)
    if result.returncode != 0:
        raise AssertionError(f"man {' '.join(args)} failed with {result.returncode}:\n{result.stderr}")
    return re.sub(".\b", "", result.stdout), result.stderr


def russian_locale(folder):
    """Environment in which ru_RU.UTF-8 works: as it is where the locale is installed, else with
    the locale compiled into `folder`. None where neither can be had."""
    if "ru_RU.utf8" in run(["locale", "-a"]).split():
        return {}
    if shutil.which("localedef") is None or not os.path.exists("/usr/share/i18n/locales/ru_RU"):
        return None
    run(["localedef", "-i", "ru_RU", "-f", "UTF-8", os.path.join(folder, "ru_RU.UTF-8")])
    return {"LOCPATH": folder}


class Sources(unittest.TestCase):
    """What the sources write in more than one place, against its one home: the version and
    the release date of cmake/Version.cmake, the default site address of CMakeLists.txt, and
    the program's name and licence."""

    def read(self, relative):
        with open(os.path.join(SOURCE, relative), encoding="utf-8") as f:
            return f.read()

    def test_debian_changelog_is_of_the_programs_version(self):
        # The top entry's upstream part, before the Debian revision, is the program's version,
        # and a Debian revision is made on the day of the release or later.
        version, _, date = changelog_top()
        self.assertRegex(version, "^" + re.escape(ARGS.version) + "-[0-9]+$")
        made = time.strftime("%Y-%m-%d", time.gmtime(email.utils.mktime_tz(email.utils.parsedate_tz(date))))
        self.assertGreaterEqual(made, ARGS.release_date)

    def test_site_address_is_the_default_of_the_build_wherever_it_is_written(self):
        # The Debian package is built with the default; its home page and source are there.
        control = self.read("debian/control")
        header, *_ = dep5(os.path.join(SOURCE, "debian", "copyright"))
        copies = {"debian/control Homepage": re.search(r"^Homepage: (\S*)$", control, re.M).group(1),
                  "debian/copyright Source": header["Source"],
                  "README.md": re.search(r"the default is `(\S*)`", self.read("README.md")).group(1)}
        for where, address in copies.items():
            with self.subTest(where):
                self.assertEqual(address, ARGS.default_site)

    def test_program_is_named_alike_in_the_debian_files(self):
        header, *_ = dep5(os.path.join(SOURCE, "debian", "copyright"))
        metadata = re.search(r"^Name: (.*)$", self.read("debian/upstream/metadata"), re.M).group(1)
        self.assertEqual(header["Upstream-Name"], "Тиверон")
        self.assertEqual(metadata, header["Upstream-Name"])

    def test_copyright_file_grants_the_licence_of_the_sources(self):
        header, *paragraphs = dep5(os.path.join(SOURCE, "debian", "copyright"))
        self.assertEqual(header["Format"], "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
        files = [p for p in paragraphs if "Files" in p]
        self.assertEqual([(p["Files"], p["Copyright"], p["License"]) for p in files],
                         [("*", LEGAL_COPYRIGHT, DEBIAN_LICENSE)])
        licences = {p["License"].split("\n", 1)[0]: p["License"].split("\n", 1)[1] for p in paragraphs
                    if "Files" not in p}
        self.assertEqual(list(licences), [DEBIAN_LICENSE])
        self.assertEqual(licences[DEBIAN_LICENSE].strip(), license_terms())
        self.assertIn('THE SOFTWARE IS PROVIDED "AS IS"', license_terms())

    def test_every_source_file_names_its_licence(self):
        # Each file that can carry a comment begins with the licence's SPDX line.
        result = subprocess.run([sys.executable, os.path.join(SOURCE, "scripts", "spdx.py"), "--check"],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.assertEqual(result.returncode, 0, result.stdout)


class Installed(unittest.TestCase):
    """cmake --install into a temporary prefix."""

    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="tiveron-prefix-")
        run([ARGS.cmake, "--install", ARGS.build, "--prefix", cls.prefix])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def path(self, relative):
        return os.path.join(self.prefix, relative)

    def test_every_file_is_where_the_desktop_looks(self):
        for relative in EXPECTED:
            self.assertTrue(os.path.isfile(self.path(relative)), relative)
        self.assertTrue(os.access(self.path("bin/tiveron"), os.X_OK))
        for n in ICON_SIZES:
            self.assertEqual(png_size(self.path(f"share/icons/hicolor/{n}x{n}/apps/tiveron.png")), (n, n))
        with open(self.path("share/icons/hicolor/scalable/apps/tiveron.svg"), encoding="utf-8") as f:
            self.assertIn("<svg", f.read())

    def test_licence_is_the_programs_own(self):
        with open(self.path("share/doc/tiveron/LICENSE"), encoding="utf-8") as installed, \
                open(os.path.join(SOURCE, "LICENSE"), encoding="utf-8") as source:
            self.assertEqual(installed.read(), source.read())
        # The manual pages are dated with the release, whatever day the build was made on.
        for relative in MAN_PAGES:
            with gzip.open(self.path(relative), "rt", encoding="utf-8") as f:
                title = next(line for line in f if line.startswith(".TH "))
            self.assertEqual(title.split()[3], ARGS.release_date, relative)

    def test_theme_icons_are_transparent_outside_their_rounded_border(self):
        # Panels and menus are light or dark: the corners outside the border show them.
        for n in ICON_SIZES:
            with self.subTest(n):
                check_rounded_icon(self, self.path(f"share/icons/hicolor/{n}x{n}/apps/tiveron.png"), n)

    def test_theme_icons_stand_out_on_light_and_dark_panels(self):
        # The outermost pixels of each side, where the border is straight and the pixel wholly
        # inside it, are the edge the panel meets: at least 3:1 against a light panel and a
        # dark one, at every size. The committed pictures are what gets installed.
        panels = {"light": (0xF2, 0xF2, 0xF2), "dark": (0x20, 0x21, 0x24)}
        for n in ICON_SIZES:
            path = os.path.join(SOURCE, "assets", "hicolor", f"{n}x{n}", "apps", "tiveron.png")
            pixels = png_pixels(path)
            radius, _ = rounded_square(n)
            straight = range(math.ceil(radius), n - math.ceil(radius))
            edge = [pixels[0][i] for i in straight] + [pixels[n - 1][i] for i in straight]
            edge += [pixels[i][0] for i in straight] + [pixels[i][n - 1] for i in straight]
            for name, panel in panels.items():
                with self.subTest(size=n, panel=name):
                    self.assertEqual({pixel[3] for pixel in edge}, {255})
                    worst = min(edge, key=lambda pixel: contrast(pixel, panel))
                    self.assertGreaterEqual(contrast(worst, panel), 3, f"{path}: edge pixel {worst[:3]} on {name}")

    @skip_without("rsvg-convert")
    def test_scalable_theme_icon_is_transparent_outside_its_rounded_border(self):
        with tempfile.TemporaryDirectory(prefix="tiveron-svg-") as folder:
            for n in (24, 64, 256):
                with self.subTest(n):
                    png = os.path.join(folder, f"{n}.png")
                    run(["rsvg-convert", "-w", str(n), "-h", str(n), "-o", png,
                         self.path("share/icons/hicolor/scalable/apps/tiveron.svg")])
                    check_rounded_icon(self, png, n)

    def test_programs_own_icon_stays_opaque(self):
        # The window icon fills its square, as the program's icon always has; only the theme's
        # copies are rounded.
        self.assertEqual({a for row in png_alpha(os.path.join(SOURCE, "assets", "icon-32.png")) for a in row}, {255})
        with open(os.path.join(SOURCE, "assets", "icon.ico"), "rb") as f:
            ico = f.read()
        count, = struct.unpack_from("<H", ico, 4)
        self.assertEqual(count, 1)
        size, offset = struct.unpack_from("<II", ico, 6 + 8)
        header, width, height2, _, bits = struct.unpack_from("<IiiHH", ico, offset)
        colours = struct.unpack_from("<I", ico, offset + 32)[0] or (1 << bits)
        xor_size = ((width * bits + 31) // 32) * 4 * width
        mask = ico[offset + header + 4 * colours + xor_size:offset + size]
        self.assertEqual((width, height2, len(mask)), (32, 64, 4 * 32))
        self.assertEqual(set(mask), {0})  # the AND mask: no pixel is transparent

    @skip_without("man")
    def test_manual_pages_keep_every_name_in_every_locale(self):
        # The English page names the buttons in English with the Russian caption beside: in
        # Cyrillic where the terminal has it, spelt in Latin letters in the C locale, whose
        # ASCII output has no Cyrillic; the Russian page is read in UTF-8 locales. Without a
        # name lost, the page also reads right from man-db's cache, kept from either locale.
        english = (MAN_PAGES[0], ("NAME", "DESCRIPTION", "KEYS"))
        russian = (MAN_PAGES[1], ("ИМЯ", "ОПИСАНИЕ", "КЛАВИШИ"))
        cyrillic = ["tiveron («Тиверон»)", "Next («Дальше»)", "«Сделай выбор!» (make a choice)",
                    "About («О программе»)", "Exit («Выход»)", "(«Перейти на сайт ORVANTEL»)"]
        latin = ["tiveron (<<Tiveron>>)", "Next (<<Dal'she>>)", "<<Sdelay vybor!>> (make a choice)",
                 "About (<<O programme>>)", "Exit (<<Vykhod>>)", "(<<Pereyti na sayt ORVANTEL>>)"]
        captions = ["(«Тиверон»)", "«Дальше»", "«Сделай выбор!»", "«О программе»", "«Выход»",
                    "«Перейти на сайт ORVANTEL»"]
        with tempfile.TemporaryDirectory(prefix="tiveron-locale-") as folder:
            russian_env = russian_locale(folder)
            cases = [(english, "C", {}, latin), (english, "C.UTF-8", {}, cyrillic),
                     (russian, "C.UTF-8", {}, captions), (russian, "ru_RU.UTF-8", russian_env, captions)]
            for (page, headings), language, env, names in cases:
                with self.subTest(page=page, language=language):
                    if env is None:
                        self.skipTest("the Russian locale can neither be found nor compiled")
                    text, warnings = render_man(["-l", self.path(page)], language, **env)
                    self.assertEqual(warnings, "")
                    lines = text.splitlines()
                    for heading in headings:
                        self.assertIn(heading, lines)
                    # The words as read, whatever the line breaks and the hyphenation at them.
                    flowing = " ".join(re.sub(r"(\w)[-\u2010]\n\s*(\w)", r"\1\2", text).split())
                    for name in names:
                        self.assertIn(name, flowing)
                    self.assertNotRegex(flowing, "<<>>|«»|<< >>", "a caption lost")
            # Asked for by name in the C locale, man gives the English page.
            text, warnings = render_man(["1", "tiveron"], "C", MANPATH=self.path("share/man"))
            self.assertEqual(warnings, "")
            self.assertIn("Next (<<Dal'she>>)", " ".join(text.split()))

    @unittest.skipIf(not os.path.exists("/usr/libexec/appstreamcli-compose"), "not installed: appstreamcli-compose")
    def test_software_catalogue_shows_the_translation_and_categories(self):
        # What a software centre reads: the catalogue composed from the installed files.
        with tempfile.TemporaryDirectory(prefix="tiveron-catalogue-") as result:
            hints = os.path.join(result, "hints")
            composed = subprocess.run(["appstreamcli", "compose", "--no-net", "--origin=tiveron",
                                       f"--result-root={result}", f"--hints-dir={hints}", "--prefix=/", self.prefix],
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if composed.returncode != 0:
                # The run names only the kinds of its errors; the hints say which file and why.
                with open(os.path.join(hints, "tiveron.hints.yaml"), encoding="utf-8") as f:
                    report = f.read().split("\n---\n", 1)[-1]
                self.fail(f"appstreamcli compose failed with {composed.returncode}:\n{composed.stdout}\n{report}")
            with gzip.open(os.path.join(result, "share", "swcatalog", "xml", "tiveron.xml.gz")) as f:
                catalogue = ET.parse(f).getroot()
        components = catalogue.findall("component")
        self.assertEqual([c.findtext("id") for c in components], [DESKTOP_ID])
        component = components[0]
        self.assertEqual([(lang.get("percentage"), lang.text) for lang in component.findall("languages/lang")],
                         [("100", "ru")])
        entry = desktop_entry(self.path(f"share/applications/{DESKTOP_ID}.desktop"))
        self.assertEqual([c.text for c in component.findall("categories/category")],
                         entry["Categories"].strip(";").split(";"))

    @skip_without("file")
    def test_program_is_an_executable(self):
        self.assertIn("ELF", run(["file", "-L", self.path("bin/tiveron")]))

    @skip_without("readelf")
    def test_installed_and_build_tree_programs_have_no_library_paths(self):
        # The program links only system libraries. An empty entry in a RUNPATH stands for the
        # current directory, where the loader would look for every library first.
        self.assertIsNone(library_paths(self.path("bin/tiveron")))
        paths = library_paths(ARGS.program)
        self.assertFalse(paths and "" in paths, f"empty entries in {paths}")

    def test_install_manifest_lists_every_installed_file(self):
        # The README undoes an install with the manifest; a file missing from it would stay.
        with open(os.path.join(ARGS.build, "install_manifest.txt"), encoding="utf-8") as f:
            manifest = {os.path.relpath(line, self.prefix) for line in f.read().splitlines()}
        installed = {os.path.relpath(os.path.join(folder, name), self.prefix)
                     for folder, _, names in os.walk(self.prefix) for name in names}
        self.assertEqual(manifest, installed)
        self.assertEqual(installed, set(EXPECTED))

    @skip_without("desktop-file-validate")
    def test_desktop_entry_validates_and_names_what_is_installed(self):
        path = self.path(f"share/applications/{DESKTOP_ID}.desktop")
        self.assertEqual(run(["desktop-file-validate", path]).strip(), "")
        entry = desktop_entry(path)
        self.assertEqual(entry["Type"], "Application")
        # The title in every language; English texts untranslated, with their Russian translation.
        self.assertEqual([key for key in entry if key.startswith("Name")], ["Name"])
        self.assertEqual(entry["Name"], "Тиверон")
        for key in ("GenericName", "Comment"):
            self.assertRegex(entry[key], "^[A-Za-z ]+$", key)
            self.assertRegex(entry[f"{key}[ru]"], "^[А-Яа-яЁё ]+$", key)
        for key in ("Keywords", "Keywords[ru]"):
            self.assertIn("tiveron", entry[key].split(";"), key)
        self.assertIn("Education", entry["Categories"].split(";"))
        self.assertEqual(entry["Exec"], "tiveron")
        self.assertTrue(os.path.isfile(self.path("bin/" + entry["Exec"])))
        for n in ICON_SIZES:
            self.assertTrue(os.path.isfile(self.path(f"share/icons/hicolor/{n}x{n}/apps/{entry['Icon']}.png")))
        self.assertTrue(os.path.isfile(self.path(f"share/icons/hicolor/scalable/apps/{entry['Icon']}.svg")))

    @skip_without("appstreamcli")
    def test_metainfo_validates_and_matches_the_release(self):
        path = self.path(f"share/metainfo/{DESKTOP_ID}.metainfo.xml")
        report = run(["appstreamcli", "validate", "--pedantic", "--no-net", "--format=yaml", path])
        notes = set(re.findall(r"^\s*tag: (\S+)$", report, re.M))
        self.assertLessEqual(notes, EXPLAINED_APPSTREAM_NOTES, report)
        component = ET.parse(path).getroot()
        self.assertEqual(component.findtext("id"), DESKTOP_ID)
        self.assertEqual(component.find("launchable[@type='desktop-id']").text, f"{DESKTOP_ID}.desktop")
        self.assertEqual(component.find("developer").get("id"), "example.orvantel")
        release = component.find("releases/release")
        self.assertEqual((release.get("version"), release.get("date")), (ARGS.version, ARGS.release_date))
        self.assertEqual(component.find("content_rating").get("type"), "oars-1.1")
        self.assertEqual(component.findtext("url[@type='homepage']"), ARGS.site)
        # Every address in it is on the site the program was built with.
        addresses = [e.text.strip() for e in component.iter() if e.tag in ("url", "image")]
        self.assertEqual(len(addresses), 2)
        for address in addresses:
            self.assertTrue(address.startswith(ARGS.site), address)
        # The name is the title alone; every other text is English with a Russian translation.
        self.assertEqual([(e.get(LANG), e.text) for e in component.findall("name")], [(None, "Тиверон")])
        for field in ("summary", "description/p", "screenshots/screenshot/caption", "releases/release/description/p"):
            texts = {}
            for element in component.findall(field):
                texts.setdefault(element.get(LANG), []).append(" ".join(element.text.split()))
            self.assertEqual(set(texts), {None, "ru"}, field)
            self.assertEqual(len(texts[None]), len(texts["ru"]), field)
            for text in texts[None]:
                self.assertNotRegex(text, "[А-Яа-яЁё]", field)
            for text in texts["ru"]:
                self.assertRegex(text, "[А-Яа-яЁё]", field)
        # The program's texts are all Russian: the translation is whole.
        self.assertEqual([(lang.get("percentage"), lang.text) for lang in component.findall("languages/lang")],
                         [("100", "ru")])
        # The quiz is played with the mouse or from the keyboard alone.
        self.assertEqual([c.text for c in component.findall("supports/control")], ["pointing", "keyboard"])
        self.assertEqual(component.findtext("project_license"), SPDX_LICENSE)


def package_differences(deb, other):
    """What differs between two packages: the listings (names, modes and times) and each file's
    bytes, unpacked."""
    differences = []
    listings = [run(["dpkg-deb", "-c", d]).splitlines() for d in (deb, other)]
    differences += [f"listed only in the first: {line}" for line in listings[0] if line not in listings[1]]
    differences += [f"listed only in the second: {line}" for line in listings[1] if line not in listings[0]]
    with tempfile.TemporaryDirectory(prefix="tiveron-compare-") as folder:
        roots = [os.path.join(folder, name) for name in ("first", "second")]
        for d, root in zip((deb, other), roots):
            run(["dpkg-deb", "-R", d, root])
        for where, _, names in os.walk(roots[0]):
            for name in names:
                relative = os.path.relpath(os.path.join(where, name), roots[0])
                first, second = (os.path.join(root, relative) for root in roots)
                if os.path.islink(first) or not os.path.isfile(second):
                    continue  # links and files of one package alone are in the listings
                with open(first, "rb") as f:
                    a = f.read()
                with open(second, "rb") as f:
                    b = f.read()
                if a != b:
                    count = sum(x != y for x, y in zip(a, b)) + abs(len(a) - len(b))
                    differences.append(f"{relative}: {count} bytes differ")
    return differences


def finished(process):
    """The output of a process started with start(), once it has ended."""
    process.wait()
    process.log.seek(0)
    output = process.log.read()
    process.log.close()
    return process.returncode, output


def start(args, **kwargs):
    log = tempfile.TemporaryFile(mode="w+")
    process = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, text=True,
                               **kwargs)
    process.log = log
    return process


@skip_without("Xvfb")
class SessionSetUp(unittest.TestCase):
    """The X session of the smoke test, where it cannot be set up: it says what is missing and
    leaves nothing running, not even the X server it started first."""

    def test_failed_set_up_names_the_cause_and_leaves_nothing_running(self):
        cases = [
            # python3-xlib missing: a module of that name that cannot be imported comes first.
            ("python3-xlib", {"Xlib/__init__.py": "raise ImportError('no Xlib here')\n"},
             "an X session of the tests needs python3-xlib, not installed"),
            # A session bus that cannot be had, once the X server runs.
            ("session bus", {"bin/dbus-run-session": "#!/bin/sh\nexit 1\n"},
             "dbus-run-session gave no bus address (status 1)"),
        ]
        for name, files, message in cases:
            with self.subTest(name), tempfile.TemporaryDirectory(prefix="tiveron-session-") as folder:
                for relative, text in files.items():
                    path = os.path.join(folder, relative)
                    os.makedirs(os.path.dirname(path), exist_ok=True)
                    with open(path, "w") as f:
                        f.write(text)
                    os.chmod(path, 0o755)
                env = dict(os.environ, PYTHONPATH=folder + os.pathsep + os.path.join(SOURCE, "tests"),
                           PATH=os.path.join(folder, "bin") + os.pathsep + os.environ.get("PATH", ""))
                child = subprocess.Popen([sys.executable, "-c", "from harness.xsession import XSession; XSession()"],
                                         env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                         start_new_session=True)
                output, _ = child.communicate(timeout=60)
                self.assertNotEqual(child.returncode, 0, output)
                self.assertIn(message, output)
                self.assertEqual(session_members(child.pid), [], output)


def session_members(session):
    """The commands of the processes still in a session, by its id."""
    members = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        fields = stat[stat.rindex(")") + 2:].split()
        if int(fields[3]) == session:
            members.append(stat[stat.index("(") + 1:stat.rindex(")")])
    return members


def reprotest_variations():
    """Every variation of reprotest's that can run here, and what it leaves out. user_group
    builds as other users through sudo, which a plain machine has neither of, and this test
    makes no accounts. domain_host gives the build other host and domain names in a user
    namespace of its own, where the kernel allows one."""
    variations, left_out = ["-user_group"], ["user_group"]
    if subprocess.run(["unshare", "-r", "--uts", "true"], stdout=subprocess.DEVNULL,
                      stderr=subprocess.DEVNULL).returncode != 0:
        variations.append("-domain_host")
        left_out.append("domain_host")
    # A time well away from the release's, always faked (left alone, reprotest may pick now).
    variations.append("time.faketimes=+469days+7hours")
    return ",".join(variations), left_out


class Release(unittest.TestCase):
    """The release archive, as scripts/release.sh makes it: made twice, with other umasks and
    time zones, it is the same bytes; unpacked into an empty folder, it is configured, built,
    unit-tested and installed with cmake and ctest alone, with neither debian/ nor git there
    (a git that fails is first on the path). The archive is made from the sources as they are,
    so only a build with the defaults makes it: the other builds would make the same one."""

    @classmethod
    def setUpClass(cls):
        if ARGS.sanitized or ARGS.site != ARGS.default_site:
            raise unittest.SkipTest("the ordinary build's run makes and builds the release archive")
        cls.work = tempfile.mkdtemp(prefix="tiveron-release-")
        archives = []
        for name, umask, zone in (("first", "022", "UTC0"), ("second", "077", "Asia/Vladivostok")):
            folder = os.path.join(cls.work, name)
            out = run(["bash", "-c", f'umask {umask} && exec "$@"', "bash",
                       os.path.join(SOURCE, "scripts", "release.sh"), folder], env=dict(os.environ, TZ=zone))
            archives.append(out.strip().splitlines()[-1])
        cls.archives = archives
        cls.archive = archives[0]
        cls.top = f"tiveron-{ARGS.version}"

        # Nothing but the unpacked archive: no SOURCE_DATE_EPOCH, and a git that says it was run.
        cls.unpacked = os.path.join(cls.work, "unpacked")
        os.makedirs(cls.unpacked)
        run(["tar", "--extract", "--directory", cls.unpacked, "--file", cls.archive])
        shim = os.path.join(cls.work, "shim")
        os.makedirs(shim)
        cls.git_mark = os.path.join(cls.work, "git-was-run")
        with open(os.path.join(shim, "git"), "w") as f:
            f.write(f"#!/bin/sh\necho \"$@\" >> {cls.git_mark}\necho 'git: not for this build' >&2\nexit 1\n")
        os.chmod(os.path.join(shim, "git"), 0o755)
        env = {name: value for name, value in os.environ.items() if name != "SOURCE_DATE_EPOCH"}
        env["PATH"] = shim + os.pathsep + env.get("PATH", "")
        sources, build = os.path.join(cls.unpacked, cls.top), os.path.join(cls.work, "build")
        cls.prefix = os.path.join(cls.work, "prefix")
        cls.configured = run([ARGS.cmake, "-S", sources, "-B", build, "-G", "Ninja", "-DTIVERON_WERROR=ON",
                              "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], env=env)
        print(f"cmake on the unpacked archive said:\n{cls.configured}", file=sys.stderr)
        run([ARGS.cmake, "--build", build], env=env)
        cls.unit = run([ARGS.ctest, "--test-dir", build, "-R", "^unit$", "--output-on-failure"], env=env)
        run([ARGS.cmake, "--install", build, "--prefix", cls.prefix], env=env)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_archive_is_the_same_bytes_every_time(self):
        with open(self.archives[0], "rb") as first, open(self.archives[1], "rb") as second:
            self.assertTrue(first.read() == second.read(), "the two archives differ")

    def test_archive_holds_the_sources_without_the_packaging(self):
        listing = run(["tar", "--list", "--verbose", "--full-time", "--numeric-owner", "--file", self.archive],
                      env=dict(os.environ, TZ="UTC0"))
        names, owners, times = [], set(), set()
        for line in listing.splitlines():
            mode, owner, _, day, clock, name = line.split(None, 5)
            names.append(name.rstrip("/"))
            owners.add(owner)
            times.add(f"{day} {clock}")
            self.assertNotRegex(mode, "^.....w|^........w", name)
        self.assertEqual(owners, {"0/0"})
        self.assertEqual(times, {f"{ARGS.release_date} 00:00:00"})
        self.assertTrue(all(name == self.top or name.startswith(self.top + "/") for name in names))
        inside = {name[len(self.top) + 1:] for name in names if name != self.top}
        for kept in ("CMakeLists.txt", "LICENSE", "README.md", "cmake/Version.cmake", "scripts/release.sh"):
            self.assertIn(kept, inside)
        # Neither the packaging nor git's or the builds' files.
        self.assertEqual(sorted(name for name in inside if name.split("/")[0] in ("debian", ".git")
                                or name.startswith("build") or "__pycache__" in name), [])
        self.assertEqual(names, sorted(names, key=lambda name: name.split("/")), "not in the order of their names")

    def test_unpacked_archive_builds_and_installs_with_cmake_alone(self):
        self.assertFalse(os.path.exists(self.git_mark), "the build ran git")
        self.assertNotIn("CMake Warning", self.configured)
        self.assertRegex(self.unit, r"100% tests passed, 0 tests failed out of 1")
        installed = {os.path.relpath(os.path.join(folder, name), self.prefix)
                     for folder, _, names in os.walk(self.prefix) for name in names}
        self.assertEqual(installed, set(EXPECTED))
        with open(os.path.join(self.prefix, "share", "doc", "tiveron", "LICENSE"), encoding="utf-8") as installed, \
                open(os.path.join(SOURCE, "LICENSE"), encoding="utf-8") as source:
            self.assertEqual(installed.read(), source.read())
        # The release the metainfo names is the sources' own, without dpkg's help.
        metainfo = ET.parse(os.path.join(self.prefix, "share", "metainfo", f"{DESKTOP_ID}.metainfo.xml")).getroot()
        release = metainfo.find("releases/release")
        self.assertEqual((release.get("version"), release.get("date")), (ARGS.version, ARGS.release_date))


@skip_without("dpkg-buildpackage", "dh", "dpkg-deb", "readelf")
class Package(unittest.TestCase):
    """The Debian packages as the README builds them (scripts/package.sh): the source package
    and the binary package, built by dpkg-buildpackage. Then, at once: reprotest builds the
    source package again with everything varied that it can vary here and compares; lintian
    checks both .changes; and the package is installed, its autopkgtest smoke test run on it,
    and purged again. The package is also unpacked into a throwaway root and read there."""

    @classmethod
    def setUpClass(cls):
        if ARGS.sanitized or ARGS.site != ARGS.default_site:
            raise unittest.SkipTest("the package is built with the defaults of debian/rules; the ordinary build's "
                                    "run builds and checks it")
        cls.work = tempfile.mkdtemp(prefix="tiveron-deb-")
        folder = os.path.join(ARGS.build, "deb-build")
        # Nothing of the caller's decides the time stamps: dpkg takes them from the changelog.
        env = {name: value for name, value in os.environ.items() if name != "SOURCE_DATE_EPOCH"}
        cores = os.cpu_count() or 1
        env["DEB_BUILD_OPTIONS"] = f"nocheck parallel={cores}"
        code, output = finished(start(["bash", os.path.join(SOURCE, "scripts", "package.sh"), folder], cwd=SOURCE,
                                      env=env))
        if code != 0:
            raise AssertionError(f"scripts/package.sh {folder} failed with {code}:\n{output}")
        version, _, _ = changelog_top()
        arch = run(["dpkg", "--print-architecture"]).strip()
        cls.folder, cls.version, cls.arch = folder, version, arch
        cls.deb = os.path.join(folder, f"tiveron_{version}_{arch}.deb")
        cls.dsc = os.path.join(folder, f"tiveron_{version}.dsc")
        cls.changes = os.path.join(folder, f"tiveron_{version}_{arch}.changes")

        # reprotest's control build is the package just built; reprotest keeps a build's
        # packages in a folder named source-root of the folder it is given.
        control = os.path.join(cls.work, "control", "source-root")
        os.makedirs(control)
        for name in os.listdir(folder):
            if name.endswith(".deb"):
                shutil.copy(os.path.join(folder, name), control)
        cls.reprotest_store = os.path.join(cls.work, "reprotest")
        variations, cls.reprotest_left_out = reprotest_variations()
        reprotest = start(["reprotest", "--verbosity=1", "--no-diffoscope", f"--min-cpus={max(1, cores // 2)}",
                           f"--control-build={os.path.dirname(control)}", f"--store-dir={cls.reprotest_store}",
                           f"--vary={variations}", cls.dsc, "--", "null"], cwd=cls.work, env=env)
        lintian = start(["lintian", "--pedantic", "--display-info", cls.changes], cwd=cls.work)
        try:
            cls.autopkgtest = cls.run_autopkgtest()
        finally:
            cls.reprotest = finished(reprotest)
            cls.lintian = finished(lintian)
        cls.root = os.path.join(cls.work, "root")
        run(["dpkg-deb", "-x", cls.deb, cls.root])
        cls.program = os.path.join(cls.root, "usr", "bin", "tiveron")

    @classmethod
    def run_autopkgtest(cls):
        """autopkgtest's smoke test on the package installed here, which is purged again
        afterwards, whatever happened; None where the package cannot be installed for it."""
        if os.geteuid() != 0 or shutil.which("autopkgtest") is None:
            return None
        if subprocess.run(["dpkg-query", "-W", "tiveron"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            return None  # installed already: left as it is
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        try:
            run(["apt-get", "install", "-y", "-q", "--no-install-recommends", cls.deb], env=env)
            return finished(start(["autopkgtest", "--no-built-binaries", f"--output-dir={cls.work}/autopkgtest",
                                   cls.dsc, "--", "null"], cwd=cls.work, env=env))
        finally:
            subprocess.run(["apt-get", "purge", "-y", "-q", "tiveron"], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def field(self, name):
        return run(["dpkg-deb", "-f", self.deb, name]).strip()

    def path(self, relative):
        return os.path.join(self.root, "usr", relative)

    @skip_without("reprotest", "faketime", "disorderfs")
    def test_reprotest_finds_the_builds_the_same(self):
        code, output = self.reprotest
        if code != 0 or "Reproduction successful" not in output:
            experiment = os.path.join(self.reprotest_store, "experiment-1", "source-root")
            differences = []
            if os.path.isdir(experiment):
                for name in os.listdir(experiment):
                    differences += package_differences(os.path.join(self.folder, name),
                                                       os.path.join(experiment, name))
            self.fail(f"reprotest ended with {code}:\n{output[-6000:]}\n" + "\n".join(differences))
        print(f"reprotest: the same packages with every variation but {', '.join(self.reprotest_left_out)}",
              file=sys.stderr)

    def test_every_file_is_dated_with_the_release(self):
        _, _, date = changelog_top()
        released = time.strftime("%Y-%m-%d %H:%M", time.gmtime(email.utils.mktime_tz(email.utils.parsedate_tz(date))))
        listing = run(["dpkg-deb", "-c", self.deb], env=dict(os.environ, TZ="UTC0"))
        times = {" ".join(line.split()[3:5]) for line in listing.splitlines()}
        self.assertEqual(times, {released})

    @skip_without("lintian")
    def test_lintian_finds_nothing_in_the_upload(self):
        # No tag at all, pedantic and informational ones included, on the one .changes of the
        # source and binary packages; the overrides the packages carry are each explained
        # beside them. The one exception is a lintian older than the policy the package
        # follows (Debian 12's knows it up to 4.6.2): it says only that it cannot check that
        # policy, and nothing else.
        code, output = self.lintian
        tags = [line for line in output.splitlines() if re.match(r"^[A-Z]: ", line) and not line.startswith("N:")]
        with open(os.path.join(SOURCE, "debian", "control"), encoding="utf-8") as f:
            standards = re.search(r"^Standards-Version: (\S+)$", f.read(), re.M).group(1)
        known = lintian_policy_version()
        expected = []
        if version_key(standards) > version_key(known):
            expected = [f"W: tiveron source: newer-standards-version {standards} (current is {known})"]
        self.assertEqual(tags, expected, output)
        self.assertEqual(code, 0, output)

    def test_autopkgtest_smoke_test_passes_on_the_installed_package(self):
        if self.autopkgtest is None:
            self.skipTest("needs root, autopkgtest, and no tiveron installed on this machine")
        code, output = self.autopkgtest
        self.assertEqual(code, 0, output)
        self.assertRegex(output, r"(?m)^smoke\s+PASS$", output)
        self.assertEqual(subprocess.run(["dpkg-query", "-W", "tiveron"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL).returncode, 1, "tiveron is still installed")

    def test_control_fields(self):
        version, maintainer, _ = changelog_top()
        self.assertEqual(self.field("Package"), "tiveron")
        # The upstream version with a Debian revision, both from the changelog.
        self.assertEqual(self.field("Version"), version)
        self.assertRegex(version, "^" + re.escape(ARGS.version) + "-[0-9]+$")
        self.assertEqual(self.field("Maintainer"), maintainer)
        self.assertEqual(self.field("Section"), "education")
        self.assertEqual(self.field("Homepage"), ARGS.site)
        # What a user choosing a package needs to know: a program for the X desktop, all in Russian.
        synopsis, body = self.field("Description").split("\n", 1)
        self.assertRegex(synopsis, r"\bX\b")
        body = " ".join(body.split())
        self.assertIn("graphical program for X", body)
        self.assertIn("All its texts are in Russian.", body)
        self.assertEqual(self.field("Architecture"), self.arch)
        # Debian's order of the fields, as dpkg-gencontrol writes them.
        control = run(["dpkg-deb", "-f", self.deb])
        names = [line.split(":")[0] for line in control.splitlines() if not line.startswith(" ")]
        self.assertEqual(names, ["Package", "Version", "Architecture", "Maintainer", "Installed-Size", "Depends",
                                 "Recommends", "Section", "Priority", "Homepage", "Description"])
        # xz, as Debian's packages are compressed.
        members = run(["ar", "t", self.deb]).split()
        self.assertEqual(members, ["debian-binary", "control.tar.xz", "data.tar.xz"])

    def test_section_categories_and_manual_say_the_same_kind_of_program(self):
        # An educational quiz: Debian's section for learning, the desktop's main category for
        # it and not the games', and the manual's section of the programs in /usr/bin.
        self.assertEqual(self.field("Section"), "education")
        categories = desktop_entry(self.path(f"share/applications/{DESKTOP_ID}.desktop"))["Categories"].split(";")
        self.assertIn("Education", categories)
        self.assertNotIn("Game", categories)
        for relative in MAN_PAGES:
            with gzip.open(self.path(relative), "rt", encoding="utf-8") as f:
                title = next(line for line in f if line.startswith(".TH "))
            self.assertEqual(title.split()[2], "1", relative)
            self.assertEqual(os.path.basename(os.path.dirname(relative)), "man1")
        self.assertTrue(os.path.isfile(os.path.join(self.root, "usr", "bin", "tiveron")))

    def test_depends_on_its_libraries_and_fonts_and_recommends_the_opener(self):
        depends = {d.strip().split(" ")[0] for d in self.field("Depends").split(",")}
        # The packages of the libraries the program links, as this release names them
        # (libqt6core6 on Debian 12, libqt6core6t64 on Debian 13): dpkg-shlibdeps run again on
        # the packaged program, and the owners of the libraries the loader finds for it.
        substvars = os.path.join(self.work, "shlibdeps.substvars")
        with tempfile.TemporaryDirectory(prefix="tiveron-shlibdeps-") as tree:
            os.makedirs(os.path.join(tree, "debian"))
            shutil.copy(os.path.join(SOURCE, "debian", "control"), os.path.join(tree, "debian", "control"))
            run(["dpkg-shlibdeps", f"-T{substvars}", self.program], cwd=tree)
        with open(substvars, encoding="utf-8") as f:
            shlibs = re.search(r"^shlibs:Depends=(.*)$", f.read(), re.M).group(1)
        from_shlibdeps = {d.strip().split(" ")[0] for d in shlibs.split(",")}
        self.assertLessEqual(from_shlibdeps, depends)
        needed = [re.search(r"\[(.*)\]", value).group(1) for tag, value in dynamic_section(self.program)
                  if tag == "NEEDED"]
        for library in ("libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6", "libjpeg.so.62"):
            with self.subTest(library):
                self.assertIn(library, needed)
                owner = library_package(self.program, library)
                self.assertIn(owner, from_shlibdeps)
        for package in ("fonts-liberation2", "fonts-triod-postnaja"):
            self.assertIn(package, depends)
        # The quiz runs without xdg-utils; only the About window's link needs it.
        self.assertNotIn("xdg-utils", depends)
        self.assertEqual(self.field("Recommends"), "xdg-utils")

    def test_file_list(self):
        listed = set()
        for line in run(["dpkg-deb", "-c", self.deb]).splitlines():
            name = line.split()[-1]
            if not name.endswith("/"):
                listed.add(name)
        self.assertEqual(listed, {"./usr/" + relative for relative in PACKAGED})

    def test_program_is_hardened_and_stripped(self):
        dynamic = dynamic_section(self.program)
        flags = " ".join(value for tag, value in dynamic if tag in ("FLAGS", "FLAGS_1"))
        self.assertIn("BIND_NOW", flags)  # bindnow
        self.assertIn("PIE", flags)
        self.assertIn("GNU_RELRO", run(["readelf", "-lW", self.program]))  # relro
        imported = run(["readelf", "--dyn-syms", "-W", self.program])
        self.assertIn("__stack_chk_fail", imported)  # stack protector
        self.assertRegex(imported, r"__\w+_chk\b(?<!stack_chk)")  # fortify
        self.assertIsNone(library_paths(self.program))
        sections = run(["readelf", "-SW", self.program])
        self.assertNotIn(".symtab", sections)
        self.assertNotIn(".debug_info", sections)
        self.assertNotIn(".comment", sections)

    def test_copyright_states_the_programs_licence(self):
        path = self.path("share/doc/tiveron/copyright")
        with open(path, encoding="utf-8") as packaged, \
                open(os.path.join(SOURCE, "debian", "copyright"), encoding="utf-8") as source:
            self.assertEqual(packaged.read(), source.read())
        metainfo = ET.parse(self.path(f"share/metainfo/{DESKTOP_ID}.metainfo.xml")).getroot()
        self.assertEqual(metainfo.findtext("project_license"), SPDX_LICENSE)

    def test_changelog_is_the_sources_compressed_without_a_time_stamp(self):
        path = self.path("share/doc/tiveron/changelog.Debian.gz")
        with open(path, "rb") as f:
            head = f.read(10)
        self.assertEqual(head[4:8], b"\0\0\0\0")  # no time stamp, so the same sources give the same bytes
        with gzip.open(path) as f, open(os.path.join(SOURCE, "debian", "changelog"), "rb") as source:
            self.assertEqual(f.read(), source.read())

    @skip_without("man")
    def test_manual_pages_render_without_warnings_and_tell_what_is_installed(self):
        installed = sorted("/usr/" + relative for relative in EXPECTED + PACKAGED if "/icons/" not in relative)
        for relative, headings in ((MAN_PAGES[0], ("NAME", "SYNOPSIS", "DESCRIPTION", "KEYS", "FILES")),
                                   (MAN_PAGES[1], ("ИМЯ", "ОБЗОР", "ОПИСАНИЕ", "КЛАВИШИ", "ФАЙЛЫ"))):
            with self.subTest(relative):
                text, warnings = render_man(["-E", "UTF-8", "-l", self.path(relative)])
                self.assertEqual(warnings, "")
                lines = text.splitlines()
                for heading in headings:
                    self.assertIn(heading, lines)
                self.assertIn("tiveron - ", lines[lines.index(headings[0]) + 1])
                self.assertEqual(lines[lines.index(headings[1]) + 1].strip(), "tiveron")
                # Whole, as groff shows a link: in angle brackets (groff 1.22) or alone (1.23).
                self.assertRegex(text, rf"(^|[\s⟨]){re.escape(ARGS.site)}([\s⟩]|$)")
                for path in installed:
                    if path != "/usr/share/lintian/overrides/tiveron":
                        self.assertIn(path, text)
                self.assertIn("/usr/share/icons/hicolor/*/apps/tiveron.png", text)
                self.assertIn("/usr/share/icons/hicolor/scalable/apps/tiveron.svg", text)
        # man finds them by name: the Russian page for Russian, the English one for the rest.
        manpath = self.path("share/man")
        for language, heading in (("ru_RU.UTF-8", "КЛАВИШИ"), ("C.UTF-8", "KEYS")):
            with self.subTest(language):
                env = russian_locale(self.work) if language.startswith("ru") else {}
                if env is None:
                    self.skipTest("the Russian locale can neither be found nor compiled")
                text, warnings = render_man(["1", "tiveron"], language, MANPATH=manpath, **env)
                self.assertEqual(warnings, "")
                self.assertIn(heading, text.splitlines())

    def test_stripped_program_carries_the_whole_version_table(self):
        program = os.path.join(self.root, "usr", "bin", "tiveron")
        self.assertNotIn(".symtab", run(["readelf", "-S", "-W", program]), "the packaged program is not stripped")
        found = elf_section(program, ".tiveron_version")
        self.assertIsNotNone(found, "no .tiveron_version section")
        contents, flags = found
        self.assertEqual(flags & 0x3, 0x2, "the section is not allocated and read-only")
        fields = contents.rstrip(b"\0").split(b"\0")
        self.assertEqual(contents[len(b"\0".join(fields))], 0)
        v = ARGS.version
        self.assertEqual([field.decode("utf-8") for field in fields], [
            "TIVERON-VERSION 1",
            "FileVersion", v, "ProductVersion", v, "FileFlags", "0", "FileOS", "VOS__WINDOWS32",
            "FileType", "VFT_APP", "Translation", "0x0419 1251",
            "CompanyName", "ORVANTEL ", "FileDescription", "Тиверон", "FileVersion", v, "InternalName", "",
            "LegalCopyright", "© 2026 ORVANTEL", "LegalTrademarks", "", "OriginalFilename", "",
            "ProductName", "Тиверон", "ProductVersion", v, "Comments", "Иисус-Господь!",
        ])
        listed = subprocess.run(["readelf", "-p", ".tiveron_version", program], stdout=subprocess.PIPE, check=True)
        self.assertIn(b"ORVANTEL ", listed.stdout)

    @unittest.skipIf(missing_tools(), "not installed: " + ", ".join(missing_tools()))
    def test_unpacked_program_shows_question_1(self):
        program = self.program
        entry = desktop_entry(self.path(f"share/applications/{DESKTOP_ID}.desktop"))
        session = XSession()
        quiz = Quiz(session, program, ARGS.site)
        try:
            window = quiz.window(CHAIN[0])
            # The window class is what the desktop entry promises, so docks group the window with it.
            instance, klass = window.x_property("WM_CLASS").decode().rstrip("\0").split("\0")
            self.assertEqual(klass, entry["StartupWMClass"])
            self.assertEqual(instance, os.path.basename(program))
            window.click("BitBtn1")  # "Выход"
            code, _, err = quiz.finish()
            self.assertEqual(code, 0, err)
        finally:
            quiz.stop()
            session.close()


def version_key(version):
    return [int(part) for part in version.split(".")]


def lintian_policy_version():
    """The newest version of Debian's policy that the installed lintian knows, in the three
    parts of a Standards-Version."""
    with open("/usr/share/lintian/data/debian-policy/releases.json", encoding="utf-8") as f:
        releases = json.load(f)["releases"]
    newest = max((release["version"] for release in releases), key=version_key)
    return ".".join(newest.split(".")[:3])


def library_package(program, library):
    """The package that holds the file the loader finds for one of `program`'s libraries."""
    found = re.search(rf"^\s*{re.escape(library)} => (\S+)", run(["ldd", program]), re.M)
    assert found, f"the loader finds no {library} for {program}"
    # dpkg knows the file by the path it installed, which on a merged /usr may lie under /lib.
    path = os.path.realpath(found.group(1))
    candidates = [path] + ([path[len("/usr"):]] if path.startswith("/usr/") else [])
    for candidate in candidates:
        result = subprocess.run(["dpkg-query", "-S", candidate], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                text=True)
        if result.returncode == 0:
            return result.stdout.split(":", 1)[0]
    raise AssertionError(f"no package holds {path}")


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--program", required=True, help="the program in the build tree")
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--ctest", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--release-date", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--default-site", required=True, help="the build's default site address")
    parser.add_argument("--sanitized", type=int, default=0, help="1 in a sanitizer build")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], "-v", *rest])


if __name__ == "__main__":
    main()
