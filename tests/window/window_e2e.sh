#!/usr/bin/env bash
# The same keys through the desktop window and through a key script must give
# the same transcript and the same final screen: xdotool types them into the
# real program under Xvfb, the script backend reads them from a file.
# Usage: window_e2e.sh PATH/TO/celunova
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
. "$here/xvfb_session.sh"

# Each key twice: in key-script notation and as xdotool names it.
pairs=(
  "<Right>:Right" "<Down>:Down" "<F4>:F4" "<C-F5>:ctrl+F5" "<F1>:F1" "<S-Ins>:shift+Insert"
  "<C-Ins>:ctrl+Insert" "<A-C-a>:ctrl+alt+a" "<C-PgDn>:ctrl+Next" "<C-k>:ctrl+k" "<Tab>:Tab"
  "<BS>:BackSpace" "<C-BS>:ctrl+BackSpace" "<C-Enter>:ctrl+Return" "<A-Right>:alt+Right"
  "<C-F8>:ctrl+F8" "<C-F1>:ctrl+F1" "<Home>:Home" "<End>:End" "<PgDn>:Next" "<Space>:space"
  "<C-x>:ctrl+x" "<Del>:Delete" "<F4>:F4" "<C-PgUp>:ctrl+Prior" "<Enter>:Return" "<Esc>:Escape"
)
printf '[CELUNOVA]\r\nDIRCELUNOVA=/nonexistent/som\r\n[VIDEO]\r\nLARGURALETRA=12\r\nALTURALETRA=24\r\nCANTOTELA=SS\r\n' \
  >"$work/Audira.ini"
keys=""
for p in "${pairs[@]}"; do keys="$keys${p%%:*}"; done
keys="$keys\xc3\xa7<MouseLeft><WheelDown><WheelUp><MouseRight>"
printf '%b\n' "$keys" >"$work/keys.keys"
common=(--settings "$work/Audira.ini" --now 2026-03-01T10:30:00)

HOME=$work "$program" --console script --keys "$work/keys.keys" "${common[@]}" \
  --transcript "$work/script.txt" --screen-out "$work/script-screen.txt"

HOME=$work "$program" --console window "${common[@]}" \
  --transcript "$work/window.txt" --screen-out "$work/window-screen.txt" >"$work/window.log" 2>&1 &
app_pid=$!
wid=$(xdotool search --sync --classname celunova | head -1)
xdotool windowfocus --sync "$wid"
sleep 0.3
# One key at a time, as a listener types (a tone discards the keys queued
# behind it): the next key goes once the program has used no processor time
# for a while, that is, waits for a key again.
cpu_time() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
wait_idle() {
  local before after quiet=0
  for _ in $(seq 200); do
    before=$(cpu_time)
    sleep 0.05
    after=$(cpu_time)
    if [ "$before" = "$after" ]; then
      quiet=$((quiet + 1))
      [ "$quiet" -ge 3 ] && return 0
    else
      quiet=0
    fi
  done
}
wait_idle
for p in "${pairs[@]}"; do
  xdotool key "${p#*:}"
  wait_idle
done
# On the Brazilian layout ç has a key of its own, so xdotool need not lend a
# spare keycode for a moment (a busy program may look it up after it is given
# back); the layout changes only while the program waits.
setxkbmap -model abnt2 -layout br
wait_idle
xdotool key ccedilla
wait_idle
setxkbmap -layout us
xdotool mousemove --window "$wid" 100 100
for button in 1 5 4 3; do
  xdotool click "$button"
  wait_idle
done
xdotool key ctrl+Pause
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app_pid" 2>/dev/null && fail "Ctrl+Break did not end the program"
wait "$app_pid" || fail "the program ended with status $?"
app_pid=""

diff -u "$work/script.txt" "$work/window.txt" || fail "the transcripts differ"
diff -u "$work/script-screen.txt" "$work/window-screen.txt" || fail "the final screens differ"
[ "$(wc -l <"$work/window.txt")" -gt 20 ] || fail "too short a transcript"
if [ "$failures" -ne 0 ]; then
  cat "$work/window.log"
  exit 1
fi
echo "window and script: same transcript ($(wc -l <"$work/window.txt") lines) and screen"
