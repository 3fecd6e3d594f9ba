// Run by mxhost: real frames against the node peers of prepare.sh (ws and
// socket.io from the npm registry). WebSocket and SocketIO: messages both
// ways, subprotocols, closing from either side, heartbeats, namespaces,
// refusals, a peer that dies mid-message, TLS trust, and sockets the script
// has dropped.

var files = mx.FileUtils.getInstance();
function port(name) { return files.getStringFromFile(name).trim(); }
var wsBase = "ws://127.0.0.1:" + port("ws_port");
var wssBase = "wss://localhost:" + port("wss_port");
var wssUntrusted = "wss://127.0.0.1:" + port("wss_untrusted_port");
var sioBase = "http://127.0.0.1:" + port("sio_port");

// ---------------------------------------------------------------------------
// Cases start together; each calls done(error?) once settled. Timers and
// forced collections run off the frame loop. A case has kCaseLimitMs from its
// own start: cases queued behind others (serial, alone) do not lose their time
// to the ones before them.

var pending = [];
var timers = [];
var kCaseLimitMs = 25000;
// The whole run stays within the test's own time-out, whatever a case does.
var kRunLimitMs = 80000;
function socketCase(name, body) { pending.push({name: name, body: body}); }
// Socket.IO clients of one server share their connection and their handlers:
// these cases run one after the other.
function serialCase(name, body) { pending.push({name: name, body: body, serial: true}); }
// A case that measures the whole host runs alone, once every other has settled.
function aloneCase(name, body) { pending.push({name: name, body: body, alone: true}); }
function later(ms, fn) { timers.push({at: Date.now() + ms, fn: fn}); }
// Wraps a handler so that a failed check ends its case.
function guard(done, fn) {
    return function () {
        try { return fn.apply(this, arguments); } catch (e) { done(e); }
    };
}

function runSocketCases() {
    var scene = new mx.Scene();
    var pump = new mx.Node();
    scene.addChild(pump);
    mx.Director.getInstance().runWithScene(scene);
    var results = {}, left = pending.length, started = Date.now();
    var serial = pending.filter(function (c) { return c.serial; });
    var alone = pending.filter(function (c) { return c.alone; });
    var others = pending.length - alone.length;
    function start(c) {
        c.startedAt = Date.now();
        var done = c.done = function (error) {
            if (c.name in results) return;
            results[c.name] = error || null;
            left--;
            if (!c.alone) others--;
            if (c.serial && serial.length) later(0, function () { start(serial.shift()); });
            if (others === 0 && alone.length) later(0, function () { start(alone.shift()); });
        };
        try { c.body(done); } catch (e) { done(e); }
    }
    // Once the scene runs: a close notice calls script only then.
    later(0, function () {
        pending.filter(function (c) { return !c.serial && !c.alone; }).forEach(start);
        if (serial.length) start(serial.shift());
        if (others === 0 && alone.length) start(alone.shift());
    });
    pump.schedule(function () {
        var now = Date.now();  // one reading: a timer due between two would be lost
        var due = timers.filter(function (t) { return t.at <= now; });
        timers = timers.filter(function (t) { return t.at > now; });
        due.forEach(function (t) { t.fn(); });
        pending.forEach(function (c) {
            if (c.startedAt !== undefined && Date.now() - c.startedAt >= kCaseLimitMs)
                c.done(new Error("did not settle in time"));
        });
        if (left > 0 && Date.now() - started < kRunLimitMs) return;
        pump.unscheduleAllCallbacks();
        var passed = 0, failed = 0;
        pending.forEach(function (c) {
            var error = c.name in results ? results[c.name] : new Error("did not settle in time");
            if (!error) { passed++; return; }
            failed++;
            console.log("FAIL " + c.name + ": " + (error && error.message !== undefined ? error.message : error));
        });
        console.log(passed + " passed, " + failed + " failed");
        close();
    });
}

function bytesOf(buffer) { return Array.prototype.slice.call(new Uint8Array(buffer)); }

