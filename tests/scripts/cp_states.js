// Sequences of physics calls that leave a state a later step, removal or
// teardown of the debug Chipmunk build stops the process for: each is refused
// with a catchable error naming what it would break, or handled, and the world
// then steps, lets go of everything and ends (the host's exit status).

var DT = 1 / 60;
var KINEMATIC = 1, STATIC = 2;
var keptForWorldEnd = [];

function ball(space, x, y, moment) {
    var b = space.addBody(new cp.Body(1, moment === undefined ? 50 : moment));
    b.setPosition({x: x, y: y});
    space.addShape(new cp.CircleShape(b, 5, {x: 0, y: 0}));
    return b;
}

// Two sleeping-enabled spaces: `space` with a ground and two balls resting on
// it, `other` with a ball of its own.
function world() {
    var w = {space: new cp.Space(), other: new cp.Space()};
    [w.space, w.other].forEach(function (s) {
        s.setGravity({x: 0, y: -100});
        s.setSleepTimeThreshold(0.5);
        s.addShape(new cp.SegmentShape(s.getStaticBody(), {x: -200, y: 0}, {x: 200, y: 0}, 1));
    });
    w.a = ball(w.space, 0, 6);
    w.b = ball(w.space, 40, 6);
    w.far = ball(w.other, 0, 6);
    w.staticBody = w.space.getStaticBody();
    return w;
}

function steps(w, n) {
    for (var i = 0; i < n; i++) {
        w.space.step(DT);
        w.other.step(DT);
    }
}

// How many times the space lists the joint.
function listings(space, joint) {
    var n = 0;
    space.eachConstraint(function (c) { if (c === joint) n++; });
    return n;
}

// A ball resting on each of `a` and `b`: of the two pairs, one holds their
// contact's records by its lower ball, the other by its upper one.
function stacks(w) {
    var s = {onA: ball(w.space, 0, 16), onB: ball(w.space, 40, 16)};
    steps(w, 5);
    return s;
}

