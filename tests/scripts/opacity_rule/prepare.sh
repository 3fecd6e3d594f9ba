#!/usr/bin/env bash
# coin.png: 8 x 8 RGBA, a translucent orange (its colours are premultiplied on
# load); tile.png: 8 x 8 RGB without alpha, a solid green (kept straight).
set -e
python3 - <<'PY'
import struct, zlib
def png(name, w, h, colour_type, pixel):
    rows = b"".join(b"\0" + pixel * w for _ in range(h))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    open(name, "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0)) +
                           chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
png("coin.png", 8, 8, 6, bytes([200, 140, 0, 160]))
png("straight.png", 8, 8, 6, bytes([200, 140, 0, 160]))
png("tile.png", 8, 8, 2, bytes([90, 200, 120]))
PY
