#!/usr/bin/env bash
# Starts the node peers (installed by the network.socket_peers test) with a
# certificate of their own for the untrusted TLS twin, and waits until all
# listen; they stop once this directory is gone.
set -u
peers=${MX_SOCKET_PEERS:-}
if [ -z "$peers" ] || [ ! -d "$peers/node_modules" ] || [ ! -s "$peers/cert.pem" ]; then
  echo "the socket peers are not installed (run the network.socket_peers test)"
  exit 1
fi
mkdir -p untrusted
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout untrusted/key.pem \
  -out untrusted/cert.pem -days 2 -subj /CN=localhost -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" \
  >/dev/null 2>&1 || { echo "openssl could not make the test certificate"; exit 1; }
node "$peers/server.js" "$PWD" "$peers" "$PWD/untrusted" > peers.log 2>&1 < /dev/null &
for _ in $(seq 150); do
  [ -s ws_port ] && [ -s wss_port ] && [ -s wss_untrusted_port ] && [ -s sio_port ] && [ -s sio_drop_port ] && exit 0
  sleep 0.1
done
echo "the socket peers did not start"
cat peers.log
exit 1
