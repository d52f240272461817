#!/usr/bin/env bash
# A commissioner imports the shipped Tarvel sample week from QRV and finds
# the week's detail file built.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$@"
e2e_need QRV QRVIMPRT make_demo_league
[ -f "$E2E_SRC/assets/TARVEL.TXT" ] || { echo "SKIP: no Tarvel sample" >&2; exit "$E2E_SKIP"; }
e2e_demo_league

e2e_start "$E2E_LEAGUE"
e2e_run "'$E2E_BIN/QRV'"
e2e_wait_for 'Quorvin Main Menu'
e2e_keys i Enter
e2e_wait_for 'TARVEL\.TXT +shipped sample'
e2e_keys t Enter
e2e_wait_for 'Scores have been imported\.  \[ENTER\]'
e2e_expect_file QRVWEEK.DAT $((352 * 80))
grep -q '[1-9]' <(cut -c27-29 <(fold -w 80 "$E2E_LEAGUE/QRVWEEK.DAT")) ||
  e2e_fail "no player scored any points"
e2e_keys Enter
e2e_wait_for 'Back from the statistics import \(QRVIMPRT\)'
e2e_keys Escape
e2e_wait_for_prompt
echo "PASS"
