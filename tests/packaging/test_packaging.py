#!/usr/bin/env python3
"""The installed files where a desktop looks for them, their validators, and the Debian package
started from a throwaway root under Xvfb with openbox."""

import argparse
import configparser
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from xsession import XSession, missing_tools  # noqa: E402

ARGS = None
DESKTOP_ID = "example.orvantel.Tiveron"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
EXPECTED = [
    "bin/tiveron",
    f"share/applications/{DESKTOP_ID}.desktop",
    *(f"share/icons/hicolor/{n}x{n}/apps/tiveron.png" for n in ICON_SIZES),
    "share/icons/hicolor/scalable/apps/tiveron.svg",
    f"share/metainfo/{DESKTOP_ID}.metainfo.xml",
]


def skip_without(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    return unittest.skipIf(missing, "not installed: " + ", ".join(missing))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    return struct.unpack(">II", head[16:24])


def desktop_entry(path):
    entry = configparser.RawConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    return entry["Desktop Entry"]


def run(args, **kwargs):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kwargs)
    if result.returncode != 0:
        raise AssertionError(f"{' '.join(args)} failed with {result.returncode}:\n{result.stdout}")
    return result.stdout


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

    @skip_without("file")
    def test_program_is_an_executable(self):
        self.assertIn("ELF", run(["file", "-L", self.path("bin/tiveron")]))

    @skip_without("desktop-file-validate")
    def test_desktop_entry_validates_and_names_what_is_installed(self):
        path = self.path(f"share/applications/{DESKTOP_ID}.desktop")
        self.assertEqual(run(["desktop-file-validate", path]).strip(), "")
        entry = desktop_entry(path)
        self.assertEqual(entry["Type"], "Application")
        self.assertEqual(entry["Name"], "Тиверон")
        self.assertTrue(entry["Comment"] and entry["Comment[ru]"])
        self.assertIn("Education", entry["Categories"].split(";"))
        self.assertEqual(entry["Exec"], "tiveron")
        self.assertTrue(os.path.isfile(self.path("bin/" + entry["Exec"])))
        for n in ICON_SIZES:
            self.assertTrue(os.path.isfile(self.path(f"share/icons/hicolor/{n}x{n}/apps/{entry['Icon']}.png")))
        self.assertTrue(os.path.isfile(self.path(f"share/icons/hicolor/scalable/apps/{entry['Icon']}.svg")))

    @skip_without("appstreamcli")
    def test_metainfo_validates_and_matches_the_release(self):
        path = self.path(f"share/metainfo/{DESKTOP_ID}.metainfo.xml")
        run(["appstreamcli", "validate", "--no-net", path])
        component = ET.parse(path).getroot()
        lang = "{http://www.w3.org/XML/1998/namespace}lang"
        self.assertEqual(component.findtext("id"), DESKTOP_ID)
        self.assertEqual(component.find("launchable[@type='desktop-id']").text, f"{DESKTOP_ID}.desktop")
        self.assertEqual(component.find("releases/release").get("version"), ARGS.version)
        self.assertEqual(component.find("content_rating").get("type"), "oars-1.1")
        self.assertEqual(component.findtext("url[@type='homepage']"), ARGS.site)
        for field in ("name", "summary"):
            languages = {element.get(lang) for element in component.findall(field)}
            self.assertEqual(languages, {None, "en"}, field)
        self.assertEqual({p.get(lang) for p in component.findall("description/p")}, {None, "en"})


@skip_without("dpkg-deb", "dpkg-shlibdeps")
class Package(unittest.TestCase):
    """cpack -G DEB, read with dpkg-deb, unpacked into a throwaway root and started there."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="tiveron-deb-")
        out = os.path.join(cls.work, "out")
        run([ARGS.cpack, "-G", "DEB", "--config", os.path.join(ARGS.build, "CPackConfig.cmake"), "-B", out])
        debs = [name for name in os.listdir(out) if name.endswith(".deb")]
        assert len(debs) == 1, debs
        cls.deb = os.path.join(out, debs[0])
        cls.root = os.path.join(cls.work, "root")
        run(["dpkg-deb", "-x", cls.deb, cls.root])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def field(self, name):
        return run(["dpkg-deb", "-f", self.deb, name]).strip()

    def test_control_fields(self):
        self.assertEqual(self.field("Package"), "tiveron")
        self.assertEqual(self.field("Version"), ARGS.version)
        self.assertEqual(self.field("Section"), "education")
        self.assertTrue(self.field("Maintainer"))
        self.assertTrue(self.field("Description").splitlines()[0].strip())
        arch = run(["dpkg", "--print-architecture"]).strip()
        self.assertEqual(self.field("Architecture"), arch)

    def test_depends_on_its_libraries_fonts_and_opener(self):
        depends = {d.strip().split(" ")[0] for d in self.field("Depends").split(",")}
        for package in ("libqt6core6", "libqt6gui6", "libqt6widgets6", "libjpeg62-turbo", "fonts-liberation2",
                        "fonts-triod-postnaja", "xdg-utils"):
            self.assertIn(package, depends)

    def test_file_list(self):
        listed = set()
        for line in run(["dpkg-deb", "-c", self.deb]).splitlines():
            name = line.split()[-1]
            if not name.endswith("/"):
                listed.add(name)
        self.assertEqual(listed, {"./usr/" + relative for relative in EXPECTED})

    @unittest.skipIf(missing_tools(), "not installed: " + ", ".join(missing_tools()))
    def test_unpacked_program_shows_question_1(self):
        if ARGS.sanitized:
            self.skipTest("a sanitizer build packages a program that never ships; end_to_end runs it")
        program = os.path.join(self.root, "usr", "bin", "tiveron")
        entry = desktop_entry(os.path.join(self.root, "usr", "share", "applications", f"{DESKTOP_ID}.desktop"))
        caption = "  Тиверон   " + ARGS.site
        session = XSession()
        process = subprocess.Popen([program], env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            def shown():
                if process.poll() is not None:
                    raise AssertionError(f"the program ended with {process.returncode}:\n{process.stderr.read().decode()}")
                for w in session.visible_windows(process.pid):
                    if session.title(w) == caption:
                        return w
                return None
            window = session.wait_for(shown, 15, f"window {caption!r}")
            # The window class is what the desktop entry promises, so docks group the window with it.
            instance, klass = (part.strip().strip('"') for part in session.wm_class(window).split("=", 1)[1].split(","))
            self.assertEqual(klass, entry["StartupWMClass"])
            self.assertEqual(instance, os.path.basename(program))
            time.sleep(0.3)
            session.click(window, 189, 484)  # "Выход"
            _, err = process.communicate(timeout=10)
            self.assertEqual(process.returncode, 0, err.decode())
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            process.stderr.close()
            session.close()


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--cpack", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--sanitized", type=int, default=0, help="1 in a sanitizer build")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], "-v", *rest])


if __name__ == "__main__":
    main()
