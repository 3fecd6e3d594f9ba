// Run in a 960 x 540 window with a design resolution of 480 x 270 (each design
// point two pixels): what a script does with gl, program states, uniform and
// attribute callbacks and render textures never crashes the host, leaks or
// draws the wrong thing. Checked by the pixels read back with gl.readPixels
// (under AddressSanitizer too).

var GL = {
    POINTS: 0, TRIANGLES: 4, UNSIGNED_BYTE: 0x1401, FLOAT: 0x1406, RGBA: 0x1908, TEXTURE_2D: 0x0DE1,
    TEXTURE0: 0x84C0, TEXTURE1: 0x84C1, ARRAY_BUFFER: 0x8892, STATIC_DRAW: 0x88E4, STREAM_READ: 0x88E1,
    VERTEX_SHADER: 0x8B31, FRAGMENT_SHADER: 0x8B30, COMPUTE_SHADER: 0x91B9, LINK_STATUS: 0x8B82,
    COMPUTE_WORK_GROUP_SIZE: 0x8267,
    PACK_ROW_LENGTH: 0x0D02, PACK_SKIP_ROWS: 0x0D03, PACK_SKIP_PIXELS: 0x0D04, PACK_ALIGNMENT: 0x0D05,
    UNPACK_ROW_LENGTH: 0x0CF2, UNPACK_SKIP_ROWS: 0x0CF3, UNPACK_SKIP_PIXELS: 0x0CF4, UNPACK_ALIGNMENT: 0x0CF5,
    PIXEL_PACK_BUFFER: 0x88EB, PIXEL_UNPACK_BUFFER: 0x88EC
};
var REFUSED = "Error processing arguments", DRAWN = "(no error)";
var W = 960, H = 540;
var PNG = 1;

var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
var files = mx.FileUtils.getInstance();
var cases = {};
var errors = [];
var seen = {frame: null};
var scene = null;

var RED = [255, 0, 0, 255], GREEN = [0, 255, 0, 255], BLUE = [0, 0, 255, 255], WHITE = [255, 255, 255, 255];
var YELLOW = [255, 255, 0, 255], CYAN = [0, 255, 255, 255], MAGENTA = [255, 0, 255, 255], BLACK = [0, 0, 0, 255];

// ---------------------------------------------------------------------------
// Helpers

var VS = "attribute vec4 a_position; void main() { gl_Position = u_PMatrix * a_position; }";
var FS = "uniform vec4 u_color; void main() { gl_FragColor = u_color; }";

// A program drawing everything in its uniform u_color.
function colourProgram() {
    var p = new mx.GLProgram();
    assert(p.initWithString(VS, FS), "the colour program builds");
    return p;
}

function setColour(program, uniform, rgba) {
    program.setUniformLocationF32(uniform.location, rgba[0] / 255, rgba[1] / 255, rgba[2] / 255, rgba[3] / 255);
}

function sprite(file, x, y, scale) {
    var s = new mx.Sprite(file);
    s.setScale(scale || 1);
    s.setPosition(x, y);
    return s;
}

// The pixel of the last frame read back at a design point.
function pixel(x, y) {
    var f = seen.frame;
    var i = ((2 * y + 1) * W + (2 * x + 1)) * 4;
    return JSON.stringify([f[i], f[i + 1], f[i + 2], f[i + 3]]);
}

// Reads the whole frame once the scene before it has drawn.
var probeWanted = false;
var Probe = mx.GLNode.extend({
    draw: function () {
        if (!probeWanted) return;
        probeWanted = false;
        var pixels = new Uint8Array(W * H * 4);
        gl.readPixels(0, 0, W, H, GL.RGBA, GL.UNSIGNED_BYTE, pixels);
        seen.frame = pixels;
    }
});

// ---------------------------------------------------------------------------
// Pixel store and pixel buffers a script leaves set: the engine's own reads
// (newImage, saveToFile) and uploads (a texture load) set what they assume.

