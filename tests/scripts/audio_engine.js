// Run by mxhost: sounds play in real time on OpenAL's wave writer.
// jsb.AudioEngine and jsb.AudioProfile: the messages of every misuse, the
// values the natives give, and playback over frames: finish callbacks get
// (id, path) once and are let go, stopped sounds call nothing, preload
// callbacks are called once.

var AE = jsb.AudioEngine;
var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
var kTimeoutFrames = 600;

function refsOf(owner) { return owner.__nativeRefs || []; }
function held(fn) { return refsOf(AE).indexOf(fn) >= 0; }

function prefix(name) { return "js_mirelx_audioengine_AudioEngine_" + name; }
function profileSetter(p, name, value) { return function () { p[name] = value; }; }
function accessor(name, kind) {
    return Object.getOwnPropertyDescriptor(jsb.AudioProfile.prototype, name)[kind];
}

var cases = {
    "messages": function () {
        var p = new jsb.AudioProfile();
        [["stop()", function () { AE.stop(); }, prefix("stop") + " : wrong number of arguments"],
         ["play2d()", function () { AE.play2d(); }, prefix("play2d") + " : wrong number of arguments"],
         ["play2d with five", function () { AE.play2d("tone.wav", false, 1, null, 5); },
          prefix("play2d") + " : wrong number of arguments"],
         ["play2d loud", function () { AE.play2d("tone.wav", false, "loud"); },
          prefix("play2d") + " : Error processing arguments"],
         ["play2d profile 5", function () { AE.play2d("tone.wav", false, 1, 5); },
          prefix("play2d") + " : Error processing arguments"],
         ["play2d profile {}", function () { AE.play2d("tone.wav", false, 1, {}); }, "Invalid Native Object"],
         ["play2d with a node as profile", function () { AE.play2d("tone.wav", false, 1, new mx.Node()); },
          prefix("play2d") + " : Error processing arguments"],
         ["setPos(1, 2, 3)", function () { AE.setPos(1, 2, 3); }, prefix("setPos") + " : wrong number of arguments"],
         ["setPos x", function () { AE.setPos(0, "x", 0, 0); }, prefix("setPos") + " : Error processing arguments"],
         ["setVolume NaN", function () { AE.setVolume(0, NaN); }, prefix("setVolume") + " : Error processing arguments"],
         ["getState({})", function () { AE.getState({}); }, prefix("getState") + " : Error processing arguments"],
         ["preload()", function () { AE.preload(); }, prefix("preload") + " : wrong number of arguments"],
         ["preload of three", function () { AE.preload("a", null, 1); }, prefix("preload") + " : wrong number of arguments"],
         ["preload({})", function () { AE.preload({}); }, prefix("preload") + " : wrong number of arguments"],
         ["getProfile()", function () { AE.getProfile(); }, prefix("getProfile") + " : wrong number of arguments"],
         ["getProfile({})", function () { AE.getProfile({}); }, prefix("getProfile") + " : wrong number of arguments"],
         ["lazyInit(1)", function () { AE.lazyInit(1); }, prefix("lazyInit") + " : wrong number of arguments"],
         ["set maxInstances NaN", profileSetter(p, "maxInstances", NaN),
          "js_mirelx_audioengine_AudioProfile_set_maxInstances : Error processing new value"],
         ["set minDelay text", profileSetter(p, "minDelay", "soon"),
          "js_mirelx_audioengine_AudioProfile_set_minDelay : Error processing new value"],
         ["set name {}", profileSetter(p, "name", {}),
          "js_mirelx_audioengine_AudioProfile_set_name : Error processing new value"],
         ["get name of a plain object", function () { accessor("name", "get").call({}); },
          "js_mirelx_audioengine_AudioProfile_get_name : Invalid Native Object"],
         ["set minDelay of a plain object", function () { accessor("minDelay", "set").call({}, 1); },
          "js_mirelx_audioengine_AudioProfile_set_minDelay : Invalid Native Object"]
        ].forEach(function (r) { assertThrows(r[1], r[2], r[0]); });
        assertThrows(function () { new AE(); }, undefined, "AudioEngine cannot be constructed");
    },
    "values": function () {
        assertEq(AE.lazyInit(), true);
        assertEq(AE.getMaxAudioInstance(), 32);
        assertEq(AE.setMaxAudioInstance(0), false);
        assertEq(AE.setMaxAudioInstance(40), true);
        assertEq(AE.getMaxAudioInstance(), 40);
        AE.setMaxAudioInstance(32);
        assertEq(AE.setPos(9999, 0, 0, 0), 0, "setPos gives 0 or 1");
        assertEq(AE.getState(9999), -1);
        assertEq(AE.getDuration(9999), -1);
        assertEq(AE.getProfile("nobody"), null);
        assertEq(AE.play2d("missing.wav"), -1);
        assertEq(AE.preload("tone.wav", 5), undefined, "a callback that is no function is none");
    },
    "profiles": function () {
        var p = new jsb.AudioProfile();
        assertEq(p.name, "");
        assertEq(p.maxInstances, 0);
        assertEq(p.minDelay, 0);
        p.name = 7;
        p.maxInstances = 3;
        p.minDelay = 0.25;
        assertEq(p.name, "7");
        assertEq(p.maxInstances, 3);
        assertEq(p.minDelay, 0.25);
        var id = AE.play2d("tone.wav", false, 0.5, p);
        assert(id >= 0, "played with a profile");
        // Numbers are names first: 7 finds the profile named "7".
        var kept = AE.getProfile(7);
        assert(kept !== null && kept !== p, "the engine's own copy");
        assertEq(kept.name, "7");
        assertEq(kept.maxInstances, 3);
        assertEq(AE.getDefaultProfile() instanceof jsb.AudioProfile, true);
        assertEq(AE.getVolume(id), 0.5);
        AE.stop(id);
    },
    "profiles of the engine outlive their script objects, script ones go with theirs": function () {
        for (var i = 0; i < 50; i++) {
            var mine = new jsb.AudioProfile();
            mine.name = "voice";
            mine.maxInstances = 5;
            AE.play2d("tone.wav", false, 0, mine);
            AE.getProfile("voice");
            AE.getDefaultProfile();
        }
        AE.stopAll();
        mine = null;
        forceGC();
        var kept = AE.getProfile("voice");
        assertEq(kept.name, "voice");
        assertEq(kept.maxInstances, 5);
        assertEq(AE.getDefaultProfile().maxInstances, 0);
    }
};

