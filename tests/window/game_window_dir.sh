# Sourced by the xdotool checks (needs $framework): a throw-away game folder
# $dir holding the framework scripts and asking for a fixed 960x540 window at
# (0, 0). The check puts the host's pid in $pid; it is stopped on exit.
dir=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- game log ---"; cat "$dir/out.log"; exit 1; }
mkdir -p "$dir/script"
cp "$framework"/*.js "$dir/script/"
printf '3\n' > "$dir/IsFullScreen.txt"