// A 29 x 20 texture: red on the left 14 columns, blue on the right 15 (an
// odd row length of 116 bytes, which no alignment but 1 and 4 packs).
var source = null;
function makeSource() {
    source = mx.RenderTexture.create(29, 20);
    source.retain();
    source.beginWithClear(1, 0, 0, 1);
    var blue = new mx.LayerColor({r: 0, g: 0, b: 255, a: 255}, 15, 20);
    blue.setPosition(14, 0);
    blue.visit();
    source.end();
}

var pixelBuffer = 0;
function bindPixelBuffer(target) {
    pixelBuffer = gl._createBuffer();
    gl._bindBuffer(target, pixelBuffer);
    gl.bufferData(target, new Uint8Array(64), GL.STREAM_READ);
}
function unbindPixelBuffer(target) {
    gl._bindBuffer(target, 0);
    gl._deleteBuffer(pixelBuffer);
}

// [what, set, reset]
function storeRows(pack) {
    var p = pack ? "PACK_" : "UNPACK_";
    var rows = [
        [p + "ROW_LENGTH 4096", GL[p + "ROW_LENGTH"], 4096, 0],
        [p + "SKIP_ROWS 300", GL[p + "SKIP_ROWS"], 300, 0],
        [p + "SKIP_PIXELS 300", GL[p + "SKIP_PIXELS"], 300, 0],
        [p + "ALIGNMENT 8", GL[p + "ALIGNMENT"], 8, 4]
    ].map(function (r) {
        return [r[0], function () { gl.pixelStorei(r[1], r[2]); }, function () { gl.pixelStorei(r[1], r[3]); }];
    });
    var target = pack ? GL.PIXEL_PACK_BUFFER : GL.PIXEL_UNPACK_BUFFER;
    rows.push([(pack ? "a pack" : "an unpack") + " buffer bound", function () { bindPixelBuffer(target); },
               function () { unbindPixelBuffer(target); }]);
    rows.push(["nothing left set", function () {}, function () {}]);
    return rows;
}
var PACK_ROWS = storeRows(true), UNPACK_ROWS = storeRows(false);
seen.pack = [];
seen.unpack = [];

// Each saved picture is shown at twice its size: (x, 240) for pack rows, (x, 195) for unpack rows.
function slotX(i) { return 40 + i * 70; }

function packRow(i) {
    var row = PACK_ROWS[i];
    var name = "pack_" + i + ".png";
    row[1]();
    var image = null, saved = false;
    try {
        image = source.newImage();
        saved = source.saveToFile(name, PNG, true);
    } finally {
        row[2]();
    }
    seen.pack.push({what: row[0], image: image ? image.getWidth() + "x" + image.getHeight() : null, saved: saved});
    if (saved) scene.addChild(sprite(files.getWritablePath() + name, slotX(i), 240, 2));
}

// The state stays set while the frame draws (a texture may be uploaded then).
var unpackReset = null;
function unpackRow(i) {
    if (unpackReset) unpackReset();
    unpackReset = null;
    if (i >= UNPACK_ROWS.length) return;
    var row = UNPACK_ROWS[i];
    row[1]();
    unpackReset = row[2];
    scene.addChild(sprite("halves_" + i + ".png", slotX(i), 195, 2));
    seen.unpack.push({what: row[0]});
}

function checkHalves(rows, y) {
    rows.forEach(function (row, i) {
        assertEq(pixel(slotX(i) - 14, y), JSON.stringify(RED), row.what + ": the left half");
        assertEq(pixel(slotX(i) + 14, y), JSON.stringify(BLUE), row.what + ": the right half");
    });
}

// ---------------------------------------------------------------------------
// Uniform and attribute callbacks that draw, drop or relink their program,
// bind textures through gl or let go of their state; each sprite is drawn
// with a state of its own at (x, 140), 24 design points square.

