#!/usr/bin/env bash
# The window's close button with unsaved work: the program asks as the finish
# menu does; D goes on, a close on a saved sheet ends at once; A abandons.
# Usage: window_close.sh PATH/TO/celunova PATH/TO/close_window
set -euo pipefail
program=$1
close_window=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
. "$here/xvfb_session.sh"

printf '[CELUNOVA]\r\nDIRCELUNOVA=/nonexistent/som\r\n' >"$work/Audira.ini"
transcript="$work/window.txt"
HOME=$work "$program" --console window --settings "$work/Audira.ini" --transcript "$transcript" \
  >"$work/window.log" 2>&1 &
app_pid=$!
said_count() {
  local n
  n=$(grep -cx -- "$1" "$transcript" 2>/dev/null) || true
  echo "${n:-0}"
}
said_times() {  # count line
  [ "$(said_count "$2")" -ge "$1" ] && waits_for_key "$app_pid"
}
expect_said() {  # count line what
  wait_until 60 "$3" said_times "$1" "$2" || { cat "$transcript" "$work/window.log"; exit 1; }
}
question="speak Qual a opção para finalizar ? "
expect_said 1 "speak Editando - F9 opções gerais, Ctrl+F12 guia" "the start"
wid=$(xdotool search --sync --classname celunova | head -1)
xdotool windowfocus --sync "$wid"
xdotool type 5
xdotool key Return
expect_said 1 "speak Ok" "the entry"
"$close_window" "$wid"
expect_said 1 "$question" "the question at the close"
xdotool key d
expect_said 1 "speak Desistiu" "going on"
kill -0 "$app_pid" || fail "the program ended at D"
"$close_window" "$wid"
expect_said 2 "$question" "the question again"
xdotool key a
wait_until 60 "the end after A" eval '! kill -0 "$app_pid" 2>/dev/null' || fail "A did not end"
wait "$app_pid" || fail "the program ended with status $?"
app_pid=""
said_count "speak Fim da planilha" | grep -qx 1 || fail "no Fim da planilha"
compgen -G "$work/celunova-recuperacao-*" >/dev/null && fail "a copy stayed after A"
[ "$failures" -eq 0 ] || { cat "$transcript"; exit 1; }
echo "window close: ok"
