// Run by mxhost: real frames against a real loopback server (prepare.sh).
// XMLHttpRequest and jsb.Downloader over HTTP(S): states, handler order,
// bodies, headers, timeouts, refusals; downloads checked by SHA-256.

var files = mx.FileUtils.getInstance();
var gameDir = files.fullPathForFilename("main.js").replace(/main\.js$/, "");
var base = "http://127.0.0.1:" + files.getStringFromFile("port").trim();
var tlsBase = "https://127.0.0.1:" + files.getStringFromFile("tls_port").trim();

// Every case starts at once and calls done(error?) when it has settled (the
// harness's asynchronous runner); timers run off the frame loop.

var cases = {};
var kCaseLimitMs = 15000;

function get(path, setup, onEnd) {
    var xhr = new XMLHttpRequest();
    xhr.open("GET", base + path);
    if (setup) setup(xhr);
    xhr.onloadend = function () { onEnd(xhr); };
    xhr.send();
    return xhr;
}

function startRequests() {
    __runAsyncCases(cases, kCaseLimitMs, function () {
        cases["no temporary file is left behind"] = function () {
            assertEq(JSON.stringify(leftovers()), "[]");
        };
        var quit = new XMLHttpRequest();
        quit.open("GET", base + "/quit");
        quit.send();
    });
}

// SHA-256 of a byte array, as lower-case hex.
function sha256(bytes) {
    var K = [], H = [], i, j;
    function frac(x) { return ((x - Math.floor(x)) * 4294967296) | 0; }
    for (var n = 2, found = 0; found < 64; n++) {
        for (j = 2; j * j <= n && n % j; j++);
        if (j * j > n) {
            if (found < 8) H[found] = frac(Math.pow(n, 1 / 2));
            K[found++] = frac(Math.pow(n, 1 / 3));
        }
    }
    var len = bytes.length, padded = new Uint8Array(((len + 9 + 63) >> 6) << 6);
    padded.set(bytes);
    padded[len] = 0x80;
    var view = new DataView(padded.buffer);
    view.setUint32(padded.length - 4, len * 8);
    view.setUint32(padded.length - 8, Math.floor(len / 536870912));
    var w = new Int32Array(64);
    function rot(x, r) { return (x >>> r) | (x << (32 - r)); }
    for (var off = 0; off < padded.length; off += 64) {
        for (i = 0; i < 16; i++) w[i] = view.getInt32(off + i * 4);
        for (i = 16; i < 64; i++) {
            var a = w[i - 15], b = w[i - 2];
            w[i] = w[i - 16] + (rot(a, 7) ^ rot(a, 18) ^ (a >>> 3)) + w[i - 7] + (rot(b, 17) ^ rot(b, 19) ^ (b >>> 10)) | 0;
        }
        var s = H.slice();
        for (i = 0; i < 64; i++) {
            var t1 = s[7] + (rot(s[4], 6) ^ rot(s[4], 11) ^ rot(s[4], 25)) + ((s[4] & s[5]) ^ (~s[4] & s[6])) + K[i] + w[i] | 0;
            var t2 = (rot(s[0], 2) ^ rot(s[0], 13) ^ rot(s[0], 22)) + ((s[0] & s[1]) ^ (s[0] & s[2]) ^ (s[1] & s[2])) | 0;
            s.pop();
            s.unshift(t1 + t2 | 0);
            s[4] = s[4] + t1 | 0;
        }
        for (i = 0; i < 8; i++) H[i] = H[i] + s[i] | 0;
    }
    return H.map(function (h) { return ("0000000" + (h >>> 0).toString(16)).slice(-8); }).join("");
}

// The server's deterministic binary body.
function expectedByte(i) { return (i * 131 + (i >> 8) * 7 + 3) & 0xFF; }

// ---------------------------------------------------------------------------
// XMLHttpRequest

