#!/usr/bin/env bash
# A commissioner starts QRV in an empty folder, sets a small league up in
# League Options, saves with F10, comes back to QRV, and finds the values
# again on the next start.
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
e2e_keys Escape
e2e_wait_for 'Back from QRVUTL - its last menu item was 1'
e2e_wait_for 'Tiny Test League'  # QRV reads the new league's name

# The options record (19) carries QRV's setup stamp from the hand-off.
stamp="$(dd if="$E2E_LEAGUE/QRVTEAM.DAT" bs=1 skip=$((18 * 834 + 673)) count=4 2>/dev/null)"
[ "$stamp" = "QV10" ] || e2e_fail "setup stamp in the options record is '$stamp'"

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
e2e_wait_for 'Back from QRVUTL'
e2e_keys Escape
e2e_wait_for_prompt
echo "PASS"
