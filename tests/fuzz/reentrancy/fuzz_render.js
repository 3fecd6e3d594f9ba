// Drawing callbacks of the re-entrancy fuzz game (required by main.js): sprites
// drawn with program states whose uniform and attribute callbacks react in
// the middle of the renderer's draw, render textures begun, visited and ended
// from inside any callback, and gl calls (pixel store, bindings, programs,
// draws with odd counts) made wherever a callback runs. In a window (the
// windowed seeds) the callbacks run inside real draws; without one the gl
// calls are refused and the rest still runs.

var RGL = {
    POINTS: 0, LINES: 1, TRIANGLES: 4, UNSIGNED_BYTE: 0x1401, UNSIGNED_SHORT: 0x1403, FLOAT: 0x1406,
    TEXTURE_2D: 0x0DE1, TEXTURE0: 0x84C0, ARRAY_BUFFER: 0x8892, ELEMENT_ARRAY_BUFFER: 0x8893,
    PIXEL_PACK_BUFFER: 0x88EB, PIXEL_UNPACK_BUFFER: 0x88EC, STATIC_DRAW: 0x88E4, FRAMEBUFFER: 0x8D40,
    VERTEX_SHADER: 0x8B31, FRAGMENT_SHADER: 0x8B30,
    STORE: [0x0D02, 0x0D03, 0x0D04, 0x0D05, 0x0CF2, 0x0CF3, 0x0CF4, 0x0CF5, 0x0D00, 0x0CF0]
};
var SHADED_VS = "attribute vec4 a_position; attribute vec3 a_normal; void main() { gl_Position = u_PMatrix * a_position; }";
var SHADED_FS = "uniform vec4 u_color; void main() { gl_FragColor = u_color; }";
var IDENTITY = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];
var VERTEX_VS = "void main() { gl_Position = gl_Vertex; gl_PointSize = 1.0; }";

function shadedProgram() {
    var p = new mx.GLProgram();
    p.initWithString(SHADED_VS, SHADED_FS);
    return p;
}

// A program of the script's own through gl, reading gl_Vertex (0 when there is no context).
var scriptProgram = 0;
function vertexProgram() {
    if (scriptProgram && gl.isProgram(scriptProgram)) return scriptProgram;
    var vs = gl._createShader(RGL.VERTEX_SHADER), fs = gl._createShader(RGL.FRAGMENT_SHADER);
    gl._shaderSource(vs, VERTEX_VS);
    gl._shaderSource(fs, "void main() { gl_FragColor = vec4(1.0); }");
    gl._compileShader(vs);
    gl._compileShader(fs);
    scriptProgram = gl._createProgram();
    gl._attachShader(scriptProgram, vs);
    gl._attachShader(scriptProgram, fs);
    gl._linkProgram(scriptProgram);
    return scriptProgram;
}

var drawDepth = 0;

function anyState() {
    var n = anyOf("shaded");
    return n ? n.getGLProgramState() : null;
}

function anyTexture() {
    var n = anyOf(pick(["rendertexture", "shaded", "sprite"]));
    if (!n) return null;
    if (n.getTexture && n.getTexture()) return n.getTexture();
    return n.getSprite ? n.getSprite().getTexture() : null;
}

function drawInto(rt) {
    if (!rt) return;
    crumb("  render texture begin, visit, end");
    if (chance(0.5)) rt.begin(); else rt.beginWithClear(rand(), rand(), rand(), rand());
    var n = anyNode();
    try {
        if (n && n !== rt) n.visit();
    } finally {
        if (chance(0.95)) rt.end();
    }
}

MAKERS.shaded = function () {
    var s = new FuzzSprite(pick(["ball.png", "btn.png"]));
    var program = shadedProgram();
    var state = mx.GLProgramState.create(program);
    state.setUniformVec4("u_color", {x: rand(), y: rand(), z: rand(), w: 1});
    state.setUniformCallback(chance(0.5) ? "u_color" : int(4), function (p, uniform) {
        react("shaded.uniform", s);
        // In the middle of the renderer's draw: draw more, into a render texture.
        if (drawDepth < 2 && chance(0.15)) {
            drawDepth++;
            crumb("shaded.uniform draws into a render texture");
            try {
                drawInto(anyOf("rendertexture"));
            } catch (e) {
                stats.caught++;
            } finally {
                drawDepth--;
            }
        }
        if (p && uniform) p.setUniformLocationF32(uniform.location, rand(), rand(), rand(), 1);
    });
    state.setVertexAttribCallback(pick(["a_position", "a_position", "a_normal"]), function (attrib) {
        react("shaded.attribute", s);
    });
    if (chance(0.3)) state.setNodeBinding(s);
    s.setGLProgramState(state);
    s.setPosition(int(480), int(320));
    return keep(wire(s, "shaded"), "shaded");
};

