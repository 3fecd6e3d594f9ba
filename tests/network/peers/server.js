// Loopback peers of the socket tests: a WebSocket server (ws), the same over
// TLS with a trusted and an untrusted certificate, and a Socket.IO server.
// Writes their ports to <dir>/ws_port, wss_port, wss_untrusted_port and
// sio_port; stops once <dir> is gone.
//   node server.js <dir> <trusted cert dir> [<untrusted cert dir>]
"use strict";
const fs = require("fs");
const path = require("path");
const http = require("http");
const https = require("https");
const { WebSocketServer } = require("ws");
const { Server } = require("socket.io");

const dir = process.argv[2];
const trustedDir = process.argv[3];
const untrustedDir = process.argv[4];

function listen(server, file) {
  server.listen(0, "127.0.0.1", () => fs.writeFileSync(path.join(dir, file + ".tmp"), String(server.address().port)));
  server.on("listening", () => fs.renameSync(path.join(dir, file + ".tmp"), path.join(dir, file)));
}

// Raw frames for what a well-behaved library would never send.
function rawFrame(opcode, payload, fin = true) {
  return Buffer.concat([Buffer.from([(fin ? 0x80 : 0) | opcode, payload.length]), payload]);
}

const routes = {
  "/echo": (ws) => ws.on("message", (data, isBinary) => ws.send(data, { binary: isBinary })),
  "/protocol": (ws, req) =>
    ws.send(JSON.stringify({ chosen: ws.protocol, offered: req.headers["sec-websocket-protocol"] || "" })),
  "/close": (ws) => ws.close(4001, "bye"),
  "/ping": (ws) => {
    ws.on("pong", (data) => ws.send("pong:" + data.toString()));
    ws.ping("hello");
  },
  // Three messages over a while, then the server closes.
  "/slow": (ws) => {
    let n = 0;
    const timer = setInterval(() => {
      if (++n <= 3) return ws.send("tick" + n);
      clearInterval(timer);
      ws.close(1000);
    }, 150);
  },
  "/text-shapes": (ws) => {
    ws.send(Buffer.from("\u0000abc"), { binary: false });
    ws.send(Buffer.from("a\u0000b"), { binary: false });
    ws.send(Buffer.from("h\u00e9llo \u{1F600}"), { binary: false });
    ws.send(Buffer.alloc(0), { binary: true });
    ws.send("", { binary: false });
    ws.send("end");
  },
  // Half a frame, then the process "dies".
  "/killed": (ws) => {
    ws._socket.write(Buffer.from([0x81, 0x7e, 0x01, 0x00, 0x61, 0x62]));
    setTimeout(() => ws._socket.destroy(), 50);
  },
  "/bad-utf8": (ws) => {
    ws._socket.write(rawFrame(0x1, Buffer.from([0x61, 0xc3, 0x28])));
    // Written whole under another name first: the host polls for the file and
    // must never read it created but still empty.
    ws.on("close", (code) => {
      const note = path.join(dir, "bad_utf8_close");
      fs.writeFileSync(note + ".part", String(code));
      fs.renameSync(note + ".part", note);
    });
  },
  // A binary frame claiming 2^63 - 1 bytes.
  "/bogus-length": (ws) => {
    ws._socket.write(Buffer.from([0x82, 0x7f, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff]));
  },
  // A text message whose fragments never finish: 64 KiB continuations until the client hangs up.
  "/unfinished": (ws) => {
    ws._socket.write(rawFrame(0x1, Buffer.from("start"), false));
    const frame = Buffer.concat([Buffer.from([0x00, 0x7f, 0, 0, 0, 0, 0, 1, 0, 0]), Buffer.alloc(65536, 0x61)]);
    const pump = () => {
      while (!ws._socket.destroyed && ws._socket.write(frame));
      if (!ws._socket.destroyed) ws._socket.once("drain", pump);
    };
    pump();
  },
  // Ten thousand messages at once, then a close.
  "/burst": (ws) => {
    for (let i = 0; i < 10000; i++) ws.send("m" + i);
    ws.close(1000);
  },
  "/fragments": (ws) => {
    ws._socket.write(rawFrame(0x1, Buffer.from("frag"), false));
    ws._socket.write(rawFrame(0x9, Buffer.from("mid")));
    ws._socket.write(rawFrame(0x0, Buffer.from("men"), false));
    ws._socket.write(rawFrame(0x0, Buffer.from("ted"), true));
  },
};

function wsServer(server) {
  const wss = new WebSocketServer({
    server,
    handleProtocols: (offered) => (offered.has("chat") ? "chat" : offered.has("b") ? "b" : false),
  });
  wss.on("connection", (ws, req) => {
    const route = routes[req.url.split("?")[0]];
    if (route) route(ws, req);
    else ws.close(1008, "no such route");
  });
}

const plain = http.createServer();
wsServer(plain);
listen(plain, "ws_port");

function tls(certDir, file) {
  if (!certDir) return;
  const server = https.createServer({
    cert: fs.readFileSync(path.join(certDir, "cert.pem")),
    key: fs.readFileSync(path.join(certDir, "key.pem")),
  });
  wsServer(server);
  listen(server, file);
}
tls(trustedDir, "wss_port");
tls(untrustedDir, "wss_untrusted_port");

// Short heartbeats, so that the heartbeat case sees several in its wait; long
// enough that a host slowed down by a loaded machine (a stalled frame, a
// sanitizer build) is not taken for a dead client, nor the peer for a dead server.
const sioHttp = http.createServer();
const io = new Server(sioHttp, { pingInterval: 1000, pingTimeout: 2000, transports: ["websocket"] });
function echoes(socket) {
  socket.on("echo", (...args) => socket.emit("echo", ...args));
  socket.on("message", (...args) => socket.send(...args));
}
io.on("connection", (socket) => {
  echoes(socket);
  socket.on("describe", (x) => socket.emit("described", typeof x + ":" + JSON.stringify(x)));
  socket.on("arities", () => {
    socket.emit("zero");
    socket.emit("one", "only");
    socket.emit("two", 1, { a: [2] });
  });
  socket.on("kick", () => socket.disconnect(true));
});
io.of("/chat").on("connection", (socket) => {
  echoes(socket);
  socket.emit("welcome", "chat");
});
io.of("/locked").use((socket, next) => next(new Error("not allowed")));
listen(sioHttp, "sio_port");

// A Socket.IO server that drops each connection in the middle of the handshake:
// the HTTP request is read, half an answer is sent, then the connection ends.
const net = require("net");
const sioDrop = net.createServer((socket) => {
  socket.once("data", () => {
    socket.write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n");
    setTimeout(() => socket.destroy(), 20);
  });
  socket.on("error", () => {});
});
listen(sioDrop, "sio_drop_port");

setInterval(() => {
  if (!fs.existsSync(dir)) process.exit(0);
}, 200);
