#!/usr/bin/env bash
# The console in a real X window (Xvfb): keys and clicks sent with xdotool must
# arrive as the console's key bytes, the clipboard must travel to and from
# other X clients as UTF-8, and screenshots must show the known cells in their
# palette colours, the caret and the magnified line.
# Usage: window_xvfb.sh PATH/TO/window_probe (WINDOW_SHOTS=DIR keeps the screenshots)
set -euo pipefail
probe=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_session.sh
. "$here/xvfb_session.sh"

cell_w=12
cell_h=24
start_probe() {  # settings text
  printf '%b' "$1" >"$work/settings.ini"
  rm -f "$work/keys.txt" "$work/ready.txt" "$work/screen.txt"
  "$probe" --settings "$work/settings.ini" --keys-out "$work/keys.txt" \
    --ready "$work/ready.txt" --screen-out "$work/screen.txt" >"$work/probe.log" 2>&1 &
  app_pid=$!
  # Drawn and waiting for a key, then focused: the caret shows the focus arrived.
  wait_until 60 "the window" probe_ready || { cat "$work/probe.log"; exit 1; }
  read -r cell_w_now cell_h_now _ <"$work/ready.txt"
  wait_for_window --classname window_probe || exit 1
  wid=$found
  focus_window "$wid" || exit 1
  wait_until 60 "the caret" caret_at 1 20 || exit 1
}
probe_ready() { [ -s "$work/ready.txt" ] && waits_for_key "$app_pid"; }
stop_probe() {  # Ctrl+Break ends the program
  xdotool key ctrl+Pause
  wait_until 60 "the end after Ctrl+Break" eval '! kill -0 "$app_pid" 2>/dev/null' ||
    fail "Ctrl+Break did not end the program"
  wait "$app_pid" || true
  app_pid=""
}
shot() { import -window "$wid" "$work/$1.png"; }
# The underline caret, in the white of the cell's text, at a 1-based cell.
caret_at() {  # col row
  shot caret
  local n
  n=$(count_colour caret $((($1 - 1) * cell_w_now)) $((($2 - 1) * cell_h_now)) "$cell_w_now" \
    "$cell_h_now" 255,255,255)
  [ "$n" -ge $((2 * cell_w_now)) ]
}
# Waits until the program has read as many key bytes as $expected holds.
keys_read() { [ "$(line_count "$work/keys.txt")" -ge "$(echo "$expected" | wc -w)" ] && waits_for_key "$app_pid"; }
wait_for_keys() {  # what
  wait_until 60 "$1" keys_read || exit 1
}
palette=(0,0,0 0,0,255 0,255,0 0,255,255 255,0,0 142,0,142 68,34,34 192,192,192
  40,40,40 128,128,255 128,255,128 128,255,255 255,128,128 255,128,255 255,255,0 255,255,255)

# --- Default size: without LARGURALETRA and ALTURALETRA the cells fill the
# work area, 1280 x 1024 here: 1280 / 1024 x 13 = 16 wide, 1024 / 734 x 28 = 39 high.
start_probe ""
read -r got_w got_h _ <"$work/ready.txt"
[ "$got_w $got_h" = "16 39" ] || fail "default cell size $got_w x $got_h"
# CANTOTELA missing: the window asks the window manager to be maximised.
xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ || fail "not maximised"
stop_probe

# --- Keys, clipboard, colours -------------------------------------------------
start_probe "[VIDEO]\r\nLARGURALETRA=$cell_w\r\nALTURALETRA=$cell_h\r\nCANTOTELA=SS\r\n"
read -r got_w got_h font <"$work/ready.txt"
[ "$got_w $got_h" = "$cell_w $cell_h" ] || fail "cell size $got_w x $got_h"
echo "font: $font"
xprop -id "$wid" _NET_WM_STATE | grep -q MAXIMIZED && fail "maximised with CANTOTELA=SS"
# The start-up title is the program's path.
xprop -id "$wid" _NET_WM_NAME | grep -q "tests/window/window_probe\"$" || fail "title: $(xprop -id "$wid" _NET_WM_NAME)"
geometry=$(xdotool getwindowgeometry "$wid" | grep Geometry | awk '{print $2}')
[ "$geometry" = "$((80 * cell_w))x$((25 * cell_h))" ] || fail "window size $geometry"

shot colours
for c in $(seq 0 15); do
  got=$(pixel colours $((2 * c * cell_w + cell_w)) $((cell_h / 2)))
  [ "$got" = "${palette[$c]}" ] || fail "background colour $c: $got, wanted ${palette[$c]}"
  if [ "$c" -ne 0 ]; then
    n=$(count_colour colours $((2 * c * cell_w)) "$cell_h" $((2 * cell_w)) "$cell_h" "${palette[$c]}")
    [ "$n" -gt 10 ] || fail "foreground colour $c: only $n pixels of ${palette[$c]} in MM"
  fi
done
# The underline caret under the cursor (column 1, row 20) while readKey waits.
n=$(count_colour colours 0 $((19 * cell_h)) "$cell_w" "$cell_h" 255,255,255)
[ "$n" -ge $((2 * cell_w)) ] || fail "caret: $n white pixels in the cursor cell"

printf 'ol\xc3\xa1 \xe2\x82\xac' | xclip -selection clipboard -i
bind_spare_key ccedilla
keys=(F1 ctrl+F5 shift+F3 ctrl+F12 ctrl+F8 shift+Insert ctrl+Insert ctrl+Up Page_Down ctrl+Prior
  KP_Home ctrl+alt+a ctrl+alt+z ctrl+alt+1 ctrl+alt+0 alt+a alt+Left alt+Right ctrl+Return
  ctrl+BackSpace ctrl+b Return Escape Tab F10)
