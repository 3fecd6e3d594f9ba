// Run in a window: mx.GLNode subclasses draw with their own shaders through
// gl at their place in the scene, with their transform; gl's data-taking
// functions refuse memory shorter than what GL would touch; queries GL
// rejects give zeros and empty strings.

var GL = {
    TRIANGLES: 4, UNSIGNED_BYTE: 0x1401, UNSIGNED_SHORT: 0x1403, FLOAT: 0x1406, RGB: 0x1907, RGBA: 0x1908,
    ALPHA: 0x1906, ARRAY_BUFFER: 0x8892, ELEMENT_ARRAY_BUFFER: 0x8893, STATIC_DRAW: 0x88E4,
    VERTEX_SHADER: 0x8B31, FRAGMENT_SHADER: 0x8B30, COMPILE_STATUS: 0x8B81, LINK_STATUS: 0x8B82,
    ACTIVE_UNIFORMS: 0x8B86, TEXTURE_2D: 0x0DE1, TEXTURE_MIN_FILTER: 0x2801, LINEAR: 0x2601,
    PACK_ALIGNMENT: 0x0D05, UNPACK_ALIGNMENT: 0x0CF5, COMPRESSED_RGB_S3TC_DXT1: 0x83F0, BLEND: 0x0BE2
};

var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
var cases = {};
var errors = [];
var seen = {triangleDraws: 0, matrix: null, probe: null, corner: null, table: null, queries: null};
var keep = [];

var VS = "attribute vec2 a_pos; uniform mat4 u_p; uniform mat4 u_mv;" +
         "void main() { gl_Position = u_p * u_mv * vec4(a_pos, 0.0, 1.0); }";
var FS = "uniform vec4 u_color; void main() { gl_FragColor = u_color; }";

function compile(type, source) {
    var shader = gl._createShader(type);
    gl._shaderSource(shader, source);
    gl._compileShader(shader);
    return shader;
}

var Triangle = mx.GLNode.extend({
    ctor: function () {
        this._super();
        this.program = 0;
    },
    setUp: function () {
        this.vs = compile(GL.VERTEX_SHADER, VS);
        this.fs = compile(GL.FRAGMENT_SHADER, FS);
        this.program = gl._createProgram();
        gl._attachShader(this.program, this.vs);
        gl._attachShader(this.program, this.fs);
        gl._linkProgram(this.program);
        this.buffer = gl._createBuffer();
        gl._bindBuffer(GL.ARRAY_BUFFER, this.buffer);
        gl.bufferData(GL.ARRAY_BUFFER, new Float32Array([-80, -80, 80, -80, 0, 100]), GL.STATIC_DRAW);
        gl._bindBuffer(GL.ARRAY_BUFFER, 0);
    },
    draw: function () {
        if (!this.program) this.setUp();
        var p = this.program;
        seen.triangleDraws++;
        seen.matrix = director.getMatrix(0);
        gl._useProgram(p);
        gl.uniformMatrix4fv(gl._getUniformLocation(p, "u_p"), false, director.getMatrix(1));
        gl.uniformMatrix4fv(gl._getUniformLocation(p, "u_mv"), false, director.getMatrix(0));
        gl.uniform4f(gl._getUniformLocation(p, "u_color"), 0, 1, 0, 1);
        var position = gl._getAttribLocation(p, "a_pos");
        gl._bindBuffer(GL.ARRAY_BUFFER, this.buffer);
        gl.enableVertexAttribArray(position);
        gl.vertexAttribPointer(position, 2, GL.FLOAT, false, 0, 0);
        gl.drawArrays(GL.TRIANGLES, 0, 3);
        gl.disableVertexAttribArray(position);
        gl._bindBuffer(GL.ARRAY_BUFFER, 0);
    }
});

