#!/usr/bin/env python3
"""Draws the HUD's widget and slider images (res/hud/*.png) and the bumper
(res/bumper.png), with the painter and PNG writer of make_sheet.py.
Run from samples/: python3 tools/make_hud.py"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep tools/ clean of caches
from make_sheet import paint, write_png

GOLD = (255, 215, 90, 230)


def in_rounded(x, y, w, h, r, inset=0):
    """Whether (x, y) lies in a w x h rectangle with corners of radius r,
    shrunk by inset on every side."""
    x0, y0, x1, y1 = inset, inset, w - inset, h - inset
    r = max(0, r - inset)
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return math.hypot(x - cx, y - cy) <= r


def framed(w, h, r, fill, border, width=2, shine=None):
    """A rounded box: border colour on the rim, fill inside, and an optional
    lighter band over the upper part of the fill."""
    def colour(x, y):
        if not in_rounded(x, y, w, h, r):
            return None
        if not in_rounded(x, y, w, h, r, width):
            return border
        if shine and y < h * 0.45:
            return shine
        return fill
    return colour


def knob(x, y):
    d = math.hypot(x - 12, y - 12)
    if d > 11:
        return None
    if d > 9:
        return GOLD
    return (255, 245, 200, 255) if math.hypot(x - 9, y - 9) < 3 else (230, 180, 60, 255)


def bumper(x, y):
    d = math.hypot(x - 20, y - 20)
    if d > 18:
        return None
    if math.hypot(x - 14, y - 13) < 4:
        return (255, 240, 250, 255)
    if d > 14:
        return (250, 120, 180, 255)
    return (200, 50, 120, 255)


IMAGES = [
    ("res/hud/panel.png", 32, 32, framed(32, 32, 10, (10, 10, 30, 150), GOLD)),
    ("res/hud/button.png", 88, 32, framed(88, 32, 10, (70, 50, 120, 255), GOLD, shine=(95, 72, 150, 255))),
    ("res/hud/button_down.png", 88, 32, framed(88, 32, 10, (130, 95, 200, 255), GOLD, shine=(150, 115, 220, 255))),
    ("res/hud/timer_back.png", 140, 16, framed(140, 16, 8, (20, 20, 30, 210), (255, 255, 255, 90))),
    ("res/hud/timer_bar.png", 136, 12, framed(136, 12, 6, (90, 200, 110, 255), (40, 120, 60, 255), 1,
                                              shine=(150, 240, 160, 255))),
    ("res/hud/knob.png", 24, 24, knob),
    ("res/bumper.png", 40, 40, bumper),
]


if __name__ == "__main__":
    os.makedirs("res/hud", exist_ok=True)
    for path, w, h, colour in IMAGES:
        pixels = bytearray(w * h * 4)
        paint(pixels, w, (0, 0, w, h), colour)
        write_png(path, pixels, w, h)
