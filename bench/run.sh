#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the quiz and the benchmark programs (Release, -O2) and
# measures the quiz against its baselines on a private X server. Usage: bench/run.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing $BUILD_PACKAGES $RUN_PACKAGES $TEST_PACKAGES $BENCH_PACKAGES
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DTIVERON_WERROR=ON -DTIVERON_BENCH=ON
cmake --build build-bench --target tiveron blank_window content_window plain_run xwatch xcounts decode_bench
# The X session reads the server through python3-xlib: the first python3 on the path that has it.
python=python3
for candidate in $(type -ap python3); do
    if "$candidate" -c "import Xlib, PIL" 2>/dev/null; then
        python=$candidate
        break
    fi
done
PYTHONPATH="$PWD/tests${PYTHONPATH:+:$PYTHONPATH}" exec "$python" bench/bench.py build-bench "${1:-21}"
