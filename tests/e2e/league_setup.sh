#!/usr/bin/env bash
# A commissioner starts QRV in an empty folder, sets a small league up in
# League Options, fills in the Basic scoring values, takes the schedule from
# the shipped templates, comes back to QRV, and finds it all again on the
# next start.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$@"
e2e_need QRV QRVUTL

e2e_start "$E2E_LEAGUE"
e2e_run "'$E2E_BIN/QRV'"
e2e_wait_for 'No league in this folder yet'
e2e_keys u Enter
e2e_wait_for 'QRVUTL menu item to open: 0'
e2e_type 1
e2e_keys Enter
e2e_wait_for 'Name of League:'
e2e_type "Tiny Test League"
e2e_keys Enter
e2e_wait_for 'Number of teams in league:'
e2e_type 4
e2e_keys Enter
e2e_wait_for '\[1\]=Basic'
e2e_type 2
e2e_keys F10
e2e_wait_for 'League options have been updated\.  \[ENTER\]'
e2e_keys Enter
e2e_wait_for 'Quorvin Utilities'

e2e_keys S S Enter  # the second item with S: Scoring Maintenance
e2e_wait_for 'Which scoring method do you want to update\?'
e2e_keys 1 Enter
e2e_wait_for 'Basic Scoring'
for points in 6 6 6 3 1; do
  e2e_type "$points"
  e2e_keys Enter
done
e2e_keys F10
e2e_wait_for 'Scoring has been updated\.  \[ENTER\]'
e2e_keys Enter
e2e_wait_for 'to highlight selection'

e2e_keys S Enter  # Schedule Maintenance
e2e_wait_for 'Page Down = Weeks 11-20'
e2e_keys F4
e2e_wait_for '1\. . 4 . 3 . 2\*. 1\*'
e2e_keys F10
e2e_wait_for 'Schedule has been updated\.  \[ENTER\]'
e2e_keys Enter
e2e_wait_for 'to highlight selection'
e2e_keys Escape
e2e_wait_for 'Back from Utilities \(QRVUTL\) - item 3 of its menu was the last used'
e2e_wait_for 'Tiny Test League'  # QRV reads the new league's name

# The options record (19) carries QRV's setup stamp from the hand-off.
stamp="$(dd if="$E2E_LEAGUE/QRVTEAM.DAT" bs=1 skip=$((18 * 834 + 673)) count=4 2>/dev/null)"
[ "$stamp" = "QV10" ] || e2e_fail "setup stamp in the options record is '$stamp'"
basic="$(dd if="$E2E_LEAGUE/QRVTEAM.DAT" bs=1 skip=$((18 * 834 + 645)) count=15 2>/dev/null)"
[ "$basic" = "  6  6  6  3  1" ] || e2e_fail "Basic scoring values are '$basic'"
week1="$(dd if="$E2E_LEAGUE/QRVTEAM.DAT" bs=1 skip=$((16 * 834)) count=12 2>/dev/null)"
[ "$week1" = " 4  3  2* 1*" ] || e2e_fail "week 1 of the schedule is '$week1'"

e2e_keys Escape
e2e_wait_for_prompt
e2e_run "'$E2E_BIN/QRV'"
e2e_wait_for 'Tiny Test League'
e2e_keys u Enter
e2e_wait_for 'QRVUTL menu item to open: 0'
e2e_type 1
e2e_keys Enter
e2e_wait_for 'Name of League: Tiny Test League'
e2e_wait_for 'Number of teams in league: +4'
e2e_wait_for 'Scoring Method: 2 Performance'
e2e_keys Escape
e2e_wait_for 'Quorvin Utilities'
e2e_keys Escape
e2e_wait_for 'Back from Utilities \(QRVUTL\)'
e2e_keys Escape
e2e_wait_for_prompt
echo "PASS"
