#!/usr/bin/env bash
# A commissioner fetches the season's files with QRVSTATS (from a local
# stand-in for the data releases), which converts the week into the
# league's statistics file; QRV imports it, and the week's detail report
# shows the Jets' defence with its points.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$@"
e2e_need QRV QRVIMPRT QRVRPT QRVSTATS make_demo_league
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed" >&2; exit "$E2E_SKIP"; }
e2e_demo_league
data="$E2E_SRC/tests/stats/data"

served="$E2E_WORK/releases"
mkdir -p "$served/pbp" "$served/weekly_rosters"
gzip -c "$data/play_by_play_2025.csv" >"$served/pbp/play_by_play_2025.csv.gz"
gzip -c "$data/roster_2025.csv" >"$served/weekly_rosters/roster_weekly_2025.csv.gz"
exec 3< <(exec python3 "$E2E_SRC/tests/support/release_server.py" "$served")
server=$!
trap 'kill "$server" 2>/dev/null; e2e_stop' EXIT
read -r -t 60 port <&3 || e2e_fail "the release server did not start"

e2e_start "$E2E_LEAGUE"
e2e_run "QRV_NFLVERSE_URL=http://127.0.0.1:$port '$E2E_BIN/QRVSTATS' --fetch --season 2025 --week 5 --league ."
e2e_wait_for 'QRVSTATS: wrote \./WEEK5\.TXT: 19 player lines and 4 defences of 2 games'
e2e_wait_for_prompt
e2e_screen | grep -q 'QRVSTATS: fetched play_by_play_2025\.csv\.gz' || e2e_fail "no download said"
[ -f "$E2E_LEAGUE/.cache/quorvin/roster_weekly_2025.csv.gz" ] || e2e_fail "the roster is not cached"
e2e_keys C-l
e2e_run "'$E2E_BIN/QRV'"
e2e_wait_for 'Quorvin Main Menu'
e2e_import 'WEEK5\.TXT +2025 week 5' w
e2e_keys Enter
e2e_wait_for 'Quorvin Main Menu'

# The week's detail into a file.
e2e_report_to_file 1 detail.txt
e2e_wait_for 'Stats have been printed\.  \[ENTER\]'
e2e_expect_file DETAIL.TXT
jets="$(grep 'Jets Defense' "$E2E_LEAGUE/DETAIL.TXT")" || e2e_fail "no Jets Defense in the detail report"
jets="${jets//$'\r'/}"
week="$(fold -w 80 "$E2E_LEAGUE/QRVWEEK.DAT" | grep '^Jets Defense' | cut -c27-29 | tr -d ' ')"
points="$(echo "$jets" | awk '{print $NF}')"
[ "$points" -gt 0 ] && [ "$points" = "$week" ] ||
  e2e_fail "the Jets' defence shows $points points, its week record $week: $jets"
e2e_keys Enter
e2e_wait_for 'Current Week.s Detail Report'
e2e_keys Escape
e2e_wait_for 'Back from Reports \(QRVRPT\)'
e2e_keys Escape
e2e_wait_for_prompt
echo "PASS"
