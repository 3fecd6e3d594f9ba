#!/usr/bin/env bash
# white.png, red.png, green.png: 4 x 4 opaque pixels of one colour; halves_0.png
# to halves_5.png: 29 x 20, red on the left 14 columns, blue on the right 15
# (one file a texture load, so that none comes from the cache).
set -e
python3 - <<'PY'
import struct, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
def png(name, w, h, pixel):
    rows = b"".join(b"\x00" + b"".join(pixel(x, y) for x in range(w)) for y in range(h))
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
    open(name, "wb").write(data)
for name, rgba in (("white.png", b"\xff\xff\xff\xff"), ("red.png", b"\xff\x00\x00\xff"), ("green.png", b"\x00\xff\x00\xff")):
    png(name, 4, 4, lambda x, y, rgba=rgba: rgba)
for i in range(6):
    png("halves_%d.png" % i, 29, 20, lambda x, y: b"\xff\x00\x00\xff" if x < 14 else b"\x00\x00\xff\xff")
PY
