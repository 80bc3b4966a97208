"""A private X server with a window manager, and small helpers to look at and drive windows."""

import os
import shutil
import signal
import subprocess
import tempfile
import time


def missing_tools():
    return [t for t in ("Xvfb", "openbox", "xdotool", "xprop", "import", "dbus-run-session") if shutil.which(t) is None]


def build_site_address(path):
    """The SITE_ADDRESS of the CMake build that holds `path` (a build folder or a program in it)."""
    folder = os.path.abspath(path)
    while True:
        cache = os.path.join(folder, "CMakeCache.txt")
        if os.path.isfile(cache):
            with open(cache, encoding="utf-8") as f:
                for line in f:
                    if line.startswith("SITE_ADDRESS:"):
                        return line.split("=", 1)[1].rstrip("\n")
            raise LookupError(f"{cache} holds no SITE_ADDRESS")
        parent = os.path.dirname(folder)
        if parent == folder:
            raise LookupError(f"{path} is not inside a CMake build")
        folder = parent


def read_ppm(data):
    """Width, height and RGB bytes of a binary PPM (P6) image."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    return int(fields[1]), int(fields[2]), data[pos + 1:]


class XSession:
    def __init__(self, width=1280, height=1024, dpi=None, depth=24, server_args=(), monitors=None):
        """`monitors`: (x, y, w, h) rectangles of the desktop, the first one primary; by
        default the whole screen is one monitor."""
        self.width, self.height = width, height
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x{depth}", "-noreset", "-nolisten",
             "tcp", *server_args],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_fd, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_fd)
        self.display = ":" + number.decode().strip()
        self.home = tempfile.mkdtemp(prefix="tiveron-home-")
        self.env = dict(os.environ, DISPLAY=self.display, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"))
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "BROWSER"):
            self.env.pop(name, None)
        self.bus, self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus()
        for number, (x, y, w, h) in enumerate(monitors or []):
            name = ("*" if number == 0 else "") + f"monitor{number}"
            subprocess.run(["xrandr", "--setmonitor", name, f"{w}/{w * 254 // 960}x{h}/{h * 254 // 960}+{x}+{y}", "none"],
                           env=self.env, stdout=subprocess.DEVNULL, check=True)
        if dpi:
            subprocess.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {dpi}\n".encode(), env=self.env, check=True)
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_for(lambda: self._root_has("_NET_SUPPORTING_WM_CHECK"), 10, "window manager")

    def _start_session_bus(self):
        """A session bus of this session's own, kept by dbus-run-session for as long as its
        placeholder child reads its input. Without one, a program on the display that asks for
        the session bus has libdbus start one for the display (dbus-launch and a dbus-daemon),
        and those outlive the test."""
        bus = subprocess.Popen(["dbus-run-session", "--", "sh", "-c", 'echo "$DBUS_SESSION_BUS_ADDRESS"; exec cat'],
                               env=self.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            bus.wait(5)
            raise AssertionError(f"dbus-run-session gave no bus address (status {bus.returncode})")
        return bus, address

    def close(self):
        for process in (self.wm, self.xvfb):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
        # The placeholder ends at the end of its input, and dbus-run-session then stops the bus.
        self.bus.stdin.close()
        try:
            self.bus.wait(5)
        except subprocess.TimeoutExpired:
            self.bus.kill()
            self.bus.wait()
        self.bus.stdout.close()
        leftovers = self.wait_for_leftovers_to_end(3)
        for pid, _ in leftovers:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        shutil.rmtree(self.home, ignore_errors=True)
        if leftovers:
            raise AssertionError("left running after the session: " + ", ".join(f"{name} ({pid})" for pid, name in leftovers))

    def leftovers(self):
        """Running processes that carry this session's home in their environment: whatever
        the session started, and whatever those started in turn."""
        mark = b"HOME=" + self.home.encode()
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as f:
                    environ = f.read().split(b"\0")
                with open(f"/proc/{entry}/comm") as f:
                    name = f.read().strip()
            except OSError:
                continue
            if mark in environ:
                found.append((int(entry), name))
        return found

    def wait_for_leftovers_to_end(self, seconds):
        deadline = time.time() + seconds
        while True:
            leftovers = self.leftovers()
            if not leftovers or time.time() > deadline:
                return leftovers
            time.sleep(0.05)

    def _root_has(self, atom):
        out = self.run(["xprop", "-root", atom])
        return "not found" not in out and "no such atom" not in out

    def run(self, args, check=False):
        return subprocess.run(args, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                              check=check).stdout

    @staticmethod
    def wait_for(condition, seconds, what):
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.05)
        raise AssertionError(f"timed out waiting for {what}")

    # Windows

    def visible_windows(self, pid=None):
        args = ["xdotool", "search", "--onlyvisible"] + (["--pid", str(pid)] if pid else ["--name", "."])
        return [int(w) for w in self.run(args).split()]

    def title(self, window):
        return self.run(["xdotool", "getwindowname", str(window)]).rstrip("\n")

    def geometry(self, window):
        """Client area position and size on the screen."""
        out = self.run(["xwininfo", "-id", str(window)])
        values = {}
        for line in out.splitlines():
            if ":" in line:
                key, _, value = line.strip().partition(":")
                values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]), int(values["Width"]),
                int(values["Height"]))

    def frame_extents(self, window):
        out = self.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"])
        if "=" not in out:
            return None
        left, right, top, bottom = (int(v) for v in out.split("=", 1)[1].split(","))
        return left, right, top, bottom

    def wm_class(self, window):
        return self.run(["xprop", "-id", str(window), "WM_CLASS"])

    def click(self, window, x, y):
        self.run(["xdotool", "mousemove", "--window", str(window), str(x), str(y), "click", "1"])

    def click_screen(self, x, y):
        self.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"])

    def key(self, window, name):
        self.run(["xdotool", "key", "--window", str(window), name])
        # A key whose press makes its window go away can stay down in the server and repeat
        # into whatever has the focus next, the next program of a test included.
        self.run(["xdotool", "keyup", name])

    def key_to_focus(self, name):
        self.run(["xdotool", "key", name])

    # Pixels

    def grab(self, x, y, w, h):
        """RGB bytes of a screen rectangle, row by row."""
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout
        width, _, pixels = read_ppm(data)
        return b"".join(pixels[((y + row) * width + x) * 3:((y + row) * width + x + w) * 3] for row in range(h))

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True)

    # The desktop

    def install_browser(self, script):
        """A shell script, given by its body, made this session's browser for http addresses
        (its desktop entry and the default-application list); returns the script's path."""
        browser = os.path.join(self.home, "fake-browser")
        with open(browser, "w") as f:
            f.write("#!/bin/sh\n" + script)
        os.chmod(browser, 0o755)
        applications = os.path.join(self.env["XDG_DATA_HOME"], "applications")
        os.makedirs(applications, exist_ok=True)
        with open(os.path.join(applications, "fake-browser.desktop"), "w") as f:
            f.write("[Desktop Entry]\nType=Application\nName=Fake browser\n"
                    f"Exec={browser} %u\nMimeType=x-scheme-handler/http;\n")
        os.makedirs(self.env["XDG_CONFIG_HOME"], exist_ok=True)
        with open(os.path.join(self.env["XDG_CONFIG_HOME"], "mimeapps.list"), "w") as f:
            f.write("[Default Applications]\nx-scheme-handler/http=fake-browser.desktop\n")
        return browser