var nested = null;  // a render texture drawn into from inside a callback
var crowd = null;   // what it draws: enough nodes to move the renderer's vertex store
var calls = {};
function count(name) { calls[name] = (calls[name] || 0) + 1; }

function colourSprite(x, y) {
    var s = sprite("white.png", x, y, 6);
    var program = colourProgram();
    var state = mx.GLProgramState.create(program);
    s.setGLProgramState(state);
    return {sprite: s, state: state, program: program};
}

// [what, install(sprite, state, program), colour expected at the sprite]
var CALLBACK_ROWS = [
    ["a uniform callback drawing into a render texture, its own state among what it draws", function (o) {
        o.state.setUniformCallback("u_color", function (program, uniform) {
            count("nested");
            nested.beginWithClear(0, 0, 0, 0);
            crowd.visit();
            nested.end();
            setColour(program, uniform, GREEN);
        });
        // Drawn inside the texture with this very state: its callback is not called again there.
        var twin = sprite("white.png", 40, 20, 2);
        twin.setGLProgramState(o.state);
        crowd.addChild(twin);
    }, GREEN],
    ["a uniform callback setting its state's program to null", function (o) {
        o.state.setUniformCallback("u_color", function (program, uniform) {
            count("null uniform");
            o.state.setGLProgram(null);
        });
    }, WHITE],
    ["an attribute callback setting its state's program to null", function (o) {
        o.state.setVertexAttribCallback("a_position", function (attrib) {
            count("null attribute");
            o.state.setGLProgram(null);
        });
    }, WHITE],
    ["an attribute callback relinking its program every frame", function (o) {
        o.state.setUniformVec4("u_color", {x: 1, y: 1, z: 0, w: 1});
        o.state.setVertexAttribCallback("a_position", function (attrib) {
            count("relink");
            assertEq(attrib.name, "a_position");
            o.program.initWithString(VS, FS);
        });
    }, YELLOW],
    ["a uniform callback binding a texture to unit 1 through gl, left active", function (o) {
        var red = director.getTextureCache().addImage("red.png");
        o.state.setUniformCallback("u_color", function (program, uniform) {
            count("bind");
            gl.activeTexture(GL.TEXTURE1);
            gl._bindTexture(GL.TEXTURE_2D, red.getName());
            setColour(program, uniform, CYAN);
        });
    }, CYAN],
    ["a uniform callback letting go of its state and collecting", function (o) {
        var next = mx.GLProgramState.create(colourProgram());
        next.setUniformVec4("u_color", {x: 1, y: 0, z: 1, w: 1});
        o.state.setUniformCallback("u_color", function (program, uniform) {
            count("let go");
            o.sprite.setGLProgramState(next);
            o.state = null;
            forceGC();
            setColour(program, uniform, BLUE);
        });
    }, MAGENTA]
];
function callbackX(i) { return 30 + i * 60; }

function makeCallbackRows() {
    nested = mx.RenderTexture.create(64, 64);
    nested.setPosition(440, 40);
    scene.addChild(nested);
    crowd = new mx.Node();
    crowd.retain();
    for (var i = 0; i < 300; i++) crowd.addChild(sprite("green.png", 10 + (i % 10) * 2, 10 + Math.floor(i / 10), 1));
    CALLBACK_ROWS.forEach(function (row, i) {
        var o = colourSprite(callbackX(i), 140);
        row[1](o);
        scene.addChild(o.sprite);
        // A plain green sprite drawn right after each, with a texture of its own.
        scene.addChild(sprite("green.png", callbackX(i), 110, 6));
    });
}

// ---------------------------------------------------------------------------
// Callbacks the engine keeps hold their functions across collections, and a
// state's node binding reads null once the node is gone.

