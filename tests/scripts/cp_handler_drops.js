// Letting a collision handler's functions go runs script: the engine gives
// their references back through jsb.unregisterNativeRef, which a game may
// replace. A script there that replaces or removes handlers of the same
// space leaves the handler table whole, and the handler set last is the one
// that runs.

// A ball falling onto a ground segment: collision types 1 (ground) and 2 (ball).
function world() {
    var space = new cp.Space();
    space.setGravity({x: 0, y: -100});
    space.addShape(new cp.SegmentShape(space.getStaticBody(), {x: -50, y: 0}, {x: 50, y: 0}, 0)).setCollisionType(1);
    var ball = space.addBody(new cp.Body(1, 10));
    ball.setPosition({x: 0, y: 6});
    space.addShape(new cp.CircleShape(ball, 5, {x: 0, y: 0})).setCollisionType(2);
    return space;
}

function landing(space) {
    for (var i = 0; i < 60; i++) space.step(1 / 60);
}

// Runs body with jsb.unregisterNativeRef calling reenter once, after its own work.
function whileGivingBack(reenter, body) {
    var original = jsb.unregisterNativeRef, entered = false;
    jsb.unregisterNativeRef = function (owner, target) {
        original.call(jsb, owner, target);
        if (entered) return;
        entered = true;
        reenter();
    };
    try { body(); } finally { jsb.unregisterNativeRef = original; }
    assert(entered, "a reference was given back");
}

var cases = {
    "a handler replaced while the one it replaces is given back": function () {
        var space = world(), hits = [];
        function begin(tag) { return function () { hits.push(tag); return true; }; }
        space.addCollisionHandler(1, 2, begin("first"), null, null, null);
        whileGivingBack(function () {
            space.removeCollisionHandler(2, 1);
            space.addCollisionHandler(1, 2, begin("nested"), null, null, null);
        }, function () {
            space.addCollisionHandler(1, 2, begin("outer"), null, null, null);
        });
        landing(space);
        assertEq(hits.join(" "), "nested");
        forceGC();
        landing(space);
    },

    "a default handler replaced while the one it replaces is given back": function () {
        var space = world(), hits = [];
        function begin(tag) { return function () { hits.push(tag); return true; }; }
        space.setDefaultCollisionHandler(begin("first"), null, null, null);
        whileGivingBack(function () {
            space.setDefaultCollisionHandler(begin("nested"), null, null, null);
        }, function () {
            space.setDefaultCollisionHandler(begin("outer"), null, null, null);
        });
        landing(space);
        assertEq(hits.join(" "), "nested");
    },

    "handlers retired in a step are given back after it, and may be replaced again then": function () {
        var space = world(), hits = [];
        function begin(tag) { return function () { hits.push(tag); return true; }; }
        space.addCollisionHandler(1, 2, function () {
            hits.push("first");
            // Retired in the callback: given back once the callback has returned.
            space.addCollisionHandler(1, 2, begin("second"), null, null, null);
            return true;
        }, null, null, null);
        whileGivingBack(function () {
            space.addCollisionHandler(1, 2, begin("third"), null, null, null);
            space.removeCollisionHandler(1, 2);
            space.addCollisionHandler(1, 2, begin("fourth"), null, null, null);
        }, function () {
            landing(space);
        });
        var ball = null;
        space.eachBody(function (b) { ball = b; });
        ball.setPosition({x: 0, y: 20});
        landing(space);
        assertEq(hits.join(" "), "first fourth");
    }
};
