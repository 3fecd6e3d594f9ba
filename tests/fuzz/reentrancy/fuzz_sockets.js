// Sound and network callbacks of the re-entrancy fuzz game (required by main.js):
// WebSocket, SocketIO and jsb.Downloader handlers against the loopback peer
// prepare.sh starts (tests/network/peers/hostile.py: echo, flood, a peer that
// ignores a close, an opening that trickles, Socket.IO namespaces that are
// and are not let in), sound finish and preload callbacks, and changes that
// close, reopen, restart the world or end the audio engines. Without the
// peer (its port file) the sockets aim at a refused port: they still call back.

var fuzzFiles = mx.FileUtils.getInstance();
var peerPort = fuzzFiles.isFileExist("port") ? fuzzFiles.getStringFromFile("port").trim() : "1";
var silentPort = fuzzFiles.isFileExist("silent_port") ? fuzzFiles.getStringFromFile("silent_port").trim() : "1";
var peerHost = "127.0.0.1:" + peerPort;
var SOUND = "blip.wav";

// A world restarts at most once a seed; the next world plays the frames left
// (30 at least) with a seed of its own.
var restarts = Number(sys.localStorage.getItem("fuzz-restarts") || 0);
if (restarts > 0) {
    rngState = ((FUZZ_SEED + 7919 * restarts) * 0x9e3779b1) >>> 0;
    FUZZ_FRAMES = Number(sys.localStorage.getItem("fuzz-frames-left")) || FUZZ_FRAMES;
}

// Callbacks whose letting go runs script: releasing one may end an audio engine.
var releaseUnregister = jsb.unregisterNativeRef;
jsb.unregisterNativeRef = function (owner, target) {
    releaseUnregister.call(this, owner, target);
    if (target && typeof target.__fuzzOnRelease === "function") {
        var onRelease = target.__fuzzOnRelease;
        target.__fuzzOnRelease = null;
        onRelease();
    }
};

function endAnAudioEngine(origin) {
    crumb(origin + " -> end an audio engine");
    if (chance(0.5)) mx.AudioEngine.end();
    else jsb.AudioEngine.end();
}

function socketHandlers(ws) {
    ["open", "message", "error", "close"].forEach(function (type) {
        ws["on" + type] = function () {
            if (type === "open" && chance(0.7)) {
                try { ws.send(chance(0.5) ? pick(TEXTS) : new Uint8Array([1, 2, 3])); } catch (e) {}
            }
            react("websocket." + type, ws);
        };
    });
}

function soundCallback(origin) {
    var f = function () { react(origin, null); };
    if (chance(0.3)) f.__fuzzOnRelease = function () { endAnAudioEngine(origin + ".release"); };
    return f;
}

MAKERS.websocket = function () {
    // Talkative peers talk slowly here: each message is a callback that may change the world.
    var path = pick(["/echo", "/echo", "/ignore-close?every_ms=200", "/flood?kb=32", "/trickle", "refused"]);
    var ws = new WebSocket(path === "refused" ? "ws://127.0.0.1:1/" : "ws://" + peerHost + path);
    socketHandlers(ws);
    return keep(ws, "websocket");
};

MAKERS.socketio = function () {
    var url = chance(0.15) ? "http://127.0.0.1:" + silentPort
                           : "http://" + peerHost + pick(["/", "/", "/room", "/never"]);
    var client = SocketIO.connect(url);
    if (!client) return null;
    ["connect", "message", "disconnect", "error", "echo", "arrived"].forEach(function (name) {
        client.on(name, function () { react("socketio." + name, client); });
    });
    // Sent while connecting: kept until the client is let in.
    try { client.emit("echo", pick(TEXTS)); } catch (e) {}
    return keep(client, "socketio");
};

MAKERS.download = function () {
    var d = new jsb.Downloader({countOfMaxProcessingTasks: 1 + int(3), timeoutInSeconds: 5, tempFileNameSuffix: ".tmp"});
    d.setOnFileTaskSuccess(function () { react("download.success", d); });
    d.setOnTaskProgress(function () { react("download.progress", d); });
    d.setOnTaskError(function () { react("download.error", d); });
    startDownload(d);
    return keep(d, "download");
};

function startDownload(d) {
    var url = "http://" + peerHost + pick(["/file?n=3000", "/slow-file", "/missing"]);
    d.createDownloadFileTask(url, pick(["dl/a.bin", "dl/b.bin", "dl/c\u0000.bin", "", "dl/"]), "fuzz");
}

MAKERS.sound = function () {
    var id;
    switch (int(3)) {
    case 0:
        id = jsb.AudioEngine.play2d(SOUND, chance(0.3), rand());
        if (id >= 0) jsb.AudioEngine.setFinishCallback(id, soundCallback("audio.finish"));
        break;
    case 1:
        jsb.AudioEngine.preload(SOUND, soundCallback("audio.preload"));
        break;
    default:
        // The simple player's next sound has the id after a probe's.
        var probe = jsb.AudioEngine.play2d(SOUND);
        jsb.AudioEngine.stop(probe);
        var player = mx.AudioEngine.getInstance();
        if (chance(0.5)) player.playEffect(SOUND, chance(0.5));
        else player.playMusic(SOUND, chance(0.5));
        if (probe >= 0) jsb.AudioEngine.setFinishCallback(probe + 1, soundCallback("simpleaudio.finish"));
        break;
    }
    // Something to keep: the sound's callbacks hold themselves.
    return keep({sound: id}, "sound");
};

CHANGES.push(
    ["close a socket", function () {
        var ws = anyOf("websocket");
        if (ws) ws.close();
    }],
    ["reopen a socket", function () { build("websocket", null); }],
    ["talk on a socket", function () {
        var ws = anyOf("websocket");
        if (ws) ws.send(chance(0.5) ? pick(TEXTS) : new ArrayBuffer(int(64)));
    }],
    ["Socket.IO", function () {
        var client = anyOf("socketio");
        switch (int(4)) {
        case 0: if (client) client.disconnect(); break;
        case 1: if (client) client.emit(pick(["echo", "arrived", "x"]), pick(TEXTS)); break;
        case 2: if (client) client.send(pick(TEXTS)); break;
        default: build("socketio", null); break;
        }
    }],
    ["downloads", function () {
        var d = anyOf("download");
        if (d && chance(0.6)) startDownload(d);
        else build("download", null);
    }],
    ["sounds", function () {
        var player = mx.AudioEngine.getInstance();
        switch (int(8)) {
        case 0: player.stopEffect(1 + int(10)); break;
        case 1: player.unloadEffect(SOUND); break;
        case 2: player.stopMusic(chance(0.5)); break;
        case 3: player.playMusic(SOUND, chance(0.5)); break;
        case 4: player.rewindMusic(); break;
        case 5: jsb.AudioEngine.stop(int(20)); break;
        case 6: jsb.AudioEngine.uncache(SOUND); break;
        default: build("sound", null); break;
        }
    }],
    ["end an audio engine", function (self) { endAnAudioEngine("change"); }],
    ["restart the world", function () {
        if (restarts > 0 || frame < 20 || !chance(0.3)) return;
        restarts++;
        sys.localStorage.setItem("fuzz-restarts", String(restarts));
        sys.localStorage.setItem("fuzz-frames-left", String(Math.max(30, FUZZ_FRAMES - frame)));
        crumb("restart the world");
        __restartVM();
    }]
);
