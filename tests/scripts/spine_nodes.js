// sp.Skeleton and sp.SkeletonAnimation: construction, poses, tracks,
// listeners, TrackEntry objects, snapshots, bounding boxes and messages.
// Time advances by explicit fixed steps of update().

var STEP = 1 / 60;

function near(actual, expected, what) {
    if (Math.abs(actual - expected) > 1e-3) {
        throw new Error(what + ": expected " + expected + " but got " + actual);
    }
}

function hero(scale) { return new sp.SkeletonAnimation("hero.json", "hero.atlas", scale === undefined ? 1 : scale); }

function run(node, seconds) {
    var frames = Math.round(seconds / STEP);
    for (var i = 0; i < frames; i++) node.update(STEP);
}

// Records the node-wide listeners as "kind:animation" lines.
function recorder(node) {
    var log = [];
    function named(kind) {
        return function (entry) { log.push(kind + ":" + (entry && entry.animation ? entry.animation.name : "?")); };
    }
    node.setStartListener(named("start"));
    node.setInterruptListener(named("interrupt"));
    node.setEndListener(named("end"));
    node.setDisposeListener(named("dispose"));
    node.setCompleteListenerNative(named("complete"));
    node.setEventListener(function (entry, event) { log.push("event:" + event.data.name); });
    return log;
}

