# SPDX-License-Identifier: MIT
"""What the Python tests, the benchmark and the tools share: the private X session they run
the program in, and the tests' own table of what the windows are meant to be.

Importable as `harness` with the tests folder on PYTHONPATH, which ctest, bench/run.sh and
the README's commands set."""
