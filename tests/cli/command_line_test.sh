#!/usr/bin/env bash
# The program's command-line messages speak the user's language: Portuguese
# under a Portuguese locale (LC_ALL, then LC_MESSAGES, then LANG), English
# otherwise; a bad option ends with status 2 and says where the options are.
# Usage: command_line_test.sh PATH/TO/celunova VERSION
set -euo pipefail
program=$1
version=$2
fail() { echo "command_line_test: $*"; exit 1; }

run() {  # LC_ALL LC_MESSAGES LANG ("-" for unset), then the arguments
  local all=${1#-} messages=${2#-} lang=${3#-}
  shift 3
  env -u LC_ALL -u LC_MESSAGES -u LANG ${all:+LC_ALL=$all} ${messages:+LC_MESSAGES=$messages} \
    ${lang:+LANG=$lang} "$program" "$@" 2>&1
}

while read -r all messages lang expected; do
  out=$(run "$all" "$messages" "$lang" --help)
  grep -q "^$expected" <<<"$out" || fail "LC_ALL=$all LC_MESSAGES=$messages LANG=$lang: no '$expected' in: $(head -3 <<<"$out")"
done <<'CASES'
- - - Usage:
- - pt_BR.UTF-8 Uso:
- - C.UTF-8 Usage:
en_US.UTF-8 - pt_BR.UTF-8 Usage:
- pt_BR C Uso:
pt_PT.UTF-8 en_US C Uso:
CASES

set +e
out=$(run - - pt_BR.UTF-8 --console tty)
status=$?
set -e
[ $status -eq 2 ] || fail "a bad console ended with $status, not 2"
grep -q "console desconhecido 'tty'" <<<"$out" || fail "no Portuguese reason: $out"
grep -q "celunova --help" <<<"$out" || fail "no pointer to --help: $out"

# Nothing to show the screen on: the console's reason, in English here.
set +e
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u LC_ALL -u LC_MESSAGES LANG=C \
  "$program" </dev/null 2>&1)
status=$?
set -e
[ $status -eq 2 ] || fail "without a window or a terminal the program ended with $status, not 2"
grep -q "no window and no terminal: there is no display" <<<"$out" || fail "no English reason: $out"

[ "$(run - - C --version | head -1)" = "celunova $version" ] || fail "--version is not celunova $version"
run - - pt_BR.UTF-8 --version | grep -q "GPL versão 3 ou posterior" || fail "no licence in --version"