// Drawn after the triangle: reads it back, and runs the tables once.
var Probe = mx.GLNode.extend({
    draw: function () {
        var frame = director.getOpenGLView().getFrameSize();
        var centre = new Uint8Array(4), corner = new Uint8Array(4);
        gl.readPixels(Math.floor(frame.width / 2), Math.floor(frame.height / 2), 1, 1, GL.RGBA, GL.UNSIGNED_BYTE, centre);
        gl.readPixels(2, 2, 1, 1, GL.RGBA, GL.UNSIGNED_BYTE, corner);
        seen.probe = Array.prototype.slice.call(centre);
        seen.corner = Array.prototype.slice.call(corner);
        if (!seen.table && triangle.program) {
            seen.table = shortDataTable(triangle.program);
            seen.queries = queries(triangle);
        }
    }
});

var Thrower = mx.GLNode.extend({
    draw: function () { throw new Error("boom from draw"); }
});

// A draw that leaves the model-view and projection stacks deeper than it found them.
var Pusher = mx.GLNode.extend({
    draw: function () {
        [0, 1].forEach(function (stack) { director.pushMatrix(stack); director.pushMatrix(stack); director.loadIdentityMatrix(stack); });
    }
});

function shortDataTable(p) {
    var color = gl._getUniformLocation(p, "u_color"), mv = gl._getUniformLocation(p, "u_mv");
    var texture = gl._createTexture(), elements = gl._createBuffer(), vertices = gl._createBuffer();
    gl._useProgram(p);
    gl._bindTexture(GL.TEXTURE_2D, texture);
    var rows = [
        ["readPixels 2x2 RGBA into 15 bytes", function () { gl.readPixels(0, 0, 2, 2, GL.RGBA, GL.UNSIGNED_BYTE, new Uint8Array(15)); }, "Error processing arguments"],
        ["readPixels 2x2 RGBA into 16 bytes", function () { gl.readPixels(0, 0, 2, 2, GL.RGBA, GL.UNSIGNED_BYTE, new Uint8Array(16)); }, "(no error)"],
        ["readPixels into a short DataView", function () { gl.readPixels(0, 0, 1, 1, GL.RGBA, GL.UNSIGNED_BYTE, new DataView(new ArrayBuffer(3))); }, "Error processing arguments"],
        ["readPixels 3x2 RGB, rows padded to 4, into 20 bytes", function () { gl.readPixels(0, 0, 3, 2, GL.RGB, GL.UNSIGNED_BYTE, new Uint8Array(20)); }, "Error processing arguments"],
        ["readPixels 3x2 RGB, rows padded to 4, into 21 bytes", function () { gl.readPixels(0, 0, 3, 2, GL.RGB, GL.UNSIGNED_BYTE, new Uint8Array(21)); }, "(no error)"],
        ["readPixels 3x2 RGB at pack alignment 1 into 18 bytes", function () {
            gl.pixelStorei(GL.PACK_ALIGNMENT, 1);
            try { gl.readPixels(0, 0, 3, 2, GL.RGB, GL.UNSIGNED_BYTE, new Uint8Array(18)); } finally { gl.pixelStorei(GL.PACK_ALIGNMENT, 4); }
        }, "(no error)"],
        ["readPixels of an unknown format", function () { gl.readPixels(0, 0, 1, 1, 0x1234, GL.UNSIGNED_BYTE, new Uint8Array(64)); }, "Error processing arguments"],
        ["texImage2D 2x2 RGBA from 15 bytes", function () { gl._texImage2D(GL.TEXTURE_2D, 0, GL.RGBA, 2, 2, 0, GL.RGBA, GL.UNSIGNED_BYTE, new Uint8Array(15)); }, "Error processing arguments"],
        ["texImage2D 2x2 RGBA from 16 bytes", function () { gl._texImage2D(GL.TEXTURE_2D, 0, GL.RGBA, 2, 2, 0, GL.RGBA, GL.UNSIGNED_BYTE, new Uint8Array(16)); }, "(no error)"],
        ["texImage2D 1x3 alpha at unpack alignment 8 from 16 bytes", function () {
            gl.pixelStorei(GL.UNPACK_ALIGNMENT, 8);
            try { gl._texImage2D(GL.TEXTURE_2D, 0, GL.ALPHA, 1, 3, 0, GL.ALPHA, GL.UNSIGNED_BYTE, new Uint8Array(16)); } finally { gl.pixelStorei(GL.UNPACK_ALIGNMENT, 4); }
        }, "Error processing arguments"],
        ["texSubImage2D 2x2 RGBA from 15 bytes", function () { gl._texSubImage2D(GL.TEXTURE_2D, 0, 0, 0, 2, 2, GL.RGBA, GL.UNSIGNED_BYTE, new Uint8Array(15)); }, "Error processing arguments"],
        ["texSubImage2D 2x2 RGBA from 16 bytes", function () { gl._texSubImage2D(GL.TEXTURE_2D, 0, 0, 0, 2, 2, GL.RGBA, GL.UNSIGNED_BYTE, new Uint8Array(16)); }, "(no error)"],
        ["compressedTexImage2D of 8 bytes from 7", function () { gl.compressedTexImage2D(GL.TEXTURE_2D, 0, GL.COMPRESSED_RGB_S3TC_DXT1, 4, 4, 0, 8, new Uint8Array(7)); }, "Error processing arguments"],
        ["compressedTexSubImage2D of 8 bytes from 4", function () { gl.compressedTexSubImage2D(GL.TEXTURE_2D, 0, 0, 0, 4, 4, GL.COMPRESSED_RGB_S3TC_DXT1, 8, new Uint8Array(4)); }, "Error processing arguments"],
        ["drawElements of 6 shorts from 5", function () { gl.drawElements(GL.TRIANGLES, 6, GL.UNSIGNED_SHORT, new Uint16Array(5)); }, "Error processing arguments"],
        ["drawElements of no index", function () { gl.drawElements(GL.TRIANGLES, 0, GL.UNSIGNED_SHORT, new Uint16Array(0)); }, "(no error)"],
        ["drawElements of an unknown index type", function () { gl.drawElements(GL.TRIANGLES, 1, GL.FLOAT, new Float32Array(4)); }, "Error processing arguments"],
        ["drawElements from a view while an element buffer is bound", function () {
            gl._bindBuffer(GL.ELEMENT_ARRAY_BUFFER, elements);
            try { gl.drawElements(GL.TRIANGLES, 3, GL.UNSIGNED_SHORT, new Uint16Array(3)); } finally { gl._bindBuffer(GL.ELEMENT_ARRAY_BUFFER, 0); }
        }, "Error processing arguments"],
        ["uniform4fv of 2 vectors from 7 floats", function () { gl.uniform4fv(color, 2, new Float32Array(7)); }, "Error processing arguments"],
        ["uniform4fv of 1 vector from a plain array of 3", function () { gl.uniform4fv(color, 1, [0, 1, 0]); }, "Error processing arguments"],
        ["uniform4fv of 1 vector from 4 floats", function () { gl.uniform4fv(color, 1, new Float32Array([0, 1, 0, 1])); }, "(no error)"],
        ["uniform1fv of 1 from none", function () { gl.uniform1fv(color, 1, new Float32Array(0)); }, "Error processing arguments"],
        ["uniform2iv of 3 vectors from 5 integers", function () { gl.uniform2iv(color, 3, new Int32Array(5)); }, "Error processing arguments"],
        ["uniformMatrix4fv from 15 floats", function () { gl.uniformMatrix4fv(mv, false, new Float32Array(15)); }, "Error processing arguments"],
        ["uniformMatrix3fv from 8 floats", function () { gl.uniformMatrix3fv(mv, false, new Float32Array(8)); }, "Error processing arguments"],
        ["uniformMatrix2fv from a plain array of 3", function () { gl.uniformMatrix2fv(mv, false, [1, 0, 0]); }, "Error processing arguments"],
        ["uniformMatrix4fv from 16 floats", function () { gl.uniformMatrix4fv(mv, false, director.getMatrix(0)); }, "(no error)"],
        ["vertexAttrib4fv from 3 floats", function () { gl.vertexAttrib4fv(1, new Float32Array(3)); }, "Error processing arguments"],
        ["vertexAttrib1fv from none", function () { gl.vertexAttrib1fv(1, []); }, "Error processing arguments"],
        ["vertexAttrib2fv from 2 floats", function () { gl.vertexAttrib2fv(1, [1, 2]); }, "(no error)"],
        ["vertexAttribPointer without an array buffer", function () { gl.vertexAttribPointer(1, 2, GL.FLOAT, false, 0, 0); }, "Error processing arguments"],
        ["vertexAttribPointer at a negative offset", function () {
            gl._bindBuffer(GL.ARRAY_BUFFER, vertices);
            try { gl.vertexAttribPointer(1, 2, GL.FLOAT, false, 0, -4); } finally { gl._bindBuffer(GL.ARRAY_BUFFER, 0); }
        }, "Error processing arguments"],
        ["vertexAttribPointer into the bound array buffer", function () {
            gl._bindBuffer(GL.ARRAY_BUFFER, vertices);
            try { gl.vertexAttribPointer(1, 2, GL.FLOAT, false, 0, 8); } finally { gl._bindBuffer(GL.ARRAY_BUFFER, 0); }
        }, "(no error)"],
        ["bufferSubData takes the view's own length", function () {
            gl._bindBuffer(GL.ARRAY_BUFFER, vertices);
            try { gl.bufferData(GL.ARRAY_BUFFER, new Float32Array(4), GL.STATIC_DRAW); gl.bufferSubData(GL.ARRAY_BUFFER, 8, new Float32Array(2)); }
            finally { gl._bindBuffer(GL.ARRAY_BUFFER, 0); }
        }, "(no error)"]
    ];
    var got = rows.map(function (row) { return [row[0], messageOf(row[1]), row[2]]; });
    gl._bindTexture(GL.TEXTURE_2D, 0);
    gl._deleteTexture(texture);
    gl._deleteBuffer(elements);
    gl._deleteBuffer(vertices);
    while (gl.getError() !== 0) {}
    return got;
}

