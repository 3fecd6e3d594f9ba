#!/usr/bin/env bash
# Runs render_pixels/ in a window (needs an X server), then decodes the PNG
# the script saved and compares pixels with the colours drawn:
#   check_render_pixels.sh <mxhost> <framework-script-dir>
set -u
exe=$1 framework=$2
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/script" "$dir/xdg"
cp "$framework"/*.js "$dir/script/"
cp "$here/../scripts/harness.js" "$dir/harness.js"
cp -r "$here/render_pixels/." "$dir/"
(cd "$dir" && XDG_DATA_HOME="$dir/xdg" timeout 60 "$exe") > "$dir/out.log" 2>&1
code=$?
cat "$dir/out.log"
[ $code -eq 0 ] || { echo "host exited with $code"; exit 1; }
grep -Eq '^[1-9][0-9]* passed, 0 failed$' "$dir/out.log" || { echo "no clean 'N passed, 0 failed' line"; exit 1; }
grep -q "boom from the save callback" "$dir/out.log" || { echo "the callback's exception was not reported"; exit 1; }
png=$(sed -n 's/^saved: //p' "$dir/out.log" | head -n 1)
[ -f "$png" ] || { echo "no saved file"; exit 1; }
# Rows run top to bottom: world (16, 16) is the dot's centre, the corners are
# the layer's red but the top right one, which the tinted layer paints blue.
got=$(python3 "$here/png_pixels.py" "$png" 16,16 16,15 1,1 30,30 1,30 30,1 28,3) || { echo "the PNG does not decode"; exit 1; }
want=$'16,16 0 255 0 255\n16,15 0 255 0 255\n1,1 255 0 0 255\n30,30 255 0 0 255\n1,30 255 0 0 255\n30,1 0 0 255 255\n28,3 0 0 255 255'
echo "$got"
[ "$got" = "$want" ] || { echo "pixels differ from the colours drawn"; exit 1; }
echo "pixels match"
