#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the quiz and runs every test on the two Debian releases it
# is made for: on this machine's Debian 12 in an ordinary build, in one with another site
# address and in one with the sanitizers; and, at the same time, in a Debian 13 root (see
# scripts/debian13.sh) in an ordinary build and in one with the sanitizers.
# Usage: scripts/test.sh [--without-debian13]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

debian13=yes
case "${1:-}" in
"") ;;
--without-debian13) debian13=no ;;
*)
    echo "usage: scripts/test.sh [--without-debian13]" >&2
    exit 2
    ;;
esac

if [ "$debian13" = yes ]; then
    install_missing $BUILD_PACKAGES $RUN_PACKAGES $TEST_PACKAGES $PACKAGE_PACKAGES $DEBIAN13_PACKAGES
    scripts/debian13.sh --check
else
    install_missing $BUILD_PACKAGES $RUN_PACKAGES $TEST_PACKAGES $PACKAGE_PACKAGES
fi

leg=""
stop_leg() {
    [ -n "$leg" ] && kill -- "-$leg" 2>/dev/null || true
}
trap stop_leg EXIT
trap 'exit 130' INT TERM

if [ "$debian13" = yes ]; then
    mkdir -p build-debian13
    # The root's builds run beside this machine's, in a process group of their own.
    setsid scripts/debian13.sh scripts/builds.sh build-debian13/build-sanitize build-debian13/build-test \
        > build-debian13/report.txt 2>&1 &
    leg=$!
fi

failed=0
# The sanitizer build first: its tests take longest.
scripts/builds.sh build-sanitize build-test build-site || failed=1

if [ -n "$leg" ]; then
    status=0
    wait "$leg" || status=$?
    leg=""
    echo "== Debian 13"
    cat build-debian13/report.txt
    [ "$status" -eq 0 ] || failed=1
fi
exit "$failed"
