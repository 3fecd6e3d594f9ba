// Hostile calls on the physics classes: every one must throw a catchable
// error and change nothing, and the world must stay usable. One row per
// refusal rule, then forged, stale, wrong-kind and prototype values as
// `this` and as arguments.

function scene() {
    var w = {};
    w.space = new cp.Space();
    w.space.setGravity({x: 0, y: -10});
    w.body = w.space.addBody(new cp.Body(1, 1));
    w.circle = w.space.addShape(new cp.CircleShape(w.body, 1, {x: 0, y: 0}));
    w.free = new cp.Body(1, 1);
    w.poly = new cp.PolyShape(w.free, [0, 0, 0, 1, 1, 0], {x: 0, y: 0});
    w.staticBody = new cp.Body(Infinity, Infinity);
    w.pin = new cp.PinJoint(w.body, w.free, {x: 0, y: 0}, {x: 0, y: 0});
    w.gear = new cp.GearJoint(w.body, w.free, 0, 1);
    w.dead = new cp.Body(1, 1);
    w.dead.destroy();
    return w;
}

var RULES = [
    ["infinite mass", function (w) { new cp.Body(Infinity, 1); }],
    ["mass that narrows to infinity", function (w) { new cp.Body(1e39, 1); }],
    ["negative mass", function (w) { new cp.Body(-1, 1); }],
    ["NaN mass", function (w) { new cp.Body(NaN, 1); }],
    ["negative moment", function (w) { new cp.Body(1, -1); }],
    ["setMass negative", function (w) { w.body.setMass(-1); }],
    ["setMass infinite", function (w) { w.body.setMass(Infinity); }],
    ["setMass on a static body", function (w) { w.staticBody.setMass(1); }],
    ["setMoment negative", function (w) { w.body.setMoment(-1); }],
    ["init with bad mass", function (w) { w.free.init(-1, 1); }],
    ["NaN position", function (w) { w.body.setPosition({x: NaN, y: 0}); }],
    ["position from a bare number", function (w) { w.body.setPosition(5); }],
    ["infinite velocity", function (w) { w.body.setVelocity({x: Infinity, y: 0}); }],
    ["NaN force", function (w) { w.body.setForce({x: 0, y: NaN}); }],
    ["NaN angle", function (w) { w.body.setAngle(NaN); }],
    ["infinite angular velocity", function (w) { w.body.setAngularVelocity(-Infinity); }],
    ["NaN torque", function (w) { w.body.setTorque(undefined); }],
    ["NaN centre of gravity", function (w) { w.body.setCenterOfGravity({x: NaN, y: 1}); }],
    ["unknown body type", function (w) { w.body.setType(7); }],
    ["activateStatic on a dynamic body", function (w) { w.body.activateStatic(w.circle); }],
    ["sleep without sleeping enabled", function (w) { w.body.sleep(); }],
    ["sleep outside a space", function (w) { w.free.sleep(); }],
    ["sleep of a static body", function (w) { w.staticBody.sleep(); }],
    ["force at a NaN point", function (w) { w.body.applyForceAtWorldPoint({x: 1, y: 1}, {x: NaN, y: 0}); }],
    ["updateVelocity of a massless body", function (w) { new cp.Body(0, 0).updateVelocity({x: 0, y: 0}, 1, 1); }],
    ["updatePosition by NaN", function (w) { w.body.updatePosition(NaN); }],
    ["negative friction", function (w) { w.circle.setFriction(-1); }],
    ["negative elasticity", function (w) { w.circle.setElasticity(-0.5); }],
    ["negative shape mass", function (w) { w.poly.setMass(-1); }],
    ["infinite density", function (w) { w.poly.setDensity(Infinity); }],
    ["setBody on a member", function (w) { w.circle.setBody(w.free); }],
    ["NaN transform", function (w) { w.poly.update({a: NaN, b: 0, c: 0, d: 1, tx: 0, ty: 0}); }],
    ["negative circle radius", function (w) { new cp.CircleShape(w.free, -1, {x: 0, y: 0}); }],
    ["NaN segment end", function (w) { new cp.SegmentShape(w.free, {x: NaN, y: 0}, {x: 1, y: 0}, 0); }],
    ["polygon of two vertices", function (w) { new cp.PolyShape(w.free, [0, 0, 1, 1], {x: 0, y: 0}); }],
    ["polygon of no vertices", function (w) { new cp.PolyShape(w.free, [], {x: 0, y: 0}); }],
    ["vertex index too big", function (w) { w.poly.getVert(3); }],
    ["negative vertex index", function (w) { w.poly.getVert(-1); }],
    ["iterations zero", function (w) { w.space.setIterations(0); }],
    ["negative space damping", function (w) { w.space.setDamping(-1); }],
    ["NaN gravity", function (w) { w.space.setGravity({x: NaN, y: 0}); }],
    ["NaN sleep time threshold", function (w) { w.space.setSleepTimeThreshold(NaN); }],
    ["negative sleep time threshold", function (w) { w.space.setSleepTimeThreshold(-1); }],
    ["NaN idle speed threshold", function (w) { w.space.setIdleSpeedThreshold(NaN); }],
    ["infinite collision slop", function (w) { w.space.setCollisionSlop(Infinity); }],
    ["NaN collision slop", function (w) { w.space.setCollisionSlop(NaN); }],
    ["collision bias past 1", function (w) { w.space.setCollisionBias(2); }],
    ["NaN collision bias", function (w) { w.space.setCollisionBias(NaN); }],
    ["spatial hash cell of zero", function (w) { w.space.useSpatialHash(0, 100); }],
    ["step by NaN", function (w) { w.space.step(NaN); }],
    ["step by a negative time", function (w) { w.space.step(-1); }],
    ["step with a massless dynamic body", function (w) {
        var s = new cp.Space();
        s.addBody(new cp.Body(0, 0));
        s.step(0.1);
    }],
    ["body added twice", function (w) { w.space.addBody(w.body); }],
    ["shape added twice", function (w) { w.space.addShape(w.circle); }],
    ["body removed that is not a member", function (w) { w.space.removeBody(w.free); }],
    ["static body removed", function (w) { w.space.removeBody(w.space.getStaticBody()); }],
    ["body removed before its shape", function (w) { w.space.removeBody(w.body); }],
    ["shape removed that is not a member", function (w) { w.space.removeShape(w.poly); }],
    ["constraint removed that is not a member", function (w) { w.space.removeConstraint(w.pin); }],
    ["space init", function (w) { w.space.init(); }],
    ["negative max force", function (w) { w.pin.setMaxForce(-1); }],
    ["negative max bias", function (w) { w.pin.setMaxBias(-1); }],
    ["negative error bias", function (w) { w.pin.setErrorBias(-1); }],
    ["gear ratio of zero", function (w) { w.gear.setRatio(0); }],
    ["destroy of a member", function (w) { w.body.destroy(); }],
    ["destroy of a body with shapes", function (w) { w.free.destroy(); }],
    ["destroy of a space's static body", function (w) { w.space.getStaticBody().destroy(); }],
    ["init of a body in a space", function (w) { w.body.init(1, 1); }]
];

