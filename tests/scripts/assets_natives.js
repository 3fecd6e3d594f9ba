// Run by mxhost: the assets manager's script classes without a network:
// messages of misuse, named constants, the plain results of fresh objects,
// and performance.now.

var cases = {};
var noop = function () {};

cases["messages of misuse"] = function () {
    var am = new mx.AssetsManager("", "store");
    var node = new mx.Node();
    var listener = new mx.EventListenerAssetsManager();
    var table = [
        [function () { new mx.AssetsManager({}, "x"); },
         "js_mirelx_extension_AssetsManagerEx_constructor : Error processing arguments"],
        [function () { mx.AssetsManager.create("a"); },
         "js_mirelx_extension_AssetsManagerEx_create : wrong number of arguments"],
        [function () { mx.AssetsManager.create({}, "b"); },
         "js_mirelx_extension_AssetsManagerEx_create : Error processing arguments"],
        [function () { am.setVersionCompareHandle(); },
         "js_mirelx_extension_AssetsManagerEx_setVersionCompareHandle : wrong number of arguments: 0, was expecting 1"],
        [function () { am.setVerifyCallback(); },
         "js_mirelx_extension_AssetsManagerEx_setVerifyCallback : wrong number of arguments: 0, was expecting 1"],
        [function () { am.getState.call(node); }, "js_mirelx_extension_AssetsManagerEx_getState : Invalid Native Object"],
        [function () { new mx.EventAssetsManager("x"); },
         "js_mirelx_extension_EventAssetsManagerEx_constructor : Error processing arguments"],
        [function () { new mx.EventAssetsManager("x", node, 2); }, "Invalid Native Object"],
        [function () { new mx.EventAssetsManager("x", {}, 2); }, "Invalid Native Object"],
        [function () { mx.EventListenerAssetsManager.create(undefined, noop); },
         "js_mirelx_extension_EventListenerAssetsManagerEx_create : Error processing arguments"],
        [function () { mx.EventListenerAssetsManager.create(5, noop); },
         "js_mirelx_extension_EventListenerAssetsManagerEx_create : Error processing arguments"],
        [function () { mx.EventListenerAssetsManager.create(node, noop); }, "Invalid Native Object"],
        [function () { mx.EventListenerAssetsManager.create(am); },
         "js_mirelx_extension_EventListenerAssetsManagerEx_create : wrong number of arguments"],
        [function () { listener.init.call({}, am, noop); },
         "js_mirelx_extension_EventListenerAssetsManagerEx_init : Invalid Native Object"],
        [function () { listener.init(am); },
         "js_mirelx_extension_EventListenerAssetsManagerEx_init : wrong number of arguments: 1, was expecting 2"],
        [function () { listener.init(undefined, noop); },
         "js_mirelx_extension_EventListenerAssetsManagerEx_init : Error processing arguments"],
        [function () { listener.init(node, noop); }, "Invalid Native Object"],
        [function () { jsb.loadRemoteImg("http://127.0.0.1:1/x.png"); }, "js_load_remote_image : wrong number of arguments"],
        [function () { jsb.loadRemoteImg({}, noop); }, "js_load_remote_image : Error processing arguments"],
        [function () { new mx.Manifest(); }, undefined]
    ];
    table.forEach(function (row, i) { assertThrows(row[0], row[1], "row " + i); });
};

cases["named constants"] = function () {
    var codes = ["ERROR_NO_LOCAL_MANIFEST", "ERROR_DOWNLOAD_MANIFEST", "ERROR_PARSE_MANIFEST", "NEW_VERSION_FOUND",
                 "ALREADY_UP_TO_DATE", "UPDATE_PROGRESSION", "ASSET_UPDATED", "ERROR_UPDATING", "UPDATE_FINISHED",
                 "UPDATE_FAILED", "ERROR_DECOMPRESS"];
    codes.forEach(function (name, i) { assertEq(mx.EventAssetsManager[name], i, name); });
    var states = ["UNCHECKED", "PREDOWNLOAD_VERSION", "DOWNLOADING_VERSION", "VERSION_LOADED", "PREDOWNLOAD_MANIFEST",
                  "DOWNLOADING_MANIFEST", "MANIFEST_LOADED", "NEED_UPDATE", "UPDATING", "UNZIPPING", "UP_TO_DATE",
                  "FAIL_TO_UPDATE"];
    states.forEach(function (name, i) { assertEq(mx.AssetsManager.State[name], i, name); });
    mx.EventAssetsManager.UPDATE_FINISHED = 99;
    assertEq(mx.EventAssetsManager.UPDATE_FINISHED, 8, "read-only");
};

