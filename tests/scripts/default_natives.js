var cases = {
    "argument counts are checked with their own messages": function () {
        var table = [
            [function () { __getOS(1); }, "Invalid number of arguments in __getOS"],
            [function () { __getPlatform(1); }, "Invalid number of arguments in __getPlatform"],
            [function () { __getVersion(1); }, "Invalid number of arguments in __getVersion"],
            [function () { __isObjectValid(); }, "Invalid number of arguments: 0. Expecting: 1"],
            [function () { __isObjectValid(1, 2); }, "Invalid number of arguments: 2. Expecting: 1"],
            [function () { __cleanScript(); }, "Invalid number of arguments in JSB_cleanScript"],
            [function () { __cleanScript("a.js", "b.js"); }, "Invalid number of arguments in JSB_cleanScript"],
            [function () { __cleanScript(5); }, "Error js file in clean script"],
            [function () { __restartVM(1); }, "Invalid number of arguments in executeScript"],
            [function () { require("lib/value.js", "debugger"); }, "Invalid global object: debugger"],
            [function () { console.log(); }, "js_console_log : wrong number of arguments"]
        ];
        table.forEach(function (row) { assertThrows(row[0], row[1]); });
    },
    "platform queries answer": function () {
        assertEq(__getOS(), "Linux", "os");
        assertEq(typeof __getPlatform(), "number", "platform");
        assert(/^mirel2d /.test(__getVersion()), "version " + __getVersion());
    },
    "log prints nothing and returns undefined; console.log prints its first argument only": function () {
        assertEq(log("never shown", 1, {}), undefined, "log");
        assertEq(console.log("first only", "second never"), undefined, "console.log");
        assertEq(console.log({}), undefined, "console.log of an object still succeeds");
    },
    "__isObjectValid is false for anything without a native": function () {
        [{}, 5, "text", null, undefined, function () {}].forEach(function (v) {
            assertEq(__isObjectValid(v), false, String(v));
        });
    },
    "require is writable, executeScript and close are not": function () {
        var saved = require;
        require = 1;
        assertEq(require, 1, "require overwritten");
        require = saved;
        executeScript = 2;
        assertEq(typeof executeScript, "function", "executeScript kept");
        assertEq(Object.getOwnPropertyDescriptor(globalThis, "executeScript").enumerable, false, "not enumerable");
        assertEq(Object.getOwnPropertyDescriptor(globalThis, "__restartVM").enumerable, true, "__restartVM enumerable");
    },
    "require returns the completion value and runs nothing without a path": function () {
        assertEq(require("lib/value.js"), "completion value of value.js", "value");
        assertEq(__jsc__.executeScript("lib/value.js"), "completion value of value.js", "__jsc__ form");
        assertEq(require(), undefined, "no path");
        assertEq(require(5), 5, "a number names the file 5");
    },
    "errors of a required file reach the caller": function () {
        assertThrows(function () { require("lib/throws.js"); }, "thrown by lib");
        assertEq(beforeThrow, true, "the file ran up to the throw");
        var caught = null;
        try { require("lib/bad_syntax.js"); } catch (e) { caught = e; }
        assert(caught instanceof SyntaxError, "syntax error surfaces as SyntaxError: " + caught);
        assertThrows(function () { require("lib/missing.js"); }, "missing.js");
    },
    "garbage collection natives run": function () {
        forceGC();
        garbageCollect();
        __jsc__.garbageCollect();
    }
};