function makeKeptCallbacks() {
    (function () {
        var o = colourSprite(30, 70);
        o.state.setUniformCallback("u_color", function (program, uniform) {
            count("kept uniform");
            setColour(program, uniform, [255, 128, 0, 255]);
        });
        o.state.setVertexAttribCallback("a_position", function () { count("kept attribute"); });
        scene.addChild(o.sprite);
    })();
    (function () {
        var rt = mx.RenderTexture.create(8, 8);
        rt.clear(0, 1, 0, 1);
        seen.keptSaveReturned = rt.saveToFile("kept.png", PNG, true, function (texture, path) {
            seen.keptSave = path;
        });
    })();
    (function () {
        var node = new mx.Node(), other = new mx.Node();
        var state = mx.GLProgramState.create(colourProgram());
        seen.bound = state;
        state.setNodeBinding(node);
        node.setGLProgramState(state);
        node.setGLProgramState(mx.GLProgramState.create(colourProgram()));
        other.setGLProgramState(state);
        seen.boundBefore = state.getNodeBinding() === node;
    })();
    forceGC();
}

// ---------------------------------------------------------------------------
// A scissor clip drawn into a render texture clips in the texture's pixels:
// a 32 x 32 clipping layout around a 64 x 64 green square.

function makeClipInTexture() {
    var rt = mx.RenderTexture.create(64, 64);
    var layout = mxui.Layout.create();
    layout.setContentSize({width: 32, height: 32});
    layout.setClippingEnabled(true);
    layout.setClippingType(1);
    layout.addChild(new mx.LayerColor({r: 0, g: 255, b: 0, a: 255}, 64, 64));
    rt.beginWithClear(0, 0, 0, 0);
    layout.visit();
    rt.end();
    rt.setPosition(360, 60);  // texels (0, 0)..(64, 64) at design (328, 28)..(392, 92)
    scene.addChild(rt);
}

// ---------------------------------------------------------------------------
// gl draws and queries.

function compile(type, text) {
    var shader = gl._createShader(type);
    gl._shaderSource(shader, text);
    gl._compileShader(shader);
    return shader;
}
function link(shaders) {
    var p = gl._createProgram();
    shaders.forEach(function (s) { gl._attachShader(p, s); });
    gl._linkProgram(p);
    return p;
}

// Between frames the engine's sprite arrays (client memory) are still enabled.
function vertexRows() {
    var p = link([compile(GL.VERTEX_SHADER, "void main() { gl_Position = gl_Vertex; gl_PointSize = 1.0; }"),
                  compile(GL.FRAGMENT_SHADER, "void main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }")]);
    var withBuffer = function (vertices, count) {
        return function () {
            var b = gl._createBuffer();
            gl._bindBuffer(GL.ARRAY_BUFFER, b);
            gl.bufferData(GL.ARRAY_BUFFER, new Float32Array(vertices * 4), GL.STATIC_DRAW);
            gl.enableVertexAttribArray(0);
            gl.vertexAttribPointer(0, 4, GL.FLOAT, false, 0, 0);
            try {
                gl._useProgram(p);
                gl.drawArrays(GL.POINTS, 0, count);
            } finally {
                gl.disableVertexAttribArray(0);
                gl._bindBuffer(GL.ARRAY_BUFFER, 0);
                gl._deleteBuffer(b);
            }
        };
    };
    return [
        ["gl_Vertex with array 0 left to the engine, 20000000 points", function () {
            gl._useProgram(p);
            gl.drawArrays(GL.POINTS, 0, 20000000);
        }, REFUSED],
        ["gl_Vertex from a buffer of 3 vertices, 20000000 points", withBuffer(3, 20000000), REFUSED],
        ["gl_Vertex from a buffer of 3 vertices, 3 points", withBuffer(3, 3), DRAWN],
        ["gl_Vertex from a buffer of 3 vertices, an odd count of -7", withBuffer(3, -7), DRAWN],
        ["gl_Vertex with array 0 left to the engine, 2147483647 points from -2147483648", function () {
            gl._useProgram(p);
            gl.drawArrays(GL.POINTS, -2147483648, 2147483647);
        }, REFUSED]
    ];
}

