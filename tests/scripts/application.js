// Run by mxhost: mx.Application over the host's own application.
// The messages of misuse, what the application tells, and destroyInstance,
// which lets go of the script object but never of the running application.

var App = mx.Application;
function prefix(name) { return "js_mirelx_Application_" + name; }

var cases = {
    "messages": function () {
        var app = App.getInstance();
        [["getInstance(1)", function () { App.getInstance(1); }, prefix("getInstance") + " : wrong number of arguments"],
         ["destroyInstance(1)", function () { App.destroyInstance(1); },
          prefix("destroyInstance") + " : wrong number of arguments"],
         ["openURL()", function () { app.openURL(); },
          prefix("openURL") + " : wrong number of arguments: 0, was expecting 1"],
         ["openURL({})", function () { app.openURL({}); }, prefix("openURL") + " : Error processing arguments"],
         ["getVersion(1)", function () { app.getVersion(1); },
          prefix("getVersion") + " : wrong number of arguments: 1, was expecting 0"],
         ["getVersion of a plain object", function () { App.prototype.getVersion.call({}); },
          prefix("getVersion") + " : Invalid Native Object"]
        ].forEach(function (r) { assertThrows(r[1], r[2], r[0]); });
        assertThrows(function () { new App(); }, undefined, "mx.Application cannot be constructed");
    },
    "what the application tells": function () {
        var app = App.getInstance();
        assert(app instanceof App, "an mx.Application");
        assertEq(App.getInstance(), app);
        assertEq(app.getCurrentLanguage(), 0);
        assertEq(app.getTargetPlatform(), 1, "Linux");
        assertEq(typeof app.getVersion(), "string");
        // Refused before any opener starts: nothing is spawned by the test.
        ["", "-h", "--version"].forEach(function (url) { assertEq(app.openURL(url), false, JSON.stringify(url)); });
    },
    "destroyInstance lets go of the script object only": function () {
        var old = App.getInstance();
        assertEq(App.destroyInstance(), undefined);
        assertThrows(function () { old.getVersion(); }, "Invalid Native Object", "the old object");
        var fresh = App.getInstance();
        assert(fresh !== old, "a new object");
        assertEq(fresh.getTargetPlatform(), 1, "the application still runs");
        App.destroyInstance();
        forceGC();
        assertEq(App.getInstance().getCurrentLanguage(), 0);
    }
};