expected="0 59 0 98 0 61 0 105 0 101 0 254 0 255 0 113 0 81 0 132 0 71 0 30 0 44 0 120 0 129 0 75 0 77 10 127 2 13 27 9"
xdotool key --delay 30 "${keys[@]}"
xdotool key --delay 30 a ccedilla
expected="$expected 97 231"
# The program reads a key with the layout it has when it reads it: each
# layout stays until its keys are read.
wait_for_keys "the keys of the US layout"
setxkbmap -model abnt2 -layout br
xdotool key --delay 30 dead_acute a dead_tilde o ISO_Level3_Shift+q
expected="$expected 225 245 47"
wait_for_keys "the keys of the Brazilian layout"
setxkbmap -layout us
xdotool mousemove --window "$wid" 100 100 click 1 click 3 click 2 click 4 click 5
expected="$expected 13 27 0 67 0 72 0 80"
# The focus comes back while a button is held (pressed on another window):
# the next click is swallowed, the one after gives 13.
xlogo -geometry 80x80+1180+920 >/dev/null 2>&1 &
logo_pid=$!
wait_for_window --class xlogo || exit 1
logo=$found
focus_window "$logo" || exit 1
wait_until 60 "the focus to leave" eval '! caret_at 6 20' || exit 1
xdotool mousemove 1220 960 mousedown 1
focus_window "$wid" || exit 1
wait_until 60 "the focus to come back" caret_at 6 20 || exit 1
xdotool mouseup 1
xdotool mousemove --window "$wid" 100 100 click 1 click 1
expected="$expected 13"
kill "$logo_pid"
# Every byte read before the checks that depend on them.
wait_for_keys "every key"
copied=$(xclip -selection clipboard -o)
[ "$copied" = "cópia da janela" ] || fail "Ctrl+Insert copied '$copied'"
shot typed
# A smaller window shows the whole screen scaled, in its proportions.
xdotool windowsize "$wid" $((40 * cell_w)) $((25 * cell_h))
scaled() { shot resized && [ "$(pixel resized $((3 * cell_w / 2)) $((cell_h / 4)))" = "${palette[1]}" ]; }
wait_until 60 "the half-size repaint" scaled || exit 1
for c in 1 9 14; do
  got=$(pixel resized $(((2 * c * cell_w + cell_w) / 2)) $((cell_h / 4)))
  [ "$got" = "${palette[$c]}" ] || fail "half-size colour $c: $got"
done
[ "$(pixel resized $((40 * cell_w - 2)) $((13 * cell_h)))" = "0,0,0" ] || fail "half-size margin"
stop_probe
got=$(tr '\n' ' ' <"$work/keys.txt" | sed 's/ $//')
[ "$got" = "$expected" ] || fail "key bytes
   got: $got
wanted: $expected"
[ "$(sed -n 23p "$work/screen.txt" | sed 's/ *$//')" = "olá €" ] || fail "paste: $(sed -n 23p "$work/screen.txt")"
[ "$(sed -n 21p "$work/screen.txt" | sed 's/ *$//')" = "açáõ/" ] || fail "typed: $(sed -n 21p "$work/screen.txt")"
[ "$(sed -n 5p "$work/screen.txt" | sed 's/ *$//')" = "Celunova: ação é ü €" ] || fail "row 4: $(sed -n 5p "$work/screen.txt")"

# --- The magnified line -------------------------------------------------------
start_probe "[VIDEO]\r\nLARGURALETRA=$cell_w\r\nALTURALETRA=$cell_h\r\nCANTOTELA=SS\r\n[BAIXAVISAO]\r\nAMPLIACAO=4\r\n"
shot magnified
band_h=$((4 * cell_h))
# "Magnificado" at p = 5: "Mag" yellow, "n" cyan, the rest yellow, on brown, 4 times the cell size.
[ "$(pixel magnified $((80 * cell_w - 1)) $((band_h - 1)))" = "${palette[6]}" ] || fail "magnifier background"
n=$(count_colour magnified 0 0 $((3 * 4 * cell_w)) "$band_h" "${palette[14]}")
[ "$n" -gt 200 ] || fail "magnified text: $n yellow pixels"
n=$(count_colour magnified $((3 * 4 * cell_w)) 0 $((4 * cell_w)) "$band_h" "${palette[3]}")
[ "$n" -gt 100 ] || fail "magnified cursor character: $n cyan pixels"
[ "$(pixel magnified $((2 * cell_w + cell_w)) $((5 * cell_h + 2)))" = "${palette[0]}" ] || fail "below the band"
# F2 makes the probe close the magnifier: the repaint covers the band again.
xdotool key F2
unmagnified() {
  shot unmagnified && [ "$(pixel unmagnified $((2 * cell_w + cell_w)) $((cell_h / 2)))" = "${palette[1]}" ]
}
wait_until 60 "the band to go after closing" unmagnified || fail "the band stayed after closing"
stop_probe

if [ "$failures" -ne 0 ]; then
  cp "$work"/*.png /tmp/ 2>/dev/null || true
  echo "$failures failure(s); screenshots copied to /tmp"
  exit 1
fi
[ -n "${WINDOW_SHOTS:-}" ] && cp "$work"/*.png "$WINDOW_SHOTS"/
echo "window: all checks passed"
