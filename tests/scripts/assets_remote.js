// Run by mxhost: real frames against a real loopback server (prepare.sh).
// jsb.loadRemoteImg: a miss then a cache hit, every failure kind calling back
// once with the single argument false, a request outliving its world; and a
// whole update driven by script. The time-out is 3 s here (CMakeLists).

var files = mx.FileUtils.getInstance();
var base = "http://127.0.0.1:" + files.getStringFromFile("port").trim();
var gameDir = files.fullPathForFilename("main.js").replace(/main\.js$/, "");

var cases = {};

function requestsOf(path) {
    return files.getStringFromFile(gameDir + "requests.log").split("\n").filter(function (p) { return p === path; }).length;
}

asyncCase("a miss downloads, a hit hands back the same texture without the network", function (done) {
    var url = base + "/files/img/red.png", calls = 0;
    jsb.loadRemoteImg(url, check(done, function (ok, texture) {
        calls++;
        assertEq(arguments.length, 2);
        assertEq(ok, true);
        assert(texture instanceof mx.Texture2D, "a texture");
        assertEq(texture.getPixelsWide(), 4);
        assertEq(this, globalThis, "called on the global object");
        assertEq(mx.Director.getInstance().getTextureCache().getTextureForKey(url), texture, "cached under its URL");
        forceGC();
        jsb.loadRemoteImg(url, check(done, function (again, same) {
            assertEq(again, true);
            assertEq(same, texture, "the same script object");
            later(300, check(done, function () {
                assertEq(calls, 1, "called once");
                assertEq(requestsOf("/files/img/red.png"), 1, "the hit used no network");
                done();
            }));
        }));
    }));
});

var failures = {
    "HTTP 404": base + "/status/404",
    "bytes that are no image": base + "/files/img/not_an_image.png",
    "a body over the byte cap": base + "/big",
    "a redirect to a file URL": base + "/redirect?to=file:///etc/hostname",
    "a refused connection": "http://127.0.0.1:1/x.png",
    "a server slower than the time-out": base + "/slow/timeout?s=8",
    "a file URL": "file:///etc/hostname",
    "an empty URL": ""
};
Object.keys(failures).forEach(function (kind) {
    asyncCase("failure: " + kind, function (done) {
        var calls = [];
        jsb.loadRemoteImg(failures[kind], function () { calls.push(Array.prototype.slice.call(arguments)); });
        forceGC();
        var wait = check(done, function () {
            if (calls.length === 0) return later(100, wait);
            later(400, check(done, function () {
                assertEq(JSON.stringify(calls), "[[false]]", "one call with the single argument false");
                done();
            }));
        });
        later(50, wait);
    });
});

// The first world started a slow request and restarted before its answer.
var oldWorldCalled = files.getWritablePath() + "old_world_called";
asyncCase("a request of the world before a restart calls nothing after it", function (done) {
    assertEq(requestsOf("/slow/restart"), 1, "the first world's request reached the server");
    later(3000, check(done, function () {
        assert(!files.isFileExist(oldWorldCalled), "the old world's callback ran");
        done();
    }));
});

asyncCase("a request without callback runs and calls nothing", function (done) {
    jsb.loadRemoteImg(base + "/files/sub/b.txt", null);
    jsb.loadRemoteImg(base + "/status/500", 7);
    later(800, done);
});

asyncCase("a script-driven update", function (done) {
    var am = new mx.AssetsManager("shipped.manifest", "update_store");
    var seen = [], compared = [], verified = [];
    am.setVersionCompareHandle(function (a, b) { compared.push(a + " " + b); return "-1"; });
    am.setVerifyCallback(function (path, asset) {
        verified.push(asset.path);
        assertEq(Object.keys(asset).join(), "md5,path,compressed,size,downloadState");
        return "yes";
    });
    var E = mx.EventAssetsManager;
    var listener = mx.EventListenerAssetsManager.create(am, check(done, function (event) {
        assert(event instanceof mx.EventAssetsManager, "an assets manager event");
        assertEq(this, mx.EventListenerAssetsManager, "create's this");
        assertEq(event.getAssetsManagerEx(), am);
        var code = event.getEventCode();
        if (code !== E.UPDATE_PROGRESSION) seen.push(code);
        if (code === E.UPDATE_FINISHED) {
            forceGC();
            assertEq(seen[0], E.NEW_VERSION_FOUND);
            assertEq(seen.filter(function (c) { return c === E.ASSET_UPDATED; }).length, 3);
            assertEq(compared[0], "1.0.0 1.1.0");
            assertEq(verified.sort().join(), "a.txt,pack/pack.zip,res/c.txt");
            assertEq(am.getState(), mx.AssetsManager.State.UP_TO_DATE);
            assertEq(am.getLocalManifest().getVersion(), "1.1.0");
            assertEq(am.getRemoteManifest().getSearchPaths().join(), "res/");
            assertEq(files.getStringFromFile("c.txt"), "found through the search path\n");
            assertEq(files.fullPathForFilename("c.txt"), am.getStoragePath() + "res/c.txt");
            assertEq(files.getStringFromFile(am.getStoragePath() + "pack/z/one.txt"), "one\n");
            done();
        } else if (code === E.UPDATE_FAILED || code === E.ERROR_UPDATING || code <= E.ERROR_PARSE_MANIFEST) {
            done(new Error("event " + code + " " + event.getAssetId() + " " + event.getMessage()));
        }
    }));
    mx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
    forceGC();
    am.update();
});

asyncCase("a comparison that throws counts as 0", function (done) {
    var am = new mx.AssetsManager("shipped.manifest", "compare_store");
    am.setVersionCompareHandle(function () { throw new Error("comparison broke"); });
    var listener = mx.EventListenerAssetsManager.create(am, check(done, function (event) {
        // The script keeps its manager while it works: an unreachable one is collected.
        assertEq(event.getAssetsManagerEx(), am);
        var code = event.getEventCode();
        if (code === mx.EventAssetsManager.ALREADY_UP_TO_DATE) {
            done();
        } else if (code !== mx.EventAssetsManager.UPDATE_PROGRESSION) {
            done(new Error("event " + code));
        }
    }));
    mx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
    am.checkUpdate();
});

function startRequests() {
    var restarted = files.getWritablePath() + "restarted";
    if (!files.isFileExist(restarted)) {
        files.writeStringToFile("yes", restarted);
        jsb.loadRemoteImg(base + "/slow/restart?s=2", function () {
            files.writeStringToFile("called", oldWorldCalled);
        });
        // Restart once the server holds the request, before its answer.
        var scene = new mx.Scene(), watcher = new mx.Node();
        scene.addChild(watcher);
        mx.Director.getInstance().runWithScene(scene);
        watcher.schedule(function () {
            if (requestsOf("/slow/restart") === 0) return;
            watcher.unscheduleAllCallbacks();
            __restartVM();
        }, 0);
        return;
    }
    __runAsyncCases(cases, 45000, function () {
        var quit = new XMLHttpRequest();
        quit.open("GET", base + "/quit");
        quit.send();
    });
}
