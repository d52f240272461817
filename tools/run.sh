#!/usr/bin/env bash
# Builds the programs and starts the stand-in main program on a league.
#
#   tools/run.sh           the demo league, in $QRV_LEAGUE, else ./scratch-league
#   tools/run.sh --empty   no league yet, in $QRV_LEAGUE, else ./scratch-empty-league:
#                          the way a commissioner starts a new one (League
#                          Options first)
#
# A folder without QRVTEAM.DAT is made from the demo league (not with
# --empty); a folder that holds a league is used as it is, kept between runs.
# The build goes to $QRV_BUILD_DIR, else ./build-run, and builds only the
# programs QRV starts and the demo league builder, not the tests: a folder
# this script configures first has them switched off (QRV_TESTS=OFF).
set -euo pipefail

empty=0
for arg in "$@"; do
  case "$arg" in
    --empty) empty=1 ;;
    *)
      echo "usage: tools/run.sh [--empty]" >&2
      exit 2
      ;;
  esac
done

caller="$(pwd)"
cd "$(dirname "$0")/.."
root="$(pwd)"
build="${QRV_BUILD_DIR:-build-run}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac

# A folder configured before keeps its own choice of tests.
options=(-DCMAKE_BUILD_TYPE=Release)
[ -e "$build/CMakeCache.txt" ] || options+=(-DQRV_TESTS=OFF)
cmake -S . -B "$build" "${options[@]}" >/dev/null
targets=(QRV QRVUTL QRVRPT QRVIMPRT make_demo_league)
# The statistics converter is built only where its sources are complete.
[ -d "$build/stats/CMakeFiles/QRVSTATS.dir" ] && targets+=(QRVSTATS)
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

if [ "$empty" = 1 ]; then
  league="${QRV_LEAGUE:-$root/scratch-empty-league}"
else
  league="${QRV_LEAGUE:-$root/scratch-league}"
fi
case "$league" in /*) ;; *) league="$caller/$league" ;; esac
mkdir -p "$league"
if [ ! -e "$league/QRVTEAM.DAT" ] && [ "$empty" = 0 ]; then
  "$build/bin/make_demo_league" assets/demo_league.txt "$league"
fi
if [ ! -t 0 ] || [ ! -t 1 ]; then
  echo "run.sh: QRV needs a terminal (the league is in $league)" >&2
  exit 1
fi
cd "$league"
exec "$build/bin/QRV"
