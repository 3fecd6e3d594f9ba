// Run in a window: a script's gl draw reads vertices only from buffers of its
// own. An attribute array enabled without a pointer of the script's (after
// the engine drew sprites from client memory, inside a GLNode or between
// frames), or pointing into a buffer too short for the draw, is refused with
// a script error and draws nothing; draws that set their pointers draw; the
// engine's sprites after them draw right. Checked by the pixels read back.

var GL = {
    TRIANGLES: 4, UNSIGNED_BYTE: 0x1401, UNSIGNED_SHORT: 0x1403, FLOAT: 0x1406, RGBA: 0x1908,
    ARRAY_BUFFER: 0x8892, STATIC_DRAW: 0x88E4, VERTEX_SHADER: 0x8B31, FRAGMENT_SHADER: 0x8B30
};
var REFUSED = "Error processing arguments", DRAWN = "(no error)";
var W = 560, H = 315;

var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
var cases = {};
var errors = [];
var seen = {careless: null, between: null, carefulDraws: 0, uncaughtDraws: 0, frame: null};

var VS = "attribute vec2 a_pos; uniform mat4 u_p; uniform mat4 u_mv;" +
         "void main() { gl_Position = u_p * u_mv * vec4(a_pos, 0.0, 1.0); }";
var FS = "uniform vec4 u_color; void main() { gl_FragColor = u_color; }";

function compile(type, source) {
    var shader = gl._createShader(type);
    gl._shaderSource(shader, source);
    gl._compileShader(shader);
    return shader;
}

// A program drawing a_pos, at a location of our choosing, in one colour.
var programs = {};
function programAt(location) {
    if (programs[location]) return programs[location];
    var p = gl._createProgram();
    gl._attachShader(p, compile(GL.VERTEX_SHADER, VS));
    gl._attachShader(p, compile(GL.FRAGMENT_SHADER, FS));
    gl._bindAttribLocation(p, location, "a_pos");
    gl._linkProgram(p);
    return (programs[location] = p);
}

function use(location, rgba) {
    var p = programAt(location);
    gl._useProgram(p);
    gl.uniformMatrix4fv(gl._getUniformLocation(p, "u_p"), false, director.getMatrix(1));
    gl.uniformMatrix4fv(gl._getUniformLocation(p, "u_mv"), false, director.getMatrix(0));
    gl.uniform4f(gl._getUniformLocation(p, "u_color"), rgba[0], rgba[1], rgba[2], rgba[3]);
}

function bufferOf(floats) {
    var b = gl._createBuffer();
    gl._bindBuffer(GL.ARRAY_BUFFER, b);
    gl.bufferData(GL.ARRAY_BUFFER, new Float32Array(floats), GL.STATIC_DRAW);
    return b;
}

// Leaves no array enabled and no buffer bound.
function tidy(buffers) {
    for (var i = 0; i < 8; i++) gl.disableVertexAttribArray(i);
    gl._bindBuffer(GL.ARRAY_BUFFER, 0);
    (buffers || []).forEach(function (b) { gl._deleteBuffer(b); });
}

var MAGENTA = [1, 0, 1, 1];
// A triangle over the whole window, were its vertices ever read from memory
// holding the sprites' corners or anything else.
var BIG = [-1000, -1000, 1000, -1000, 0, 1000];

