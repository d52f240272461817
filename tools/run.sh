#!/usr/bin/env bash
# Builds the programs and starts the stand-in main program on a demo league.
#
# The league folder is $QRV_LEAGUE, else ./scratch-league; it is made from
# the demo league when it holds no QRVTEAM.DAT yet, and kept between runs.
# The build goes to $QRV_BUILD_DIR, else ./build.
set -euo pipefail
caller="$(pwd)"
cd "$(dirname "$0")/.."
root="$(pwd)"
build="${QRV_BUILD_DIR:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)"

league="${QRV_LEAGUE:-$root/scratch-league}"
case "$league" in /*) ;; *) league="$caller/$league" ;; esac
mkdir -p "$league"
if [ ! -e "$league/QRVTEAM.DAT" ]; then
  "$build/bin/make_demo_league" assets/demo_league.txt "$league"
fi
if [ ! -t 0 ] || [ ! -t 1 ]; then
  echo "run.sh: QRV needs a terminal (the league is in $league)" >&2
  exit 1
fi
case "${LANG:-}${LC_ALL:-}" in
  *UTF-8* | *utf8* | *UTF8* | *utf-8*) ;;
  *) export LANG=C.UTF-8 ;;
esac
cd "$league"
exec "$build/bin/QRV"
