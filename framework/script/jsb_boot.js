// Runs after the host installed its natives, before main.js.

var mx = mx || {};

// The native console.log prints only its first argument, so join them first.
mx.log = function () {
    console.log(Array.prototype.join.call(arguments, " "));
};

mx.assert = function (cond, msg) {
    if (!cond) {
        throw new Error(msg === undefined ? "Assertion failed" : String(msg));
    }
};

var sys = sys || {};

(function () {
    // A host built without one of these natives must still boot.
    function ask(name) {
        var fn = globalThis[name];
        if (typeof fn !== "function") {
            return "unknown";
        }
        try {
            return fn();
        } catch (e) {
            return "unknown";
        }
    }
    sys.os = ask("__getOS");
    sys.platform = ask("__getPlatform");
})();
