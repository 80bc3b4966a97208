#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the quiz and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing $BUILD_PACKAGES $RUN_PACKAGES
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build
exec ./build/app/tiveron
