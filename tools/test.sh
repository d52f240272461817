#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test registered in CTest, then every fuzz target for a few
# seconds (a crash or a broken invariant fails the test command).
set -euo pipefail
cd "$(dirname "$0")/.."
export LANG=C.UTF-8
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQRV_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j "$(nproc)"
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
tools/fuzz.sh --smoke
