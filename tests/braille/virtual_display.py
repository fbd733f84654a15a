#!/usr/bin/env python3
"""A client of brltty's virtual braille display (driver vr): asks for CELLS
cells and appends every text the display shows to OUTFILE, one line each,
until brltty goes away. It waits at most 30 s for the display's socket.

Usage: virtual_display.py SOCKET CELLS OUTFILE
"""
import socket
import sys
import time


def connect(path):
    deadline = time.monotonic() + 30
    while True:
        try:
            s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            s.connect(path)
            return s
        except OSError:
            s.close()
            if time.monotonic() > deadline:
                sys.exit("virtual_display: no display at " + path)
            time.sleep(0.02)


def main():
    path, cells, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    s = connect(path)
    s.sendall(b"cells %d\n" % cells)
    pending = b""
    with open(out, "a", encoding="utf-8") as log:
        while True:
            data = s.recv(4096)
            if not data:
                return
            pending += data
            *lines, pending = pending.split(b"\n")
            for line in lines:
                text = line.decode("utf-8", "replace")
                if text.startswith('Visual "') and text.endswith('"'):
                    log.write(text[len('Visual "'):-1] + "\n")
                    log.flush()


if __name__ == "__main__":
    main()
