#!/usr/bin/env bash
# The close of a week is killed after each of its steps in turn: once QRV
# has started again, the league is the week unclosed (team file, week file
# and LASTWEEK.DAT as they were; the history holds at most rows of the
# current week, which are not yet part of the season) or closed whole
# (every file as an uninterrupted close leaves it).
#
# The kill lands inside the close by construction, not by timing: the
# test seam QRV_TEST_KILL_CLOSE_AFTER makes `QRV --close-week` send itself
# SIGKILL right after the step it names.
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

league_files="QRVTEAM.DAT QRVWEEK.DAT LASTWEEK.DAT"
for step in backups history lastweek teamfile weekfile done; do
  reset
  (cd "$E2E_LEAGUE" && QRV_TEST_KILL_CLOSE_AFTER=$step "$E2E_BIN/QRV" --close-week) >/dev/null 2>&1
  rc=$?
  [ "$rc" -eq 137 ] || e2e_fail "the close was not killed after $step (exit $rc)"
  cut_short=no
  [ -e "$E2E_LEAGUE/LASTWEEK.NEW" ] && cut_short=yes
  restart
  [ ! -e "$E2E_LEAGUE/LASTWEEK.NEW" ] || e2e_fail "LASTWEEK.NEW still there after $step"
  outcome=""
  if same "$E2E_LEAGUE" "$start" QRVTEAM.DAT; then
    outcome="unclosed"
    for f in $league_files; do
      same "$E2E_LEAGUE" "$start" "$f" || e2e_fail "killed after $step: $f changed, the week unclosed"
    done
    if [ -e "$E2E_LEAGUE/QRVSEASN.CSV" ] && tail -n +2 "$E2E_LEAGUE/QRVSEASN.CSV" | grep -qv '^[0-9]*,1,'; then
      e2e_fail "killed after $step: the history holds a week other than the current one"
    fi
  else
    outcome="closed"
    for f in $league_files QRVSEASN.CSV; do
      same "$E2E_LEAGUE" "$closed" "$f" || e2e_fail "killed after $step: $f is not as the close leaves it"
    done
  fi
  echo "killed after $step: $outcome (steps left to finish: $cut_short)"
done
echo "PASS"
