#!/usr/bin/env bash
# A commissioner imports the week, looks at the week's detail on the screen,
# prints the starting lineups into a file and goes back to QRV.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$@"
e2e_need QRV QRVIMPRT QRVRPT make_demo_league
e2e_demo_league

e2e_start "$E2E_LEAGUE"
e2e_run "'$E2E_BIN/QRV'"
e2e_wait_for 'Quorvin Main Menu'
e2e_keys i Enter
e2e_wait_for 'TARVEL\.TXT +shipped sample'
e2e_keys t Enter
e2e_wait_for 'Scores have been imported\.  \[ENTER\]'
e2e_keys Enter
e2e_wait_for 'Quorvin Main Menu'

# Reports, straight into the week's detail, shown on the screen.
e2e_keys r Enter
e2e_wait_for 'QRVRPT menu item to open'
e2e_type 1
e2e_keys Enter
e2e_wait_for 'Output to \[P\]rinter, \[F\]ile, or \[S\]creen:'
e2e_wait_for 'Current week number is'
e2e_type S
e2e_keys Enter Enter
e2e_wait_for 'Press \[Esc\] to exit\.'
e2e_wait_for 'Detail Scoring for Week #'
e2e_expect_not 'Printer error'
e2e_keys Escape
e2e_wait_for 'Current Week.s Detail Report'
e2e_expect_no_file QRVRPT.TMP

# The starting lineups into a file.
e2e_keys Down Down Down Enter
e2e_wait_for 'Output to \[P\]rinter'
e2e_type F
e2e_keys Enter
e2e_type lineups.txt
e2e_keys Enter Enter
e2e_wait_for 'Starting lineups have been printed\.  \[ENTER\]'
e2e_expect_file LINEUPS.TXT
grep -q 'Starting Lineup For Week' "$E2E_LEAGUE/LINEUPS.TXT" ||
  e2e_fail "LINEUPS.TXT holds no lineup title"
e2e_keys Enter
e2e_wait_for 'Starting Lineup Report'

e2e_keys Escape
e2e_wait_for 'Back from Reports \(QRVRPT\) - item 4 of its menu was the last used'
e2e_keys Escape
e2e_wait_for_prompt
echo "PASS"