// Opens a socket and records its notices; onEvent sees each as it comes.
function record(url, protocols, onEvent) {
    var ws = protocols === undefined ? new WebSocket(url) : new WebSocket(url, protocols);
    var log = [];
    ["open", "message", "error", "close"].forEach(function (type) {
        ws["on" + type] = function (event) {
            if (event.type !== type) throw new Error("event type " + event.type + " for on" + type);
            log.push(type === "message" ? event.data : type);
            if (onEvent) onEvent(ws, type, event, log);
        };
    });
    return ws;
}

// ---------------------------------------------------------------------------
// WebSocket

socketCase("WebSocket constants are fixed", function (done) {
    assertEq([WebSocket.CONNECTING, WebSocket.OPEN, WebSocket.CLOSING, WebSocket.CLOSED].join(), "0,1,2,3");
    WebSocket.OPEN = 7;
    assertEq(WebSocket.OPEN, 1, "after an assignment");
    done();
});

socketCase("WebSocket constructor refusals", function (done) {
    var url = wsBase + "/echo";
    var sparse = [];
    sparse.length = 4294967295;  // each element read would take minutes
    [
        [[], "wrong number of arguments: 0, was expecting 1"],
        [[url, "a", "b"], "wrong number of arguments: 3, was expecting 1"],
        [[{}], "Error processing arguments"],
        [[url, {}], "Object must be an array"],
        [[url, [{}]], "Error processing arguments"],
        [[url, sparse], "Too many protocols (1024 at most)"]
    ].forEach(function (row) {
        var what = row[0][1] === sparse ? "a sparse protocol list" : JSON.stringify(row[0]);
        assertThrows(function () { Reflect.construct(WebSocket, row[0]); }, row[1], what);
    });
    done();
});

socketCase("WebSocket echoes text and binary", function (done) {
    var sent = false;
    var ws = record(wsBase + "/echo", undefined, guard(done, function (ws, type, event, log) {
        if (type === "open") {
            assertEq(ws.readyState, 1, "readyState when open");
            assertThrows(function () { ws.send(5); }, "data type to be sent is unsupported.");
            assertThrows(function () { ws.send(); }, "wrong number of arguments: 0, was expecting 1");
            ws.send("h\u00e9llo \ud83d\ude00");
            ws.send(new Uint8Array([1, 2, 3]).subarray(1));
            ws.send(new Uint8Array([9, 8]).buffer);
            ws.send({});
            sent = true;
        } else if (type === "message" && log.length === 5) {
            ws.close();
            assertEq(ws.readyState, 2, "readyState when closing");
        } else if (type === "close") {
            assertEq(ws.readyState, 3, "readyState in onclose");
            assert(sent, "opened first");
            assertEq(log[1], "h\u00e9llo \ud83d\ude00", "text");
            assertEq(JSON.stringify(bytesOf(log[2])), "[2,3]", "a view sends its own bytes");
            assertEq(JSON.stringify(bytesOf(log[3])), "[9,8]", "array buffer");
            assertEq(log[4] instanceof ArrayBuffer && log[4].byteLength, 0, "any other object: empty binary");
            assertEq(log.length, 6, "notices: " + log.length);
            later(0, guard(done, function () {
                assertThrows(function () { ws.send("x"); }, "Invalid Native Object", "after the close notice");
                assertThrows(function () { return ws.readyState; }, "Invalid Native Object");
                assertThrows(function () { ws.close(); }, "Invalid Native Object");
                done();
            }));
        } else if (type === "error") {
            throw new Error("unexpected error notice");
        }
    }));
    assertEq(ws.readyState, 0, "readyState at first");
    assertEq(ws.URL, wsBase + "/echo");
    assertEq(ws.protocol, "");
    ws.URL = "changed";
    assertEq(ws.URL, wsBase + "/echo", "URL is read-only");
});

