#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The mutation check: plants faults in the program's sources one at a time, rebuilds a
# scratch copy of the tree under build-mutation/, runs the tests and reports the faults no
# test catches. Takes long, so it is not part of scripts/test.sh; it needs only what that
# installs. Options: see scripts/mutation.py --help.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 scripts/mutation.py "$@"
