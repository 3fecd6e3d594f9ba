var cases = {
    "only the standard library exists during jsb_prepare.js": function () {
        ["require", "log", "__jsc__", "mx", "console", "close"].forEach(function (name) {
            assertEq(__prepareSaw[name], "undefined", name);
        });
        assertEq(__prepareSaw.Math, "object", "Math");
    },
    "default globals exist once registration ran": function () {
        ["require", "log", "executeScript", "forceGC", "__getPlatform", "__getOS", "__getVersion",
         "__restartVM", "__cleanScript", "__isObjectValid", "close", "garbageCollect"].forEach(function (name) {
            assertEq(typeof globalThis[name], "function", name);
        });
        assertEq(typeof console.log, "function", "console.log");
        assertEq(__ENABLE_GC_FOR_NATIVE_OBJECTS__, true, "gc switch");
        ["garbageCollect", "dumpRoot", "executeScript"].forEach(function (name) {
            assertEq(typeof __jsc__[name], "function", "__jsc__." + name);
        });
    },
    "an mx made by the prepare script is kept, __jsc__ is always fresh": function () {
        assertEq(mx.fromPrepare, true, "own mx kept");
        assertEq(__jsc__.stale, undefined, "__jsc__ replaced");
    },
    "jsb_boot.js ran before main.js": function () {
        assertEq(typeof mx.log, "function", "mx.log from the boot script");
    }
};
