#!/usr/bin/env bash
# The resizable "2" window (560x315) resized by the window system, as a
# player dragging its edge would (xdotool), to 1120x630, with a game whose
# 960x540 design area is shown whole (resize_game/main.js): the frame size
# follows, the design area fills the new window, and clicks land on the
# design point under them. The frames the game saved are checked pixel by
# pixel; MX_SHOT_DIR keeps them as PNGs.
#   check_resize.sh <mxhost> <framework-script-dir>   (needs $DISPLAY, xdotool)
set -u
host=$1 framework=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/game_window_dir.sh"
printf '2\n' > "$dir/IsFullScreen.txt"
cp "$here/resize_game/main.js" "$dir/main.js"

(cd "$dir" && XDG_DATA_HOME="$dir/xdg" exec "$host") > "$dir/out.log" 2>&1 &
pid=$!
# Waits (up to 10 s) for the log to hold a line matching the pattern (COUNT
# such lines, 1 by default).
await() {
    for _ in $(seq 1 100); do
        [ "$(grep -Ec "$1" "$dir/out.log")" -ge "${2:-1}" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "the host exited early"
        sleep 0.1
    done
    fail "never logged: $1"
}
await '^ready$'
await '^shot 0 560x315 '
win=$(xdotool search --name '^Velkrane$' | head -1)
[ -n "$win" ] || fail "no window titled Velkrane"
xdotool mousemove --window "$win" --sync 140 70 click 1
# Window (140, 70) at 7/12 of a pixel per design unit is design (240, 120), y up 420.
await '^touch began 240 420$'

xdotool windowsize --sync "$win" 1120 630
await '^frame 1120x630 design 960x540 scale 1\.1667$'
await '^shot 1 1120x630 '
# The same design point at the new scale: window (280, 140).
xdotool mousemove --window "$win" --sync 280 140 click 1
await '^touch began 240 420$' 2

# Rows from the bottom: the red square's 100 design units are 116.7 pixels,
# the green one starts at 1003.3, 513.3; blue reaches every edge.
shot() { sed -n "s/^shot $1 [0-9x]* //p" "$dir/out.log" | head -n 1; }
png=()
[ -n "${MX_SHOT_DIR:-}" ] && png=(--png "$MX_SHOT_DIR/resized_mode_2.png")
got=$(python3 "$here/raw_pixels.py" "$(shot 1)" 1120x630 "${png[@]}" \
        3,3 110,110 125,125 560,315 995,505 1010,520 1116,626 1119,0 0,629 | cut -d' ' -f1-4) ||
    fail "the saved frame does not read"
want=$'3,3 255 0 0\n110,110 255 0 0\n125,125 0 0 255\n560,315 0 0 255\n995,505 0 0 255\n1010,520 0 255 0\n1116,626 0 255 0\n1119,0 0 0 255\n0,629 0 0 255'
echo "$got"
[ "$got" = "$want" ] || fail "the resized window is not filled by the design area"
# Before the resize the same design area filled the 560x315 window.
png=()
[ -n "${MX_SHOT_DIR:-}" ] && png=(--png "$MX_SHOT_DIR/mode_2_before.png")
got=$(python3 "$here/raw_pixels.py" "$(shot 0)" 560x315 "${png[@]}" 3,3 60,60 280,157 556,311 | cut -d' ' -f1-4) ||
    fail "the first frame does not read"
want=$'3,3 255 0 0\n60,60 0 0 255\n280,157 0 0 255\n556,311 0 255 0'
echo "$got"
[ "$got" = "$want" ] || fail "the 560x315 window did not show the whole design area"
echo "OK: the resized window shows the whole design area and clicks land where they point"
cat "$dir/out.log"