MAKERS.rendertexture = function () {
    var rt = mx.RenderTexture.create(8 + int(120), 8 + int(120));
    if (!rt) return null;
    rt.setAutoDraw(chance(0.4));
    rt.setClearFlags(chance(0.5) ? 0x4000 : 0);
    rt.setPosition(int(480), int(320));
    if (chance(0.5)) {
        var clip = mxui.Layout.create();
        clip.setContentSize({width: 10 + int(60), height: 10 + int(60)});
        clip.setClippingEnabled(true);
        clip.setClippingType(int(2));
        clip.addChild(new FuzzSprite("ball.png"));
        rt.addChild(clip);
    }
    return keep(wire(rt, "rendertexture"), "rendertexture");
};

CHANGES.push(
    ["draw into a render texture", function () { drawInto(anyOf("rendertexture")); }],
    ["save a render texture", function () {
        var rt = anyOf("rendertexture");
        if (!rt) return;
        if (chance(0.5)) rt.newImage(chance(0.5));
        else rt.saveToFile("fuzz" + int(3) + (chance(0.8) ? ".png" : ".jpg"), int(2), chance(0.5),
                           function () { react("rendertexture.saved", rt); });
    }],
    ["gl pixel store", function () {
        gl.pixelStorei(pick(RGL.STORE), chance(0.5) ? odd() : pick([0, 1, 2, 3, 4, 8, 300, 4096]));
    }],
    ["gl bindings", function () {
        switch (int(4)) {
        case 0:
            gl.activeTexture(RGL.TEXTURE0 + int(4));
            var t = anyTexture();
            gl._bindTexture(RGL.TEXTURE_2D, t ? t.getName() : int(40));
            break;
        case 1:
            var b = gl._createBuffer();
            gl._bindBuffer(pick([RGL.ARRAY_BUFFER, RGL.ELEMENT_ARRAY_BUFFER, RGL.PIXEL_PACK_BUFFER, RGL.PIXEL_UNPACK_BUFFER]), b);
            if (chance(0.5)) gl.bufferData(RGL.ARRAY_BUFFER, new Float32Array(int(64)), RGL.STATIC_DRAW);
            if (chance(0.5)) gl._deleteBuffer(b);
            break;
        case 2:
            gl._bindBuffer(pick([RGL.ARRAY_BUFFER, RGL.ELEMENT_ARRAY_BUFFER, RGL.PIXEL_PACK_BUFFER, RGL.PIXEL_UNPACK_BUFFER]), 0);
            gl.activeTexture(RGL.TEXTURE0);
            break;
        default:
            gl.enableVertexAttribArray(int(6));
            if (chance(0.3)) gl.disableVertexAttribArray(int(6));
            break;
        }
    }],
    ["gl programs", function () {
        var state = anyState();
        switch (int(5)) {
        case 0: gl._useProgram(chance(0.5) ? vertexProgram() : int(30)); break;
        case 1: if (state && state.getGLProgram()) state.getGLProgram().initWithString(SHADED_VS, SHADED_FS); break;
        case 2: if (state && state.getGLProgram()) state.getGLProgram()[pick(["link", "reset", "updateUniforms"])](); break;
        case 3: if (state) state.setGLProgram(chance(0.5) ? null : shadedProgram()); break;
        default:
            var p = shadedProgram();
            var shared = mx.GLProgramState.getOrCreateWithGLProgram(p);
            if (chance(0.5)) shared.setGLProgram(chance(0.3) ? null : shadedProgram());
            var n = anyNode();
            if (n && chance(0.5)) n.setGLProgramState(chance(0.5) ? shared : mx.GLProgramState.create(p));
            break;
        }
    }],
    ["gl draws with odd counts", function () {
        gl._useProgram(vertexProgram());
        var mode = pick([RGL.POINTS, RGL.LINES, RGL.TRIANGLES]);
        if (chance(0.6)) {
            var count = chance(0.5) ? odd() : pick([3, 7, 1000]);
            // Odd counts only where an enabled array must hold them: with none, GL would draw up to 2^31
            // vertices of nothing, for minutes.
            if (count !== 3 && count !== 7 && count !== 1000) gl.enableVertexAttribArray(0);
            gl.drawArrays(mode, chance(0.5) ? odd() : int(4), count);
        } else {
            var indices = chance(0.5) ? new Uint16Array([0, 1, 2, int(65536)]) : new Uint8Array(int(8));
            gl.drawElements(mode, chance(0.5) ? odd() : indices.length, chance(0.5) ? RGL.UNSIGNED_SHORT : RGL.UNSIGNED_BYTE, indices);
        }
    }],
    ["program state links", function () {
        var state = anyState();
        if (!state) return;
        switch (int(4)) {
        case 0: state.setNodeBinding(anyNode()); break;
        case 1: var n = state.getNodeBinding(); if (n) n.getPosition(); break;
        case 2: state.apply(IDENTITY); break;
        default:
            var m = mx.Material.createWithGLStateProgram(state);
            var t = m && m.getTechnique();
            if (t) m.setParent(chance(0.5) ? t : t.getPassByIndex(0));
            if (t) t.getPassByIndex(0).bind(IDENTITY);
            break;
        }
    }]
);
