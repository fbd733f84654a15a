#!/usr/bin/env python3
"""Runs one key script through the real program and checks its .expect file.

Usage: run_case.py PROGRAM CASE.keys

Beside CASE.keys may stand CASE.ini (the settings file, copied to a fresh
folder first) and CASE.expect, whose lines are checks:

  exit N            the program's exit status (default 0)
  row N: TEXT       screen row N (1..25) is TEXT, padded with blanks to 80
  row N ~ TEXT      screen row N contains TEXT
  cursor X Y        the console cursor at the end
  say LINE          LINE occurs in the transcript, after the previous "say"
  never LINE        LINE does not occur anywhere in the transcript
  stderr ~ TEXT     standard error contains TEXT
  args ...          extra command-line arguments ({dir} is the case's folder)
  copy FILE [NAME]  FILE of the case's folder is copied into the work folder first (as NAME)
  link NAME TARGET  a symbolic link NAME to TARGET is made in the work folder first
  file NAME = FIX   file NAME of the work folder holds exactly the bytes of FIX
  file NAME ends FIX      ... ends with the lines of FIX (CR LF or LF ends alike)
  file NAME keeps FIX     ... holds every line of FIX, byte for byte, in order
  file NAME holds FIX     ... holds every line of FIX in order (CR LF and LF ends alike)
  absent PATTERN    no file of the work folder matches PATTERN (hidden ones too)
  present PATTERN   some file of the work folder matches PATTERN
  env NAME=VALUE    an environment variable for the program ({work} as in args)
  speechd           a private speech-dispatcher runs for the case (espeak-ng
                    module, silent ALSA output); SPEECHD_ADDRESS points at it
  logged TEXT       that speech-dispatcher's log contains TEXT
  mbrola            the tests' stand-in mbrola program (CELUNOVA_FAKE_MBROLA) is
                    on PATH as "mbrola", from the case's folder
  audio N stretches A..B
                    the --audio-out file (args --audio-out {work}/audio.wav) has
                    exactly N stretches of sound lasting A to B seconds (gaps
                    under 0.25 s do not end a stretch)
  tune N rises|falls
                    the pitch at the end (its last tenth of voiced frames, at least five) of stretch N of the --audio-out file
                    (1 the first, -1 the last) is well above (rises) or below
                    (falls) its pitch over the stretch's first half
  # ...             a comment
"""
import fnmatch
import os
import shutil
import socket
import signal
import subprocess
import sys
import tempfile
import time
import wave
from array import array


def main():
    program, keys = sys.argv[1], sys.argv[2]
    base = keys[: -len(".keys")]
    checks = []
    if os.path.exists(base + ".expect"):
        with open(base + ".expect", encoding="utf-8") as f:
            checks = [l.rstrip("\n") for l in f if l.strip() and not l.startswith("#")]
    work = tempfile.mkdtemp(prefix="celunova-e2e-")
    try:
        settings = os.path.join(work, "Audira.ini")
        if os.path.exists(base + ".ini"):
            shutil.copy(base + ".ini", settings)
        transcript = os.path.join(work, "transcript.txt")
        screen = os.path.join(work, "screen.txt")
        args = [program, "--console", "script", "--keys", keys, "--settings", settings,
                "--transcript", transcript, "--screen-out", screen,
                "--now", "2026-03-01T10:30:00"]
        for c in checks:
            if c.startswith("copy "):
                source, *name = c[5:].split(" ")
                shutil.copy(os.path.join(os.path.dirname(keys), source),
                            os.path.join(work, name[0] if name else source))
            if c.startswith("link "):
                name, target = c[5:].split(" ")
                os.symlink(target, os.path.join(work, name))
        for c in checks:
            if c.startswith("args "):
                args += c[5:].replace("{dir}", os.path.dirname(os.path.abspath(keys))).replace("{work}", work).split()
        env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"))
        # The command line's messages follow the locale; the cases check them in English.
        env.pop("LC_ALL", None)
        env["LC_MESSAGES"] = "C"
        for c in checks:
            if c.startswith("env "):
                name, _, value = c[4:].partition("=")
                env[name] = value.replace("{work}", work)
        if "mbrola" in checks:
            put_mbrola_on_path(work, env)
        speechd = start_speechd(work, env) if "speechd" in checks else None
        try:
            run = subprocess.run(args, cwd=work, env=env, capture_output=True, timeout=120)
        finally:
            if speechd:
                stop_speechd(speechd)
        return check(checks, run, transcript, screen, work, os.path.dirname(keys))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def put_mbrola_on_path(work, env):
    folder = os.path.join(work, "bin")
    os.makedirs(folder)
    os.symlink(os.environ["CELUNOVA_FAKE_MBROLA"], os.path.join(folder, "mbrola"))
    env["PATH"] = folder + os.pathsep + env.get("PATH", "")


