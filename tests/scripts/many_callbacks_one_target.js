// Hundreds of callbacks filed under one target (a manager node scheduling
// every bullet's callback, keyed timers of one object): each is found,
// changed and taken away by its own function or key, whatever the order,
// and the others keep running; the target's references to the functions
// follow.

var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
var root = new mx.Node();
root.onEnter();

function step(n) {
    for (var i = 0; i < n; i++) scheduler.update(0.5);
}

var N = 300;

var cases = {
    "node callbacks: taken away one by one and scheduled again": function () {
        var node = new mx.Node();
        root.addChild(node);
        var runs = [], fns = [];
        for (var i = 0; i < N; i++) {
            runs.push(0);
            fns.push((function (k) { return function () { runs[k]++; }; })(i));
            node.schedule(fns[i], 1);
        }
        assertEq(node.__nativeRefs.length, N, "one reference a function");
        // Every third goes, from the end; every fifth is scheduled again at twice the rate.
        for (i = N - 1; i >= 0; i--) {
            if (i % 3 === 0) node.unschedule(fns[i]);
            if (i % 5 === 0) node.schedule(fns[i], 0.5);
        }
        step(4);
        var wrong = [];
        for (i = 0; i < N; i++) {
            var expected = i % 5 === 0 ? 4 : i % 3 === 0 ? 0 : 2;
            if (runs[i] !== expected) wrong.push(i + ": " + runs[i] + " not " + expected);
        }
        assertEq(wrong.join("; "), "");
        var kept = 0;
        for (i = 0; i < N; i++) if (i % 3 !== 0 || i % 5 === 0) kept++;
        director.mainLoop();  // the frame's end lets go of the wrappers taken away
        assertEq(node.__nativeRefs.length, kept, "references of the functions still scheduled");
        forceGC();
        var before = runs[1];
        step(2);
        assertEq(runs[1], before + 1, "still running after a collection");
        node.unscheduleAllCallbacks();
        before = runs[1];
        step(2);
        assertEq(runs[1], before, "all gone");
        root.removeAllChildren();
    },

    "scheduleOnce callbacks filed under one node run once each": function () {
        var node = new mx.Node();
        root.addChild(node);
        var order = [];
        for (var i = 0; i < N; i++) node.scheduleOnce((function (k) { return function () { order.push(k); }; })(i), 1);
        step(3);
        assertEq(order.length, N);
        root.removeAllChildren();
    },

    "keyed and target callbacks of one object": function () {
        var target = {}, runs = {}, fns = [];
        for (var i = 0; i < N; i++) {
            runs["k" + i] = 0;
            scheduler.schedule((function (k) { return function () { runs[k]++; }; })("k" + i), target, 1, 100, 0, false,
                               "k" + i);
            fns.push(function () { runs.t = (runs.t || 0) + 1; });
            scheduler.scheduleCallbackForTarget(target, fns[i], 1);
        }
        for (i = 0; i < N; i += 2) {
            scheduler.unschedule("k" + i, target);
            scheduler.unscheduleCallbackForTarget(target, fns[i]);
        }
        assertEq(scheduler.isScheduled(fns[1], target), true);
        assertEq(scheduler.isScheduled(fns[0], target), false);
        step(2);
        var wrong = [];
        for (i = 0; i < N; i++) {
            if (runs["k" + i] !== (i % 2 ? 1 : 0)) wrong.push(i + ": " + runs["k" + i]);
        }
        assertEq(wrong.join("; "), "");
        assertEq(runs.t, N / 2, "the target's callbacks left");
        scheduler.unscheduleAllForTarget(target);
        for (i = 1; i < N; i += 2) scheduler.unschedule("k" + i, target);
        step(2);
        assertEq(runs.t, N / 2, "none left");
    },
};