function computeWorkGroupSize() {
    var shader = compile(GL.COMPUTE_SHADER, "#version 430\nlayout(local_size_x = 4, local_size_y = 2) in;\nvoid main() {}\n");
    if (!shader) return "no compute shaders";
    var p = link([shader]);
    if (!gl._getProgramParameter(p, GL.LINK_STATUS)) return "does not link";
    return gl._getProgramParameter(p, GL.COMPUTE_WORK_GROUP_SIZE);
}

// Five levels, each with an effect program drawn once and dropped: as a
// node's program (a shared state), or in a state of the node's own whose
// uniform callback holds that state (freed all the same once the engine lets
// go of it).
seen.effects = [];
function effectLevel(withCallback) {
    var level = new mx.Node();
    var p = colourProgram();
    var s = sprite("white.png", 460, 250, 1);
    if (withCallback) {
        var state = mx.GLProgramState.create(p);
        state.setUniformCallback("u_color", function (program, uniform) {
            state.getUniformCount();
            setColour(program, uniform, WHITE);
        });
        s.setGLProgramState(state);
    } else {
        s.setShaderProgram(p);
    }
    level.addChild(s);
    scene.addChild(level);
    seen.effects.push(p.getProgram());
    seen.level = level;
}
function dropLevel() {
    if (seen.level) seen.level.removeFromParent();
    seen.level = null;
    forceGC();
}

// ---------------------------------------------------------------------------
// The frames.

var plan = {};
function at(frame, step) { (plan[frame] = plan[frame] || []).push(step); }

function startFrames() {
    globalThis.__errorHandler = function (file, line, message) { errors.push(message); };
    var view = director.getOpenGLView();
    view.setDesignResolutionSize(480, 270, mx.ResolutionPolicy.EXACT_FIT);
    var size = director.getWinSize();
    assertEq(JSON.stringify([size.width, size.height]), "[480,270]", "the design size");
    scene = new mx.Scene();
    director.runWithScene(scene);
    makeSource();
    PACK_ROWS.forEach(function (row, i) { at(2 + i, function () { packRow(i); }); });
    UNPACK_ROWS.forEach(function (row, i) { at(2 + i, function () { unpackRow(i); }); });
    at(2 + UNPACK_ROWS.length, function () { unpackRow(UNPACK_ROWS.length); });
    at(10, makeCallbackRows);
    at(10, makeKeptCallbacks);
    at(10, makeClipInTexture);
    at(12, function () { seen.keptBefore = JSON.stringify(calls); forceGC(); });
    at(16, function () {
        seen.vertexRows = vertexRows().map(function (row) { return [row[0], messageOf(row[1]), row[2]]; });
        seen.workGroup = computeWorkGroupSize();
    });
    at(17, function () {
        seen.keptAfter = JSON.stringify(calls);
        seen.boundAfter = seen.bound.getNodeBinding();
        probeWanted = true;
    });
    for (var level = 0; level < 5; level++) {
        at(20 + 2 * level, effectLevel.bind(null, level % 2 === 1));
        at(21 + 2 * level, dropLevel);
    }
    at(34, function () { forceGC(); });
    at(37, function () {
        seen.live = seen.effects.filter(function (name) { return gl.isProgram(name); }).length;
    });
    var frames = 0;
    scheduler.schedule(function () {
        frames++;
        (plan[frames] || []).forEach(function (step) { step(); });
        if (frames === 18) seen.frame18 = seen.frame;
        if (frames < 38) return;
        scheduler.unschedule("driver", scheduler);
        runChecks();
    }, scheduler, 0, 4294967294, 0, false, "driver");
    scene.addChild(new Probe(), 100);
    // The frame ends with a sprite: the engine's arrays are left pointing into its vertex store.
    scene.addChild(sprite("white.png", 470, 5, 1), 101);
}

