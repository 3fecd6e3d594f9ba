// Numbers that would crash, hang or poison a physics world are refused where
// they enter: polygons past what Chipmunk builds on its stack, joint numbers
// that are not finite, contact and shape settings that would make a step's
// velocities NaN. A space asked for a spatial hash keeps its bounding-box
// tree, which no cell size or query length can hang.

var FILTER = {group: 0, categories: 0xffffffff, mask: 0xffffffff};

function circleVerts(n) {
    var verts = [];
    for (var i = 0; i < n; i++) {
        var a = 2 * Math.PI * i / n;
        verts.push(Math.cos(a) * 100, Math.sin(a) * 100);
    }
    return verts;
}

// A ball resting on a ground segment; change(arbiter) runs in the preSolve of
// their contact, in the step. What it throws is thrown again after the steps.
function inContact(change) {
    var space = new cp.Space(), thrown = null;
    space.setGravity({x: 0, y: -100});
    space.addShape(new cp.SegmentShape(space.getStaticBody(), {x: -50, y: 0}, {x: 50, y: 0}, 0)).setCollisionType(1);
    var ball = space.addBody(new cp.Body(1, 10));
    ball.setPosition({x: 0, y: 6});
    space.addShape(new cp.CircleShape(ball, 5, {x: 0, y: 0})).setCollisionType(2);
    space.addCollisionHandler(1, 2, null, function (arb) {
        try { change(arb); } catch (e) { thrown = thrown || e; }
        return true;
    }, null, null);
    for (var i = 0; i < 30; i++) space.step(1 / 60);
    var v = ball.getVelocity(), p = ball.getPosition();
    assert(isFinite(v.x) && isFinite(v.y) && isFinite(p.x) && isFinite(p.y), "the ball's state stays finite");
    if (thrown) throw thrown;
}

function bodies() {
    return {a: new cp.Body(1, 1), b: new cp.Body(1, 1)};
}

var V0 = {x: 0, y: 0};

