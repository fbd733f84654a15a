# Sourced by the tests that drive the real program from outside (the window
# and terminal tests): waiting on what the program does, never on a time.

# True while the program waits for a key. Its console waits for input only
# in poll() with a finite timeout (the backend's wait inside readKey); a
# pause sleeps in nanosleep and a round trip to the X server polls without a
# timeout. The system call numbers are those of x86-64.
waits_for_key() {  # pid
  local call
  read -r -a call <"/proc/$1/syscall" 2>/dev/null || return 1
  [ "${#call[@]}" -ge 4 ] || return 1
  local timeout=$((call[3] & 0xffffffff))
  [ "${call[0]}" = 7 ] && [ "$timeout" -gt 0 ] && [ "$timeout" -lt $((0x80000000)) ]
}

# Runs the check until it holds; after SECONDS seconds reports WHAT as a
# failure. The limit is generous: a loaded machine is slow, not wrong.
wait_until() {  # seconds what command...
  local deadline=$((SECONDS + $1)) what=$2
  shift 2
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "FAIL: timed out waiting: $what"
      return 1
    fi
    sleep 0.02
  done
}

# The number of lines in a file (0 while it does not exist).
line_count() {  # file
  if [ -f "$1" ]; then wc -l <"$1"; else echo 0; fi
}
