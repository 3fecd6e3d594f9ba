// The flat physics functions: their census against the published table,
// value math at single precision, ids shared with the class form, the
// refusals, and what freeing a space does to its members.

// Script name:declared count, in the order they are defined.
var FLAT = (
    "arbiterCallWildcardBeginA:2 arbiterCallWildcardBeginB:2 arbiterCallWildcardPostSolveA:2 " +
    "arbiterCallWildcardPostSolveB:2 arbiterCallWildcardPreSolveA:2 arbiterCallWildcardPreSolveB:2 " +
    "arbiterCallWildcardSeparateA:2 arbiterCallWildcardSeparateB:2 arbiterGetCount:1 arbiterGetDepth:2 " +
    "arbiterGetFriction:1 arbiterGetNormal:1 arbiterGetPointA:2 arbiterGetPointB:2 arbiterGetRestitution:1 " +
    "arbiterGetSurfaceVelocity:1 arbiterIgnore:1 arbiterIsFirstContact:1 arbiterIsRemoval:1 arbiterSetFriction:2 " +
    "arbiterSetRestitution:2 arbiterSetSurfaceVelocity:2 arbiterTotalImpulse:1 arbiterTotalKE:1 areaForCircle:2 " +
    "areaForSegment:3 bBArea:1 bBCenter:1 bBClampVect:2 bBContainsBB:2 bBContainsVect:2 bBExpand:2 bBIntersects:2 " +
    "bBIntersectsSegment:3 bBMerge:2 bBMergedArea:2 bBNew:4 bBNewForCircle:2 bBNewForExtents:3 bBOffset:2 " +
    "bBSegmentQuery:3 bBWrapVect:2 bodyActivate:1 bodyActivateStatic:2 bodyApplyForceAtLocalPoint:3 " +
    "bodyApplyForceAtWorldPoint:3 bodyApplyImpulseAtLocalPoint:3 bodyApplyImpulseAtWorldPoint:3 bodyDestroy:1 " +
    "bodyFree:1 bodyGetAngle:1 bodyGetAngularVelocity:1 bodyGetCenterOfGravity:1 bodyGetForce:1 bodyGetMass:1 " +
    "bodyGetMoment:1 bodyGetPosition:1 bodyGetRotation:1 bodyGetSpace:1 bodyGetTorque:1 bodyGetType:1 " +
    "bodyGetVelocity:1 bodyGetVelocityAtLocalPoint:2 bodyGetVelocityAtWorldPoint:2 bodyInit:3 bodyIsSleeping:1 " +
    "bodyKineticEnergy:1 bodyLocalToWorld:2 bodyNew:2 bodyNewKinematic:0 bodyNewStatic:0 bodySetAngle:2 " +
    "bodySetAngularVelocity:2 bodySetCenterOfGravity:2 bodySetForce:2 bodySetMass:2 bodySetMoment:2 " +
    "bodySetPosition:2 bodySetTorque:2 bodySetType:2 bodySetVelocity:2 bodySleep:1 bodySleepWithGroup:2 " +
    "bodyUpdatePosition:2 bodyUpdateVelocity:4 bodyWorldToLocal:2 boxShapeNew:4 boxShapeNew2:3 " +
    "circleShapeGetOffset:1 circleShapeGetRadius:1 circleShapeNew:3 constraintDestroy:1 constraintFree:1 " +
    "constraintGetBodyA:1 constraintGetBodyB:1 constraintGetCollideBodies:1 constraintGetErrorBias:1 " +
    "constraintGetImpulse:1 constraintGetMaxBias:1 constraintGetMaxForce:1 constraintGetSpace:1 " +
    "constraintIsDampedRotarySpring:1 constraintIsDampedSpring:1 constraintIsGearJoint:1 constraintIsGrooveJoint:1 " +
    "constraintIsPinJoint:1 constraintIsPivotJoint:1 constraintIsRatchetJoint:1 constraintIsRotaryLimitJoint:1 " +
    "constraintIsSimpleMotor:1 constraintIsSlideJoint:1 constraintSetCollideBodies:2 constraintSetErrorBias:2 " +
    "constraintSetMaxBias:2 constraintSetMaxForce:2 dampedRotarySpringGetDamping:1 dampedRotarySpringGetRestAngle:1 " +
    "dampedRotarySpringGetStiffness:1 dampedRotarySpringNew:5 dampedRotarySpringSetDamping:2 " +
    "dampedRotarySpringSetRestAngle:2 dampedRotarySpringSetStiffness:2 dampedSpringGetAnchorA:1 " +
    "dampedSpringGetAnchorB:1 dampedSpringGetDamping:1 dampedSpringGetRestLength:1 dampedSpringGetStiffness:1 " +
    "dampedSpringNew:7 dampedSpringSetAnchorA:2 dampedSpringSetAnchorB:2 dampedSpringSetDamping:2 " +
    "dampedSpringSetRestLength:2 dampedSpringSetStiffness:2 gearJointGetPhase:1 gearJointGetRatio:1 gearJointNew:4 " +
    "gearJointSetPhase:2 gearJointSetRatio:2 grooveJointGetAnchorB:1 grooveJointGetGrooveA:1 " +
    "grooveJointGetGrooveB:1 grooveJointNew:5 grooveJointSetAnchorB:2 grooveJointSetGrooveA:2 " +
    "grooveJointSetGrooveB:2 message:6 momentForBox:3 momentForBox2:2 momentForCircle:4 pinJointGetAnchorA:1 " +
    "pinJointGetAnchorB:1 pinJointGetDist:1 pinJointNew:4 pinJointSetAnchorA:2 pinJointSetAnchorB:2 " +
    "pinJointSetDist:2 pivotJointGetAnchorA:1 pivotJointGetAnchorB:1 pivotJointNew:3 pivotJointNew2:4 " +
    "pivotJointSetAnchorA:2 pivotJointSetAnchorB:2 polyShapeGetCount:1 polyShapeGetRadius:1 polyShapeGetVert:2 " +
    "ratchetJointGetAngle:1 ratchetJointGetPhase:1 ratchetJointGetRatchet:1 ratchetJointNew:4 " +
    "ratchetJointSetAngle:2 ratchetJointSetPhase:2 ratchetJointSetRatchet:2 rotaryLimitJointGetMax:1 " +
    "rotaryLimitJointGetMin:1 rotaryLimitJointNew:4 rotaryLimitJointSetMax:2 rotaryLimitJointSetMin:2 " +
    "segmentShapeGetA:1 segmentShapeGetB:1 segmentShapeGetNormal:1 segmentShapeGetRadius:1 segmentShapeNew:4 " +
    "segmentShapeSetNeighbors:3 shapeCacheBB:1 shapeDestroy:1 shapeFilterNew:3 shapeFree:1 shapeGetArea:1 " +
    "shapeGetBB:1 shapeGetBody:1 shapeGetCenterOfGravity:1 shapeGetCollisionType:1 shapeGetDensity:1 " +
    "shapeGetElasticity:1 shapeGetFilter:1 shapeGetFriction:1 shapeGetMass:1 shapeGetMoment:1 shapeGetSensor:1 " +
    "shapeGetSpace:1 shapeGetSurfaceVelocity:1 shapeSetBody:2 shapeSetCollisionType:2 shapeSetDensity:2 " +
    "shapeSetElasticity:2 shapeSetFilter:2 shapeSetFriction:2 shapeSetMass:2 shapeSetSensor:2 " +
    "shapeSetSurfaceVelocity:2 shapeUpdate:2 simpleMotorGetRate:1 simpleMotorNew:3 simpleMotorSetRate:2 " +
    "slideJointGetAnchorA:1 slideJointGetAnchorB:1 slideJointGetMax:1 slideJointGetMin:1 slideJointNew:6 " +
    "slideJointSetAnchorA:2 slideJointSetAnchorB:2 slideJointSetMax:2 slideJointSetMin:2 spaceAddBody:2 " +
    "spaceAddConstraint:2 spaceAddShape:2 spaceContainsBody:2 spaceContainsConstraint:2 spaceContainsShape:2 " +
    "spaceDestroy:1 spaceFree:1 spaceGetCollisionBias:1 spaceGetCollisionPersistence:1 spaceGetCollisionSlop:1 " +
    "spaceGetCurrentTimeStep:1 spaceGetDamping:1 spaceGetGravity:1 spaceGetIdleSpeedThreshold:1 " +
    "spaceGetIterations:1 spaceGetSleepTimeThreshold:1 spaceGetStaticBody:1 spaceInit:1 spaceIsLocked:1 spaceNew:0 " +
    "spaceReindexShape:2 spaceReindexShapesForBody:2 spaceReindexStatic:1 spaceRemoveBody:2 spaceRemoveConstraint:2 " +
    "spaceRemoveShape:2 spaceSetCollisionBias:2 spaceSetCollisionPersistence:2 spaceSetCollisionSlop:2 " +
    "spaceSetDamping:2 spaceSetGravity:2 spaceSetIdleSpeedThreshold:2 spaceSetIterations:2 " +
    "spaceSetSleepTimeThreshold:2 spaceStep:2 spaceUseSpatialHash:3 transformAxialScale:3 transformBoneScale:2 " +
    "transformInverse:1 transformMult:2 transformNew:6 transformNewTranspose:6 transformOrtho:1 transformPoint:2 " +
    "transformRigid:2 transformRigidInverse:1 transformRotate:1 transformScale:2 transformTranslate:1 " +
    "transformVect:2 transformWrap:2 transformWrapInverse:2 transformbBB:2 fabs:1 fclamp:3 fclamp01:1 flerp:3 " +
    "flerpconst:3 fmax:2 fmin:2 vadd:2 vclamp:2 vcross:2 vdist:2 vdistsq:2 vdot:2 veql:2 vforangle:1 vlength:1 " +
    "vlengthsq:1 vlerp:3 vlerpconst:3 vmult:2 vnear:3 vneg:1 vnormalize:1 vperp:1 vproject:2 vrotate:2 vrperp:1 " +
    "vslerp:3 vslerpconst:3 vsub:2 vtoangle:1 vunrotate:2 " +
    "").trim().split(" ");