// [what, body returning nothing, message wanted]
function carelessRows() {
    var rows = [];
    [0, 1, 2, 3, 7].forEach(function (location) {
        rows.push(["array " + location + " enabled with no pointer of the script's, drawArrays", function () {
            use(location, MAGENTA);
            gl.enableVertexAttribArray(location);
            gl.drawArrays(GL.TRIANGLES, 0, 3);
        }, REFUSED]);
    });
    rows.push(["array 0 enabled with no pointer, drawElements", function () {
        use(0, MAGENTA);
        gl.enableVertexAttribArray(0);
        gl.drawElements(GL.TRIANGLES, 3, GL.UNSIGNED_SHORT, new Uint16Array([0, 1, 2]));
    }, REFUSED]);
    var withBuffer = function (floats, stride, offset, draw) {
        return function () {
            var b = bufferOf(floats);
            try {
                use(0, MAGENTA);
                gl.enableVertexAttribArray(0);
                gl.vertexAttribPointer(0, 2, GL.FLOAT, false, stride, offset);
                draw();
            } finally { tidy([b]); }
        };
    };
    var three = function () { gl.drawArrays(GL.TRIANGLES, 0, 3); };
    rows.push(["a buffer of 2 vertices, drawing 3", withBuffer(BIG.slice(0, 4), 0, 0, three), REFUSED]);
    rows.push(["a buffer of 3 vertices read from byte 8, drawing 3", withBuffer(BIG, 0, 8, three), REFUSED]);
    rows.push(["a buffer of 3 vertices at a stride of 16, drawing 3", withBuffer(BIG, 16, 0, three), REFUSED]);
    rows.push(["drawArrays from vertex 1, 3 vertices of 3", withBuffer(BIG, 0, 0, function () { gl.drawArrays(GL.TRIANGLES, 1, 3); }), REFUSED]);
    rows.push(["drawElements naming vertex 3 of 3", withBuffer(BIG, 0, 0, function () {
        gl.drawElements(GL.TRIANGLES, 3, GL.UNSIGNED_SHORT, new Uint16Array([0, 1, 3]));
    }), REFUSED]);
    rows.push(["drawElements of bytes naming vertex 255", withBuffer(BIG, 0, 0, function () {
        gl.drawElements(GL.TRIANGLES, 3, GL.UNSIGNED_BYTE, new Uint8Array([0, 255, 1]));
    }), REFUSED]);
    rows.push(["a pointer into a buffer deleted since", function () {
        var b = bufferOf(BIG);
        use(0, MAGENTA);
        gl.enableVertexAttribArray(0);
        gl.vertexAttribPointer(0, 2, GL.FLOAT, false, 0, 0);
        gl._bindBuffer(GL.ARRAY_BUFFER, 0);
        gl._deleteBuffer(b);
        try { gl.drawArrays(GL.TRIANGLES, 0, 3); } finally { tidy(); }
    }, REFUSED]);
    // Drawn, but degenerate: every vertex at the node's origin.
    var zeros = [0, 0, 0, 0, 0, 0];
    rows.push(["a buffer holding the 3 vertices drawn", withBuffer(zeros, 0, 0, three), DRAWN]);
    rows.push(["drawElements within the buffer", withBuffer(zeros, 0, 0, function () {
        gl.drawElements(GL.TRIANGLES, 3, GL.UNSIGNED_SHORT, new Uint16Array([2, 1, 0]));
    }), DRAWN]);
    rows.push(["a disabled array reads its constant value", function () {
        use(1, MAGENTA);
        gl.vertexAttrib2f(1, 0, 0);
        gl.drawArrays(GL.TRIANGLES, 0, 3);
    }, DRAWN]);
    rows.push(["no vertex drawn", function () {
        use(0, MAGENTA);
        gl.enableVertexAttribArray(0);
        try { gl.drawArrays(GL.TRIANGLES, 0, 0); } finally { tidy(); }
    }, DRAWN]);
    return rows;
}

function runRows(rows) {
    return rows.map(function (row) {
        var got = messageOf(row[1]);
        tidy();
        return [row[0], got, row[2]];
    });
}

// Runs its table once, first thing after the engine's first sprite.
var Careless = mx.GLNode.extend({
    draw: function () {
        if (!seen.careless) seen.careless = runRows(carelessRows());
    }
});

// Enables an array with no pointer every frame and lets the error escape.
var Uncaught = mx.GLNode.extend({
    draw: function () {
        seen.uncaughtDraws++;
        use(0, MAGENTA);
        gl.enableVertexAttribArray(0);
        gl.drawArrays(GL.TRIANGLES, 0, 3);
    }
});

// A triangle drawn right, by drawArrays or drawElements.
var Careful = mx.GLNode.extend({
    ctor: function (rgba, elements) {
        this._super();
        this.rgba = rgba;
        this.elements = elements;
    },
    draw: function () {
        seen.carefulDraws++;
        if (!this.buffer) {
            this.buffer = bufferOf([-30, -30, 30, -30, 0, 40]);
            gl._bindBuffer(GL.ARRAY_BUFFER, 0);
        }
        use(3, this.rgba);
        gl._bindBuffer(GL.ARRAY_BUFFER, this.buffer);
        gl.enableVertexAttribArray(3);
        gl.vertexAttribPointer(3, 2, GL.FLOAT, false, 0, 0);
        if (this.elements) gl.drawElements(GL.TRIANGLES, 3, GL.UNSIGNED_SHORT, new Uint16Array([0, 1, 2]));
        else gl.drawArrays(GL.TRIANGLES, 0, 3);
        gl.disableVertexAttribArray(3);
        gl._bindBuffer(GL.ARRAY_BUFFER, 0);
    }
});

// Reads the whole frame back once everything before it has drawn.
var Probe = mx.GLNode.extend({
    draw: function () {
        var pixels = new Uint8Array(W * H * 4);
        gl.readPixels(0, 0, W, H, GL.RGBA, GL.UNSIGNED_BYTE, pixels);
        seen.frame = pixels;
    }
});

function sprite(rgb, x, y) {
    var s = new mx.Sprite();
    assert(s.initWithFile("white.png"), "white.png loads");
    s.setScale(20);  // 80 x 80
    s.setColor({r: rgb[0], g: rgb[1], b: rgb[2]});
    s.setPosition(x, y);
    return s;
}

