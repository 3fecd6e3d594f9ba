// The extension controls' base class: mx.Control under mx.Layer, its state
// natives, and script targets added per event mask (order, duplicates,
// removal, the target as this, collections while targets are held).

var cases = {};
var noop = function () {};
var DOWN = 1, DRAG_INSIDE = 2, UP_INSIDE = 32, VALUE_CHANGED = 256;

cases["the class: parent, constructor, create"] = function () {
    var c = new mx.Control();
    assert(c instanceof mx.Layer, "under mx.Layer");
    assertEq(mx.Control.create().getState(), 1, "normal");
    assertEq(typeof mx.Control.extend, "undefined", "no extend: the class has no ctor");
    var proto = mx.Control.prototype;
    ["addTargetWithActionForControlEvents", "removeTargetWithActionForControlEvents"].forEach(function (name) {
        var d = Object.getOwnPropertyDescriptor(proto, name);
        assertEq(proto[name].length, 3, name);
        assertEq(d.enumerable && !d.configurable, true, name + " enumerable, permanent");
    });
};

cases["states follow the flags"] = function () {
    var c = mx.Control.create();
    var rows = [[true, false, false, 1], [true, false, true, 2], [true, true, false, 8], [false, true, true, 4]];
    rows.forEach(function (r) {
        c.setEnabled(r[0]); c.setSelected(r[1]); c.setHighlighted(r[2]);
        assertEq(c.getState(), r[3], JSON.stringify(r));
        assertEq(c.isEnabled(), r[0]);
    });
    c.setEnabled(0);
    assertEq(c.isEnabled(), false, "ToBoolean");
    assertEq(c.isTouchInside(null), false);
    assertEq(JSON.stringify(c.getTouchLocation(null)), '{"x":0,"y":0}');
    assertEq(c.hasVisibleParents(), true);
};

cases["targets per mask: order, this, arguments, duplicates, removal"] = function () {
    var c = mx.Control.create(), seen = [];
    var t1 = {name: "t1"}, t2 = {name: "t2"};
    function on(sender, event) { seen.push(this.name + ":" + event + ":" + (sender === c)); }
    c.addTargetWithActionForControlEvents(t1, on, DOWN | VALUE_CHANGED);
    c.addTargetWithActionForControlEvents(t2, on, VALUE_CHANGED);
    c.addTargetWithActionForControlEvents(t1, on, DOWN | VALUE_CHANGED);  // a duplicate adds nothing
    forceGC();
    c.sendActionsForControlEvents(DOWN | VALUE_CHANGED | UP_INSIDE);
    assertEq(seen.join(), "t1:1:true,t1:256:true,t2:256:true");
    seen = [];
    c.removeTargetWithActionForControlEvents(t1, on, DOWN | VALUE_CHANGED);
    c.sendActionsForControlEvents(DOWN | VALUE_CHANGED);
    assertEq(seen.join(), "t2:256:true", "the removed target hears nothing");
    seen = [];
    c.removeTargetWithActionForControlEvents(t2, on, DOWN);  // another mask: nothing removed
    c.sendActionsForControlEvents(VALUE_CHANGED);
    assertEq(seen.join(), "t2:256:true");
};

cases["masks are independent; a null target calls with undefined this"] = function () {
    var c = mx.Control.create(), seen = [];
    var f = function (sender, event) { "use strict"; seen.push(event + ":" + (this === undefined || this === null)); };
    c.addTargetWithActionForControlEvents(null, f, DOWN);
    c.addTargetWithActionForControlEvents(null, f, DRAG_INSIDE);
    c.removeTargetWithActionForControlEvents(null, f, DOWN);
    forceGC();
    c.sendActionsForControlEvents(DOWN | DRAG_INSIDE);
    assertEq(seen.join(), "2:true");
};

