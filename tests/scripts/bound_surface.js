// What scripts see of the bound classes and namespaces, against the record in
// bound_surface/surface.txt: the name, length and attributes (E enumerable,
// W writable, C configurable) of every native function and accessor on each
// namespace, each native class and each prototype (what the framework's
// scripts add is theirs, not the binding's). The tables are written
// as lists whose lengths come from the engine's signatures, so a changed
// signature or row shows here as a changed length.
// To record a deliberate change: tests/scripts/record_surface.sh <host-exe>.

var NAMESPACES = ["mx", "mxui", "mxt", "sp", "dragonBones", "cp", "gl", "jsb", "sys"];

function isNative(fn) {
    return typeof fn === "function" && /\[native code\]/.test(Function.prototype.toString.call(fn));
}

// The line of a native function or accessor, or null for anything else.
function describe(owner, name) {
    var d = Object.getOwnPropertyDescriptor(owner, name);
    var flags = (d.enumerable ? "E" : "") + (d.writable ? "W" : "") + (d.configurable ? "C" : "");
    if (!("value" in d)) {
        if (!isNative(d.get) && !isNative(d.set)) return null;
        return name + " accessor " + (d.get ? "get" : "") + (d.set ? "set" : "") + " " + flags;
    }
    if (!isNative(d.value)) return null;
    return name + " function " + d.value.length + " " + flags;
}

function surface() {
    var lines = [];
    function own(path, obj) {
        Object.getOwnPropertyNames(obj).forEach(function (name) {
            var line = describe(obj, name);
            if (line) lines.push(path + " " + line);
        });
    }
    NAMESPACES.forEach(function (ns) {
        var space = globalThis[ns];
        if (!space) return;
        own(ns, space);
        Object.getOwnPropertyNames(space).forEach(function (name) {
            var d = Object.getOwnPropertyDescriptor(space, name);
            var cls = d.value;
            if (!isNative(cls) || !cls.prototype) return;
            own(ns + "." + name, cls);
            own(ns + "." + name + "#", cls.prototype);
        });
    });
    return lines.sort();
}

var cases = {
    "every bound name, length and attribute is as recorded": function () {
        var actual = surface();
        var files = mx.FileUtils.getInstance();
        var recorded = files.isFileExist("surface.txt") ? files.getStringFromFile("surface.txt").split("\n") : [];
        recorded = recorded.filter(function (l) { return l.length > 0; });
        if (!recorded.length) {
            actual.forEach(function (l) { console.log("surface> " + l); });
            throw new Error("no recorded surface: the lines above are this build's");
        }
        var want = new Set(recorded), got = new Set(actual), diffs = [];
        recorded.forEach(function (l) { if (!got.has(l)) diffs.push("- " + l); });
        actual.forEach(function (l) { if (!want.has(l)) diffs.push("+ " + l); });
        if (diffs.length) throw new Error(diffs.length + " lines differ from the record:\n" + diffs.slice(0, 40).join("\n"));
    },
};
