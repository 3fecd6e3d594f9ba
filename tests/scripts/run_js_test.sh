#!/usr/bin/env bash
# Runs one JS test file in a fresh temporary game directory:
#   run_js_test.sh <host-exe> <framework-script-dir> <test.js> [fixture-dir]
# The game directory holds IsFullScreen.txt with no window mode, the framework
# scripts, the harness, the test as test.js and a main.js that runs its cases
# (a fixture directory may add files or replace any of them, main.js included).
# Passes when the host exits 0, prints "N passed, 0 failed" with N > 0, and
# prints every line of the fixture's "expect" file (fixed strings, in order).
set -u
exe=$1 framework=$2 test=$3 fixture=${4:-}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/script" "$dir/xdg"
cp "$framework"/*.js "$dir/script/"
cp "$(dirname "$0")/harness.js" "$dir/harness.js"
cp "$test" "$dir/test.js"
printf '0\n' > "$dir/IsFullScreen.txt"
printf 'require("harness.js");\nrequire("test.js");\n__runCases(cases);\n' > "$dir/main.js"
if [ -n "$fixture" ] && [ -d "$fixture" ]; then cp -r "$fixture"/. "$dir/"; fi
if [ -x "$dir/prepare.sh" ]; then (cd "$dir" && MXJSC="${MXJSC:-}" ./prepare.sh) || { echo "prepare.sh failed"; exit 1; }; fi

# A fixture's alsoft.conf picks the audio device (e.g. OpenAL's wave writer).
if [ -f "$dir/alsoft.conf" ]; then export ALSOFT_CONF="$dir/alsoft.conf"; fi
# MX_JS_TIMEOUT: seconds before the host is stopped (60 by default).
(cd "$dir" && XDG_DATA_HOME="$dir/xdg" timeout "${MX_JS_TIMEOUT:-60}" "$exe") > "$dir/out.log" 2>&1
code=$?
cat "$dir/out.log"
status=0
if [ $code -ne 0 ]; then
  echo "host exited with $code"
  # A test that names what it is about to call ("sweep> ..." lines) names what stopped it.
  last=$(grep '^sweep> ' "$dir/out.log" | tail -n 1)
  if [ -n "$last" ]; then echo "it stopped in ${last#sweep> }"; fi
  status=1
fi
if ! grep -Eq '^[1-9][0-9]* passed, 0 failed$' "$dir/out.log"; then echo "no clean 'N passed, 0 failed' line"; status=1; fi
if [ -f "$dir/expect" ]; then
  # Each expected line must appear after the previous one.
  rest=$(cat "$dir/out.log")
  while IFS= read -r line || [ -n "$line" ]; do
    [ -z "$line" ] && continue
    line=${line//@DIR@/$dir}
    after=${rest#*"$line"}
    if [ "$after" = "$rest" ]; then echo "missing expected output: $line"; status=1; break; fi
    rest=$after
  done < "$dir/expect"
fi
exit $status
