#!/usr/bin/python3
"""Starts a program and times it until its first picture is on the screen.
    first-picture.py R,G,B COMMAND...
Watches the pixel in the middle of the X screen ($DISPLAY) until it has the
colour R,G,B (within a JPEG's error) and prints "SECONDS RSS_KB": the time from
start to that moment and the program's resident memory then. The program is
stopped afterwards. Exit 1 when the colour does not show within 20 s."""
import os
import signal
import subprocess
import sys
import time

from Xlib import X, display

want = [int(v) for v in sys.argv[1].split(',')]
screen = display.Display().screen()
root = screen.root
cx, cy = screen.width_in_pixels // 2, screen.height_in_pixels // 2


def centre():
    raw = root.get_image(cx, cy, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
    return raw[2], raw[1], raw[0]


if all(abs(a - b) <= 12 for a, b in zip(centre(), want)):
    sys.exit("first-picture: the screen already shows the colour")

start = time.monotonic()
program = subprocess.Popen(sys.argv[2:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
seen = None
while time.monotonic() - start < 20 and program.poll() is None:
    if all(abs(a - b) <= 12 for a, b in zip(centre(), want)):
        seen = time.monotonic() - start
        break
    time.sleep(0.002)
rss = 0
try:
    with open('/proc/%d/status' % program.pid) as status:
        for line in status:
            if line.startswith('VmRSS:'):
                rss = int(line.split()[1])
except OSError:
    pass
if program.poll() is None:
    program.send_signal(signal.SIGTERM)
    try:
        program.wait(5)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()
# The next run starts on a screen without the picture.
time.sleep(0.3)
if seen is None:
    sys.exit(1)
print('%.3f %d' % (seen, rss))
