#!/usr/bin/env bash
# Run by run_reentrancy.sh in the game's directory: a short sound, OpenAL's
# wave writer as the device (no sound card needed), and the loopback peer of
# the socket callbacks (it stops once this directory is gone).
set -e
python3 - <<'PY'
import math, struct
rate, n = 22050, int(22050 * 0.05)
data = b"".join(struct.pack("<h", int(12000 * math.sin(2 * math.pi * 660 * i / rate))) for i in range(n))
fmt = struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
open("blip.wav", "wb").write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + fmt + b"data" +
                             struct.pack("<I", len(data)) + data)
PY
printf '[general]\ndrivers=wave\n[wave]\nfile=out.wav\n' > alsoft.conf
mkdir -p dl
python3 "$MX_REPO/tests/network/peers/hostile.py" "$PWD" --detach