// Each row: what, the sequence (its last call the one judged), and the
// message that call throws, or null when it is handled (the sequence then
// returns what it checked: "ok").
var SEQUENCES = [
    // A default handler set after a contact began hands the arbiter's
    // separation to script with no wildcard handlers of Chipmunk's.
    ["wildcard calls of an arbiter made while the space had no handler", function (w) {
        steps(w, 5);
        var heard = [];
        w.space.setDefaultCollisionHandler(null, null, null, function (arb, space) {
            heard.push(arb.callWildcardSeparateA(space), arb.callWildcardSeparateB(space));
        });
        w.space.eachShape(function (s) { if (s.getBody() === w.a) w.space.removeShape(s); });
        return heard.length ? "ok" : "no separation heard";
    }, null],
    ["a wildcard call naming another space", function (w) {
        var caught = "no contact";
        w.space.setDefaultCollisionHandler(null, function (arb) {
            caught = messageOf(function () { arb.callWildcardPreSolveA(w.other); });
            return true;
        }, null, null);
        steps(w, 5);
        throw new Error(caught);
    }, "The arbiter is not of this space"],
    ["setType of a static body in no space whose shape is in one", function (w) {
        var free = new cp.Body(Infinity, Infinity);
        w.space.addShape(new cp.CircleShape(free, 5, {x: 100, y: 50}));
        free.setType(0);
    }, "A shape or joint of the body is in a space the body is not in"],
    ["a static body in no space with a shape in one, added to another", function (w) {
        var free = new cp.Body(Infinity, Infinity);
        w.space.addShape(new cp.CircleShape(free, 5, {x: 100, y: 50}));
        w.other.addBody(free);
    }, "A shape or joint of the body is in another space"],
    ["a pinned pair made kinematic", function (w) {
        w.space.addConstraint(new cp.PinJoint(w.a, w.b, {x: 0, y: 0}, {x: 0, y: 0}));
        w.a.setType(KINEMATIC);
        w.b.setType(KINEMATIC);
    }, "A joint in the space joins two bodies that cannot move"],
    ["a pivot from the static body to a kinematic platform", function (w) {
        w.a.setType(KINEMATIC);
        w.space.addConstraint(new cp.PivotJoint(w.staticBody, w.a, {x: 0, y: 6}));
    }, "A joint in the space joins two bodies that cannot move"],
    ["a damped rotary spring on a body of infinite moment", function (w) {
        var wheel = ball(w.space, 80, 6, Infinity);
        w.space.addConstraint(new cp.DampedRotarySpring(w.staticBody, wheel, 0, 10, 1));
    }, "A rotary joint in the space joins two bodies that cannot turn"],
    ["a motor whose body is given an infinite moment", function (w) {
        w.space.addConstraint(new cp.SimpleMotor(w.staticBody, w.a, 1));
        w.a.setMoment(Infinity);
    }, "A rotary joint in the space joins two bodies that cannot turn"],
    ["a gear between two bodies of infinite moment", function (w) {
        w.a.setMoment(Infinity);
        w.b.setMoment(Infinity);
        w.space.addConstraint(new cp.GearJoint(w.a, w.b, 0, 2));
    }, "A rotary joint in the space joins two bodies that cannot turn"],
    ["a pivot whose anchor goes far from its body", function (w) {
        var pivot = w.space.addConstraint(new cp.PivotJoint(w.a, w.staticBody, {x: 0, y: 6}));
        pivot.setAnchorA({x: 1e12, y: 7e11});
    }, "A pivot or groove joint in the space reaches too far for its bodies' masses"],
    ["a pivoted body made very heavy", function (w) {
        w.space.addConstraint(new cp.PivotJoint(w.a, w.staticBody, {x: 3, y: 6}));
        w.a.setMass(1e30);
    }, "A pivot or groove joint in the space reaches too far for its bodies' masses"],
    ["a body pivoted far off whose shape's mass sets its moment again", function (w) {
        w.a.setMoment(1e20);
        w.space.addConstraint(new cp.PivotJoint(w.a, w.staticBody, {x: 1e7, y: 6}));
        w.space.eachShape(function (s) { if (s.getBody() === w.a) s.setMass(2); });
    }, "A pivot or groove joint in the space reaches too far for its bodies' masses"],
    ["a groove from far away", function (w) {
        w.space.addConstraint(new cp.GrooveJoint(w.a, w.b, {x: -1e12, y: 0}, {x: 1e12, y: 0}, {x: 0, y: 0}));
    }, "A pivot or groove joint in the space reaches too far for its bodies' masses"],
    ["a joint of a body to itself", function (w) {
        new cp.PinJoint(w.a, w.a, {x: 0, y: 0}, {x: 1, y: 0});
    }, "A joint joins two different bodies"],
    ["the static body's moment", function (w) { w.staticBody.setMoment(1); }, "Only a dynamic body has a moment to set"],
    ["a second sleep", function (w) {
        w.a.sleep();
        w.a.sleep();
        cp.bodySleep(w.a.getHandle());
        return w.a.isSleeping() === 1 ? "ok" : "woke";
    }, null],
    ["a sleeping body put to sleep in another group", function (w) {
        w.a.sleep();
        w.b.sleep();
        w.a.sleepWithGroup(w.b);
    }, "The body sleeps in another group"],
    ["a body jointed to an awake body put to sleep wakes at the next step", function (w) {
        w.space.addConstraint(new cp.PinJoint(w.a, w.b, {x: 0, y: 0}, {x: 0, y: 0}));
        w.a.sleep();
        var slept = w.a.isSleeping();
        steps(w, 1);
        return slept && !w.a.isSleeping() ? "ok" : "sleeping " + slept + " then " + w.a.isSleeping();
    }, null],
    ["a body under an awake one put to sleep wakes at the next step", function (w) {
        var top = ball(w.space, 0, 16);
        steps(w, 20);
        w.a.sleep();
        steps(w, 20);
        return !w.a.isSleeping() ? "ok" : "still asleep";
    }, null],
    ["touching bodies asleep in two groups wake at the next step", function (w) {
        var top = ball(w.space, 0, 16);
        steps(w, 20);
        w.a.sleep();
        top.sleep();
        steps(w, 20);
        return !w.a.isSleeping() ? "ok" : "still asleep";
    }, null],
    ["jointed bodies asleep in two groups wake at the next step", function (w) {
        w.space.addConstraint(new cp.PinJoint(w.a, w.b, {x: 0, y: 0}, {x: 0, y: 0}));
        w.a.sleep();
        w.b.sleep();
        steps(w, 1);
        return !w.a.isSleeping() && !w.b.isSleeping() ? "ok" : "still asleep";
    }, null],
    ["sleeping switched off while a body sleeps under another", function (w) {
        w.a.sleep();
        w.space.setSleepTimeThreshold(Infinity);
        var c = ball(w.space, 0, 17);
        steps(w, 30);
        return !w.a.isSleeping() ? "ok" : "still asleep";
    }, null],
    ["sleeping switched off in a callback while a body sleeps (flat)", function (w) {
        w.a.sleep();
        var c = ball(w.space, 0, 17), caught = "no contact";
        w.space.setDefaultCollisionHandler(function () {
            caught = messageOf(function () { cp.spaceSetSleepTimeThreshold(w.space.getHandle(), Infinity); });
            return true;
        }, null, null, null);
        steps(w, 30);
        throw new Error(caught);
    }, "Sleeping cannot be switched off during a step while bodies sleep"],
    ["sleeping bodies woken in the callbacks of a contact with them", function (w) {
        w.a.sleep();
        w.b.sleepWithGroup(w.a);
        var c = ball(w.space, 0, 17), woken = 0;
        var wake = function (arb, space) {
            arb.getBodies().forEach(function (b) { b.setVelocity({x: 0, y: 1}); });
            w.b.applyImpulseAtLocalPoint({x: 1, y: 0}, {x: 0, y: 0});
            cp.bodyActivate(w.a.getHandle());
            woken++;
            return true;
        };
        w.space.setDefaultCollisionHandler(wake, wake, null, null);
        steps(w, 30);
        return woken && !w.a.isSleeping() && !w.b.isSleeping() ? "ok" : woken + " woken";
    }, null],
    // The fuzz game's abort: a kinematic body never idles, so a space that
    // sleeps groups at once would put it to sleep at the next step.
    ["a kinematic body in another space that sleeps at once", function (w) {
        var platform = w.other.addBody(new cp.Body(1, 1));
        platform.setType(KINEMATIC);
        w.other.addShape(new cp.CircleShape(platform, 5, {x: 100, y: 50}));
        w.other.setSleepTimeThreshold(0);
        steps(w, 3);
        var read = [w.other.getSleepTimeThreshold(), cp.spaceGetSleepTimeThreshold(w.other.getHandle())];
        var state = [w.far.isSleeping(), platform.isSleeping()];
        return read.join() === "0,0" && state.join() === "1,0" ? "ok" : "read " + read + ", asleep " + state;
    }, null],
    // A sleeping body keeps or leaves its contacts' and joints' records by
    // whether its partner is static, and takes them back by whether it is
    // static as it wakes: a partner turning static or not wakes it first.
    ["bodies put to sleep on awake ones that are then made static", function (w) {
        var s = stacks(w);
        s.onA.sleep();
        w.a.setType(STATIC);
        w.b.sleep();
        s.onB.setType(STATIC);
        var asleep = [s.onA.isSleeping(), w.b.isSleeping()];
        s.onA.activate();
        w.b.activate();
        steps(w, 5);
        return asleep.join() === "0,0" ? "ok" : "asleep " + asleep;
    }, null],
    ["a body jointed to an awake one put to sleep, that one then made static", function (w) {
        var pin = w.space.addConstraint(new cp.PinJoint(w.a, w.b, {x: 0, y: 0}, {x: 0, y: 0}));
        w.b.sleep();
        w.a.setType(STATIC);
        w.b.activate();
        steps(w, 2);
        return listings(w.space, pin) === 1 ? "ok" : listings(w.space, pin) + " listings";
    }, null],
    ["a body asleep jointed to a static body that is then made dynamic", function (w) {
        var post = w.space.addBody(new cp.Body(Infinity, Infinity));
        var pin = w.space.addConstraint(new cp.PinJoint(post, w.a, {x: 0, y: 0}, {x: 0, y: 0}));
        w.a.sleep();
        post.setType(0);
        post.setMass(1);
        post.setMoment(1);
        w.a.activate();
        steps(w, 2);
        return listings(w.space, pin) === 1 ? "ok" : listings(w.space, pin) + " listings";
    }, null],
    // Chipmunk wakes the bodies touching a shape that leaves only when the
    // shape's body is static.
    ["bodies put to sleep on awake ones whose shapes then leave", function (w) {
        var s = stacks(w);
        s.onA.sleep();
        w.b.sleep();
        w.space.eachShape(function (sh) {
            if (sh.getBody() === w.a || sh.getBody() === s.onB) w.space.removeShape(sh);
        });
        var asleep = [s.onA.isSleeping(), w.b.isSleeping()];
        steps(w, 5);
        return asleep.join() === "0,0" ? "ok" : "asleep " + asleep;
    }, null],
    ["a jointed pair put to sleep as one group", function (w) {
        w.space.addConstraint(new cp.PinJoint(w.a, w.b, {x: 0, y: 0}, {x: 0, y: 0}));
        w.b.sleep();
        w.a.sleepWithGroup(w.b);
        steps(w, 3);
        return w.a.isSleeping() && w.b.isSleeping() ? "ok" : "awake";
    }, null],
    ["a group body of another space", function (w) {
        w.far.sleep();
        w.a.sleepWithGroup(w.far);
    }, "The group body is in another space"],
    ["a shape added to another space than its body's", function (w) {
        w.space.addShape(new cp.CircleShape(w.far, 2, {x: 0, y: 0}));
    }, "The body is in another space"],
    ["a joint added to another space than a body's", function (w) {
        w.space.addConstraint(new cp.PinJoint(w.a, w.far, {x: 0, y: 0}, {x: 0, y: 0}));
    }, "The body is in another space"],
    ["a shape of a dynamic body in no space", function (w) {
        w.space.addShape(new cp.CircleShape(new cp.Body(1, 1), 2, {x: 0, y: 0}));
    }, "Add the dynamic body to the space first"],
    ["a joint to a dynamic body in no space (flat)", function (w) {
        var lone = cp.bodyNew(1, 1), pin = cp.pinJointNew(w.a.getHandle(), lone, {x: 0, y: 0}, {x: 0, y: 0});
        cp.spaceAddConstraint(w.space.getHandle(), pin);
    }, "Add the dynamic body to the space first"],
    ["the space's static body made kinematic", function (w) { w.staticBody.setType(KINEMATIC); },
     "A space's static body stays static"],
    ["the space's static body made dynamic (flat)", function (w) { cp.bodySetType(w.staticBody.getHandle(), 0); },
     "A space's static body stays static"],
    ["a massless body put to sleep", function (w) {
        var m = w.space.addBody(new cp.Body(0, 0));
        m.sleep();
    }, "Only a body with a positive mass and moment can sleep"],
    ["a body of a sleeping group made massless", function (w) {
        var m = w.space.addBody(new cp.Body(0, 0));
        m.setMass(1);
        m.setMoment(1);
        w.a.sleep();
        m.sleepWithGroup(w.a);
        m.setMass(0);  // wakes it, and the step refuses it as any awake one
        w.space.step(DT);
    }, "A dynamic body in the space lacks a positive mass and moment"],
    ["a body made massless in a callback of the step", function (w) {
        var caught = "no contact";
        w.space.setDefaultCollisionHandler(null, function (arb) {
            caught = messageOf(function () { arb.getBodies()[0].setMass(0); });
            return true;
        }, null, null);
        steps(w, 3);
        throw new Error(caught);
    }, "A body keeps a positive mass and moment during a step"],
    ["a shape's mass set in a callback of the step, its body's other shapes massless", function (w) {
        var loose = new cp.CircleShape(w.a, 2, {x: 0, y: 0}), caught = "no contact";
        w.space.setDefaultCollisionHandler(null, function () {
            caught = messageOf(function () { loose.setMass(2147483648); });
            return true;
        }, null, null);
        steps(w, 3);
        throw new Error(caught);
    }, "A body keeps a positive mass and moment during a step"],
    ["damping above 1 over a step of 2^32 seconds", function (w) {
        w.space.setDamping(7);
        w.space.step(4294967296);
    }, "The space's damping raised to the time step is not finite"],
    ["velocities grown by damping above 1", function (w) {
        w.space.setDamping(3e38);
        w.a.setVelocity({x: 3e38, y: 0});
        for (var i = 0; i < 60; i++) w.space.step(DT);
    }, "A body's velocity would leave the range a step can solve"],
    ["a damped spring of negative damping", function (w) {
        var spring = w.space.addConstraint(new cp.DampedSpring(w.a, w.b, {x: 0, y: 0}, {x: 0, y: 0}, 40, 2147483648, 1));
        spring.setDamping(-2147483648);
    }, "Damping must be finite and not negative"],
    ["iterations that wrap to the int range's end", function (w) { w.space.setIterations(-2147483649); },
     "Iterations must be between 1 and 1000"],
    ["iterations at the bound", function (w) {
        w.space.setIterations(1000);
        steps(w, 2);
        return w.space.getIterations() === 1000 ? "ok" : "not kept";
    }, null],
    ["the largest collision persistence reads back", function (w) {
        w.space.setCollisionPersistence(-1);
        var method = w.space.getCollisionPersistence();
        cp.spaceSetCollisionPersistence(w.other.getHandle(), 4294967295);
        var flat = cp.spaceGetCollisionPersistence(w.other.getHandle());
        steps(w, 5);
        return method === 4294967295 && flat === 4294967295 ? "ok" : method + " " + flat;
    }, null]
];