cases["targets and callbacks live while the control holds them"] = function () {
    var c = mx.Control.create(), count = 0;
    (function () {
        var target = {bump: function () { count++; }};
        c.addTargetWithActionForControlEvents(target, function () { this.bump(); }, VALUE_CHANGED);
    })();
    for (var i = 0; i < 3; i++) { forceGC(); c.sendActionsForControlEvents(VALUE_CHANGED); }
    assertEq(count, 3);
};

cases["a throwing target is reported and the others still hear"] = function () {
    var c = mx.Control.create(), heard = 0;
    c.addTargetWithActionForControlEvents(null, function () { throw new Error("target broke"); }, DOWN);
    c.addTargetWithActionForControlEvents(null, function () { heard++; }, DOWN);
    c.sendActionsForControlEvents(DOWN);
    assertEq(heard, 1);
};

cases["messages"] = function () {
    var c = mx.Control.create(), node = new mx.Node();
    var add = "js_mirelx_MXControl_addTargetWithActionForControlEvents";
    var remove = "js_mirelx_MXControl_removeTargetWithActionForControlEvents";
    var table = [
        // The control targets' messages are the plain words, without the native's name.
        [function () { c.addTargetWithActionForControlEvents.call(node, null, noop, 1); }, "Invalid Native Object"],
        [function () { c.addTargetWithActionForControlEvents(null, noop); }, "wrong number of arguments: 2, was expecting 3"],
        [function () { c.addTargetWithActionForControlEvents(null, noop, "lots"); }, "Error processing control event"],
        [function () { c.addTargetWithActionForControlEvents(null, noop, {}); }, "Error processing control event"],
        [function () { c.addTargetWithActionForControlEvents(null, 5, 1); }, "Error processing arguments"],
        [function () { c.removeTargetWithActionForControlEvents(null, noop, NaN); }, "Error processing control event"],
        [function () { c.removeTargetWithActionForControlEvents(null, noop); }, "wrong number of arguments: 2, was expecting 3"],
        [function () { c.removeTargetWithActionForControlEvents.call({}, null, noop, 1); }, "Invalid Native Object"],
        [function () { c.getState.call(node); }, "js_mirelx_extension_Control_getState : Invalid Native Object"],
        [function () { c.isTouchInside(node); }, "js_mirelx_extension_Control_isTouchInside : Error processing arguments"],
        [function () { c.setEnabled(); }, "js_mirelx_extension_Control_setEnabled : wrong number of arguments: 0, was expecting 1"],
        [function () { c.sendActionsForControlEvents("x"); },
         "js_mirelx_extension_Control_sendActionsForControlEvents : Error processing arguments"],
        [function () { mx.Control.create(1); }, "js_mirelx_extension_Control_create : wrong number of arguments"]
    ];
    table.forEach(function (row, i) { assertThrows(row[0], row[1], "row " + i); });
    c.removeTargetWithActionForControlEvents(null, noop, 1);  // never added: nothing happens
    var other = mx.Control.create();
    other.setUserObject(new mx.Node());
    assertThrows(function () { other.addTargetWithActionForControlEvents(null, noop, 1); }, "user object is in use");
};

function box(w, h) {
    var s = new mx.Sprite();
    s.setTextureRect({x: 0, y: 0, width: w, height: h});
    return s;
}

