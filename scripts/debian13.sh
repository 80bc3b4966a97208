#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command in a Debian 13 root, as root, with this source tree at /src: the way the
# test command tests the quiz on Debian 13 from a Debian 12 machine.
#
# The root is kept in build-debian13/root. It is made with mmdebstrap from the Debian archive
# that this machine's apt sources name, with everything the test command installs. Each run
# asks the archive for news first and brings the root up to date when Debian 13 has moved on;
# a root that is incomplete or that dpkg finds broken is made again. /proc, /sys, /dev, /tmp
# and the sources are mounted in a mount namespace of the command's own, and the command runs
# in a process namespace of its own: when it ends, or this script is stopped, every process
# in it ends and its mounts go with it.
#
# Usage: scripts/debian13.sh COMMAND [ARG...]   (COMMAND runs in /src)
#        scripts/debian13.sh --check            (says in one line why no root can be made)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

folder="$PWD/build-debian13"
root="$folder/root"
made="$folder/root-made"
release=trixie

fail() {
    echo "Debian 13 leg: $1; ./scripts/test.sh --without-debian13 tests without it" >&2
    exit 1
}

# The archive's address for a suite of this machine's release, as its apt sources give it.
archive_of() {
    apt-get indextargets --format '$(SITE) $(RELEASE) $(ORIGIN)' 2>/dev/null |
        awk -v suite="$1" '$2 == suite && $3 == "Debian" { print $1; exit }'
}

check() {
    [ "$(id -u)" -eq 0 ] || fail "making a Debian root and mounting /proc, /sys and /dev in it needs root rights"
    command -v mmdebstrap > /dev/null || fail "mmdebstrap is not installed"
    command -v unshare > /dev/null || fail "unshare (util-linux) is not installed"
    . /etc/os-release
    main_archive="$(archive_of "$VERSION_CODENAME")"
    security_archive="$(archive_of "$VERSION_CODENAME-security")"
    [ -n "$main_archive" ] || fail "this machine's apt sources name no Debian archive for $VERSION_CODENAME"
}

# The packages of the test command (the lists use names that both releases know), and tini:
# the first process of the command's process namespace is an init, as on a real system,
# which takes in and reaps the processes whose parents are gone.
packages() {
    echo $BUILD_PACKAGES $RUN_PACKAGES $TEST_PACKAGES $PACKAGE_PACKAGES tini | tr ' ' '\n' | sort -u
}

# Runs "$@" in the root, in mount and process namespaces of its own. The first argument says
# which network: "archive" shares this machine's, to reach the archive; "own" is a network of
# the command's own with only its loopback, since the X servers and compositors of the tests
# name their sockets in the network's abstract socket space, where those of this machine's
# tests would meet them.
inside() {
    local network=$1
    shift
    local unshare_network=()
    [ "$network" = own ] && unshare_network=(--net)
    unshare --mount --propagation private --pid --fork --kill-child "${unshare_network[@]}" -- bash -c '
        set -e
        root=$1 sources=$2 network=$3
        shift 3
        [ "$network" != own ] || ip link set lo up
        mount --rbind /dev "$root/dev"
        mount --rbind /sys "$root/sys"
        mount -t proc proc "$root/proc"
        mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
        # As a booted system has them (systemd-tmpfiles makes them): X servers and compositors
        # put their sockets there and some insist that it is there, open to all.
        mkdir -m 1777 "$root/tmp/.X11-unix" "$root/tmp/.ICE-unix"
        mount -t tmpfs tmpfs "$root/run"
        mount --bind /etc/resolv.conf "$root/etc/resolv.conf"
        mount --bind "$sources" "$root/src"
        exec chroot "$root" /usr/bin/tini -- /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" DEBIAN_FRONTEND=noninteractive \
            ${TIVERON_RANDOM_SEED:+TIVERON_RANDOM_SEED=$TIVERON_RANDOM_SEED} \
            /bin/bash -c "cd /src && exec \"\$@\"" command "$@"
    ' bash "$root" "$PWD" "$network" "$@"
}

# Made whole, with the machine ID that a booted system has and D-Bus needs to start a session
# bus for a display, and nothing that dpkg finds broken (a root from before tini was among
# its packages cannot even run the check, and is made again).
usable() {
    [ -f "$made" ] && [ -x "$root/bin/bash" ] && [ -d "$root/src" ] && [ -s "$root/etc/machine-id" ] &&
        [ -z "$(inside own dpkg --audit 2>&1)" ]
}

make_root() {
    echo "Debian 13 leg: making the root from $main_archive"
    rm -rf "$root" "$root.new" "$made"
    mkdir -p "$folder"
    local sources=("deb $main_archive $release main" "deb $main_archive $release-updates main")
    [ -n "$security_archive" ] && sources+=("deb $security_archive $release-security main")
    mmdebstrap --quiet --variant=apt --include="$(packages | paste -sd,)" \
        --customize-hook='mkdir -p "$1/src"' \
        "$release" "$root.new" "${sources[@]}" > "$folder/mmdebstrap.log" 2>&1 ||
        fail "mmdebstrap could not make a root of Debian 13 from $main_archive (see build-debian13/mmdebstrap.log)"
    # mmdebstrap leaves the machine ID empty, for the first boot to fill in.
    tr -d - < /proc/sys/kernel/random/uuid > "$root.new/etc/machine-id"
    mv "$root.new" "$root"
    echo "$release" > "$made"
}

# Brings the root up to date with the archive and the package lists: only what has changed
# since is fetched.
refresh() {
    inside archive apt-get update -q -o Acquire::Retries=2 > "$folder/update.log" 2>&1 ||
        fail "apt-get update in the root could not reach the archive (see build-debian13/update.log)"
    if [ -n "$(inside archive apt-get -s -q dist-upgrade | grep '^Inst ')" ]; then
        echo "Debian 13 leg: bringing the root up to date"
        inside archive apt-get dist-upgrade -y -q > "$folder/upgrade.log" 2>&1 ||
            fail "the root could not be brought up to date (see build-debian13/upgrade.log)"
    fi
    # What the lists have gained since the root was made.
    inside archive bash -c '. scripts/packages.sh && install_missing "$@"' bash $(packages) > "$folder/install.log" 2>&1 ||
        fail "the packages of the test command could not be installed in the root (see build-debian13/install.log)"
}

check
if [ "${1:-}" = --check ]; then
    exit 0
fi
[ $# -gt 0 ] || fail "no command given"
if usable; then
    refresh
else
    make_root
fi
inside own "$@"
