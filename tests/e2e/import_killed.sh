#!/usr/bin/env bash
# A commissioner's import of a long statistics file is cut off (the window
# closed, the machine's power gone) at some moment: afterwards QRVWEEK.DAT is
# last week's file byte for byte or the whole new week, nothing between,
# and the next start clears what the cut-off import left beside it.
#
# The real QRVIMPRT runs in its own tmux session on 30,000 Tarvel lines for
# the demo league. Each round holds it at one moment of its work through
# QRV_FILE_HOLD (a byte of the new week file drawn from a seeded generator,
# QRV_KILL_SEED to repeat a run; the new week's fsync or rename; the fsync
# or rename of the hand-off after it) and kills it there by SIGTERM or
# SIGKILL, so every kill lands where the round means it to, on any machine.
# It runs from a private copy beside a stand-in QRV that ends at once, so
# no main program is ever started.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$@"
e2e_need QRVIMPRT make_demo_league
[ -f "$E2E_SRC/assets/TARVEL.TXT" ] || { echo "SKIP: no Tarvel sample" >&2; exit "$E2E_SKIP"; }
e2e_demo_league

ROUNDS="${QRV_KILL_ROUNDS:-12}"
SEED="${QRV_KILL_SEED:-$(date +%s)}"
echo "seed $SEED, $ROUNDS rounds"
RANDOM=$SEED

bin="$E2E_WORK/bin"
mkdir -p "$bin"
cp "$E2E_BIN/QRVIMPRT" "$bin/QRVIMPRT"
printf '#!/bin/sh\nexit 0\n' >"$bin/QRV"
chmod 755 "$bin/QRV"

# The sample week's player and defence lines over and over.
grep -v '^;' "$E2E_SRC/assets/TARVEL.TXT" | grep -v '^[[:space:]]*$' >"$E2E_WORK/lines"
awk -v want=30000 '{ line[NR] = $0 } END { for (i = 0; i < want; ++i) printf "%s\r\n", line[i % NR + 1] }' \
  "$E2E_WORK/lines" >"$E2E_LEAGUE/BIGWEEK.TXT"

# Last week's file: every byte its own, so that any byte of a new week
# shows.
awk 'BEGIN { for (n = 0; n < 352; ++n) printf "%-80s", "last week record " n }' >"$E2E_WORK/old"
week="$E2E_LEAGUE/QRVWEEK.DAT"

held="$E2E_WORK/held"

# import NAME [HOLD]: a fresh hand-off naming the statistics file, last
# week's file in place, and QRVIMPRT started as the only program of a new
# tmux session (so the session's pane process is QRVIMPRT itself), held at
# HOLD (STEP:COUNT) when one is given.
import() {
  printf ' 0 -18432  0  7  4  0 N,Demo League,DEMO\r\nBIGWEEK.TXT\r\n' >"$E2E_LEAGUE/QRVCNTRL.DAT"
  cp "$E2E_WORK/old" "$week"
  rm -f "$held"
  local hold=""
  [ $# -gt 1 ] && hold="QRV_FILE_HOLD=$2:$held"
  e2e_tmux -f /dev/null new-session -d -x 80 -y 25 -s "$1" \
    "cd '$E2E_LEAGUE' && exec env -i HOME='$E2E_LEAGUE' PATH='$PATH' LANG=C.UTF-8 TERM=xterm-256color $hold '$bin/QRVIMPRT'" \
    \; set-option -g status off >/dev/null
}

# wait_held NAME: waits until the program has reached its hold.
wait_held() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while ((SECONDS < deadline)); do
    [ -e "$held" ] && return 0
    session_gone "$1" && e2e_fail "session $1 ended without reaching its hold"
    sleep 0.05
  done
  e2e_fail "session $1 did not reach its hold"
}

session_gone() { ! e2e_tmux has-session -t "$1" 2>/dev/null; }

# wait_gone NAME: waits until the session has ended (its program is gone).
wait_gone() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while ((SECONDS < deadline)); do
    session_gone "$1" && return 0
    sleep 0.05
  done
  e2e_fail "session $1 did not end"
}

leftovers() { find "$E2E_LEAGUE" -maxdepth 1 -name '.*.tmp' | wc -l; }

# An import left to finish gives the new week.
import whole
E2E_SESSION=whole e2e_wait_for 'Scores have been imported\.  \[ENTER\]'
E2E_SESSION=whole e2e_keys Enter
wait_gone whole
cp "$week" "$E2E_WORK/new"
cmp -s "$E2E_WORK/new" "$E2E_WORK/old" && e2e_fail "the import changed nothing"
[ "$(stat -c %s "$E2E_WORK/new")" -eq $((352 * 80)) ] || e2e_fail "the new week is not 352 records"

# The moments of a round, and what a kill there must leave: the new week
# file is built beside the old one (its first 28,160 bytes are every record
# once), synced and renamed in; the hand-off is written after it, once the
# user has read the message.
moments=(write write sync:0 rename:0 sync:1 rename:1)
for ((round = 0; round < ROUNDS; ++round)); do
  signal=TERM
  (((round / ${#moments[@]}) % 2)) && signal=KILL
  hold="${moments[round % ${#moments[@]}]}"
  [ "$hold" = write ] && hold="write:$((RANDOM % (352 * 80)))"
  expected=old
  case "$hold" in *:1) expected=new ;; esac
  import "round$round" "$hold"
  if [ "$expected" = new ]; then
    E2E_SESSION="round$round" e2e_wait_for 'Scores have been imported\.  \[ENTER\]'
    E2E_SESSION="round$round" e2e_keys Enter
  fi
  wait_held "round$round"
  pid="$(e2e_tmux display-message -p -t "round$round" '#{pane_pid}')"
  kill -s "$signal" "$pid" 2>/dev/null
  wait_gone "round$round"
  if cmp -s "$week" "$E2E_WORK/old"; then
    outcome=old
  elif cmp -s "$week" "$E2E_WORK/new"; then
    outcome=new
  else
    e2e_fail "round $round (SIG$signal held at $hold): QRVWEEK.DAT is neither week"
  fi
  [ "$outcome" = "$expected" ] ||
    e2e_fail "round $round (SIG$signal held at $hold): the $outcome week instead of the $expected"
  echo "round $round: SIG$signal held at $hold: the $outcome week, $(leftovers) left beside it"
done

# The next start clears what the killed imports left, and imports whole.
(($(leftovers) > 0)) || e2e_fail "no killed import left its new file beside the old"
import last
E2E_SESSION=last e2e_wait_for 'Scores have been imported\.  \[ENTER\]'
[ "$(leftovers)" -eq 0 ] || e2e_fail "a cut-off import's new file is still there"
E2E_SESSION=last e2e_keys Enter
wait_gone last
cmp -s "$week" "$E2E_WORK/new" || e2e_fail "the last import did not give the whole new week"
echo "PASS"
