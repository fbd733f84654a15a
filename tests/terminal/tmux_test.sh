#!/usr/bin/env bash
# The terminal console under tmux: the start screen appears, keys typed in
# the terminal move the cursor as in the window.
# Usage: tmux_test.sh PATH/TO/celunova
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../program_state.sh
. "$here/../program_state.sh"
work=$(mktemp -d)
socket="$work/tmux.sock"
cleanup() {
  tmux -S "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

printf '[CELUNOVA]\r\nDIRCELUNOVA=/nonexistent\r\n' >"$work/Audira.ini"
session=0
# Starts the program in a new tmux session of the given size, with extra
# environment assignments; sets pane, pid and the files of this session.
start() {  # columns rows [NAME=VALUE...]
  local columns=$1 rows=$2
  shift 2
  session=$((session + 1))
  pane="s$session"
  transcript="$work/$pane.txt"
  errors="$work/$pane.err"
  rm -f "$work/pid"
  cp "$work/Audira.ini" "$work/$pane.ini"
  tmux -S "$socket" -f /dev/null new-session -d -s "$pane" -x "$columns" -y "$rows" \
    "echo \$\$ >$work/pid; exec env TERM=tmux-256color HOME=$work $* $program --console terminal \
     --settings $work/$pane.ini --transcript $transcript 2>$errors"
  tmux -S "$socket" set-option -t "$pane" remain-on-exit on >/dev/null
  wait_until 60 "the program to start" test -s "$work/pid" || exit 1
  pid=$(cat "$work/pid")
}
screen() { tmux -S "$socket" capture-pane -p -t "$pane"; }
shows() { screen | grep -q -- "$1"; }
said() { grep -qx -- "$1" "$transcript" 2>/dev/null; }
expect_screen() {  # text what
  wait_until 60 "$2" shows "$1" || { screen; exit 1; }
}
expect_said() {  # line what
  wait_until 60 "$2" said "$1" || { cat "$transcript"; exit 1; }
}

start 100 30
expect_screen "Planilha eletronica ZEL - versao 1.1" "start screen title"
expect_screen "Editando - F9 op" "status line"
tmux -S "$socket" send-keys -t "$pane" Right Down
expect_screen "B2" "cursor moved to B2"
expect_said "speak dois" "the row spoken"
# Ctrl+Right does nothing on the sheet; Home after it goes to column A.
tmux -S "$socket" send-keys -t "$pane" C-Right Home
expect_screen "A2" "Home went to column A"

[ "$failures" -eq 0 ] || exit 1
echo "terminal console: ok"
