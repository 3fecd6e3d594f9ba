#!/usr/bin/env bash
# Runs a command with an X display server of its own (Xvfb, 1280x1024x24).
#   with_display.sh <command> [args...]
# Xvfb picks a free display number itself (-displayfd), so servers started at
# the same moment by other tests or other builds never race for one; and it
# never resets between clients (-noreset), so a connection made just as the
# previous client leaves is never refused while the server recycles.
set -u
ready=$(mktemp)
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$ready" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$ready"' EXIT
# The server writes its display number once it accepts connections.
for _ in $(seq 200); do
  [ -s "$ready" ] && break
  kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start"; exit 1; }
  sleep 0.05
done
[ -s "$ready" ] || { echo "Xvfb did not report a display"; exit 1; }
DISPLAY=:$(head -n 1 "$ready")
export DISPLAY
"$@"