var FORGED = [
    ["method on the prototype", function (w) { cp.Body.prototype.getMass(); }],
    ["method on a plain object", function (w) { cp.Body.prototype.getMass.call({}); }],
    ["method on a number", function (w) { cp.Body.prototype.getMass.call(5); }],
    ["body method on a shape", function (w) { cp.Body.prototype.getMass.call(w.circle); }],
    ["circle method on a polygon", function (w) { cp.CircleShape.prototype.getRadius.call(w.poly); }],
    ["pin method on a gear joint", function (w) { cp.PinJoint.prototype.getDist.call(w.gear); }],
    ["space method on a body", function (w) { cp.Space.prototype.step.call(w.body, 0.1); }],
    ["method of a destroyed body", function (w) { w.dead.getPosition(); }],
    ["destroyed body as an argument", function (w) { w.space.addBody(w.dead); }],
    ["prototype as an argument", function (w) { w.space.addBody(cp.Body.prototype); }],
    ["plain object as a body", function (w) { new cp.CircleShape({}, 1, {x: 0, y: 0}); }],
    ["shape as a body", function (w) { new cp.PinJoint(w.circle, w.body, {x: 0, y: 0}, {x: 0, y: 0}); }],
    ["body as a shape", function (w) { w.space.addShape(w.free); }],
    ["null body", function (w) { new cp.SimpleMotor(null, w.body, 1); }],
    ["forged id for cp.Base", function (w) { new cp.Base(123456789); }],
    ["negative id", function (w) { new cp.Base(-5); }],
    ["stale id", function (w) { new cp.Base(w.dead.getHandle ? 999999999 : 0); }],
    ["forged id for user data", function (w) { cp.bodySetUserData(987654321, {}); }],
    ["shape id as a body id", function (w) { cp.bodyGetUserData(w.circle.getHandle()); }],
    ["setHandle to a forged id", function (w) { new cp.Base(w.body.getHandle()).setHandle(424242); }],
    ["setHandle of another kind on a class object", function (w) {
        var b = cp.Body.prototype;
        cp.Base.prototype.setHandle.call(b, w.circle.getHandle());
    }],
    ["setHandle on a plain object", function (w) { cp.Base.prototype.setHandle.call({}, w.body.getHandle()); }],
    ["getHandle of a plain object", function (w) { cp.Base.prototype.getHandle.call({}); }],
    ["constructor of an abstract class", function (w) { new cp.Constraint(); }],
    ["throwing valueOf", function (w) { w.body.setAngle({valueOf: function () { throw new Error("boom"); }}); }],
    ["valueOf that destroys the argument's body", function (w) {
        var b = new cp.Body(1, 1);
        new cp.PinJoint(b, w.free, {x: {valueOf: function () { b.destroy(); return 0; }}, y: 0}, {x: 0, y: 0});
        throw new Error("made a joint on a destroyed body");
    }],
    ["odd vertex list", function (w) { new cp.PolyShape(w.free, [0, 0, 1], {x: 0, y: 0}); }],
    ["vertex list of objects", function (w) { cp.centroidForPoly({}); }]
];