socketCase("WebSocket subprotocols offered and chosen", function (done) {
    var rows = [
        ["chat", "chat", "chat"],
        [["a", "b"], "a, b", "b"],
        [5, "", ""],
        [undefined, "", ""]
    ];
    var left = rows.length;
    rows.forEach(function (row) {
        var ws = record(wsBase + "/protocol", row[0], guard(done, function (ws, type, event) {
            if (type !== "message") return;
            var seen = JSON.parse(event.data);
            assertEq(seen.offered, row[1], "offered for " + JSON.stringify(row[0]));
            assertEq(seen.chosen, row[2], "chosen for " + JSON.stringify(row[0]));
            assertEq(ws.protocol, "", "the protocol property");
            ws.close();
            if (--left === 0) done();
        }));
    });
});

// [path, the notices expected in order (messages as their text or bytes)]
var serverBehaviours = [
    ["/close", ["open", "close"]],
    ["/ping", ["open", "pong:hello"]],
    ["/fragments", ["open", "fragmented"]],
    ["/killed", ["open", "error", "close"]],
    ["/bad-utf8", ["open", "error", "close"]],
    ["/bogus-length", ["open", "error", "close"]],
    ["/text-shapes", ["open", "\u0000abc", "a\u0000b", "h\u00e9llo \ud83d\ude00", "[]", "", "end"]]
];
serverBehaviours.forEach(function (row) {
    socketCase("WebSocket peer behaviour " + row[0], function (done) {
        var expected = row[1];
        record(wsBase + row[0], undefined, guard(done, function (ws, type, event, log) {
            if (log.length < expected.length && type !== "close") return;
            var shown = log.map(function (x) { return x instanceof ArrayBuffer ? JSON.stringify(bytesOf(x)) : x; });
            assertEq(JSON.stringify(shown.slice(0, expected.length)), JSON.stringify(expected));
            if (type !== "close") ws.close();
            else if (row[0] === "/bad-utf8") {
                // The peer was told why; its note may come a while after our close
                // (a busy peer), so it is looked for until the case's own time runs out.
                (function look() {
                    if (!files.isFileExist("bad_utf8_close")) return later(100, look);
                    guard(done, function () {
                        assertEq(files.getStringFromFile("bad_utf8_close"), "1007");
                        done();
                    })();
                })();
            } else done();
        }));
    });
});

aloneCase("WebSocket message that never finishes stops at the message cap", function (done) {
    var peakAtStart = resetPeakResidentKb();
    record(wsBase + "/unfinished", undefined, guard(done, function (ws, type, event, log) {
        if (type !== "close") return;
        assertEq(JSON.stringify(log), JSON.stringify(["open", "error", "close"]));
        // The test's cap (MX_WS_MAX_MESSAGE_MB=4) plus 64 MiB.
        var grown = peakResidentKb() - peakAtStart;
        assert(grown < (4 + 64) * 1024, "peak grew by " + grown + " kB");
        done();
    }));
});

socketCase("WebSocket burst of 10,000 messages arrives whole and in order", function (done) {
    var got = 0, closes = 0;
    var ws = new WebSocket(wsBase + "/burst");
    ws.onmessage = guard(done, function (event) {
        assertEq(event.data, "m" + got, "message " + got);
        got++;
    });
    ws.onerror = function () { done(new Error("error after " + got + " messages")); };
    ws.onclose = guard(done, function () {
        closes++;
        assertEq(got, 10000);
        later(100, guard(done, function () {
            assertEq(closes, 1, "one close");
            done();
        }));
    });
});

socketCase("a dropped open socket keeps delivering until it closes", function (done) {
    var ticks = [];
    (function () {
        var ws = new WebSocket(wsBase + "/slow");
        ws.onmessage = function (event) { ticks.push(event.data); };
        ws.onclose = guard(done, function () {
            assertEq(ticks.join(), "tick1,tick2,tick3");
            done();
        });
    })();
    for (var i = 1; i <= 8; i++) later(i * 70, function () { forceGC(); });
});

