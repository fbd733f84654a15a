# The program in the terminal console under a private tmux server: a work
# folder with a silent settings file, start() for each new session, and what
# the pane shows and the transcript says. Sourced by the terminal tests after
# program=PATH/TO/celunova and program_state.sh.
work=$(mktemp -d)
# tmux itself reads and writes UTF-8; a session gets its own locale if it needs one.
export LC_ALL=C.UTF-8
socket="$work/tmux.sock"
pids=()
# Closing the terminals ends the programs, which keep their unsaved work in
# the folder first: it is removed once they are gone.
cleanup() {
  tmux -S "$socket" kill-server 2>/dev/null || true
  for p in "${pids[@]}"; do wait_until 60 "program $p to end" ended "$p" || true; done
  rm -rf "$work"
}
ended() { ! kill -0 "$1" 2>/dev/null || grep -q "^State:.*Z" "/proc/$1/status" 2>/dev/null; }
trap cleanup EXIT

printf '[CELUNOVA]\r\nDIRCELUNOVA=/nonexistent\r\n' >"$work/Audira.ini"
session=0
# Starts the program in a new tmux session of the given size, with extra
# environment assignments; sets pane, pid and the files of this session.
start() {  # columns rows [NAME=VALUE...]
  local columns=$1 rows=$2
  shift 2
  session=$((session + 1))
  pane="s$session"
  transcript="$work/$pane.txt"
  errors="$work/$pane.err"
  rm -f "$work/pid"
  cp "$work/Audira.ini" "$work/$pane.ini"
  tmux -S "$socket" -f /dev/null new-session -d -s "$pane" -x "$columns" -y "$rows" \
    "echo \$\$ >$work/pid; exec env TERM=tmux-256color HOME=$work $* $program --console terminal \
     --settings $work/$pane.ini --transcript $transcript 2>$errors"
  tmux -S "$socket" set-option -t "$pane" remain-on-exit on >/dev/null
  wait_until 60 "the program to start" test -s "$work/pid" || exit 1
  pid=$(cat "$work/pid")
  pids+=("$pid")
}
screen() { tmux -S "$socket" capture-pane -p -t "$pane"; }
shows() { screen | grep -q -- "$1"; }
said() { grep -qx -- "$1" "$transcript" 2>/dev/null; }
expect_screen() {  # text what
  wait_until 60 "$2" shows "$1" || { screen; exit 1; }
}
expect_said() {  # line what
  wait_until 60 "$2" said "$1" || { cat "$transcript"; exit 1; }
}
