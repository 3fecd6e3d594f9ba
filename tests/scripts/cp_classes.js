// The physics classes: their census against the published tables, the
// messages of failing calls, and what the objects do.

// Table-bound methods, in order, then the hand-written ones of the same table
// and the later prototype additions (name:declared count).
var CP_METHODS = {
    Arbiter: "callWildcardBeginA:1 callWildcardBeginB:1 callWildcardPostSolveA:1 callWildcardPostSolveB:1 callWildcardPreSolveA:1 callWildcardPreSolveB:1 callWildcardSeparateA:1 callWildcardSeparateB:1 getCount:0 getDepth:1 getFriction:0 getNormal:0 getPointA:1 getPointB:1 getRestitution:0 getSurfaceVelocity:0 ignore:0 isFirstContact:0 isRemoval:0 setFriction:1 setRestitution:1 setSurfaceVelocity:1 totalImpulse:0 totalKE:0 getShapes:2 getBodies:2",
    Body: "activate:0 activateStatic:1 applyForceAtLocalPoint:2 applyForceAtWorldPoint:2 applyImpulseAtLocalPoint:2 applyImpulseAtWorldPoint:2 destroy:0 getAngle:0 getAngularVelocity:0 getCenterOfGravity:0 getForce:0 getMass:0 getMoment:0 getPosition:0 getRotation:0 getSpace:0 getTorque:0 getType:0 getVelocity:0 getVelocityAtLocalPoint:1 getVelocityAtWorldPoint:1 init:2 isSleeping:0 kineticEnergy:0 localToWorld:1 setAngle:1 setAngularVelocity:1 setCenterOfGravity:1 setForce:1 setMass:1 setMoment:1 setPosition:1 setTorque:1 setType:1 setVelocity:1 sleep:0 sleepWithGroup:1 updatePosition:1 updateVelocity:3 worldToLocal:1 eachShape:2 eachArbiter:2 eachConstraint:2",
    Shape: "cacheBB:0 destroy:0 filterNew:2 getArea:0 getBB:0 getBody:0 getCenterOfGravity:0 getCollisionType:0 getDensity:0 getElasticity:0 getFilter:0 getFriction:0 getMass:0 getMoment:0 getSensor:0 getSpace:0 getSurfaceVelocity:0 setBody:1 setCollisionType:1 setDensity:1 setElasticity:1 setFilter:1 setFriction:1 setMass:1 setSensor:1 setSurfaceVelocity:1 update:1 pointQuery:2 segmentQuery:4",
    CircleShape: "getOffset:0 getRadius:0",
    SegmentShape: "getA:0 getB:0 getNormal:0 getRadius:0 setNeighbors:2",
    PolyShape: "getCount:0 getRadius:0 getVert:1 getVerts:0",
    Space: "containsBody:1 containsConstraint:1 containsShape:1 destroy:0 getCollisionBias:0 getCollisionPersistence:0 getCollisionSlop:0 getCurrentTimeStep:0 getDamping:0 getGravity:0 getIdleSpeedThreshold:0 getIterations:0 getSleepTimeThreshold:0 getStaticBody:0 init:0 isLocked:0 reindexShape:1 reindexShapesForBody:1 reindexStatic:0 setCollisionBias:1 setCollisionPersistence:1 setCollisionSlop:1 setDamping:1 setGravity:1 setIdleSpeedThreshold:1 setIterations:1 setSleepTimeThreshold:1 step:1 useSpatialHash:2 eachConstraint:2 addCollisionHandler:2 eachBody:2 addShape:1 eachShape:2 addConstraint:1 removeBody:1 addPostStepCallback:3 removeConstraint:1 addBody:1 removeShape:1 segmentQueryFirst:4 pointQueryNearest:3 removeCollisionHandler:2 setDefaultCollisionHandler:2",
    Constraint: "destroy:0 getBodyA:0 getBodyB:0 getCollideBodies:0 getErrorBias:0 getImpulse:0 getMaxBias:0 getMaxForce:0 getSpace:0 isDampedRotarySpring:0 isDampedSpring:0 isGearJoint:0 isGrooveJoint:0 isPinJoint:0 isPivotJoint:0 isRatchetJoint:0 isRotaryLimitJoint:0 isSimpleMotor:0 isSlideJoint:0 setCollideBodies:1 setErrorBias:1 setMaxBias:1 setMaxForce:1",
};
// Joint classes: vector properties, number properties (each a get/set pair).
var CP_JOINTS = {
    PinJoint: "anchorA anchorB | dist",
    SlideJoint: "anchorA anchorB | min max",
    PivotJoint: "anchorA anchorB |",
    GrooveJoint: "grooveA grooveB anchorB |",
    DampedSpring: "anchorA anchorB | restLength stiffness damping",
    DampedRotarySpring: "| restAngle stiffness damping",
    RotaryLimitJoint: "| min max",
    RatchetJoint: "| angle phase ratchet",
    GearJoint: "| phase ratio",
    SimpleMotor: "| rate"
};
// Class -> parent.
var CP_PARENTS = [["Base", null], ["Constraint", "Base"], ["GrooveJoint", "Constraint"], ["SimpleMotor", "Constraint"],
    ["PivotJoint", "Constraint"], ["PinJoint", "Constraint"], ["SlideJoint", "Constraint"], ["GearJoint", "Constraint"],
    ["DampedRotarySpring", "Constraint"], ["DampedSpring", "Constraint"], ["RatchetJoint", "Constraint"],
    ["RotaryLimitJoint", "Constraint"], ["Arbiter", "Base"], ["Space", "Base"], ["Body", "Base"], ["Shape", "Base"],
    ["CircleShape", "Shape"], ["SegmentShape", "Shape"], ["PolyShape", "Shape"]];