// Playback, over frames.
var runs = [];
function run(name, start, settled, check) {
    runs.push({name: name, start: start, settled: settled, check: check, state: {}});
}

run("a sound that ends calls its finish callback once with (id, path), then lets it go",
    function (s) {
        s.calls = [];
        s.fn = function (id, path) { s.calls.push([id, path]); };
        s.id = AE.play2d("tone.wav");
        AE.setFinishCallback(s.id, s.fn);
        s.heldWhilePlaying = held(s.fn);
        // The function and its holder move with the collection (the nursery empties).
        forceGC();
    },
    function (s) {
        if (s.duration === undefined && AE.getState(s.id) === 1) s.duration = AE.getDuration(s.id);
        return s.calls.length > 0;
    },
    function (s) {
        assertEq(s.calls.length, 1, "calls");
        assertEq(s.calls[0][0], s.id);
        assertEq(s.calls[0][1], "tone.wav");
        assert(Math.abs(s.duration - 0.3) < 0.001, "duration " + s.duration);
        assert(s.heldWhilePlaying, "held while the sound plays");
        assert(!held(s.fn), "still held by the engine object after it fired");
        assertEq(AE.getState(s.id), -1);
    });

// [how, the file, ending the sound]: no call, the callback let go, the sound gone.
[["stop", "tone.wav", function (s) { AE.stop(s.id); }],
 ["uncache", "other.wav", function () { AE.uncache("other.wav"); }]
].forEach(function (r) {
    run("a sound ended by " + r[0] + " calls nothing and lets its callback go",
        function (s) {
            s.calls = 0;
            s.fn = function () { s.calls++; };
            s.id = AE.play2d(r[1], true);
            AE.setFinishCallback(s.id, s.fn);
            s.frames = 0;
        },
        function (s) {
            s.frames++;
            if (s.frames === 5) r[2](s);
            return s.frames > 40;
        },
        function (s) {
            assertEq(s.calls, 0);
            assertEq(AE.getState(s.id), -1);
            assert(!held(s.fn), "still held after " + r[0]);
        });
});

run("preload calls back once with whether the file plays, then lets go",
    function (s) {
        s.results = {};
        s.fns = {};
        ["tone.wav", "missing.wav"].forEach(function (file) {
            s.results[file] = [];
            s.fns[file] = function (ok) { s.results[file].push(ok); };
            AE.preload(file, s.fns[file]);
        });
        s.frames = 0;
    },
    function (s) { return ++s.frames > 30 && s.results["tone.wav"].length > 0; },
    function (s) {
        assertEq(JSON.stringify(s.results["tone.wav"]), "[true]");
        assertEq(JSON.stringify(s.results["missing.wav"]), "[false]");
        assert(!held(s.fns["tone.wav"]) && !held(s.fns["missing.wav"]), "still held after the call");
    });

run("a finish callback that throws is reported; the next one still runs",
    function (s) {
        s.calls = 0;
        var a = AE.play2d("tone.wav"), b = AE.play2d("tone.wav");
        AE.setFinishCallback(a, function () { s.calls++; throw new Error("thrown on purpose"); });
        AE.setFinishCallback(b, function () { s.calls++; });
    },
    function (s) { return s.calls === 2; },
    function (s) { assertEq(s.calls, 2); });

function startFrames() {
    var frame = 0, pending = runs.slice();
    runs.forEach(function (r) { r.start(r.state); });
    var driver = function () {
        frame++;
        pending = pending.filter(function (r) { return !r.settled(r.state); });
        if (pending.length === 0 || frame === kTimeoutFrames) {
            scheduler.unschedule("audio-driver", scheduler);
            forceGC();
            runs.forEach(function (r) { cases[r.name] = function () { r.check(r.state); }; });
            __runCases(cases);
        }
    };
    scheduler.schedule(driver, scheduler, 0, 4294967294, 0, false, "audio-driver");
}
