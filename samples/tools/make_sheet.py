#!/usr/bin/env python3
"""Draws the sample game's sprite sheet (res/sheet.png) and writes its frame
list (res/sheet.plist). Plain Python: shapes rasterised with 4x4 supersampling,
PNG written with zlib. Run from samples/: python3 tools/make_sheet.py"""

import math
import struct
import zlib

W, H = 256, 64
SS = 4  # samples per pixel side


def star(cx, cy, r_out, r_in, points=5):
    poly = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi / 2 + i * math.pi / points
        poly.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return poly


def inside(poly, x, y):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


# Each frame: name, rect (x, y, w, h) in the sheet, and a function giving the
# colour (r, g, b) of a point inside the frame, or None outside.
def star_colour(x, y):
    if not inside(STAR, x, y):
        return None
    inner = inside(STAR_IN, x, y)
    return (255, 236, 120) if inner else (250, 190, 30)


STAR = star(24, 24, 22, 9)
STAR_IN = star(24, 22, 13, 5)

GEM = [(24, 2), (44, 18), (24, 46), (4, 18)]
GEM_TOP = [(24, 2), (44, 18), (4, 18)]


def gem_colour(x, y):
    if not inside(GEM, x, y):
        return None
    return (150, 240, 255) if inside(GEM_TOP, x, y) else (40, 170, 230)


def bomb_colour(x, y):
    d = math.hypot(x - 24, y - 28)
    if d <= 17:
        shine = math.hypot(x - 18, y - 22) < 5
        return (120, 120, 140) if shine else (40, 40, 52)
    if 20 <= x <= 28 and 6 <= y <= 12:
        return (90, 90, 100)
    if math.hypot(x - 30, y - 5) <= 4:
        return (255, 120, 30)
    return None


def basket_colour(x, y):
    # a trapezoid with a rim and woven bands, 96 x 40
    if y < 4 or y > 38:
        return None
    inset = (y - 4) * 0.25
    if x < 2 + inset or x > 94 - inset:
        return None
    if y < 10:
        return (200, 120, 50)
    band = int((y - 10) / 7) % 2
    weave = int((x + (0 if band else 6)) / 12) % 2
    return (170, 95, 40) if weave else (140, 75, 30)


FRAMES = [
    ("star.png", (0, 0, 48, 48), star_colour),
    ("gem.png", (48, 0, 48, 48), gem_colour),
    ("bomb.png", (96, 0, 48, 48), bomb_colour),
    ("basket.png", (144, 0, 96, 40), basket_colour),
]


def paint(pixels, width, rect, colour):
    """Fills rect (x, y, w, h) of an RGBA buffer `width` pixels wide with the
    shape colour() describes, antialiased by supersampling."""
    fx, fy, fw, fh = rect
    for py in range(fh):
        for px in range(fw):
            acc = [0, 0, 0, 0]
            hits = 0
            for sy in range(SS):
                for sx in range(SS):
                    c = colour(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS)
                    if c:
                        hits += 1
                        for k in range(3):
                            acc[k] += c[k]
                        acc[3] += c[3] if len(c) > 3 else 255
            if not hits:
                continue
            o = ((fy + py) * width + fx + px) * 4
            # straight alpha, as in every PNG
            pixels[o:o + 4] = bytes([acc[0] // hits, acc[1] // hits, acc[2] // hits,
                                     round(acc[3] / (SS * SS))])


def render():
    pixels = bytearray(W * H * 4)
    for name, rect, colour in FRAMES:
        paint(pixels, W, rect, colour)
    return pixels


def write_png(path, pixels, width=W, height=H):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def write_plist(path):
    entries = []
    for name, (x, y, w, h), _ in FRAMES:
        entries.append(f"""    <key>{name}</key>
    <dict>
      <key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>
      <key>offset</key><string>{{0,0}}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{{{w},{h}}}</string>
    </dict>""")
    body = "\n".join(entries)
    with open(path, "w") as f:
        f.write(f"""<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
{body}
  </dict>
  <key>metadata</key>
  <dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict>
</plist>
""")


if __name__ == "__main__":
    write_png("res/sheet.png", render())
    write_plist("res/sheet.plist")
