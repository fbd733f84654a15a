#!/usr/bin/env bash
# The terminal console under tmux: the start screen appears, keys typed in
# the terminal move the cursor as in the window, accented keys arrive under
# any locale, and a terminal too small for the screen is told.
# Usage: tmux_test.sh PATH/TO/celunova
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../program_state.sh
. "$here/../program_state.sh"
work=$(mktemp -d)
# tmux itself reads and writes UTF-8; the program gets its own locale below.
export LC_ALL=C.UTF-8
socket="$work/tmux.sock"
pids=()
# Closing the terminals ends the programs, which keep their unsaved work in
# the folder first: it is removed once they are gone.
cleanup() {
  tmux -S "$socket" kill-server 2>/dev/null || true
  for p in "${pids[@]}"; do wait_until 60 "program $p to end" ended "$p" || true; done
  rm -rf "$work"
}
ended() { ! kill -0 "$1" 2>/dev/null || grep -q "^State:.*Z" "/proc/$1/status" 2>/dev/null; }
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
  pids+=("$pid")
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

# Under a locale that is not UTF-8 the terminal still sends UTF-8.
for locale in C POSIX; do
  start 100 30 LANG=$locale LC_ALL=$locale
  expect_screen "Editando - F9 op" "status line under LC_ALL=$locale"
  tmux -S "$socket" send-keys -t "$pane" "ç"
  expect_said "wav _231.wav" "ç spoken under LC_ALL=$locale"
  tmux -S "$socket" send-keys -t "$pane" Enter
  expect_screen "^   1ç$" "ç stored in A1 under LC_ALL=$locale"
done

# Too small a terminal: a notice on its last row, spoken, and on stderr; it
# goes once the terminal is large enough.
start 60 20
notice="Terminal de 60 x 20: o Celunova precisa de 80 x 25"
expect_screen "^$notice" "the size notice"
expect_said "speak Terminal menor que 80 colunas por 25 linhas: a tela aparece cortada" \
  "the size message"
grep -q "celunova: $notice; a tela aparece cortada" "$errors" || fail "stderr: $(cat "$errors")"
tmux -S "$socket" resize-window -t "$pane" -x 100 -y 30
expect_screen "Editando - F9 op" "the whole screen after growing"
shows "$notice" && fail "the notice stayed"

[ "$failures" -eq 0 ] || exit 1
echo "terminal console: ok"
