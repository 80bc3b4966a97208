# SPDX-License-Identifier: MIT
"""A private Wayland session: GNOME's mutter, KDE's kwin or weston run headless with XWayland,
a session bus of its own, and programs given both the X display XWayland offers and the
Wayland display, as in a desktop's Wayland session. Everything the X tests look at goes
through the X display, as in XSession."""

import contextlib
import fcntl
import os
import re
import shutil
import stat
import subprocess
import tempfile
import time

from harness.xsession import XSession

# What each compositor's package is called, for the message of a test that cannot run.
PACKAGES = {"mutter": "mutter", "kwin": "kwin-wayland", "weston": "weston"}
COMMANDS = {"mutter": "mutter", "kwin": "kwin_wayland", "weston": "weston"}


def missing(compositor):
    """What of `compositor` and XWayland is not installed, by package."""
    found = [PACKAGES[compositor]] if shutil.which(COMMANDS[compositor]) is None else []
    return found + (["xwayland"] if shutil.which("Xwayland") is None else [])


class WaylandSession(XSession):
    """`compositor` (mutter, kwin or weston) on a virtual output of `width` × `height` pixels
    at output scale `scale`. At a scale above 1, mutter lays its monitors out in physical
    pixels and kwin is told to let X programs scale themselves ([Xwayland] Scale), as the
    desktops' own settings do: X programs are shown pixel for pixel, on an X screen of the
    output's physical size, and learn the scale only from what a settings daemon tells
    them (see `tell_dpi`)."""

    def __init__(self, compositor, width=1024, height=768, scale=1):
        self.compositor_name, self.width, self.height, self.scale = compositor, width, height, scale
        self.home = tempfile.mkdtemp(prefix="tiveron-home-")
        # The Wayland socket, and the compositor's own files, in a runtime folder of the
        # session's own, as a login gives one.
        self.runtime = os.path.join(self.home, "runtime")
        os.mkdir(self.runtime, stat.S_IRWXU)
        self.env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"), XDG_RUNTIME_DIR=self.runtime)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CURRENT_DESKTOP", "BROWSER",
                     "XAUTHORITY", "XDG_SESSION_TYPE"):
            self.env.pop(name, None)
        os.makedirs(self.env["XDG_CONFIG_HOME"])
        self.wm = self.xvfb = None
        self.x = self.placeholder = None
        self.bus, self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus()
        try:
            self.wayland_display = "tiveron-" + os.path.basename(self.home)
            # Compositors choose their X display number by the lock files they find, and two
            # that start at the same moment on one machine (tests of other builds) may choose
            # the same: one starts at a time, until its X display answers.
            with open(os.path.join(tempfile.gettempdir(), "tiveron-compositor-start.lock"), "a") as lock:
                fcntl.flock(lock, fcntl.LOCK_EX)
                self.display = getattr(self, "_start_" + compositor)()
                self.env.update(DISPLAY=self.display, WAYLAND_DISPLAY=self.wayland_display)
                self.wait_for_x(30)
            self._connect()
            self.wait_for(lambda: self._root_has("_NET_SUPPORTING_WM_CHECK"), 30, f"{compositor}'s window manager")
        except BaseException:
            self.close()
            raise

    # The compositors

    def _said(self, path, seconds=30):
        """The lines of a file that a program of the session writes whole, once it is there."""
        deadline = time.monotonic() + seconds
        while not os.path.exists(path):
            if self.wm.poll() is not None:
                raise AssertionError(f"{self.compositor_name} ended with {self.wm.returncode} before it was ready")
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {self.compositor_name}")
            time.sleep(0.05)
        with open(path) as f:
            return f.read().splitlines()

    def _placeholder_said(self, told):
        """The X display the session's placeholder was given, with the compositor's X
        authority file where it has one; the placeholder is ended with the session."""
        display, authority, pid = self._said(told)
        self.placeholder = int(pid)
        if authority:
            self.env["XAUTHORITY"] = authority
        return display

    def _session_script(self):
        """A program for the compositor to start as its session once XWayland is there: it tells
        the X display the compositor gave it and stays until the session ends."""
        told = os.path.join(self.home, "display")
        script = os.path.join(self.home, "session")
        with open(script, "w") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$DISPLAY" "${{XAUTHORITY:-}}" $$ > {told}.part && mv {told}.part {told}\n'
                    'exec sleep 1000000\n')
        os.chmod(script, 0o755)
        return script, told

    def _start_mutter(self):
        script, told = self._session_script()
        width, height = self.width, self.height
        self.wm = subprocess.Popen(
            ["mutter", "--wayland", "--headless", "--virtual-monitor", f"{width}x{height}", "--wayland-display",
             self.wayland_display, "--", script], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        display = self._placeholder_said(told)
        if self.scale != 1:
            self._scale_mutter_monitor()
        return display

    def _scale_mutter_monitor(self):
        """The virtual monitor set to the session's scale over mutter's display configuration
        interface, as the desktop's display settings set it."""
        call = ["gdbus", "call", "--session", "--dest", "org.gnome.Mutter.DisplayConfig", "--object-path",
                "/org/gnome/Mutter/DisplayConfig", "--method"]
        state = subprocess.run(call + ["org.gnome.Mutter.DisplayConfig.GetCurrentState"], env=self.env, check=True,
                               stdout=subprocess.PIPE, text=True).stdout
        serial = re.match(r"\(uint32 (\d+),", state).group(1)
        connector = state.split("'", 2)[1]
        mode = next(part for part in state.split("'") if part.startswith(f"{self.width}x{self.height}@"))
        subprocess.run(call + ["org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig", serial, "1",
                               f"[(0, 0, {float(self.scale)}, uint32 0, true, [('{connector}', '{mode}', @a{{sv}} {{}})])]",
                               "@a{sv} {}"], env=self.env, check=True, stdout=subprocess.DEVNULL)

    def _start_kwin(self):
        # Debian's kwin_wayland carries a file capability (to raise its own limits) that a
        # container may not grant, where it cannot even start; a plain copy has none.
        kwin = shutil.which("kwin_wayland")
        plain = os.path.join(self.home, "kwin_wayland")
        shutil.copy(kwin, plain)
        script, told = self._session_script()
        with open(os.path.join(self.env["XDG_CONFIG_HOME"], "kwinrc"), "w") as f:
            # No lock screen or window effects to wait for, in a session nobody looks at.
            f.write("[Compositing]\nAnimationSpeed=0\n[Xwayland]\n" + (f"Scale={self.scale}\n" if self.scale != 1 else ""))
        env = dict(self.env, QT_QPA_PLATFORM="offscreen")
        # The virtual output's size is given in logical pixels: kwin 5 scales it once for the
        # X programs that scale themselves, kwin 6 twice (by the output's scale and by
        # XWayland's), so the size asked for is divided as many times.
        version = subprocess.run([plain, "--version"], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                 text=True).stdout
        major = int(re.search(r"(\d+)\.", version).group(1)) if re.search(r"(\d+)\.", version) else 5
        shrink = self.scale * (self.scale if major >= 6 else 1)
        self.wm = subprocess.Popen(
            [plain, "--virtual", "--xwayland", "--no-lockscreen", "--no-global-shortcuts",
             "--width", str(self.width // shrink), "--height", str(self.height // shrink), "--scale",
             str(self.scale), "--socket", self.wayland_display, "--exit-with-session", script],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return self._placeholder_said(told)

    def _start_weston(self):
        # weston's headless output has no seat, and XWayland 22 (Debian 12) crashes on the
        # first input a test sends it without one: weston runs on its X11 output instead, a
        # window on a private Xvfb that gives it a pointer and a keyboard.
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{self.width + 64}x{self.height + 64}x24",
             "-nolisten", "tcp"], pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            output = ":" + f.readline().strip()
        log = os.path.join(self.home, "weston.log")
        self.wm = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--xwayland", "--width", str(self.width), "--height",
             str(self.height), "--socket", self.wayland_display, "--log=" + log, "--idle-time=0"],
            env=dict(self.env, DISPLAY=output), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # weston names the display it listens on in its log, and starts XWayland on the first
        # connection.
        deadline = time.monotonic() + 30
        while True:
            if os.path.exists(log):
                with open(log) as f:
                    for line in f:
                        if "xserver listening on display" in line:
                            return line.rsplit(" ", 1)[1].strip()
            if self.wm.poll() is not None or time.monotonic() > deadline:
                raise AssertionError("weston gave no X display")
            time.sleep(0.05)

    def _connect(self):
        with self.authority():
            super()._connect()

    @contextlib.contextmanager
    def authority(self):
        """python3-xlib takes the X authority file from the process's own environment: the
        compositor's, while a connection of this session's is made."""
        before = os.environ.get("XAUTHORITY")
        if "XAUTHORITY" in self.env:
            os.environ["XAUTHORITY"] = self.env["XAUTHORITY"]
        try:
            yield
        finally:
            if before is None:
                os.environ.pop("XAUTHORITY", None)
            else:
                os.environ["XAUTHORITY"] = before

    def wait_for_x(self, seconds):
        """Waits until the X display answers."""
        deadline = time.monotonic() + seconds
        while subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True).stdout.find("window id") < 0:
            if self.wm.poll() is not None or time.monotonic() > deadline:
                raise AssertionError(f"{self.compositor_name}'s X display did not answer")
            time.sleep(0.1)

    def screen_size(self):
        """The X screen's size in pixels."""
        screen = self.x.screen()
        return screen.width_in_pixels, screen.height_in_pixels

    # What a desktop's settings daemon tells X programs of the scale

    def tell_dpi(self, dpi, resource=True, xsettings=True):
        """The desktop's dots per inch told to X programs as a settings daemon tells it: in the
        Xft.dpi resource (as xrdb sets it), and in the XSETTINGS setting Xft/DPI, in 1024ths,
        which a settings manager of this session then keeps."""
        if resource:
            subprocess.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {dpi}\n".encode(), env=self.env, check=True)
        if xsettings:
            self.xsettings = XSettingsManager(self, {"Xft/DPI": dpi * 1024})

    def close(self):
        manager = getattr(self, "xsettings", None)
        if manager is not None:
            manager.close()
        try:
            if self.x is not None:
                self.x.close()
        except Exception:  # noqa: BLE001 - the compositor may be gone already
            pass
        if self.placeholder is not None:
            try:
                os.kill(self.placeholder, 15)
            except ProcessLookupError:
                pass
        if self.wm is not None:
            self.wm.terminate()
            try:
                self.wm.wait(10)
            except subprocess.TimeoutExpired:
                self.wm.kill()
                self.wm.wait()
        self._close_session_bus()
        if self.xvfb is not None:
            self.xvfb.terminate()
            self.xvfb.wait()
        # XWayland ends with the compositor.
        self._end_leftovers(5)