cases["fresh objects and their plain results"] = function () {
    var bare = new mx.AssetsManager();
    assertEq(bare.getStoragePath(), "", "two empty strings: no storage");
    assertEq(bare.getLocalManifest(), null);
    assertEq(bare.getRemoteManifest(), null);
    assertEq(bare.getState(), mx.AssetsManager.State.UNCHECKED);
    bare.setMaxConcurrentTask(3);
    assertEq(bare.getMaxConcurrentTask(), 3);
    assertEq(bare.setVersionCompareHandle(null), undefined);
    assertEq(bare.setVerifyCallback(5), undefined);

    var am = mx.AssetsManager.create("", "store");
    assert(am instanceof mx.AssetsManager);
    assert(/\/store\/$/.test(am.getStoragePath()), am.getStoragePath());

    var plain = new mx.EventAssetsManager("name", null, 2);
    assertEq(plain.getEventCode(), 2);
    assertEq(plain.getAssetsManagerEx(), null);
    assertEq(plain.getPercent(), 0);
    assertEq(plain.getPercentByFile(), 0);
    assertEq(plain.getMessage(), "");
    assertEq(plain.getAssetId(), "");
    assertEq(plain.getCURLECode(), 0);
    assertEq(plain.getCURLMCode(), 0);
    assert(plain instanceof mx.EventCustom, "an EventCustom");

    var withManager = new mx.EventAssetsManager("name", am, 8);
    assertEq(withManager.getAssetsManagerEx(), am, "the manager's own object");

    assertEq(mx.EventListenerAssetsManager.create(null, noop), null, "no manager: no listener");
    var listener = mx.EventListenerAssetsManager.create(am, 42);
    assert(listener instanceof mx.EventListenerAssetsManager, "a non-function callback is accepted");
    assert(listener instanceof mx.EventListenerCustom);
    var made = new mx.EventListenerAssetsManager();
    assertEq(made.init(am, noop), true);
    assertEq(made.init(null, noop), false);
};

cases["registration rows"] = function () {
    function flags(obj, name) {
        var d = Object.getOwnPropertyDescriptor(obj, name);
        return [d.enumerable, d.writable, d.configurable].join();
    }
    assertEq(flags(mx.EventListenerAssetsManager, "create"), "false,false,false");
    assertEq(mx.EventListenerAssetsManager.create.length, 2);
    assertEq(flags(mx.EventListenerAssetsManager.prototype, "init"), "true,true,false");
    assertEq(flags(jsb, "loadRemoteImg"), "false,false,false");
    assertEq(jsb.loadRemoteImg.length, 2);
    assertEq(flags(performance, "now"), "true,true,false");
    ["retain", "release"].forEach(function (name) {
        assertEq(flags(mx.AssetsManager.prototype, name), "true,true,false", name);
        assertEq(flags(mx.Manifest.prototype, name), "true,true,false", name);
    });
};

cases["performance.now is a monotonic millisecond clock"] = function () {
    var first = performance.now(), last = first;
    assert(typeof first === "number" && first >= 0, String(first));
    for (var i = 0; i < 2000; i++) {
        var t = performance.now(1, 2);
        assert(t >= last, "went back: " + t + " < " + last);
        last = t;
    }
    var start = performance.now(), wall = Date.now();
    while (Date.now() - wall < 30) {}
    var spent = performance.now() - start;
    assert(spent >= 25 && spent < 1000, "30 ms of work measured as " + spent);
};
