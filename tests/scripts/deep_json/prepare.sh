#!/usr/bin/env bash
# The nested file, a shipped manifest of the same, and a one-region atlas over
# a 2 x 2 image (so that the skeleton reader gets as far as the JSON).
set -eu
python3 - <<'PY'
import struct, zlib
deep = "[" * 120000 + "]" * 120000
open("deep.json", "w").write(deep)
open("deep.manifest", "w").write(deep)
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"\0" + b"\xff" * 8 + b"\0" + b"\xff" * 8)) + chunk(b"IEND", b"")
open("tiny.png", "wb").write(png)
open("tiny.atlas", "w").write("\ntiny.png\nsize: 2,2\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                              "dot\n  rotate: false\n  xy: 0, 0\n  size: 2, 2\n  orig: 2, 2\n  offset: 0, 0\n  index: -1\n")
PY
