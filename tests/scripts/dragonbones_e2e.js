// dragonBones end to end, from parsed text: the factory builds a display,
// scripts listen by callback and by event type, the armature plays a few
// loops in fixed steps; events arrive in order with their objects, a throwing
// listener is reported once and the rest still run. Also the hand-written
// natives: results by their true class, name tables, slot displays, the
// global clock and factory.

var STEP = 0.05;
var files = mx.FileUtils.getInstance();
var HERO = files.getStringFromFile("hero.json");
var ATLAS = files.getStringFromFile("hero_atlas.json");
var factory = dragonBones.MXFactory.getFactory();
factory.parseDragonBonesData(HERO);
factory.parseTextureAtlasData(ATLAS, "hero.png");

function run(display, seconds) {
    var steps = Math.round(seconds / STEP);
    for (var i = 0; i < steps; i++) display.update(STEP);
}

function keys(obj) { return Object.keys(obj).join(","); }

// Every event as "how:type:name" with the objects it carries checked.
var TYPES = ["start", "loopComplete", "complete", "fadeIn", "fadeInComplete", "fadeOut", "fadeOutComplete",
             "frameEvent", "soundEvent"];

var cases = {
    "the factory parses text and builds displays": function () {
        assert(dragonBones.MXFactory.getFactory() === factory, "one global factory object");
        var data = factory.getDragonBonesData("heroData");
        assert(data instanceof dragonBones.DragonBonesData, "data stored under its name");
        assertEq(data.armatureNames.join(","), "hero,sword", "armature names");
        assertEq(factory.getDragonBonesData("nope"), null, "an unknown name");

        var display = factory.buildArmatureDisplay("hero");
        assert(display instanceof dragonBones.MXArmatureDisplay && display instanceof mx.Node, "a node");
        var armature = display.armature();
        assert(armature instanceof dragonBones.Armature, "its armature");
        assert(armature.getDisplay() === display, "the armature's display is the node itself");
        assert(display.getAnimation() === armature.getAnimation(), "one animation object");
        assert(display.getAnimation() instanceof dragonBones.Animation, "an Animation");
        var armatureData = armature.getArmatureData();
        assert(armatureData instanceof dragonBones.ArmatureData, "armature data");
        assertEq(keys(armatureData.animations), "jump,walk,wave", "animations by name");
        assertEq(keys(armatureData.bones), "arm,body,hand,root", "bones by name");
        assertEq(keys(armatureData.slots), "arm,body,cape,flag,weapon", "slots by name");
        assertEq(keys(armatureData.skins), "gold", "named skins (the default skin has no name)");
        assert(armatureData.animations.walk instanceof dragonBones.AnimationData, "values by their class");
        assert(armatureData.bones.arm instanceof dragonBones.BoneData, "bone data");
        assert(armatureData.bones.arm === armatureData.getBone("arm"), "one script object per native");

        var state = display.getAnimation().play("walk");
        assert(state instanceof dragonBones.AnimationState, "a state");
        assert(state.getAnimationData() === armatureData.animations.walk, "the state's data");

        assertEq(factory.buildArmatureDisplay("nope"), null, "an unknown armature");
        assertEq(factory.buildArmature("nope", "heroData"), null, "an unknown armature (runtime only)");
        var bare = factory.buildArmature("sword");
        assert(bare instanceof dragonBones.Armature, "buildArmature gives an armature");
        bare.dispose();

        var sprite = factory.getTextureDisplay("body");
        assert(sprite instanceof mx.Sprite, "a region as a sprite");
        assertEq(sprite.getContentSize().width, 16, "the region's size");
        assertEq(factory.getTextureDisplay("nope"), null, "an unknown region");
        display.dispose();
        assertEq(display.armature(), null, "a disposed display has no armature");
    },

    "listeners by callback and by type hear every event in order": function () {
        var display = factory.buildArmatureDisplay("hero");
        var armature = display.armature();
        var log = [];
        display.setEventCallback(function (e) {
            assert(e instanceof dragonBones.EventObject, "an event object");
            assert(e.armature === armature, "the event's armature");
            log.push("cb:" + e.type + ":" + e.name);
        });
        TYPES.forEach(function (type) {
            display.addEventListener(type, function (e) {
                assertEq(e.type, type, "a listener hears its own type");
                log.push("on:" + e.type + ":" + e.name + (e.bone ? "@" + e.bone.name : "") +
                         (e.animationState ? "/" + e.animationState.getName() : ""));
            });
        });
        var sounds = [];
        var manager = factory.getSoundEventManater();
        manager.addEventListener("soundEvent", function (e) { sounds.push(e.name + "/" + e.animationState.getName()); });

        var state = display.getAnimation().play("jump");
        assertEq(state.playTimes, 2, "jump plays twice");
        run(display, 1.0);
        assertEq(log.join(" "), EXPECTED_JUMP, "jump's events");
        log.length = 0;
        display.getAnimation().play("walk");
        run(display, 2.2);
        assertEq(log.join(" "), EXPECTED_WALK, "walk's events over two loops");
        assertEq(sounds.join(" "), "thud/walk thud/walk", "sound events go to the sound manager");
        manager.removeEventListener("soundEvent");
        display.dispose();
    },

    "a throwing listener is reported once and the rest still run": function () {
        var display = factory.buildArmatureDisplay("hero");
        var errors = [], heard = [];
        var previous = globalThis.__errorHandler;
        globalThis.__errorHandler = function (f, l, m) { errors.push(m); };
        try {
            display.setEventCallback(function (e) { if (e.type === "start") throw new Error("callback kaput"); });
            display.addEventListener("start", function () { throw new Error("listener kaput"); });
            display.addEventListener("start", function (e) { heard.push("second:" + e.type); });
            display.addEventListener("complete", function (e) { heard.push(e.type); });
            display.getAnimation().play("jump");
            run(display, 1.0);
        } finally {
            globalThis.__errorHandler = previous;
        }
        assertEq(errors.join("|"), "Error: callback kaput|Error: listener kaput", "each throw reported once");
        assertEq(heard.join(" "), "second:start complete", "the next listener and the next event still ran");
        display.dispose();
    },

    "listeners live with the node, not with the script object it had": function () {
        var heard = [];
        var parent = new mx.Node();
        (function () {
            var d = factory.buildArmatureDisplay("hero");
            d.addEventListener("start", function (e) { heard.push(e.type); });
            d.setEventCallback(function (e) { if (e.type === "start") heard.push("cb:" + e.type); });
            parent.addChild(d);
        })();
        forceGC();
        var display = parent.getChildren()[0];
        display.getAnimation().play("jump");
        display.update(STEP);
        assertEq(heard.join(" "), "cb:start start", "both ways still heard after a collection");
        display.dispose();
    },

    "callbacks: non-functions clear, types convert, removal": function () {
        var display = factory.buildArmatureDisplay("hero");
        var heard = [];
        display.setEventCallback(function (e) { heard.push(e.type); });
        assertEq(display.hasEventCallback(), true);
        display.setEventCallback(5);
        assertEq(display.hasEventCallback(), false, "a number clears the callback");
        display.setEventCallback(function (e) { heard.push(e.type); });
        display.clearEventCallback();
        assertEq(display.hasEventCallback(), false, "cleared");
        display.addEventListener("start", {});
        display.addEventListener(7, function () { heard.push("seven"); });
        display.removeEventListener("start");
        display.getAnimation().play("jump");
        run(display, 1.0);
        assertEq(heard.join(" "), "", "nothing heard");
        assertThrows(function () { display.addEventListener({}, function () {}); }, "Error processing arguments");
        display.dispose();
    },

    "event objects kept past their callback are stale": function () {
        var display = factory.buildArmatureDisplay("hero");
        var kept = null;
        display.addEventListener("start", function (e) { kept = e; assertEq(e.type, "start"); });
        display.getAnimation().play("jump");
        run(display, STEP);
        assert(kept !== null, "heard");
        forceGC();
        assertThrows(function () { return kept.type; }, "Invalid Native Object", "a kept event");
        display.dispose();
    },

    "slot displays come by their class": function () {
        var display = factory.buildArmatureDisplay("hero");
        var armature = display.armature();
        run(display, STEP);
        var weapon = armature.getSlot("weapon");
        assert(weapon instanceof dragonBones.MXSlot, "an engine slot");
        var child = weapon.getChildArmature();
        assert(child instanceof dragonBones.Armature, "the child armature");
        var shown = weapon.getDisplay();
        assert(shown instanceof dragonBones.MXArmatureDisplay, "a child armature shows as its display node");
        assert(shown === child.getDisplay(), "the child's own node");
        assert(weapon.getRawDisplay() instanceof dragonBones.DBMXSprite, "the raw display is the slot's sprite");
        var body = armature.getSlot("body");
        assert(body.getDisplay() instanceof dragonBones.DBMXSprite, "an image slot shows its sprite");
        assert(body.getDisplay() === body.getRawDisplay(), "the same sprite object");
        assert(armature.getSlot("cape").getMeshDisplay() instanceof dragonBones.DBMXSprite, "the mesh display");

        // setDisplay: an engine node for images, an armature for a child armature.
        var sprite = dragonBones.DBMXSprite.create();
        body.setDisplay(sprite, 0);
        assert(body.getDisplay() === sprite, "the new sprite");
        body.setDisplay(null, 0);
        assertEq(body.getDisplay(), null, "no display");
        checkMessages([
            ["one argument", function () { body.setDisplay(sprite); },
             "js_mirelx_dragonbones_Slot_setDisplay : wrong number of arguments: 1, was expecting 2"],
            ["an armature as an image", function () { body.setDisplay(child, 0); }, "Invalid Native Object"],
            ["a sprite as an armature", function () { body.setDisplay(sprite, 1); }, "Invalid Native Object"],
            ["an unknown kind", function () { body.setDisplay(sprite, 7); },
             "js_mirelx_dragonbones_Slot_setDisplay : Error processing arguments"],
            ["a number as display", function () { body.setDisplay(3, 0); },
             "js_mirelx_dragonbones_Slot_setDisplay : Error processing arguments"],
            ["not a slot", function () { body.setDisplay.call(armature, sprite, 0); },
             "js_mirelx_dragonbones_Slot_setDisplay : Invalid Native Object"],
            ["getDisplay on no slot", function () { body.getDisplay.call({}); },
             "js_mirelx_dragonbones_Slot_getDisplay : Invalid Native Object"]
        ]);
        display.dispose();
    },

    "a script-made armature given to a slot belongs to the slot": function () {
        var display = factory.buildArmatureDisplay("hero");
        var body = display.armature().getSlot("body");
        (function () { body.setDisplay(new dragonBones.Armature(), 1); })();
        forceGC();
        run(display, STEP);
        assert(body.getChildArmature() instanceof dragonBones.Armature, "still there after a collection");
        assertEq(body.getDisplay(), null, "an armature without a node shows as null");
        display.dispose();
        forceGC();
    },

    "the global clock takes armatures and clocks": function () {
        var clock = dragonBones.WorldClock.clock;
        assert(clock instanceof dragonBones.WorldClock, "a clock");
        assert(dragonBones.WorldClock.clock === clock, "one object");
        var display = factory.buildArmatureDisplay("hero");
        display.advanceTimeBySelf(false);
        var armature = display.armature();
        var state = display.getAnimation().play("walk");
        clock.add(null);
        clock.add(armature);
        assert(clock.contains(armature), "added");
        clock.advanceTime(0.25);
        assert(Math.abs(state.getCurrentTime() - 0.25) < 1e-6, "advanced by the clock");
        clock.remove(armature);
        assert(!clock.contains(armature), "removed");
        var inner = new dragonBones.WorldClock();
        clock.add(inner);
        inner.add(armature);
        clock.advanceTime(0.25);
        assert(Math.abs(state.getCurrentTime() - 0.5) < 1e-6, "advanced through the inner clock");
        inner.remove(armature);
        clock.remove(inner);
        (function () { clock.add(new dragonBones.WorldClock()); })();
        forceGC();
        clock.advanceTime(0.1);
        checkMessages([
            ["no argument", function () { clock.add(); },
             "js_mirelx_dragonbones_WorldClock_add : wrong number of arguments: 0, was expecting 1"],
            ["two arguments", function () { clock.remove(armature, 1); },
             "js_mirelx_dragonbones_WorldClock_remove : wrong number of arguments: 2, was expecting 1"],
            ["a plain object", function () { clock.add({}); }, "Invalid Native Object"],
            ["a number", function () { clock.add(5); }, "js_mirelx_dragonbones_WorldClock_add : Error processing arguments"],
            ["a display node", function () { clock.add(display); },
             "js_mirelx_dragonbones_WorldClock_add : Error processing arguments"],
            ["armature data", function () { clock.remove(armature.getArmatureData()); },
             "js_mirelx_dragonbones_WorldClock_remove : Error processing arguments"],
            ["not a clock", function () { clock.add.call(armature, armature); },
             "js_mirelx_dragonbones_WorldClock_add : Invalid Native Object"]
        ]);
        display.dispose();
    },

    "live transforms of bones": function () {
        var display = factory.buildArmatureDisplay("hero");
        var bone = display.armature().getBone("body");
        var global = bone.global;
        assert(global instanceof dragonBones.Transform, "a Transform");
        assert(bone.global === global, "the same object");
        assertEq(bone.origin.x, 10, "origin from the data");
        display.getAnimation().play("walk");
        run(display, 0.25);
        var x1 = global.x;
        run(display, 0.25);
        assert(global.x !== x1, "the live transform follows the bone");
        bone.offset.x = 100;
        display.armature().invalidUpdate();
        run(display, STEP);
        assert(global.x > 100, "writing the offset moves the bone");
        display.dispose();
        assertThrows(function () { return global.x; }, "Invalid Native Object", "a transform of a released bone");
    },

    "the global factory survives collection; new factories are their own": function () {
        var id = dragonBones.MXFactory.getFactory();
        id = null;
        forceGC();
        assert(dragonBones.MXFactory.getFactory() === factory, "the same object");
        assert(factory.getDragonBonesData("heroData") !== null, "still holding its data");
        var other = new dragonBones.MXFactory();
        assert(other !== factory, "a second factory");
        assert(other.getSoundEventManater() === factory.getSoundEventManater(), "one sound manager");
        assert(other.parseDragonBonesData(HERO, "copy") instanceof dragonBones.DragonBonesData, "parses into itself");
        assertEq(factory.getDragonBonesData("copy"), null, "not into the global one");
        other.clear();
        assertEq(other.getDragonBonesData("copy"), null, "cleared");
        other = null;
        forceGC();
    },

    "data made by script and handed to the factory": function () {
        var own = new dragonBones.MXFactory();
        (function () {
            var data = new dragonBones.DragonBonesData();
            data.name = "made";
            own.addDragonBonesData(data);
        })();
        forceGC();
        var kept = own.getDragonBonesData("made");
        assert(kept instanceof dragonBones.DragonBonesData, "the factory holds it after a collection");
        assertEq(kept.name, "made");
        own.removeDragonBonesData("made");
        assertThrows(function () { return kept.name; }, "Invalid Native Object", "disposed with the factory's data");
        own.addDragonBonesData(null);
        checkMessages([
            ["a foreign class", function () { own.addDragonBonesData(factory); }, "Invalid Native Object"],
            ["a plain object", function () { own.addTextureAtlasData({}); }, "Invalid Native Object"],
            ["a number", function () { own.addDragonBonesData(1); },
             "js_mirelx_dragonbones_BaseFactory_addDragonBonesData : Error processing arguments"]
        ]);
    },

    "messages": function () {
        var display = factory.buildArmatureDisplay("hero");
        checkMessages([
            ["new MXArmatureDisplay", function () { return new dragonBones.MXArmatureDisplay(); },
             "Constructor for the requested class is not available, please refer to the API reference."],
            ["new DBMXSprite", function () { return new dragonBones.DBMXSprite(); },
             "Constructor for the requested class is not available, please refer to the API reference."],
            ["MXArmatureDisplay.create(1)", function () { dragonBones.MXArmatureDisplay.create(1); },
             "js_mirelx_dragonbones_MXArmatureDisplay_create : wrong number of arguments"],
            ["DBMXSprite.create(1)", function () { dragonBones.DBMXSprite.create(1); },
             "js_mirelx_dragonbones_DBMXSprite_create : wrong number of arguments"],
            ["MXSlot.getTypeIndex(1)", function () { dragonBones.MXSlot.getTypeIndex(1); },
             "js_mirelx_dragonbones_MXSlot_getTypeIndex : wrong number of arguments"],
            ["MXTextureData.getTypeIndex(1)", function () { dragonBones.MXTextureData.getTypeIndex(1); },
             "js_mirelx_dragonbones_MXTextureData_getTypeIndex : wrong number of arguments"],
            ["MXTextureAtlasData.getTypeIndex(1)", function () { dragonBones.MXTextureAtlasData.getTypeIndex(1); },
             "js_mirelx_dragonbones_MXTextureAtlasData_getTypeIndex : wrong number of arguments"],
            ["buildArmatureDisplay()", function () { factory.buildArmatureDisplay(); },
             "js_mirelx_dragonbones_MXFactory_buildArmatureDisplay : wrong number of arguments: 0, was expecting 1"],
            ["parseTextureAtlasData(text)", function () { factory.parseTextureAtlasData(ATLAS); },
             "js_mirelx_dragonbones_MXFactory_parseTextureAtlasData : wrong number of arguments: 1, was expecting 2"],
            ["parseDragonBonesData with four", function () { factory.parseDragonBonesData(HERO, "", 1, 2); },
             "js_mirelx_dragonbones_BaseFactory_parseDragonBonesData : wrong number of arguments: 4, was expecting 1"],
            ["clear(1, 2)", function () { factory.clear(1, 2); },
             "js_mirelx_dragonbones_BaseFactory_clear : wrong number of arguments: 2, was expecting 0"],
            ["hasEvent()", function () { display.hasEvent(); },
             "js_mirelx_dragonbones_MXArmatureDisplay_hasEvent : wrong number of arguments: 0, was expecting 1"],
            ["addEventListener with one", function () { display.addEventListener("start"); },
             "js_mirelx_dragonbones_MXArmatureDisplay_addEvent : wrong number of arguments: 1, was expecting 2"],
            ["armature() on a sprite", function () { display.armature.call(new mx.Sprite()); },
             "js_mirelx_dragonbones_MXArmatureDisplay_getArmature : Invalid Native Object"],
            ["getAnimation(1)", function () { display.getAnimation(1); },
             "js_mirelx_dragonbones_MXArmatureDisplay_getAnimation : wrong number of arguments: 1, was expecting 0"],
            ["getAnimationData on a plain object", function () {
                dragonBones.AnimationState.prototype.getAnimationData.call({});
            }, "js_mirelx_dragonbones_AnimationState_getAnimationData : Invalid Native Object"],
            ["animations of no data", function () {
                return Object.getOwnPropertyDescriptor(dragonBones.ArmatureData.prototype, "animations").get.call({});
            }, "js_mirelx_dragonbones_ArmatureData_get_animations : Invalid Native Object"],
            ["getTextureDisplay on a base factory object", function () {
                dragonBones.MXFactory.prototype.getTextureDisplay.call(display, "body");
            }, "js_mirelx_dragonbones_MXFactory_getTextureDisplay : Invalid Native Object"]
        ]);
        assertEq(dragonBones.MXArmatureDisplay.create().armature(), null, "a created display has no armature");
        assert(dragonBones.DBMXSprite.create() instanceof mx.Sprite, "a sprite");
        var slotIndex = dragonBones.MXSlot.getTypeIndex();
        assertEq(dragonBones.MXSlot.getTypeIndex(), slotIndex, "a stable type index");
        assertEq(display.armature().getSlot("body").getClassTypeIndex(), slotIndex, "an engine slot's own index");
        assertEq(new dragonBones.MXSlot().getClassTypeIndex(), slotIndex, "a script-made slot");
        display.dispose();
    }
};

