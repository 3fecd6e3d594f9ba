// Physics state changes of the re-entrancy fuzz game (required by main.js):
// spaces that sleep and have handlers of both forms (wildcard calls in
// them), joints between any bodies (static, kinematic, frozen, of other
// spaces), and changes of type, sleep, membership, mass, anchors, damping,
// persistence and iterations, from any callback, collision ones included.

var BODY_TYPES = [0, 1, 2, 3, -1];
var JOINT_KINDS = ["PinJoint", "SlideJoint", "PivotJoint", "GrooveJoint", "DampedSpring", "DampedRotarySpring",
                   "RotaryLimitJoint", "RatchetJoint", "GearJoint", "SimpleMotor"];

// Every space the game made (the first is `space`, stepped each frame).
function anySpace() { return chance(0.6) || !ofKind("space").length ? space : anyOf("space"); }
function anyBody() {
    if (chance(0.15) && space) return space.getStaticBody();
    var b = anyOf("body");
    return b || (space ? space.getStaticBody() : null);
}
// What a crumb calls a body, shape, joint or space (no draws of its own, so
// a seed plays as before): a failure names what its last call changed.
function nameOf(o) {
    try {
        if (!o) return "none";
        if (o.getStaticBody) return "space " + ofKind("space").indexOf(o) + " (sleeps after " + o.getSleepTimeThreshold() + ")";
        var s = o.getSpace(), where = s ? "space " + ofKind("space").indexOf(s) : "no space";
        if (o.getBodyA) return "joint " + o.getHandle() + " (" + where + ") of " + nameOf(o.getBodyA()) + " and " + nameOf(o.getBodyB());
        if (o.getBody) return "shape " + o.getHandle() + " (" + where + ") of " + nameOf(o.getBody());
        var type = ["dynamic", "kinematic", "static"][o.getType()] || "?";
        return "body " + o.getHandle() + " (" + type + (o.isSleeping() ? ", asleep" : "") + ", " + where + ")";
    } catch (e) {
        return "?";
    }
}
function did(what) { crumb("    " + what); }
function somePoint() { return chance(0.2) ? {x: odd(), y: odd()} : {x: int(60) - 30, y: int(60) - 30}; }
function someNumber() { return chance(0.2) ? odd() : rand() * 10; }

function makeSpace() {
    space = new cp.Space();
    space.setGravity({x: 0, y: -200});
    if (chance(0.6)) space.setSleepTimeThreshold(0.2 + rand());
    var ground = new cp.SegmentShape(space.getStaticBody(), {x: -100, y: 10}, {x: 600, y: 10}, 2);
    ground.setCollisionType(1);
    space.addShape(ground);
    var phase = function (name) {
        return function (arb, s) { react("collision." + name, null); return chance(0.95); };
    };
    for (var a = 1; a <= 3; a++) {
        for (var b = a; b <= 3; b++) {
            if (chance(0.7)) space.addCollisionHandler(a, b, phase("begin"), phase("pre"), phase("post"), phase("separate"));
        }
    }
    if (chance(0.5)) setWildcards(space);
    keep(space, "space");
}

// A default handler that does what Chipmunk's own does (the wildcard calls),
// now and then, for arbiters of any age.
function setWildcards(s) {
    var call = function (name) {
        return function (arb, sp) {
            react("collision.default." + name, null);
            var which = chance(0.5) ? "A" : "B", target = chance(0.1) && space !== sp ? space : sp;
            var r = arb["callWildcard" + name + which](target);
            return name === "Begin" || name === "PreSolve" ? r !== 0 : undefined;
        };
    };
    s.setDefaultCollisionHandler(call("Begin"), call("PreSolve"), call("PostSolve"), call("Separate"));
}

function makeJoint(a, b) {
    var anchor = somePoint, n = someNumber;
    switch (pick(JOINT_KINDS)) {
    case "PinJoint": return new cp.PinJoint(a, b, anchor(), anchor());
    case "SlideJoint": return new cp.SlideJoint(a, b, anchor(), anchor(), n(), n() + 5);
    case "PivotJoint": return new cp.PivotJoint(a, b, anchor());
    case "GrooveJoint": return new cp.GrooveJoint(a, b, anchor(), anchor(), anchor());
    case "DampedSpring": return new cp.DampedSpring(a, b, anchor(), anchor(), n(), n(), n());
    case "DampedRotarySpring": return new cp.DampedRotarySpring(a, b, n(), n(), n());
    case "RotaryLimitJoint": return new cp.RotaryLimitJoint(a, b, -n(), n());
    case "RatchetJoint": return new cp.RatchetJoint(a, b, n(), 1 + n());
    case "GearJoint": return new cp.GearJoint(a, b, n(), 1 + n());
    default: return new cp.SimpleMotor(a, b, n());
    }
}

MAKERS.joint = function () {
    if (!space) makeSpace();
    var a = anyBody(), b = anyBody();
    if (!a || !b || a === b) {
        MAKERS.physics();
        a = anyOf("body");
        b = space.getStaticBody();
    }
    var joint;
    try {
        joint = makeJoint(a, b);
    } catch (e) {
        joint = new cp.PinJoint(a, b, {x: 0, y: 0}, {x: 0, y: 0});
    }
    keep(joint, "joint");
    try {
        var to = a.getSpace() || space;
        did("addConstraint " + nameOf(joint) + " to " + nameOf(to));
        to.addConstraint(joint);
    } catch (e) {
        stats.caught++;
    }
    return joint;
};

