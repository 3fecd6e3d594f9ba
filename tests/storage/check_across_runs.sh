#!/usr/bin/env bash
# sys.localStorage across runs: one run of the host writes records, the next
# reads them back from the same file, and the sqlite3 tool reads that file too.
#   check_across_runs.sh <host-exe> <framework-script-dir>
set -u
exe=$1 framework=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/script" "$dir/xdg"
cp "$framework"/*.js "$dir/script/"
printf '0\n' > "$dir/IsFullScreen.txt"
status=0

run() {  # run <main.js text>
  printf '%s\n' "$1" > "$dir/main.js"
  (cd "$dir" && XDG_DATA_HOME="$dir/xdg" timeout 60 "$exe") > "$dir/out.log" 2>&1
  local code=$?
  cat "$dir/out.log"
  if [ $code -ne 0 ]; then echo "host exited with $code"; status=1; fi
}

run 'var s = sys.localStorage;
s.setItem("score", 42);
s.setItem("name", "Ana");
s.setItem("gone", "x");
s.removeItem("gone");
s.setItem("'"'"'); DROP TABLE data;--", "kept");
console.log("written");
close();'
grep -q '^written$' "$dir/out.log" || { echo "the first run did not write"; status=1; }

run 'var s = sys.localStorage, bad = 0;
[["score", "42"], ["name", "Ana"], ["gone", null], ["'"'"'); DROP TABLE data;--", "kept"]].forEach(function (r) {
  var v = s.getItem(r[0]);
  if (v !== r[1]) { bad++; console.log("FAIL " + r[0] + ": " + JSON.stringify(v)); }
});
console.log(bad ? "read back wrong" : "read back");
close();'
grep -q '^read back$' "$dir/out.log" || { echo "the second run did not read the records back"; status=1; }

db="$dir/xdg/mxhost/jsb.sqlite"
rows=$(sqlite3 "$db" "SELECT key || '=' || value FROM data ORDER BY key;" 2>&1)
expected="'); DROP TABLE data;--=kept
name=Ana
score=42"
if [ "$rows" != "$expected" ]; then
  echo "sqlite3 read:"; echo "$rows"; echo "expected:"; echo "$expected"; status=1
fi
[ $status -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $status
