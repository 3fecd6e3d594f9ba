#!/usr/bin/env python3
"""Loopback HTTP and HTTPS server of the HTTP tests.

Usage: server.py <dir>. Writes its port to <dir>/port and, when <dir> holds
cert.pem and key.pem, the port of an HTTPS twin to <dir>/tls_port. Stops on
GET /quit, when <dir> is gone, or after a minute and a half.
"""
import hashlib
import json
import os
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

DIR = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
LIFETIME = 90
STOP = threading.Event()


def binary(n):
    return bytes((i * 131 + (i >> 8) * 7 + 3) & 0xFF for i in range(n))


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, code, body=b"", headers=()):
        if code in (204, 304):
            body = b""  # these answers have no body
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def body(self):
        n = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(n) if n else b""

    def route(self):
        url = urlparse(self.path)
        q = {k: v[0] for k, v in parse_qs(url.query).items()}
        path = url.path
        if path == "/quit":
            self.reply(200, b"bye")
            STOP.set()
        elif path.startswith("/status/"):
            code = int(path.split("/")[2])
            self.reply(code, ("status %d" % code).encode())
        elif path == "/text":
            self.reply(200, "h\u00e9llo".encode(), [("Content-Type", "text/plain; charset=utf-8")])
        elif path == "/headers":
            self.reply(200, b"h", [("Set-Cookie", "a"), ("Set-Cookie", "b"), ("X-Mixed-Case", "v"),
                                   ("Content-Type", "text/html")])
        elif path == "/slow":
            time.sleep(int(q.get("ms", "1000")) / 1000.0)
            self.reply(200, b"slow")
        elif path == "/echo":
            body = self.body()
            reply = {"method": self.command, "body": body.decode("latin-1"),
                     "headers": [[k.lower(), v] for k, v in self.headers.items()]}
            self.reply(200, json.dumps(reply).encode(), [("Content-Type", "application/json")])
        elif path.endswith(".json") or path == "/json":
            self.reply(200, b'{"a": 1, "b": [true, null, "x"]}', [("Content-Type", "application/json")])
        elif path == "/notjson":
            self.reply(200, b"{not json")
        elif path == "/nul":
            self.reply(200, b"ab\x00cd")
        elif path == "/binary":
            data = binary(int(q.get("n", "256")))
            self.reply(200, data, [("Content-Type", "application/octet-stream"),
                                   ("X-Sha256", hashlib.sha256(data).hexdigest())])
        elif path == "/loop":
            self.reply(302, b"", [("Location", "/loop")])
        elif path == "/redirect":
            time.sleep(int(q.get("ms", "0")) / 1000.0)
            self.reply(302, b"", [("Location", q.get("to", "/text"))])
        elif path == "/stall":
            # Headers and a first part, then nothing for a long while.
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"x" * 10)
            self.wfile.flush()
            time.sleep(int(q.get("ms", "5000")) / 1000.0)
        elif path == "/endless":
            # A body with no length and no end, until the client hangs up.
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            block = b"e" * 65536
            while not STOP.is_set():
                self.wfile.write(block)
            self.close_connection = True
        elif path == "/trickle":
            # n bytes of one letter, in ten parts over ms milliseconds.
            n, ms, letter = int(q.get("n", "1000")), int(q.get("ms", "500")), q.get("c", "t").encode()[:1]
            self.send_response(200)
            self.send_header("Content-Length", str(n))
            self.end_headers()
            for i in range(10):
                self.wfile.write(letter * (n * (i + 1) // 10 - n * i // 10))
                self.wfile.flush()
                time.sleep(ms / 10000.0)
        elif path == "/half":
            # Half of the promised body, then the connection closes.
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"h" * 500)
            self.wfile.flush()
            self.close_connection = True
        elif path == "/bigheader":
            # 10 MB of header lines.
            self.send_response(200)
            line = "v" * 1000
            for i in range(10000):
                self.send_header("X-Big-%d" % i, line)
            self.send_header("Content-Length", "2")
            self.end_headers()
            self.wfile.write(b"ok")
        else:
            self.reply(404, b"no such thing")

    do_GET = do_POST = do_PUT = do_DELETE = do_HEAD = do_PATCH = route

    def handle_one_request(self):
        try:
            super().handle_one_request()
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True


def serve(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()


def main():
    plain = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    plain.daemon_threads = True
    servers = [plain]
    cert, key = os.path.join(DIR, "cert.pem"), os.path.join(DIR, "key.pem")
    tls = None
    if os.path.exists(cert) and os.path.exists(key):
        tls = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        tls.daemon_threads = True
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        tls.socket = context.wrap_socket(tls.socket, server_side=True)
        servers.append(tls)
    for s in servers:
        serve(s)
    if tls:
        with open(os.path.join(DIR, "tls_port.tmp"), "w") as f:
            f.write(str(tls.server_address[1]))
        os.rename(os.path.join(DIR, "tls_port.tmp"), os.path.join(DIR, "tls_port"))
    with open(os.path.join(DIR, "port.tmp"), "w") as f:
        f.write(str(plain.server_address[1]))
    os.rename(os.path.join(DIR, "port.tmp"), os.path.join(DIR, "port"))
    start = time.time()
    while not STOP.wait(0.2) and time.time() - start < LIFETIME and os.path.isdir(DIR):
        pass
    for s in servers:
        try:
            s.server_close()
        except Exception:
            pass


if __name__ == "__main__":
    main()
