#!/usr/bin/env python3
"""Loopback HTTP server and fixture maker of the assets manager tests.

serve.py fixtures <www>   writes the served files, hostile zips included
serve.py manifests <game> <base>
                          writes <game>/shipped.manifest (version 1.0.0) and
                          <game>/www/m/remote.manifest (1.1.0) for an update from <base>
serve.py serve <dir>      serves <dir>/www on 127.0.0.1, writes the port to
                          <dir>/port and each request path to <dir>/requests.log;
                          stops when <dir> is gone, on GET /quit, or after 3 minutes

Special paths: /big (20 MiB), /slow[/any]?s=N (answers after N seconds),
/redirect?to=URL (302), /status/N (answers N).
"""
import os
import stat
import sys
import threading
import time
import zipfile
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

LIFETIME = 180

# A 4x4 opaque red PNG, made here byte by byte.
def tiny_png():
    import struct
    import zlib

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + b"\xff\x00\x00\xff" * 4 for _ in range(4))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4, 4, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def entry(name, mode=0o100644):
    info = zipfile.ZipInfo(name)
    info.create_system = 3
    info.external_attr = mode << 16
    info.compress_type = zipfile.ZIP_DEFLATED
    return info


def make_zip(path, entries):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with zipfile.ZipFile(path, "w") as z:
        for info, data in entries:
            z.writestr(info, data)


