#!/usr/bin/env bash
# A commissioner trades a player in Team Maintenance: Lon Garrity goes from
# the Gridiron Gators (team 1) to the Sunday Sharks (team 3) with an amount
# and a note for the log. The Team Roster report then lists him under the
# Sharks and not under the Gators, and the Transaction report shows the
# trade on both teams with the amount and the note as typed.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$@"
e2e_need QRV QRVRPT make_demo_league
e2e_demo_league

e2e_start "$E2E_LEAGUE"
e2e_run "'$E2E_BIN/QRV'"
e2e_wait_for 'Quorvin Main Menu'

# The trade: team 1's slot 3 to team 3, the third line of the team list.
e2e_keys m Enter
e2e_wait_for 'Enter team number, or leave blank'
e2e_keys 1 Enter
e2e_wait_for 'Team # +01 +Team Name +Gridiron Gators'
e2e_wait_for ' 3 Lon Garrity +TB +R S 1003'
e2e_keys t Enter
e2e_wait_for 'Enter a slot number from 1 to 18\.'
e2e_keys 3 Enter
e2e_wait_for '03 - Sunday Sharks'
e2e_keys Down Down Enter
e2e_wait_for 'The amount of this change for the log'
e2e_type 25.50
e2e_keys Enter
e2e_wait_for "A note for the log's second line"
e2e_type "Swap for a pick"
e2e_keys Enter
e2e_wait_for 'Trade saved with both teams\.  \[ENTER\]'
e2e_expect_not 'Lon Garrity'
e2e_keys Enter Escape
e2e_wait_for 'Enter team number, or leave blank'
e2e_keys Escape
e2e_wait_for 'Quorvin Main Menu'

# The rosters by fantasy team, written to a file.
e2e_open_item r QRVRPT 3
e2e_wait_for '\[F\]=fantasy team,  \[N\]=NFL team\.'
e2e_keys Enter
e2e_wait_for 'Output to \[P\]rinter, \[F\]ile, or \[S\]creen:'
e2e_type F
e2e_keys Enter
e2e_type rosters.txt
e2e_keys Enter Enter
e2e_wait_for 'Team rosters have been printed\.  \[ENTER\]'
e2e_keys Enter Escape
e2e_wait_for 'Back from Reports \(QRVRPT\)'
e2e_expect_file ROSTERS.TXT

# roster TEAM: the lines of TEAM's block in the report, its column alone
# (two teams stand side by side, 38 columns each).
roster() {
  tr -d '\r\f' <"$E2E_LEAGUE/ROSTERS.TXT" | awk -v heading="**$1 - " '
    !start && index($0, heading) { start = index($0, heading) - 2; next }
    start && /^ *$/ { exit }
    start { print substr($0, start, 38) }'
}
gators="$(roster "Gridiron Gators")"
sharks="$(roster "Sunday Sharks")"
grep -q 'Jack Ambrose' <<<"$gators" || e2e_fail "no Gridiron Gators block in the roster report"
grep -Eq '^    Lon Garrity +R  TB ' <<<"$sharks" || e2e_fail "Lon Garrity is not on the Sharks' roster"
! grep -q 'Lon Garrity' <<<"$gators" || e2e_fail "Lon Garrity is still on the Gators' roster"

# The transactions of all teams and weeks, written to a file.
e2e_open_item r QRVRPT 5
e2e_wait_for 'Enter team number, blank for window, or 0 for ALL teams\.'
e2e_keys 0 Enter
e2e_wait_for 'Enter week number or 0 for ALL weeks\.'
e2e_keys 0 Enter
e2e_wait_for 'Output to \[P\]rinter, \[F\]ile, or \[S\]creen:'
e2e_type F
e2e_keys Enter
e2e_type trades.txt
e2e_keys Enter Enter
e2e_wait_for 'Transaction report has been printed\.  \[ENTER\]'
e2e_keys Enter Escape
e2e_wait_for 'Back from Reports \(QRVRPT\)'
e2e_expect_file TRADES.TXT

# transactions TEAM: TEAM's lines in the report, up to its totals.
transactions() {
  tr -d '\r\f' <"$E2E_LEAGUE/TRADES.TXT" | awk -v heading="  Transactions For $1" '
    index($0, heading) == 1 { inside = 1 }
    inside { print }
    inside && /^  \*\*\*\*\* / { exit }'
}
expect_trade() {
  local lines
  lines="$(transactions "$1")"
  grep -Eq "^     1     25\.50      N    $2 *\$" <<<"$lines" ||
    e2e_fail "$1's transactions do not show: $2"
  grep -A1 -F "$2" <<<"$lines" | grep -Eq '^ {27}Swap for a pick *$' ||
    e2e_fail "$1's trade has not the note as typed"
  grep -Eq 'Total Paid: +\.00 +Unpaid: +25\.50$' <<<"$lines" ||
    e2e_fail "$1's unpaid total is not the trade's amount"
}
expect_trade "Gridiron Gators" "Traded Lon Garrity, RB TB to Sunday Sharks"
expect_trade "Sunday Sharks" "Got Lon Garrity, RB TB from Gridiron Gators"
grep -A2 'Transactions For Blitz Brigade' "$E2E_LEAGUE/TRADES.TXT" |
  grep -q 'No Transactions To Report For This Team' ||
  e2e_fail "a team outside the trade shows transactions"

e2e_keys Escape
e2e_wait_for_prompt
echo "PASS"
