// The gl object and mx.GLNode without a window: the functions, their
// lengths and flags, the count and conversion failures, and natives that
// fail cleanly when there is no GL context.

var cases = {
    "gl holds 127 read-only, permanent, enumerable functions and no constants": function () {
        var names = Object.getOwnPropertyNames(gl);
        assertEq(names.length, 127, "functions");
        assertEq(names.filter(function (n) { return n[0] === "_"; }).length, 36, "names with a leading underscore");
        names.forEach(function (n) {
            var d = Object.getOwnPropertyDescriptor(gl, n);
            assert(typeof d.value === "function" && d.enumerable && !d.writable && !d.configurable, n);
        });
        assertEq(gl.TEXTURE_2D, undefined, "no constants");
        assertEq(names[0] + " " + names[126], "getSupportedExtensions viewport", "the order");
        var lengths = {bufferData: 4, bufferSubData: 4, uniformMatrix4fv: 4, _createBuffer: 2, _deleteTexture: 2,
                       _getActiveAttrib: 7, _getUniform: 3, getTexParameter: 3, _texImage2D: 9,
                       compressedTexSubImage2D: 9, vertexAttribPointer: 6, finish: 0, getSupportedExtensions: 0};
        for (var n in lengths) assertEq(gl[n].length, lengths[n], n + ".length");
        var d = Object.getOwnPropertyDescriptor(globalThis, "gl");
        assert(d.writable && d.enumerable && d.configurable, "gl is an ordinary property");
    },
    "a wrong count fails before any argument is looked at": function () {
        var touched = false;
        var spy = {valueOf: function () { touched = true; return 1; }};
        var table = [
            [function () { gl.blendFunc(1, 2, 3); }, "Invalid number of arguments"],
            [function () { gl.blendFunc(spy); }, "Invalid number of arguments"],
            [function () { gl.bufferData(1, new Float32Array(1), 2, 3); }, "Invalid number of arguments"],
            [function () { gl.uniformMatrix4fv(0, false, new Float32Array(16), 1); }, "Invalid number of arguments"],
            [function () { gl._createBuffer(1); }, "Invalid number of arguments"],
            [function () { gl._deleteTexture(1, 2); }, "Invalid number of arguments"],
            [function () { gl._getActiveAttrib(1, 2, 3, 4, 5, 6, 7); }, "Invalid number of arguments"],
            [function () { gl._createProgram(1); }, "Invalid number of arguments"],
            [function () { gl.getSupportedExtensions(1); }, "Invalid number of arguments"],
            [function () { gl._shaderSource(1); }, "Invalid number of arguments"],
            [function () { gl.getTexParameter(1); }, "JSB_glGetTexParameterfv: Invalid number of arguments"],
            [function () { gl._getUniform(1); }, "JSB_glGetUniformfv: Invalid number of arguments"]
        ];
        table.forEach(function (row, i) { assertEq(messageOf(row[0]), row[1], "row " + i); });
        assertEq(touched, false, "no conversion ran");
    },
    "every conversion runs, then one failure": function () {
        var order = [];
        var arg = function (name, value) { return {valueOf: function () { order.push(name); return value; }}; };
        assertEq(messageOf(function () { gl.blendColor(NaN, arg("g", 1), arg("b", 1), arg("a", 1)); }),
                 "Error processing arguments");
        assertEq(order.join(""), "gba", "the later conversions ran");
        var table = [
            [function () { gl.blendFunc(NaN, 1); }, "Error processing arguments"],
            [function () { gl.clearColor(0, 0, 0, undefined); }, "Error processing arguments"],
            [function () { gl.uniform4fv(0, 1, new Float64Array(4)); }, "TypedArray type different than expected type"],
            [function () { gl.uniform2iv(0, 1, new Uint32Array(2)); }, "TypedArray type different than expected type"],
            [function () { gl.uniform1fv(0, 1, 5); }, "Object shall be a TypedArray or Sequence"],
            [function () { gl.drawElements(4, 3, 0x1403, 5); }, "Not an ArrayBufferView object"],
            [function () { gl.bufferData(0x8892, null, 0x88E4); }, "Error converting value to object"],
            [function () { gl._texImage2D(0, 0, 0, 1, 1, 0, 0, 0, 7); }, "Not an ArrayBufferView object"],
            [function () { gl.blendFunc({valueOf: function () { throw new Error("thrown by valueOf"); }}, 1); }, "thrown by valueOf"],
            [function () { gl.getTexParameter(NaN, 1); }, "JSB_glGetTexParameterfv: Error processing arguments"],
            [function () { gl._getUniform(1, NaN); }, "JSB_glGetUniformfv: Error processing arguments"],
            [function () { gl._deleteBuffer(NaN); }, "Error processing arguments"]
        ];
        table.forEach(function (row, i) { assertEq(messageOf(row[0]), row[1], "row " + i); });
    },
    "without a GL context well-formed calls fail cleanly": function () {
        var none = "No current GL context";
        var table = [
            function () { gl.blendFunc(1, 0); },
            function () { gl.getError(); },
            function () { gl._createBuffer(); },
            function () { gl._createProgram(); },
            function () { gl.getSupportedExtensions(); },
            function () { gl.readPixels(0, 0, 1000, 1000, 0x1908, 0x1401, new Uint8Array(1)); },
            function () { gl.drawElements(4, 300, 0x1403, new Uint16Array(1)); },
            function () { gl.uniformMatrix4fv(0, false, [1, 2, 3]); },
            function () { gl.vertexAttribPointer(0, 2, 0x1406, false, 0, 64); },
            function () { gl._getActiveUniform(1, 0); },
            function () { gl._getShaderSource(1); },
            function () { gl.getTexParameter(0x0DE1, 0x2801); },
            function () { gl._shaderSource(1, "void main() {}"); }
        ];
        table.forEach(function (fn, i) { assertEq(messageOf(fn), none, "row " + i); });
    },
    "mx.GLNode is made by new, create and ctor": function () {
        var node = new mx.GLNode();
        assert(node instanceof mx.GLNode && node instanceof mx.Node, "a node");
        assertEq(messageOf(function () { new mx.GLNode(1); }), "wrong number of arguments: 1, was expecting 0");
        var made = mx.GLNode.create(1, 2);
        assert(made instanceof mx.GLNode, "create ignores its arguments");
        var ctorCalls = 0;
        mx.GLNode.prototype._ctor = function () { ctorCalls++; };
        try {
            mx.GLNode.create();
            assertEq(ctorCalls, 0, "create runs no _ctor");
            new mx.GLNode();
            assertEq(ctorCalls, 1, "the constructor runs _ctor");
        } finally {
            delete mx.GLNode.prototype._ctor;
        }
        assertEq(Object.prototype.hasOwnProperty.call(mx.GLNode.prototype, "_className"), false, "no own _className");
        assertEq(node._className, new mx.Node()._className, "mx.Node's _className");
        assertEq(typeof mx.GLNode.extend, "function", "extend");
    },
    "a subclass keeps its engine node and fields through collections": function () {
        var Sub = mx.GLNode.extend({
            ctor: function (tag) { this._super(); this.tag = tag; },
            draw: function () {}
        });
        var nodes = [];
        for (var i = 0; i < 20; i++) {
            var n = new Sub(i);
            n.setPosition(i, 2 * i);
            nodes.push(n);
        }
        for (var k in collections) collections[k]();
        nodes.forEach(function (n, i) {
            assert(n instanceof mx.GLNode, "still a GLNode");
            assertEq(n.tag, i, "field");
            assertEq(n.getPosition().y, 2 * i, "engine node");
        });
    }
};
