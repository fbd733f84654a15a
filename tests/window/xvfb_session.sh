# Sourced by the window tests: checks the tools, starts a private Xvfb (the
# server picks a free display) and removes everything on exit. Defines fail,
# failures and work; the program started in $app_pid is ended on exit too.
for tool in Xvfb xdpyinfo xprop xdotool xclip xlogo setxkbmap import convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done

# shellcheck source=../program_state.sh
. "$(dirname "${BASH_SOURCE[0]}")/../program_state.sh"

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The server picks a free display number and writes it on fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_until 60 "Xvfb" test -s "$work/display" || { cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
wait_until 60 "Xvfb to answer" eval 'xdpyinfo >/dev/null 2>&1' || { cat "$work/xvfb.log"; exit 1; }
setxkbmap -layout us

# The first viewable window that xdotool finds with these search options, in
# $found. A window still being created is not viewable yet; asking about it
# then gives BadWindow.
window_found() {  # xdotool-search-options...
  found=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -1)
  [ -n "$found" ]
}
wait_for_window() {  # xdotool-search-options...
  wait_until 60 "a window ($*)" window_found "$@"
}
# Gives the window the keyboard focus and waits until the server says it has
# it; asking again on every try, as a window mapped a moment late refuses it.
focused() {  # window
  xdotool windowfocus "$1" 2>/dev/null
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}
focus_window() {  # window
  wait_until 60 "the focus on window $1" focused "$1"
}

# The colour of one pixel of a screenshot as "r,g,b".
pixel() {
  convert "$work/$1.png" -format "%[fx:int(255*p{$2,$3}.r+.5)],%[fx:int(255*p{$2,$3}.g+.5)],%[fx:int(255*p{$2,$3}.b+.5)]" info:
}
# How many pixels of a rectangle have exactly this colour.
count_colour() {  # shot x y w h r,g,b
  convert "$work/$1.png" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
    grep -c "srgb($6)\|($6)" || true
}

# Gives the keysym a key of its own that the layout leaves empty, until the
# layout changes. xdotool would otherwise type a keysym missing from the
# layout by remapping a key for a moment, and a busy program reads the key
# after the mapping is gone.
bind_spare_key() {  # keysym
  xkbcomp -xkb "$DISPLAY" "$work/keymap.xkb" 2>/dev/null
  sed -i "/^xkb_symbols/a key <I253> { [ $1 ] };" "$work/keymap.xkb"
  xkbcomp -w 0 "$work/keymap.xkb" "$DISPLAY" 2>/dev/null
}
