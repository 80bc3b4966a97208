#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the release archive of the program's sources, tiveron-VERSION.tar.xz, with the
# version of cmake/Version.cmake: the sources as they are here, without the Debian packaging,
# the build folders and git's own files. It builds with CMake alone (see the README). The same
# sources give the same bytes: the members are sorted, dated with the release, owned by root
# and without group or other write permission, and compressed by one xz thread.
# Usage: scripts/release.sh [FOLDER]   (build-release by default; prints the archive's path)
set -euo pipefail
cd "$(dirname "$0")/.."

read -r version _ epoch < <(cmake -P cmake/Version.cmake)
folder="$(realpath -m "${1:-build-release}")"
archive="$folder/tiveron-$version.tar.xz"
mkdir -p "$folder"

# A folder for the archive inside the sources stays out of it.
outside=()
case "$folder/" in "$PWD"/*) outside=(--exclude="./${folder#"$PWD"/}") ;; esac
tar --create --directory=. --exclude=./debian --exclude='./build*' --exclude=./out --exclude=.git \
    --exclude=__pycache__ "${outside[@]}" --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
    --mode=go=u-w --format=gnu --transform="s,^\\.,tiveron-$version," . |
    xz -T1 -6 > "$archive.part"
mv "$archive.part" "$archive"
echo "$archive"
