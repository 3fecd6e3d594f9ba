#!/usr/bin/env bash
# mxjsc exits 0 only with its output whole on disk. An input it cannot read
# (a folder, a missing file) or an output it cannot write (a full disk, a
# file size limit) gives status 1 and a message naming the file, and leaves
# the old output as it was, with no temporary file beside it.
#   check_mxjsc.sh <mxjsc>
set -u
mxjsc=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
status=0
fail() { echo "FAIL: $*"; status=1; }

# expect <status> <stderr pattern> <mxjsc args...>
expect() {
  local want=$1 pattern=$2
  shift 2
  "$mxjsc" "$@" 2> err.txt
  local got=$?
  [ "$got" -eq "$want" ] || fail "mxjsc $* exited with $got, not $want ($(cat err.txt))"
  grep -q -- "$pattern" err.txt || fail "mxjsc $*: no '$pattern' in: $(cat err.txt)"
}

printf 'var answer = 42;\n' > good.js
# Big enough that its twin outgrows a 1 KiB file size limit.
for i in $(seq 1 400); do printf 'function f%d(a) { return a + %d; }\n' "$i" "$i"; done > big.js
mkdir folder.js

"$mxjsc" good.js || fail "good.js did not compile"
[ -s good.jsc ] || fail "no good.jsc"
long=$(printf 'n%.0s' $(seq 1 236)).jsc
"$mxjsc" good.js "$long" || fail "an output named with 240 bytes"
cmp -s good.jsc "$long" || fail "the long-named output differs"

expect 1 "cannot read folder.js: Is a directory" folder.js out.jsc
expect 1 "cannot read missing.js: No such file or directory" missing.js out.jsc
[ ! -e out.jsc ] || fail "out.jsc written for an input that was not read"
expect 1 "cannot write /dev/full: No space left on device" good.js /dev/full

printf 'the old twin' > big.jsc
(ulimit -f 1; "$mxjsc" big.js big.jsc 2> err.txt; echo $? > code.txt)
[ "$(cat code.txt)" = 1 ] || fail "over the file size limit: status $(cat code.txt) ($(cat err.txt))"
grep -q "cannot write big.jsc: .*File too large" err.txt || fail "over the file size limit: $(cat err.txt)"
[ "$(cat big.jsc)" = "the old twin" ] || fail "the old big.jsc was not left whole"
"$mxjsc" big.js big.jsc || fail "big.js did not compile without the limit"
[ "$(wc -c < big.jsc)" -gt 1024 ] || fail "big.jsc is not over the limit it was tested with"

left=$(ls -A | grep -v -x -e good.js -e good.jsc -e "$long" -e big.js -e big.jsc -e folder.js -e err.txt -e code.txt)
[ -z "$left" ] || fail "left behind: $left"

[ $status -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $status
