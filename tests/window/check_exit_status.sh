#!/usr/bin/env bash
# A launcher tells a game that never ran from one that ended: without a
# display every window mode ends the host with status 1 and the reason in
# its log, before main.js; the windowless mode runs main.js, whose close()
# ends it with 0.
#   check_exit_status.sh <mxhost> <framework-script-dir>
set -u
host=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") framework=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/script"
cp "$framework"/*.js "$dir/script/"
echo 'console.log("main.js ran"); close();' > "$dir/main.js"
status=0
for row in "1 1" "2 1" "3 1" "4 1" "0 0"; do
    read -r mode want <<< "$row"
    printf '%s\n' "$mode" > "$dir/IsFullScreen.txt"
    (cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$dir/xdg" timeout 60 "$host") > "$dir/out.log" 2>&1
    code=$?
    echo "mode $mode: exit status $code (want $want)"
    if [ "$code" -ne "$want" ]; then status=1; cat "$dir/out.log"; fi
    if [ "$want" -eq 1 ]; then
        grep -qx "The game window could not be opened; stopping" "$dir/out.log" || { echo "  no reason logged"; status=1; }
        ! grep -q "main.js ran" "$dir/out.log" || { echo "  main.js ran"; status=1; }
    else
        grep -q "main.js ran" "$dir/out.log" || { echo "  main.js did not run"; status=1; }
    fi
done
exit $status
