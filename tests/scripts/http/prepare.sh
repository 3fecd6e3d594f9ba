#!/usr/bin/env bash
# Starts the loopback servers of the test (plain HTTP and a self-signed HTTPS
# twin) and waits until both listen; they stop on /quit or once this
# directory is gone.
set -u
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout key.pem -out cert.pem \
  -days 2 -subj /CN=localhost -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" >/dev/null 2>&1 ||
  { echo "openssl could not make the test certificate"; exit 1; }
python3 server.py "$PWD" > server.log 2>&1 < /dev/null &
for _ in $(seq 100); do
  [ -s port ] && [ -s tls_port ] && exit 0
  sleep 0.1
done
echo "the loopback server did not start"
cat server.log
exit 1
