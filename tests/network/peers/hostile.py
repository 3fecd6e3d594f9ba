#!/usr/bin/env python3
"""Loopback peers that misbehave, for the socket tests and the fuzz game
(standard library only). One port speaks WebSocket, a small Socket.IO
server (Engine.IO 4 over WebSocket) and plain HTTP; a second port is a
Socket.IO server that never sends its open packet.

  hostile.py <dir> [--detach]

Writes the ports to <dir>/port and <dir>/silent_port; stops once <dir> is gone.
With --detach it goes on in the background and returns once both listen.

WebSocket paths:
  /echo            sends every message back
  /flood?mb=N      N MiB (or ?kb=N KiB) of 1,000-byte text messages as fast
                   as TCP takes them, then "end" and a close
  /ignore-close    sends tiny messages without end (256 at a time, every
                   ?every_ms=N ms, 1 by default) and never answers a close
  /trickle         answers the opening one byte a second
  /ping-flood      pings without end and never reads what comes back
Socket.IO: every event is echoed back; "arrived" answers with the list of
events this connection sent so far (an event sent on a namespace before it
was admitted is listed as "early:<name>"); the namespace /never is never
admitted.
HTTP: /stats gives the open connections of each kind as JSON; /file?n=N a
body of N bytes; /slow-file a body of 64 bytes, one a second.
"""
import asyncio
import base64
import hashlib
import json
import os
import struct
import sys
import time
import urllib.parse

GUID = b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11"
directory = sys.argv[1]
stats = {"ws": 0, "sio": 0, "http": 0}


def frame(opcode, payload):
    n = len(payload)
    if n < 126:
        head = struct.pack("!BB", 0x80 | opcode, n)
    elif n < 65536:
        head = struct.pack("!BBH", 0x80 | opcode, 126, n)
    else:
        head = struct.pack("!BBQ", 0x80 | opcode, 127, n)
    return head + payload


async def read_frame(reader):
    """(opcode, payload) of the client's next frame (clients always mask)."""
    b0, b1 = await reader.readexactly(2)
    n = b1 & 0x7F
    if n == 126:
        (n,) = struct.unpack("!H", await reader.readexactly(2))
    elif n == 127:
        (n,) = struct.unpack("!Q", await reader.readexactly(8))
    mask = await reader.readexactly(4) if b1 & 0x80 else b"\0\0\0\0"
    data = bytearray(await reader.readexactly(n))
    for i in range(n):
        data[i] ^= mask[i & 3]
    return b0 & 0x0F, bytes(data)