cases["sha256 of known texts"] = function () {
    assertEq(sha256(new Uint8Array(0)), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    assertEq(sha256(new Uint8Array([97, 98, 99])), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
};

cases["messages of misuse"] = function () {
    var xhr = new XMLHttpRequest();
    var proto = XMLHttpRequest.prototype;
    function accessor(name, which) { return Object.getOwnPropertyDescriptor(proto, name)[which]; }
    [
        [function () { proto.open.call({}, "GET", base); }, "Invalid object call for function open"],
        [function () { proto.send.call(proto); }, "Invalid object call for function send"],
        [function () { proto.overrideMimeType.call({}); }, "Invalid object call for function overrideMimeType"],
        [function () { accessor("status", "get").call({}); }, "Invalid getter call for property status"],
        [function () { accessor("onload", "set").call({}, function () {}); }, "Invalid setter call for property onload"],
        [function () { xhr.open("GET"); }, "invalid call: MinXmlHttpRequest::open"],
        [function () { xhr.responseType = 5; }, "Invalid response type"],
        [function () { new XMLHttpRequest().send(); }, "Invalid state: send needs an opened request"],
        [function () { xhr.open("GE T", base); }, "Invalid request method: GE T"],
        [function () { xhr.open("GET\r\nX-B: 1", base); }, "Invalid request method"],
    ].forEach(function (row) { assertThrows(row[0], row[1]); });
};

cases["header injection is refused"] = function () {
    var xhr = new XMLHttpRequest();
    xhr.open("GET", base + "/echo");
    [
        ["X-A", "1\r\nX-B: 2", "Invalid request header value for X-A"],
        ["X-A", "1\nX-B: 2", "Invalid request header value for X-A"],
        ["X-A", "1\u0000", "Invalid request header value for X-A"],
        ["X-A\r\nX-B", "1", "Invalid request header name: X-A"],
        ["Bad Name", "1", "Invalid request header name: Bad Name"],
        ["", "1", "Invalid request header name"],
        ["X:A", "1", "Invalid request header name: X:A"],
    ].forEach(function (row) {
        assertThrows(function () { xhr.setRequestHeader(row[0], row[1]); }, row[2], JSON.stringify(row[0]));
    });
    assertEq(xhr.setRequestHeader("X-Fine", "tab\tand text"), undefined);
};

cases["property defaults and conversions"] = function () {
    var xhr = new XMLHttpRequest();
    assertEq(xhr.readyState, 0);
    assertEq(xhr.status, 0);
    assertEq(xhr.statusText, "");
    assertEq(xhr.responseType, "text");
    assertEq(xhr.withCredentials, true);
    assertEq(xhr.timeout, "0");
    assertEq(xhr.responseXML, null);
    assertEq(xhr.responseText, "");
    assertEq(xhr.onload, null);
    xhr.timeout = 5000;
    assertEq(xhr.timeout, "5000");
    xhr.timeout = "2.5";
    assertEq(xhr.timeout, "2");
    xhr.withCredentials = null;
    assertEq(xhr.withCredentials, true);
    xhr.withCredentials = false;
    assertEq(xhr.withCredentials, false);
    xhr.responseType = "arraybuffer";
    assertEq(xhr.responseType, "arraybuffer");
    xhr.responseType = "blob";
    assertEq(xhr.responseType, "arraybuffer", "an unknown type changes nothing");
    xhr.open("GET", base + "/x.json");
    assertEq(xhr.responseType, "json");
    var other = new XMLHttpRequest();
    other.open("GET", ".json");
    assertEq(other.responseType, "text", "five characters do not switch");
    assertEq(xhr.readyState, 1);
};

cases["handlers: replaced, never cleared, registered once"] = function () {
    var xhr = new XMLHttpRequest();
    function f() {}
    function g() {}
    function refs() { return (xhr.__nativeRefs || []).slice(); }
    xhr.onload = f;
    xhr.onload = null;
    assertEq(xhr.onload, f, "null keeps the handler");
    xhr.onloadend = f;
    assertEq(refs().length, 1, "a shared handler is registered once");
    xhr.onload = g;
    assert(refs().indexOf(f) >= 0, "still held by onloadend");
    assert(refs().indexOf(g) >= 0, "the new one is registered");
    xhr.onloadend = g;
    assertEq(refs().indexOf(f), -1, "let go once no handler holds it");
    assertEq(refs().length, 1);
    for (var i = 0; i < 50; i++) xhr.onerror = function () {};
    assertEq(refs().length, 2, "replaced handlers do not pile up");
};

// [path, status, statusText]: the status line's first two words after the
// version, carriage return included.
[
    ["/status/200", 200, "200 OK\r"],
    ["/status/201", 201, "201 Created\r"],
    ["/status/404", 404, "404 Not"],
    ["/status/500", 500, "500 Internal"],
].forEach(function (row) {
    asyncCase("states and handler order of " + row[0], function (done) {
        var xhr = new XMLHttpRequest(), seen = [];
        function note(what) { return function () { seen.push(what + ":" + xhr.readyState); }; }
        xhr.onloadstart = note("loadstart");
        xhr.onreadystatechange = note("readystatechange");
        xhr.onload = note("load");
        xhr.onerror = note("error");
        xhr.onabort = note("abort");
        xhr.ontimeout = note("timeout");
        xhr.onloadend = check(done, function () {
            note("loadend")();
            assertEq(seen.join(" "), "loadstart:1 readystatechange:4 load:4 loadend:4");
            assertEq(xhr.status, row[1]);
            assertEq(xhr.statusText, row[2]);
            assertEq(xhr.responseText, "status " + row[1]);
            done();
        });
        xhr.open("GET", base + row[0]);
        assertEq(xhr.readyState, 1);
        xhr.send();
        assertEq(seen.join(" "), "loadstart:1", "loadstart runs inside send");
    });
});

asyncCase("text, repeated and mixed-case headers", function (done) {
    get("/headers", null, check(done, function (xhr) {
        assertEq(xhr.getResponseHeader("SET-COOKIE"), "b\r", "the last repeated header wins");
        assertEq(xhr.getResponseHeader("x-mixed-case"), "v\r");
        assertEq(xhr.getResponseHeader("Content-Type"), "text/html\r");
        assertEq(xhr.getResponseHeader("X-Absent"), undefined);
        var all = xhr.getAllResponseHeaders();
        assert(all.indexOf("set-cookie: b\r\n") >= 0 && all.indexOf("set-cookie: a") < 0, all);
        assert(all.indexOf("content-length: 1\r\n") >= 0, all);
        assertThrows(function () { xhr.getResponseHeader(5); }, "invalid call: MinXmlHttpRequest::getResponseHeader");
        assertThrows(function () { xhr.setRequestHeader("X-A"); }, "invalid call: MinXmlHttpRequest::setRequestHeader");
        get("/text", null, check(done, function (xhr) {
            assertEq(xhr.responseText, "h\u00e9llo");
            assertEq(xhr.response, "h\u00e9llo");
            done();
        }));
    }));
});

asyncCase("JSON responses", function (done) {
    var xhr = new XMLHttpRequest();
    xhr.responseType = "json";
    xhr.open("GET", base + "/json");
    assertEq(xhr.response, null, "nothing before the answer");
    xhr.onloadend = check(done, function () {
        assertEq(JSON.stringify(xhr.response), '{"a":1,"b":[true,null,"x"]}');
        var first = xhr.response, second = xhr.response;
        assert(first !== second && first.b !== second.b, "a fresh parse each time");
        first.a = 2;
        first.b.push("y");
        assertEq(JSON.stringify(xhr.response), '{"a":1,"b":[true,null,"x"]}', "a change to one read is not in the next");
        assertEq(JSON.stringify(second), '{"a":1,"b":[true,null,"x"]}', "nor in an earlier one");
        get("/data.json", null, check(done, function (byName) {
            assertEq(byName.response.a, 1, "a .json URL parses without responseType");
            get("/notjson", function (x) { x.responseType = "json"; }, check(done, function (bad) {
                assertEq(bad.response, "{not json", "an unparsable body gives its text");
                done();
            }));
        }));
    });
    xhr.send();
});

asyncCase("array buffer responses and bodies with a NUL", function (done) {
    var xhr = get("/binary?n=300", function (x) { x.responseType = "arraybuffer"; }, check(done, function (xhr) {
        var buffer = xhr.response;
        assert(buffer instanceof ArrayBuffer, "an ArrayBuffer");
        assertEq(buffer.byteLength, 300);
        var bytes = new Uint8Array(buffer);
        for (var i = 0; i < 300; i++) if (bytes[i] !== expectedByte(i)) throw new Error("byte " + i);
        var again = xhr.response;
        assert(again !== buffer, "a fresh copy each time");
        assertEq(Array.prototype.join.call(new Uint8Array(again)), Array.prototype.join.call(bytes), "equal contents");
        bytes[0] = 0;
        bytes[299] = 7;
        var after = new Uint8Array(xhr.response);
        assertEq(after[0], expectedByte(0), "a write into one read changes not the next");
        assertEq(after[299], expectedByte(299));
        assertEq(new Uint8Array(again)[0], expectedByte(0), "nor an earlier one");
        xhr.responseType = "json";
        assertEq(typeof xhr.response, "string", "binary bytes are not JSON: the text");
        xhr.responseType = "arraybuffer";
        assertEq(new Uint8Array(xhr.response)[299], expectedByte(299), "the body after another type was read");
        get("/text", function (x) { x.responseType = "arraybuffer"; }, check(done, function (text) {
            new Uint8Array(text.response)[0] = 0;
            assertEq(text.responseText, "h\u00e9llo", "a write into a read is not in the text");
            get("/nul", null, check(done, function (nul) {
                assertEq(nul.responseText, "ab", "the text ends at the NUL");
                done();
            }));
        }));
    }));
    assertEq(xhr.response, null, "nothing while the answer is awaited");
});

// [method, body, headers to set, expected method, expected body, expected x-a]
[
    ["POST", "a=1&b=2", [["X-A", "1"], ["X-A", "2"], ["x-a", "3"]], "POST", "a=1&b=2", "1,2"],
    ["put", new Uint8Array([104, 105, 0, 33]), [], "PUT", "hi\u0000!", null],
    ["POST", new Uint8Array([65, 66, 67, 68]).subarray(1, 3).buffer, [], "POST", "ABCD", null],
    ["POST", new Uint16Array([0x4241]).subarray(0), [], "POST", "AB", null],
    ["DELETE", "ignored", [], "DELETE", "", null],
    ["POST", ["two", "arguments"], [], "POST", "", null],
].forEach(function (row, index) {
    asyncCase("echo of method, headers and body #" + index, function (done) {
        var xhr = new XMLHttpRequest();
        xhr.open(row[0], base + "/echo");
        row[2].forEach(function (h) { xhr.setRequestHeader(h[0], h[1]); });
        xhr.onloadend = check(done, function () {
            assertEq(xhr.status, 200);
            var echo = JSON.parse(xhr.responseText);
            assertEq(echo.method, row[3]);
            assertEq(echo.body, row[4]);
            var xa = echo.headers.filter(function (h) { return h[0] === "x-a"; });
            if (row[5] === null) {
                assertEq(xa.length, 0);
            } else {
                assertEq(JSON.stringify(xa), JSON.stringify([["x-a", row[5]], ["x-a", "3"]]));
            }
            done();
        });
        if (Array.isArray(row[1])) xhr.send(row[1][0], row[1][1]);
        else xhr.send(row[1]);
    });
});

asyncCase("a body given with Post (mixed case) is not attached", function (done) {
    var xhr = new XMLHttpRequest();
    xhr.open("Post", base + "/echo");
    xhr.onloadend = check(done, function () {
        // The method goes out as written; the server has no such method.
        assertEq(xhr.status, 501);
        done();
    });
    xhr.send("body");
});

asyncCase("send refuses bodies it cannot take", function (done) {
    var xhr = new XMLHttpRequest();
    xhr.open("POST", base + "/echo");
    [{}, 5, true, null, undefined].forEach(function (body) {
        assertThrows(function () { xhr.send(body); }, "invalid call: MinXmlHttpRequest::send", String(body));
    });
    assertEq(xhr.readyState, 1, "nothing was sent");
    xhr.onload = check(done, function () { done(); });
    xhr.send("fine");
});

asyncCase("timeout: ontimeout, readyState 0, the answer ignored", function (done) {
    var xhr = new XMLHttpRequest(), seen = [];
    xhr.timeout = 200;
    xhr.open("GET", base + "/slow?ms=2500");
    xhr.onload = function () { seen.push("load"); };
    xhr.onloadend = function () { done(new Error("the answer was taken: " + seen.join(" "))); };
    xhr.ontimeout = check(done, function () {
        seen.push("timeout");
        later(2800, check(done, function () {
            assertEq(xhr.readyState, 0);
            assertEq(seen.join(" "), "timeout");
            done();
        }));
    });
    xhr.send();
});

asyncCase("abort after the request ended fires nothing", function (done) {
    var xhr = new XMLHttpRequest(), seen = [];
    xhr.open("GET", base + "/text");
    xhr.onabort = function () { seen.push("abort"); };
    xhr.onerror = function () { seen.push("error"); };
    xhr.onloadend = function () {
        seen.push("loadend");
        xhr.abort();
        xhr.abort();
        later(200, check(done, function () {
            assertEq(seen.join(" "), "loadend");
            assertEq(xhr.readyState, 0);
            done();
        }));
    };
    xhr.send();
});

asyncCase("abort before send fires nothing", function (done) {
    var xhr = new XMLHttpRequest(), seen = [];
    xhr.onabort = function () { seen.push("abort"); };
    xhr.abort();
    xhr.open("GET", base + "/text");
    xhr.abort();
    later(100, check(done, function () {
        assertEq(seen.join(" "), "");
        done();
    }));
});

soloCase("an endless body keeps memory within the response cap", function (done) {
    var peakAtStart = resetPeakResidentKb();
    var xhr = new XMLHttpRequest(), seen = [];
    xhr.open("GET", base + "/endless");
    xhr.onload = function () { seen.push("load"); };
    xhr.onerror = function () { seen.push("error"); };
    xhr.onloadend = function () {
        seen.push("loadend");
        later(100, check(done, function () {
            assertEq(seen.join(" "), "error loadend");
            // The test's cap (MX_XHR_MAX_RESPONSE_MB=16) plus 64 MiB.
            var grown = peakResidentKb() - peakAtStart;
            assert(grown < (16 + 64) * 1024, "peak grew by " + grown + " kB");
            done();
        }));
    };
    xhr.send();
});

asyncCase("abort: onabort at once, readyState 0, no load, no late timeout", function (done) {
    var xhr = new XMLHttpRequest(), seen = [];
    xhr.timeout = 300;
    xhr.open("GET", base + "/slow?ms=800");
    xhr.onload = function () { seen.push("load"); };
    xhr.ontimeout = function () { seen.push("timeout"); };
    xhr.onabort = function () { seen.push("abort:" + xhr.readyState); };
    xhr.send();
    xhr.abort();
    assertEq(seen.join(" "), "abort:0");
    later(1200, check(done, function () {
        assertEq(seen.join(" "), "abort:0");
        done();
    }));
});

// [name, url]: each fails as a transport error with status 0, then loadend.
[
    ["file:// is refused", "file:///etc/hostname"],
    ["a redirect to file:// is refused", "/redirect?to=file:///etc/hostname"],
    ["an untrusted certificate fails", "TLS/text"],
    ["nothing listening", "http://127.0.0.1:1/"],
    ["a URL with a NUL is refused", "/text\u0000/status/404"],
    ["a URL with a line break is refused", "/text HTTP/1.1\r\nX-Injected: 1\r\n"],
    ["a body without end stops at the response cap", "/endless"],
    ["a body cut off half way fails", "/half"],
    ["10 MB of headers fail", "/bigheader"],
].forEach(function (row) {
    asyncCase(row[0], function (done) {
        var xhr = new XMLHttpRequest(), seen = [];
        var url = row[1].charAt(0) === "/" ? base + row[1] : row[1].replace("TLS", tlsBase);
        xhr.open("GET", url);
        xhr.onreadystatechange = function () { seen.push("readystatechange"); };
        xhr.onload = function () { seen.push("load"); };
        xhr.onerror = function (event) {
            seen.push("error");
            assertEq(event.type, "error");
            assertEq(event.status, 0);
            assertEq(event.tag, "");
            assert(event.errorBuffer.length > 0, "the transport's message");
        };
        xhr.onloadend = check(done, function () {
            assertEq(seen.join(" "), "error");
            assertEq(xhr.status, 0);
            assertEq(xhr.readyState, 1);
            xhr.responseType = "json";
            assertEq(xhr.response, null);
            done();
        });
        xhr.send();
    });
});

asyncCase("a redirect is followed", function (done) {
    get("/redirect?to=/headers", null, check(done, function (xhr) {
        assertEq(xhr.status, 200);
        assertEq(xhr.statusText, "200 OK\r", "the final answer's status line");
        assertEq(xhr.getResponseHeader("set-cookie"), "b\r");
        assertEq(xhr.getResponseHeader("location"), undefined, "the redirect's headers are gone");
        done();
    }));
});

asyncCase("a request nobody keeps still completes across collections", function (done) {
    var seen = 0;
    for (var i = 0; i < 4; i++) {
        (function () {
            var xhr = new XMLHttpRequest();
            xhr.open("GET", base + "/slow?ms=300");
            xhr.onload = function () { if (++seen === 4) done(); };
            xhr.send();
        })();
    }
    later(50, function () { forceGC(); });
    later(150, function () { forceGC(); });
});

asyncCase("open again after a load: a fresh request each time", function (done) {
    var xhr = new XMLHttpRequest(), loads = [];
    xhr.onload = check(done, function () {
        loads.push(xhr.status);
        if (loads.length === 1) {
            assertThrows(function () { xhr.send(); }, "Invalid state: send needs an opened request");
            xhr.open("GET", base + "/status/404");
            xhr.send();
        } else {
            assertEq(loads.join(" "), "201 404");
            done();
        }
    });
    xhr.open("GET", base + "/status/201");
    xhr.send();
});

// A readystatechange handler that opens the request again or aborts it ends
// the answer: neither load nor loadend of it runs.
[
    ["opens again", function (xhr) { xhr.open("GET", base + "/status/200"); }, "readystatechange:1"],
    ["aborts", function (xhr) { xhr.abort(); }, "readystatechange:0"],
].forEach(function (row) {
    asyncCase("a readystatechange handler that " + row[0] + " ends the answer", function (done) {
        var xhr = new XMLHttpRequest(), seen = [];
        function note(what) { return function () { seen.push(what + ":" + xhr.readyState); }; }
        xhr.onload = note("load");
        xhr.onloadend = note("loadend");
        xhr.onabort = note("abort");
        xhr.onreadystatechange = function () {
            row[1](xhr);
            note("readystatechange")();
            // After the answer's handling has returned.
            later(0, check(done, function () {
                assertEq(seen.join(" "), row[2]);
                done();
            }));
        };
        xhr.open("GET", base + "/status/200");
        xhr.send();
    });
});

asyncCase("open during a transfer gives the old one up", function (done) {
    var xhr = new XMLHttpRequest(), loads = [];
    xhr.open("GET", base + "/slow?ms=300");
    xhr.onload = function () {
        loads.push(xhr.responseText);
        // Past the first transfer's own end: it never answers.
        if (loads.length === 1) later(600, check(done, function () {
            assertEq(loads.join(" "), "status 200");
            done();
        }));
    };
    xhr.send();
    xhr.open("GET", base + "/status/200");
    xhr.send();
});

// ---------------------------------------------------------------------------
// jsb.Downloader

// A script keeps its downloader for as long as it wants the callbacks.
var downloaders = [];
function keep(d) { downloaders.push(d); return d; }
function downloadPath(name) { return gameDir + "downloads/" + name; }
function leftovers() {
    return files.listFiles(gameDir + "downloads/").filter(function (p) { return /\.(tmp|part)$/.test(p); });
}
files.createDirectory(gameDir + "downloads/");

cases["downloader messages"] = function () {
    var d = new jsb.Downloader();
    var ctor = "js_mirelx_network_Downloader_constructor : wrong number of arguments";
    var fn = "js_mirelx_network_Downloader_";
    [
        [function () { new jsb.Downloader(5); }, ctor],
        [function () { new jsb.Downloader({}, 1); }, ctor],
        [function () { new jsb.Downloader({countOfMaxProcessingTasks: NaN, timeoutInSeconds: 3, tempFileNameSuffix: ".t"}); }, ctor],
        [function () { new jsb.Downloader({countOfMaxProcessingTasks: 1, timeoutInSeconds: 3, tempFileNameSuffix: "/../x"}); }, ctor],
        [function () { d.createDownloadFileTask(); }, fn + "createDownloadFileTask : wrong number of arguments: 0, was expecting 2"],
        [function () { d.createDownloadFileTask(1, 2, 3, 4); }, fn + "createDownloadFileTask : wrong number of arguments: 4, was expecting 2"],
        [function () { d.createDownloadFileTask({}, "a"); }, fn + "createDownloadFileTask : Error processing arguments"],
        [function () { d.setOnTaskError(); }, fn + "setOnTaskError : wrong number of arguments: 0, was expecting 1"],
        [function () { d.setOnTaskProgress(1, 2); }, fn + "setOnTaskProgress : wrong number of arguments: 2, was expecting 1"],
        [function () { jsb.Downloader.prototype.setOnFileTaskSuccess.call({}, null); }, fn + "setOnFileTaskSuccess : Invalid Native Object"],
    ].forEach(function (row) { assertThrows(row[0], row[1]); });
    new jsb.Downloader({countOfMaxProcessingTasks: 4, timeoutInSeconds: 30, tempFileNameSuffix: ".tmp"});
};

asyncCase("download: SHA-256, progress figures, no temporary file", function (done) {
    var size = 300000, progress = [];
    get("/binary?n=" + size, null, check(done, function (xhr) {
        var expected = xhr.getResponseHeader("x-sha256").trim();
        var d = keep(new jsb.Downloader({countOfMaxProcessingTasks: 2, timeoutInSeconds: 5, tempFileNameSuffix: ".part"}));
        d.setOnTaskProgress(function (task, received, total, expectedTotal) {
            progress.push([received, total, expectedTotal]);
        });
        d.setOnTaskError(check(done, function (task, code, internal, text) { throw new Error("error " + text); }));
        d.setOnFileTaskSuccess(check(done, function (task) {
            assertEq(task.identifier, "big");
            assertEq(task.storagePath, downloadPath("big.bin"));
            assert(progress.length > 0, "progress was reported");
            progress.forEach(function (p) { p.forEach(function (v) { assertEq(typeof v, "string"); }); });
            var sum = progress.reduce(function (s, p) { return s + Number(p[0]); }, 0);
            var last = progress[progress.length - 1];
            assertEq(sum, size, "the deltas add up");
            assertEq(last[1], String(size));
            assertEq(last[2], String(size));
            var data = files.getDataFromFile(task.storagePath);
            assertEq(data.length, size);
            assertEq(sha256(data), expected);
            assertEq(files.isFileExist(task.storagePath + ".part"), false);
            done();
        }));
        var task = d.createDownloadFileTask(base + "/binary?n=" + size, downloadPath("big.bin"), "big");
        assertEq(JSON.stringify(task), JSON.stringify({identifier: "big", requestURL: base + "/binary?n=" + size,
                                                       storagePath: downloadPath("big.bin")}));
    }));
});

// [name, url, storage path, hints, expected code, expected internal]
[
    ["404", "/status/404", "missing.bin", null, -4, 404],
    ["timeout", "/stall?ms=6000", "stalled.bin", {countOfMaxProcessingTasks: 1, timeoutInSeconds: 1, tempFileNameSuffix: ".tmp"}, -3, 28],
    ["file://", "file:///etc/hostname", "local.bin", null, -3, 1],
    ["empty storage path", "/binary", "", null, -1, 0],
].forEach(function (row) {
    asyncCase("download error: " + row[0], function (done) {
        var d = keep(row[3] ? new jsb.Downloader(row[3]) : new jsb.Downloader());
        var url = row[1].charAt(0) === "/" ? base + row[1] : row[1];
        var path = row[2] ? downloadPath(row[2]) : "";
        d.setOnFileTaskSuccess(check(done, function () { throw new Error("succeeded"); }));
        d.setOnTaskError(check(done, function (task, code, internal, text) {
            assertEq(task.requestURL, url);
            assertEq(task.identifier, "");
            assertEq(code, row[4]);
            assertEq(internal, row[5]);
            assertEq(typeof text, "string");
            assert(text.length > 0, "a message");
            if (path) assertEq(files.isFileExist(path), false, "no file at the target");
            done();
        }));
        assertEq(d.createDownloadFileTask(url, path).identifier, "");
    });
});

asyncCase("setOnTaskError(null) silences errors", function (done) {
    var d = keep(new jsb.Downloader()), called = false;
    d.setOnTaskError(function () { called = true; });
    d.setOnTaskError(null);
    d.createDownloadFileTask(base + "/status/404", downloadPath("silent.bin"));
    later(800, check(done, function () {
        assertEq(called, false);
        d = null;
        done();
    }));
});

asyncCase("a collected downloader stops its transfers and drops their callbacks", function (done) {
    var called = [];
    (function () {
        var d = new jsb.Downloader();
        // Progress may come before the collection; nothing may come after it.
        d.setOnFileTaskSuccess(function () { called.push("success"); });
        d.setOnTaskError(function () { called.push("error"); });
        d.createDownloadFileTask(base + "/stall?ms=800", downloadPath("dropped.bin"));
    })();
    later(200, function () { forceGC(); forceGC(); });
    later(1500, check(done, function () {
        assertEq(called.join(" "), "");
        assertEq(files.isFileExist(downloadPath("dropped.bin")), false);
        done();
    }));
});
