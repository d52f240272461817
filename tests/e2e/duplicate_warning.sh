#!/usr/bin/env bash
# Adding a player who is already on another team's roster: Team
# Maintenance warns and names that team. Once League Options says Y to
# "Suppress duplicate player message?" the same addition goes on with no
# warning.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$@"
e2e_need QRV QRVUTL make_demo_league
e2e_demo_league
warning='Warning - this player is also on team 02 - Blitz Brigade   \[ENTER\]'

# add_walt_lowell: team 1's editor opened and Blitz Brigade's quarterback
# typed into its first free slot, up to the entry taken.
add_walt_lowell() {
  e2e_keys m Enter
  e2e_wait_for 'Enter team number, or leave blank'
  e2e_keys 1 Enter
  e2e_wait_for 'Team # +01 +Team Name +Gridiron Gators'
  e2e_keys a Enter
  e2e_wait_for 'F3 picks him from the player pool'
  e2e_type "Walt Lowell"
  e2e_keys Enter
  e2e_wait_for 'Enter the NFL team code'
  e2e_type NE
  e2e_keys Enter
  e2e_wait_for 'Position: Q, R, W, T, K, D'
  e2e_type Q
  e2e_keys Enter
  e2e_wait_for 'Status: S starter, blank, or reserve number'
  e2e_keys Enter
  e2e_wait_for 'USA Today player code'
  e2e_keys Enter
}

# log_and_discard: the log entry's questions answered, the player seen in
# slot 19, and the team left unsaved.
log_and_discard() {
  e2e_wait_for 'The amount of this change for the log'
  e2e_keys Enter
  e2e_wait_for "A note for the log's second line"
  e2e_keys Enter
  e2e_wait_for 'Choose a function'
  e2e_wait_for '19 Walt Lowell +NE +Q'
  e2e_keys Escape
  e2e_wait_for 'Warning - any changes will not be saved! Ok\?'
  e2e_type Y
  e2e_keys Enter
  e2e_wait_for 'Enter team number, or leave blank'
  e2e_keys Escape
  e2e_wait_for 'Quorvin Main Menu'
}

e2e_start "$E2E_LEAGUE"
e2e_run "'$E2E_BIN/QRV'"
e2e_wait_for 'Quorvin Main Menu'

# The warning, by default.
add_walt_lowell
e2e_wait_for "$warning"
e2e_keys Enter
log_and_discard

# League Options: every field kept up to the duplicate message's, set to Y.
e2e_open_item u QRVUTL 1
for prompt in 'Enter the name of your league' 'Enter number of teams' 'if using divisions' \
  'name of this division' 'name of this division' '\[1\]=Basic,  \[2\]=Performance' \
  '\[1\]=Basic,  \[3\]=Distance' '\[1\]=Sudden Death' '\[N\]=None,  \[B\]=Tarvel' \
  '\[1\]=Win/Loss record'; do
  e2e_wait_for "$prompt"
  e2e_keys Enter
done
e2e_wait_for '\[Y\] to suppress duplicate player message'
e2e_type Y
e2e_keys Enter
e2e_wait_for "\[1\]=don't include"
e2e_wait_for 'Suppress duplicate player message\? +Y'
e2e_keys F10
e2e_wait_for 'League options have been updated\.  \[ENTER\]'
e2e_keys Enter
e2e_wait_for 'to highlight selection'
e2e_keys Escape
e2e_wait_for 'Back from Utilities \(QRVUTL\)'

# The same addition: straight on to the log entry, no warning.
add_walt_lowell
e2e_wait_for 'The amount of this change for the log'
e2e_expect_not 'Warning - this player'
log_and_discard

e2e_keys Escape
e2e_wait_for_prompt
echo "PASS"
