#!/usr/bin/env bash
# The terminal console under tmux: the start screen appears, keys typed in
# the terminal move the cursor as in the window, accented keys arrive under
# any locale, a terminal too small for the screen is told, and so is a
# braille keyboard or magnifier set for the window.
# Usage: tmux_test.sh PATH/TO/celunova
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../program_state.sh
. "$here/../program_state.sh"
# shellcheck source=tmux_session.sh
. "$here/tmux_session.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

start 100 30
expect_screen "Planilha eletronica ZEL - versao 1.1" "start screen title"
expect_screen "Editando - F9 op" "status line"
tmux -S "$socket" send-keys -t "$pane" Right Down
expect_screen "B2" "cursor moved to B2"
expect_said "speak dois" "the row spoken"
# Ctrl+Right does nothing on the sheet; Home after it goes to column A.
tmux -S "$socket" send-keys -t "$pane" C-Right Home
expect_screen "A2" "Home went to column A"

# Under a locale that is not UTF-8 the terminal still sends UTF-8.
for locale in C POSIX; do
  start 100 30 LANG=$locale LC_ALL=$locale
  expect_screen "Editando - F9 op" "status line under LC_ALL=$locale"
  tmux -S "$socket" send-keys -t "$pane" "ç"
  expect_said "wav _231.wav" "ç spoken under LC_ALL=$locale"
  tmux -S "$socket" send-keys -t "$pane" Enter
  expect_screen "^   1ç$" "ç stored in A1 under LC_ALL=$locale"
done

# Too small a terminal: a notice on its last row, spoken, and on stderr; it
# goes once the terminal is large enough.
start 60 20
notice="Terminal de 60 x 20: o Celunova precisa de 80 x 25"
expect_screen "^$notice" "the size notice"
expect_said "speak Terminal menor que 80 colunas por 25 linhas: a tela aparece cortada" \
  "the size message"
grep -q "celunova: $notice; a tela aparece cortada" "$errors" || fail "stderr: $(cat "$errors")"
tmux -S "$socket" resize-window -t "$pane" -x 100 -y 30
expect_screen "Editando - F9 op" "the whole screen after growing"
shows "$notice" && fail "the notice stayed"

# The braille keyboard and the magnifier need the window: said once at start;
# letters still type.
printf '[CELUNOVA]\r\nDIRCELUNOVA=/nonexistent\r\n[BRAILLE]\r\nMODO=1\r\n[BAIXAVISAO]\r\nAMPLIACAO=4\r\n' \
  >"$work/Audira.ini"
start 100 30
expect_said "speak Teclado braille só funciona na janela; no terminal ele fica desligado" \
  "the braille keyboard notice"
expect_said "speak Ampliação só funciona na janela; no terminal, amplie o próprio terminal" \
  "the magnifier notice"
tmux -S "$socket" send-keys -t "$pane" "fd" Enter
expect_screen "^   1fd" "letters typed with braille mode set"
[ "$(grep -c "Teclado braille" "$transcript")" -eq 1 ] || fail "braille notice not said once"

[ "$failures" -eq 0 ] || exit 1
echo "terminal console: ok"
