#!/usr/bin/env bash
# The braille line on a braille display through a real brltty: the program
# runs in its window under Xvfb with brltty's virtual display of 80 cells, and
# after each key (a cursor move, an edit, a menu) the display shows the row
# the program sent last. brltty going away mid-session costs nothing: the
# keys keep working, and a brltty that comes back shows the row again.
# Usage: brltty_window.sh PATH/TO/celunova
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v brltty >/dev/null || { echo "SKIP: brltty is not installed"; exit 77; }
# shellcheck source=../window/xvfb_session.sh
. "$here/../window/xvfb_session.sh"

# A BrlAPI socket number of our own: parallel runs never meet.
number=$((100 + $$ % 800))
while [ -e "/var/lib/BrlAPI/$number" ]; do number=$((number + 1)); done
brl_pid=""
display_pid=""
stop_brltty() {
  [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null || true
  if [ -n "$brl_pid" ]; then
    kill "$brl_pid" 2>/dev/null || true
    wait_until 10 "brltty to end" eval '! kill -0 "$brl_pid" 2>/dev/null' || kill -9 "$brl_pid"
  fi
  brl_pid=""
  display_pid=""
}
trap 'stop_brltty; cleanup' EXIT
start_brltty() {
  mkdir -p "$work/brl"
  rm -f "$work/brl/vr.sock"
  brltty -n -e -q -f /dev/null -b vr -d "server:$work/brl/vr.sock" -x no \
    -A "auth=none,host=:$number" -W "$work/brl" 2>>"$work/brltty.log" &
  brl_pid=$!
  wait_until 30 "brltty's display" test -S "$work/brl/vr.sock" || { cat "$work/brltty.log"; exit 1; }
  python3 "$here/virtual_display.py" "$work/brl/vr.sock" 80 "$work/shown.txt" &
  display_pid=$!
  wait_until 30 "brltty's BrlAPI server" brlapi_answers || exit 1
}
# BrlAPI's server speaks first: its version, once it serves clients.
brlapi_answers() {
  python3 -c 'import socket, select, sys
s = socket.socket(socket.AF_UNIX)
s.connect(sys.argv[1])
sys.exit(0 if select.select([s], [], [], 1)[0] and s.recv(16) else 1)' "/var/lib/BrlAPI/$number" 2>/dev/null
}

printf '[CELUNOVA]\r\nDIRCELUNOVA=/nonexistent/som\r\n[VIDEO]\r\nLARGURALETRA=12\r\nALTURALETRA=24\r\nCANTOTELA=SS\r\n' \
  >"$work/Audira.ini"
start_brltty
BRLAPI_HOST=":$number" BRLAPI_AUTH=none HOME=$work "$program" --console window \
  --settings "$work/Audira.ini" --transcript "$work/said.txt" >"$work/window.log" 2>&1 &
app_pid=$!

sent_row() { grep '^braille ' "$work/said.txt" | tail -1 | sed 's/^braille //; s/ *$//' || true; }
shown_row() { tail -1 "$work/shown.txt" 2>/dev/null | sed 's/ *$//'; }
# The program waits for a key and the display shows the row it sent last.
display_follows() {
  waits_for_key "$app_pid" && grep -q '^braille ' "$work/said.txt" &&
    [ "$(shown_row)" = "$(sent_row)" ]
}
expect_shown() {  # what
  wait_until 60 "$1 on the display" display_follows || {
    echo "sent:  '$(sent_row)'"
    echo "shown: '$(shown_row)'"
    cat "$work/window.log"
    exit 1
  }
}
expect_shown "the start screen"
wid=$(xdotool search --sync --classname celunova | head -1)
xdotool windowfocus --sync "$wid"
for key in Right Down 5 Return F9 Escape Left; do
  xdotool key "$key"
  expect_shown "the row after $key"
done
grep -q "Editando" "$work/shown.txt" || fail "the display never showed the status row"
grep -q "^   2 *5" "$work/shown.txt" || fail "the display never showed the edited row"

# brltty goes away: the keys still work, the program says what it says.
stop_brltty
said_before=$(line_count "$work/said.txt")
xdotool key Right
wait_until 60 "the answer without brltty" eval \
  '[ "$(line_count "$work/said.txt")" -gt "$said_before" ] && waits_for_key "$app_pid"' ||
  fail "no answer once brltty was gone"
# It comes back: the next row shows again.
start_brltty
xdotool key Left
expect_shown "the row once brltty is back"

kill -0 "$app_pid" || fail "the program ended"
[ "$failures" -eq 0 ] || { cat "$work/window.log"; exit 1; }
echo "braille display: it showed the row the program sent after each key ($(wc -l <"$work/shown.txt") rows in all)"
