#!/usr/bin/env bash
# Two hosts of one game (a player starting it twice) share its
# sys.localStorage: for three seconds each writes keys of its own as fast as
# it can, reading every one back at once, then reads them all back again.
# No write is lost, none fails, every read finds its value; the file holds
# both hosts' keys. Then a store that cannot be opened: setItem throws,
# getItem finds nothing.
#   check_two_hosts.sh <host-exe> <framework-script-dir>
set -u
exe=$1 framework=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
game="$root/game"
mkdir -p "$game/script" "$root/xdg"
cp "$framework"/*.js "$game/script/"
printf '0\n' > "$game/IsFullScreen.txt"
status=0

cat > "$game/main.js" <<'JS'
var s = sys.localStorage;
var me = "h" + Math.floor(Math.random() * 1e9) + ":";
var written = 0, failures = 0, wrong = 0, end = Date.now() + 3000;
while (Date.now() < end) {
    var key = me + written, value = "value " + written;
    try {
        s.setItem(key, value);
        if (s.getItem(key) !== value) wrong++;
        written++;
    } catch (e) {
        failures++;
        if (failures < 4) console.log("failed: " + e);
    }
}
for (var i = 0; i < written; i++) {
    try {
        if (s.getItem(me + i) !== "value " + i) wrong++;
    } catch (e) {
        failures++;
    }
}
console.log("host " + me + " wrote " + written + ", failures " + failures + ", wrong " + wrong);
close();
JS

(cd "$game" && XDG_DATA_HOME="$root/xdg" timeout 60 "$exe") > "$root/one.log" 2>&1 &
first=$!
(cd "$game" && XDG_DATA_HOME="$root/xdg" timeout 60 "$exe") > "$root/two.log" 2>&1 &
second=$!
wait $first || { echo "the first host exited with $?"; status=1; }
wait $second || { echo "the second host exited with $?"; status=1; }
cat "$root/one.log" "$root/two.log"

db=$(ls "$root"/xdg/mxhost/*/jsb.sqlite)
for log in "$root/one.log" "$root/two.log"; do
  line=$(grep '^host ' "$log")
  if ! [[ "$line" =~ ^host\ (h[0-9]+:)\ wrote\ ([0-9]+),\ failures\ 0,\ wrong\ 0$ ]]; then
    echo "a host lost or misread writes: ${line:-no summary}"; status=1; continue
  fi
  prefix=${BASH_REMATCH[1]} count=${BASH_REMATCH[2]}
  [ "$count" -gt 50 ] || { echo "host $prefix wrote only $count records"; status=1; }
  stored=$(sqlite3 "$db" "SELECT count(*) FROM data WHERE key LIKE '$prefix%';")
  [ "$stored" = "$count" ] || { echo "host $prefix wrote $count records, the file holds $stored"; status=1; }
done

# A store that cannot be opened (a folder in the file's place).
folder=$(dirname "$db")
rm -f "$db" "$db-wal" "$db-shm"
mkdir "$db"
cat > "$game/main.js" <<'JS'
var s = sys.localStorage, said = "no error";
try { s.setItem("k", "v"); } catch (e) { said = String(e); }
console.log("setItem: " + said);
console.log("getItem: " + s.getItem("k"));
close();
JS
(cd "$game" && XDG_DATA_HOME="$root/xdg" timeout 60 "$exe") > "$root/three.log" 2>&1
cat "$root/three.log"
grep -q '^setItem: Error: localStorage.setItem: not stored: nothing can be kept: the store could not be opened$' \
  "$root/three.log" || { echo "setItem did not throw for a store that cannot be opened"; status=1; }
grep -q '^getItem: null$' "$root/three.log" || { echo "getItem of a store that cannot be opened"; status=1; }
[ -d "$folder" ] || status=1

[ $status -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $status
