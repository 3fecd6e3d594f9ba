#!/usr/bin/env bash
# Maps of our own, of every kind, decoded apart from the engine into expected.js.
set -e
python3 decode_tmx.py .