cases["slider and stepper factories pick their form by count and kind"] = function () {
    var S = mx.ControlSlider;
    var made = S.create(box(100, 10), box(100, 10), box(10, 10));
    assert(made instanceof mx.ControlSlider && made instanceof mx.Control, "three sprites");
    assertEq(made.getBackgroundSprite().getContentSize().width, 100);
    assert(S.create(box(100, 10), box(100, 10), box(10, 10), box(10, 10)) instanceof S, "four sprites");
    assertEq(S.create("no_bar.png", "no_progress.png", "no_thumb.png"), null, "three file names: files missing");
    assertEq(S.create("a", "b", "c", "d"), null, "four file names before sprites");
    var rows = [
        [function () { S.create(box(1, 1), box(1, 1), "c"); }, "js_mirelx_extension_ControlSlider_create : wrong number of arguments"],
        [function () { S.create(box(1, 1), box(1, 1)); }, "js_mirelx_extension_ControlSlider_create : wrong number of arguments"],
        [function () { S.create(box(1, 1), box(1, 1), {}); }, "Invalid Native Object"],
        [function () { made.initWithSprites(box(1, 1)); },
         "js_mirelx_extension_ControlSlider_initWithSprites : wrong number of arguments"],
        [function () { mx.ControlStepper.create(box(1, 1)); },
         "js_mirelx_extension_ControlStepper_create : wrong number of arguments"],
        [function () { mx.ControlStepper.create(box(1, 1), 5); },
         "js_mirelx_extension_ControlStepper_create : Error processing arguments"],
        [function () { mx.ControlStepper.create(box(1, 1), box(1, 1)).setValue(undefined); },
         "js_mirelx_extension_ControlStepper_setValue : Error processing arguments"],
        [function () { made.getValue.call(mx.Control.create()); },
         "js_mirelx_extension_ControlSlider_getValue : Invalid Native Object"],
        [function () { made.setThumbSprite(new mx.Node()); },
         "js_mirelx_extension_ControlSlider_setThumbSprite : Error processing arguments"]
    ];
    rows.forEach(function (row, i) { assertThrows(row[0], row[1], "row " + i); });
};

cases["slider values, limits and events from script"] = function () {
    var slider = mx.ControlSlider.create(box(200, 20), box(200, 20), box(10, 30)), values = [];
    slider.addTargetWithActionForControlEvents(null, function (sender) { values.push(sender.getValue()); }, VALUE_CHANGED);
    slider.setMaximumValue(10);
    slider.setValue(4.5);
    slider.setValue(50);
    slider.setMinimumAllowedValue(2);
    slider.setValue(-1);
    assertEq(values.join(), "0,4.5,10,2");
    assertEq(slider.getThumbSprite().getPositionX(), 40, "the thumb at the value");
    assertEq(JSON.stringify(slider.locationFromTouch(null)), '{"x":0,"y":0}');
};

cases["stepper values cross as doubles, wrap and send events"] = function () {
    var stepper = mx.ControlStepper.create(box(40, 30), box(40, 30)), values = [];
    stepper.addTargetWithActionForControlEvents(null, function (s) { values.push(s.getValue()); }, VALUE_CHANGED);
    stepper.setValue("7");
    stepper.setValueWithSendingEvent(8, false);
    stepper.setMaximumValue(9.25);
    stepper.setValue(100);
    stepper.setWraps(true);
    stepper.setValue(9.5);
    assertEq(values.join(), "7,8,9.25,0", "setting a limit re-sends the value");
    assertEq(stepper.isContinuous(), true);
    assert(stepper.getMinusLabel() instanceof mx.Label, "the minus label");
    stepper.updateLayoutUsingTouchLocation({x: 60, y: 5});
    stepper.startAutorepeat();
    stepper.stopAutorepeat();
};

cases["script subclasses: new makes an uninitialised control that init completes"] = function () {
    var made = [];
    var MySlider = mx.ControlSlider.extend({
        ctor: function (w) {
            this._super();
            made.push(this.initWithSprites(box(w, 10), box(w, 10), box(10, 10)));
        }
    });
    var s = new MySlider(120);
    forceGC();
    assertEq(made.join(), "true");
    assert(s instanceof mx.ControlSlider, "a slider");
    assertEq(s.getBackgroundSprite().getContentSize().width, 120);
    var bare = new mx.ControlStepper();
    assertEq(bare.getMinusSprite(), null, "not initialised");
    assertEq(bare.initWithMinusSpriteAndPlusSprite(box(20, 20), box(20, 20)), true);
    assertEq(bare.getValue(), 0);
};

