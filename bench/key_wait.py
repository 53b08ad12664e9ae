#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times the key wait reading a long control string on a pseudo-terminal.

    bench/key_wait.py [PROGRAM] [MEGABYTES]

In each locale, the program is brought to its key wait, and an OSC string
of MEGABYTES (1 by default) is typed, ended by BEL, with "2" and Enter after
it: the time runs from the first byte written to the number prompt on the
screen. The floor is the same bytes read by `head -c`, which only reads
them, on a terminal in the wait's own mode (`stty -icanon -echo -ixon`):
the kernel's line discipline costs more a byte in that mode than raw, and
that is not the program's cost. The string's body is ASCII and, apart, the
set's own letters (two bytes each but in ISO-8859-2).
"""
import fcntl
import os
import select
import subprocess
import sys
import termios
import time

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "build/zamieniacz"
SIZE = int(float(sys.argv[2]) * 1024 * 1024) if len(sys.argv) > 2 else 1024 * 1024
LOCALES = [
    ("C.UTF-8", b"\xc4\x85"),
    ("pl_PL.ISO-8859-2", b"\xb1"),
    ("ja_JP.EUC-JP", b"\xa4\xa2"),
    ("zh_CN.GBK", b"\xb0\xa1"),
    ("zh_CN.GB18030", b"\xb0\xa1"),
]
RUNS = 5


def start(command, locale):
    master, slave = os.openpty()
    env = dict(os.environ, LC_ALL=locale, TERM="xterm")

    def controlling():
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    process = subprocess.Popen(command, stdin=slave, stdout=slave, stderr=slave,
                               env=env, preexec_fn=controlling)
    os.close(slave)
    return master, process


def read_until(master, text, limit=60.0):
    seen = b""
    deadline = time.monotonic() + limit
    while text not in seen:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([master], [], [], left)[0]:
            raise SystemExit(f"no {text!r} on the screen; saw {seen[-200:]!r}")
        try:
            seen += os.read(master, 65536)
        except OSError:
            raise SystemExit(f"the terminal closed before {text!r}")
    return seen


def in_key_mode(master, limit=10.0):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        if not termios.tcgetattr(master)[3] & termios.ICANON:
            return
        time.sleep(0.001)
    raise SystemExit("never in key mode")


def write_all(master, data, screen=None):
    """Writes while reading the screen, so that neither side blocks."""
    view = memoryview(data)
    seen = b""
    while view:
        readable, writable, _ = select.select([master], [master], [], 10)
        if readable:
            seen += os.read(master, 65536)
        if writable:
            view = view[os.write(master, view[:4096]):]
    return seen


def program_run(locale, body):
    master, process = start([PROGRAM], locale)
    try:
        read_until(master, b"Tolvek")
        os.write(master, b"\r5\r")
        in_key_mode(master)
        string = b"\x1b]52;c;" + body + b"\x07"
        began = time.monotonic()
        seen = write_all(master, string + b"2\r")
        if b"Podaj ta liczbe: " not in seen:
            read_until(master, b"Podaj ta liczbe: ")
        spent = time.monotonic() - began
        os.write(master, b"\x04")
        process.wait(10)
        return spent
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        os.close(master)


def floor_run(locale, body):
    string = b"\x1b]52;c;" + body + b"\x07" + b"2\r"
    master, process = start(
        ["sh", "-c", "stty -icanon -echo -ixon min 1 time 0 && echo ready && "
         f"exec head -c {len(string)} >/dev/null"],
        locale)
    try:
        read_until(master, b"ready")
        in_key_mode(master)
        began = time.monotonic()
        write_all(master, string)
        process.wait(60)
        return time.monotonic() - began
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        os.close(master)


def median(values):
    return sorted(values)[len(values) // 2]


def main():
    print("| locale | body | program | floor | ratio |")
    print("| --- | --- | --- | --- | --- |")
    for locale, letter in LOCALES:
        for name, body in (("ASCII", b"Q" * SIZE),
                           ("letters", letter * (SIZE // len(letter)))):
            program, floor = [], []
            for _ in range(RUNS):
                program.append(program_run(locale, body))
                floor.append(floor_run(locale, body))
            p, f = median(program), median(floor)
            print(f"| {locale} | {name} | {p * 1000:.1f} ms | {f * 1000:.1f} ms | {p / f:.2f}x |",
                  flush=True)


if __name__ == "__main__":
    main()
