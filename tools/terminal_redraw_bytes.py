#!/usr/bin/env python3
"""Measures what the terminal host sends for a redraw of the spatial picture.

Runs vekraum on the terminal host in a pseudo terminal, opens the picture of
two intersecting planes and presses "+" and "-" a few times, paced and with
--pace=off. For each it prints the median time from a key to the last byte of
its redraw and the median bytes written per redraw.

Usage: tools/terminal_redraw_bytes.py [BINARY] [--columns=N] [--rows=N]
       [--presses=N] [--graphics=blocks|sixel|kitty]
"""
import fcntl
import os
import pty
import select
import statistics
import struct
import sys
import termios
import time

PGUP, DOWN, TAB, ENTER = b"\x1b[5~", b"\x1b[B", b"\t", b"\r"
QUIET_S = 1.5  # no byte for this long: the redraw is over


def vector(*components):
    return PGUP + DOWN.join(c.encode() for c in components) + TAB


# x + y + z = 1 through its axis points, and z = 0: two planes meeting in a line.
TWO_PLANES = (ENTER + b"sss" + ENTER + vector("1", "0", "0") + vector("-1", "1", "0") + vector("-1", "0", "1") +
              vector("0", "0", "0") + vector("1", "0", "0") + vector("0", "1", "0") + ENTER + b"g")


def read_until_quiet(fd, quiet_s=QUIET_S):
    """Bytes read until the program stays quiet; the time of the last byte."""
    total, last = 0, time.monotonic()
    while True:
        ready, _, _ = select.select([fd], [], [], quiet_s)
        if not ready:
            return total, last
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return total, last
        if not chunk:
            return total, last
        total += len(chunk)
        last = time.monotonic()


def measure(binary, extra, columns, rows, presses):
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        os.execv(binary, [binary, "--host=terminal"] + extra)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, columns * 10, rows * 20))
    read_until_quiet(fd, 2.0)  # the splash and its pause
    for byte in (TWO_PLANES[i:i + 1] for i in range(len(TWO_PLANES))):
        os.write(fd, byte)
        time.sleep(0.01)
    read_until_quiet(fd, 2.0)
    times, sizes = [], []
    for i in range(presses):
        sent = time.monotonic()
        os.write(fd, b"+" if i % 2 == 0 else b"-")
        size, last = read_until_quiet(fd)
        times.append(last - sent)
        sizes.append(size)
    os.write(fd, b"\x1b")
    time.sleep(0.1)
    os.kill(pid, 15)
    read_until_quiet(fd, 0.3)
    os.waitpid(pid, 0)
    return statistics.median(times), statistics.median(sizes)


def main():
    binary = "build-test/vekraum"
    options = {"columns": 160, "rows": 50, "presses": 6}
    extra = []
    for argument in sys.argv[1:]:
        if argument.startswith("--graphics="):
            extra.append(argument)
        elif argument.startswith("--") and "=" in argument:
            name, value = argument[2:].split("=", 1)
            options[name] = int(value)
        else:
            binary = argument
    print(f"{options['columns']}x{options['rows']} terminal, {options['presses']} presses of + and -")
    for label, pace in (("paced", []), ("unpaced", ["--pace=off"])):
        seconds, size = measure(binary, extra + pace, options["columns"], options["rows"], options["presses"])
        print(f"{label:8} key to last byte {seconds * 1000:7.1f} ms   bytes written {size:8.0f}")


if __name__ == "__main__":
    main()
