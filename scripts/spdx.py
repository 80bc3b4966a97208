#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the licence's SPDX line at the head of every file of the sources that can carry one,
in the comment form of the file's kind, and leaves files that have it as they are; with
--check it changes nothing, lists the files without it and fails if there are any.

The line goes after a first line that must stay first (a "#!" line, an XML declaration).
Files that cannot carry a comment are left out and named below: the pictures and icons, JSON,
the licence itself, and the Debian files whose format has no comments. debian/copyright
states the licence for every file, those included.

Usage: scripts/spdx.py [--check]"""

import os
import sys

IDENTIFIER = "SPDX-License-Identifier: MIT"
SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# The comment that holds the line, by the file's name or, failing that, its ending.
HASH = f"# {IDENTIFIER}\n"
SLASHES = f"// {IDENTIFIER}\n"
MARKUP = f"<!-- {IDENTIFIER} -->\n"
ROFF = f'.\\" {IDENTIFIER}\n'
BY_NAME = {
    "CMakeLists.txt": HASH, ".gitignore": HASH, ".clang-format": HASH, "rules": HASH, "smoke": HASH,
    "run": HASH, "control": HASH, "metadata": HASH, "watch": HASH, "lintian-overrides": HASH,
}
BY_ENDING = {
    ".cpp": SLASHES, ".h": SLASHES, ".h.in": SLASHES, ".py": HASH, ".sh": HASH, ".cmake": HASH, ".txt": HASH,
    ".supp": HASH, ".desktop": HASH, ".lintian-overrides": HASH, ".svg": MARKUP, ".md": MARKUP,
    ".xml.in": MARKUP, ".1.in": ROFF,
}
# Without a comment form of their own.
LEFT_OUT_NAMES = {"LICENSE", "debian/copyright", "debian/changelog", "debian/source/format"}
LEFT_OUT_ENDINGS = (".png", ".jpg", ".ico", ".json")
# What is not part of the sources, as scripts/release.sh leaves it out of the release
# archive: git's files, the build folders and whatever else is named build... at the top.
SKIPPED_FOLDERS = (".git", "out", "__pycache__")


def sources():
    for folder, folders, names in os.walk(SOURCE):
        relative_folder = os.path.relpath(folder, SOURCE)
        folders[:] = sorted(f for f in folders if f not in SKIPPED_FOLDERS
                            and not (relative_folder == "." and f.startswith("build")))
        for name in sorted(names):
            relative = os.path.normpath(os.path.join(relative_folder, name))
            if relative in LEFT_OUT_NAMES or name.endswith(LEFT_OUT_ENDINGS) or name == ".git" \
                    or (relative_folder == "." and name.startswith("build")):
                continue
            yield relative


def comment_for(relative):
    name = os.path.basename(relative)
    if name in BY_NAME:
        return BY_NAME[name]
    for ending in sorted(BY_ENDING, key=len, reverse=True):
        if name.endswith(ending):
            return BY_ENDING[ending]
    return None


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] not in ([], ["--check"]):
        sys.exit(__doc__.rsplit("\n", 1)[-1])
    missing, unknown = [], []
    for relative in sources():
        comment = comment_for(relative)
        if comment is None:
            unknown.append(relative)
            continue
        path = os.path.join(SOURCE, relative)
        with open(path, encoding="utf-8") as f:
            lines = f.readlines()
        if any(IDENTIFIER in line for line in lines[:3]):
            continue
        missing.append(relative)
        if not check:
            at = 1 if lines and (lines[0].startswith("#!") or lines[0].startswith("<?xml")) else 0
            lines.insert(at, comment)
            with open(path, "w", encoding="utf-8") as f:
                f.writelines(lines)
    if unknown:
        sys.exit("no comment form known for: " + ", ".join(unknown))
    if check and missing:
        sys.exit("without the line " + IDENTIFIER + " (scripts/spdx.py writes it):\n  " + "\n  ".join(missing))
    for relative in missing:
        print(relative)


if __name__ == "__main__":
    main()
