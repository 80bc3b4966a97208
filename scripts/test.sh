#!/usr/bin/env bash
# Installs what is missing, builds the quiz and runs every test: once in an ordinary
# build with warnings as errors, once in such a build with another site address (one with a
# path), and once built with AddressSanitizer and UndefinedBehaviorSanitizer.
#
# The builds follow one another, each with all the processors; the tests of a build run while
# the next one builds, and within a build every test that shares nothing with another runs
# alongside it (each X test on X servers of its own). Each build's test report is printed
# once its tests are done.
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
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT

run_tests() {
    local build=$1
    (cd "$build" && ctest --output-on-failure --timeout 900 -j "$jobs") > "$build/test-report.txt" 2>&1
}

configure_and_build() {
    local build=$1
    shift
    cmake -S . -B "$build" -G Ninja -DTIVERON_WERROR=ON "$@"
    # At a lower priority than the tests of the build before, which watch the program and
    # the window manager answer in time.
    nice -n 10 cmake --build "$build"
    echo "$build: tests started"
    run_tests "$build" &
    pids+=($!)
    names+=("$build")
}

# The sanitizer build first: its tests take longest.
configure_and_build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTIVERON_SANITIZE=ON
configure_and_build build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
configure_and_build build-site -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSITE_ADDRESS=http://example.org/quiz/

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
