#!/usr/bin/env bash
# Installs what is missing, builds the quiz and runs every test: once in an ordinary
# build with warnings as errors, once in such a build with another site address (one with a
# path), and once built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing $BUILD_PACKAGES $RUN_PACKAGES $TEST_PACKAGES

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIVERON_WERROR=ON
cmake --build build-test
(cd build-test && ctest --output-on-failure --timeout 900)

cmake -S . -B build-site -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIVERON_WERROR=ON -DSITE_ADDRESS=http://example.org/quiz/
cmake --build build-site
(cd build-site && ctest --output-on-failure --timeout 900)

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIVERON_WERROR=ON -DTIVERON_SANITIZE=ON
cmake --build build-sanitize
(cd build-sanitize && ctest --output-on-failure --timeout 900)