var cases = {
    "construction forms": function () {
        var empty = new sp.Skeleton();
        assert(empty instanceof mx.Node, "a node");
        assertEq(empty.getSkeleton(), null, "no skeleton before init");
        assertEq(empty.findBone("root"), null, "queries answer null");
        empty.update(STEP);
        var box = empty.getBoundingBox();
        assertEq(box.width, 0, "empty box");

        var forms = [
            ["new Skeleton(json, atlas)", function () { return new sp.Skeleton("hero.json", "hero.atlas"); }, 10],
            ["new Skeleton(json, atlas, 0.5)", function () { return new sp.Skeleton("hero.json", "hero.atlas", 0.5); }, 5],
            ["Skeleton.create(json, atlas)", function () { return sp.Skeleton.create("hero.json", "hero.atlas"); }, 10],
            ["new SkeletonAnimation(json, atlas, 0.5)", function () { return hero(0.5); }, 5],
            ["SkeletonAnimation.createWithJsonFile", function () {
                return sp.SkeletonAnimation.createWithJsonFile("hero.json", "hero.atlas", 2);
            }, 20],
            ["SkeletonAnimation.createWithBinaryFile", function () {
                return sp.SkeletonAnimation.createWithBinaryFile("hero.skel", "hero.atlas");
            }, 10],
            ["initWithJsonFile on an empty node", function () {
                var s = sp.Skeleton.create();
                s.initWithJsonFile("hero.json", "hero.atlas", 0.5);
                return s;
            }, 5],
            ["initWithBinaryFile on an empty animation", function () {
                var s = sp.SkeletonAnimation.create();
                s.initWithBinaryFile("hero.skel", "hero.atlas");
                return s;
            }, 10]
        ];
        forms.forEach(function (f) {
            var node = f[1]();
            assert(node.getSkeleton() !== null, f[0] + ": a skeleton");
            assertEq(node.getSkeleton().boneCount, 5, f[0] + ": bones");
            near(node.findBone("hip").x, f[2], f[0] + ": hip x at its scale");
        });
        var made = sp.SkeletonAnimation.createWithJsonFile("hero.json", "hero.atlas");
        assert(made instanceof sp.Skeleton, "an animation is a skeleton");
        assert(made.setAnimation(0, "walk", true) !== null, "an animation node made by the factory has a state");
    },
    "extend, ctor and _ctor": function () {
        var seen = null;
        var Hero = sp.SkeletonAnimation.extend({
            _ctor: function (json, atlas) { seen = [json, atlas]; },
            ctor: function (json, atlas) { this._super(json, atlas); }
        });
        var h = new Hero("hero.json", "hero.atlas");
        assertEq(JSON.stringify(seen), JSON.stringify(["hero.json", "hero.atlas"]), "_ctor got the arguments");
        assert(h.getSkeleton() !== null, "the ctor's node read the files");
        assert(h.setAnimation(0, "walk", true) !== null, "and has a state");
    },
    "setup pose and world transforms against hand values": function () {
        var s = new sp.Skeleton("hero.json", "hero.atlas");
        s.updateWorldTransform();
        var hip = s.findBone("hip");
        near(hip.worldX, 10, "hip worldX");
        near(hip.worldY, 20, "hip worldY");
        near(hip.m00, 0, "cos 90");
        near(hip.m10, 1, "sin 90");
        near(hip.data.length, 12, "length");
        var torso = s.findBone("torso");
        // torso sits 5 along the hip's x axis, which points up.
        near(torso.worldX, 10, "torso worldX");
        near(torso.worldY, 25, "torso worldY");
        assertEq(torso.parent.data.name, "hip", "parent");
        assertEq(torso.parent.parent.data.name, "root", "grandparent");
        assertEq(torso.parent.parent.parent, undefined, "the root has no parent");
        assertEq(s.findBone("root").parent, undefined, "root");
        assertEq(s.findBone("nope"), null, "unknown bone");
        // update alone moves the clock, not the bones.
        s.update(0.5);
        near(s.getSkeleton().time, 0.5, "clock");
        near(s.findBone("hip").worldX, 10, "bones stay");
    },
    "animation poses after fixed steps": function () {
        var node = hero();
        node.setAnimation(0, "crouch", true);
        run(node, 0.5);
        near(node.findBone("hip").rotation, 170, "crouch turns the hip 80 past its setup 90");
        node.setAnimation(0, "jump", true);
        run(node, 0.25);
        near(node.findBone("hip").rotation, 130, "jump: 40 past the setup");
        near(node.findBone("torso").x, 13, "torso translated by 8 from 5");
        node.setToSetupPose();
        near(node.findBone("hip").rotation, 90, "setup pose");
        node.setTimeScale(0.5);
        near(node.getTimeScale(), 0.5, "time scale");
        var t = node.getSkeleton().time;
        node.update(STEP);
        near(node.getSkeleton().time - t, STEP / 2, "clock at half speed");
    },
    "events per loop and their values": function () {
        var node = hero();
        var events = [];
        node.setEventListener(function (entry, event) {
            events.push([event.data.name, event.intValue, event.floatValue, event.stringValue, entry.trackIndex]);
        });
        node.setAnimation(0, "walk", true);
        run(node, 0.9);
        assertEq(events.length, 2, "two steps a loop (at 0 and 0.5)");
        run(node, 1);
        assertEq(events.length, 4, "two more in the second loop");
        var right = events.filter(function (e) { return e[3] === "right"; })[0];
        assertEq(JSON.stringify(right), JSON.stringify(["step", 2, 1.5, "right", 0]), "the keyed values");
        var left = events.filter(function (e) { return e[3] === "left"; })[0];
        assertEq(JSON.stringify(left), JSON.stringify(["step", 1, 0.5, "left", 0]), "the event data's values");
    },
    "listener order as entries complete, are replaced and cleared": function () {
        var node = hero();
        var log = recorder(node);
        node.setAnimation(0, "jump", false);
        assertEq(log.join(), "start:jump", "start arrives inside setAnimation");
        run(node, 1.1);
        assertEq(log.join(), "start:jump,event:hit,complete:jump", "a played-out entry completes");
        log.length = 0;
        node.setMix("jump", "walk", 0);
        node.setAnimation(0, "walk", true);
        // Even with no mix the replaced entry is posed once more (so what only
        // it keyed returns to the setup pose), then ends on the next step.
        run(node, 2 * STEP);
        assertEq(log.slice(0, 2).join(), "interrupt:jump,start:walk", "replaced: interrupt, then start");
        assert(log.indexOf("end:jump") >= 0 && log.indexOf("dispose:jump") > log.indexOf("end:jump"), "then end, dispose");
        log.length = 0;
        node.clearTracks();
        assertEq(log.join(), "end:walk,dispose:walk", "cleared");
        node.setCompleteListenerNative(null);
        node.setAnimation(0, "jump", false);
        log.length = 0;
        run(node, 1.1);
        assertEq(log.indexOf("complete:jump"), -1, "a cleared listener no longer runs");
    },
    "a throwing listener is reported and later events still arrive": function () {
        var node = hero();
        var calls = 0;
        node.setEventListener(function () {
            calls++;
            if (calls === 1) throw new Error("listener boom");
        });
        node.setAnimation(0, "walk", true);
        run(node, 1.9);
        assertEq(calls, 4, "every event after the throw arrived");
    },
    "a node re-initialised, given another skeleton or cleared from inside its listeners": function () {
        // [what the listener does, whether the node has a new state afterwards]
        var hows = [
            ["initialize", function (n) { n.initialize(); }, true],
            ["initWithJsonFile", function (n) { n.initWithJsonFile("hero.json", "hero.atlas", 0.5); }, true],
            ["initWithBinaryFile", function (n) { n.initWithBinaryFile("hero.skel", "hero.atlas"); }, true],
            ["clearTracks", function (n) { n.clearTracks(); }, false]
        ];
        var wheres = ["start", "event", "complete", "end", "dispose"];
        hows.forEach(function (how) {
            wheres.forEach(function (where) {
                var what = how[0] + " in " + where;
                var node = hero(), done = false, heardAfter = [];
                function at(kind) {
                    return function () {
                        if (done) heardAfter.push(kind);
                        if (kind !== where || done) return;
                        done = true;
                        how[1](node);
                    };
                }
                node.setStartListener(at("start"));
                node.setEventListener(at("event"));
                node.setCompleteListenerNative(at("complete"));
                node.setEndListener(at("end"));
                node.setDisposeListener(at("dispose"));
                node.setAnimation(0, "jump", false);
                run(node, 1.5);
                if (!done) node.clearTracks();
                assert(done, what + ": the listener ran");
                if (how[2]) {
                    // The old state's events stop with the listener that replaced it.
                    assertEq(heardAfter.join(), "", what + ": the old state is not heard again");
                }
                heardAfter.length = 0;
                var walk = node.setAnimation(0, "walk", true);
                assert(walk !== null, what + ": the node plays on");
                run(node, 0.25);
                near(node.getCurrent(0).trackTime, 0.25, what + ": the new entry advances");
                assertEq(heardAfter[0], "start", what + ": the node's listeners hear the new state");
            });
        });
    },
    "TrackEntry objects are filled without running script": function () {
        var node = hero(), calls = 0;
        var freeing = function () { calls++; node.clearTracks(); };
        // Setters anywhere on the chain would free the entry while its object is filled.
        Object.defineProperty(TrackEntry.prototype, "trackTime", {set: freeing, configurable: true});
        Object.defineProperty(Object.prototype, "animationEnd", {set: freeing, configurable: true});
        Object.defineProperty(Object.prototype, "duration", {set: freeing, configurable: true});
        try {
            var entry = node.setAnimation(0, "walk", true);
            run(node, 0.25);
            var again = node.getCurrent(0);
            var d = Object.getOwnPropertyDescriptor(again, "trackTime");
            assertEq(calls, 0, "no setter ran");
            assertEq(again, entry, "one object per entry");
            assert(d && "value" in d && d.enumerable && d.writable, "an own data property");
            near(again.trackTime, 0.25, "the entry's own value");
            assertEq(again.animation.name, "walk", "the animation snapshot");
            // A frozen object keeps its values and is still given.
            Object.freeze(again);
            run(node, 0.25);
            assertEq(node.getCurrent(0), entry, "a frozen object is still the entry's");
            near(entry.trackTime, 0.25, "its frozen value");
        } finally {
            delete TrackEntry.prototype.trackTime;
            delete Object.prototype.animationEnd;
            delete Object.prototype.duration;
        }
    },
    "TrackEntry identity with fresh fields": function () {
        var node = hero();
        var entry = node.setAnimation(0, "walk", true);
        assert(entry instanceof TrackEntry, "a TrackEntry");
        assertEq(node.getCurrent(0), entry, "one object per entry");
        assertEq(node.getCurrent(), entry, "no index reads track 0");
        assertEq(entry.animation.name, "walk", "animation");
        near(entry.trackTime, 0, "fresh");
        run(node, 0.25);
        var again = node.getCurrent(0);
        assertEq(again, entry, "the same object");
        near(again.trackTime, 0.25, "refreshed trackTime");
        assertEq(node.getCurrent(5), null, "beyond the tracks");
        assertEq(node.getCurrent(-1), null, "a negative track");
        assertEq(node.setAnimation(-1, "walk", true), null, "a negative track is refused");
        __jsc__.garbageCollect();
        assertEq(node.getCurrent(0), entry, "still the same after a collection");
    },
    "a track entry's alpha is live from scripts": function () {
        var node = hero();
        var entry = node.setAnimation(0, "walk", true);
        near(entry.alpha, 1, "full weight by default");
        entry.alpha = 0.5;
        near(entry.alpha, 0.5, "read back");
        run(node, 0.25);
        // walk turns the hip from its setup 90 by 22.5 at 0.25 s: half of that.
        near(node.findBone("hip").rotation, 101.25, "half the keyed turn");
        entry.alpha = "x";
        near(entry.alpha, 0.5, "a value that is not a number leaves it");
    },
    "numbers a node cannot honour are refused or clamped": function () {
        var node = hero();
        node.setTimeScale(0.5);
        [Infinity, -Infinity, -1, 1e7].forEach(function (bad) {
            node.setTimeScale(bad);
            near(node.getTimeScale(), 0.5, "time scale " + bad + " refused");
        });
        node.setTimeScale(0);
        near(node.getTimeScale(), 0, "0 pauses");
        node.setTimeScale(1);
        var entry = node.setAnimation(0, "walk", true);
        run(node, 0.25);
        var clock = node.getSkeleton().time;
        [Infinity, -Infinity, -STEP].forEach(function (bad) {
            node.update(bad);
            near(node.getSkeleton().time, clock, "frame time " + bad + ": the clock stays");
            near(node.getCurrent(0).trackTime, 0.25, "frame time " + bad + ": the entry stays");
        });
        node.setMix("walk", "jump", 0.25);
        [Infinity, -Infinity, -1].forEach(function (bad) { node.setMix("walk", "jump", bad); });
        near(node.setAnimation(0, "jump", true).mixDuration, 0.25, "refused mix durations leave the mix");
        [NaN, Infinity, -Infinity, 1e300, -1e300].forEach(function (bad) {
            assertEq(node.addAnimation(0, "walk", true, bad), null, "delay " + bad);
        });
        assertEq(node.getCurrent(0).next, null, "nothing was queued");
        // A weight: the nearer end of 0 to 1.
        [[5, 1], [-1, 0], [1e300, 1], [-Infinity, 0], [0.25, 0.25]].forEach(function (r) {
            entry.alpha = r[0];
            near(entry.alpha, r[1], "alpha " + r[0]);
        });
    },
    "TrackEntry objects across collections": function () {
        Object.keys(collections).forEach(function (how) {
            var node = hero();
            var entry = node.setAnimation(0, "walk", true);
            for (var i = 0; i < 20; i++) {
                node.addAnimation(1, "jump", false, 0).mark = i;
                node.getCurrent(1);
                run(node, 3 * STEP);
            }
            collections[how]();
            assertEq(node.getCurrent(0), entry, how + ": a held object stays its entry's");
            run(node, 1.2);
            collections[how]();
            var current = node.getCurrent(1);
            assert(current === null || current.animation.name === "jump", how + ": track 1");
            node.clearTracks();
            assertEq(entry.next, null, how + ": freed");
            collections[how]();
        });
    },
    "next and mixingFrom, and null once the entry is gone": function () {
        var node = hero();
        var first = node.setAnimation(0, "walk", true);
        var queued = node.addAnimation(0, "jump", false);
        assertEq(first.next, queued, "next is the queued entry's object");
        assertEq(queued.next, null, "nothing after it");
        assertEq(first.mixingFrom, null, "mixing from nothing");
        run(node, STEP);
        node.setMix("walk", "crouch", 0.5);
        var mixing = node.setAnimation(0, "crouch", true);
        assertEq(mixing.mixingFrom, first, "mixing from the walk");
        assertEq(first.next, null, "setAnimation dropped the queued entry");
        node.clearTracks();
        assertEq(first.next, null, "freed entries give null");
        assertEq(mixing.mixingFrom, null, "freed entries give null");
    },
    "snapshots of slots, attachments, skeleton, animations and state": function () {
        var node = hero();
        node.updateWorldTransform();
        var head = node.findSlot("head");
        assertEq(head.data.name, "head", "slot data");
        assertEq(head.data.blendMode, 1, "additive");
        assertEq(head.data.boneData.name, "root", "bone data");
        near(head.g, 128 / 255, "the slot starts at its setup colour");
        near(head.data.g, 128 / 255, "setup colour");
        assertEq(head.attachment.type, 0, "region");
        near(head.attachment.width, 24, "region width");
        assertEq(head.bone.data.name, "root", "bone");
        var hitbox = node.findSlot("hitbox").attachment;
        assertEq(hitbox.type, 1, "bounding box");
        assertEq(hitbox.worldVerticesLength, 8, "world vertices length");
        assertEq(JSON.stringify(hitbox.vertices), "[-5,-5,5,-5,5,5,-5,5]", "vertices");
        var cape = node.getAttachment("cape", "cape");
        assertEq(cape.type, 2, "mesh");
        assertEq(cape.regionWidth, 16, "mesh region");
        assertEq(node.getAttachment("trail", "trail").type, 4, "a path: name and type");
        assertEq(node.getAttachment("head", "nope"), null, "unknown attachment");
        assertEq(node.setAttachment("head", ""), true, "cleared");
        assertEq(node.findSlot("head").attachment, null, "a slot showing nothing");
        assertEq(node.setAttachment("nope", "head"), false, "unknown slot");
        assertEq(node.setSkin("blue"), true, "skin");
        assertEq(node.setSkin("nope"), false, "unknown skin");
        var skeleton = node.getSkeleton();
        assertEq(skeleton.slotCount, 6, "slots");
        var walk = node.findAnimation("walk");
        near(walk.duration, 1, "duration");
        assert(walk.timelineCount > 0 && typeof walk.timelines.type === "number", "first timeline");
        assertEq(node.findAnimation("nope"), null, "unknown animation");
        node.setAnimation(2, "walk", true);
        assertEq(node.getState().trackCount, 3, "tracks");
    },
    "bounding box under scale and rotation": function () {
        var s = new sp.Skeleton("hero.json", "hero.atlas");
        s.updateWorldTransform();
        s.setPosition(100, 50);
        var box = s.getBoundingBox();
        assert(box.width > 0 && box.height > 0, "an extent");
        s.setScale(2);
        var twice = s.getBoundingBox();
        near(twice.width, 2 * box.width, "width doubles");
        near(twice.height, 2 * box.height, "height doubles");
        near(twice.x - 100, 2 * (box.x - 100), "around the position");
        s.setRotation(45);
        var turned = s.getBoundingBox();
        near(turned.width, twice.width, "rotation leaves it");
        near(turned.x, twice.x, "rotation leaves it");
        assertEq(s.setAttachment("body", ""), true);
        ["head", "cape"].forEach(function (n) { s.setAttachment(n, ""); });
        var none = s.getBoundingBox();
        assertEq(JSON.stringify([none.x, none.y, none.width, none.height]), "[100,50,0,0]", "nothing drawn");
    },
    "debug flags convert like booleans": function () {
        var s = new sp.Skeleton("hero.json", "hero.atlas");
        var rows = [[1, true], [0, false], ["x", true], ["", false], [{}, true], [null, false]];
        rows.forEach(function (r) {
            s.setDebugSolots(r[0]);
            assertEq(s.getDebugSlotsEnabled(), r[1], "slots " + JSON.stringify(r[0]));
            s.setDebugBones(r[0]);
            assertEq(s.getDebugBonesEnabled(), r[1], "bones " + JSON.stringify(r[0]));
        });
        s.setDebugSlotsEnabled(true);
        assertEq(s.getDebugSlotsEnabled(), true);
    },
    "missing, malformed and truncated files give inert nodes": function () {
        var rows = [
            function () { return new sp.SkeletonAnimation("nothing.json", "hero.atlas"); },
            function () { return new sp.SkeletonAnimation("broken.json", "hero.atlas"); },
            function () { return sp.SkeletonAnimation.createWithBinaryFile("truncated.skel", "hero.atlas"); },
            function () { return new sp.SkeletonAnimation("hero.json", "nothing.atlas"); }
        ];
        rows.forEach(function (make, i) {
            var node = make();
            assertEq(node.getSkeleton(), null, "row " + i);
            assertEq(node.setAnimation(0, "walk", true), null, "row " + i);
            assertEq(node.getCurrent(0), null, "row " + i);
            node.update(STEP);
            node.setPosition(3, 4);
            var box = node.getBoundingBox();
            assertEq(JSON.stringify([box.x, box.y, box.width, box.height]), "[3,4,0,0]", "row " + i);
        });
    },
    "the specified messages": function () {
        var node = hero();
        var table = [
            [function () { new sp.Skeleton("hero.json"); }, "js_mirelx_spine_SkeletonRenderer_constructor : wrong number of arguments"],
            [function () { new sp.SkeletonAnimation(1, 2, 3, 4); }, "js_mirelx_spine_SkeletonAnimation_constructor : wrong number of arguments"],
            [function () { sp.Skeleton.create("hero.json"); }, "js_mirelx_spine_SkeletonRenderer_createWithFile : wrong number of arguments"],
            [function () { sp.SkeletonAnimation.create(1); }, "js_mirelx_spine_SkeletonAnimation_create : wrong number of arguments"],
            [function () { sp.SkeletonAnimation.createWithJsonFile("a"); }, "js_mirelx_spine_SkeletonAnimation_createWithJsonFile : wrong number of arguments"],
            [function () { node.initWithJsonFile("a"); }, "js_mirelx_spine_SkeletonRenderer_initWithJsonFile : wrong number of arguments"],
            [function () { node.setSkin(); }, "js_mirelx_spine_SkeletonRenderer_setSkin : wrong number of arguments"],
            [function () { node.setTimeScale("x"); }, "js_mirelx_spine_SkeletonRenderer_setTimeScale : Error processing arguments"],
            [function () { node.setTimeScale(); }, "js_mirelx_spine_SkeletonRenderer_setTimeScale : wrong number of arguments: 0, was expecting 1"],
            [function () { node.clearTrack(0, 1); }, "js_mirelx_spine_SkeletonAnimation_clearTrack : wrong number of arguments: 2, was expecting 0"],
            [function () { node.setMix("a", "b", NaN); }, "js_mirelx_spine_SkeletonAnimation_setMix : Error processing arguments"],
            [function () { node.drawDebug({}, [], 0); }, "Invalid Native Object"],
            [function () { sp.Skeleton.prototype.getTimeScale.call({}); }, "js_mirelx_spine_SkeletonRenderer_getTimeScale : Invalid Native Object"],
            [function () { node.findBone(); }, "wrong number of arguments: 0, was expecting 1"],
            [function () { node.findSlot("a", "b"); }, "wrong number of arguments: 2, was expecting 1"],
            [function () { node.setDebugBones(); }, "wrong number of arguments: 0, was expecting 1"],
            [function () { node.setDebugSolots(1, 2); }, "wrong number of arguments: 2, was expecting 1"],
            [function () { node.getAttachment("head"); }, "wrong number of arguments: 1, was expecting 2"],
            [function () { node.getCurrent(0, 1); }, "wrong number of arguments: 2, was expecting 1"],
            [function () { node.setAnimation(0, "walk"); }, "wrong number of arguments: 2, was expecting 3"],
            [function () { node.addAnimation(0, "walk"); }, "wrong number of arguments: 2, was expecting 3"],
            [function () { node.addAnimation(0, "walk", true, 0, 1); }, "wrong number of arguments: 5, was expecting 3"],
            [function () { node.setAnimation({}, "walk", true); }, "Error processing arguments"],
            [function () { sp.Skeleton.prototype.findBone.call({}, "root"); }, "Invalid Native Object"],
            [function () { sp.SkeletonAnimation.prototype.getCurrent.call(new sp.Skeleton()); }, "Invalid Native Object"]
        ];
        table.forEach(function (row) { assertEq(messageOf(row[0]), row[1]); });
        assertEq(node.setAnimation(0, "nope", true), null, "unknown animation");
    },
    "registration: names, lengths and the TrackEntry class": function () {
        var lengths = [
            [sp.Skeleton.prototype, "findBone", 1], [sp.Skeleton.prototype, "findSlot", 1],
            [sp.Skeleton.prototype, "setDebugBones", 1], [sp.Skeleton.prototype, "setDebugSolots", 1],
            [sp.Skeleton.prototype, "getAttachment", 1], [sp.SkeletonAnimation.prototype, "getCurrent", 1],
            [sp.SkeletonAnimation.prototype, "setAnimation", 3], [sp.SkeletonAnimation.prototype, "addAnimation", 4],
            [sp.Skeleton.prototype, "drawDebug", 3], [sp.SkeletonAnimation.prototype, "setCompleteListenerNative", 1],
            [sp.SkeletonAnimation.prototype, "setMix", 3]
        ];
        lengths.forEach(function (r) {
            assertEq(r[0][r[1]].length, r[2], r[1] + " length");
            assert(Object.getOwnPropertyDescriptor(r[0], r[1]).enumerable, r[1] + " enumerable");
        });
        assertEq(sp.Skeleton.prototype._className, "SkeletonRenderer", "_className");
        assertEq(sp.SkeletonAnimation.prototype._className, "SkeletonAnimation", "_className");
        assertEq(sp.SkeletonAnimation.extend, mx.Class.extend, "extend");
        var d = Object.getOwnPropertyDescriptor(TrackEntry.prototype, "next");
        assert(d.get && !d.set && d.enumerable, "next is a getter");
        d = Object.getOwnPropertyDescriptor(TrackEntry.prototype, "alpha");
        assert(d.get && d.set && d.enumerable, "alpha is read and written");
    }
};
