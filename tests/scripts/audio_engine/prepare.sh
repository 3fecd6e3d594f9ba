#!/usr/bin/env bash
# A 0.3 s, 440 Hz tone (twice: other.wav is uncached while tone.wav plays), and OpenAL's wave writer as the device.
set -e
python3 - <<'PY'
import math, struct
rate, n = 22050, int(22050 * 0.3)
data = b"".join(struct.pack("<h", int(16000 * math.sin(2 * math.pi * 440 * i / rate))) for i in range(n))
fmt = struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
for name in ("tone.wav", "other.wav"):
    open(name, "wb").write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + fmt + b"data" +
                           struct.pack("<I", len(data)) + data)
PY
printf '[general]\ndrivers=wave\n[wave]\nfile=out.wav\n' > alsoft.conf
