#!/usr/bin/env bash
# Installs the test peers (package-lock.json pinned) into <dest>, once, and
# makes the certificate the socket tests trust.
#   install.sh <dest>
set -eu
src=$(cd "$(dirname "$0")" && pwd)
dest=$1
mkdir -p "$dest"
if ! cmp -s "$src/package-lock.json" "$dest/package-lock.json" || [ ! -d "$dest/node_modules" ]; then
  cp "$src/package.json" "$src/package-lock.json" "$dest/"
  (cd "$dest" && npm ci --no-audit --no-fund --loglevel=error)
fi
# The server sits next to its modules, where node looks for them.
cp "$src/server.js" "$dest/"
if [ ! -s "$dest/cert.pem" ]; then
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout "$dest/key.pem" \
    -out "$dest/cert.pem" -days 3650 -subj /CN=localhost \
    -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" >/dev/null 2>&1
fi
