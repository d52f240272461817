#!/usr/bin/env bash
# The league pages in a real browser: the demo league in week 3 after two
# closed weeks, two of its teams renamed with markup, quotes and box
# characters, published by QRV and
# loaded from file:// in headless chromium (tools/browser/check_pages.js:
# console errors, requests, width at 375 and 1280 px, axe-core).
#
#   browser_check.sh BIN_DIR SOURCE_DIR WORK_DIR
# Exit 77 (skipped) without chromium or node.
set -euo pipefail
bin="$1" src="$2" work="$3"
chromium="${QRV_CHROMIUM:-/usr/bin/chromium}"
if ! command -v node >/dev/null; then
  echo "node is not installed: skipped (tools/setup.sh installs it)"
  exit 77
fi
if [ ! -x "$chromium" ]; then
  echo "$chromium is not installed: skipped (tools/setup.sh installs it)"
  exit 77
fi
if [ ! -d "$src/tools/browser/node_modules/puppeteer-core" ] ||
  [ ! -d "$src/tools/browser/node_modules/axe-core" ]; then
  echo "puppeteer-core and axe-core are missing from tools/browser: run tools/setup.sh" >&2
  exit 1
fi

rm -rf "$work"
mkdir -p "$work/league"
# Team names as the league files hold them: code page 437 bytes (0xCD is a
# double line, 0xB9 a double tee).
markup="$(printf '<b>\\&Co "Q" \xcd\xb9')"
script="$(printf '<script>x()</script>')"
sed -e "s|^team 2 1 Blitz Brigade\$|team 2 1 $markup|" \
  -e "s|^current-week 1\$|current-week 3|" \
  -e "s|^team 3 1 Sunday Sharks\$|team 3 1 $script|" \
  "$src/assets/demo_league.txt" >"$work/league.txt"
"$bin/make_demo_league" "$work/league.txt" "$work/league" >/dev/null
# Two closed weeks of the season's history: team t scores 10 t + the week
# against the team five places on.
{
  echo "season,week,team,team_name,opponent,home_away,starter_total,reserve_total,score,result,game"
  for week in 1 2; do
    for team in $(seq 1 10); do
      opponent=$(((team + 4) % 10 + 1))
      if ((team <= 5)); then side=home result=L; else side=away result=W; fi
      echo "2026,$week,$team,Team $team,$opponent,$side,$((10 * team + week)),3,$((10 * team + week)),$result,regular"
    done
  done
} | sed 's/$/\r/' >"$work/league/QRVSEASN.CSV"
(cd "$work/league" && "$bin/QRV" --publish ../site --with-owners)
node "$src/tools/browser/check_pages.js" "$work/site" --chromium "$chromium" --teams 10 --weeks 2
