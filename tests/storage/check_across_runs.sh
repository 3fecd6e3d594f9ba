#!/usr/bin/env bash
# sys.localStorage across runs: one run of the host writes records, the next
# reads them back from the same file, and the sqlite3 tool reads that file too.
# Then another game, in a folder of the same name elsewhere, runs with the
# same data home: it sees none of the first game's records, and its clear()
# leaves them be.
#   check_across_runs.sh <host-exe> <framework-script-dir>
set -u
exe=$1 framework=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
one="$root/one/game" two="$root/two/game"
for game in "$one" "$two"; do
  mkdir -p "$game/script"
  cp "$framework"/*.js "$game/script/"
  printf '0\n' > "$game/IsFullScreen.txt"
done
mkdir -p "$root/xdg"
status=0

run() {  # run <game dir> <main.js text>
  printf '%s\n' "$2" > "$1/main.js"
  (cd "$1" && XDG_DATA_HOME="$root/xdg" timeout 60 "$exe") > "$1/out.log" 2>&1
  local code=$?
  cat "$1/out.log"
  if [ $code -ne 0 ]; then echo "host exited with $code"; status=1; fi
}

read_back='var s = sys.localStorage, bad = 0;
[["score", "42"], ["name", "Ana"], ["gone", null], ["mine", null], ["'"'"'); DROP TABLE data;--", "kept"]].forEach(function (r) {
  var v = s.getItem(r[0]);
  if (v !== r[1]) { bad++; console.log("FAIL " + r[0] + ": " + JSON.stringify(v)); }
});
console.log(bad ? "read back wrong" : "read back");
close();'

run "$one" 'var s = sys.localStorage;
s.setItem("score", 42);
s.setItem("name", "Ana");
s.setItem("gone", "x");
s.removeItem("gone");
s.setItem("'"'"'); DROP TABLE data;--", "kept");
console.log("written");
close();'
grep -q '^written$' "$one/out.log" || { echo "the first run did not write"; status=1; }

run "$one" "$read_back"
grep -q '^read back$' "$one/out.log" || { echo "the second run did not read the records back"; status=1; }

# The game's own folder: named after its folder, with a hash of where it is.
folders=("$root"/xdg/mxhost/*/)
if [ ${#folders[@]} -ne 1 ] || ! [[ "$(basename "${folders[0]}")" =~ ^game-[0-9a-f]{8}$ ]]; then
  echo "expected one folder game-<8 hex digits> under mxhost/, found:"; ls -la "$root/xdg/mxhost"; status=1
fi
db="${folders[0]}jsb.sqlite"
rows=$(sqlite3 "$db" "SELECT key || '=' || value FROM data ORDER BY key;" 2>&1)
expected="'); DROP TABLE data;--=kept
name=Ana
score=42"
if [ "$rows" != "$expected" ]; then
  echo "sqlite3 read:"; echo "$rows"; echo "expected:"; echo "$expected"; status=1
fi

run "$two" 'var s = sys.localStorage;
console.log("other game sees: " + JSON.stringify([s.getItem("score"), s.getItem("name")]));
s.setItem("score", 7);
s.clear();
s.setItem("mine", "two");
console.log("other game keeps: " + s.getItem("mine"));
close();'
grep -q '^other game sees: \[null,null\]$' "$two/out.log" || { echo "the other game read the first one's records"; status=1; }
grep -q '^other game keeps: two$' "$two/out.log" || { echo "the other game could not keep its own record"; status=1; }

run "$one" "$read_back"
grep -q '^read back$' "$one/out.log" || { echo "the other game's clear() reached the first game's records"; status=1; }
folders=("$root"/xdg/mxhost/*/)
[ ${#folders[@]} -eq 2 ] || { echo "expected two game folders:"; ls -la "$root/xdg/mxhost"; status=1; }

[ $status -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $status
