#!/usr/bin/env bash
# Installs what is missing and builds the Debian package the way Debian builds: an optimised
# build installed under /usr, with the compiler and linker flags of dpkg-buildflags (fortify,
# stack protector, relro and bindnow). Usage: scripts/package.sh [FOLDER [CMAKE-OPTION...]];
# the folder, build-deb by default, is the package build's own, and the package is made in it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
# dpkg-dev has dpkg-buildflags, and dpkg-shlibdeps, which finds the libraries' packages.
install_missing $BUILD_PACKAGES dpkg-dev

folder="${1:-build-deb}"
shift || true
# dpkg-buildflags maps the paths of this folder, the top of the sources, to "." in what the
# compiler writes, so the same sources give the same program wherever they lie.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" "$@"
cmake --build "$folder"
rm -f "$folder"/tiveron_*.deb
(cd "$folder" && cpack -G DEB)
ls "$folder"/tiveron_*.deb
