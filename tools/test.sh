#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test registered in CTest, then every fuzz target for a few
# seconds (a crash or a broken invariant fails the test command).
set -euo pipefail
cd "$(dirname "$0")/.."
export LANG=C.UTF-8
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQRV_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j "$(nproc)"
# ctest pads every line to the longest test name; with up to 999 tests a line
# is that name plus 44 characters, so 34 keeps it within 80 columns.
long_names="$(ctest --test-dir build-sanitize -N | sed -n 's/^ *Test *#[0-9]*: //p' | awk 'length($0) > 34')"
if [ -n "$long_names" ]; then
  echo "test names over 34 characters (shorten them):" >&2
  echo "$long_names" >&2
  exit 1
fi
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
tools/fuzz.sh --smoke