function f32(x) { return Math.fround(x); }

function message(fn) {
    try { fn(); } catch (e) { return String(e.message); }
    return "(no error)";
}

// Deep equality with Object.is on the leaves (NaN equals NaN, -0 is not 0).
function same(a, b) {
    if (typeof a !== "object" || a === null) return Object.is(a, b);
    if (typeof b !== "object" || b === null) return false;
    var ka = Object.keys(a), kb = Object.keys(b);
    return ka.join() === kb.join() && ka.every(function (k) { return same(a[k], b[k]); });
}

// A flat world: a space with gravity, a body in it and shapes of each kind.
function flatWorld() {
    var w = {space: cp.spaceNew(), body: cp.bodyNew(1, 10), other: cp.bodyNew(2, 20)};
    w.staticBody = cp.spaceGetStaticBody(w.space);
    w.circle = cp.circleShapeNew(w.body, 1, {x: 0, y: 0});
    w.segment = cp.segmentShapeNew(w.body, {x: 0, y: 0}, {x: 1, y: 0}, 0.5);
    w.box = cp.boxShapeNew(w.other, 2, 2, 0);
    w.pin = cp.pinJointNew(w.body, w.other, {x: 0, y: 0}, {x: 0, y: 0});
    w.slide = cp.slideJointNew(w.body, w.other, {x: 0, y: 0}, {x: 0, y: 0}, 1, 2);
    return w;
}

