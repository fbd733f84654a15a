#!/usr/bin/env bash
# Where the program has nothing to show its screen on it must say so and end
# with status 2, never wait unseen and unheard.
# Usage: console_start_test.sh PATH/TO/celunova
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Each case: what it is, the options, the text standard error must hold.
cases=(
  "no display, no terminal||sem janela nem terminal: não há tela gráfica"
  "a window without a display|--console window|não consegui abrir a janela: não há tela gráfica"
  "a terminal without one|--console terminal|--console terminal precisa de um terminal"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r what options wanted <<<"$entry"
  status=0
  # shellcheck disable=SC2086 # the options are words
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u LC_ALL -u LC_MESSAGES LANG=pt_BR.UTF-8 \
    HOME="$work" XDG_CONFIG_HOME="$work" \
    timeout 60 "$program" $options </dev/null >"$work/out" 2>"$work/err" || status=$?
  if [ "$status" -ne 2 ]; then
    echo "FAIL: $what: status $status, not 2"
    failures=$((failures + 1))
  fi
  if ! grep -qF -- "celunova: $wanted" "$work/err"; then
    echo "FAIL: $what: standard error lacks '$wanted':"
    cat "$work/err"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "console start: every case ended with its message"
