#!/usr/bin/env bash
# A commissioner opens the standings from QRV, writes a note for the league
# on the way, reads the standings with the note on the screen and goes back
# to QRV. QRVRPT is installed in the league folder too (a link to the built
# one), and the report shown on the screen leaves it there.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$@"
e2e_need QRV QRVRPT make_demo_league
e2e_demo_league
printf 'Week 0: the season starts Sunday\r\n' >"$E2E_LEAGUE/LASTWEEK.DAT"
ln -s "$E2E_BIN/QRVRPT" "$E2E_LEAGUE/QRVRPT"

e2e_start "$E2E_LEAGUE"
e2e_run "'$E2E_BIN/QRV'"
e2e_wait_for 'Quorvin Main Menu'
e2e_keys r Enter
e2e_wait_for 'QRVRPT menu item to open'
e2e_type 2
e2e_keys Enter
e2e_wait_for 'Standings as of week number 0'
e2e_wait_for 'Edit commissioner notes\? N'

# The note, typed in the editor and saved with F10.
e2e_type Y
e2e_keys Enter
e2e_wait_for 'Edit Notes'
e2e_type 'Dues are due by week 3'
e2e_keys F10
e2e_wait_for 'Output to \[P\]rinter, \[F\]ile, or \[S\]creen:'
e2e_expect_file COMMISH.NOT 24
grep -q '^Dues are due by week 3' "$E2E_LEAGUE/COMMISH.NOT" ||
  e2e_fail "COMMISH.NOT does not hold the note"

# The standings on the screen: the note above the table, the divisions,
# last week's line under it.
e2e_type S
e2e_keys Enter Enter
e2e_wait_for 'Press \[Esc\] to exit\.'
e2e_wait_for 'Lakeside Fantasy Football League  Standings as of Week 0'
e2e_wait_for '    Dues are due by week 3'
e2e_wait_for 'Lakeshore Division'
e2e_wait_for 'Hillside Division'
e2e_wait_for 'Week 0: the season starts Sunday'
e2e_expect_not 'Printer error'
e2e_keys PgDn
e2e_wait_for "Next Week's Schedule"
e2e_wait_for '\*\*\*Visitor\*\*\* +\*\*\*Home\*\*\*'
e2e_keys Escape
e2e_wait_for 'Standings Report'
e2e_expect_no_file QRVRPT.TMP
[ -L "$E2E_LEAGUE/QRVRPT" ] || e2e_fail "the QRVRPT installed in the league folder is gone"

e2e_keys Escape
e2e_wait_for 'Back from Reports \(QRVRPT\) - item 2 of its menu was the last used'
e2e_keys Escape
e2e_wait_for_prompt
echo "PASS"
