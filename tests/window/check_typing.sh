#!/usr/bin/env bash
# Types into an edit box of a real game window with xdotool: a click on the
# box begins editing, typed keys reach the script delegate as the box's
# text, Backspace deletes a character and Return ends editing.
#
# Usage: check_typing.sh <mxhost> <framework-script-dir> (needs $DISPLAY, xdotool, xwininfo).
set -u
host=$1 framework=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game_window_dir.sh"
wait_for() {  # a whole line, up to 10 s
    for _ in $(seq 1 100); do
        grep -qxF "$1" "$dir/out.log" 2>/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || fail "the host exited early"
        sleep 0.1
    done
    fail "missing: $1"
}

cp "$here/typing_game/main.js" "$dir/main.js"

(cd "$dir" && XDG_DATA_HOME="$dir/xdg" exec "$host") > "$dir/out.log" 2>&1 &
pid=$!
wait_for ready
for _ in $(seq 1 100); do xwininfo -name Velkrane >/dev/null 2>&1 && break; sleep 0.1; done
win=$(xdotool search --name '^Velkrane$' | head -1)
[ -n "$win" ] || fail "no window titled Velkrane"

xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
xdotool mousemove --sync 480 270
xdotool click 1
wait_for "began true"
xdotool type --delay 60 "hi 42"
wait_for "text [hi 42]"
xdotool key BackSpace
wait_for "text [hi 4]"
xdotool key Return
wait_for "ended"
# Every change in order, then return before end.
expected=("began true" "text [h]" "text [hi]" "text [hi ]" "text [hi 4]" "text [hi 42]" "text [hi 4]"
          "returned [hi 4]" "ended")
mapfile -t got < <(grep -E '^(began|text|returned|ended)' "$dir/out.log")
[ "${got[*]}" = "${expected[*]}" ] || fail "heard: ${got[*]}"
echo "OK: typed text reached the edit box's delegate"
