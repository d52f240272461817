#!/usr/bin/env bash
# Drives the real programs in a private tmux server at 80 x 25: start a
# shell in a scratch league folder, type keys, wait for the screen to show a
# text and settle, read the pane.
#
# A story script starts with
#   source "$(dirname "$0")/e2e_lib.sh"
#   e2e_setup "$@"        # BIN_DIR SOURCE_DIR WORK_DIR, as CTest passes them
# and then has E2E_BIN (the programs), E2E_SRC (the source tree) and
# E2E_LEAGUE (an empty league folder under WORK_DIR).

set -u

E2E_SOCKET="qrv-e2e-$$-$RANDOM"
E2E_SESSION="league"
E2E_TIMEOUT="${E2E_TIMEOUT:-20}"
E2E_SKIP=77  # CTest's SKIP_RETURN_CODE for these tests
E2E_PROMPT='^e2e\$'

e2e_tmux() { tmux -L "$E2E_SOCKET" "$@"; }

# e2e_setup BIN_DIR SOURCE_DIR WORK_DIR: checks the tools, empties WORK_DIR
# and makes the league folder in it; the tmux server goes when the script
# ends, however it ends.
e2e_setup() {
  if (($# < 3)); then
    echo "usage: $0 BIN_DIR SOURCE_DIR WORK_DIR" >&2
    exit 2
  fi
  if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed" >&2
    exit "$E2E_SKIP"
  fi
  E2E_BIN="$(cd "$1" && pwd)"
  E2E_SRC="$(cd "$2" && pwd)"
  E2E_WORK="$3"
  rm -rf "$E2E_WORK"
  mkdir -p "$E2E_WORK/league"
  E2E_WORK="$(cd "$E2E_WORK" && pwd)"
  E2E_LEAGUE="$E2E_WORK/league"
  trap e2e_stop EXIT
}

# e2e_need PROGRAM...: skips the story when a program is not built.
e2e_need() {
  local program
  for program in "$@"; do
    if [ ! -x "$E2E_BIN/$program" ]; then
      echo "SKIP: $program is not built" >&2
      exit "$E2E_SKIP"
    fi
  done
}

# e2e_demo_league: the demo league's QRVTEAM.DAT in the league folder.
e2e_demo_league() {
  "$E2E_BIN/make_demo_league" "$E2E_SRC/assets/demo_league.txt" "$E2E_LEAGUE" >/dev/null ||
    e2e_fail "the demo league could not be made"
}

# e2e_start DIR: a plain shell in DIR, ready for commands.
e2e_start() {
  local dir="$1"
  e2e_tmux -f /dev/null new-session -d -x 80 -y 25 -s "$E2E_SESSION" \
    "cd '$dir' && env -i HOME='$dir' PATH='$PATH' LANG=C.UTF-8 TERM=xterm-256color PS1='e2e\$ ' bash --norc --noprofile -i" \
    \; set-option -g status off >/dev/null
  e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25 2>/dev/null || true
  e2e_wait_for "$E2E_PROMPT"
}

e2e_stop() { e2e_tmux kill-server 2>/dev/null || true; }

e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_SESSION"; }
# The screen with its colours as escape sequences.
e2e_screen_colours() { e2e_tmux capture-pane -p -e -t "$E2E_SESSION"; }
# Whether the program in the pane has the alternate screen: 1 or 0.
e2e_alternate_on() { e2e_tmux display-message -p -t "$E2E_SESSION" '#{alternate_on}'; }

# e2e_keys KEY...: tmux key names (Enter, Escape, F1, Down, C-c) or text with -l.
e2e_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }
e2e_type() { e2e_tmux send-keys -t "$E2E_SESSION" -l "$1"; }
e2e_run() { e2e_type "$1"; e2e_keys Enter; }

# e2e_wait_for REGEX: waits until the pane shows REGEX and stops changing.
e2e_wait_for() {
  local pattern="$1" deadline=$((SECONDS + E2E_TIMEOUT)) last="" now
  while ((SECONDS < deadline)); do
    now="$(e2e_screen)"
    if grep -Eq -- "$pattern" <<<"$now" && [[ "$now" == "$last" ]]; then
      return 0
    fi
    last="$now"
    sleep 0.2
  done
  e2e_fail "timed out waiting for: $pattern"
}

# e2e_wait_for_prompt: waits until the shell's prompt is the last line shown,
# with nothing typed after it (the command before it has ended).
e2e_wait_for_prompt() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) last=""
  while ((SECONDS < deadline)); do
    last="$(e2e_screen | grep -v '^[[:space:]]*$' | tail -n 1)"
    [[ "$last" == "e2e\$" || "$last" == "e2e\$ " ]] && return 0
    sleep 0.2
  done
  e2e_fail "timed out waiting for the shell prompt (last line: $last)"
}

# e2e_expect_not REGEX: the current screen must not show REGEX.
e2e_expect_not() {
  if e2e_screen | grep -Eq -- "$1"; then
    e2e_fail "unexpected on screen: $1"
  fi
}

# e2e_expect_file NAME [BYTES]: the league folder holds NAME (of BYTES bytes).
e2e_expect_file() {
  local path="$E2E_LEAGUE/$1"
  [ -f "$path" ] || e2e_fail "no file $1 in the league folder"
  if (($# > 1)); then
    local size
    size="$(stat -c %s "$path")"
    [ "$size" -eq "$2" ] || e2e_fail "$1 has $size bytes, not $2"
  fi
}

e2e_expect_no_file() {
  [ ! -e "$E2E_LEAGUE/$1" ] || e2e_fail "the league folder still holds $1"
}

# e2e_open_item LETTER PROGRAM ITEM: from QRV's menu, starts the utilities
# (u) or the reports (r) at their menu item ITEM.
e2e_open_item() {
  e2e_keys "$1" Enter
  e2e_wait_for "$2 menu item to open"
  e2e_type "$3"
  e2e_keys Enter
}

# e2e_report_to_file ITEM NAME: from QRV's menu, the report of QRVRPT's
# menu item ITEM written to the file NAME of the league folder.
e2e_report_to_file() {
  e2e_open_item r QRVRPT "$1"
  e2e_wait_for 'Output to \[P\]rinter, \[F\]ile, or \[S\]creen:'
  e2e_type F
  e2e_keys Enter
  e2e_type "$2"
  e2e_keys Enter Enter
}

# e2e_import REGEX LETTER: from QRV's menu, the statistics file that the
# import list shows as REGEX, picked by its letter, imported.
e2e_import() {
  e2e_keys i Enter
  e2e_wait_for "$1"
  e2e_keys "$2" Enter
  e2e_wait_for 'Scores have been imported\.  \[ENTER\]'
}

e2e_fail() {
  echo "FAIL: $*" >&2
  echo "---- screen ----" >&2
  e2e_screen >&2 || true
  echo "----------------" >&2
  e2e_stop
  exit 1
}
