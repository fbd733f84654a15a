#!/usr/bin/env bash
# Work is never lost: in the terminal console, a sheet with unsaved changes
# is killed with kill -9 once its recovery copy is on disk; the next start
# offers it back and "s" brings the sheet back as it was.
# Usage: recovery_test.sh PATH/TO/celunova
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../program_state.sh
. "$here/../program_state.sh"
work=$(mktemp -d)
export LC_ALL=C.UTF-8
socket="$work/tmux.sock"
cleanup() {
  tmux -S "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

printf '[CELUNOVA]\r\nDIRCELUNOVA=/nonexistent\r\n' >"$work/Audira.ini"
session=0
start() {
  session=$((session + 1))
  pane="s$session"
  transcript="$work/$pane.txt"
  rm -f "$work/pid"
  tmux -S "$socket" -f /dev/null new-session -d -s "$pane" -x 100 -y 30 \
    "echo \$\$ >$work/pid; exec env TERM=tmux-256color HOME=$work XDG_CONFIG_HOME=$work/config \
     $program --console terminal --settings $work/Audira.ini --transcript $transcript 2>$work/$pane.err"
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
copies() { compgen -G "$work/celunova-recuperacao-*.pla" >/dev/null; }
copy_of() { test -f "$work/celunova-recuperacao-$1.pla"; }
gone() { ! kill -0 "$1" 2>/dev/null || grep -q "^State:.*Z" "/proc/$1/status" 2>/dev/null; }

start
expect_said "speak Editando - F9 opções gerais, Ctrl+F12 guia" "the start"
copies && { echo "FAIL: a copy before any change"; exit 1; }
tmux -S "$socket" send-keys -t "$pane" 5 Enter Right
expect_screen "^   1         5" "the entry"
# The copy comes within a few seconds of the change, with no key pressed.
wait_until 60 "the recovery copy" copy_of "$pid" || { ls -la "$work"; exit 1; }
first=$pid
kill -9 "$first"
wait_until 60 "the program to die" gone "$first" || exit 1

start
expect_said "speak Recuperar a planilha não gravada?" "the offer"
tmux -S "$socket" send-keys -t "$pane" s
expect_said "speak Planilha recuperada" "the sheet taken back"
expect_screen "^   1         5" "the value back"
# The cursor came back where it was (B1), and the sheet is still unsaved.
tmux -S "$socket" send-keys -t "$pane" C-o
expect_said "speak alterações não gravadas" "where am I after recovering"
expect_screen "Planilha sem nome, célula B1" "where am I on the status row"
# Now kept by this program's own copy, the old one gone.
wait_until 60 "the new program's copy" copy_of "$pid" || { ls -la "$work"; exit 1; }
copy_of "$first" && { echo "FAIL: the old copy stayed"; exit 1; }
echo "recovery after kill -9: ok"