function runChecks() {
    var frame = seen.frame18;
    cases["the engine's reads and uploads ignore the pixel store and buffers a script left set"] = function () {
        seen.frame = frame;
        assert(frame, "the frame was read");
        seen.pack.forEach(function (row) {
            assertEq(row.image, "29x20", row.what + ": newImage");
            assertEq(row.saved, true, row.what + ": saveToFile");
        });
        assertEq(seen.pack.length, PACK_ROWS.length);
        assertEq(seen.unpack.length, UNPACK_ROWS.length);
        checkHalves(seen.pack, 240);
        checkHalves(seen.unpack, 195);
    };
    cases["callbacks that draw, drop, relink, bind or let go leave every draw right"] = function () {
        seen.frame = frame;
        CALLBACK_ROWS.forEach(function (row, i) {
            assertEq(pixel(callbackX(i), 140), JSON.stringify(row[2]), row[0]);
            assertEq(pixel(callbackX(i), 110), JSON.stringify(GREEN), row[0] + ": the green sprite after it");
        });
        assert(calls.nested >= 5 && calls.relink >= 5 && calls.bind >= 5, "called every frame: " + JSON.stringify(calls));
        assertEq(calls["null uniform"], 1, "no program, no callback");
        assertEq(calls["null attribute"], 1, "no program, no callback");
        assertEq(calls["let go"], 1, "the state let go of is not drawn again");
        // The render texture drawn from inside the callback holds the crowd (and the state's own sprite).
        assertEq(pixel(440 - 32 + 12, 40 - 32 + 12), JSON.stringify(GREEN), "the crowd in the nested texture");
        assertEq(pixel(440 - 32 + 40, 40 - 32 + 20), JSON.stringify(GREEN), "the state's own sprite in it");
        assertEq(pixel(440 - 32 + 60, 40 - 32 + 60), JSON.stringify(BLACK), "the rest of it");
    };
    cases["callbacks the engine keeps are called across collections; bindings of dropped nodes read null"] = function () {
        seen.frame = frame;
        var before = JSON.parse(seen.keptBefore), after = JSON.parse(seen.keptAfter);
        assert(after["kept uniform"] > before["kept uniform"], "uniform callback: " + seen.keptBefore + " then " + seen.keptAfter);
        assert(after["kept attribute"] > before["kept attribute"], "attribute callback");
        assertEq(pixel(30, 70), JSON.stringify([255, 128, 0, 255]), "drawn by the kept callback");
        assertEq(seen.keptSaveReturned, true, "saved");
        assertEq(seen.keptSave, files.getWritablePath() + "kept.png", "the save's callback came");
        assertEq(seen.boundBefore, true, "bound");
        assertEq(seen.boundAfter, null, "the node is gone");
    };
    cases["a scissor clip inside a render texture clips in the texture's pixels"] = function () {
        seen.frame = frame;
        // The texture's texel (x, y) shows at design (328 + x, 28 + y).
        [[8, 8, GREEN], [30, 30, GREEN], [8, 30, GREEN], [34, 8, BLACK], [8, 34, BLACK], [48, 48, BLACK], [60, 4, BLACK]]
            .forEach(function (c) { assertEq(pixel(328 + c[0], 28 + c[1]), JSON.stringify(c[2]), "texel " + c[0] + ", " + c[1]); });
    };
    cases["gl draws read only arrays of the script's, gl_Vertex included"] = function () {
        seen.vertexRows.forEach(function (row) { assertEq(row[1], row[2], row[0]); });
    };
    cases["a program parameter of several values has room for them"] = function () {
        if (seen.workGroup === "no compute shaders") return;
        assertEq(seen.workGroup, 4, "the first of the work group's sizes");
    };
    cases["programs of dropped effects are freed"] = function () {
        assertEq(seen.effects.length, 5);
        seen.effects.forEach(function (name) { assert(name > 0, "each effect had a GL program"); });
        assertEq(seen.live, 0, "effect programs still alive: " + JSON.stringify(seen.effects));
    };
    __runCases(cases);
}
