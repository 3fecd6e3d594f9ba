// The network classes' objects stand for engine objects of their own class
// only: their natives refuse an object of any other class, and no other
// class's ctor pairs one of their objects with an engine object of its own.

function accessor(cls, name, kind) {
    return Object.getOwnPropertyDescriptor(cls.prototype, name)[kind];
}

var cases = {
    "each network native refuses an object of another class": function () {
        var client = SocketIO.connect("http://127.0.0.1:1");
        var ws = new WebSocket("ws://127.0.0.1:1");
        var xhr = new XMLHttpRequest();
        var node = new mx.Node();
        [
            [function () { SocketIO.prototype.send.call(ws, "x"); }, "Invalid Native Object"],
            [function () { SocketIO.prototype.emit.call(xhr, "x", "y"); }, "Invalid Native Object"],
            [function () { accessor(SocketIO, "tag", "get").call(ws); }, "Invalid Native Object"],
            [function () { WebSocket.prototype.send.call(client, "x"); }, "Invalid Native Object"],
            [function () { WebSocket.prototype.close.call(xhr); }, "Invalid Native Object"],
            [function () { accessor(WebSocket, "readyState", "get").call(client); }, "Invalid Native Object"],
            [function () { XMLHttpRequest.prototype.open.call(client, "GET", "http://x/"); },
             "Invalid object call for function open"],
            [function () { XMLHttpRequest.prototype.abort.call(node); }, "Invalid object call for function abort"],
            [function () { accessor(XMLHttpRequest, "readyState", "get").call(ws); },
             "Invalid getter call for property readyState"],
            [function () { accessor(XMLHttpRequest, "ontimeout", "set").call(client, function () {}); },
             "Invalid setter call for property ontimeout"],
        ].forEach(function (row, i) { assertThrows(row[0], row[1], "row " + i); });
        client.disconnect();
        ws.close();
    },

    "no other class's ctor pairs a socket object": function () {
        var client = SocketIO.connect("http://127.0.0.1:1");
        var ws = new WebSocket("ws://127.0.0.1:1");
        [
            ["a node's ctor on a Socket.IO client", function () { mx.Node.prototype.ctor.call(client); }],
            ["a sprite's ctor on a Socket.IO client", function () { mx.Sprite.prototype.ctor.call(client); }],
            ["a node's ctor on a web socket", function () { mx.Node.prototype.ctor.call(ws); }],
        ].forEach(function (row) { assertThrows(row[1], "Invalid Native Object", row[0]); });
        // Both still stand for their own clients.
        client.tag = "still a client";
        assertEq(client.tag, "still a client");
        assertEq(client.send("x"), undefined);
        assertEq(typeof ws.readyState, "number");
        client.disconnect();
        ws.close();
    },
};