// Frees what flatWorld made, members first.
function freeWorld(w) {
    [w.circle, w.segment, w.box].forEach(function (s) {
        if (cp.shapeGetSpace(s)) cp.spaceRemoveShape(cp.shapeGetSpace(s), s);
        cp.shapeFree(s);
    });
    [w.pin, w.slide].forEach(function (c) {
        if (cp.constraintGetSpace(c)) cp.spaceRemoveConstraint(cp.constraintGetSpace(c), c);
        cp.constraintFree(c);
    });
    [w.body, w.other].forEach(function (b) {
        if (cp.bodyGetSpace(b)) cp.spaceRemoveBody(cp.bodyGetSpace(b), b);
        cp.bodyFree(b);
    });
    cp.spaceFree(w.space);
}

var cases = {
    "every flat function of the table with its length and attributes, in table order": function () {
        assertEq(FLAT.length, 309, "rows");
        FLAT.forEach(function (row) {
            var name = row.split(":")[0], n = +row.split(":")[1];
            assertEq(typeof cp[name], "function", name);
            assertEq(cp[name].length, n, name + " length");
            var d = Object.getOwnPropertyDescriptor(cp, name);
            assert(d.enumerable && !d.writable && !d.configurable, name + " attributes");
        });
        var names = FLAT.map(function (row) { return row.split(":")[0]; });
        var defined = Object.keys(cp).filter(function (k) { return names.indexOf(k) >= 0; });
        assertEq(defined.join(" "), names.join(" "), "definition order");
        var keep = cp.vadd;
        cp.vadd = null;
        assertEq(cp.vadd, keep, "read-only");
    },
    "a count off by one either way fails with the bare message": function () {
        FLAT.forEach(function (row) {
            var name = row.split(":")[0], n = +row.split(":")[1];
            var more = new Array(n + 1), less = new Array(Math.max(n - 1, 0));
            assertEq(message(function () { cp[name].apply(null, more); }), "Invalid number of arguments", name + " +1");
            if (n > 0) assertEq(message(function () { cp[name].apply(null, less); }), "Invalid number of arguments", name + " -1");
        });
    },
    "value math at single precision, flags as numbers": function () {
        var v = {x: 1, y: 2};
        var rows = [
            ["vadd", [{x: 1, y: 2}, {x: 3, y: 4}], {x: 4, y: 6}],
            ["bBArea", [{l: 0, b: 0, r: 2, t: 3}], 6],
            ["veql", [v, v], 1],
            ["vnear", [v, {x: 5, y: 5}, 1], 0],
            ["fabs", [0.1], 0.10000000149011612],
            ["fabs", ["-2"], 2],
            ["fabs", [undefined], NaN],
            ["fmax", [1e39, 0], Infinity],
            ["fclamp01", [1.5], 1],
            ["bBSegmentQuery", [{l: 0, b: 0, r: 1, t: 1}, {x: 5, y: 5}, {x: 6, y: 6}], Infinity],
            ["bBContainsVect", [{l: 0, b: 0, r: 1, t: 1}, {x: 0.5, y: 0.5}], 1],
            ["bBNew", [0.1, 0, 2, 3], {l: f32(0.1), b: 0, r: 2, t: 3}],
            ["shapeFilterNew", [1, 4294967295, 4294967295], {group: 1, categories: 4294967295, mask: 4294967295}],
            ["vlength", [{x: 3, y: 4}], 5],
            ["vmult", [{x: 0.1, y: 1}, 3], {x: f32(f32(0.1) * 3), y: 3}],
            ["areaForCircle", [0, 1], f32(Math.PI)],
            ["momentForCircle", [1, 0, 2, {x: 0, y: 0}], 2],
            ["transformPoint", [{a: 1, b: 0, c: 0, d: 1, tx: 1, ty: 2}, {x: 0.1, y: 0}], {x: f32(f32(0.1) + 1), y: 2}],
            ["transformTranslate", [{x: 1, y: 2}], {a: 1, b: 0, c: 0, d: 1, tx: 1, ty: 2}],
            ["vforangle", [0], {x: 1, y: 0}]
        ];
        rows.forEach(function (r) {
            var got = cp[r[0]].apply(null, r[1]);
            assert(same(got, r[2]), r[0] + "(" + JSON.stringify(r[1]) + ") gave " + JSON.stringify(got));
        });
        assert(cp.vadd(v, v) !== cp.vadd(v, v), "a new object each time");
        var read = [];
        assertEq(message(function () {
            cp.vadd(undefined, {get x() { read.push("x"); return 1; }, y: 2});
        }), "Not a valid JS object");
        assertEq(read.join(), "x", "later arguments still converted after a failure");
    },
    "bodies, shapes, spaces and constraints through ids": function () {
        var w = flatWorld();
        assert(w.body > 0, "a non-zero id");
        assertEq(cp.bodyGetMass(w.body), 1);
        assertEq(cp.bodyGetType(w.body), 0);
        var kinematic = cp.bodyNewKinematic(), stat = cp.bodyNewStatic();
        assertEq(cp.bodyGetType(kinematic), 1);
        assertEq(cp.bodyGetType(stat), 2);
        assertEq(message(function () { cp.bodyNewStatic(1); }), "Invalid number of arguments");
        assertEq(cp.bodyIsSleeping(w.body), 0);
        assertEq(cp.bodyGetSpace(w.body), 0);
        cp.bodySetPosition(w.body, {x: 0.1, y: 2});
        assert(same(cp.bodyGetPosition(w.body), {x: f32(0.1), y: 2}), "position");
        assert(cp.bodyGetPosition(w.body) !== cp.bodyGetPosition(w.body), "new objects");
        assertEq(cp.spaceGetIterations(w.space), 10);
        assert(same(cp.spaceGetGravity(w.space), {x: 0, y: 0}), "gravity");
        assertEq(cp.spaceAddBody(w.space, w.body), w.body, "add gives its argument");
        assertEq(cp.spaceContainsBody(w.space, w.body), 1);
        assertEq(cp.spaceAddShape(w.space, w.circle), w.circle);
        assertEq(cp.bodyGetSpace(w.body), w.space);
        assertEq(cp.shapeGetSpace(w.circle), w.space);
        assertEq(cp.shapeGetBody(w.circle), w.body);
        cp.shapeSetCollisionType(w.circle, 5);
        assertEq(cp.shapeGetCollisionType(w.circle), 5);
        cp.shapeSetCollisionType(w.circle, 4294967295);
        assertEq(cp.shapeGetCollisionType(w.circle), -1, "a word reads back as int32");
        cp.shapeSetSensor(w.circle, true);
        assertEq(cp.shapeGetSensor(w.circle), 1);
        cp.shapeSetSensor(w.circle, 256);
        assertEq(cp.shapeGetSensor(w.circle), 0, "the low byte");
        cp.spaceSetCollisionPersistence(w.space, 4294967295);
        assertEq(cp.spaceGetCollisionPersistence(w.space), 4294967295);
        assert(cp.shapeGetFilter(w.circle) !== cp.shapeGetFilter(w.circle), "new filters");
        assertEq(cp.circleShapeGetRadius(w.circle), 1);
        assertEq(cp.polyShapeGetCount(w.box), 4);
        assert(same(cp.segmentShapeGetB(w.segment), {x: 1, y: 0}), "segment end");
        assertEq(cp.constraintIsPinJoint(w.pin), 1);
        assertEq(cp.constraintIsSlideJoint(w.pin), 0);
        assertEq(cp.constraintGetBodyA(w.pin), w.body);
        assertEq(cp.constraintGetBodyB(w.pin), w.other);
        assertEq(cp.constraintGetSpace(w.pin), 0);
        cp.constraintSetCollideBodies(w.pin, 0);
        assertEq(cp.constraintGetCollideBodies(w.pin), 0);
        cp.constraintSetCollideBodies(w.pin, 1);
        cp.constraintSetCollideBodies(w.pin, 256);
        assertEq(cp.constraintGetCollideBodies(w.pin), 0);
        var motor = cp.simpleMotorNew(w.body, w.other, 0);
        cp.simpleMotorSetRate(motor, 0.1);
        assertEq(cp.simpleMotorGetRate(motor), 0.10000000149011612);
        assertEq(message(function () { cp.dampedSpringNew(w.body, w.other, {x: 0, y: 0}, {x: 0, y: 0}, 1, 1); }),
                 "Invalid number of arguments");
        cp.spaceSetGravity(w.space, {x: 0, y: -10});
        cp.spaceStep(w.space, 0.5);
        cp.spaceStep(w.space, 0.5);
        assert(cp.bodyGetPosition(w.body).y < 2, "a step moves the body");
        var fresh = cp.bodyNew(1, 1);
        assertEq(cp.bodyInit(fresh, 3, 4), fresh, "init gives the same id");
        assertEq(cp.bodyGetMass(fresh), 3);
        cp.bodyFree(fresh);
        cp.constraintFree(motor);
        cp.bodyFree(kinematic);
        cp.bodyFree(stat);
        freeWorld(w);
    },
    "ids cross both ways: one native, one id": function () {
        var body = new cp.Body(2, 5);
        assertEq(cp.bodyGetMass(body.getHandle()), 2, "a class-form id works flat");
        var id = cp.bodyNew(3, 4);
        var base = new cp.Base(id);
        assertEq(base.getHandle(), id, "the same id");
        assertEq(cp.Body.prototype.getMass.call(base), 3, "a flat body through a class method");
        var shape = cp.circleShapeNew(id, 1, {x: 0, y: 0});
        var asShape = new cp.Base(shape);
        var owner = cp.Shape.prototype.getBody.call(asShape);
        assert(owner instanceof cp.Base, "an object for the body");
        assertEq(owner.getHandle(), id);
        forceGC();
        assertEq(cp.Body.prototype.getMass.call(base), 3, "after a collection");
        var space = new cp.Space();
        cp.spaceAddBody(space.getHandle(), id);
        cp.spaceAddShape(space.getHandle(), shape);
        assertEq(space.containsShape(asShape), 1, "class form sees flat members");
        var bornFlat = cp.bodyNew(1, 1), onIt = cp.circleShapeNew(bornFlat, 1, {x: 0, y: 0});
        var back = cp.Shape.prototype.getBody.call(new cp.Base(onIt));
        assert(back instanceof cp.Body, "a flat body comes back as a cp.Body");
        assertEq(back.getHandle(), bornFlat, "with its one id");
        if (typeof space.pointQueryNearest === "function") {
            var probe = new cp.Space(), pb = cp.bodyNew(1, 1), ps = cp.circleShapeNew(pb, 1, {x: 0, y: 0});
            cp.spaceAddBody(probe.getHandle(), pb);
            cp.spaceAddShape(probe.getHandle(), ps);
            var hit = probe.pointQueryNearest({x: 0, y: 0}, 5, {group: 0, categories: 4294967295, mask: 4294967295});
            assert(hit.shape instanceof cp.CircleShape, "a flat shape comes back as a cp.CircleShape");
            assertEq(hit.shape.getHandle(), ps, "with its one id");
        }
        cp.spaceRemoveShape(space.getHandle(), shape);
        cp.spaceRemoveBody(space.getHandle(), id);
    },
    "refusals: a catchable error and nothing changed": function () {
        var w = flatWorld();
        var owned = new cp.Body(1, 1);
        cp.spaceAddBody(w.space, w.body);
        cp.spaceAddShape(w.space, w.circle);
        var freed = cp.bodyNew(1, 1);
        cp.bodyFree(freed);
        var lone = cp.bodyNew(1, 1);
        function state() {
            return JSON.stringify([cp.bodyGetMass(w.body), cp.bodyGetMass(w.other), cp.bodyGetMass(lone),
                cp.spaceContainsBody(w.space, w.body), cp.spaceContainsShape(w.space, w.circle),
                cp.shapeGetCollisionType(w.circle), cp.spaceGetIterations(w.space), cp.bodyGetType(w.staticBody),
                cp.bodyGetPosition(w.body), owned.getMass(), cp.polyShapeGetCount(w.box)]);
        }
        var ERR = "Error processing arguments";
        var rows = [
            ["forged id", function () { cp.bodyGetMass(987654321); }, ERR],
            ["0 for a body", function () { cp.bodyGetMass(0); }, ERR],
            ["NaN", function () { cp.bodyGetMass(NaN); }, ERR],
            ["undefined", function () { cp.bodyGetMass(undefined); }, ERR],
            ["a cp.Body object", function () { cp.bodyGetMass(owned); }, ERR],
            ["retired id", function () { cp.bodyGetMass(freed); }, ERR],
            ["a space as a body", function () { cp.bodyGetMass(w.space); }, ERR],
            ["a segment as a circle", function () { cp.circleShapeGetRadius(w.segment); }, ERR],
            ["a slide joint as a pin joint", function () { cp.pinJointGetDist(w.slide); }, ERR],
            ["a shape as a body member", function () { cp.spaceAddBody(w.space, w.box); }, ERR],
            ["0 as a member", function () { cp.spaceAddBody(w.space, 0); }, ERR],
            ["negative word", function () { cp.shapeSetCollisionType(w.circle, -1); }, ERR],
            ["NaN word", function () { cp.shapeSetCollisionType(w.circle, NaN); }, ERR],
            ["word beyond 32 bits", function () { cp.shapeSetCollisionType(w.circle, 4294967296); }, ERR],
            ["vertex index past the end", function () { cp.polyShapeGetVert(w.box, 4); }, "Vertex index out of range"],
            ["negative vertex index", function () { cp.polyShapeGetVert(w.box, -1); }, "Vertex index out of range"],
            ["negative mass", function () { cp.bodySetMass(w.body, -1); }, "Mass must be finite and not negative"],
            ["no iterations", function () { cp.spaceSetIterations(w.space, 0); }, "Iterations must be between 1 and 1000"],
            ["iterations that wrap to the int range's end", function () { cp.spaceSetIterations(w.space, -2147483649); },
             "Iterations must be between 1 and 1000"],
            ["an unknown body type", function () { cp.bodySetType(w.body, 7); }, "Unknown body type"],
            ["a box of NaN width", function () { cp.boxShapeNew(lone, NaN, 1, 0); }, "must be finite"],
            ["reindexing a shape of no space", function () { cp.spaceReindexShape(w.space, w.box); }, "not in this space"],
            ["adding twice", function () { cp.spaceAddBody(w.space, w.body); }, "Already in a space"],
            ["removing a non-member", function () { cp.spaceRemoveBody(w.space, w.other); }, "not in this space"],
            ["freeing a script-owned body", function () { cp.bodyFree(owned.getHandle()); }, "flat function"],
            ["destroying a script-owned body", function () { cp.bodyDestroy(owned.getHandle()); }, "flat function"],
            ["freeing a body in a space", function () { cp.bodyFree(w.body); }, "still in use"],
            ["freeing a shape in a space", function () { cp.shapeFree(w.circle); }, "still in use"],
            ["freeing a body with shapes", function () { cp.bodyFree(w.other); }, "still in use"],
            ["freeing a space's static body", function () { cp.bodyFree(w.staticBody); }, "flat function"],
            ["freeing twice", function () { cp.bodyFree(freed); }, ERR],
            ["freeing a body as a shape", function () { cp.shapeFree(lone); }, ERR],
            ["initialising a body with shapes", function () { cp.bodyInit(w.other, 1, 1); }, "free-standing"],
            ["initialising a space", function () { cp.spaceInit(w.space); }, "cannot be initialised"],
            ["stepping backwards", function () { cp.spaceStep(w.space, -1); }, "Time step"]
        ];
        rows.forEach(function (r) {
            var before = state();
            var got = message(r[1]);
            assert(got.indexOf(r[2]) >= 0, r[0] + ": " + got);
            assertEq(state(), before, r[0] + " changed nothing");
        });
        var wrapped = new cp.Base(lone);
        assertEq(message(function () { cp.bodyFree(lone); }), "A script object still holds the native", "borrowed");
        wrapped = null;
        cp.spaceRemoveShape(w.space, w.circle);
        cp.spaceRemoveBody(w.space, w.body);
        freeWorld(w);
        forceGC();
        cp.bodyFree(lone);
    },
    "destroy frees at once; then only a free is taken, and only once": function () {
        var b = cp.bodyNew(1, 1);
        cp.bodyDestroy(b);
        assertEq(message(function () { cp.bodyGetMass(b); }), "Error processing arguments");
        assertEq(message(function () { cp.bodyDestroy(b); }), "Error processing arguments");
        assertEq(message(function () { cp.shapeFree(b); }), "Error processing arguments", "of its own kind");
        cp.bodyFree(b);
        assertEq(message(function () { cp.bodyFree(b); }), "Error processing arguments");
        var s = cp.spaceNew(), staticBody = cp.spaceGetStaticBody(s);
        cp.spaceDestroy(s);
        assertEq(message(function () { cp.bodyGetType(staticBody); }), "Error processing arguments", "static body gone");
        cp.spaceFree(s);
    },
    "freeing a populated space: members stay, ids valid, handlers gone": function () {
        var space = cp.spaceNew();
        cp.spaceSetGravity(space, {x: 0, y: -100});
        var ground = cp.bodyNewStatic(), ball = cp.bodyNew(1, 1);
        var floor = cp.segmentShapeNew(ground, {x: -10, y: 0}, {x: 10, y: 0}, 1);
        var round = cp.circleShapeNew(ball, 1, {x: 0, y: 0});
        cp.bodySetPosition(ball, {x: 0, y: 3});
        [ground, ball].forEach(function (b) { cp.spaceAddBody(space, b); });
        [floor, round].forEach(function (s) { cp.spaceAddShape(space, s); cp.shapeSetCollisionType(s, 1); });
        var calls = 0, lockedFree = "(not tried)", inside = null, kept = 0;
        var handlers = typeof cp.spaceAddCollisionHandler === "function";
        if (handlers) {
            var elsewhere = cp.spaceNew();
            cp.spaceAddCollisionHandler(space, 1, 1, function (arb, sp) {
                if (calls++ > 0) return true;
                lockedFree = message(function () { cp.spaceFree(sp); });
                inside = [cp.arbiterGetCount(arb) > 0, cp.arbiterCallWildcardBeginA(arb, sp),
                          message(function () { cp.arbiterGetDepth(arb, 99); }),
                          message(function () { cp.arbiterCallWildcardBeginA(arb, elsewhere); })];
                kept = arb;
                return true;
            }, null, null, null);
        }
        for (var i = 0; i < 30; i++) cp.spaceStep(space, 1 / 30);
        if (handlers) {
            assert(calls > 0, "the handler ran");
            assert(lockedFree.indexOf("locked") >= 0, "no free inside a step: " + lockedFree);
            assertEq(JSON.stringify(inside), JSON.stringify([true, 1, "Contact index out of range",
                                                             "The arbiter is not of this space"]), "inside the callback");
            assertEq(message(function () { cp.arbiterGetCount(kept); }), "Error processing arguments",
                     "an arbiter id after its callback");
            cp.spaceFree(elsewhere);
        }
        var staticId = cp.spaceGetStaticBody(space);
        cp.spaceFree(space);
        forceGC();
        assertEq(message(function () { cp.spaceGetIterations(space); }), "Error processing arguments", "space id retired");
        assertEq(message(function () { cp.bodyGetType(staticId); }), "Error processing arguments", "static body retired");
        assertEq(cp.bodyGetSpace(ball), 0);
        assertEq(cp.shapeGetSpace(round), 0);
        assertEq(cp.bodyGetMass(ball), 1, "members usable");
        var again = cp.spaceNew(), before = calls;
        cp.spaceSetGravity(again, {x: 0, y: -100});
        [ground, ball].forEach(function (b) { cp.spaceAddBody(again, b); });
        [floor, round].forEach(function (s) { cp.spaceAddShape(again, s); });
        for (i = 0; i < 30; i++) cp.spaceStep(again, 1 / 30);
        assertEq(calls, before, "no callback of the freed space fires");
        [floor, round].forEach(function (s) { cp.spaceRemoveShape(again, s); cp.shapeFree(s); });
        [ground, ball].forEach(function (b) { cp.spaceRemoveBody(again, b); cp.bodyFree(b); });
        cp.spaceFree(again);
    },
    "message prints its text as it stands": function () {
        cp.message("flat condition", "flat.js", 7, 0, 0, "100%s done %d%n");
        assertEq(message(function () { cp.message("c", "f", "x", 0, 0, "t"); }), "Error processing arguments");
    }
};