function queries(node) {
    var p = node.program, bogus = 99999;
    var texture = gl._createTexture();
    gl._bindTexture(GL.TEXTURE_2D, texture);
    gl.texParameteri(GL.TEXTURE_2D, GL.TEXTURE_MIN_FILTER, GL.LINEAR);
    while (gl.getError() !== 0) {}
    var uniforms = [];
    for (var i = 0; i < gl._getProgramParameter(p, GL.ACTIVE_UNIFORMS); i++) uniforms.push(gl._getActiveUniform(p, i).name);
    var q = {
        linked: gl._getProgramParameter(p, GL.LINK_STATUS),
        compiled: gl._getShaderParameter(node.vs, GL.COMPILE_STATUS),
        bogusLinked: gl._getProgramParameter(bogus, GL.LINK_STATUS),
        bogusShader: gl._getShaderParameter(bogus, GL.COMPILE_STATUS),
        programLog: gl._getProgramInfoLog(bogus),
        shaderLog: gl._getShaderInfoLog(bogus),
        bogusSource: gl._getShaderSource(bogus),
        source: gl._getShaderSource(node.vs),
        attached: gl._getAttachedShaders(p).length,
        bogusAttached: gl._getAttachedShaders(bogus),
        attrib: gl._getActiveAttrib(p, 0),
        noAttrib: gl._getActiveAttrib(p, 99),
        uniforms: uniforms.sort(),
        color: Array.prototype.slice.call(gl._getUniform(p, gl._getUniformLocation(p, "u_color"))),
        mvLength: gl._getUniform(p, gl._getUniformLocation(p, "u_mv")).length,
        noUniform: messageOf(function () { gl._getUniform(p, 12345); }),
        minFilter: gl.getTexParameter(GL.TEXTURE_2D, GL.TEXTURE_MIN_FILTER),
        extensions: gl.getSupportedExtensions(),
        enabled: gl.isEnabled(GL.BLEND),
        firstError: gl.getError(),
        noError: gl.getError()
    };
    gl._bindTexture(GL.TEXTURE_2D, 0);
    gl._deleteTexture(texture);
    while (gl.getError() !== 0) {}
    return q;
}

