#!/usr/bin/env bash
# A commissioner starts QRV on the demo league, opens the utilities' menu,
# comes back, quits, and finds the terminal as it was.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$@"
e2e_need QRV QRVUTL make_demo_league
e2e_demo_league

e2e_start "$E2E_LEAGUE"
e2e_run "stty -g > ../stty.before"
e2e_wait_for_prompt
e2e_run "'$E2E_BIN/QRV'"
e2e_wait_for 'Quorvin Main Menu'
e2e_wait_for 'Lakeside Fantasy Football League'

e2e_keys u Enter
e2e_wait_for 'QRVUTL menu item to open: 0'
e2e_keys Enter
e2e_wait_for 'Quorvin Utilities'
e2e_wait_for 'Clear File for New Season'
e2e_expect_no_file QRVCNTRL.DAT  # the utilities took the hand-off

e2e_keys Escape
e2e_wait_for 'Back from Utilities \(QRVUTL\) - item 1 of its menu was the last used'
e2e_wait_for 'Quorvin Main Menu'
e2e_expect_no_file QRVCNTRL.DAT

e2e_keys Escape
e2e_wait_for_prompt
[ "$(e2e_alternate_on)" = 0 ] || e2e_fail "QRV left the terminal on the alternate screen"
e2e_expect_not 'Quorvin|═'
e2e_run "stty -g > ../stty.after"
e2e_wait_for_prompt
cmp -s "$E2E_WORK/stty.before" "$E2E_WORK/stty.after" ||
  e2e_fail "terminal modes changed: $(cat "$E2E_WORK/stty.before") -> $(cat "$E2E_WORK/stty.after")"
echo "PASS"
