#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the quiz in each folder named and runs its tests, on the release this runs on; the
# test command runs it on this machine and in the Debian 13 root. A folder's name says its
# kind: ...sanitize is a debug build with AddressSanitizer and UndefinedBehaviorSanitizer,
# ...site an ordinary build with another site address (one with a path), any other an
# ordinary build. Warnings are errors in all of them.
#
# The builds follow one another, each with all the processors; the tests of a build run while
# the next one builds, and within a build every test that shares nothing with another runs
# alongside it (each X test on X servers of its own). Each build's test report is written to
# test-report.txt in its folder and printed once its tests are done.
# Usage: scripts/builds.sh FOLDER...
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing $BUILD_PACKAGES $RUN_PACKAGES $TEST_PACKAGES $PACKAGE_PACKAGES

# Most tests wait on the program and the X server more than they compute. The packaging
# test's package builds use every processor, at a lower priority than the tests beside them.
cores=$(nproc)
jobs=$(( cores > 4 ? cores : 4 ))
pids=()
names=()
# Each build's tests run in a process group of their own, so that everything they started,
# X servers and programs under test included, ends with them when this script ends early.
stop_tests() {
    for pid in "${pids[@]}"; do
        kill -- "-$pid" 2>/dev/null || true
    done
}
trap stop_tests EXIT
trap 'exit 130' INT TERM

configure_and_build() {
    local build=$1
    local options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    case "$build" in
    *sanitize) options=(-DCMAKE_BUILD_TYPE=Debug -DTIVERON_SANITIZE=ON) ;;
    *site) options+=(-DSITE_ADDRESS=http://example.org/quiz/) ;;
    esac
    cmake -S . -B "$build" -G Ninja -DTIVERON_WERROR=ON "${options[@]}"
    # At a lower priority than the tests of the build before, which watch the program and
    # the window manager answer in time.
    nice -n 10 cmake --build "$build"
    echo "$build: tests started"
    setsid bash -c 'cd "$1" && exec ctest --output-on-failure --timeout 900 -j "$2" > test-report.txt 2>&1' \
        bash "$build" "$jobs" &
    pids+=($!)
    names+=("$build")
}

for build in "$@"; do
    configure_and_build "$build"
done

failed=0
for i in "${!pids[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    echo "== ${names[$i]}: tests"
    cat "${names[$i]}/test-report.txt"
    [ "$status" -eq 0 ] || failed=1
done
pids=()
exit "$failed"