// jump: faded in at once, a frame event at each loop's start, two loops; the
// next loop's first key comes before the end of the loop is told.
var EXPECTED_JUMP = [
    "cb:fadeIn: on:fadeIn:/jump", "cb:fadeInComplete: on:fadeInComplete:/jump", "cb:start: on:start:/jump",
    "cb:frameEvent:takeoff on:frameEvent:takeoff/jump", "cb:frameEvent:takeoff on:frameEvent:takeoff/jump",
    "cb:loopComplete: on:loopComplete:/jump", "cb:loopComplete: on:loopComplete:/jump",
    "cb:complete: on:complete:/jump"
].join(" ");
// walk, played over the finished jump: jump (added first) fades out at once,
// then walk fades in; "step" (on the body bone) at each loop's start, "step2"
// with a sound halfway.
var EXPECTED_WALK = [
    "cb:fadeOut: on:fadeOut:/jump", "cb:fadeOutComplete: on:fadeOutComplete:/jump",
    "cb:fadeIn: on:fadeIn:/walk", "cb:fadeInComplete: on:fadeInComplete:/walk", "cb:start: on:start:/walk",
    "cb:frameEvent:step on:frameEvent:step@body/walk", "cb:frameEvent:step2 on:frameEvent:step2/walk",
    "cb:frameEvent:step on:frameEvent:step@body/walk", "cb:loopComplete: on:loopComplete:/walk",
    "cb:frameEvent:step2 on:frameEvent:step2/walk", "cb:frameEvent:step on:frameEvent:step@body/walk",
    "cb:loopComplete: on:loopComplete:/walk"
].join(" ");
