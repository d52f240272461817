#!/usr/bin/env bash
# A commissioner carries the demo league through two weeks with QRV alone:
# week 1 imported from the shipped Tarvel sample and closed, week 2's
# points typed by hand and closed; then the standings show both weeks'
# records as of week 2 with week 2's games under them, and the Top 10 the
# players' year-to-date points. QRVSEASN.CSV holds both weeks. Last the
# league's pages go out from the menu and open in headless chromium (when
# it and node are installed) with the checks of tools/browser: every page
# loads from file:// with no error, fits a phone and a desktop, passes
# axe-core, and the season chart has a line a team with both weeks.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$@"
e2e_need QRV QRVIMPRT QRVRPT make_demo_league
[ -f "$E2E_SRC/assets/TARVEL.TXT" ] || { echo "SKIP: no Tarvel sample" >&2; exit "$E2E_SKIP"; }
e2e_demo_league

# close WEEK: Close the week from the menu, answered Y.
close() {
  e2e_keys c Enter
  e2e_wait_for "Close week $1 - post its results and go on to week $(($1 + 1))\? N"
  e2e_type Y
  e2e_keys Enter
  e2e_wait_for "Week $1 has been closed - the league is in week $(($1 + 1))\.  \[ENTER\]"
  e2e_wait_for "Week $1 Results"
  e2e_wait_for 'High points: '
  e2e_keys Enter
  e2e_wait_for 'Quorvin Main Menu'
}

e2e_start "$E2E_LEAGUE"
e2e_run "'$E2E_BIN/QRV'"
e2e_wait_for 'Quorvin Main Menu'

# Week 1: the sample imported, then closed.
e2e_import 'TARVEL\.TXT +shipped sample' t
e2e_keys Enter
e2e_wait_for 'Back from .*QRVIMPRT'
close 1
e2e_expect_no_file QRVWEEK.DAT
e2e_expect_file QRVWEEK.BKP $((352 * 80))

# Week 2: no statistics file; the first NFL team's first player gets 30
# points by hand (the week file is made first, every player at 0).
e2e_keys s Enter
e2e_wait_for 'Pick whose points to enter'
e2e_keys Enter
e2e_wait_for "Enter the player's points for the week"
e2e_type 30
e2e_keys F10
e2e_wait_for "have been saved\.  \[ENTER\]"
e2e_keys Enter Escape
e2e_wait_for 'Quorvin Main Menu'
e2e_expect_file QRVWEEK.DAT $((352 * 80))
fold -w 80 "$E2E_LEAGUE/QRVWEEK.DAT" | cut -c27-29 | grep -qx ' 30' ||
  e2e_fail "the hand-typed points are not in QRVWEEK.DAT"
close 2

# The files of the season.
grep -q 'Week 2 Results' "$E2E_LEAGUE/LASTWEEK.DAT" || e2e_fail "LASTWEEK.DAT is not week 2's"
rows() { awk -F, -v week="$1" 'NR > 1 && $2 == week' "$E2E_LEAGUE/QRVSEASN.CSV" | wc -l; }
[ "$(rows 1)" -eq 10 ] && [ "$(rows 2)" -eq 10 ] ||
  e2e_fail "QRVSEASN.CSV holds $(rows 1) rows of week 1 and $(rows 2) of week 2, not 10 each"

# The standings as of week 2: every team has played two games.
e2e_open_item r QRVRPT 2
e2e_wait_for 'Standings as of week number 2'
e2e_wait_for 'Edit commissioner notes\? N'
e2e_keys Enter
e2e_wait_for 'Output to \[P\]rinter, \[F\]ile, or \[S\]creen:'
e2e_type S
e2e_keys Enter Enter
e2e_wait_for 'Press \[Esc\] to exit\.'
e2e_wait_for 'Lakeside Fantasy Football League  Standings as of Week 2'
# A team line: its name, then wins, losses and ties adding up to 2.
e2e_screen | grep -Eq '  [A-Z][A-Za-z ]{19}  ([02] +[02] +0|1 +1 +0|[01] +[01] +[12]) ' ||
  e2e_fail "no team line with two games played"
e2e_keys PgDn
e2e_wait_for 'Week 2 Results'
e2e_keys Escape
e2e_wait_for 'Standings Report'
e2e_keys Escape
e2e_wait_for 'Back from .*QRVRPT'

# The Top 10: the leading quarterback has year-to-date points.
e2e_open_item r QRVRPT 6
e2e_wait_for 'Output to \[P\]rinter, \[F\]ile, or \[S\]creen:'
e2e_type S
e2e_keys Enter Enter
e2e_wait_for 'Top 10 Report As Of Week  3'
e2e_wait_for 'Top 10 Quarterbacks'
e2e_screen | grep -Eq ' 1\.  .{20}  .{4} +[1-9][0-9]*  ' ||
  e2e_fail "the first quarterback has no year-to-date points"
e2e_keys Escape
e2e_wait_for 'Top 10'
e2e_keys Escape
e2e_wait_for 'Back from .*QRVRPT'

# The season's pages, from the menu.
e2e_keys p Enter
e2e_wait_for 'Folder for the league pages: PAGES'
e2e_type '../site'
e2e_keys Enter
e2e_wait_for 'phone numbers on the pages\? N'
e2e_keys Enter
e2e_wait_for 'League pages written to \.\./site\.'
e2e_keys Enter
e2e_keys Escape
e2e_wait_for_prompt
grep -q '^[0-9]*,2,' "$E2E_WORK/site/results.csv" || e2e_fail "results.csv has no week 2"
if command -v node >/dev/null 2>&1 && [ -x /usr/bin/chromium ]; then
  node "$E2E_SRC/tools/browser/check_pages.js" "$E2E_WORK/site" --teams 10 --weeks 2 ||
    e2e_fail "the season's pages do not pass the browser checks"
else
  echo "the browser checks need node and chromium (tools/setup.sh): not run" >&2
fi
echo "PASS"