def upgrade_answer(headers):
    accept = base64.b64encode(hashlib.sha1(headers["sec-websocket-key"].encode() + GUID).digest())
    return (b"HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            b"Sec-WebSocket-Accept: " + accept + b"\r\n\r\n")


async def messages(reader, writer):
    """Text messages of the client; pings answered, a close answered and ended."""
    while True:
        opcode, data = await read_frame(reader)
        if opcode == 0x8:
            writer.write(frame(0x8, data[:2]))
            await writer.drain()
            return
        if opcode == 0x9:
            writer.write(frame(0xA, data))
        elif opcode in (0x1, 0x2):
            yield opcode, data


async def ws_echo(reader, writer, query):
    async for opcode, data in messages(reader, writer):
        writer.write(frame(opcode, data))
        await writer.drain()


async def ws_flood(reader, writer, query):
    total = int(query["kb"][0]) << 10 if "kb" in query else int(query.get("mb", ["16"])[0]) << 20
    one = frame(0x1, b"f" * 1000)
    batch = one * 64
    sent = 0
    while sent < total:
        writer.write(batch)
        sent += len(batch)
        await writer.drain()
    writer.write(frame(0x1, b"end") + frame(0x8, struct.pack("!H", 1000)))
    await writer.drain()
    async for _ in messages(reader, writer):
        pass


async def ws_ignore_close(reader, writer, query):
    async def drain_input():
        try:
            while True:
                await read_frame(reader)  # a close among them is never answered
        except (asyncio.IncompleteReadError, ConnectionError):
            pass
    asyncio.ensure_future(drain_input())
    chatter = frame(0x1, b"x") * 256
    pause = int(query.get("every_ms", ["1"])[0]) / 1000
    while True:
        writer.write(chatter)
        await writer.drain()
        await asyncio.sleep(pause)


async def ws_ping_flood(reader, writer, query):
    ping = frame(0x9, b"p" * 125) * 512
    while True:
        writer.write(ping)
        await writer.drain()


# ---------------------------------------------------------------------------
# Socket.IO (protocol 5 over Engine.IO 4, WebSocket transport)

async def sio(reader, writer, open_packet):
    sent = []  # events this connection sent, as received
    admitted = set()

    def send(text):
        writer.write(frame(0x1, text.encode()))

    if open_packet:
        send('0{"sid":"s%d","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000}'
             % id(writer))
    async for _, data in messages(reader, writer):
        text = data.decode()
        if not text.startswith("4") or len(text) < 2:
            continue
        kind, rest = text[1], text[2:]
        nsp = "/"
        if rest.startswith("/"):
            nsp, _, rest = rest.partition(",")
        prefix = "" if nsp == "/" else nsp + ","
        if kind == "0":
            if nsp != "/never":
                admitted.add(nsp)
                send("40" + prefix + '{"sid":"x"}')
        elif kind == "1":
            admitted.discard(nsp)
        elif kind == "2":
            while rest and rest[0].isdigit():
                rest = rest[1:]
            event = json.loads(rest)
            name = event[0]
            sent.append(name if nsp in admitted else "early:" + name)
            if name == "arrived":
                send("42" + prefix + json.dumps(["arrived", json.dumps(sent)]))
            else:
                send("42" + prefix + json.dumps(event))
        await writer.drain()


# ---------------------------------------------------------------------------

async def http_answer(writer, path, query):
    if path == "/stats":
        body = json.dumps(stats).encode()
    elif path == "/file":
        body = b"d" * int(query.get("n", ["100"])[0])
    elif path == "/slow-file":
        writer.write(b"HTTP/1.1 200 OK\r\nContent-Length: 64\r\nConnection: close\r\n\r\n")
        for _ in range(64):
            writer.write(b"s")
            await writer.drain()
            await asyncio.sleep(1)
        return
    else:
        writer.write(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
        return
    writer.write(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\nConnection: close\r\n\r\n" % len(body) + body)


ROUTES = {"/echo": ws_echo, "/flood": ws_flood, "/ignore-close": ws_ignore_close, "/ping-flood": ws_ping_flood}


async def serve(reader, writer, silent=False):
    kind = None
    try:
        head = await reader.readuntil(b"\r\n\r\n")
        lines = head.decode("latin-1").split("\r\n")
        target = lines[0].split(" ")[1]
        headers = {}
        for line in lines[1:]:
            name, _, value = line.partition(":")
            headers[name.strip().lower()] = value.strip()
        url = urllib.parse.urlsplit(target)
        query = urllib.parse.parse_qs(url.query)
        if headers.get("upgrade", "").lower() != "websocket":
            kind = "http"
            stats[kind] += 1
            await http_answer(writer, url.path, query)
            await writer.drain()
            return
        if url.path == "/trickle":
            for byte in upgrade_answer(headers):
                writer.write(bytes([byte]))
                await writer.drain()
                await asyncio.sleep(1)
            return
        kind = "sio" if url.path.startswith("/socket.io") else "ws"
        stats[kind] += 1
        writer.write(upgrade_answer(headers))
        await writer.drain()
        if kind == "sio":
            await sio(reader, writer, open_packet=not silent)
        else:
            await ROUTES.get(url.path, ws_echo)(reader, writer, query)
    except (asyncio.IncompleteReadError, ConnectionError, ValueError, IndexError, KeyError):
        pass
    finally:
        if kind:
            stats[kind] -= 1
        writer.close()


async def main():
    servers = []
    for name, silent in (("port", False), ("silent_port", True)):
        server = await asyncio.start_server(lambda r, w, s=silent: serve(r, w, s), "127.0.0.1", 0)
        servers.append(server)
        port = server.sockets[0].getsockname()[1]
        with open(os.path.join(directory, name + ".tmp"), "w") as f:
            f.write(str(port))
        os.rename(os.path.join(directory, name + ".tmp"), os.path.join(directory, name))
    while os.path.isdir(directory):
        await asyncio.sleep(0.2)


if "--detach" in sys.argv[2:]:
    if os.fork():
        for _ in range(300):
            if all(os.path.exists(os.path.join(directory, name)) for name in ("port", "silent_port")):
                sys.exit(0)
            time.sleep(0.05)
        sys.exit("the loopback peer did not start")
    os.setsid()
    log = os.open(os.path.join(directory, "peer.log"), os.O_WRONLY | os.O_CREAT | os.O_APPEND)
    for fd in (1, 2):
        os.dup2(log, fd)
    os.dup2(os.open(os.devnull, os.O_RDONLY), 0)
asyncio.run(main())
