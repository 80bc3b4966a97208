# SPDX-License-Identifier: MIT
# Debian packages the project needs, and a function that installs the missing ones.
# Sourced by run.sh and test.sh.

BUILD_PACKAGES="cmake ninja-build g++ pkgconf qt6-base-dev libjpeg-dev libxcb1-dev"
# What scripts/package.sh builds the Debian packages with: dpkg-buildpackage checks for
# build-essential, which desktop installs do not have.
PACKAGE_PACKAGES="build-essential debhelper dpkg-dev xz-utils"
RUN_PACKAGES="fonts-liberation2 fonts-triod-postnaja fonts-dejavu-core xdg-utils"
TEST_PACKAGES="libgtest-dev python3 python3-xlib python3-pil xvfb xauth openbox mutter metacity xfwm4 kwin-x11 kwin-style-breeze fluxbox dbus-x11 dbus-bin strace xdotool x11-utils x11-xserver-utils dbus-daemon libjpeg-turbo-progs imagemagick librsvg2-bin desktop-file-utils appstream appstream-compose librsvg2-common dpkg-dev file lintian man-db locales orca at-spi2-core debhelper reprotest disorderfs faketime autopkgtest groff-base clang-format-19 kwin-wayland xwayland weston libglib2.0-bin"
# What assets/src/render.sh draws the pictures and icons with.
ASSET_PACKAGES="librsvg2-bin libjpeg-turbo-progs imagemagick python3 fonts-oldstandard fonts-dejavu-core"
# What the test command makes its Debian 13 root with.
DEBIAN13_PACKAGES="mmdebstrap"
BENCH_PACKAGES="libxcb-damage0-dev libxcb-xtest0-dev valgrind"

install_missing() {
    local missing=""
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $package"
        fi
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
}
