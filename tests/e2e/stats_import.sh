#!/usr/bin/env bash
# A commissioner turns a week of the nflverse play-by-play data into the
# league's statistics file with QRVSTATS, then imports it from QRV, whose
# import list names the file by its NFL week; the Jets' defence scores.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$@"
e2e_need QRV QRVIMPRT QRVSTATS make_demo_league
e2e_demo_league
data="$E2E_SRC/tests/stats/data"

e2e_start "$E2E_LEAGUE"
e2e_run "'$E2E_BIN/QRVSTATS' --season 2025 --week 5 --pbp '$data/play_by_play_2025.csv' --roster '$data/roster_2025.csv' --league ."
e2e_wait_for 'QRVSTATS: wrote \./WEEK5\.TXT: 19 player lines and 4 defences of 2 games'
e2e_wait_for_prompt
e2e_expect_file WEEK5.TXT
head -c 44 "$E2E_LEAGUE/WEEK5.TXT" | grep -q '^; QRVSTATS NFL 2025 week 5 (regular season)' ||
  e2e_fail "WEEK5.TXT does not begin with its week"
e2e_keys C-l
e2e_run "'$E2E_BIN/QRV'"
e2e_wait_for 'Quorvin Main Menu'
e2e_keys i Enter
e2e_wait_for 'WEEK5\.TXT +2025 week 5'
e2e_keys w Enter
e2e_wait_for 'Scores have been imported\.  \[ENTER\]'
e2e_expect_file QRVWEEK.DAT $((352 * 80))
jets="$(fold -w 80 "$E2E_LEAGUE/QRVWEEK.DAT" | grep '^Jets Defense')" || e2e_fail "no Jets Defense record"
[ "$(echo "$jets" | cut -c27-29 | tr -d ' ')" -gt 0 ] || e2e_fail "the Jets' defence scored nothing: $jets"
e2e_keys Enter
e2e_wait_for 'Back from the statistics import \(QRVIMPRT\)'
e2e_keys Escape
e2e_wait_for_prompt
echo "PASS"
