#!/usr/bin/env bash
# A commissioner publishes the league's pages from QRV's menu: names a
# folder, puts the owners' phone numbers on them, reads that they were
# written, and finds the folder offered again the next time.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$@"
e2e_need QRV make_demo_league
e2e_demo_league

e2e_start "$E2E_LEAGUE"
e2e_run "'$E2E_BIN/QRV'"
e2e_wait_for 'Quorvin Main Menu'
e2e_keys p Enter
e2e_wait_for 'Folder for the league pages: PAGES'
e2e_type '../web'
e2e_keys Enter
e2e_wait_for 'Put the owners. addresses and phone numbers on the pages\? N'
e2e_type Y
e2e_keys Enter
e2e_wait_for 'League pages written to \.\./web\.  \[ENTER\]'
e2e_keys Enter
for page in index week standings rosters schedule top10 transactions season; do
  [ -f "$E2E_WORK/web/$page.html" ] || e2e_fail "no $page.html"
done
[ -f "$E2E_WORK/web/style.css" ] || e2e_fail "no style.css"
grep -q 'Lakeside Fantasy Football League' "$E2E_WORK/web/index.html" ||
  e2e_fail "index.html does not name the league"
grep -q 'Phone: ' "$E2E_WORK/web/rosters.html" || e2e_fail "the owners' phones were asked for"
e2e_expect_file QRVPAGES.DAT

# The folder is offered again; Esc leaves it as it was.
e2e_keys p Enter
e2e_wait_for 'Folder for the league pages: \.\./web'
e2e_keys Escape
e2e_wait_for 'Quorvin Main Menu'
e2e_keys Escape
e2e_wait_for_prompt
echo "PASS"
