#!/usr/bin/env bash
# Plays the re-entrancy fuzz game (tests/fuzz/reentrancy) once per seed, each
# in a fresh temporary game directory, in the given host:
#   run_reentrancy.sh <driver-exe> <repo-root> <seeds>
# seeds: "1-300", "1,2,7" or a mix ("1-5,9,20-22").
# A seed passes when the host exits 0 within its time and prints a clean
# "N passed, 0 failed" line. For each failing seed it prints the last
# "fuzz> " line the game wrote (what it was doing), any sanitizer report and
# the tail of the output; it exits 1 if any seed failed.
# Knobs: MX_FUZZ_FRAMES (frames per seed, 150 by default), MX_FUZZ_TIMEOUT
# (seconds per seed, 120 by default), MX_FUZZ_KEEP=1 (keep the game
# directories of failing seeds and name them), MX_FUZZ_WINDOW (the window mode
# of IsFullScreen.txt, 0 by default: none; 3 plays in a 960x540 window, which
# needs a display).
set -u
if [ $# -ne 3 ]; then
  echo "usage: $0 <driver-exe> <repo-root> <seeds>" >&2
  exit 2
fi
exe=$(realpath "$1") root=$(realpath "$2") spec=$3
frames=${MX_FUZZ_FRAMES:-150}
limit=${MX_FUZZ_TIMEOUT:-120}
case $frames in '' | *[!0-9]*) echo "MX_FUZZ_FRAMES must be a whole number" >&2; exit 2 ;; esac

# The seeds of a spec, one a line; a malformed part stops the run.
seeds_of() {
  local part
  for part in ${1//,/ }; do
    if [[ $part =~ ^([0-9]+)-([0-9]+)$ ]]; then
      seq "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    elif [[ $part =~ ^[0-9]+$ ]]; then
      echo "$part"
    else
      echo "bad seed list part: $part" >&2
      return 1
    fi
  done
}
seeds=$(seeds_of "$spec") || exit 2
[ -n "$seeds" ] || { echo "no seeds in: $spec" >&2; exit 2; }

failed=() count=0
for seed in $seeds; do
  count=$((count + 1))
  dir=$(mktemp -d)
  mkdir -p "$dir/script" "$dir/xdg"
  cp "$root"/framework/script/*.js "$dir/script/"
  cp "$root/tests/scripts/harness.js" "$dir/harness.js"
  cp -r "$root/tests/fuzz/reentrancy/." "$dir/"
  printf '%s\n' "${MX_FUZZ_WINDOW:-0}" > "$dir/IsFullScreen.txt"
  printf 'var FUZZ_SEED = %s, FUZZ_FRAMES = %s;\n' "$seed" "$frames" > "$dir/seed.js"
  # The game's own set-up (sounds, loopback peers); its alsoft.conf picks the audio device.
  why=""
  if [ -x "$dir/prepare.sh" ] && ! (cd "$dir" && MX_REPO="$root" ./prepare.sh) > "$dir/out.log" 2>&1; then
    why="its prepare.sh failed"
  fi
  code=0
  if [ -z "$why" ]; then
    # Short socket deadlines: the game's sockets that are never let in reach them.
    (cd "$dir" && ALSOFT_CONF="$dir/alsoft.conf" XDG_DATA_HOME="$dir/xdg" MX_WS_OPEN_TIMEOUT_S=1 \
      MX_SIO_CONNECT_TIMEOUT_S=1 timeout -k 5 "$limit" "$exe") > "$dir/out.log" 2>&1
    code=$?
  fi
  if [ -n "$why" ]; then
    :
  elif [ $code -eq 124 ] || [ $code -eq 137 ]; then
    why="no end within ${limit} s"
  elif [ $code -ne 0 ]; then
    why="host exited with $code"
  elif ! grep -Eq '^[1-9][0-9]* passed, 0 failed$' "$dir/out.log"; then
    why="no clean 'N passed, 0 failed' line"
  fi
  if [ -n "$why" ]; then
    failed+=("$seed")
    echo "=== seed $seed failed: $why"
    last=$(grep -a '^fuzz> ' "$dir/out.log" | tail -n 1)
    [ -n "$last" ] && echo "last step: ${last#fuzz> }"
    # A sanitizer report: its head names the fault and the stack top.
    grep -a -m 1 -A 24 'ERROR: AddressSanitizer\|runtime error:\|ERROR: LeakSanitizer' "$dir/out.log"
    echo "--- tail of the output"
    grep -av '^fuzz> \|^callbacks heard: ' "$dir/out.log" | tail -n 20
    if [ "${MX_FUZZ_KEEP:-}" = 1 ]; then echo "kept: $dir"; else rm -rf "$dir"; fi
  else
    rm -rf "$dir"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "${#failed[@]} of $count seeds failed: ${failed[*]}"
  exit 1
fi
echo "$count seeds clean"
