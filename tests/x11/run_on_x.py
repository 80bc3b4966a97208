#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs a window test executable on a private X server with a window manager, where the
focus and activation come from the server and not from Qt's offscreen platform.

Argument: the test executable."""

import subprocess
import sys

from harness.xsession import XSession, skip_unless_installed

if __name__ == "__main__":
    skip_unless_installed()
    session = XSession()
    try:
        env = dict(session.env, QT_QPA_PLATFORM="xcb")
        sys.exit(subprocess.run(sys.argv[1:], env=env, timeout=300).returncode)
    finally:
        session.close()
