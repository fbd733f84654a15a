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
# shellcheck source=tmux_session.sh
. "$here/tmux_session.sh"
copies() { compgen -G "$work/celunova-recuperacao-*.pla" >/dev/null; }
copy_of() { test -f "$work/celunova-recuperacao-$1.pla"; }


start 100 30 XDG_CONFIG_HOME=$work/config
expect_said "speak Editando - F9 opções gerais, Ctrl+F12 guia" "the start"
copies && { echo "FAIL: a copy before any change"; exit 1; }
tmux -S "$socket" send-keys -t "$pane" 5 Enter Right
expect_screen "^   1         5" "the entry"
# The copy comes within a few seconds of the change, with no key pressed.
wait_until 60 "the recovery copy" copy_of "$pid" || { ls -la "$work"; exit 1; }
first=$pid
kill -9 "$first"
wait_until 60 "the program to die" ended "$first" || exit 1

start 100 30 XDG_CONFIG_HOME=$work/config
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

# Closing the terminal at once after a change: the program keeps the change
# in its copy before it ends, though no copy was due yet.
tmux -S "$socket" send-keys -t "$pane" Down 7 Enter
expect_screen "^   2  *7" "the second entry"
second=$pid
tmux -S "$socket" kill-session -t "$pane"
wait_until 60 "the program to end with its terminal" ended "$second" || exit 1
grep -q "^C7" "$work/celunova-recuperacao-$second.pla" || { echo "FAIL: the copy lacks B2"; exit 1; }

# So does SIGTERM (a shutdown); N then refuses the copy and removes it.
start 100 30 XDG_CONFIG_HOME=$work/config
expect_said "speak Recuperar a planilha não gravada?" "the offer after the closed terminal"
tmux -S "$socket" send-keys -t "$pane" s
expect_screen "^   2  *7" "both entries back"
tmux -S "$socket" send-keys -t "$pane" Down 8 Enter
expect_screen "^   3  *8" "the third entry"
third=$pid
kill -TERM "$third"
wait_until 60 "the program to end on SIGTERM" ended "$third" || exit 1
grep -q "^C8" "$work/celunova-recuperacao-$third.pla" || { echo "FAIL: the copy lacks B3"; exit 1; }
start 100 30 XDG_CONFIG_HOME=$work/config
expect_said "speak Recuperar a planilha não gravada?" "the offer after SIGTERM"
tmux -S "$socket" send-keys -t "$pane" n
wait_until 60 "the refused copy to go" eval '! copy_of "$third"' || exit 1
echo "recovery after kill -9, a closed terminal and SIGTERM: ok"