socketCase("WebSocket over TLS with a trusted certificate", function (done) {
    record(wssBase + "/echo", undefined, guard(done, function (ws, type, event, log) {
        if (type === "open") ws.send(new Uint8Array([7]));
        if (type === "message") {
            assertEq(JSON.stringify(bytesOf(event.data)), "[7]");
            ws.close();
        }
        if (type === "close") {
            assertEq(log.join(), "open,[object ArrayBuffer],close");
            done();
        }
    }));
});

[
    ["an untrusted certificate", wssUntrusted + "/echo"],
    ["a refused connection", "ws://127.0.0.1:1/echo"],
    ["not a WebSocket URL", "http://127.0.0.1/echo"],
    ["not a URL at all", 5]
].forEach(function (row) {
    socketCase("WebSocket fails: " + row[0], function (done) {
        var ws = record(row[1], undefined, guard(done, function (ws, type, event, log) {
            if (type !== "close") return;
            assertEq(log.join(), "error,close");
            done();
        }));
        assertEq(ws.URL, row[1], "URL is the argument itself");
    });
});

// ---------------------------------------------------------------------------
// SocketIO

serialCase("SocketIO class refusals", function (done) {
    [
        [function () { return new SocketIO(); }, "SocketIO isn't meant to be instantiated, use SocketIO.connect() instead"],
        [function () { SocketIO.connect(); }, "JSB SocketIO.connect: Wrong number of arguments"],
        [function () { SocketIO.connect({}); }, "Error processing arguments"],
        [function () { SocketIO.close(1); }, "JSB SocketIO.close: Wrong number of arguments"]
    ].forEach(function (row) { assertThrows(row[0], row[1]); });
    assertEq(SocketIO.close(), undefined);
    assertEq(SocketIO.connect("ftp://nowhere"), null, "no client for another scheme");
    done();
});

// Connects and runs steps: each step gets the client and a next(); the
// client is disconnected at the end.
function sioSteps(url, done, steps) {
    var client = SocketIO.connect(url);
    var i = 0;
    function next() {
        if (i === steps.length) {
            client.disconnect();
            done();
            return;
        }
        var step = steps[i++];
        guard(done, step)(client, next);
    }
    client.on("connect", function (data) {
        assertEq(data, null, "connect data");
        next();
    });
    client.on("error", function (data) { done(new Error("error notice: " + data)); });
    forceGC();
    return client;
}

serialCase("SocketIO echo, send, chaining, tag and handler replacement", function (done) {
    var client = sioSteps(sioBase, done, [
        function (c, next) {
            assertEq(SocketIO.connect(sioBase), c, "the same URI gives the same object");
            c.tag = "lobby";
            assertEq(c.tag, "lobby");
            var first = 0;
            assertEq(c.on("echo", function () { first++; }).on("echo", guard(done, function (data) {
                assertEq(first, 0, "only the last handler of a name runs");
                assertEq(data, "{\"a\":[1,\"x\"]}");
                next();
            })), c, "on gives the client");
            c.emit("echo", "{\"a\":[1,\"x\"]}");
        },
        function (c, next) {
            c.on("message", guard(done, function (data) {
                assertEq(data, "hi {not json");
                next();
            }));
            c.send("hi {not json");
        },
        function (c, next) {
            assertThrows(function () { c.emit("echo", {}); }, "Error processing arguments");
            assertThrows(function () { c.emit("echo"); }, "JSB SocketIO.emit: Wrong number of arguments");
            assertThrows(function () { c.on("echo"); }, "JSB SocketIO.on: Wrong number of arguments");
            assertThrows(function () { c.send(); }, "Wrong number of arguments");
            assertThrows(function () { c.disconnect(1); }, "JSB SocketIO.disconnect: Wrong number of arguments");
            next();
        }
    ]);
    assertEq(client instanceof SocketIO, true);
});

