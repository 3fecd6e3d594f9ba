#!/usr/bin/env bash
# Runs the sample game in the fixed-step test driver (frames back to back, so
# a few seconds are minutes of play: items fall, bounce, get caught or missed,
# rounds end) and fails on any script error or an early exit. Then runs it
# again with probe.js loaded after it, which plays scripted moments through
# the HUD, the physics and the input, and must report that it passed.
#   check_sample.sh <driver-exe> <framework-script-dir> <samples-dir> [window]
# With "window" both runs open the sample's own window (needs an X server).
set -u
exe=$1 framework=$2 samples=$3 mode=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r "$samples"/. "$dir/"
mkdir -p "$dir/script"
cp "$framework"/*.js "$dir/script/"
[ "$mode" = window ] || printf '0\n' > "$dir/IsFullScreen.txt"
status=0

# run <name> <seconds>: runs the host in the game folder, its log in <name>.log.
run() {
  (cd "$dir" && XDG_DATA_HOME="$dir/xdg" timeout "$2" "$exe") > "$dir/$1.log" 2>&1
  code=$?
  echo "--- $1 (exit $code)"
  cat "$dir/$1.log"
  if grep -q "script error\|failed\|Error\|GLFW error" "$dir/$1.log"; then echo "$1: errors in the log"; status=1; fi
  if ! grep -q "^Star Catcher" "$dir/$1.log"; then echo "$1: the game did not start"; status=1; fi
}

run play 4
if [ $code -ne 124 ]; then echo "play: the game ended by itself (exit $code)"; status=1; fi

mv "$dir/main.js" "$dir/game.js"
cp "$here/probe.js" "$here/../scripts/harness.js" "$dir/"
printf 'require("game.js");\nrequire("harness.js");\nrequire("probe.js");\n' > "$dir/main.js"
run probe 60
if [ $code -ne 0 ] || ! grep -q "^sample probe passed" "$dir/probe.log"; then echo "probe: did not pass"; status=1; fi
exit $status
