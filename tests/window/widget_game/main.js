// A widget at design (100, 340), where the window's click lands, and one
// far from it: only the first one's listeners fire, in order.
var scene = new mx.Scene();
mx.Director.getInstance().runWithScene(scene);
function widgetAt(name, x, y) {
    var w = mxui.Widget.create();
    w.ignoreContentAdaptWithSize(false);
    w.setContentSize({width: 40, height: 40});
    w.setPosition(x, y);
    w.setTouchEnabled(true);
    w.addTouchEventListener(function (sender, type) {
        console.log(name + " touch " + type + " " + (this === w && sender === w));
    });
    w.addClickEventListener(function (sender) { console.log(name + " click " + (sender === w)); });
    scene.addChild(w);
    return w;
}
widgetAt("hit", 100, 340);
widgetAt("missed", 600, 100);
var keys = mx.EventListener.create({ event: mx.EventListener.KEYBOARD });
keys._onKeyPressed = function (keyCode) { console.log("key pressed " + mx._scriptKeyCode(keyCode)); };
mx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(keys, 1);
console.log("ready");
