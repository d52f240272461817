#!/usr/bin/env bash
# A commissioner sets a league up from nothing: League Options (8 teams, a
# defence and one more starter in every lineup), the NFL table and the
# schedule in the utilities; then in QRV the teams named and their rosters
# filled from the NFL player pool (a small nflverse roster file), the
# lineups set, and the Starting Lineup report prints them all as legal.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$@"
e2e_need QRV QRVUTL QRVRPT
roster="$E2E_SRC/tests/stats/data/roster_2025.csv"

# Team name, then the pool queries of its player and its defence.
teams=(
  "Alder Aces|alder|bills d"
  "Brandt Bunch|brandt|cowboys d"
  "Mayer Men|mayer|patriots d"
  "Whitfield Wings|whitfield|jets d"
  "Cookson Crew|cookson|bears d"
  "Ellery Elks|ellery|lions d"
  "Okafor Owls|okafor|packers d"
  "Vance Vipers|vance|giants d"
)

e2e_start "$E2E_LEAGUE"
e2e_run "'$E2E_BIN/QRV'"
e2e_wait_for 'No league in this folder yet'
e2e_open_item u QRVUTL 1

# League Options, field by field: each answer once its prompt shows.
answer() {
  e2e_wait_for "$1"
  [ -n "$2" ] && e2e_type "$2"
  e2e_keys Enter
}
answer 'Enter the name of your league' "Pool League"
answer 'Enter number of teams in your league' 8
answer 'Enter \[Y\] if using divisions' N
answer '\[1\]=Basic,  \[2\]=Performance' 1
answer '\[1\]=Basic,  \[3\]=Distance' ""
answer '\[1\]=Sudden Death' 2
answer '\[N\]=None,  \[B\]=Tarvel' B
for prompt in 'Win/Loss record' 'suppress duplicate' "don't include" 'NFL team,'; do
  answer "$prompt" ""
done
answer 'number of regular weeks' 10
answer 'scoring detail for reserves' ""
answer 'default transaction amount' ""
answer 'treat wide receivers and tight ends' ""
# QB, WR, RB, TE, K, reserves, defences, coaches, potpourri
for count in 0 0 0 0 0 0 1 0 1; do
  answer 'Enter number of players at this position' "$count"
done
answer 'team quarterback concept' N
answer 'team kicker concept' N
e2e_wait_for 'sort roster by position'
e2e_keys F10
e2e_wait_for 'League options have been updated\.  \[ENTER\]'
e2e_keys Enter
e2e_wait_for 'to highlight selection'
e2e_keys N Enter  # NFL Team Table Maintenance: a new league gets the usual table
e2e_wait_for '\[A\] to add'
e2e_keys Escape
e2e_wait_for 'to highlight selection'
e2e_keys S S Enter  # the second S from there: Schedule Maintenance
e2e_wait_for 'Page Down = Weeks 11-20'
e2e_keys F4
e2e_wait_for '1\. . 8 . 7 . 6 . 5 . 4\*. 3\*. 2\*. 1\*'
e2e_keys F10
e2e_wait_for 'Schedule has been updated\.  \[ENTER\]'
e2e_keys Enter
e2e_wait_for 'to highlight selection'
e2e_keys Escape
e2e_wait_for 'Back from Utilities \(QRVUTL\)'
e2e_wait_for 'Pool League'

# Team Maintenance: each team named, its two players from the pool.
e2e_keys m Enter
first=1
for n in "${!teams[@]}"; do
  IFS='|' read -r name player defence <<<"${teams[$n]}"
  e2e_wait_for 'Enter team number, or leave blank'
  e2e_type $((n + 1))
  e2e_keys Enter
  e2e_wait_for 'Choose a function'
  e2e_keys n Enter
  e2e_wait_for "Enter the team's name"
  e2e_type "$name"
  e2e_keys Enter
  for query in "$player" "$defence"; do
    e2e_wait_for 'Choose a function'
    e2e_keys a Enter
    e2e_wait_for 'F3 picks him from the player pool'
    e2e_keys F3
    if ((first)); then
      e2e_wait_for 'Type the path of the nflverse weekly roster file'
      e2e_type "$roster"
      e2e_keys Enter
      first=0
    fi
    e2e_wait_for 'Name contains: +[0-9]+ players'
    e2e_type "$query"
    e2e_wait_for 'Name contains: .* 1 player '
    e2e_keys Enter
    e2e_wait_for 'F3 picks him from the player pool'
    e2e_keys Enter Enter Enter Enter Enter
    # The log entry of the addition: the default amount, no note.
    e2e_wait_for 'The amount of this change for the log'
    e2e_keys Enter
    e2e_wait_for "A note for the log's second line"
    e2e_keys Enter
  done
  e2e_wait_for 'Choose a function'
  e2e_keys F10
  e2e_wait_for 'Team has been saved\.  \[ENTER\]'
  e2e_keys Enter
done
e2e_wait_for 'Enter team number, or leave blank'
e2e_keys Escape
e2e_wait_for 'Quorvin Main Menu'
e2e_expect_file QRVPOOL.DAT

# Lineups: both players of every team start.
e2e_keys l Enter
for n in "${!teams[@]}"; do
  IFS='|' read -r name player defence <<<"${teams[$n]}"
  e2e_wait_for 'Lineups'
  e2e_wait_for "0$((n + 1)) - $name"
  for ((down = 0; down < n; down++)); do e2e_keys Down; done
  e2e_keys Enter
  e2e_wait_for "Team: +0$((n + 1)) - $name"
  e2e_wait_for 'Illegal # of defenses - have 0, need 1'
  e2e_keys S S
  e2e_wait_for 'Lineup is legal\.'
  e2e_wait_for 'D 1/1  C 0/0  Pot 1/1  Res 0/0'
  e2e_keys F10
  e2e_wait_for 'Lineup has been saved\.  \[ENTER\]'
  e2e_keys Enter
done
e2e_wait_for '08 - Vance Vipers'
e2e_keys Escape
e2e_wait_for 'Quorvin Main Menu'

# The Starting Lineup report checks every team that plays and prints.
e2e_report_to_file 4 lineups.txt
e2e_wait_for 'Starting lineups have been printed\.  \[ENTER\]'
e2e_expect_file LINEUPS.TXT
report="$(tr -d '\r' <"$E2E_LEAGUE/LINEUPS.TXT")"
grep -q 'Pool League Starting Lineup For Week  1' <<<"$report" || e2e_fail "no lineup title"
for entry in "ALDER, JOSH +Q +BUFF +S" "Bills Defense +D +BUFF +S" "VANCE, GARRETT +W +NYJ +S" \
  "Giants Defense +D +NYG +S" "ELLERY, MARCUS +R +DALL +S" "Patriots Defense +D +NE +S"; do
  grep -Eq "$entry" <<<"$report" || e2e_fail "the report does not show: $entry"
done
for name in "${teams[@]}"; do
  grep -q "\*\*${name%%|*}" <<<"$report" || e2e_fail "the report has no block for ${name%%|*}"
done
e2e_keys Enter
e2e_keys Escape
e2e_wait_for 'Back from Reports \(QRVRPT\) - item 4 of its menu was the last used'
e2e_keys Escape
e2e_wait_for_prompt
echo "PASS"
