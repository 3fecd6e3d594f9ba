#!/usr/bin/env bash
# Maps of our own and, when present, the editor's example maps (never kept in
# the repository), decoded apart from the engine into expected.js.
set -e
python3 decode_tmx.py . "${MX_TILED_DIR:-}"
