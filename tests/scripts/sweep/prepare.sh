#!/usr/bin/env bash
# The part of the sweep this run makes: MX_SWEEP_CHUNK="index/count" (all of it when unset).
set -eu
chunk=${MX_SWEEP_CHUNK:-0/1}
printf 'var SWEEP_CHUNK = [%d, %d];\n' "${chunk%/*}" "${chunk#*/}" > sweep_chunk.js
