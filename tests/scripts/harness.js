// Runs the cases of a test file: one line per failure and a closing
// "N passed, N failed" line, then ends the world.

function assert(cond, what) {
    if (!cond) throw new Error("assertion failed: " + (what || ""));
}

function assertEq(actual, expected, what) {
    if (actual !== expected && !(actual !== actual && expected !== expected)) {
        throw new Error((what ? what + ": " : "") + "expected " + JSON.stringify(expected) +
                        " but got " + JSON.stringify(actual));
    }
}

// Calls fn and checks that it throws an error whose message contains text.
function assertThrows(fn, text, what) {
    var threw = false, message = "";
    try { fn(); } catch (e) { threw = true; message = String(e && e.message !== undefined ? e.message : e); }
    if (!threw) throw new Error((what ? what + ": " : "") + "expected an error containing " + JSON.stringify(text));
    if (text !== undefined && message.indexOf(text) < 0) {
        throw new Error((what ? what + ": " : "") + "expected an error containing " + JSON.stringify(text) +
                        " but got " + JSON.stringify(message));
    }
}

// Two ways to make the collector run: forced, and by itself under enough
// short-lived and middle-aged garbage.
var collections = {
    "forceGC": function () { forceGC(); },
    "allocation": function () {
        var keep = [];
        for (var round = 0; round < 40; round++) {
            keep = [];
            for (var i = 0; i < 40000; i++) keep.push({i: i, s: "v" + i, a: [i]});
        }
        return keep.length;
    }
};

function __runCases(cases, keepOpen) {
    var passed = 0, failed = 0;
    for (var name in cases) {
        try {
            cases[name]();
            passed++;
        } catch (e) {
            failed++;
            console.log("FAIL " + name + ": " + (e && e.stack ? e.message + " @ " + e.stack.split("\n")[0] : String(e)));
        }
    }
    console.log(passed + " passed, " + failed + " failed");
    if (!keepOpen) close();
}