var CP_LATER = [];
var CP_FLAT = "spaceAddCollisionHandler:8 spaceRemoveCollisionHandler:3 arbiterGetBodies:1 arbiterGetShapes:1 bodyGetUserData:1 bodySetUserData:2 areaForPoly:1 momentForPoly:3 " +
              "centroidForPoly:1 recenterPoly:1 momentForSegment:4";

function capital(s) { return s.charAt(0).toUpperCase() + s.slice(1); }

function expectedMethods(name) {
    if (name === "Base") return ["getHandle:0", "setHandle:1"];
    if (CP_JOINTS[name]) {
        var parts = CP_JOINTS[name].split("|"), props = (parts[0] + " " + parts[1]).trim().split(/\s+/), out = [];
        props.forEach(function (p) { out.push("get" + capital(p) + ":0", "set" + capital(p) + ":1"); });
        return out;
    }
    return CP_METHODS[name].split(" ").filter(function (m) { return CP_LATER.indexOf(m.split(":")[0]) < 0; });
}

function actualMethods(proto) {
    return Object.getOwnPropertyNames(proto).filter(function (k) { return k !== "constructor"; })
        .map(function (k) { return k + ":" + proto[k].length; });
}

function world() {
    var s = new cp.Space();
    var b = new cp.Body(1, 1);
    var c = new cp.CircleShape(b, 2, {x: 0, y: 0});
    return {space: s, body: b, circle: c};
}

function message(fn) {
    try { fn(); } catch (e) { return String(e.message); }
    return "(no error)";
}

