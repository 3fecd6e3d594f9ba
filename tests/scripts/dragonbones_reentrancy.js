// Script run from inside the runtime's own work: a node shown by a slot whose
// onEnter or onExit disposes of the armature or removes slots, a clock
// collected while it advances, and numbers no animation can honour set on a
// playing state. Each leaves the host running and the objects sound.

var DATA = JSON.stringify({
    frameRate: 10, name: "reentryTest", version: "5.5",
    armature: [{
        type: "Armature", frameRate: 10, name: "man",
        bone: [{name: "root"}, {name: "body", parent: "root"}],
        slot: [{name: "torso", parent: "body"}, {name: "head", parent: "body"}],
        skin: [{name: "", slot: []}],
        animation: [{name: "walk", duration: 4, playTimes: 0,
                     bone: [{name: "body", translateFrame: [{duration: 4, tweenEasing: 0, x: 0}, {duration: 0, x: 8}]}],
                     frame: [{duration: 2, events: [{name: "step"}]}, {duration: 2}]}]
    }]
});

var DB = dragonBones;
var factory = DB.MXFactory.getFactory();
assert(factory.parseDragonBonesData(DATA, "reentryTest"), "the test data parses");

// A display node running (so that nodes added under it enter at once).
function runningDisplay() {
    var display = factory.buildArmatureDisplay("man", "reentryTest");
    display.onEnter();
    return display;
}

var HandlerNode = mx.Node.extend({
    ctor: function (onEnter, onExit) {
        this._super();
        this.enterOnce = onEnter;
        this.exitOnce = onExit;
    },
    onEnter: function () {
        this._super();
        var run = this.enterOnce;
        this.enterOnce = null;
        if (run) run();
    },
    onExit: function () {
        var run = this.exitOnce;
        this.exitOnce = null;
        if (run) run();
        this._super();
    }
});

var cases = {
    "a node's onEnter disposes of the armature that shows it": function () {
        var display = runningDisplay(), armature = display.armature();
        armature.getSlot("torso").setDisplay(new HandlerNode(function () { display.dispose(); }), 0);
        forceGC();
        assertEq(display.armature(), null, "disposed");
        display.onExit();
    },

    "a node's onExit removes its slot and the next node's onEnter removes the other slot": function () {
        var display = runningDisplay(), armature = display.armature();
        var torso = armature.getSlot("torso");
        torso.setDisplay(new HandlerNode(null, function () { armature.removeSlot(torso); }), 0);
        torso.setDisplay(new HandlerNode(function () { armature.removeSlot(armature.getSlot("head")); }), 0);
        DB.BaseObject.clearPool(0);
        forceGC();
        assertEq(armature.getSlot("torso"), null, "removed by the leaving node");
        assertEq(armature.getSlot("head"), null, "removed by the coming node");
        assertEq(display.getChildrenCount(), 0, "neither node stays in the display");
        for (var i = 0; i < 3; i++) armature.advanceTime(0.1);
        display.onExit();
        display.dispose();
    },

    "a node's onEnter disposes of the armature while a slot joins it or takes a child": function () {
        // Returned objects are deleted at once: a native read after the call would be a freed one.
        var types = [DB.MXSlot.getTypeIndex(), DB.Armature.getTypeIndex()];
        types.forEach(function (t) { DB.BaseObject.setMaxCount(t, 0); });
        var joining = runningDisplay(), slot = new DB.MXSlot();
        slot.setDisplay(new HandlerNode(function () { joining.dispose(); }), 0);
        joining.armature().addSlot(slot, "body");
        assertEq(joining.armature(), null, "disposed while the slot joined");
        joining.onExit();

        var taking = runningDisplay(), child = factory.buildArmatureDisplay("man", "reentryTest");
        child.addChild(new HandlerNode(function () { taking.dispose(); }));
        taking.armature().getSlot("torso").setChildArmature(child.armature());
        assertEq(taking.armature(), null, "disposed while the slot took the child");
        taking.onExit();
        types.forEach(function (t) { DB.BaseObject.setMaxCount(t, 5000); });
        forceGC();
    },

    "a clock collected while it advances": function () {
        var outer = new DB.WorldClock(), armature = factory.buildArmature("man", "reentryTest"), heard = 0;
        (function () {
            var inner = new DB.WorldClock();
            outer.add(inner);
            inner.add(armature);
        })();
        armature.getDisplay().addEventListener("frameEvent", function () {
            heard++;
            forceGC();  // nothing but the outer clock holds the inner one
        });
        armature.getAnimation().play("walk");
        for (var i = 0; i < 6; i++) outer.advanceTime(0.1);
        assert(heard > 0, "events arrived");
        armature.advanceTime(0.1);
        armature.dispose();
    },

    "numbers no animation can honour": function () {
        var armature = factory.buildArmature("man", "reentryTest"), animation = armature.getAnimation();
        var rows = [
            ["time scale Infinity", function (s) { s.timeScale = Infinity; }],
            ["time scale -Infinity", function (s) { s.timeScale = -Infinity; }],
            ["weight Infinity", function (s) { s.weight = Infinity; }],
            ["playhead far out", function (s) { s.setCurrentTime(1e38); }],
            ["controller time scale 1e38", function (s) { animation.timeScale = 1e38; s.timeScale = 1e38; }]
        ];
        rows.forEach(function (row) {
            animation.timeScale = 1;
            var state = animation.play("walk");
            row[1](state);
            [0, 0.1, 0, 0.5].forEach(function (t) { armature.advanceTime(t); });
            assert(isFinite(state.getCurrentTime()), row[0] + ": playhead " + state.getCurrentTime());
            var m = armature.getBone("body").globalTransformMatrix;
            assert([m.a, m.b, m.c, m.d, m.tx, m.ty].every(isFinite), row[0] + ": the pose is finite");
        });
        var torso = armature.getSlot("torso");
        torso.setDisplayIndex(2000000000);
        torso.setDisplay(new mx.Node(), 0);
        assertEq(torso.getDisplay(), null, "a display far past the list is refused");
        armature.dispose();
    }
};
