#!/usr/bin/env bash
# Runs the sample game headless in the fixed-step test driver (frames back to
# back, so a few seconds are minutes of play: items fall, get caught or missed,
# games end) and fails on any script error or an early exit.
#   check_sample.sh <driver-exe> <framework-script-dir> <samples-dir>
set -u
exe=$1 framework=$2 samples=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r "$samples"/. "$dir/"
mkdir -p "$dir/script"
cp "$framework"/*.js "$dir/script/"
printf '0\n' > "$dir/IsFullScreen.txt"
(cd "$dir" && XDG_DATA_HOME="$dir/xdg" timeout 4 "$exe") > "$dir/out.log" 2>&1
code=$?
cat "$dir/out.log"
status=0
if [ $code -ne 124 ]; then echo "the game ended by itself (exit $code)"; status=1; fi
if grep -q "script error\|failed\|Error" "$dir/out.log"; then echo "errors in the log"; status=1; fi
if ! grep -q "^Star Catcher" "$dir/out.log"; then echo "the game did not start"; status=1; fi
exit $status
