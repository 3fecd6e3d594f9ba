#!/usr/bin/env bash
# Drives a real game window with xdotool and checks what the game's script
# receives: a click becomes a touch at the matching design coordinates and a
# mouse-down with the button; a key press reaches the keyboard listener.
#
# Usage: check_input.sh <mxhost> <framework-script-dir> [main.js expected-lines-file]
#   (needs $DISPLAY, xdotool, xwininfo). Another game's main.js must print
#   "ready" when set and "key pressed 65" for the key; its lines are then checked.
set -u
host=$1 framework=$2 game=${3:-} expect=${4:-}
. "$(cd "$(dirname "$0")" && pwd)/game_window_dir.sh"
[ -n "$game" ] && cp "$game" "$dir/main.js" || cat > "$dir/main.js" <<'JS'
var scene = new mx.Scene();
mx.Director.getInstance().runWithScene(scene);
var dispatcher = mx.Director.getInstance().getEventDispatcher();
function at(t) { var p = t.getLocation(); return Math.round(p.x) + " " + Math.round(p.y); }
dispatcher.addEventListenerWithFixedPriority(mx.EventListener.create({
    event: mx.EventListener.TOUCH_ONE_BY_ONE,
    onTouchBegan: function (touch) { console.log("touch began " + at(touch)); return true; },
    onTouchEnded: function (touch) { console.log("touch ended " + at(touch)); }
}), 1);
dispatcher.addEventListenerWithFixedPriority(mx.EventListener.create({
    event: mx.EventListener.MOUSE,
    onMouseDown: function (event) { console.log("mouse down " + event.getButton()); }
}), 1);
var keys = mx.EventListener.create({ event: mx.EventListener.KEYBOARD });
keys._onKeyPressed = function (keyCode) { console.log("key pressed " + mx._scriptKeyCode(keyCode)); };
dispatcher.addEventListenerWithFixedPriority(keys, 1);
console.log("ready");
JS

(cd "$dir" && XDG_DATA_HOME="$dir/xdg" exec "$host") > "$dir/out.log" 2>&1 &
pid=$!
for _ in $(seq 1 100); do
    grep -q '^ready$' "$dir/out.log" 2>/dev/null && xwininfo -name Velkrane >/dev/null 2>&1 && break
    kill -0 "$pid" 2>/dev/null || fail "the host exited early"
    sleep 0.2
done
grep -q '^ready$' "$dir/out.log" || fail "the game never got ready"
win=$(xdotool search --name '^Velkrane$' | head -1)
[ -n "$win" ] || fail "no window titled Velkrane"

xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
xdotool mousemove --sync 100 200
xdotool click 1
sleep 0.3
xdotool key a
# Wait for the frames that deliver the input.
for _ in $(seq 1 50); do
    grep -q '^key pressed' "$dir/out.log" && break
    sleep 0.1
done

# Window (100, 200) is design (100, 540 - 200) with y up.
lines=("touch began 100 340" "touch ended 100 340" "mouse down 0" "key pressed 65")
[ -n "$expect" ] && mapfile -t lines < "$expect"
for expected in "${lines[@]}"; do
    grep -qx "$expected" "$dir/out.log" || fail "missing: $expected"
done
echo "OK: click and key reached the script"
cat "$dir/out.log"
