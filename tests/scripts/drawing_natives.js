// Natives of shader programs, program states, draw nodes, clipping nodes,
// motion streaks and render textures, run without a GL context: messages,
// overload tries, counts checked against their arrays, and what the engine
// gives back headless.

function flags(obj, name) {
    var d = Object.getOwnPropertyDescriptor(obj, name);
    if (!d) return "missing";
    return (d.enumerable ? "e" : "-") + (d.writable ? "w" : "-") + (d.configurable ? "c" : "-") + d.value.length;
}

var red = {r: 255, g: 0, b: 0, a: 255};
var p = {x: 1, y: 2};
var v3 = {x: 1, y: 2, z: 3};
var tri = [{x: 0, y: 0}, {x: 10, y: 0}, {x: 0, y: 10}];

function fixtures() {
    var program = new mx.GLProgram();
    return {
        program: program,
        state: mx.GLProgramState.create(program),
        draw: mx.DrawNode.create(),
        rt: mx.RenderTexture.create(16, 16),
    };
}

var cases = {
    "the hand-written rows have their names, lengths and flags": function () {
        [
            [mx.GLProgram.prototype, "setUniformLocationF32", "ew-1"],
            [mx.GLProgram.prototype, "getProgram", "ew-1"],
            [mx.GLProgram.prototype, "setUniformLocationWithMatrixfvUnion", "ew-4"],
            [mx.GLProgramState.prototype, "setVertexAttribPointer", "ew-6"],
            [mx.GLProgramState.prototype, "setUniformVec4", "ew-2"],
            [mx.RenderTexture.prototype, "saveToFile", "ew-4"],
            [mx, "glEnableVertexAttribs", "---1"],
        ].forEach(function (row) {
            assertEq(flags(row[0], row[1]), row[2], row[1]);
        });
    },

    "each failure gives its specified message": function () {
        var f = fixtures();
        var matrix15 = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0];
        var fn = function () {};
        [
            // program
            [function () { f.program.initWithString("v"); }, "js_mirelx_GLProgram_initWithByteArrays : wrong number of arguments"],
            [function () { f.program.init("v"); }, "js_mirelx_GLProgram_initWithFilenames : wrong number of arguments"],
            [function () { f.program.setUniformsForBuiltins(matrix15); }, "js_mirelx_GLProgram_setUniformsForBuiltins : wrong number of arguments"],
            [function () { f.program.getUniformFlags(1); }, "js_mirelx_GLProgram_getUniformFlags : wrong number of arguments: 1, was expecting 0"],
            [function () { f.program.setUniformLocationI32("x", 1); }, "js_mirelx_GLProgram_setUniformLocationWith1i : Error processing arguments"],
            [function () { mx.GLProgram.createWithByteArrays("v"); }, "js_mirelx_GLProgram_createWithByteArrays : wrong number of arguments"],
            [function () { mx.GLProgram.createWithFilenames(); }, "js_mirelx_GLProgram_createWithFilenames : wrong number of arguments"],
            [function () { f.program.getProgram(1); }, "wrong number of arguments: 1, was expecting 0"],
            [function () { mx.GLProgram.prototype.getProgram.call({}); }, "Invalid Native Object"],
            [function () { f.program.setUniformLocationF32("x", 1); }, "Error processing arguments"],
            [function () { f.program.setUniformLocationWithMatrixfvUnion(0, [1], 1); }, "wrong number of arguments: 3, was expecting 4"],
            [function () { f.program.setUniformLocationWithMatrixfvUnion(0, ["a"], 1, 4); }, "not supported type in array"],
            // a count needing more numbers than given never reaches GL
            [function () { f.program.setUniformLocationWithMatrixfvUnion(0, [1, 2, 3], 1, 4); }, "Error processing arguments"],
            [function () { f.program.setUniformLocationWithMatrixfvUnion(0, matrix15.concat([1]), 2, 4); }, "Error processing arguments"],
            [function () { mx.glEnableVertexAttribs(); }, "wrong number of arguments: 0, was expecting 1"],
            [function () { mx.glEnableVertexAttribs("x"); }, "Error processing arguments"],
            // program cache
            [function () { mx.ShaderCache.getInstance(1); }, "js_mirelx_GLProgramCache_getInstance : wrong number of arguments"],
            [function () { mx.ShaderCache.destroyInstance(1); }, "js_mirelx_GLProgramCache_destroyInstance : wrong number of arguments"],
            // program state
            [function () { mx.GLProgramState.create(1, 2); }, "js_mirelx_GLProgramState_create : wrong number of arguments"],
            [function () { mx.GLProgramState.create(5); }, "js_mirelx_GLProgramState_create : Error processing arguments"],
            [function () { f.state.setUniformFloat(0, "x"); }, "js_mirelx_GLProgramState_setUniformFloat : wrong number of arguments"],
            [function () { f.state.setUniformInt(0); }, "js_mirelx_GLProgramState_setUniformInt : wrong number of arguments"],
            [function () { f.state.setUniformFloatv(0, 1, [1]); }, "js_mirelx_GLProgramState_setUniformFloatv : wrong number of arguments"],
            [function () { f.state.setUniformVec3v(0, 2, [v3, p]); }, "js_mirelx_GLProgramState_setUniformVec3v : wrong number of arguments"],
            // counts beyond the vectors (or negative) are refused, by location and by name
            [function () { f.state.setUniformVec2v(0, 2, [p]); }, "js_mirelx_GLProgramState_setUniformVec2v : wrong number of arguments"],
            [function () { f.state.setUniformVec2v("u", -1, [p]); }, "js_mirelx_GLProgramState_setUniformVec2v : wrong number of arguments"],
            [function () { f.state.setUniformVec3v("u", 3, [v3, v3]); }, "js_mirelx_GLProgramState_setUniformVec3v : wrong number of arguments"],
            [function () { f.state.setUniformTexture("t", {}); }, "Invalid Native Object"],
            [function () { f.state.setUniformTexture("t"); }, "js_mirelx_GLProgramState_setUniformTexture : wrong number of arguments"],
            [function () { f.state.setUniformCallback({}, fn); }, "js_mirelx_GLProgramState_setUniformCallback : wrong number of arguments"],
            [function () { f.state.setVertexAttribCallback({}, fn); }, "js_mirelx_GLProgramState_setVertexAttribCallback : Error processing arguments"],
            [function () { f.state.setVertexAttribCallback("a"); }, "js_mirelx_GLProgramState_setVertexAttribCallback : wrong number of arguments: 1, was expecting 2"],
            [function () { f.state.applyAttributes(1, 2); }, "js_mirelx_GLProgramState_applyAttributes : wrong number of arguments: 2, was expecting 0"],
            // the matrix conversion's own error is the one raised
            [function () { f.state.apply(matrix15); }, "array length error: 15, was expecting 16"],
            [function () { f.state.setUniformVec4("n", {x: 1, y: 2, z: 3}); }, "js_mirelx_GLProgramState_setUniformVec4 : wrong number of arguments: 2, was expecting 2"],
            [function () { f.state.setUniformVec4("n"); }, "js_mirelx_GLProgramState_setUniformVec4 : wrong number of arguments: 1, was expecting 2"],
            [function () { mx.GLProgramState.prototype.setUniformVec4.call({}, "n", {}); }, "js_mirelx_GLProgramState_setUniformVec4 : Invalid Native Object"],
            [function () { f.state.setVertexAttribPointer("a"); }, "js_mirelx_GLProgramState_setVertexAttribPointer : wrong number of arguments: 1, was expecting 6"],
            [function () { f.state.setVertexAttribPointer("a", 2, 0x1406, 0, 0, -1); }, "js_mirelx_GLProgramState_setVertexAttribPointer : Error processing arguments"],
            // no vertex buffer is bound: the pointer would be a memory address
            [function () { f.state.setVertexAttribPointer("a", 2, 0x1406, 0, 8, 0); }, "js_mirelx_GLProgramState_setVertexAttribPointer : the pointer must be an offset into the bound vertex buffer"],
            // draw node
            [function () { mx.DrawNode.create(1, 2); }, "js_mirelx_DrawNode_create : wrong number of arguments"],
            [function () { mx.DrawNode.create("wide"); }, "js_mirelx_DrawNode_create : Error processing arguments"],
            [function () { f.draw.drawDot(p, 1); }, "js_mirelx_DrawNode_drawDot : wrong number of arguments: 2, was expecting 3"],
            [function () { f.draw.drawRect(p, p, p, red); }, "js_mirelx_DrawNode_drawRect : wrong number of arguments"],
            [function () { f.draw.drawRect(p, p, 5, p, red); }, "js_mirelx_DrawNode_drawRect : wrong number of arguments"],
            [function () { f.draw.drawCircle(p, 5, 0, 10, true, 1, NaN, red); }, "js_mirelx_DrawNode_drawCircle : wrong number of arguments"],
            [function () { f.draw.drawSolidCircle(p, 5, 0, 10); }, "js_mirelx_DrawNode_drawSolidCircle : wrong number of arguments"],
            [function () { f.draw.drawPoints({}, 1, red); }, "js_mirelx_DrawNode_drawPoints : wrong number of arguments"],
            [function () { f.draw.drawSolidPoly({}, 1, red); }, "js_mirelx_DrawNode_drawSolidPoly : Error processing arguments"],
            // counts beside point arrays: negative or beyond the array
            [function () { f.draw.drawSolidPoly(tri, 4, red); }, "js_mirelx_DrawNode_drawSolidPoly : Error processing arguments"],
            [function () { f.draw.drawSolidPoly(tri, -1, red); }, "js_mirelx_DrawNode_drawSolidPoly : Error processing arguments"],
            [function () { f.draw.drawPolygon(tri, 4, red, 1, red); }, "js_mirelx_DrawNode_drawPolygon : Error processing arguments"],
            [function () { f.draw.drawPolygon(tri, -1, red, 1, red); }, "js_mirelx_DrawNode_drawPolygon : Error processing arguments"],
            [function () { f.draw.drawPoints(tri, 4, red); }, "js_mirelx_DrawNode_drawPoints : Error processing arguments"],
            [function () { f.draw.drawPoints(tri, -1, 3, red); }, "js_mirelx_DrawNode_drawPoints : Error processing arguments"],
            // clipping node, motion streak
            [function () { mx.ClippingNode.create("stencil"); }, "js_mirelx_ClippingNode_create : wrong number of arguments"],
            [function () { mx.ClippingNode.create({}); }, "Invalid Native Object"],
            [function () { mx.MotionStreak.create(1, 1, 10, red); }, "js_mirelx_MotionStreak_create : wrong number of arguments"],
            [function () { mx.MotionStreak.create(1, 1, 10, red, {}); }, "Invalid Native Object"],
            [function () { new mx.MotionStreak().initWithFade(1, 1, 10, red); }, "js_mirelx_MotionStreak_initWithFade : wrong number of arguments"],
            // render texture
            [function () { mx.RenderTexture.create(1, 2, 3, 4, 5); }, "js_mirelx_RenderTexture_create : wrong number of arguments"],
            [function () { mx.RenderTexture.create(2, undefined); }, "js_mirelx_RenderTexture_create : wrong number of arguments"],
            [function () { f.rt.beginWithClear(1, 2, 3); }, "js_mirelx_RenderTexture_beginWithClear : wrong number of arguments"],
            [function () { f.rt.initWithWidthAndHeight(8); }, "js_mirelx_RenderTexture_initWithWidthAndHeight : wrong number of arguments"],
            [function () { f.rt.newImage(1, 2); }, "js_mirelx_RenderTexture_newImage : wrong number of arguments: 2, was expecting 0"],
            [function () { f.rt.setSprite(undefined); }, "js_mirelx_RenderTexture_setSprite : Error processing arguments"],
            [function () { f.rt.saveToFile(); }, "js_mirelx_RenderTexture_saveToFile : wrong number of arguments"],
            [function () { f.rt.saveToFile("a.png", 1, true, fn, 5); }, "js_mirelx_RenderTexture_saveToFile : wrong number of arguments"],
            [function () { f.rt.saveToFile({}); }, "js_mirelx_RenderTexture_saveToFile : wrong number of arguments"],
            [function () { f.rt.saveToFile("a.png", "png", true, fn); }, "js_mirelx_RenderTexture_saveToFile : wrong number of arguments"],
            [function () { mx.RenderTexture.prototype.saveToFile.call({}, "a.png"); }, "js_mirelx_RenderTexture_saveToFile : Invalid Native Object"],
        ].forEach(function (row, i) {
            var got = messageOf(row[0]);
            assertEq(got, row[1], "row " + i);
        });
    },

    "calls that take a form return what the engine gives": function () {
        var f = fixtures();
        var fn = function () {};
        [
            [function () { return f.program.setUniformLocationF32(0); }, undefined],
            [function () { return f.program.setUniformLocationF32(0, 1, 2, 3, 4, 5); }, undefined],
            [function () { return f.program.setUniformLocationF32(0, "not a number"); }, undefined],
            [function () { return f.program.setUniformLocationWithMatrixfvUnion(0, [1, 0, 0, 1], 1, 2); }, undefined],
            [function () { return f.program.setUniformLocationWithMatrixfvUnion(0, [1], 1, 5); }, undefined],
            [function () { return f.program.getUniformFlags(); }, undefined],
            [function () { return f.program.getVertexAttrib("a_position"); }, undefined],
            [function () { return f.program.getUniform("u_missing"); }, null],
            [function () { return f.program.getProgram(); }, 0],
            [function () { return f.program.initWithString("void main(){}", "void main(){}"); }, true],
            [function () { return mx.GLProgramState.create(null); }, null],
            [function () { return f.state.setUniformTexture("t", 7); }, undefined],
            [function () { return f.state.setUniformTexture("t", null); }, undefined],
            [function () { return f.state.setUniformTexture(3, new mx.Texture2D()); }, undefined],
            [function () { return f.state.setUniformCallback("n", 42); }, undefined],
            [function () { return f.state.setUniformCallback(1, fn); }, undefined],
            [function () { return f.state.setVertexAttribCallback("a_position", fn); }, undefined],
            [function () { return f.state.setUniformVec4(3, {x: 1, y: 2, z: 3, w: 4}); }, undefined],
            [function () { return f.state.setUniformVec2v("u", 1, [p, p]); }, undefined],
            [function () { return f.state.applyAttributes(0); }, undefined],
            [function () { return mx.glEnableVertexAttribs(7); }, undefined],
            [function () { return f.draw.drawSolidPoly(tri, 3, red); }, undefined],
            [function () { return f.draw.drawPolygon(tri, 0, red, 1, red); }, undefined],
            [function () { return f.draw.drawPoints(tri, 2, red); }, undefined],
            [function () { return f.draw.drawPoints(tri, 3, 4, red); }, undefined],
            [function () { return f.draw.drawCircle(p, 5, 0, 10, 0, red); }, undefined],
            [function () { return f.draw.drawCardinalSpline(null, 0.5, 10, red); }, undefined],
            [function () { return mx.ClippingNode.create().getStencil(); }, null],
            [function () { return new mx.RenderTexture().getSprite(); }, null],
            [function () { return f.rt.newImage(); }, null],  // nothing to read without GL
        ].forEach(function (row, i) {
            assertEq(row[0](), row[1], "row " + i);
        });
    },

    "uniforms by location or by name, as the first argument converts": function () {
        var state = mx.GLProgramState.create(new mx.GLProgram());
        var before = state.getUniformCount();
        state.setUniformFloat(5, 1);
        state.setUniformFloat("5", 2);  // a numeric text is location 5 again
        assertEq(state.getUniformCount(), before + 1, "one uniform at location 5");
        state.setUniformFloat("u_scale", 2);
        state.setUniformInt(null, 1);  // location 0
        state.setUniformVec3v(0, 2, [v3, v3]);  // the same location 0
        assertEq(state.getUniformCount(), before + 3, "a name and location 0 added");
        // A number is a name to setUniformTexture and setUniformVec4: their name try comes first.
        state.setUniformFloat(3, 1);
        var withLocation3 = state.getUniformCount();
        state.setUniformTexture(3, new mx.Texture2D());
        assertEq(state.getUniformCount(), withLocation3 + 1, "the uniform named 3");
        state.setUniformTexture("3", 7);
        state.setUniformVec4(3, {x: 0, y: 0, z: 0, w: 1});
        assertEq(state.getUniformCount(), withLocation3 + 1, "the same name again");
        // An object is no name, but its number is a location: the texture's location try.
        state.setUniformTexture({valueOf: function () { return 3; }}, new mx.Texture2D());
        assertEq(state.getUniformCount(), withLocation3 + 1, "location 3 again");
        var copy = state.clone();
        assert(copy !== state && copy instanceof mx.GLProgramState, "clone is a new state");
        assertEq(copy.getUniformCount(), state.getUniformCount(), "with the same uniforms");
    },

    "objects come back as the same script objects": function () {
        var cache = mx.ShaderCache.getInstance();
        assertEq(mx.ShaderCache.getInstance(), cache, "one shared cache");
        assert(cache.getProgram("ShaderPositionColor") instanceof mx.GLProgram, "the shared cache has the defaults");
        assertEq(new mx.ShaderCache().getProgram("ShaderPositionColor"), null, "a new cache starts empty");
        assertEq(cache.getProgram("no such program"), null);
        var program = new mx.GLProgram();
        var own = new mx.ShaderCache();
        own.addProgram(program, "mine");
        assertEq(own.getProgram("mine"), program);
        var state = mx.GLProgramState.create(program);
        assertEq(state.getGLProgram(), program);
        assertEq(mx.GLProgramState.getOrCreateWithGLProgram(program), mx.GLProgramState.getOrCreateWithGLProgram(program));
        var node = new mx.Node();
        state.setNodeBinding(node);
        assertEq(state.getNodeBinding(), node);
        var stencil = new mx.Node();
        var clip = mx.ClippingNode.create(stencil);
        assertEq(clip.getStencil(), stencil);
        assertEq(mx.ClippingNode.create(null), null, "the engine makes no clipping node without stencil");
    },

    "draw node, clipping node and streak values read back": function () {
        assertEq(mx.DrawNode.create().getLineWidth(), 2);
        assertEq(mx.DrawNode.create(5).getLineWidth(), 5);
        assertEq(new mx.DrawNode().getLineWidth(), 2);
        var draw = mx.DrawNode.create();
        draw.setLineWidth(2.9);
        assertEq(draw.getLineWidth(), 2);
        draw.setBlendFunc({src: 1, dst: 0x303});
        assertEq(JSON.stringify(draw.getBlendFunc()), '{"src":1,"dst":771}');
        var clip = mx.ClippingNode.create();
        clip.setInverted(0);
        assertEq(clip.isInverted(), false);
        clip.setInverted("yes");
        assertEq(clip.isInverted(), true);
        clip.setAlphaThreshold(0.5);
        assertEq(clip.getAlphaThreshold(), 0.5);
        assertEq(clip.hasContent(), false);
        var streak = mx.MotionStreak.create(2, 1, 10, {r: 1, g: 2, b: 3}, null);
        assert(streak instanceof mx.MotionStreak, "texture form with a null texture");
        assertEq(streak.getFadeTime(), 2);
        streak.setStroke(3);
        assertEq(streak.getStroke(), 3);
        streak.setFastMode(true);
        assertEq(streak.isFastMode(), true);
        assertEq(streak.getTexture(), null);
        assertEq(mx.MotionStreak.create(2, 1, 10, {r: 1, g: 2, b: 3}, undefined), null, "path form with an empty path");
    },

    "render textures: sizes, members and saving without GL": function () {
        [[0, 5], [5, 0], [-1, 5], [5, -1], [46341, 46341], [65536, 65536], [16385, 1]].forEach(function (size) {
            assertEq(mx.RenderTexture.create(size[0], size[1]), null, "create " + size);
            assertEq(mx.RenderTexture.create(size[0], size[1], 2), null, "create with format " + size);
            assertEq(new mx.RenderTexture().initWithWidthAndHeight(size[0], size[1], 2), false, "init " + size);
        });
        var rt = mx.RenderTexture.create(16, 16);
        assert(rt instanceof mx.RenderTexture, "a valid size makes a render texture");
        rt.setClearColor({r: 255, g: 128, b: 0, a: 255});
        var c = rt.getClearColor();
        assertEq([c.r, c.g, c.b, c.a].map(Math.round).join(), "255,128,0,255");
        rt.setClearFlags(0x4100);
        assertEq(rt.getClearFlags(), 0x4100);
        rt.setClearDepth(0.5);
        assertEq(rt.getClearDepth(), 0.5);
        rt.setClearStencil(3);
        assertEq(rt.getClearStencil(), 3);
        rt.setAutoDraw(true);
        assertEq(rt.isAutoDraw(), true);
        rt.beginWithClear(0, 0, 0, 1);
        rt.end();
        rt.clear(1, 0, 0, 1);
        // Every shape of saveToFile is taken; without GL nothing is written.
        var called = 0;
        var fn = function () { called++; };
        [["a.png"], ["a.png", 1], ["a.png", true], ["a.png", "x"], ["a.png", 1, fn],
         ["a.png", undefined, fn], ["a.png", 1, true, fn]].forEach(function (args) {
            assertEq(rt.saveToFile.apply(rt, args), false, JSON.stringify(args));
        });
        assertEq(called, 0, "no file, no callback");
    },
};