class XSettingsManager:
    """An XSETTINGS manager of the X display's first screen, as a desktop's settings daemon is
    one: it owns the selection _XSETTINGS_S0 and keeps the settings, integers only, in the
    property _XSETTINGS_SETTINGS of the window that owns it. Its X connection is its own, so
    the settings stay while it is open."""

    def __init__(self, session, settings):
        from Xlib import X, display
        from Xlib.protocol import event

        with getattr(session, "authority", contextlib.nullcontext)():
            self.x = display.Display(session.display)
        root = self.x.screen().root
        self.window = root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent)
        body = b""
        for name, value in settings.items():
            encoded = name.encode()
            pad = b"\0" * (-len(encoded) % 4)
            # Type 0 (an integer), its name, the serial it last changed in, its value.
            body += bytes([0, 0]) + len(encoded).to_bytes(2, "little") + encoded + pad + \
                (0).to_bytes(4, "little") + int(value).to_bytes(4, "little", signed=True)
        data = b"l\0\0\0" + (0).to_bytes(4, "little") + len(settings).to_bytes(4, "little") + body
        kind = self.x.intern_atom("_XSETTINGS_SETTINGS")
        self.window.change_property(kind, kind, 8, data)
        selection = self.x.intern_atom("_XSETTINGS_S0")
        self.window.set_selection_owner(selection, X.CurrentTime)
        self.x.sync()
        # Managers announce themselves to the root, as the MANAGER convention asks.
        announce = event.ClientMessage(window=root, client_type=self.x.intern_atom("MANAGER"),
                                       data=(32, [X.CurrentTime, selection, self.window.id, 0, 0]))
        root.send_event(announce, event_mask=X.StructureNotifyMask)
        self.x.sync()

    def close(self):
        try:
            self.x.close()
        except Exception:  # noqa: BLE001 - the server may be gone already
            pass
