#!/usr/bin/env bash
# t.png: a 32 x 64 tileset image (four 32 x 16 tiles), opaque white.
set -e
python3 - <<'PY'
import struct, zlib
w, h = 32, 64
rows = b"".join(b"\0" + b"\xff" * (4 * w) for _ in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
open("t.png", "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                         chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PY
