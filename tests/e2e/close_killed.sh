#!/usr/bin/env bash
# `QRV --close-week` is killed just before each rename and removal of its
# files in turn: once QRV has started again, the league is the week
# unclosed (team file, week file, LASTWEEK.DAT and QRVSEASN.CSV as they
# were) or closed whole (every one as an uninterrupted close leaves it).
#
# The kill lands inside the close by construction, not by timing: the test
# seam QRV_TEST_KILL_CLOSE_AT ("rename:N", "unlink:N") has the fault seam of
# the file layer send the program SIGKILL just before its N-th rename or
# removal (counted from 0).
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$@"
e2e_need QRV QRVIMPRT make_demo_league
[ -f "$E2E_SRC/assets/TARVEL.TXT" ] || { echo "SKIP: no Tarvel sample" >&2; exit "$E2E_SKIP"; }
e2e_demo_league

# The sample week imported, through the hand-off QRV would write.
cp "$E2E_SRC/assets/TARVEL.TXT" "$E2E_LEAGUE/WEEK1.TXT"
printf ' 0 -18432  0  7  4  0 N,Demo League,DEMO\r\nWEEK1.TXT\r\n' >"$E2E_LEAGUE/QRVCNTRL.DAT"
e2e_start "$E2E_LEAGUE"
e2e_run "'$E2E_BIN/QRVIMPRT'"
e2e_wait_for 'Scores have been imported\.  \[ENTER\]'
e2e_keys Enter
e2e_wait_for 'Quorvin Main Menu'
e2e_keys Escape
e2e_wait_for_prompt

start="$E2E_WORK/start"
closed="$E2E_WORK/closed"
mkdir -p "$start" "$closed"
cp -a "$E2E_LEAGUE/." "$start/"

# reset: the league folder as it was before the close (the shell in tmux
# stays in it).
reset() {
  find "$E2E_LEAGUE" -mindepth 1 -delete
  cp -a "$start/." "$E2E_LEAGUE/"
}

# restart: QRV started and left, as the commissioner's next start.
restart() {
  e2e_run "clear; '$E2E_BIN/QRV'"
  e2e_wait_for 'Quorvin Main Menu'
  e2e_keys Escape
  e2e_wait_for_prompt
}

same() { cmp -s "$1/$3" "$2/$3" || { [ ! -e "$1/$3" ] && [ ! -e "$2/$3" ]; }; }

# The uninterrupted close.
(cd "$E2E_LEAGUE" && "$E2E_BIN/QRV" --close-week) >"$E2E_WORK/results" ||
  e2e_fail "the close was refused: $(cat "$E2E_WORK/results")"
grep -q 'Week 1 Results' "$E2E_WORK/results" || e2e_fail "no results printed"
cp -a "$E2E_LEAGUE/." "$closed/"
[ ! -e "$closed/QRVWEEK.DAT" ] || e2e_fail "the closed week's file is still there"

league_files="QRVTEAM.DAT QRVWEEK.DAT LASTWEEK.DAT QRVSEASN.CSV"
unclosed=0 closed_whole=0
# The step's journal and its three new files are renamed in; the week
# file and the journal are removed.
for at in rename:0 rename:1 rename:2 rename:3 unlink:0 unlink:1; do
  reset
  (cd "$E2E_LEAGUE" && QRV_TEST_KILL_CLOSE_AT=$at "$E2E_BIN/QRV" --close-week) >/dev/null 2>&1
  rc=$?
  [ "$rc" -eq 137 ] || e2e_fail "the close was not killed at $at (exit $rc)"
  journal=no
  [ -e "$E2E_LEAGUE/QRVSTEP.DAT" ] && journal=yes
  restart
  [ ! -e "$E2E_LEAGUE/QRVSTEP.DAT" ] || e2e_fail "the step journal is still there after $at"
  if same "$E2E_LEAGUE" "$start" QRVTEAM.DAT; then
    outcome=unclosed
    unclosed=$((unclosed + 1))
    want="$start"
  else
    outcome="closed whole"
    closed_whole=$((closed_whole + 1))
    want="$closed"
  fi
  for f in $league_files; do
    same "$E2E_LEAGUE" "$want" "$f" || e2e_fail "killed at $at: $f is not as the week $outcome has it"
  done
  [ -z "$(find "$E2E_LEAGUE" -maxdepth 1 -name '.*.tmp')" ] || e2e_fail "new files left after $at"
  echo "killed at $at (journal written: $journal): $outcome"
done
((unclosed > 0 && closed_whole > 0)) || e2e_fail "the kills did not land on both sides of the journal"
echo "PASS"