// After each sequence (a body left without mass given one) the world steps,
// its members leave by script, and the spaces go at a collection (every third
// world is kept for the world's end).
function thenEnd(w, index) {
    w.space.setDamping(1);
    w.space.eachBody(function (b) {
        if (b.getType() === 0 && !(b.getMass() > 0)) {
            b.setMass(1);
            b.setMoment(1);
        }
    });
    steps(w, 10);
    [w.space, w.other].forEach(function (s) {
        var joints = [], shapes = [], bodies = [];
        s.eachBody(function (b) { if (b.getType() === 0) b.activate(); });  // a sleeping body's joints are unlisted
        s.eachConstraint(function (c) { joints.push(c); });
        s.eachShape(function (sh) { if (sh.getBody() !== s.getStaticBody()) shapes.push(sh); });
        s.eachBody(function (b) { bodies.push(b); });
        joints.forEach(function (c) { s.removeConstraint(c); });
        if (index % 2) shapes.forEach(function (sh) { s.removeShape(sh); });
        if (index % 2) bodies.forEach(function (b) { s.removeBody(b); });
        s.step(DT);
    });
    if (index % 3 === 0) keptForWorldEnd.push(w);
}

var cases = {
    "each sequence is refused with its message or handled, and the world goes on": function () {
        var failures = [];
        SEQUENCES.forEach(function (row, index) {
            var w = world();
            steps(w, 2);
            var result, message = null;
            try { result = row[1](w); } catch (e) { message = e.message; }
            if (message !== row[2]) failures.push(row[0] + ": " + JSON.stringify(message) + " not " + JSON.stringify(row[2]));
            else if (row[2] === null && result !== "ok") failures.push(row[0] + ": " + result);
            var after = messageOf(function () { thenEnd(w, index); });
            if (after !== "(no error)") failures.push(row[0] + ", then: " + after);
            w = null;
            forceGC();
            new cp.Body(1, 1);  // drains the frees
        });
        assertEq(failures.join("; "), "");
    },
    "collision callbacks over many steps reuse the arbiters' ids": function () {
        var space = new cp.Space();
        space.setGravity({x: 0, y: -100});
        space.addShape(new cp.SegmentShape(space.getStaticBody(), {x: -300, y: 0}, {x: 300, y: 0}, 1));
        for (var i = 0; i < 60; i++) ball(space, (i % 20) * 11 - 110, 6 + Math.floor(i / 20) * 11);
        var calls = 0;
        var count = function () { calls++; return true; };
        space.setDefaultCollisionHandler(count, count, count, count);
        var first = new cp.Body(1, 1).getHandle();
        for (var s = 0; s < 600; s++) space.step(DT);
        var spent = new cp.Body(1, 1).getHandle() - first;
        assert(calls > 20000, "callbacks ran: " + calls);
        assert(spent < 100, calls + " callbacks spent " + spent + " ids");
    },
    "a kept arbiter is refused in later callbacks": function () {
        var w = world(), kept = null, later = "(no callback)";
        w.space.setDefaultCollisionHandler(null, function (arb) {
            if (!kept) kept = arb;
            else if (arb !== kept) later = messageOf(function () { kept.getCount(); });
            return true;
        }, null, null);
        steps(w, 5);
        assertEq(later, "Invalid private object");
    }
};
