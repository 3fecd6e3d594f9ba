// Hand-written core natives that stand beside the list-bound ones: the no-op
// retain/release and the property-list parser's text rule.

function flags(obj, name) {
    var d = Object.getOwnPropertyDescriptor(obj, name);
    if (!d) return "missing";
    return (d.enumerable ? "e" : "-") + (d.writable ? "w" : "-") + (d.configurable ? "c" : "-") + d.value.length;
}

var cases = {
    "retain and release are no-ops on the core prototypes that list them": function () {
        var director = mx.Director.getInstance();
        [
            [mx.Node.prototype, new mx.Node()],
            [mx.GLProgram.prototype, null],
            [mx.Scheduler.prototype, director.getScheduler()],
            [mx.ActionManager.prototype, director.getActionManager()],
        ].forEach(function (row) {
            var proto = row[0], instance = row[1];
            assertEq(flags(proto, "retain") + " " + flags(proto, "release"), "ew-0 ew-0", proto._className);
            if (instance) {
                assertEq(instance.retain(), undefined, proto._className + ".retain");
                assertEq(instance.release(), undefined, proto._className + ".release");
                assertEq(__isObjectValid(instance), true, proto._className + " keeps its engine object");
            }
        });
        var child = new mx.Node(), parent = new mx.Node();
        child.retain();
        parent.addChild(child);
        child.release();
        child.release();
        parent.removeChild(child);
        assertEq(__isObjectValid(child), true, "the script object still holds its node");
    },
    "a line break inside property-list text reads as a space": function () {
        var parser = mx.PlistParser.getInstance();
        var v = parser.parse("<plist><dict><key>two\nlines</key><string>first\nsecond\n</string></dict></plist>");
        assertEq(JSON.stringify(v), '{"two lines":"first second "}');
        v = parser.parse("<plist><array><string>a\n\nb</string></array></plist>");
        assertEq(v[0], "a  b", "each line feed becomes one space");
    },
};