def fixtures(www):
    files = os.path.join(www, "files")
    write(os.path.join(files, "a.txt"), b"new a\n")
    write(os.path.join(files, "sub/b.txt"), b"new b\n")
    write(os.path.join(files, "res/c.txt"), b"found through the search path\n")
    write(os.path.join(files, "img/red.png"), tiny_png())
    write(os.path.join(files, "img/not_an_image.png"), b"these bytes are no image")
    make_zip(os.path.join(files, "pack/pack.zip"),
             [(entry("z/", stat.S_IFDIR | 0o755), b""), (entry("z/one.txt"), b"one\n"), (entry("z/two.txt"), b"two\n" * 1000)])
    # A later release of the pack, another zip, and a plain file where the pack unpacked one.
    make_zip(os.path.join(files, "pack/pack_v2.zip"),
             [(entry("z/one.txt"), b"one again\n"), (entry("z/three.txt"), b"three\n")])
    make_zip(os.path.join(files, "more/more.zip"), [(entry("m/x.txt"), b"x\n")])
    write(os.path.join(files, "pack/z/one.txt"), b"plain one\n")
    hostile = os.path.join(files, "hostile")
    make_zip(os.path.join(hostile, "dotdot.zip"), [(entry("ok.txt"), b"x"), (entry("../evil.txt"), b"evil")])
    make_zip(os.path.join(hostile, "deep_dotdot.zip"), [(entry("a/../../evil.txt"), b"evil")])
    make_zip(os.path.join(hostile, "absolute.zip"), [(entry("/tmp/evil.txt"), b"evil")])
    make_zip(os.path.join(hostile, "backslash.zip"), [(entry("..\\evil.txt"), b"evil")])
    make_zip(os.path.join(hostile, "drive.zip"), [(entry("C:/evil.txt"), b"evil")])
    make_zip(os.path.join(hostile, "symlink.zip"),
             [(entry("link", stat.S_IFLNK | 0o777), b"/etc/passwd"), (entry("link/evil.txt"), b"evil")])
    make_zip(os.path.join(hostile, "device.zip"), [(entry("dev", stat.S_IFCHR | 0o644), b"")])
    make_zip(os.path.join(hostile, "bomb.zip"), [(entry("zeros.bin"), b"\0" * (8 << 20))])
    with open(os.path.join(files, "pack/pack.zip"), "rb") as f:
        whole = f.read()
    write(os.path.join(hostile, "truncated.zip"), whole[: len(whole) // 2])
    # Damaged after a good first entry: the second entry's data changed (its
    # CRC no longer matches), or its local header broken.
    with zipfile.ZipFile(os.path.join(files, "pack/pack.zip")) as z:
        second = z.getinfo("z/two.txt").header_offset
    data = second + 30 + len("z/two.txt")
    write(os.path.join(hostile, "crc.zip"), whole[:data + 4] + bytes([whole[data + 4] ^ 0x55]) + whole[data + 5:])
    write(os.path.join(hostile, "local_header.zip"), whole[:second] + b"XXXX" + whole[second + 4:])
    # Names that are each other's temporary names: an entry and its ".part",
    # a file and its ".part".
    make_zip(os.path.join(files, "parts/parts.zip"), [(entry("k/a"), b"a\n"), (entry("k/a.part"), b"a part\n")])
    write(os.path.join(files, "parts/p"), b"p\n")
    write(os.path.join(files, "parts/p.part"), b"p part\n")
    write(os.path.join(hostile, "not_a_zip.zip"), b"PK but not really a zip archive at all")
    # Names as long as a file system takes (255 bytes): 240 leaves no room
    # for a temporary name made by appending to them.
    write(os.path.join(files, "long", "l" * 240), b"a long name\n")
    make_zip(os.path.join(files, "long/long.zip"), [(entry("z/" + "e" * 240), b"a long entry\n")])
    # An entry that, below the zip's folder "limit/", makes a storage path as
    # long as the readers take (1024 bytes), in parts a file system takes.
    name = "/".join(["p" * 250] * 4) + "/"
    name += "e" * (1024 - len("limit/") - len(name))
    make_zip(os.path.join(files, "limit/limit.zip"), [(entry(name), b"an entry at the limit\n")])


def manifests(game, base):
    import hashlib
    import json

    def asset(path, compressed=False):
        with open(os.path.join(game, "www/files", path), "rb") as f:
            data = f.read()
        return {"path": path, "md5": hashlib.md5(data).hexdigest(), "size": len(data), "compressed": compressed}

    common = {"packageUrl": base + "/files", "manifestFileUrl": base + "/m/remote.manifest"}
    shipped = dict(common, version="1.0.0", assets={"a.txt": {"md5": hashlib.md5(b"old").hexdigest()}})
    remote = dict(common, version="1.1.0", searchPaths=["res/"],
                  assets={"a.txt": asset("a.txt"), "res/c.txt": asset("res/c.txt"),
                          "pack": asset("pack/pack.zip", True)})
    write(os.path.join(game, "shipped.manifest"), json.dumps(shipped).encode())
    write(os.path.join(game, "www/m/remote.manifest"), json.dumps(remote).encode())


class Handler(SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, code, body=b"", headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urlparse(self.path)
        query = parse_qs(url.query)
        with open(os.path.join(DIR, "requests.log"), "a") as log:
            log.write(url.path + "\n")
        if url.path == "/quit":
            self.reply(200)
            STOP.set()
        elif url.path == "/big":
            self.reply(200, b"\x89PNG" + b"\0" * (20 << 20))
        elif url.path == "/slow" or url.path.startswith("/slow/"):
            time.sleep(float(query.get("s", ["2"])[0]))
            self.reply(200, tiny_png())
        elif url.path == "/redirect":
            self.reply(302, headers=[("Location", query["to"][0])])
        elif url.path.startswith("/status/"):
            self.reply(int(url.path.split("/")[2]))
        else:
            super().do_GET()


def serve(directory):
    global DIR
    DIR = os.path.abspath(directory)
    os.chdir(os.path.join(DIR, "www"))
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    with open(os.path.join(DIR, "port.tmp"), "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(os.path.join(DIR, "port.tmp"), os.path.join(DIR, "port"))
    end = time.time() + LIFETIME
    while not STOP.is_set() and time.time() < end and os.path.isdir(DIR):
        STOP.wait(0.2)
    server.shutdown()


STOP = threading.Event()
DIR = "."

if __name__ == "__main__":
    if sys.argv[1] == "fixtures":
        fixtures(sys.argv[2])
    elif sys.argv[1] == "manifests":
        manifests(sys.argv[2], sys.argv[3])
    else:
        serve(sys.argv[2])
