#!/usr/bin/env bash
# A commissioner puts a player on a roster from the NFL player pool (the
# nflverse roster file, asked once), turns the NFL week into a statistics
# file with QRVSTATS, imports it, and finds the player's points in the Weekly
# Detail report: nothing about his name was typed by hand.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$@"
e2e_need QRV QRVIMPRT QRVRPT QRVSTATS make_demo_league
e2e_demo_league
data="$E2E_SRC/tests/stats/data"

e2e_start "$E2E_LEAGUE"
e2e_run "'$E2E_BIN/QRV'"
e2e_wait_for 'Quorvin Main Menu'
e2e_keys m Enter
e2e_wait_for 'Enter team number, or leave blank'
e2e_type 1
e2e_keys Enter
e2e_wait_for '1 Jack Ambrose +HOU +Q S'
e2e_keys c Enter
e2e_wait_for 'Change slot #'
e2e_type 1
e2e_keys Enter
e2e_wait_for 'F3 picks him from the player pool'
e2e_keys F3
e2e_wait_for 'Type the path of the nflverse weekly roster file'
e2e_type "$data/roster_2025.csv"
e2e_keys Enter
e2e_wait_for 'Name contains: +[0-9]+ players'
e2e_type ald
e2e_wait_for 'ALDER, JOSH +Q +BUFF'
e2e_wait_for '1 player '
e2e_keys Enter
e2e_wait_for '1 ALDER, JOSH +BUFF +Q S 1001'
e2e_keys Enter Enter Enter Enter Enter
e2e_wait_for 'Choose a function'
e2e_keys F10
e2e_wait_for 'Team has been saved\.  \[ENTER\]'
e2e_keys Enter
e2e_expect_file QRVPOOL.DAT
e2e_keys Escape
e2e_wait_for 'Quorvin Main Menu'
e2e_keys Escape
e2e_wait_for_prompt

e2e_keys C-l
e2e_run "'$E2E_BIN/QRVSTATS' --season 2025 --week 5 --pbp '$data/play_by_play_2025.csv' --roster '$data/roster_2025.csv' --league ."
e2e_wait_for 'QRVSTATS: wrote \./WEEK5\.TXT'
e2e_wait_for_prompt
grep -q '^ *[0-9]* ALDER,JOSH  *BUF QB' "$E2E_LEAGUE/WEEK5.TXT" || e2e_fail "WEEK5.TXT names no ALDER,JOSH"

e2e_keys C-l
e2e_run "'$E2E_BIN/QRV'"
e2e_wait_for 'Quorvin Main Menu'
e2e_import 'WEEK5\.TXT +2025 week 5' w
e2e_keys Enter
e2e_wait_for 'Back from the statistics import \(QRVIMPRT\)'

e2e_report_to_file 1 detail.txt
e2e_wait_for 'Stats have been printed\.  \[ENTER\]'
e2e_expect_file DETAIL.TXT
# His line under his team: name, position, NFL team, then the points last.
line="$(tr -d '\r' <"$E2E_LEAGUE/DETAIL.TXT" | grep '^   ALDER, JOSH  *Q BUFF ')" ||
  e2e_fail "the Weekly Detail report shows no ALDER, JOSH"
points="$(awk '{print $NF}' <<<"$line")"
[ "$points" -gt 0 ] || e2e_fail "ALDER, JOSH scored nothing: $line"
e2e_keys Enter
e2e_keys Escape
e2e_wait_for 'Back from Reports \(QRVRPT\)'
e2e_keys Escape
e2e_wait_for_prompt
echo "PASS"