var scene, triangle, probe, thrower;

function startFrames() {
    globalThis.__errorHandler = function (file, line, message) { errors.push(message); };
    scene = new mx.Scene();
    thrower = new Thrower();
    triangle = new Triangle();
    probe = new Probe();
    var size = director.getWinSize();
    triangle.setPosition(size.width / 2, size.height / 2);
    scene.addChild(thrower, 0);
    scene.addChild(new Pusher(), 0);
    scene.addChild(triangle, 1);
    scene.addChild(probe, 2);
    director.runWithScene(scene);
    var frames = 0;
    var driver = function () {
        frames++;
        if (frames === 4) forceGC();
        if (frames < 12) return;
        scheduler.unschedule("driver", scheduler);
        runChecks(size);
    };
    scheduler.schedule(driver, scheduler, 0, 4294967294, 0, false, "driver");
}

function runChecks(size) {
    cases["a GLNode subclass draws its triangle at the node's place with its own shader"] = function () {
        assert(seen.triangleDraws >= 5, "draw runs every frame: " + seen.triangleDraws);
        assertEq(JSON.stringify(seen.probe), "[0,255,0,255]", "the centre of the window");
        assert(JSON.stringify(seen.corner) !== "[0,255,0,255]", "the corner stays clear: " + JSON.stringify(seen.corner));
    };
    cases["draw sees the node's transform as the model-view matrix"] = function () {
        assertEq(seen.matrix[12], size.width / 2, "x");
        assertEq(seen.matrix[13], size.height / 2, "y");
    };
    cases["draws that throw or push leave the matrix stack as deep as they found it"] = function () {
        assert(errors.some(function (m) { return m.indexOf("boom from draw") >= 0; }), "reported: " + JSON.stringify(errors.slice(0, 3)));
        var marker = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1];
        [0, 1].forEach(function (stack) {
            var before = director.getMatrix(stack);
            director.loadMatrix(stack, marker);
            director.popMatrix(stack);  // refused at the stack's bottom, so the marker stays
            assertEq(JSON.stringify(director.getMatrix(stack)), JSON.stringify(marker), "one matrix on stack " + stack);
            director.loadMatrix(stack, before);
        });
    };
    cases["data shorter than what GL touches is refused"] = function () {
        assert(seen.table, "the table ran");
        seen.table.forEach(function (row) { assertEq(row[1], row[2], row[0]); });
    };
    cases["queries give what GL wrote, zeros and empty strings where it wrote nothing"] = function () {
        var q = seen.queries;
        assertEq(q.linked, 1, "link status");
        assertEq(q.compiled, 1, "compile status");
        assertEq(q.bogusLinked, 0, "no program");
        assertEq(q.bogusShader, 0, "no shader");
        assertEq(q.programLog, "", "no program log");
        assertEq(q.shaderLog, "", "no shader log");
        assertEq(q.bogusSource, "", "no shader source");
        assertEq(q.source, VS, "the source");
        assertEq(q.attached, 2, "two shaders attached");
        assertEq(JSON.stringify(q.bogusAttached), "[]", "none attached");
        assertEq(JSON.stringify(q.attrib), '{"size":1,"type":35664,"name":"a_pos"}', "the attribute");
        assertEq(JSON.stringify(q.noAttrib), '{"size":-1,"type":-1,"name":""}', "no attribute at 99");
        assertEq(JSON.stringify(q.uniforms), '["u_color","u_mv","u_p"]', "the uniforms");
        assertEq(JSON.stringify(q.color), "[0,1,0,1]", "the colour uniform");
        assertEq(q.mvLength, 16, "a matrix uniform");
        assertEq(q.noUniform, "JSB_glGetUniformfv: Uniform Type not supported", "no such location");
        assertEq(q.minFilter, 9729, "min filter");
        assert(Array.isArray(q.extensions) && q.extensions.every(function (e) { return typeof e === "string"; }), "extension names");
        assert(q.enabled === 0 || q.enabled === 1, "isEnabled gives a number");
        assertEq(q.firstError, 1281, "GL_INVALID_VALUE from the first query of a missing program");
        assertEq(q.noError, 0, "no error after getError");
    };
    __runCases(cases);
}
