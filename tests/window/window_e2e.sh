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
script_keys=()
for p in "${pairs[@]}"; do script_keys+=("${p%%:*}"); done
script_keys+=("ç" "<MouseLeft>" "<WheelDown>" "<WheelUp>" "<MouseRight>")
common=(--now 2026-03-01T10:30:00)
# Each run with a settings file of its own: the program writes missing keys back.
run_script() {  # name
  cp "$work/Audira.ini" "$work/$1.ini"
  HOME=$work timeout 120 "$program" --console script --keys "$work/$1.keys" --settings "$work/$1.ini" \
    "${common[@]}" --transcript "$work/$1.txt" --screen-out "$work/$1-screen.txt"
}
printf '%s' "${script_keys[@]}" >"$work/script.keys"
run_script script
# How long the transcript is once the program has answered the first n keys
# (spoken_after[n]): the script backend tells, one run for each prefix.
prefix_runs=()
for n in $(seq 0 ${#script_keys[@]}); do
  printf '%s' "${script_keys[@]:0:n}" >"$work/prefix$n.keys"
  run_script "prefix$n" &
  prefix_runs+=($!)
done
wait "${prefix_runs[@]}"
spoken_after=()
for n in $(seq 0 ${#script_keys[@]}); do spoken_after+=("$(line_count "$work/prefix$n.txt")"); done

HOME=$work "$program" --console window --settings "$work/Audira.ini" "${common[@]}" \
  --transcript "$work/window.txt" --screen-out "$work/window-screen.txt" >"$work/window.log" 2>&1 &
app_pid=$!
sent=0
# One key at a time, as a listener types (a tone discards the keys queued
# behind it): the next key goes once the program has said all it says for
# this one and waits for a key again.
answered() {
  [ "$(line_count "$work/window.txt")" -ge "${spoken_after[$sent]}" ] && waits_for_key "$app_pid"
}
wait_for_answer() {
  local key=start
  [ "$sent" -eq 0 ] || key=${script_keys[sent - 1]}
  wait_until 60 "the answer to $key" answered || { cat "$work/window.log"; exit 1; }
}
next_key() {  # the xdotool command's arguments
  wait_for_answer
  xdotool "$@"
  sent=$((sent + 1))
}
wait_for_answer
wait_for_window --classname celunova || exit 1
wid=$found
focus_window "$wid" || exit 1
for p in "${pairs[@]}"; do next_key key "${p#*:}"; done
# A key of its own for ç: xdotool types a letter missing from the layout by
# remapping a key for a moment, which a busy program reads after the mapping
# is gone.
bind_spare_key ccedilla
next_key key ccedilla
xdotool mousemove --window "$wid" 100 100
for button in 1 5 4 3; do next_key click "$button"; done
wait_for_answer
xdotool key ctrl+Pause
wait_until 60 "the end after Ctrl+Break" eval '! kill -0 "$app_pid" 2>/dev/null' ||
  fail "Ctrl+Break did not end the program"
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
