#!/usr/bin/env bash
# Records what scripts see of the bound classes (bound_surface.js) from a
# built host: record_surface.sh <build>/tests/driver/mxtestdriver
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT
"$here/run_js_test.sh" "$(realpath "$1")" "$here/../../framework/script" "$here/bound_surface.js" "$empty" |
  sed -n 's/^surface> //p' > "$here/bound_surface/surface.txt" || true
wc -l "$here/bound_surface/surface.txt"