serialCase("SocketIO emit embeds only valid JSON", function (done) {
    var rows = [
        ["42", "number:42"],
        [42, "number:42"],
        ["{\"a\":1}", "object:{\"a\":1}"],
        ["hello", "string:\"hello\""],
        ["1]],[\"evil\"", "string:\"1]],[\\\"evil\\\"\""],
        ["", "string:\"\""]
    ];
    sioSteps(sioBase, done, rows.map(function (row) {
        return function (c, next) {
            c.on("described", guard(done, function (data) {
                assertEq(data, row[1], "for " + JSON.stringify(row[0]));
                next();
            }));
            c.emit("describe", row[0]);
        };
    }));
});

serialCase("SocketIO events with 0, 1 and 2 arguments", function (done) {
    var seen = {};
    sioSteps(sioBase, done, [
        function (c, next) {
            ["zero", "one", "two"].forEach(function (name) {
                c.on(name, guard(done, function (data) {
                    seen[name] = data;
                    if (Object.keys(seen).length < 3) return;
                    assertEq(seen.zero, null);
                    assertEq(seen.one, "only");
                    assertEq(seen.two, "[1,{\"a\":[2]}]");
                    next();
                }));
            });
            c.emit("arities", "");
        }
    ]);
});

serialCase("SocketIO namespace", function (done) {
    var welcomed = false;
    var chat = sioSteps(sioBase + "/chat", done, [
        function (c, next) {
            c.on("echo", guard(done, function (data) {
                assert(welcomed, "welcome came first");
                assertEq(data, "in chat");
                next();
            }));
            c.emit("echo", "in chat");
        }
    ]);
    chat.on("welcome", function (data) { welcomed = data === "chat"; });
});

serialCase("SocketIO heartbeats keep a quiet client connected", function (done) {
    sioSteps(sioBase, done, [
        function (c, next) { later(2500, next); },
        function (c, next) {
            c.on("echo", guard(done, function (data) {
                assertEq(data, "still here");
                next();
            }));
            c.emit("echo", "still here");
        }
    ]);
});

serialCase("SocketIO server disconnect, then calls are ignored", function (done) {
    var client = SocketIO.connect(sioBase + "/");
    var events = [];
    client.on("connect", function () {
        events.push("connect");
        client.emit("kick", "");
    });
    client.on("disconnect", guard(done, function (data) {
        events.push("disconnect");
        assertEq(data, null);
        client.emit("echo", "nobody hears this");
        client.send("nor this");
        client.disconnect();
        forceGC();
        later(200, guard(done, function () {
            assertEq(events.join(), "connect,disconnect");
            var again = SocketIO.connect(sioBase);
            assert(again !== client, "a new client after the old one disconnected");
            again.on("connect", function () {
                again.disconnect();
                done();
            });
        }));
    }));
    client.on("echo", function () { events.push("echo"); });
});

serialCase("SocketIO client disconnect", function (done) {
    var client = SocketIO.connect(sioBase + "/chat");
    client.on("connect", function () { client.disconnect(); });
    client.on("disconnect", guard(done, function () {
        assertEq(client.tag, "", "the object stays usable for reading");
        done();
    }));
});

serialCase("SocketIO connect error from a middleware", function (done) {
    var client = SocketIO.connect(sioBase + "/locked");
    client.on("connect", function () { done(new Error("connected to a locked namespace")); });
    client.on("error", guard(done, function (data) {
        assertEq(data, "not allowed");
        done();
    }));
});

serialCase("SocketIO server dropping the connection mid-handshake", function (done) {
    var client = SocketIO.connect("http://127.0.0.1:" + port("sio_drop_port"));
    var seen = [];
    ["connect", "error", "disconnect"].forEach(function (name) {
        client.on(name, function () { seen.push(name); });
    });
    later(3000, guard(done, function () {
        assertEq(seen.join(" "), "error", "one terminal event");
        done();
    }));
});

serialCase("SocketIO unreachable server", function (done) {
    var client = SocketIO.connect("http://127.0.0.1:1");
    client.on("error", guard(done, function (data) {
        assertEq(data, "connection failed");
        done();
    }));
});