def start_speechd(work, env):
    """A speech-dispatcher of the case's own, on a socket in its folder."""
    folder = os.path.join(work, "speechd")
    conf, log = os.path.join(folder, "conf"), os.path.join(folder, "log")
    os.makedirs(os.path.join(conf, "modules"))
    os.makedirs(log)
    shutil.copy("/etc/speech-dispatcher/modules/espeak-ng.conf", os.path.join(conf, "modules"))
    with open(os.path.join(conf, "speechd.conf"), "w", encoding="utf-8") as f:
        f.write(f'LogLevel 5\nLogDir "{log}"\n'
                'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                'DefaultModule espeak-ng\nDefaultLanguage "pt-BR"\n'
                'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n')
    path = os.path.join(folder, "speechd.sock")
    server = subprocess.Popen(
        ["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-S", path,
         "-P", os.path.join(folder, "pid"), "-L", log],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    # Its socket's file appears before it listens: wait for an answer.
    deadline = time.monotonic() + 10
    while not speechd_answers(path):
        if time.monotonic() > deadline:
            stop_speechd(server)
            raise RuntimeError("timed out waiting: speech-dispatcher to answer on " + path)
        time.sleep(0.01)
    env["SPEECHD_ADDRESS"] = "unix_socket:" + path
    return server


def stop_speechd(server):
    """Ends the server and its output modules (its process group); a server
    stuck on its way out is killed rather than waited for."""
    os.killpg(server.pid, signal.SIGTERM)
    try:
        server.wait(timeout=3)
    except subprocess.TimeoutExpired:
        pass
    try:
        os.killpg(server.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    server.wait(timeout=10)


def speechd_answers(path):
    try:
        with socket.socket(socket.AF_UNIX) as s:
            s.settimeout(2)
            s.connect(path)
            s.sendall(b"LIST OUTPUT_MODULES\r\n")
            return s.recv(4096).startswith(b"250")
    except OSError:
        return False


def read_lines(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return f.read().split("\n")


def sound_spans(path, window=0.01, gap=0.25, threshold=300):
    """(start, end) in seconds of the stretches of sound in a 16-bit mono WAV file."""
    if not os.path.exists(path):
        return []
    with wave.open(path, "rb") as w:
        rate = w.getframerate()
        samples = array("h", w.readframes(w.getnframes()))
    step = max(1, int(rate * window))
    loud = []
    for at in range(0, len(samples), step):
        chunk = samples[at:at + step]
        loud.append(max(abs(min(chunk)), abs(max(chunk))) > threshold)
    spans, start, last = [], None, None
    for i, on in enumerate(loud):
        if not on:
            continue
        if start is None or (i - last) * window > gap:
            if start is not None:
                spans.append((start * window, (last + 1) * window))
            start = i
        last = i
    if start is not None:
        spans.append((start * window, (last + 1) * window))
    return spans


def sound_stretches(path):
    """Lengths in seconds of the stretches of sound in a 16-bit mono WAV file."""
    return [end - start for start, end in sound_spans(path)]


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def check_tune(check, work):
    """The end of a stretch against its first half, by the pitch track of the
    build's pitch_track tool (CELUNOVA_PITCH_TRACK): a rise ends at least 15 %
    higher, a fall at least 15 % lower."""
    number, how = check.split(" ")
    path = os.path.join(work, "audio.wav")
    spans = sound_spans(path)
    n = int(number)
    if not spans or abs(n) > len(spans) or n == 0:
        return f"no stretch {n} among {len(spans)}"
    start, end = spans[n - 1 if n > 0 else n]
    track = subprocess.run([os.environ["CELUNOVA_PITCH_TRACK"], path],
                           capture_output=True, check=True, text=True).stdout.split("\n")
    voiced = []
    for line in track:
        if line:
            ms, hz = line.split(" ")
            if float(hz) > 0 and start <= int(ms) / 1000 < end:
                voiced.append(float(hz))
    if len(voiced) < 10:
        return f"stretch {n} ({start:.2f}..{end:.2f} s) has {len(voiced)} voiced frames"
    first = median(voiced[:len(voiced) // 2])
    last = median(voiced[-max(5, len(voiced) // 10):])
    ratio = last / first
    if (how == "rises" and ratio < 1.15) or (how == "falls" and ratio > 0.85):
        return (f"stretch {n} ({start:.2f}..{end:.2f} s) ends at {last:.0f} Hz after "
                f"{first:.0f} Hz: it does not {how[:-1]}")
    if how not in ("rises", "falls"):
        return f"unknown tune {how!r}"
    return None


def read_bytes(path):
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read()


def check_file(check, work, case_dir):
    name, how, fixture = check.split(" ")
    got = read_bytes(os.path.join(work, name))
    want = read_bytes(os.path.join(case_dir, fixture))
    if got is None:
        return f"no file {name}"
    if how == "=" and got != want:
        return f"{name} is {got[:300]!r}..., not the bytes of {fixture}"
    if how == "ends" and not got.replace(b"\r\n", b"\n").endswith(want.replace(b"\r\n", b"\n")):
        return f"{name} ends {got[-300:]!r}, not with the lines of {fixture}"
    if how in ("keeps", "holds"):
        if how == "holds":
            got, want = got.replace(b"\r\n", b"\n"), want.replace(b"\r\n", b"\n")
        lines = got.split(b"\n")
        at = 0
        for line in want.split(b"\n"):
            try:
                at = lines.index(line, at) + 1
            except ValueError:
                return f"{name} lacks the line {line!r} of {fixture} after line {at}"
    if how not in ("=", "ends", "keeps", "holds"):
        return f"unknown file check {how!r}"
    return None


def check(checks, run, transcript_path, screen_path, work, case_dir):
    # Lines are compared without trailing blanks: prompts end with one, expect files keep none.
    transcript = [l.rstrip(" ") for l in read_lines(transcript_path) if l]
    screen = read_lines(screen_path)
    failures = []
    expected_exit = 0
    position = 0
    for c in checks:
        if c.startswith("exit "):
            expected_exit = int(c[5:])
        elif c.startswith("row "):
            # The first of ":" and "~" after the row number says which check it is.
            colon, tilde = c.find(":"), c.find("~")
            exact = colon >= 0 and (tilde < 0 or colon < tilde)
            head, sep, text = c[4:].partition(":" if exact else "~")
            n = int(head.strip())
            text = text[1:] if text.startswith(" ") else text
            row = screen[n] if n < len(screen) else ""
            if exact and row != text.ljust(80):
                failures.append(f"row {n} is {row!r}, not {text.ljust(80)!r}")
            if not exact and text not in row:
                failures.append(f"row {n} is {row!r}, without {text!r}")
        elif c.startswith("cursor "):
            got = screen[0] if screen else ""
            if got != c:
                failures.append(f"{got!r} instead of {c!r}")
        elif c.startswith("say "):
            line = c[4:]
            try:
                position = transcript.index(line, position) + 1
            except ValueError:
                failures.append(f"transcript lacks {line!r} after line {position}")
        elif c.startswith("never "):
            if c[6:] in transcript:
                failures.append(f"transcript has {c[6:]!r}")
        elif c.startswith("stderr ~ "):
            if c[9:] not in run.stderr.decode("utf-8", "replace"):
                failures.append(f"stderr lacks {c[9:]!r}")
        elif c.startswith("audio "):
            count, _, span = c[6:].partition(" stretches ")
            low, _, high = span.partition("..")
            stretches = sound_stretches(os.path.join(work, "audio.wav"))
            found = [s for s in stretches if float(low) <= s <= float(high)]
            if len(found) != int(count):
                failures.append(f"{len(found)} stretches of {span} s, not {count}: "
                                f"{[round(s, 2) for s in stretches]}")
        elif c.startswith("tune "):
            failure = check_tune(c[5:], work)
            if failure:
                failures.append(failure)
        elif c.startswith("logged "):
            with open(os.path.join(work, "speechd", "log", "speech-dispatcher.log"),
                      encoding="utf-8", errors="replace") as f:
                if c[7:] not in f.read():
                    failures.append(f"speech-dispatcher's log lacks {c[7:]!r}")
        elif c.startswith("file "):
            failure = check_file(c[5:], work, case_dir)
            if failure:
                failures.append(failure)
        elif c.startswith("absent "):
            found = fnmatch.filter(os.listdir(work), c[7:])
            if found:
                failures.append(f"files left: {found}")
        elif c.startswith("present "):
            if not fnmatch.filter(os.listdir(work), c[8:]):
                failures.append(f"no file matches {c[8:]!r}: {sorted(os.listdir(work))}")
        elif not c.startswith(("args ", "copy ", "link ", "env ")) and c not in ("speechd", "mbrola"):
            failures.append(f"unknown check {c!r}")
    if run.returncode != expected_exit:
        failures.append(f"exit status {run.returncode}, expected {expected_exit}")
    if failures:
        print("\n".join(failures))
        print("--- stderr\n" + run.stderr.decode("utf-8", "replace"))
        print("--- transcript\n" + "\n".join(transcript))
        print("--- screen\n" + "\n".join(screen))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
