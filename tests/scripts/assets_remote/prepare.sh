#!/usr/bin/env bash
# Makes the served files and starts the loopback server of the test; it stops
# on /quit or once this directory is gone.
set -u
python3 serve.py fixtures www || { echo "could not make the served files"; exit 1; }
python3 serve.py serve "$PWD" > server.log 2>&1 < /dev/null &
for _ in $(seq 100); do
  if [ -s port ]; then
    python3 serve.py manifests "$PWD" "http://127.0.0.1:$(cat port)" && exit 0
    exit 1
  fi
  sleep 0.1
done
echo "the loopback server did not start"
cat server.log
exit 1
