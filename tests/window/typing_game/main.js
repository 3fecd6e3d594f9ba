// An edit box in the middle of the window; its delegate prints what it hears.
var scene = new mx.Scene();
mx.Director.getInstance().runWithScene(scene);
var box = mxui.EditBox.create({width: 300, height: 60}, "");
box.setPosition(480, 270);
scene.addChild(box);
box.setDelegate({
    editBoxEditingDidBegin: function (b) { console.log("began " + (b === box)); },
    editBoxTextChanged: function (b, text) { console.log("text [" + text + "]"); },
    editBoxEditingReturn: function (b) { console.log("returned [" + b.getString() + "]"); },
    editBoxEditingDidEnd: function () { console.log("ended"); }
});
console.log("ready");
