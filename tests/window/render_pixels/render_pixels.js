// Run in a window: a render texture filled by a colour layer with a draw-node
// dot on it is saved as PNG; each completion callback is called once, the
// first with the render texture and the written file. check_render_pixels.sh then decodes
// the file and compares pixels.

var director = mx.Director.getInstance();
var scheduler = director.getScheduler();
var calls = [], uniforms = [];
var cases = {};

function startFrames() {
    var rt = mx.RenderTexture.create(32, 32);
    var layer = mx.LayerColor.create({r: 255, g: 0, b: 0, a: 255}, 32, 32);
    var dot = mx.DrawNode.create();
    dot.drawDot({x: 16, y: 16}, 6, {r: 0, g: 255, b: 0, a: 255});
    // A program of the script's own whose colour comes from a uniform set by a callback.
    var program = mx.GLProgram.createWithByteArrays(
        "attribute vec4 a_position; attribute vec4 a_color; varying vec4 v_color;" +
        "void main() { gl_Position = u_PMatrix * a_position; v_color = a_color; }",
        "uniform vec4 u_tint; varying vec4 v_color; void main() { gl_FragColor = u_tint; }");
    var state = mx.GLProgramState.create(program);
    state.setUniformCallback("u_tint", function (from, uniform) {
        uniforms.push({same: from === program, name: uniform.name, size: uniform.size});
        from.setUniformLocationF32(uniform.location, 0, 0, 1, 1);
    });
    var tinted = mx.LayerColor.create({r: 255, g: 255, b: 255, a: 255}, 8, 8);
    tinted.setPosition(24, 24);
    tinted.setGLProgramState(state);
    rt.begin();
    layer.visit();
    dot.visit();
    tinted.visit();
    rt.end();
    var image = rt.newImage();
    var returned = rt.saveToFile("pixels.png", 1, true, function (texture, path) {
        calls.push({same: texture === rt, path: path});
    });
    // The callback shape without format (RGB): its exception is reported, the frames go on.
    var second = rt.saveToFile("rgb.png", undefined, function () {
        calls.push({thrown: true});
        throw new Error("boom from the save callback");
    });
    var frames = 0;
    var driver = function () {
        if (++frames < 10) return;
        scheduler.unschedule("driver", scheduler);
        cases["newImage reads the render texture's pixels"] = function () {
            assert(image instanceof mx.Image, "an image");
            assertEq(image.getWidth() + "x" + image.getHeight(), "32x32");
        };
        cases["a uniform callback sets the uniform of a script's program"] = function () {
            assert(uniforms.length >= 1, "called while drawing");
            assertEq(JSON.stringify(uniforms[0]), '{"same":true,"name":"u_tint","size":1}');
        };
        cases["saveToFile returns true and calls back once with the written file"] = function () {
            assertEq(returned, true, "the engine's result");
            assertEq(second, true, "the callback shape's result");
            assertEq(calls.length, 2, "one call each");
            assertEq(calls[0].same, true, "the render texture's own script object");
            assert(/pixels\.png$/.test(calls[0].path), "the path names the file: " + calls[0].path);
            assertEq(mx.FileUtils.getInstance().isFileExist(calls[0].path), true, "the file exists");
            console.log("saved: " + calls[0].path);
        };
        __runCases(cases);
    };
    scheduler.schedule(driver, scheduler, 0, 4294967294, 0, false, "driver");
}
