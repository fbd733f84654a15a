#!/usr/bin/env bash
# Ctrl+F12 in the sheet opens the guide built beside the program with the
# program that opens web pages (PROG.HTM; "true" here, so nothing appears),
# and says so; a program without its guide says that instead.
# Usage: guide_key_test.sh PATH/TO/celunova
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/celunova-guide.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "guide_key_test: $*"; exit 1; }

printf '[AUDIRA]\r\nPROG.HTM=true\r\n' >"$work/Audira.ini"
printf '<C-F12>' >"$work/guide.keys"
run() {  # PROGRAM TRANSCRIPT
  (cd "$work" && HOME=$work LC_MESSAGES=C "$1" --keys guide.keys --settings Audira.ini \
    --transcript "$2")
}

guide=$(cd "$(dirname "$program")" && pwd)/share/celunova/guia/index.html
[ -f "$guide" ] || fail "no guide built at $guide"
run "$program" "$work/with.txt"
grep -qx "wav PLGUIA.wav" "$work/with.txt" || fail "Ctrl+F12 did not say it opens the guide"
grep -qx "open true $guide" "$work/with.txt" ||
  fail "Ctrl+F12 did not open $guide: $(grep '^open' "$work/with.txt" || echo nothing opened)"

# A copy of the program with its sounds but without its guide.
sounds=$(dirname "$program")/share/celunova
mkdir -p "$work/copy/share/celunova"
for folder in "$sounds"/*/; do
  [ "$(basename "$folder")" = guia ] || ln -s "$folder" "$work/copy/share/celunova/"
done
cp "$program" "$work/copy/celunova"
run "$work/copy/celunova" "$work/without.txt"
grep -qx "wav PLSEMGUI.wav" "$work/without.txt" ||
  fail "a missing guide was not reported: $(tail -3 "$work/without.txt")"
if grep -q "^open" "$work/without.txt"; then fail "a missing guide was opened"; fi
