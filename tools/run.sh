#!/usr/bin/env bash
# Builds the programs and starts the stand-in main program on a demo league.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