function snapshot(w) {
    var p = w.body.getPosition();
    return [p.x, p.y, w.body.getMass(), w.body.getAngle(), w.circle.getFriction(), w.space.getIterations(),
            w.space.getGravity().y, w.pin.getMaxForce(), w.space.getSleepTimeThreshold(), w.space.getIdleSpeedThreshold(),
            w.space.getCollisionSlop(), w.space.getCollisionBias()].join(",");
}

function runTable(rows) {
    var w = scene();
    var before = snapshot(w);
    rows.forEach(function (row) {
        var threw = false;
        try { row[1](w); } catch (e) { threw = true; }
        assert(threw, row[0] + " should throw");
        assertEq(snapshot(w), before, row[0] + " changed nothing");
    });
    // Still usable.
    w.space.step(1 / 60);
    w.space.step(1 / 60);
    assert(w.body.getPosition().y < 0, "the body fell");
    forceGC();
    w.space.step(1 / 60);
}

var cases = {
    "each refusal rule throws and changes nothing": function () { runTable(RULES); },
    "forged, stale, wrong-kind and prototype values throw": function () { runTable(FORGED); },
    "the same after collections": function () {
        for (var name in collections) {
            collections[name]();
            runTable(RULES.slice(0, 5).concat(FORGED.slice(0, 8)));
        }
    }
};
