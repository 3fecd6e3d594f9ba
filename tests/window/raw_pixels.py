#!/usr/bin/env python3
"""Reads raw RGBA rows, bottom row first (as glReadPixels gives them):
raw_pixels.py file.rgba WxH [--png out.png] x,y [x,y ...] -> one
"x,y r g b a" line per point, (0, 0) the bottom left pixel. --png also saves
the picture, top row first, as an 8-bit RGBA PNG."""
import struct
import sys
import zlib


def save_png(path, width, height, data):
    rows = b"".join(b"\0" + data[(height - 1 - y) * width * 4:(height - y) * width * 4] for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def main(args):
    path, size, rest = args[0], args[1], args[2:]
    width, height = (int(v) for v in size.split("x"))
    data = open(path, "rb").read()
    assert len(data) == width * height * 4, "%d bytes, not %dx%d RGBA" % (len(data), width, height)
    if rest[:1] == ["--png"]:
        save_png(rest[1], width, height, data)
        rest = rest[2:]
    for point in rest:
        x, y = (int(v) for v in point.split(","))
        i = (y * width + x) * 4
        print(point, *data[i:i + 4])


if __name__ == "__main__":
    main(sys.argv[1:])
