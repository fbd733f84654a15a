#!/usr/bin/env bash
# A new user's first minutes: the tracked files (as they stand, uncommitted
# changes included) in a fresh folder with no build, `./run` with a key
# script, and the program must speak its opening; then `cmake --install`
# from that build alone gives a program that speaks too.
# Usage: clean_clone_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
if ! git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "SKIP: $source_dir is not a git checkout"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# `git stash create` makes a commit of the working tree without touching it
# (nothing when it is clean): what a commit of it now would hold.
tree=$(git -C "$source_dir" stash create)
mkdir "$work/clone"
git -C "$source_dir" archive --format=tar "${tree:-HEAD}" | tar -x -C "$work/clone"

mkdir "$work/home"
# A word typed, then the finish menu's Abandon: the opening message, the
# built-in voice and a recorded message are all heard.
printf 'casa<Enter><Space><Esc>a' >"$work/keys.keys"
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
run_program() {  # program transcript
  env -u XDG_CONFIG_HOME -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" \
    CMAKE_BUILD_PARALLEL_LEVEL=$jobs "$1" --keys "$work/keys.keys" --transcript "$2" \
    --audio-out "$2.wav" >"$2.log" 2>&1 || { cat "$2.log"; fail "$1 ended with status $?"; }
}
check_speaks() {  # transcript
  grep -qx 'wav PLINIC.wav' "$1" || { cat "$1"; fail "no opening message in $1"; }
  grep -q '^diphone ' "$1" || { cat "$1"; fail "the built-in voice did not speak in $1"; }
  grep -qx 'wav PLFIM.wav' "$1" || { cat "$1"; fail "no recorded message at the end in $1"; }
  # More than a header: a WAV file of the sound heard.
  [ "$(stat -c %s "$1.wav")" -gt 100000 ] || fail "$1.wav is nearly empty"
}

run_program "$work/clone/run" "$work/run.txt"
check_speaks "$work/run.txt"

cmake --install "$work/clone/build/release" --prefix "$work/installed" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install after ./run failed"; }
run_program "$work/installed/bin/celunova" "$work/installed.txt"
check_speaks "$work/installed.txt"
echo "clean clone: ./run and the installed program speak"
