// The messages of wrong calls to the director, scheduler, node scheduling and
// scene natives, and the lengths the hand-written natives are installed with.

var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
function color(r, g, b, a) { return {r: r, g: g, b: b, a: a}; }

var cases = {
    "wrong calls give their messages": function () {
        var node = new mx.Node();
        var plain = {};
        var table = [
            [function () { node.schedule(); }, "wrong number of arguments"],
            [function () { node.schedule(function () {}, 1, 2, 3, 4); }, "(no error)"],
            [function () { node.scheduleOnce(); }, "wrong number of arguments"],
            [function () { node.scheduleUpdate(1); }, "wrong number of arguments: 1, was expecting 0"],
            [function () { node.scheduleUpdateWithPriority(); }, "wrong number of arguments: 0, was expecting 1"],
            [function () { node.scheduleUpdateWithPriority("high"); }, "Error processing arguments"],
            [function () { node.pause(1); }, "js_mirelx_Node_pause : wrong number of arguments: 1, was expecting 0"],
            [function () { mx.Node.prototype.resume.call(plain); }, "js_mirelx_Node_resume : Invalid Native Object"],
            [function () { mx.Node.prototype.onEnter.call(plain); }, "js_mirelx_Node_onEnter : Invalid Native Object"],
            [function () { mx.Node.prototype.cleanup.call(plain); }, "js_mirelx_Node_cleanup : Invalid Native Object"],
            [function () { node.setPosition(); }, "wrong number of arguments: 0, was expecting 1"],
            [function () { node.setPosition(1, 2, 3); }, "wrong number of arguments: 3, was expecting 1"],
            [function () { node.setContentSize("wide"); }, "Error processing arguments"],
            [function () { node.setColor(); }, "js_mirelx_Node_setColor : wrong number of arguments: 0, was expecting 1"],
            [function () { node.convertToWorldSpace({x: NaN, y: 0}); },
             "js_mirelx_MXNode_convertToWorldSpace : Error processing arguments"],
            [function () { node.convertToWorldSpaceAR(1, 2); },
             "js_mirelx_MXNode_convertToWorldSpaceAR : wrong number of arguments: 2, was expecting 0 or 1"],
            [function () { node.setAdditionalTransform(); }, "js_mirelx_Node_setAdditionalTransform : wrong number of arguments"],
            [function () { node.unscheduleUpdate(1); }, "wrong number of arguments: 1, was expecting 0"],
            [function () { new mx.Layer().init(1); }, "js_mirelx_MXLayer_init : wrong number of arguments: 1, was expecting 0"],
            [function () { new mx.Scene().init(1); }, "js_mirelx_Scene_init : wrong number of arguments: 1, was expecting 0"],
            [function () { scheduler.schedule(function () {}); }, "wrong number of arguments"],
            [function () { scheduler.schedule(1, 2); }, "Error processing arguments"],
            [function () { scheduler.scheduleCallbackForTarget(node); }, "wrong number of arguments"],
            [function () { scheduler.scheduleUpdateForTarget(); }, "wrong number of arguments"],
            [function () { scheduler.scheduleUpdateForTarget(node, "high"); }, "Error processing arguments"],
            [function () { scheduler.unschedule(node); }, "wrong number of arguments: 1, was expecting 2"],
            [function () { scheduler.pauseTarget(); }, "wrong number of arguments: 0, was expecting 1"],
            [function () { scheduler.pauseAllTargets(1); }, "wrong number of arguments: 1, was expecting 0"],
            [function () { scheduler.isScheduled(node); }, "wrong number of arguments: 1, was expecting 2"],
            [function () { scheduler.unscheduleAllCallbacksWithMinPriority("x"); }, "Error processing arguments"],
            [function () { scheduler.resumeTargets(5); }, "Error processing arguments"],
            [function () { mx.Scheduler.prototype.pauseTarget.call(plain, node); }, "Invalid Native Object"],
            [function () { scheduler.setTimeScale(NaN); }, "js_mirelx_Scheduler_setTimeScale : Error processing arguments"],
            [function () { scheduler.performFunctionInMirelThread(); },
             "js_mirelx_Scheduler_performFunctionInMirelThread : wrong number of arguments: 0, was expecting 1"],
            [function () { mx.Director.getInstance(1); }, "js_mirelx_Director_getInstance : wrong number of arguments"],
            [function () { director.replaceScene(undefined); }, "js_mirelx_Director_replaceScene : Error processing arguments"],
            [function () { director.replaceScene({}); }, "Invalid Native Object"],
            [function () { director.setAnimationInterval(undefined); },
             "js_mirelx_Director_setAnimationInterval : Error processing arguments"],
            // The matrix converter raises its own error; the native only logs its message.
            [function () { director.loadMatrix(0, [1, 2, 3]); }, "array length error: 3, was expecting 16"],
            [function () { director.popMatrix(); }, "js_mirelx_Director_popMatrix : wrong number of arguments: 0, was expecting 1"],
            [function () { mx.LayerColor.create(color(1, 2, 3, 4), 5); }, "js_mirelx_LayerColor_create : wrong number of arguments"],
            [function () { mx.LayerGradient.create(color(1, 2, 3, 4), color(1, 2, 3, 4), {}); },
             "js_mirelx_LayerGradient_create : wrong number of arguments"],
            [function () { new mx.LayerMultiplex().initWithArray({}); },
             "js_mirelx_LayerMultiplex_initWithArray : Error processing arguments"],
            [function () { mx.Scene.createWithSize("big"); }, "js_mirelx_Scene_createWithSize : Error processing arguments"],
            [function () { new mx.ProtectedNode().addProtectedChild("child"); },
             "js_mirelx_ProtectedNode_addProtectedChild : wrong number of arguments"],
            [function () { new mx.ProtectedNode().addProtectedChild({}); }, "Invalid Native Object"],
            [function () { new mx.ProtectedNode().removeProtectedChild(node, true, 3); },
             "js_mirelx_ProtectedNode_removeProtectedChild : wrong number of arguments: 3, was expecting 1"],
            [function () { new mx.ProtectedNode().removeProtectedChild(undefined); },
             "js_mirelx_ProtectedNode_removeProtectedChild : Error processing arguments"],
            [function () { new mx.ParallaxNode().addChild(node); },
             "js_mirelx_ParallaxNode_addChild : wrong number of arguments: 1, was expecting 4"],
            [function () { new mx.ParallaxNode().addChild(node, 0, {x: 1}, {x: 0, y: 0}); },
             "js_mirelx_ParallaxNode_addChild : Error processing arguments"],
        ];
        for (var i = 0; i < table.length; i++) {
            assertEq(messageOf(table[i][0]), table[i][1], "row " + i);
        }
    },

    "hand-written natives have their lengths and flags": function () {
        var rows = [
            [mx.Node.prototype, "schedule", 1], [mx.Node.prototype, "scheduleOnce", 1],
            [mx.Node.prototype, "scheduleUpdate", 0], [mx.Node.prototype, "setPosition", 1],
            [mx.Node.prototype, "convertToWorldSpaceAR", 0], [mx.Node.prototype, "onEnter", 0],
            [mx.Scheduler.prototype, "schedule", 2], [mx.Scheduler.prototype, "unschedule", 2],
            [mx.Scheduler.prototype, "unscheduleAllCallbacks", 1], [mx.Scheduler.prototype, "pauseAllTargets", 0],
            [mx.Scheduler.prototype, "isScheduled", 2], [mx.Layer.prototype, "init", 0], [mx.Scene.prototype, "init", 0],
        ];
        for (var i = 0; i < rows.length; i++) {
            var desc = Object.getOwnPropertyDescriptor(rows[i][0], rows[i][1]);
            assert(desc, rows[i][1] + " is defined");
            assertEq(desc.value.length, rows[i][2], rows[i][1] + " length");
            assertEq(desc.enumerable, true, rows[i][1] + " enumerable");
            assertEq(desc.configurable, false, rows[i][1] + " permanent");
        }
        assertEq(mx.Scheduler.prototype.unscheduleCallbackForTarget.length, 2, "the second name of unschedule");
        assert(new mx.LayerColor().init !== mx.Layer.prototype.init, "a colour layer keeps its own init");
    },

    "node geometry setters take both forms": function () {
        var node = new mx.Node();
        node.setPosition({x: 1, y: 2});
        assertEq(node.getPositionY(), 2);
        node.setPosition(3, 4);
        assertEq(node.getPositionX(), 3);
        node.setContentSize(10, 20);
        assertEq(node.getContentSize().height, 20);
        node.setAnchorPoint({x: 0.5, y: 0.25});
        assertEq(node.getAnchorPoint().y, 0.25);
        var world = node.convertToWorldSpace();
        assertEq(world.x, 3 - 5);
        node.setAdditionalTransform({a: 1, b: 0, c: 0, d: 1, tx: 5, ty: 0});
        assertEq(node.convertToWorldSpace().x, 3 - 5 + 5);
        node.setAdditionalTransform([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]);
        assertEq(node.convertToWorldSpace().x, -2);
    },

    "director basics": function () {
        assertEq(mx.Director.getInstance(), director, "one script object");
        assert(director.getWinSize() !== director.getWinSize(), "new size objects");
        assertEq(director.getWinSize().width, director.getVisibleSize().width);
        director.setDisplayStats(0);
        assertEq(director.isDisplayStats(), false);
        director.setDisplayStats("yes");
        assertEq(director.isDisplayStats(), true);
        assertEq(director.getNotificationNode(), null);
        assertEq(director.getOpenGLView(), null, "no view in the test driver");
        var p = director.convertToGL({x: 1, y: 2});
        assertEq(director.convertToUI(p).y, 2);
        director.pushMatrix(0);
        director.loadMatrix(0, [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 0, 0, 1]);
        assertEq(director.getMatrix(0)[12], 7);
        director.popMatrix(0);
        assertEq(director.getMatrix(0)[12], 0);
    },

    "scheduler objects": function () {
        var own = new mx.Scheduler();
        assert(own !== scheduler, "a new scheduler");
        own.setTimeScale("0.5");
        assertEq(own.getTimeScale(), 0.5);
        assertEq(own.performFunctionInMirelThread(5), undefined, "a number is ignored");
        assertEq(scheduler.isTargetPaused({}), false);
        assertEq(scheduler.isScheduled(function () {}, {}), false);
        scheduler.resumeTargets([1, "two", {}]);
        var manager = director.getActionManager();
        assertEq(manager.getActionByTag(5, new mx.Node()), null);
        assertEq(manager.pauseAllRunningActions().length, 0);
        assertThrows(function () { manager.resumeTargets({}); }, "js_mirelx_ActionManager_resumeTargets : Error processing arguments");
    },

    "layers from script": function () {
        var layer = mx.LayerColor.create(color(255, 0, 0, 255), "40", "30");
        assertEq(layer.getContentSize().width, 40);
        assertEq(layer.getBlendFunc().src, 0x302);
        var gradient = mx.LayerGradient.create(color(255, 0, 0, 255), color(0, 0, 255, 255));
        gradient.setStartOpacity(256);
        assertEq(gradient.getStartOpacity(), 0);
        assertEq(gradient.getVector().y, -1);
        var multiplex = new mx.LayerMultiplex();
        var first = new mx.Layer();
        assertEq(multiplex.initWithArray([first, new mx.Layer()]), true);
        assertEq(first.getParent(), multiplex);
        multiplex.switchTo(1);
        assertEq(first.getParent(), null);
        var protectedNode = mx.ProtectedNode.create();
        assert(protectedNode !== mx.ProtectedNode.create(), "fresh objects");
        var child = new mx.Node();
        protectedNode.addProtectedChild(child, 5, 7);
        assertEq(protectedNode.getProtectedChildByTag(7), child);
        assertEq(protectedNode.getProtectedChildByTag(8), null);
        protectedNode.removeProtectedChildByTag("7");
        assertEq(child.getParent(), null);
        var parallax = mx.ParallaxNode.create();
        var far = new mx.Node();
        parallax.addChild(far, 0, {x: 0.5, y: 0}, {x: 10, y: 0});
        assertEq(far.getPositionX(), 10);
        assertEq(mx.Scene.create().getContentSize().width, director.getWinSize().width);
    },
};
