// Played by check_resize.sh in the resizable "2" window: a 960 x 540 design
// area shown whole, blue, with a red 100 x 100 square at its bottom left and
// a green one at its top right. Touches and new frame sizes are logged, and
// the first frame drawn at each size is saved as raw RGBA rows (bottom up).
var director = mx.Director.getInstance();
var view = director.getOpenGLView();
view.setDesignResolutionSize(960, 540, mx.ResolutionPolicy.SHOW_ALL);
var scene = new mx.Scene();
function square(r, g, b, w, h, x, y) {
    var layer = new mx.LayerColor({r: r, g: g, b: b, a: 255}, w, h);
    layer.setPosition(x, y);
    scene.addChild(layer);
}
square(0, 0, 255, 960, 540, 0, 0);
square(255, 0, 0, 100, 100, 0, 0);
square(0, 255, 0, 100, 100, 860, 440);
director.runWithScene(scene);

var dispatcher = director.getEventDispatcher();
function size(s) { return Math.round(s.width) + "x" + Math.round(s.height); }
dispatcher.addEventListenerWithFixedPriority(mx.EventListener.create({
    event: mx.EventListener.TOUCH_ONE_BY_ONE,
    onTouchBegan: function (touch) {
        var p = touch.getLocation();
        console.log("touch began " + Math.round(p.x) + " " + Math.round(p.y));
        return true;
    }
}), 1);
var shotDue = true, shots = 0;
dispatcher.addCustomListener("glview_frame_size_changed", function () {
    console.log("frame " + size(view.getFrameSize()) + " design " + size(director.getWinSize()) +
                " scale " + view.getScaleX().toFixed(4));
    shotDue = true;
});
// After drawing, before the swap: the back buffer holds the frame.
dispatcher.addCustomListener("director_after_draw", function () {
    if (!shotDue) return;
    shotDue = false;
    var s = view.getFrameSize(), w = Math.round(s.width), h = Math.round(s.height);
    var pixels = new Uint8Array(w * h * 4);
    gl.readPixels(0, 0, w, h, 0x1908 /* RGBA */, 0x1401 /* UNSIGNED_BYTE */, pixels);
    var files = mx.FileUtils.getInstance(), path = files.getWritablePath() + "shot" + shots + ".rgba";
    files.writeDataToFile(pixels, path);
    console.log("shot " + shots++ + " " + w + "x" + h + " " + path);
});
console.log("ready");
