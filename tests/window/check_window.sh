#!/usr/bin/env bash
# Starts the host on a throw-away game directory and checks the window it opens.
#
# Usage: check_window.sh <mxhost> <framework-script-dir> <mode> <title> <width> <height> <yes|no|fullscreen>
#   mode        content of IsFullScreen.txt, or "none" to write no such file
#   yes|no      whether the window must be resizable
#   fullscreen  the window must cover the root window (width/height are then ignored)
# Needs an X server in $DISPLAY plus xwininfo and xprop.

set -u

WAIT_SECONDS=20
SETTLE_SECONDS=5

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# stdin: output of xwininfo for one window; prints "W H".
size_from_xwininfo() {
    awk '/^[[:space:]]*Width:/ { w = $2 } /^[[:space:]]*Height:/ { h = $2 }
         END { if (w != "" && h != "") print w, h }'
}

# stdin: output of "xprop WM_NORMAL_HINTS"; prints "minW minH maxW maxH",
# with "-" for a bound the program left unset.
bounds_from_xprop() {
    awk 'BEGIN { minw = minh = maxw = maxh = "-" }
         /minimum size:/ { minw = $(NF-2); minh = $NF }
         /maximum size:/ { maxw = $(NF-2); maxh = $NF }
         END { print minw, minh, maxw, maxh }'
}

# stdin: output of "xwininfo -root -tree"; succeeds if a window is titled $1.
tree_has_title() {
    grep -qF -- "\"$1\":"
}

main() {
    if [ $# -ne 7 ]; then
        echo "usage: $0 <mxhost> <framework-script-dir> <mode> <title> <width> <height> <yes|no|fullscreen>" >&2
        exit 1
    fi
    local host=$1 framework=$2 mode=$3 title=$4 want_w=$5 want_h=$6 kind=$7

    case "$kind" in
        yes|no|fullscreen) ;;
        *) fail "last argument must be yes, no or fullscreen, got '$kind'" ;;
    esac
    [ -n "${DISPLAY:-}" ] || fail "DISPLAY is not set; run under xvfb-run"
    [ -x "$host" ] || fail "host '$host' is not an executable file"
    [ -d "$framework" ] || fail "framework script dir '$framework' does not exist"
    command -v xwininfo >/dev/null || fail "xwininfo not found"
    command -v xprop >/dev/null || fail "xprop not found"

    # The host runs inside the game dir, so relative paths must be resolved first.
    host=$(cd "$(dirname "$host")" && pwd)/$(basename "$host")
    framework=$(cd "$framework" && pwd)

    GAME_DIR=$(mktemp -d) || fail "mktemp failed"
    HOST_PID=""
    trap cleanup EXIT
    trap 'exit 1' INT TERM

    mkdir -p "$GAME_DIR/script"
    cp -R "$framework/." "$GAME_DIR/script/" || fail "could not copy framework scripts"
    if [ "$mode" != "none" ]; then
        printf '%s' "$mode" > "$GAME_DIR/IsFullScreen.txt"
    fi
    echo 'console.log("ready");' > "$GAME_DIR/main.js"

    local log="$GAME_DIR/host.log"
    (cd "$GAME_DIR" && exec "$host") > "$log" 2>&1 &
    HOST_PID=$!

    local waited=0 found=no
    while [ "$waited" -lt $((WAIT_SECONDS * 10)) ]; do
        if xwininfo -root -tree 2>/dev/null | tree_has_title "$title"; then
            found=yes
            break
        fi
        if ! kill -0 "$HOST_PID" 2>/dev/null; then
            echo "--- host output ---" >&2
            cat "$log" >&2
            fail "host exited before opening a window titled '$title'"
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    if [ "$found" != yes ]; then
        echo "--- host output ---" >&2
        cat "$log" >&2
        fail "no window titled '$title' after ${WAIT_SECONDS}s"
    fi

    if [ "$kind" = fullscreen ]; then
        read -r want_w want_h < <(xwininfo -root | size_from_xwininfo)
        [ -n "$want_w" ] || fail "could not read the root window size"
    fi

    # A window manager or a mode switch may resize the window just after mapping.
    local got_w="" got_h="" tries=0
    while :; do
        read -r got_w got_h < <(xwininfo -name "$title" 2>/dev/null | size_from_xwininfo)
        if [ "$got_w" = "$want_w" ] && [ "$got_h" = "$want_h" ]; then
            break
        fi
        tries=$((tries + 1))
        [ "$tries" -lt $((SETTLE_SECONDS * 10)) ] || break
        sleep 0.1
    done

    local hints min_w min_h max_w max_h
    hints=$(xprop -name "$title" WM_NORMAL_HINTS 2>/dev/null)
    read -r min_w min_h max_w max_h < <(printf '%s\n' "$hints" | bounds_from_xprop)

    echo "window:   '$title' ${got_w:-?}x${got_h:-?} (expected ${want_w}x${want_h}, $kind)"
    echo "min size: ${min_w}x${min_h}  max size: ${max_w}x${max_h}"
    if grep -q '^ready$' "$log"; then
        echo "script:   main.js printed ready"
    fi

    [ "$got_w" = "$want_w" ] && [ "$got_h" = "$want_h" ] ||
        fail "window is ${got_w:-?}x${got_h:-?}, expected ${want_w}x${want_h}"

    case "$kind" in
        no)
            [ "$min_w" = "$want_w" ] && [ "$min_h" = "$want_h" ] &&
                [ "$max_w" = "$want_w" ] && [ "$max_h" = "$want_h" ] ||
                fail "non-resizable window must have min = max = ${want_w}x${want_h}, got min ${min_w}x${min_h} max ${max_w}x${max_h}"
            ;;
        yes)
            if [ "$min_w" != "-" ] && [ "$min_w" = "$max_w" ] && [ "$min_h" = "$max_h" ]; then
                fail "resizable window is pinned to ${min_w}x${min_h} by its size hints"
            fi
            ;;
    esac

    echo "OK"
    exit 0
}

cleanup() {
    if [ -n "${HOST_PID:-}" ] && kill -0 "$HOST_PID" 2>/dev/null; then
        kill "$HOST_PID" 2>/dev/null
        local i
        for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
            kill -0 "$HOST_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$HOST_PID" 2>/dev/null
        wait "$HOST_PID" 2>/dev/null
    fi
    if [ -n "${GAME_DIR:-}" ]; then
        rm -rf "$GAME_DIR"
    fi
}

# Sourcing the file gives access to the parsers without running the check.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    main "$@"
fi