var cases = {
    "every class with its parent and its methods, with lengths and attributes": function () {
        assertEq(typeof cp, "object");
        CP_PARENTS.forEach(function (row) {
            var ctor = cp[row[0]];
            assertEq(typeof ctor, "function", row[0]);
            var parent = Object.getPrototypeOf(ctor.prototype);
            assertEq(parent, row[1] ? cp[row[1]].prototype : Object.prototype, row[0] + " parent");
            var expected = expectedMethods(row[0]);
            // The same names with the same lengths, in whatever order.
            assertEq(actualMethods(ctor.prototype).sort().join(" "), expected.slice().sort().join(" "), row[0]);
            Object.getOwnPropertyNames(ctor.prototype).forEach(function (k) {
                if (k === "constructor") return;
                var d = Object.getOwnPropertyDescriptor(ctor.prototype, k);
                assert(d.enumerable && !d.configurable, row[0] + "." + k + " attributes");
            });
            assertEq(ctor.length, 0, row[0] + " constructor length");
        });
        assert(new cp.Body(1, 1) instanceof cp.Base, "every object is a cp.Base");
        assertEq(cp.GrooveJoint.prototype.getAnchorA, undefined, "no inherited-looking extras");
        assertEq(cp.GrooveJoint.prototype.getBodyA, cp.Constraint.prototype.getBodyA, "inherited");
    },
    "the hand-written flat functions": function () {
        CP_FLAT.split(" ").forEach(function (item) {
            var name = item.split(":")[0];
            assertEq(typeof cp[name], "function", name);
            assertEq(cp[name].length, +item.split(":")[1], name + " length");
            var d = Object.getOwnPropertyDescriptor(cp, name);
            assert(d.enumerable && d.writable && !d.configurable, name + " attributes");
        });
        var keep = cp.momentForPoly;
        cp.momentForPoly = null;
        assertEq(cp.momentForPoly, null, "writable");
        cp.momentForPoly = keep;
    },
    "messages of failing calls": function () {
        var w = world();
        var rows = [
            [function () { new cp.Body(1); }, "Invalid number of arguments"],
            [function () { new cp.Shape(); }, "No constructor"],
            [function () { new cp.Shape(1); }, "Invalid number of arguments"],
            [function () { new cp.Arbiter(); }, "No constructor"],
            [function () { new cp.Space(1); }, "Invalid number of arguments"],
            [function () { new cp.Base(); }, "Invalid arguments. Expecting 1"],
            [function () { new cp.Base(0); }, "Error converting arguments for JSB_cpBase_constructor"],
            [function () { w.space.step(); }, "Invalid number of arguments"],
            [function () { w.space.step(1 / 60, 2); }, "Invalid number of arguments"],
            [function () { w.space.useSpatialHash(50); }, "Invalid number of arguments"],
            [function () { w.space.setIterations("x"); }, "Error processing arguments"],
            [function () { w.body.setPosition(null); }, "Not a valid JS object"],
            [function () { w.circle.segmentQuery({x: 0, y: 0}); }, "Invalid number of arguments"],
            [function () { cp.areaForPoly([0, 0, 0, 1, 1]); }, "Array length should be even"],
            [function () { cp.areaForPoly({length: 2}); }, "Object must be an array"],
            [function () { cp.bodySetUserData(w.body.getHandle()); }, "Invalid number of arguments"],
            [function () { cp.Body.prototype.getMass.call({}); }, "Invalid private object"],
            [function () { w.body.getHandle.call(null); }, "Invalid jsthis object"]
        ];
        rows.forEach(function (r, i) { assertEq(message(r[0]), r[1], "row " + i); });
    },
    "values cross at single precision; flags and words read back as integers": function () {
        var w = world();
        w.body.setPosition({x: 0.1, y: 0});
        assertEq(w.body.getPosition().x, 0.10000000149011612, "narrowed");
        w.body.setAngle("1.5");
        assertEq(w.body.getAngle(), 1.5, "ToNumber");
        assertEq(w.body.isSleeping(), 0, "flag as 0");
        w.space.setCollisionPersistence(4294967295);
        assertEq(w.space.getCollisionPersistence(), 4294967295, "unsigned");
        w.circle.setCollisionType(3);
        assertEq(w.circle.getCollisionType(), 3, "word");
        w.circle.setCollisionType(4294967295);
        assertEq(w.circle.getCollisionType(), -1, "a 32-bit word read back signed");
        w.circle.setSensor(256);
        assertEq(w.circle.getSensor(), 0, "low byte");
        w.circle.setSensor(true);
        assertEq(w.circle.getSensor(), 1, "true");
        var f = w.circle.filterNew(1, 4294967295);
        assertEq(f.group, w.circle.getHandle(), "group is the shape's id");
        assertEq(f.mask, 4294967295, "mask");
        w.circle.setFilter({group: 0, categories: 4294967295, mask: 4294967295});
        assertEq(w.circle.getFilter().categories, 4294967295, "categories");
        var lone = new cp.Body(1, 1);
        assertEq(lone.init(2, 3), lone, "init returns the object");
        assertEq(lone.getMass(), 2, "re-initialised");
    },
    "one object per native; getters find the objects scripts made": function () {
        var w = world();
        assertEq(w.circle.getBody(), w.body, "shape's body");
        assertEq(w.space.getStaticBody(), w.space.getStaticBody(), "static body");
        assertEq(w.body.getSpace(), null, "no space");
        w.space.addBody(w.body);
        w.space.addShape(w.circle);
        assertEq(w.body.getSpace(), w.space, "its space");
        assertEq(w.space.containsBody(w.body), 1, "contains");
        var seen = [];
        w.body.eachShape(function (s) { seen.push(s); });
        assertEq(seen.length, 1, "eachShape");
        assertEq(seen[0], w.circle, "same object");
        var j = new cp.PinJoint(w.body, w.space.getStaticBody(), {x: 0, y: 0}, {x: 10, y: 0});
        assertEq(j.isPinJoint(), 1, "kind");
        assertEq(j.isSlideJoint(), 0, "other kind");
        assertEq(j.getBodyA(), w.body, "joint body");
        var spring = new cp.DampedSpring(w.body, new cp.Body(1, 1), {x: 0, y: 0}, {x: 0, y: 0}, 10, 1, 1);
        spring.setRestLength(20);
        assertEq(spring.getRestLength(), 20, "property pair");
        var base = new cp.Base(w.body.getHandle());
        assertEq(base.getHandle(), w.body.getHandle(), "cp.Base");
        assertEq(w.circle.getBody(), w.body, "a borrower does not replace the body's own object");
        assertEq(cp.Body.prototype.getMass.call(base), 1, "a cp.Base object of a body works as one");
    },
    "polygons, queries and user data": function () {
        var b = new cp.Body(1, 1);
        var p = new cp.PolyShape(b, [0, 0, 0, 1, 1, 0], {x: 5, y: 5});
        assertEq(p.getVerts().length, 6, "six numbers");
        assertEq(cp.areaForPoly([0, 0, 0, 2, 2, 0]) !== 0, true, "area");
        var centred = cp.recenterPoly([0, 0, 0, 3, 3, 3, 3, 0]);
        assertEq(centred.join(","), "-1.5,-1.5,-1.5,1.5,1.5,1.5,1.5,-1.5", "recentred");
        assertEq(cp.momentForSegment(2.9, {x: 0, y: 0}, {x: 1, y: 0}) > 0, true, "moment");
        var c = new cp.CircleShape(b, 5, {x: 0, y: 0});
        var hit = c.pointQuery({x: 10, y: 0});
        assertEq(hit.shape, c, "point query shape");
        assertEq(hit.p, hit.point, "p");
        var miss = c.segmentQuery({x: 100, y: 100}, {x: 200, y: 100}, 0);
        assertEq(miss.shape, null, "a miss carries no shape");
        var h = b.getHandle(), data = {tag: "kept"};
        cp.bodySetUserData(h, data);
        data = null;
        forceGC();
        assertEq(cp.bodyGetUserData(h).tag, "kept", "user data survives a collection");
        cp.bodySetUserData(h, null);
        assertEq(cp.bodyGetUserData(h), null, "cleared");
    },
    "destroy frees now and later use is refused; held natives refuse": function () {
        var s = new cp.Space(), b = new cp.Body(1, 1);
        s.addBody(b);
        assertEq(message(function () { b.destroy(); }), "The native is still in use", "in a space");
        s.removeBody(b);
        b.destroy();
        assertEq(message(function () { b.getMass(); }), "Invalid private object", "stale");
        assertEq(message(function () { s.init(); }), "A space cannot be initialised again", "space init");
        var t = new cp.Body(1, 1), other = new cp.Body(1, 1);
        assertEq(message(function () { t.setHandle(other.getHandle()); }), "The object already carries a native",
                 "setHandle on a carrying object");
    },
    "members stay alive with their space and go with it": function () {
        var s = new cp.Space();
        (function () {
            for (var i = 0; i < 50; i++) {
                var b = s.addBody(new cp.Body(1, 1));
                s.addShape(new cp.CircleShape(b, 1, {x: 0, y: 0}));
            }
        })();
        for (var name in collections) {
            collections[name]();
            var n = 0;
            s.eachBody(function (b) { n++; assertEq(b.getMass(), 1); });
            assertEq(n, 50, name);
        }
        s.step(1 / 60);
        s = null;
        forceGC();
        var fresh = new cp.Space();
        fresh.step(1 / 60);
    }
};
