// Natives of the engine services: properties trees, materials and render
// states, configuration, device, the task pool, the XML parser's init and
// component containers; their messages and what they give back headless.

function countMessage(cls, name, given, expected) {
    return "js_mirelx_" + cls + "_" + name + " : wrong number of arguments: " + given + ", was expecting " + expected;
}
function plainCount(cls, name) { return "js_mirelx_" + cls + "_" + name + " : wrong number of arguments"; }
function argsMessage(cls, name) { return "js_mirelx_" + cls + "_" + name + " : Error processing arguments"; }

var props = mx.Properties.createNonRefCounted("game.material");
var withNative = mx.Properties.createNonRefCounted("game.material#box");

var cases = {
    "the specified messages": function () {
        var box = props.getNamespace("box");
        [[function () { box.getBool("flag", 1, 2); }, countMessage("Properties", "getBool", 3, 1)],
         [function () { box.getBool({}); }, argsMessage("Properties", "getBool")],
         [function () { box.getNamespace("a", 1, 2, 3); }, plainCount("Properties", "getNamespace")],
         [function () { box.getVec3("u_color", 5); }, argsMessage("Properties", "getVec3")],
         [function () { box.getVec3("u_color", {}); }, "Invalid Native Object"],
         [function () { box.getVec2("scale", [{x: 1}]); }, argsMessage("Properties", "getVec2")],
         [function () { mx.Properties.parseColor("#ff0000ff", undefined); }, plainCount("Properties", "parseColor")],
         [function () { box.getColor("hex", {}); }, "Invalid Native Object"],
         [function () { box.getPath("hex", null); }, argsMessage("Properties", "getPath")],
         [function () { box.getPath("hex"); }, countMessage("Properties", "getPath", 1, 2)],
         [function () { mx.Properties.createNonRefCounted(); }, plainCount("Properties", "createNonRefCounted")],
         [function () { mx.Material.createWithFilename({}); }, argsMessage("Material", "createWithFilename")],
         [function () { mx.Material.createWithFilename(); }, plainCount("Material", "createWithFilename")],
         [function () { mx.Material.createWithProperties({}); }, "Invalid Native Object"],
         [function () { mx.RenderState.initialize(1); }, plainCount("RenderState", "initialize")],
         [function () { mx.Configuration.getInstance(1); }, plainCount("Configuration", "getInstance")],
         [function () { mx.Configuration.getInstance().getValue("a", 1, 2); }, countMessage("Configuration", "getValue", 3, 1)],
         [function () { mx.Configuration.getInstance().getValue({}); }, argsMessage("Configuration", "getValue")],
         [function () { mx.Configuration.getInstance().setValue({}, 1); }, argsMessage("Configuration", "setValue")],
         [function () { mx.Configuration.getInstance().dumpInfo(1); }, countMessage("Configuration", "getInfo", 1, 0)],
         [function () { mx.Device.vibrate(undefined); }, argsMessage("Device", "vibrate")],
         [function () { mx.Device.vibrate(1, 2); }, plainCount("Device", "vibrate")],
         [function () { new mx.Device(); }, "Constructor for the requested class is not available, please refer to the API reference."],
         [function () { mx.AsyncTaskPool.getInstance(1); }, plainCount("AsyncTaskPool", "getInstance")],
         [function () { mx.ComponentContainer.prototype.remove.call({}); }, "js_mirelx_ComponentContainer_remove : Invalid Native Object"],
         [function () { mx.Pass.create({}); }, "Invalid Native Object"]
        ].forEach(function (c, i) {
            var m = messageOf(c[0]);
            assert(m.indexOf(c[1]) >= 0, "case " + i + ": " + m + " should hold " + c[1]);
        });
        ["Configuration", "AsyncTaskPool", "ComponentContainer", "PlistParser", "Properties", "Material", "Pass", "RenderState"]
            .forEach(function (name) { assert(messageOf(function () { new mx[name](); }) !== "(no error)", name); });
    },
    "properties trees: namespaces, inheritance, typed values": function () {
        var box = props.getNamespace("box");
        assertEq(box.getNamespace(), "material");
        assertEq(box.getId(), "box");
        assertEq(box.getString("u_color", null), "1, 0, 0, 1", "a variable of the base");
        assertEq(box.getString("missing", null), "", "null default is the empty text");
        assertEq(box.getVariable("tint", ""), "1, 0, 0, 1");
        assertEq(box.getInt("count"), 42);
        assertEq(box.getLong("count"), 42);
        assertEq(box.getFloat("scale"), 0);
        assertEq(box.getBool("flag"), true);
        assertEq(box.getBool("missing"), false);
        assertEq(box.getBool("missing", "yes"), true);
        assertEq(box.getType("scale"), 3);
        assertEq(box.getType("missing"), 0);
        assertEq(box.exists("count"), true);
        assertEq(box.setString("count", 7), true);
        assertEq(box.getInt("count"), 7);
        box.setVariable("tint", "0, 1, 0, 1");
        assertEq(box.getString("u_color", ""), "0, 1, 0, 1");
        // Out-parameters: only whether the value parsed reaches the script.
        var out = {x: 9, y: 9};
        assertEq(box.getVec2("scale", [out]), true);
        assertEq(out.x, 9, "the script's array is not written");
        assertEq(box.getVec2("flag", []), false);
        assertEq(box.getVec3("scale", null), false);
        assertEq(box.getVec4("u_color", null), true);
        assertEq(box.getMat4("matrix", null), true);
        assertEq(box.getQuaternionFromAxisAngle("axis", null), true);
        assertEq(box.getColor("hex", null), true);
        assertEq(box.getColor("flag", box), false, "an object with a native is only a placeholder");
        assertEq(mx.Properties.parseVec2("1,2", []), true);
        assertEq(mx.Properties.parseVec3("1,2", null), false);
        assertEq(mx.Properties.parseVec4("1,2,3,4", null), true);
        assertEq(mx.Properties.parseAxisAngle("0,1,0,45", null), true);
        assertEq(mx.Properties.parseColor("#ff0000ff", null), true);
        // Iteration and the search flags.
        assertEq(box.getNamespace("child"), box.getNamespace("child"), "one script object per namespace");
        assertEq(box.getNamespace("child").getInt("depth"), 3);
        assertEq(props.getNamespace("child", false, false), null, "not searched below the first level");
        assertEq(box.getNamespace("child", false, false).getId(), "child");
        assertEq(box.getNamespace("inner", true).getId(), "child");
        assertEq(props.getNamespace("p0").getId(), "p0", "depth-first through the tree");
        box.rewind();
        var names = [];
        for (var n = box.getNextProperty(); n !== null; n = box.getNextProperty()) names.push(n);
        assertEq(names.join(","), "u_color,scale,flag,count,hex,axis,matrix");
        var kinds = [];
        for (var ns = box.getNextNamespace(); ns !== null; ns = box.getNextNamespace()) kinds.push(ns.getNamespace());
        assertEq(kinds.join(","), "technique,inner");
        assertEq(withNative.getId(), "box", "a fragment picks a namespace");
        assertEq(mx.Properties.createNonRefCounted("absent.material"), null);
        assertEq(mx.Properties.createNonRefCounted("game.material#nothing"), null);
    },
    "a namespace keeps its tree alive": function () {
        var child = mx.Properties.createNonRefCounted("game.material").getNamespace("child");
        forceGC();
        forceGC();
        assertEq(child.getInt("depth"), 3, "the root was not deleted under the child");
        child = null;
        forceGC();
    },
    "materials and render states headless": function () {
        assertEq(mx.Material.createWithFilename("absent.material"), null);
        assertEq(mx.Material.createWithProperties(null), null);
        assertEq(mx.Material.createWithGLStateProgram(null), null);
        var pass = mx.Pass.create(null);
        assert(pass instanceof mx.Pass && pass instanceof mx.RenderState, "a pass is a render state");
        assertEq(pass.getGLProgramState(), null);
        assertEq(pass.getVertexAttributeBinding(), null);
        assertEq(pass.getTexture(), null);
        assertEq(pass.getTopmost(null), pass);
        assertEq(typeof pass.getHash(), "number");
        assertEq(messageOf(function () { pass.bind([1, 2, 3]); }), plainCount("Pass", "bind"));
        assertEq(messageOf(function () { pass.bind(1, 2, 3); }), plainCount("Pass", "bind"));
        var identity = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];
        assertEq(pass.bind(identity, 0), undefined);
        assertEq(pass.bind(identity), undefined);
        pass.unbind();
        var other = mx.Pass.create(null);
        other.setParent(pass);
        assertEq(other.getTopmost(null), pass);
        other.setParent(null);
        assertEq(other.getTopmost(null), other);
        assertEq(messageOf(function () { other.setParent({}); }), "Invalid Native Object");
        assertEq(pass.clone() instanceof mx.Pass, true);
        mx.RenderState.initialize();
        mx.RenderState.finalize();
    },
    "materials from a properties tree, techniques as render states": function () {
        var material = mx.Material.createWithProperties(props.getNamespace("base"));
        assertEq(material.getName(), "base");
        assertEq(material.getTechniqueCount(), 1);
        assertEq(material.getTechniques().length, 1);
        var technique = material.getTechnique();
        assert(technique instanceof mx.RenderState, "a technique answers as a render state");
        assertEq(technique.getName(), "t0");
        assertEq(material.getTechniqueByName("t0"), technique);
        assertEq(material.getTechniqueByIndex(5), null);
        var pass = mx.Pass.create(technique);
        assertEq(pass.getTopmost(null), material, "pass, technique, material");
        assertEq(pass.getTopmost(material), technique);
    },
    "configuration values": function () {
        var config = mx.Configuration.getInstance();
        assertEq(mx.Configuration.getInstance(), config);
        assertEq(config.getValue("missing"), null);
        assertEq(config.getValue("missing", 5), 5);
        config.setValue("name", "Star Catcher");
        assertEq(config.getValue("name"), "Star Catcher");
        config.setValue("list", [1, 2, 3]);
        var a = config.getValue("list"), b = config.getValue("list");
        assertEq(a.length, 3);
        assert(a !== b, "a new array on every call");
        config.setValue("name", undefined);
        assertEq(config.getValue("name"), null);
        assertEq(config.checkForGLExtension(""), false);
        assertEq(typeof config.dumpInfo(), "string");
        assertEq(config.getMaxSupportDirLightInShader(), 1);
        mx.Configuration.destroyInstance();
        config.setValue("still", 1);
        assertEq(config.getValue("still"), 1, "the script object's reference keeps it alive");
    },
    "device, task pool, xml parser": function () {
        assertEq(typeof mx.Device.getDPI(), "number");
        mx.Device.vibrate("0.25");
        mx.Device.setKeepScreenOn("");
        mx.Device.setAccelerometerEnabled({});
        mx.Device.setAccelerometerInterval(0.1);
        var pool = mx.AsyncTaskPool.getInstance();
        assertEq(mx.AsyncTaskPool.getInstance(), pool);
        pool.stopTasks(0);
        mx.AsyncTaskPool.destroyInstance();
        assertEq(messageOf(function () { pool.stopTasks(0); }), "js_mirelx_AsyncTaskPool_stopTasks : Invalid Native Object");
        assert(mx.AsyncTaskPool.getInstance() !== pool, "a new pool, a new object");
        if (mx.PlistParser.getInstance) {
            var parser = mx.PlistParser.getInstance();
            assertEq(parser.init("UTF-8"), true);
            assertEq(parser.init(null), false, "null is the empty text: no such encoding");
        }
    }
};