cases["potentiometer and switch natives"] = function () {
    var P = mx.ControlPotentiometer, W = mx.ControlSwitch;
    assertEq(P.create("no_track.png", "no_progress.png", "no_thumb.png"), null, "missing files give null");
    var pot = new P();
    assertEq(pot.initWithTrackSprite_ProgressTimer_ThumbSprite(box(100, 100), new mx.ProgressTimer(box(100, 100)),
                                                              box(10, 10)), true);
    assertEq(pot.angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint(
        {x: 0, y: 0}, {x: 1, y: 0}, {x: 0, y: 0}, {x: 0, y: 1}), 90);
    assertEq(pot.distanceBetweenPointAndPoint({x: 0, y: 0}, {x: 3, y: 4}), 5);
    pot.potentiometerBegan({x: 50, y: 100});
    pot.potentiometerMoved({x: 100, y: 50});
    assertEq(Math.round(pot.getValue() * 1000), 250);
    assert(pot.getProgressTimer() instanceof mx.ProgressTimer, "its progress timer");
    var sw = W.create(box(80, 30), box(80, 30), box(80, 30), box(30, 30));
    assert(sw instanceof W, "four sprites");
    var labelled = W.create(box(80, 30), box(80, 30), box(80, 30), box(30, 30), new mx.Label(), new mx.Label());
    assert(labelled instanceof W, "four sprites and two labels");
    var changes = 0;
    sw.addTargetWithActionForControlEvents(null, function () { changes++; }, VALUE_CHANGED);
    sw.setOn(false);
    sw.setOn(true, false);
    assertEq(sw.isOn(), true);
    assertEq(changes, 2);
    assertEq(sw.hasMoved(), false);
    var rows = [
        [function () { P.create("a", "b"); }, "js_mirelx_extension_ControlPotentiometer_create : wrong number of arguments"],
        [function () { P.create("a", {}, "c"); }, "js_mirelx_extension_ControlPotentiometer_create : Error processing arguments"],
        [function () { sw.setOn(true, true, true); }, "js_mirelx_extension_ControlSwitch_setOn : wrong number of arguments"],
        [function () { W.create(box(1, 1), box(1, 1), box(1, 1)); },
         "js_mirelx_extension_ControlSwitch_create : wrong number of arguments"],
        [function () { W.create(box(1, 1), box(1, 1), box(1, 1), box(1, 1), "on", "off"); },
         "js_mirelx_extension_ControlSwitch_create : wrong number of arguments"],
        [function () { pot.setProgressTimer(box(1, 1)); },
         "js_mirelx_extension_ControlPotentiometer_setProgressTimer : Error processing arguments"]
    ];
    rows.forEach(function (row, i) { assertThrows(row[0], row[1], "row " + i); });
};

cases["colour pickers from script"] = function () {
    var picker = mx.ControlColourPicker.create(), colours = [];
    assert(picker instanceof mx.Control, "a control");
    var hue = picker.getHuePicker(), field = picker.getcolourPicker();
    assert(hue instanceof mx.ControlHuePicker && field instanceof mx.ControlSaturationBrightnessPicker, "its parts");
    picker.addTargetWithActionForControlEvents(null, function (p) { colours.push(JSON.stringify(p.getColor())); },
                                               VALUE_CHANGED);
    picker.setColor({r: 0, g: 0, b: 255});
    assertEq(hue.getHue(), 240);
    assertEq(field.getSaturation(), 1);
    hue.setHue(120);
    picker.hueSliderValueChanged(hue, VALUE_CHANGED);
    assertEq(colours.join(), '{"r":0,"g":255,"b":0}');
    assert(field.getOverlay() instanceof mx.Sprite && field.getShadow() instanceof mx.Sprite, "drawn parts");
    var holder = new mx.Node();
    var own = mx.ControlHuePicker.create(holder, {x: 10, y: 20});
    assertEq(JSON.stringify(own.getStartPos()), '{"x":10,"y":20}');
    assertEq(holder.getChildrenCount(), 2, "ring and slider go into the target");
    own.setHuePercentage(0.5);
    assertEq(own.getHue(), 180);
    picker.setHuePicker(null);
    assertEq(picker.getHuePicker(), null);
    var rows = [
        [function () { mx.ControlHuePicker.create(holder); }, "js_mirelx_extension_ControlHuePicker_create : wrong number of arguments"],
        [function () { mx.ControlSaturationBrightnessPicker.create(holder, 5); },
         "js_mirelx_extension_ControlSaturationBrightnessPicker_create : Error processing arguments"],
        [function () { picker.setcolourPicker(own); },
         "js_mirelx_extension_ControlColourPicker_setcolourPicker : Error processing arguments"],
        [function () { mx.ControlColourPicker.create(1); }, "js_mirelx_extension_ControlColourPicker_create : wrong number of arguments"]
    ];
    rows.forEach(function (row, i) { assertThrows(row[0], row[1], "row " + i); });
};

