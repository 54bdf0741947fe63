#!/usr/bin/python3
"""Counts the distinct frames a transition or a pan-and-zoom puts on the screen.
    transition-frames.py SECONDS PID
Waits for the first change of a row of pixels across the middle of the X
screen ($DISPLAY), then for SECONDS polls them as fast as the server answers
and prints "FRAMES_PER_SECOND LONGEST_GAP_MS CPU_PERCENT": the distinct
pictures seen per second, the longest time between two of them, and the
processor time of PID (the player) over the same stretch. Exit 1 when nothing
changes within 20 s."""
import os
import sys
import time

from Xlib import X, display

seconds = float(sys.argv[1])
pid = int(sys.argv[2])
screen = display.Display().screen()
root = screen.root
width, height = screen.width_in_pixels, screen.height_in_pixels
y = height // 2


def row():
    # Every 48th pixel of the middle row: a move of the picture changes some of them.
    return root.get_image(0, y, width, 1, X.ZPixmap, 0xFFFFFFFF).data[::48 * 4]


def cpu_ticks():
    with open('/proc/%d/stat' % pid) as stat:
        fields = stat.read().rsplit(')', 1)[1].split()
    return int(fields[11]) + int(fields[12])


first = row()
waited = time.monotonic()
while row() == first:
    if time.monotonic() - waited > 20:
        sys.exit('transition-frames: the screen did not change')
    time.sleep(0.0005)
start = time.monotonic()
ticks = cpu_ticks()
last_seen = start
last = row()
frames = 1
gap = 0.0
while True:
    now = time.monotonic()
    if now - start >= seconds:
        break
    current = row()
    if current != last:
        frames += 1
        gap = max(gap, now - last_seen)
        last_seen = now
        last = current
used = (cpu_ticks() - ticks) / os.sysconf('SC_CLK_TCK')
print('%.1f %.1f %.1f' % (frames / seconds, gap * 1000, 100 * used / seconds))
