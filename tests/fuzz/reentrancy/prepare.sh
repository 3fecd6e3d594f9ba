#!/usr/bin/env bash
# Run by run_reentrancy.sh in the game's directory: OpenAL's wave writer as
# the device (no sound card needed), a folder for downloads, and the loopback
# peer of the socket callbacks (it stops once this directory is gone).
set -e
printf '[general]\ndrivers=wave\n[wave]\nfile=out.wav\n' > alsoft.conf
mkdir -p dl
python3 "$MX_REPO/tests/network/peers/hostile.py" "$PWD" --detach