cases["buttons: the five create forms, per-state looks and messages"] = function () {
    var B = mx.ControlButton, bg = function () { return new mxui.Scale9Sprite(); };
    var byTitle = B.create("Go", "sans", 12);
    assert(byTitle instanceof B && byTitle instanceof mx.Control, "title, font and size");
    assertEq(byTitle.getCurrentTitle(), "Go");
    assert(B.create() instanceof B, "no argument");
    assert(B.create(bg()) instanceof B, "a background");
    assert(B.create(new mx.Label(), bg()) instanceof B, "label and background");
    var nodes = B.create(new mx.Label(), bg(), true);
    assert(nodes instanceof B, "label, background and a flag");
    assertEq(nodes.doesAdjustBackgroundImage(), true);
    byTitle.setTitleForState("Wait", 4);
    byTitle.setTitleColorForState({r: 255, g: 0, b: 0}, 2);
    assertEq(byTitle.getTitleForState(4), "Wait");
    assertEq(byTitle.getTitleForState(8), "Go", "a state without its own title shows the normal one");
    byTitle.setEnabled(false);
    assertEq(byTitle.getCurrentTitle(), "Wait");
    byTitle.setEnabled(true);
    var pressed = bg();
    byTitle.setBackgroundSpriteForState(pressed, 2);
    assertEq(byTitle.getBackgroundSpriteForState(2), pressed);
    byTitle.setPreferredSize({width: 120, height: 40});
    assertEq(JSON.stringify(byTitle.getContentSize()), '{"width":120,"height":40}');
    assertEq(byTitle.getTitleTTFForState(1), "sans");
    assertEq(byTitle.getTitleTTFSizeForState(1), 12);
    var MyButton = B.extend({ctor: function () { this._super(); this.initWithTitleAndFontNameAndFontSize("Mine", "sans", 10); }});
    assertEq(new MyButton().getCurrentTitle(), "Mine");
    var rows = [
        [function () { B.create("a", "b", {}); }, "js_mirelx_extension_ControlButton_create : wrong number of arguments"],
        [function () { B.create(5); }, "js_mirelx_extension_ControlButton_create : wrong number of arguments"],
        [function () { B.create({}); }, "Invalid Native Object"],
        [function () { byTitle.setTitleForState("x"); },
         "js_mirelx_extension_ControlButton_setTitleForState : wrong number of arguments: 1, was expecting 2"],
        [function () { byTitle.setTitleColorForState({r: 1, g: 2, b: 3}, "x"); },
         "js_mirelx_extension_ControlButton_setTitleColorForState : Error processing arguments"],
        [function () { byTitle.setTitleColorForState(7, 1); },
         "js_mirelx_extension_ControlButton_setTitleColorForState : Error processing arguments"],
        [function () { byTitle.getCurrentTitle(1); }, "js_mirelx_extension_ControlButton_getCurrentTitle : wrong number of arguments"],
        [function () { byTitle.setBackgroundSprite(new mx.Sprite()); },
         "js_mirelx_extension_ControlButton_setBackgroundSprite : Error processing arguments"]
    ];
    rows.forEach(function (row, i) { assertThrows(row[0], row[1], "row " + i); });
};