// One of the state changes, on anything physical the game holds.
var PHYSICS_CHANGES = [
    function typeChange() {
        var b = anyBody();
        if (!b) return;
        var type = pick(BODY_TYPES);
        did("setType(" + type + ") of " + nameOf(b));
        b.setType(type);
    },
    function sleepChange() {
        var b = anyBody(), s = anySpace();
        if (!b || !s) return;
        switch (int(6)) {
        case 0: did("sleep " + nameOf(b)); b.sleep(); break;
        case 1:
            var group = anyBody();
            did("sleepWithGroup " + nameOf(b) + " with " + nameOf(group));
            b.sleepWithGroup(group);
            break;
        case 2: did("cp.bodySleep " + nameOf(b)); cp.bodySleep(b.getHandle()); break;
        case 3: did("activate " + nameOf(b)); b.activate(); break;
        case 4:
            var threshold = pick([Infinity, 0.1, 0.5, odd()]);
            did("setSleepTimeThreshold(" + threshold + ") of " + nameOf(s));
            s.setSleepTimeThreshold(threshold);
            break;
        default:
            var handle = b.getHandle(), groupHandle = chance(0.5) ? 0 : anyBody().getHandle();
            did("cp.bodySleepWithGroup " + nameOf(b) + " with group " + groupHandle);
            cp.bodySleepWithGroup(handle, groupHandle);
            break;
        }
    },
    function membershipChange() {
        var s = anySpace(), b = anyBody();
        if (!s || !b) return;
        switch (int(6)) {
        case 0:
            var circle = new cp.CircleShape(b, 3 + int(5), somePoint());
            did("addShape " + nameOf(circle) + " to " + nameOf(s));
            s.addShape(circle);
            break;
        case 1:
            var added = chance(0.5) ? b : new cp.Body(chance(0.3) ? 0 : 1, chance(0.3) ? Infinity : 5);
            did("addBody " + nameOf(added) + " to " + nameOf(s));
            s.addBody(added);
            break;
        case 2:
            var j = anyOf("joint");
            if (j) { did("addConstraint " + nameOf(j) + " to " + nameOf(s)); s.addConstraint(j); }
            break;
        case 3:
            var sh = anyOf("shape");
            if (!sh) break;
            var from = chance(0.5) ? s : sh.getSpace() || s;
            did("removeShape " + nameOf(sh) + " from " + nameOf(from));
            from.removeShape(sh);
            break;
        case 4:
            var jr = anyOf("joint");
            if (!jr) break;
            var holder = jr.getSpace() || s;
            did("removeConstraint " + nameOf(jr) + " from " + nameOf(holder));
            holder.removeConstraint(jr);
            break;
        default:
            var own = b.getSpace() || s;
            did("removeBody " + nameOf(b) + " from " + nameOf(own));
            own.removeBody(b);
            break;
        }
    },
    function jointChange() {
        var j = anyOf("joint");
        // The setter named, then called with its value.
        var set = function (target, name, value) {
            did(name + "(" + (typeof value === "object" ? JSON.stringify(value) : value) + ") of " + nameOf(target));
            target[name](value);
        };
        switch (int(6)) {
        case 0: MAKERS.joint(); break;
        case 1: var b = anyBody(); if (b) set(b, "setMoment", pick([Infinity, 1, 50, odd()])); break;
        case 2: var m = anyBody(); if (m) set(m, "setMass", pick([1, 1e30, 0, odd()])); break;
        case 3: if (j && j.setAnchorA) set(j, "setAnchorA", somePoint()); break;
        case 4:
            if (j && j.setGrooveB) set(j, "setGrooveB", somePoint());
            else if (j && j.setRatio) set(j, "setRatio", someNumber());
            break;
        default: var c = anyBody(); if (c) set(c, "setCenterOfGravity", somePoint()); break;
        }
    },
    function spaceChange() {
        var s = anySpace();
        if (!s) return;
        var set = function (target, name, value) {
            did(name + "(" + value + ") of " + nameOf(target));
            target[name](value);
        };
        switch (int(7)) {
        case 0: set(s, "setDamping", pick([0.5, 1, 7, odd()])); break;
        case 1: set(s, "setCollisionPersistence", pick([3, -1, 4294967295, odd()])); break;
        case 2: set(s, "setIterations", pick([10, 1000, 1001, -2147483649, odd()])); break;
        case 3: set(s, "step", chance(0.5) ? odd() : pick([1 / 60, 4294967296, 1000])); break;
        case 4: did("wildcard handlers on " + nameOf(s)); setWildcards(s); break;
        case 5:
            did("cp.spaceSetCollisionPersistence(4294967295) of " + nameOf(s));
            cp.spaceSetCollisionPersistence(s.getHandle(), 4294967295);
            break;
        default: var sh = anyOf("shape"); if (sh) set(sh, "setMass", pick([1, 1e30, odd()])); break;
        }
    }
];

CHANGES.push(["physics", function () {
    if (!space) return;
    switch (int(6)) {
    case 0: var s = anyOf("shape"); if (s) { did("removeShape " + nameOf(s) + " from " + nameOf(space)); space.removeShape(s); } break;
    case 1: var b = anyOf("body"); if (b) { did("removeBody " + nameOf(b) + " from " + nameOf(space)); space.removeBody(b); } break;
    case 2: var dt = chance(0.5) ? odd() : 1 / 60; did("step(" + dt + ") of " + nameOf(space)); space.step(dt); break;
    case 3: space.setGravity({x: 0, y: chance(0.3) ? odd() : -200}); break;
    case 4: build("physics", anyParent()); break;
    default: if (chance(0.2)) makeSpace(); break;
    }
}]);
CHANGES.push(["physics state", function () {
    if (!space) return;
    var change = pick(PHYSICS_CHANGES);
    crumb("  " + change.name);
    change();
}]);
CHANGES.push(["another space steps", function () {
    var s = anyOf("space");
    if (s && s !== space) {
        did("step of " + nameOf(s));
        s.step(1 / 60);
    }
}]);
