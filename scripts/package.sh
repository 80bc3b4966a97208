#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing and builds the Debian packages with dpkg-buildpackage, in a folder
# of their own (build-deb by default): the release archive of the sources (scripts/release.sh)
# as the upstream archive, the source package made from it with debian/, the binary package
# with its debug symbols, and one .changes that holds them all, as a new package is uploaded.
# Usage: scripts/package.sh [FOLDER]. DEB_BUILD_OPTIONS passes on to the build
# (parallel=N for N compilers, the number of processors unless said).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing $BUILD_PACKAGES $PACKAGE_PACKAGES

folder="$(realpath -m "${1:-build-deb}")"
read -r upstream _ < <(cmake -P cmake/Version.cmake)
version="$(dpkg-parsechangelog -S Version)"
# The package is of the program's version, with a Debian revision after it.
if [ "${version%-*}" != "$upstream" ]; then
    echo "debian/changelog: the top entry's version $version is not that of cmake/Version.cmake, $upstream, with a revision" >&2
    exit 1
fi
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc)}"
rm -rf "$folder"
mkdir -p "$folder"

archive="$(scripts/release.sh "$folder")"
mv "$archive" "$folder/tiveron_$upstream.orig.tar.xz"
tar --extract --directory="$folder" --file="$folder/tiveron_$upstream.orig.tar.xz"
cp -R debian "$folder/tiveron-$upstream/"

cd "$folder/tiveron-$upstream"
dpkg-buildpackage --no-sign --build=full
cd "$folder"
ls tiveron_*.dsc tiveron_*.deb tiveron_*.changes
