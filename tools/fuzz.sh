#!/usr/bin/env bash
# Builds the whole project with clang, libFuzzer, ASan and UBSan in
# build-fuzz and runs the fuzz targets of fuzz/.
#
#   tools/fuzz.sh TARGET [SECONDS]  one target for SECONDS (default 600)
#   tools/fuzz.sh --smoke [SECONDS] every target for SECONDS (default 3), in
#                                   parallel: the test command's short run
#   tools/fuzz.sh --list            the targets
#
# A long run starts from the seeds in fuzz/corpus/TARGET and keeps what it
# learns in build-fuzz/corpus/TARGET, so the tree's seeds stay as written;
# the short runs start from the seeds alone, so they take the same time
# however long the last long run was.
# An input that crashes a target or breaks one of its invariants is saved
# in build-fuzz/findings/TARGET/ and the run fails; rerun it with
#   build-fuzz/fuzz/fuzz_TARGET build-fuzz/findings/TARGET/crash-...
#
# QRV_FUZZ_CXX names another clang++ (clang 14 cannot compile the record
# views' constrained members, so clang 16 is the default).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  sed -n '5,8p' "$0" | sed 's/^# //' >&2
  exit 2
}
(($# >= 1)) || usage

tools/setup.sh
cxx=${QRV_FUZZ_CXX:-clang++-16}
cc=${cxx/clang++/clang}
build=build-fuzz
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=$cc CXX=$cxx cmake -S . -B "$build" -DQRV_FUZZ=ON -DQRV_TESTS=OFF -DCMAKE_BUILD_TYPE=Debug \
    >/dev/null
fi
cmake --build "$build" -j "$(nproc)" >"$build/build.log" 2>&1 || {
  tail -n 40 "$build/build.log"
  echo "fuzz build failed (whole log: $build/build.log)" >&2
  exit 1
}

targets=()
for source in fuzz/*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done

# Inputs longer than the seeds: a whole team file, a whole week file.
max_len() {
  case $1 in
    teamfile) echo 21000 ;;
    league_settings) echo 16000 ;;
    week_file) echo 29000 ;;
    *) echo 0 ;;
  esac
}

# The private folders the targets make go to memory when it can: the file
# layer syncs every file it replaces.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
symbolizer=$(command -v llvm-symbolizer-16 || echo /usr/lib/llvm-16/bin/llvm-symbolizer)
[ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LANG=C.UTF-8

# run TARGET SECONDS WORK LOG: libFuzzer's status. New inputs go to WORK.
run() {
  local target=$1 seconds=$2 work=$3 log=$4
  local findings=$build/findings/$target
  mkdir -p "$work" "$findings"
  local length
  length=$(max_len "$target")
  local options=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560
    -artifact_prefix="$findings/" -print_final_stats=1)
  if ((length > 0)); then options+=(-max_len="$length"); fi
  "$build/fuzz/fuzz_$target" "${options[@]}" "$work" "fuzz/corpus/$target" >"$log" 2>&1
}

# What a failed run said, without the progress lines.
report() {
  grep -v '^#[0-9]\|^INFO\|^ *"\|^stat::' "$1" | tail -n "$2" >&2
}

case $1 in
  --list)
    printf '%s\n' "${targets[@]}"
    ;;
  --smoke)
    seconds=${2:-3}
    logs=$build/logs
    rm -rf "$build/smoke"
    mkdir -p "$logs" "$build/smoke"
    start=$SECONDS
    for target in "${targets[@]}"; do
      # At most as many at once as there are processors.
      while (($(jobs -rp | wc -l) >= $(nproc))); do sleep 0.2; done
      (
        status=0
        run "$target" "$seconds" "$build/smoke/$target" "$logs/$target.log" || status=$?
        echo "$status" >"$logs/$target.status"
      ) &
    done
    wait
    failed=()
    for target in "${targets[@]}"; do
      status=$(cat "$logs/$target.status")
      runs=$(grep -o 'number_of_executed_units: *[0-9]*' "$logs/$target.log" | grep -o '[0-9]*$' || true)
      note=""
      if ((status != 0)); then
        note="  FAILED (status $status)"
        failed+=("$target")
      fi
      printf '  fuzz_%-18s %8s inputs%s\n' "$target" "${runs:-0}" "$note"
    done
    for target in "${failed[@]}"; do
      echo "---- fuzz_$target:" >&2
      report "$logs/$target.log" 40
    done
    echo "fuzz targets, $seconds s each, $((SECONDS - start)) s in all; findings in $build/findings/"
    echo "fuzz: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
    ((${#failed[@]} == 0))
    ;;
  -*)
    usage
    ;;
  *)
    target=$1
    [ -x "$build/fuzz/fuzz_$target" ] || {
      echo "no fuzz target $target (tools/fuzz.sh --list)" >&2
      exit 2
    }
    seconds=${2:-600}
    mkdir -p "$build/logs"
    log=$build/logs/$target.log
    echo "fuzz_$target for $seconds s; log $log, findings in $build/findings/$target/"
    status=0
    run "$target" "$seconds" "$build/corpus/$target" "$log" || status=$?
    grep -E '^(Done|stat::number_of_executed_units)' "$log" || true
    if ((status != 0)); then
      report "$log" 60
      exit "$status"
    fi
    ;;
esac