function pixel(x, y) {
    var i = (y * W + x) * 4, f = seen.frame;
    return JSON.stringify([f[i], f[i + 1], f[i + 2], f[i + 3]]);
}

function startFrames() {
    globalThis.__errorHandler = function (file, line, message) { errors.push(message); };
    var size = director.getWinSize();
    assertEq(JSON.stringify([size.width, size.height]), JSON.stringify([W, H]), "the small window");
    var scene = new mx.Scene();
    var green = new Careful([0, 1, 0, 1], false), yellow = new Careful([1, 1, 0, 1], true);
    green.setPosition(280, 200);
    yellow.setPosition(280, 90);
    var careless = new Careless(), uncaught = new Uncaught();
    careless.setPosition(280, 157);
    uncaught.setPosition(280, 157);
    // In drawing order: a sprite, the faulty draws, the right ones, a sprite,
    // the read-back, and a last sprite so that the frame ends with the
    // engine's own arrays in place for the draws between frames.
    [sprite([255, 0, 0], 100, 157), careless, uncaught, green, yellow, sprite([0, 0, 255], 460, 157), new Probe(),
     sprite([255, 255, 255], 540, 20)].forEach(function (node, z) { scene.addChild(node, z); });
    director.runWithScene(scene);
    var frames = 0;
    scheduler.schedule(function () {
        frames++;
        if (frames === 4) {
            // Between frames the engine's sprite arrays are still enabled.
            seen.between = runRows([
                ["between frames, a program reading array 0 left to the engine", function () {
                    use(0, MAGENTA);
                    gl.drawArrays(GL.TRIANGLES, 0, 3);
                }, REFUSED],
                ["between frames, a program reading only its own buffer", function () {
                    var b = bufferOf([0, 0, 0, 0, 0, 0]);
                    try {
                        use(7, MAGENTA);
                        gl.enableVertexAttribArray(7);
                        gl.vertexAttribPointer(7, 2, GL.FLOAT, false, 0, 0);
                        gl.drawArrays(GL.TRIANGLES, 0, 3);
                    } finally { tidy([b]); }
                }, DRAWN]
            ]);
            gl._useProgram(programAt(7));  // the next frame must not draw sprites with it
        }
        if (frames < 10) return;
        scheduler.unschedule("driver", scheduler);
        runChecks();
    }, scheduler, 0, 4294967294, 0, false, "driver");
}

function runChecks() {
    cases["refused draws throw a script error, the others draw"] = function () {
        assert(seen.careless && seen.between, "the tables ran");
        seen.careless.concat(seen.between).forEach(function (row) { assertEq(row[1], row[2], row[0]); });
    };
    cases["a draw's error that escapes is reported every frame, and the frames go on"] = function () {
        assert(seen.uncaughtDraws >= 8, "drawn every frame: " + seen.uncaughtDraws);
        var refused = errors.filter(function (m) { return m.indexOf(REFUSED) >= 0; }).length;
        assertEq(refused, seen.uncaughtDraws, "one error per draw: " + JSON.stringify(errors.slice(0, 3)));
    };
    cases["nothing refused reached the screen"] = function () {
        var magenta = 0, f = seen.frame;
        for (var i = 0; i < f.length; i += 4)
            if (f[i] > 200 && f[i + 1] < 60 && f[i + 2] > 200) magenta++;
        assertEq(magenta, 0, "magenta pixels");
    };
    cases["the right draws and the sprites around them show where they belong"] = function () {
        assert(seen.carefulDraws >= 16, "both triangles drawn every frame: " + seen.carefulDraws);
        var rows = [
            ["the red sprite drawn before the gl draws", 100, 157, [255, 0, 0, 255]],
            ["inside the red sprite's left edge", 62, 157, [255, 0, 0, 255]],
            ["outside it", 57, 157, [0, 0, 0, 255]],
            ["the green triangle (drawArrays)", 280, 200, [0, 255, 0, 255]],
            ["the yellow triangle (drawElements)", 280, 90, [255, 255, 0, 255]],
            ["between the triangles", 280, 140, [0, 0, 0, 255]],
            ["the blue sprite drawn after the gl draws", 460, 157, [0, 0, 255, 255]],
            ["inside its right edge", 497, 157, [0, 0, 255, 255]],
            ["outside it", 502, 157, [0, 0, 0, 255]],
            ["above it", 460, 199, [0, 0, 0, 255]],
            ["a corner", 3, 3, [0, 0, 0, 255]]
        ];
        rows.forEach(function (row) { assertEq(pixel(row[1], row[2]), JSON.stringify(row[3]), row[0]); });
    };
    // gl._getUniformLocation writes names without a line end: the closing line starts its own.
    console.log("");
    __runCases(cases);
}
