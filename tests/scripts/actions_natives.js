// Actions from script: the installed hand-written functions, the fixed
// messages, and actions stepped by hand.

function move() { return mx.MoveBy.create(1, {x: 10, y: 0}); }
var P = [{x: 0, y: 0}, {x: 10, y: 0}, {x: 10, y: 10}];

var cases = {
    "hand-written functions sit where scripts look for them, with their lengths and flags": function () {
        var rows = [
            // [object, name, length, enumerable, writable]
            [mx.BezierBy, "create", 2, false, false], [mx.BezierBy.prototype, "initWithDuration", 2, true, true],
            [mx.BezierTo, "create", 2, false, false], [mx.BezierTo.prototype, "initWithDuration", 2, true, true],
            [mx.CardinalSplineBy, "create", 2, false, false], [mx.CardinalSplineTo, "create", 2, false, false],
            [mx.CardinalSplineTo.prototype, "initWithDuration", 3, true, true],
            [mx.CatmullRomBy, "create", 2, false, false], [mx.CatmullRomBy.prototype, "initWithDuration", 2, true, true],
            [mx.CatmullRomTo, "create", 2, false, false], [mx.CatmullRomTo.prototype, "initWithDuration", 2, true, true],
            [mx.ActionFloat, "create", 4, false, false], [mx.ActionFloat.prototype, "initWithDuration", 4, true, true],
            [mx.Action.prototype, "retain", 0, true, true], [mx.Action.prototype, "release", 0, true, true],
            [mx.ActionInterval.prototype, "repeat", 1, true, true],
            [mx.ActionInterval.prototype, "repeatForever", 0, true, true],
            [mx.ActionInterval.prototype, "_speed", 1, true, true], [mx.ActionInterval.prototype, "easing", 0, true, true],
            [mx.Sequence, "create", 0, false, false], [mx.Spawn, "create", 0, false, false],
            [mx.CallFunc, "create", 1, false, false], [mx.CallFunc.prototype, "initWithFunction", 1, true, true],
            [mx.math, "mat4CreateTranslation", 1, false, false], [mx.math, "mat4CreateRotation", 1, false, false],
            [mx.math, "mat4Multiply", 2, false, false], [mx.math, "mat4MultiplyVec3", 2, false, false],
            [mx.math, "mat4GetInversed", 1, false, false], [mx.math, "mat4TransformVector", 3, false, false],
            [mx.math, "mat4TransformPoint", 3, false, false], [mx.math, "quatMultiply", 2, false, false]
        ];
        rows.forEach(function (row) {
            var d = Object.getOwnPropertyDescriptor(row[0], row[1]);
            var what = row[1] + " of " + (row[0]._className || "object");
            assert(d && typeof d.value === "function", what);
            assertEq(d.value.length, row[2], what + " length");
            assertEq(d.enumerable, row[3], what + " enumerable");
            assertEq(d.writable, row[4], what + " writable");
            assertEq(d.configurable, false, what + " permanent");
        });
        assertEq(mx.MoveBy.create(1, {x: 0, y: 0}).update, mx.Action.prototype.update);
        assertEq(typeof mx.Speed.prototype._getSpeed, "function");
        assertEq(mx.Speed.prototype.getSpeed, undefined);
    },
    "messages of failing calls": function () {
        var node = new mx.Node(), a = move();
        var table = [
            [function () { mx.Sequence.create(); }, "wrong number of arguments"],
            [function () { mx.Sequence.create(a, 5); }, "Invalid Native Object"],
            [function () { mx.Sequence.create(null); }, "Invalid Native Object"],
            [function () { mx.Sequence.create(node); }, "Invalid Native Object"],
            [function () { mx.Sequence.create([a, node]); }, "Error processing arguments"],
            [function () { mx.Spawn.create(node, a); }, "Invalid Native Object"],
            [function () { mx.Sequence.create([]); }, "wrong number of arguments"],
            [function () { a.repeat(0.5); }, "js_mirelx_ActionInterval_repeat : Repeat times must be greater than 0"],
            [function () { a.repeat(-1); }, "js_mirelx_ActionInterval_repeat : Repeat times must be greater than 0"],
            [function () { a.repeat(NaN); }, "js_mirelx_ActionInterval_repeat : Repeat times must be greater than 0"],
            [function () { a.repeat(); }, "js_mirelx_ActionInterval_repeat : wrong number of arguments: 0, was expecting 1"],
            [function () { a.repeatForever(1); },
             "js_mirelx_ActionInterval_repeatForever : wrong number of arguments: 1, was expecting 0"],
            [function () { a._speed(-0.5); }, "js_mirelx_ActionInterval_speed : Speed must not be negative"],
            [function () { mx.ActionInterval.prototype.repeat.call(node, 2); },
             "js_mirelx_ActionInterval_repeat : Invalid Native Object"],
            [function () { a.easing({tag: 0}); },
             "js_mirelx_ActionInterval_easing : Invalid action: At least one action was expecting parameter"],
            [function () { a.easing(5, {tag: 40}); }, "js_mirelx_ActionInterval_easing : no easing could be made from the arguments"],
            [function () { mx.CallFunc.create(); }, "js_callFunc: Invalid number of arguments"],
            [function () { mx.CallFunc.create(move, 1, 2, 3); }, "js_callFunc: Invalid number of arguments"],
            [function () { new mx.CallFunc().initWithFunction(); }, "Invalid number of arguments"],
            [function () { mx.CallFunc.prototype.initWithFunction.call(a, move); }, "Invalid Native Object"],
            [function () { mx.BezierBy.create(1); }, "wrong number of arguments: 1, was expecting 2"],
            [function () { mx.BezierBy.create(1, P.slice(0, 2)); }, "Error processing arguments"],
            [function () { mx.BezierTo.create(1, 5); }, "Error processing arguments"],
            [function () { mx.BezierBy.create(1, P).initWithDuration(1); },
             "js_mirelx_BezierTo_initWithDuration : wrong number of arguments: 1, was expecting 2"],
            [function () { mx.BezierBy.create(1, P).initWithDuration(1, [P[0]]); },
             "js_mirelx_Bezier_initWithDuration : Error processing arguments"],
            [function () { mx.BezierBy.prototype.initWithDuration.call(a, 1, P); },
             "js_mirelx_Bezier_initWithDuration : Invalid Native Object"],
            [function () { mx.CardinalSplineBy.create(2, P); }, "wrong number of arguments: 2, was expecting 3"],
            [function () { mx.CardinalSplineTo.create(2, 5, 0); }, "Error processing arguments"],
            [function () { mx.CatmullRomTo.create(2, P, 1); }, "wrong number of arguments: 3, was expecting 2"],
            [function () { mx.CatmullRomBy.create(2, P).initWithDuration(1, 5); },
             "js_mirelx_CatmullRom_initWithDuration : Error processing arguments"],
            [function () { mx.CardinalSplineTo.create(2, P, 0).initWithDuration(1, P); },
             "js_mirelx_CardinalSplineTo_initWithDuration : wrong number of arguments: 2, was expecting 3"],
            [function () { mx.CardinalSplineTo.create(2, P, 0).getPoints(1); },
             "js_mirelx_CardinalSplineTo_getPoints : wrong number of arguments: 1, was expecting 0"],
            [function () { mx.DelayTime.create(); }, "js_mirelx_DelayTime_create : wrong number of arguments"],
            [function () { mx.DelayTime.create(undefined); }, "js_mirelx_DelayTime_create : Error processing arguments"],
            [function () { mx.TintBy.create(1, {r: 1, g: 2, b: 3}); }, "js_mirelx_TintBy_create : wrong number of arguments"],
            [function () { mx.ScaleBy.create(1); }, "js_mirelx_ScaleBy_create : wrong number of arguments"],
            [function () { mx.RotateBy.create(1, NaN); }, "js_mirelx_RotateBy_create : wrong number of arguments"],
            [function () { mx.MoveBy.create(NaN, {x: 0, y: 0}); }, "js_mirelx_MoveBy_create : Error processing arguments"],
            [function () { mx.RotateTo.create(1, 2).initWithDuration(1, 2); },
             "js_mirelx_RotateTo_initWithDuration : wrong number of arguments: 2, was expecting 3"],
            [function () { mx.ScaleBy.create(1, 2).initWithDuration(); }, "js_mirelx_ScaleTo_initWithDuration : wrong number of arguments"],
            [function () { mx.Place.create(5); }, "js_mirelx_Place_create : Error processing arguments"],
            [function () { mx.Show.create(1); }, "js_mirelx_Show_create : wrong number of arguments"],
            [function () { mx.RemoveSelf.create(1, 2); }, "js_mirelx_RemoveSelf_create : wrong number of arguments"],
            [function () { mx.FadeIn.create(1).setReverseAction(5); }, "js_mirelx_FadeIn_setReverseAction : Error processing arguments"],
            [function () { mx.FadeIn.create(1).setReverseAction({}); }, "Invalid Native Object"],
            [function () { mx.Action.prototype.getTag.call({}); }, "js_mirelx_Action_getTag : Invalid Native Object"],
            [function () { a.setTag(1, 2); }, "js_mirelx_Action_setTag : wrong number of arguments: 2, was expecting 1"],
            [function () { mx.Follow.create(node, {x: 0, y: 0, width: 1, height: 1}, 3); },
             "js_mirelx_Follow_create : wrong number of arguments"],
            [function () { mx.Follow.create(node).initWithTarget(); },
             "js_mirelx_Follow_initWithTarget : wrong number of arguments: 0, was expecting 1"],
            [function () { mx.ActionFloat.create(); }, "js_mirelx_ActionFloat_create : wrong number of arguments"],
            [function () { mx.ActionFloat.create(1, 0, 1); }, "js_mirelx_ActionFloat_create : wrong number of arguments"],
            [function () { mx.ActionFloat.create(1, 0, 1, null, 2); }, "js_mirelx_ActionFloat_create : wrong number of arguments"],
            [function () { new mx.ActionFloat().initWithDuration(); },
             "js_mirelx_ActionFloat_initWithDuration : wrong number of arguments: 0, was expecting 4"],
            [function () { new mx.ActionFloat().initWithDuration(1, 0, 1, null, 2); },
             "js_mirelx_ActionFloat_initWithDuration : wrong number of arguments: 5, was expecting 4"],
            [function () { mx.ActionFloat.prototype.initWithDuration.call({}, 1, 0, 1, null); },
             "Invalid Native Object"],
            [function () { mx.Repeat.create(node, 2); }, "js_mirelx_Repeat_create : Error processing arguments"],
            [function () { mx.Speed.prototype._setSpeed.call(a, 2); }, "js_mirelx_Speed_setSpeed : Invalid Native Object"],
            [function () { mx.EaseBackIn.create(); }, "js_mirelx_EaseBackIn_create : wrong number of arguments"],
            [function () { mx.EaseBackIn.create(undefined); }, "js_mirelx_EaseBackIn_create : Error processing arguments"],
            [function () { mx.EaseBackIn.create({}); }, "Invalid Native Object"],
            [function () { mx.EaseIn.create(a, "letters"); }, "js_mirelx_EaseIn_create : Error processing arguments"],
            [function () { mx.EaseIn.create(a); }, "js_mirelx_EaseIn_create : wrong number of arguments"],
            [function () { mx.EaseElasticIn.create(5); }, "js_mirelx_EaseElasticIn_create : wrong number of arguments"],
            [function () { mx.EaseElasticIn.create(a, "x"); }, "js_mirelx_EaseElasticIn_create : wrong number of arguments"],
            [function () { mx.EaseElasticIn.create(a).initWithAction(a, 1, 2); },
             "js_mirelx_EaseElastic_initWithAction : wrong number of arguments: 3, was expecting 1"],
            [function () { mx.EaseRateAction.create(a, 2).setRate(NaN); }, "js_mirelx_EaseRateAction_setRate : Error processing arguments"],
            [function () { mx.EaseBezierAction.create(a).setBezierParamer(0.1, 0.2, 0.3); },
             "js_mirelx_EaseBezierAction_setBezierParamer : wrong number of arguments: 3, was expecting 4"],
            [function () { new mx.ActionCamera().setEye(1, undefined, 3); }, "js_mirelx_ActionCamera_setEye : wrong number of arguments"],
            [function () { new mx.ActionCamera().setCenter({x: 1, y: 2}); }, "js_mirelx_ActionCamera_setCenter : Error processing arguments"],
            [function () { mx.OrbitCamera.create(1, 2, 3, 4, 5, 6); }, "js_mirelx_OrbitCamera_create : wrong number of arguments"],
            [function () { new mx.ActionTween(); }, "Constructor for the requested class is not available, please refer to the API reference."],
            [function () { mx.math.mat4TransformPoint([]); }, "wrong number of arguments: 1, was expecting 3"],
            [function () { mx.math.mat4Multiply([1]); }, "wrong number of arguments: 1, was expecting 2"],
            [function () { mx.math.quatMultiply({x: 0, y: 0, z: 0}, {x: 0, y: 0, z: 0, w: 1}); }, "Error processing arguments"],
            [function () { mx.math.mat4GetInversed([1, 2, 3]); }, "array length error: 3, was expecting 16"]
        ];
        table.forEach(function (row, i) { assertEq(messageOf(row[0]), row[1], "row " + i); });
        assertEq(a.getDuration(), 1, "failed wrapping calls leave the action as it was");
        assertEq(mx.Repeat.create(null, 3), null);
        assertEq(mx.RepeatForever.create(null), null);
        assertEq(mx.TargetedAction.create(null, a), null);
    },
    "wrapping methods give back the same object standing for the wrapper": function () {
        var a = move();
        assertEq(a.repeat(2.9), a);
        assertEq(a.getDuration(), 2, "2.9 repeats twice");
        var b = move();
        assertEq(b._speed(NaN), b);
        var c = move();
        assertEq(c.repeatForever(), c);
        assertEq(c.isDone(), false);
        var d = move();
        assertEq(d.easing({tag: 4}, {tag: 40}, {tag: 2.5}), d);
        assertEq(mx.ActionEase.prototype.getInnerAction.call(d).getDuration(), 1);
        var e = mx.DelayTime.create(3);
        e.easing({tag: 9});
        assertEq(mx.EaseElastic.prototype.getPeriod.call(e), 0.30000001192092896);
        var f = move();
        f.easing({tag: 0, param: 3});
        assertEq(mx.EaseRateAction.prototype.getRate.call(f), 3);
        assertEq(mx.Sequence.create([move(), mx.DelayTime.create(2)]).getDuration(),
                 mx.Sequence.create(move(), mx.DelayTime.create(2)).getDuration());
    },
    "easing parameters read back as single-precision floats": function () {
        var r = mx.EaseRateAction.create(move(), 2);
        r.setRate(0.1);
        assertEq(r.getRate(), 0.10000000149011612);
        r.setRate(Infinity);
        assertEq(r.getRate(), Infinity);
        var el = new mx.EaseElasticOut();
        assertEq(el.initWithAction(move()), true);
        assertEq(el.getPeriod(), 0.30000001192092896);
        assertEq(mx.EaseIn.create(move(), "2").getRate(), 2);
    },
    "actions stepped by hand move their target": function () {
        var node = new mx.Node();
        var m = move();
        m.startWithTarget(node);
        assertEq(m.getTarget(), node);
        m.step(0.5);
        assertEq(node.getPositionX(), 5);
        m.step(0.5);
        assertEq(node.getPositionX(), 10);
        assertEq(m.isDone(), true);
        var back = m.reverse();
        back.startWithTarget(node);
        back.update(1);
        assertEq(node.getPositionX(), 0);
        var spline = mx.CardinalSplineTo.create(1, P, 0);
        assertEq(JSON.stringify(spline.getPoints()), JSON.stringify(P));
        assertEq(new mx.CardinalSplineTo().getPoints(), null);
        var t = mx.TintTo.create(1, {r: 0, g: 0, b: 0});
        t.startWithTarget(node);
        t.update(0.5);
        assertEq(JSON.stringify(node.getColor()), JSON.stringify({r: 127, g: 127, b: 127}));
        var cam = new mx.ActionCamera();
        cam.setEye(1, 2, 3);
        var eye = cam.getEye();
        assertEq(eye.x + "," + eye.y + "," + eye.z, "1,2,3");
        assert(cam.getEye() !== eye, "a fresh object per call");
        var none = mx.Follow.create(null);
        assertEq(none, null);
    },
    "call-function actions call with their this-object and data": function () {
        var node = new mx.Node(), self = {}, seen = [];
        var f = mx.CallFunc.create(function (n, data) { seen.push([this === self, n === node, data]); }, self, "d");
        f.startWithTarget(node);
        f.step(0);
        f.step(0);
        var g = mx.CallFunc.create(function (n, data) { seen.push([n === node, data]); });
        g.startWithTarget(node);
        g.execute();
        var h = new mx.CallFunc();
        h.initWithFunction(function (n) { seen.push(n === node); });
        h.startWithTarget(node);
        h.update(1);
        assertEq(JSON.stringify(seen), '[[true,true,"d"],[true,null],true]');
    },
    "matrix and quaternion functions compute": function () {
        var identity = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];
        assertEq(JSON.stringify(mx.math.mat4GetInversed(identity)), JSON.stringify(identity));
        var tr = mx.math.mat4CreateTranslation({x: 1, y: 2, z: 3});
        var p = mx.math.mat4TransformPoint(tr, {x: 0, y: 0, z: 0}, "ignored");
        assertEq(p.x + "," + p.y + "," + p.z, "1,2,3");
        var v = mx.math.mat4MultiplyVec3(tr, {x: 0, y: 0, z: 0});
        assertEq(v.x + "," + v.y + "," + v.z, "0,0,0");
        var w = mx.math.mat4TransformVector(tr, {x: 1, y: 1, z: 1, w: 1});
        assertEq(w.x + "," + w.y + "," + w.z + "," + w.w, "2,3,4,1");
        var twice = mx.math.mat4Multiply(tr, tr);
        assertEq(twice[12] + "," + twice[13] + "," + twice[14], "2,4,6");
        var q = mx.math.quatMultiply({x: 0, y: 0, z: 0, w: 1}, {x: 0, y: 0, z: 1, w: 0});
        assertEq(q.x + "," + q.y + "," + q.z + "," + q.w, "0,0,1,0");
        var rot = mx.math.mat4CreateRotation({x: 0, y: 0, z: 0, w: 1});
        assertEq(JSON.stringify(rot), JSON.stringify(identity));
    }
};
