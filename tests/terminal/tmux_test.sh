#!/usr/bin/env bash
# The terminal console under tmux: the start screen appears, and keys typed in
# the terminal move the cursor as in the window.
set -euo pipefail
program=$1
work=$(mktemp -d)
session="celunova-test-$$"
socket="$work/tmux.sock"
cleanup() {
  tmux -S "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

printf '[CELUNOVA]\r\nDIRCELUNOVA=/nonexistent\r\n' > "$work/Audira.ini"
tmux -S "$socket" -f /dev/null new-session -d -s "$session" -x 100 -y 30 \
  "env TERM=tmux-256color HOME=$work $program --console terminal --settings $work/Audira.ini --transcript $work/t.txt; sleep 5"

wait_for() {  # text, what
  for _ in $(seq 1 100); do
    if tmux -S "$socket" capture-pane -p -t "$session" | grep -q -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "FAIL: $2"
  tmux -S "$socket" capture-pane -p -t "$session"
  exit 1
}

wait_for "Planilha eletronica ZEL - versao 1.1" "start screen title"
wait_for "Editando - F9 op" "status line"
tmux -S "$socket" send-keys -t "$session" Right Down
wait_for "B2" "cursor moved to B2"
tmux -S "$socket" send-keys -t "$session" C-Right
sleep 0.3
tmux -S "$socket" send-keys -t "$session" Home
wait_for "A2" "Home went to column A"
grep -q '^speak dois$' "$work/t.txt" || { echo "FAIL: transcript"; cat "$work/t.txt"; exit 1; }
echo "terminal console: ok"