var cases = {
    "polygons past the stack's room are refused": function () {
        var w = bodies();
        assertThrows(function () { new cp.PolyShape(w.a, circleVerts(4097), V0); },
                     "A polygon has at most 4096 vertices");
        var poly = new cp.PolyShape(w.a, circleVerts(4096), V0);
        assert(poly.getCount() > 3 && poly.getCount() <= 4096, "a polygon of 4096 vertices is made");
        assert(Math.abs(cp.areaForPoly(circleVerts(100000)) - Math.PI * 10000) < 1, "long lists still measure");
    },

    "joint numbers must be finite": function () {
        var w = bodies(), a = w.a, b = w.b;
        var pin = new cp.PinJoint(a, b, V0, V0), slide = new cp.SlideJoint(a, b, V0, V0, 0, 1);
        var spring = new cp.DampedSpring(a, b, V0, V0, 1, 1, 1), motor = new cp.SimpleMotor(a, b, 1);
        var gear = new cp.GearJoint(a, b, 0, 1), ratchet = new cp.RatchetJoint(a, b, 0, 1);
        var M = "Arguments must be finite";
        checkMessages([
            ["pin joint at a NaN anchor", function () { new cp.PinJoint(a, b, {x: NaN, y: 0}, V0); }, M],
            ["slide joint of infinite max", function () { new cp.SlideJoint(a, b, V0, V0, 0, Infinity); }, M],
            ["pivot joint at an infinite pivot", function () { new cp.PivotJoint(a, b, {x: 0, y: -Infinity}); }, M],
            ["groove of NaN", function () { new cp.GrooveJoint(a, b, V0, {x: NaN, y: 1}, V0); }, M],
            ["spring of NaN stiffness", function () { new cp.DampedSpring(a, b, V0, V0, 1, NaN, 1); }, M],
            ["rotary spring of infinite damping", function () { new cp.DampedRotarySpring(a, b, 0, 1, Infinity); }, M],
            ["rotary limit of NaN", function () { new cp.RotaryLimitJoint(a, b, NaN, 1); }, M],
            ["ratchet of infinite phase", function () { new cp.RatchetJoint(a, b, Infinity, 1); }, M],
            ["motor of NaN rate", function () { new cp.SimpleMotor(a, b, NaN); }, M],
            ["setDist NaN", function () { pin.setDist(NaN); }, M],
            ["setAnchorA infinite", function () { pin.setAnchorA({x: Infinity, y: 0}); }, M],
            ["setMin NaN", function () { slide.setMin(NaN); }, M],
            ["setStiffness infinite", function () { spring.setStiffness(Infinity); }, M],
            ["setRate NaN", function () { motor.setRate(NaN); }, M],
            ["gear setPhase NaN", function () { gear.setPhase(NaN); }, M],
            ["setRatchet infinite", function () { ratchet.setRatchet(-Infinity); }, M],
            ["flat setDist NaN", function () { cp.pinJointSetDist(pin.getHandle(), NaN); }, M],
            ["flat motor of infinite rate", function () { cp.simpleMotorNew(a.getHandle(), b.getHandle(), Infinity); }, M],
            ["infinite error bias", function () { pin.setErrorBias(Infinity); },
             "Error bias must be finite and not negative"]
        ]);
        assertEq(pin.getDist(), 0, "the pin joint kept its distance");
        assertEq(motor.getRate(), 1, "the motor kept its rate");
        pin.setDist(2.5);
        assertEq(pin.getDist(), 2.5, "a finite distance is taken");
    },

    "contact and shape settings that would make a step NaN are refused": function () {
        var w = bodies();
        var circle = new cp.CircleShape(w.a, 1, V0);
        assertThrows(function () { circle.setElasticity(Infinity); }, "Elasticity must be finite and not negative");
        circle.setElasticity(0.5);
        assertEq(circle.getElasticity(), 0.5, "a finite elasticity is taken");
        var rows = [
            ["NaN friction", function (arb) { arb.setFriction(NaN); }, "Friction must not be negative"],
            ["NaN restitution", function (arb) { arb.setRestitution(NaN); }, "Restitution must be finite and not negative"],
            ["infinite restitution", function (arb) { arb.setRestitution(Infinity); },
             "Restitution must be finite and not negative"],
            ["NaN surface velocity", function (arb) { arb.setSurfaceVelocity({x: NaN, y: 0}); },
             "Surface velocity must be finite"]
        ];
        checkMessages(rows.map(function (row) {
            return [row[0], function () { inContact(row[1]); }, row[2]];
        }));
        inContact(function (arb) { arb.setFriction(Infinity); arb.setRestitution(0.2); });
    },

    "a spatial hash request keeps a tree no cell size can hang": function () {
        [[1e-3, 1000], [10, 2147483647]].forEach(function (hash) {
            var space = new cp.Space();
            space.setGravity({x: 0, y: -100});
            space.useSpatialHash(hash[0], hash[1]);
            space.addShape(new cp.SegmentShape(space.getStaticBody(), {x: -500, y: 0}, {x: 500, y: 0}, 0));
            var ball = space.addBody(new cp.Body(1, cp.momentForCircle(1, 0, 50, V0)));
            ball.setPosition({x: 0, y: 60});
            space.addShape(new cp.CircleShape(ball, 50, V0));
            var t0 = Date.now();
            for (var i = 0; i < 120; i++) space.step(1 / 60);
            var far = space.segmentQueryFirst({x: 100, y: 100}, {x: 1e15, y: 100}, 0, FILTER);
            var near = space.pointQueryNearest({x: 0, y: 0}, 1e30, FILTER);
            assert(Date.now() - t0 < 5000, "steps and queries end (cell " + hash[0] + ")");
            assertEq(far, null, "the long query misses");
            assert(near && near.shape, "the nearest shape is found");
            assert(Math.abs(ball.getPosition().y - 50) < 2, "the ball rests on the ground: " + ball.getPosition().y);
        });
        assertThrows(function () { new cp.Space().useSpatialHash(0, 10); }, "Cell size and count must be positive");
        assertThrows(function () { cp.spaceUseSpatialHash(new cp.Space().getHandle(), 1, -5); },
                     "Cell size and count must be positive");
    }
};
