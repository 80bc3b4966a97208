#!/usr/bin/env bash
# Installs what is missing and builds the Debian packages with dpkg-buildpackage, in a folder
# of their own (build-deb by default): the upstream archive of the sources (all but debian/),
# the source package made from it, and the binary package, with its .changes each.
# Usage: scripts/package.sh [FOLDER]. DEB_BUILD_OPTIONS passes on to the build
# (parallel=N for N compilers, the number of processors unless said).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing $BUILD_PACKAGES $PACKAGE_PACKAGES

folder="$(realpath -m "${1:-build-deb}")"
version="$(dpkg-parsechangelog -S Version)"
upstream="${version%-*}"
tree="$folder/tiveron-$upstream"
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc)}"
rm -rf "$folder"
mkdir -p "$folder"

# The upstream archive holds the sources as they are here, without the packaging, the build
# folders and git's own: sorted, dated with the release and owned by root, so that the same
# sources give the same bytes.
outside=()
case "$folder/" in "$PWD"/*) outside=(--exclude="./${folder#"$PWD"/}") ;; esac
tar --create --directory=. --exclude=./debian --exclude='./build*' --exclude=./out --exclude=.git \
    --exclude=__pycache__ "${outside[@]}" --sort=name --mtime="@$(dpkg-parsechangelog -S Timestamp)" \
    --owner=0 --group=0 --numeric-owner --mode=go=u-w --transform="s,^\\.,tiveron-$upstream," . |
    xz -T1 -6 > "$folder/tiveron_$upstream.orig.tar.xz"
tar --extract --directory="$folder" --file="$folder/tiveron_$upstream.orig.tar.xz"
cp -R debian "$tree/"

cd "$tree"
dpkg-buildpackage --no-sign --build=source
dpkg-buildpackage --no-sign --build=binary
cd "$folder"
ls tiveron_*.dsc tiveron_*.deb tiveron_*.changes
