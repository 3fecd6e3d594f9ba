// The widget controls through their natives: touches dispatched through the
// director's dispatcher, sizes from the textures and fonts, every overloaded
// create and init form, and the fixed messages (object arguments of another
// class are refused).

// touch(), messageOf() and checkMessages() come from the harness.
function press(x, y) { touch(0, x, y); }
function move(x, y) { touch(1, x, y); }
function release(x, y) { touch(2, x, y); }

var root = new mx.Node();
root.onEnter();
function at(w, x, y) { w.setPosition(x, y); root.addChild(w); return w; }

// rows: [what, fn returning a value, expected value]
function checkValues(rows) {
    var failures = [];
    rows.forEach(function (row) {
        var got;
        try { got = JSON.stringify(row[1]()); } catch (e) { got = "threw " + e.message; }
        if (got !== JSON.stringify(row[2])) failures.push(row[0] + ": expected " + JSON.stringify(row[2]) + " got " + got);
    });
    if (failures.length) throw new Error(failures.join("; "));
}
function size(w) { var s = w.getContentSize(); return [s.width, s.height]; }

var R = {x: 0, y: 0, width: 10, height: 10};

var cases = {
    "touches: a check box toggles with its events, also after a collection": function () {
        var box = at(mxui.CheckBox.create("btn.png", "ball.png"), 100, 100), seen = [];
        box.addEventListener(function (sender, type) { seen.push((sender === box ? "" : "!") + type); });
        forceGC();
        tap(100, 100);
        assertEq(box.isSelected(), true);
        tap(100, 100);
        press(100, 100); move(300, 300); release(300, 300);
        assertEq(seen.join(" "), "0 1");
        root.removeChild(box);
    },
    "touches: tapping a radio button deselects the other and the group tells its index": function () {
        var group = at(new mxui.RadioButtonGroup(), 0, 0), seen = [];
        var a = at(mxui.RadioButton.create("btn.png", "ball.png"), 50, 200);
        var b = at(mxui.RadioButton.create("btn.png", "ball.png"), 150, 200);
        group.addEventListener(function (button, index, type) {
            seen.push((button === group.getRadioButtonByIndex(index) ? "" : "!") + index + ":" + type);
        });
        group.addRadioButton(a);
        group.addRadioButton(b);
        forceGC();
        tap(150, 200);
        assertEq(a.isSelected(), false);
        assertEq(b.isSelected(), true);
        assertEq(group.getSelectedButtonIndex(), 1);
        group.setSelectedButtonWithoutEvent(0);
        group.setSelectedButton(b);
        assertEq(seen.join(" "), "0:0 1:0 1:0");
        [a, b, group].forEach(function (n) { root.removeChild(n); });
    },
    "touches: a slider dragged along its bar reads the drag position": function () {
        var s = at(mxui.Slider.create("bar.png", "ball.png"), 100, 100), seen = [];  // x 50..150
        s.addEventListener(function (sender, type) { seen.push(type + "@" + sender.getPercent()); });
        press(75, 100); move(75.4, 100); move(130, 100); move(999, 100); release(999, 100);
        assertEq(seen.join(" "), "1@0 0@25 0@80 0@100 2@100");
        assertEq(s.getPercent(), 100);
        root.removeChild(s);
    },
    "touches: a tab change carries (index, type)": function () {
        var tabs = mxui.TabControl.create(), seen = [];
        tabs.setAnchorPoint(0, 0);
        tabs.ignoreContentAdaptWithSize(false);
        tabs.setContentSize({width: 300, height: 200});
        at(tabs, 0, 0);
        tabs.setHeaderWidth(60);
        tabs.setHeaderHeight(30);
        for (var i = 0; i < 3; i++) tabs.insertTab(i, mxui.TabHeader.create("t" + i, "btn.png", "ball.png"), new mxui.Layout());
        tabs.setTabChangedEventListener(function (index, type) { seen.push(index + ":" + type); });
        forceGC();
        tap(90, 185);
        assertEq(seen.join(" "), "1:0");
        assertEq(tabs.getSelectedTabIndex(), 1);
        assertEq(tabs.getTabContainer(1).isVisible(), true);
        assertEq(tabs.getTabContainer(0).isVisible(), false);
        assertEq(tabs.getTabHeader(1).getIndexInTabControl(), 1);
        root.removeChild(tabs);
    },
    "touches: a button clicks on a release inside only, looks pressed while held, not when disabled": function () {
        var b = at(mxui.Button.create("btn.png", "down.png"), 100, 100), clicks = 0;
        b.addClickEventListener(function () { clicks++; });
        [["inside", 100, 100, true, 1],
         ["released outside", 300, 300, true, 0],
         ["disabled", 100, 100, false, 0]].forEach(function (c) {
            clicks = 0;
            b.setEnabled(c[3]);
            press(100, 100);
            assertEq(b.getRendererClicked().isVisible(), c[3], c[0] + " pressed look");
            move(c[1], c[2]);
            release(c[1], c[2]);
            assertEq(clicks, c[4], c[0]);
            assertEq(b.getRendererClicked().isVisible(), false, c[0] + " after");
        });
        root.removeChild(b);
    },
    "sizes follow the textures and fonts": function () {
        checkValues([
            ["button", function () { return size(mxui.Button.create("btn.png")); }, [40, 20]],
            ["image view", function () { return size(mxui.ImageView.create("btn.png")); }, [40, 20]],
            ["missing image", function () { return size(mxui.ImageView.create("none.png")); }, [0, 0]],
            ["normal texture size", function () { var s = mxui.Button.create("btn.png").getNormalTextureSize(); return [s.width, s.height]; }, [40, 20]],
            ["atlas text", function () { return size(mxui.TextAtlas.create("123", "digits.png", 10, 16, "0")); }, [30, 16]],
            ["bitmap font with kerning", function () { return mxui.TextBMFont.create("AB", "font.fnt").getContentSize().width; }, 19],
            ["bitmap font unkerned", function () { return mxui.TextBMFont.create("BA", "font.fnt").getContentSize().width; }, 22],
            ["text grows with its font", function () {
                var t = mxui.Text.create("Hi", "", 10), small = t.getContentSize().height;
                t.setFontSize(30);
                return t.getContentSize().height > small && small > 0;
            }, true],
            ["nine-slice sprite", function () { return size(mxui.Scale9Sprite.create("btn.png")); }, [40, 20]],
            ["a widget takes the size given", function () { var w = new mxui.Widget(); w.setContentSize({width: 300, height: 240}); return size(w); }, [300, 240]],
            ["a radio group takes the size given", function () { var g = new mxui.RadioButtonGroup(); g.setContentSize({width: 30, height: 24}); return size(g); }, [30, 24]],
            ["a tab control takes the size given, its page the rest", function () {
                var tabs = mxui.TabControl.create();
                tabs.setContentSize({width: 300, height: 240});
                tabs.setHeaderHeight(40);
                tabs.insertTab(0, mxui.TabHeader.create("t", "btn.png", "ball.png"), new mxui.Layout());
                return size(tabs).concat(size(tabs.getTabContainer(0)));
            }, [300, 240, 300, 200]],
            ["an image view keeps its picture's size", function () { var v = mxui.ImageView.create("btn.png"); v.setContentSize({width: 300, height: 240}); return size(v); }, [40, 20]],
            ["half-filled bar", function () {
                var bar = mxui.LoadingBar.create("bar.png", 50);
                var s = bar.getVirtualRenderer().getContentSize();
                return [s.width, bar.getPercent()];
            }, [50, 50]],
        ]);
    },
    "create and init forms reach their engine forms": function () {
        var file = function (r) { return r.type + ":" + r.file; };
        checkValues([
            ["Button create()", function () { return file(mxui.Button.create().getNormalFile()); }, "0:"],
            ["Button create(n)", function () { var b = mxui.Button.create("btn.png"); return [file(b.getNormalFile()), file(b.getPressedFile())]; }, ["0:btn.png", "0:"]],
            ["Button create(n, p, d)", function () { return file(mxui.Button.create("btn.png", "down.png", "ball.png").getDisabledFile()); }, "0:ball.png"],
            ["Button create(n, p, d, 1)", function () { return file(mxui.Button.create("x", "y", "z", 1).getNormalFile()); }, "1:x"],
            ["Button init(n)", function () { var b = new mxui.Button(); return [b.init("btn.png"), file(b.getNormalFile())]; }, [true, "0:btn.png"]],
            ["Button loadTextures(n, p)", function () { var b = new mxui.Button(); b.loadTextures("btn.png", "down.png"); return file(b.getPressedFile()); }, "0:down.png"],
            ["CheckBox create()", function () { return file(mxui.CheckBox.create().getBackNormalFile()); }, "0:"],
            ["CheckBox create(bg, cross)", function () { var c = mxui.CheckBox.create("btn.png", "ball.png"); return [file(c.getBackNormalFile()), file(c.getCrossNormalFile())]; }, ["0:btn.png", "0:ball.png"]],
            ["CheckBox create(bg, cross, 1)", function () { return file(mxui.CheckBox.create("a", "b", 1).getCrossNormalFile()); }, "1:b"],
            ["CheckBox create(five)", function () { return file(mxui.CheckBox.create("a", "b", "c", "d", "e").getCrossDisabledFile()); }, "0:e"],
            ["RadioButton create(five, 1)", function () { return file(mxui.RadioButton.create("a", "b", "c", "d", "e", 1).getBackPressedFile()); }, "1:b"],
            ["check init(five)", function () { var c = new mxui.CheckBox(); return [c.init("a", "b", "c", "d", "e"), file(c.getBackDisabledFile())]; }, [true, "0:d"]],
            ["check loadTextureBackGround(n, 1)", function () { var c = new mxui.CheckBox(); c.loadTextureBackGround("a", 1); return file(c.getBackNormalFile()); }, "1:a"],
            ["TabHeader create(3)", function () { var h = mxui.TabHeader.create("T", "btn.png", "ball.png"); return [h.getTitleText(), file(h.getCrossNormalFile())]; }, ["T", "0:ball.png"]],
            ["TabHeader create(4)", function () { return file(mxui.TabHeader.create("T", "a", "b", 1).getBackNormalFile()); }, "1:a"],
            ["TabHeader create()", function () { return mxui.TabHeader.create().getTitleText(); }, ""],
            ["TabHeader create(6)", function () { return file(mxui.TabHeader.create("T", "a", "b", "c", "d", "e").getBackDisabledFile()); }, "0:d"],
            ["TabHeader create(7)", function () { return file(mxui.TabHeader.create("T", "a", "b", "c", "d", "e", 1).getCrossDisabledFile()); }, "1:e"],
            ["ImageView create(n, 1)", function () { return file(mxui.ImageView.create("a", 1).getRenderFile()); }, "1:a"],
            ["ImageView _init(n)", function () { var v = new mxui.ImageView(); return [v._init("btn.png"), file(v.getRenderFile())]; }, [true, "0:btn.png"]],
            ["LoadingBar create(n)", function () { return mxui.LoadingBar.create("bar.png").getPercent(); }, 0],
            ["LoadingBar create(n, 50)", function () { return mxui.LoadingBar.create("bar.png", 50).getPercent(); }, 50],
            ["LoadingBar create(n, 1, 30)", function () { var b = mxui.LoadingBar.create("x", 1, 30); return [file(b.getRenderFile()), b.getPercent()]; }, ["1:x", 30]],
            ["LoadingBar create()", function () { return mxui.LoadingBar.create().getPercent(); }, 100],
            ["Slider create(bar, ball, 1)", function () { var s = mxui.Slider.create("a", "b", 1); return [file(s.getBackFile()), file(s.getBallNormalFile())]; }, ["1:a", "1:b"]],
            ["Slider loadSlidBallTextures(n)", function () { var s = new mxui.Slider(); s.loadSlidBallTextures("ball.png"); return [file(s.getBallNormalFile()), file(s.getBallPressedFile())]; }, ["0:ball.png", "0:"]],
            ["Slider percent is an int", function () { var s = mxui.Slider.create(); s.setPercent(33.9); return s.getPercent(); }, 33],
            ["LoadingBar percent is a float", function () { var b = mxui.LoadingBar.create(); b.setPercent(33.5); return b.getPercent(); }, 33.5],
            ["Text create(s, f, n)", function () { var t = mxui.Text.create("hey", "", 12); return [t.getString(), t.getFontSize()]; }, ["hey", 12]],
            ["Text create()", function () { return mxui.Text.create().getString(); }, ""],
            ["Text enableShadow()", function () { var t = mxui.Text.create(); t.enableShadow(); var o = t.getShadowOffset(); return [t.isShadowEnabled(), o.width, o.height]; }, [true, 2, -2]],
            ["Text enableOutline(c)", function () { var t = mxui.Text.create(); t.enableOutline({r: 1, g: 2, b: 3, a: 255}); return t.getOutlineSize(); }, 1],
            ["TextAtlas create(5)", function () { return mxui.TextAtlas.create("12", "digits.png", 10, 16, "0").getString(); }, "12"],
            ["TextBMFont create(2)", function () { return mxui.TextBMFont.create("AB", "font.fnt").getRenderFile().file; }, "font.fnt"],
            ["Scale9Sprite create(file, rect)", function () { return size(mxui.Scale9Sprite.create("btn.png", {x: 0, y: 0, width: 20, height: 10})); }, [20, 10]],
            ["Scale9Sprite create(insets, file)", function () { var c = mxui.Scale9Sprite.create({x: 5, y: 5, width: 30, height: 10}, "btn.png").getCapInsets(); return [c.x, c.width]; }, [5, 30]],
            ["Scale9Sprite create(file, rect, insets)", function () { var s = mxui.Scale9Sprite.create("btn.png", {x: 0, y: 0, width: 20, height: 10}, {x: 2, y: 2, width: 16, height: 6}); return [s.getInsetRight(), s.getOriginalSize().width]; }, [2, 20]],
            ["Scale9Sprite initWithFile(rect, file)", function () { var s = new mxui.Scale9Sprite(); return [s.initWithFile({x: 4, y: 4, width: 32, height: 12}, "btn.png"), s.getInsetLeft()]; }, [true, 4]],
            ["Scale9Sprite init(null, r, r)", function () { var s = new mxui.Scale9Sprite(); return [s.init(null, R, R), s.getSprite()]; }, [true, null]],
            ["Scale9Sprite createWithSpriteFrame(frame)", function () { return size(mxui.Scale9Sprite.createWithSpriteFrame(mx.SpriteFrame.create("btn.png", {x: 0, y: 0, width: 40, height: 20}))); }, [40, 20]],
            ["Scale9Sprite resizable copy", function () { var c = mxui.Scale9Sprite.create("btn.png").resizableSpriteWithCapInsets({x: 1, y: 1, width: 38, height: 18}); return [c instanceof mxui.Scale9Sprite, c.getInsetLeft()]; }, [true, 1]],
            ["Scale9Sprite setInsetLeft('12')", function () { var s = mxui.Scale9Sprite.create("btn.png"); s.setInsetLeft("12"); return s.getCapInsets().x; }, 12],
            ["Scale9Sprite setState(2.9)", function () { var s = mxui.Scale9Sprite.create(); s.setState(1.9); return s.getState(); }, 1],
        ]);
    },
    "widgets made by new without init take every call safely": function () {
        checkValues([
            ["Button", function () { var b = new mxui.Button(); b.setScale9Enabled(true); b.setCapInsets(R); b.setTitleText("t"); return b.getTitleText(); }, "t"],
            ["ImageView", function () { var v = new mxui.ImageView(); v.setScale9Enabled(true); v.setCapInsets(R); v.loadTexture("btn.png"); return v.getCapInsets().width; }, 10],
            ["Slider", function () { var s = new mxui.Slider(); s.setScale9Enabled(true); s.setCapInsetsBarRenderer(R); s.loadBarTexture("bar.png"); s.setPercent(20); return s.getPercent(); }, 20],
            ["Text", function () { var t = new mxui.Text(); t.setString("x"); t.setFontSize(20); t.enableOutline({r: 0, g: 0, b: 0, a: 255}, 2); return [t.getString(), t.getOutlineSize()]; }, ["x", 2]],
            ["TextAtlas", function () { var t = new mxui.TextAtlas(); t.setString("12"); return t.getString(); }, "12"],
            ["TextBMFont", function () { var t = new mxui.TextBMFont(); t.setFntFile("font.fnt"); t.setString("AB"); t.resetRender(); return t.getString(); }, "AB"],
            ["CheckBox", function () { var c = new mxui.CheckBox(); c.setSelected(true); c.loadTextureFrontCross("ball.png"); return c.isSelected(); }, true],
        ]);
    },
    "the fixed messages, and objects of another class are refused": function () {
        var N = "js_mirelx_ui_", button = mxui.Button.create(), box = mxui.CheckBox.create(), group = new mxui.RadioButtonGroup();
        var tabs = mxui.TabControl.create(), bar = mxui.LoadingBar.create(), slider = mxui.Slider.create(), text = mxui.Text.create();
        var s9 = mxui.Scale9Sprite.create(), node = new mx.Node();
        checkMessages([
            ["check loader count", function () { box.loadTextureBackGround("a", 1, 2); }, N + "AbstractCheckButton_loadTextureBackGround : wrong number of arguments: 3, was expecting 1"],
            ["check loadTextures count", function () { box.loadTextures("a", "b", "c", "d"); }, N + "AbstractCheckButton_loadTextures : wrong number of arguments: 4, was expecting 5"],
            ["check loadTextures object", function () { box.loadTextures("a", {}, "c", "d", "e"); }, N + "AbstractCheckButton_loadTextures : Error processing arguments"],
            ["CheckBox create(4)", function () { mxui.CheckBox.create("a", "b", "c", "d"); }, N + "CheckBox_create : wrong number of arguments"],
            ["CheckBox create(object)", function () { mxui.CheckBox.create("a", {}); }, N + "CheckBox_create : wrong number of arguments"],
            ["group add number", function () { group.addRadioButton(3); }, N + "RadioButtonGroup_addRadioButton : Error processing arguments"],
            ["group add a check box", function () { group.addRadioButton(box); }, N + "RadioButtonGroup_addRadioButton : Error processing arguments"],
            ["group add unpaired", function () { group.addRadioButton({}); }, "Invalid Native Object"],
            ["group select a check box", function () { group.setSelectedButton(box); }, N + "RadioButtonGroup_setSelectedButton : wrong number of arguments"],
            ["group select a word", function () { group.setSelectedButton("x"); }, N + "RadioButtonGroup_setSelectedButton : wrong number of arguments"],
            ["group select unpaired", function () { group.setSelectedButtonWithoutEvent({}); }, "Invalid Native Object"],
            ["Button create(5)", function () { mxui.Button.create("a", "b", "c", 0, 1); }, N + "Button_create : wrong number of arguments"],
            ["Button init()", function () { button.init(); }, N + "Button_init : wrong number of arguments: 0, was expecting 1"],
            ["Button init kind", function () { button.init("a", "b", "c", "x"); }, N + "Button_init : Error processing arguments"],
            ["Button loadTextures(1)", function () { button.loadTextures("a"); }, N + "Button_loadTextures : wrong number of arguments: 1, was expecting 2"],
            ["Button setTitleAlignment(3)", function () { button.setTitleAlignment(1, 1, 1); }, N + "Button_setTitleAlignment : wrong number of arguments"],
            ["Button setTitleColor(1)", function () { button.setTitleColor(1); }, N + "Button_setTitleColor : Error processing arguments"],
            ["Button setCapInsets('r')", function () { button.setCapInsets("r"); }, N + "Button_setCapInsets : Error processing arguments"],
            ["insertTab count", function () { tabs.insertTab(0, null); }, N + "TabControl_insertTab : wrong number of arguments: 2, was expecting 3"],
            ["insertTab number container", function () { tabs.insertTab(0, null, 5); }, N + "TabControl_insertTab : Error processing arguments"],
            ["insertTab a check box as header", function () { tabs.insertTab(0, box, new mxui.Layout()); }, N + "TabControl_insertTab : Error processing arguments"],
            ["insertTab a button as container", function () { tabs.insertTab(0, mxui.TabHeader.create(), button); }, N + "TabControl_insertTab : Error processing arguments"],
            ["setSelectTab word", function () { tabs.setSelectTab("x"); }, N + "TabControl_setSelectTab : wrong number of arguments"],
            ["setSelectTab unpaired", function () { tabs.setSelectTab({}); }, "Invalid Native Object"],
            ["TabHeader create(5)", function () { mxui.TabHeader.create("a", "b", "c", "d", "e"); }, N + "TabHeader_create : wrong number of arguments"],
            ["TabHeader setTitleColor(1)", function () { mxui.TabHeader.create().setTitleColor(1); }, N + "TabHeader_setTitleColor : Error processing arguments"],
            ["new TabControl", function () { new mxui.TabControl(); }, "Constructor for the requested class is not available, please refer to the API reference."],
            ["ImageView create(3)", function () { mxui.ImageView.create("a", 0, 1); }, N + "ImageView_create : wrong number of arguments"],
            ["ImageView _init(3)", function () { new mxui.ImageView()._init("a", 0, 1); }, N + "ImageView_init : wrong number of arguments: 3, was expecting 1"],
            ["ImageView setTextureRect(1)", function () { new mxui.ImageView().setTextureRect(1); }, N + "ImageView_setTextureRect : Error processing arguments"],
            ["LoadingBar create(n, word)", function () { mxui.LoadingBar.create("a", "x"); }, N + "LoadingBar_create : wrong number of arguments"],
            ["LoadingBar setPercent word", function () { bar.setPercent("x"); }, N + "LoadingBar_setPercent : Error processing arguments"],
            ["Slider setPercent word", function () { slider.setPercent("x"); }, N + "Slider_setPercent : Error processing arguments"],
            ["Slider create(1)", function () { mxui.Slider.create("a"); }, N + "Slider_create : wrong number of arguments"],
            ["Slider loadSlidBallTextures(5)", function () { slider.loadSlidBallTextures("a", "b", "c", 0, 1); }, N + "Slider_loadSlidBallTextures : wrong number of arguments: 5, was expecting 1"],
            ["Text create(2)", function () { mxui.Text.create("a", "b"); }, N + "Text_create : wrong number of arguments"],
            ["Text disableEffect(word)", function () { text.disableEffect("x"); }, N + "Text_disableEffect : wrong number of arguments"],
            ["Text enableOutline()", function () { text.enableOutline(); }, N + "Text_enableOutline : wrong number of arguments: 0, was expecting 1"],
            ["Text enableShadow(4)", function () { text.enableShadow(1, 2, 3, 4); }, N + "Text_enableShadow : wrong number of arguments: 4, was expecting 0"],
            ["Text setFontSize(undefined)", function () { text.setFontSize(undefined); }, N + "Text_setFontSize : Error processing arguments"],
            ["TextAtlas create(2)", function () { mxui.TextAtlas.create("a", "b"); }, N + "TextAtlas_create : wrong number of arguments"],
            ["TextBMFont create(1)", function () { mxui.TextBMFont.create("a"); }, N + "TextBMFont_create : wrong number of arguments"],
            ["S9 create(file, file)", function () { mxui.Scale9Sprite.create("a", "b"); }, N + "Scale9Sprite_create : wrong number of arguments"],
            ["S9 create(rect, rect)", function () { mxui.Scale9Sprite.create(R, R); }, N + "Scale9Sprite_create : wrong number of arguments"],
            ["S9 init(undefined, r, r)", function () { s9.init(undefined, R, R); }, N + "Scale9Sprite_init : wrong number of arguments"],
            ["S9 init(plain, r, r)", function () { s9.init({}, R, R); }, "Invalid Native Object"],
            ["S9 init(node, r, r)", function () { s9.init(node, R, R); }, N + "Scale9Sprite_init : wrong number of arguments"],
            ["S9 init()", function () { s9.init(); }, N + "Scale9Sprite_init : wrong number of arguments"],
            ["S9 setSpriteFrame(5)", function () { s9.setSpriteFrame(5); }, N + "Scale9Sprite_setSpriteFrame : Error processing arguments"],
            ["S9 setSpriteFrame(node)", function () { s9.setSpriteFrame(node); }, N + "Scale9Sprite_setSpriteFrame : Error processing arguments"],
            ["S9 setSpriteFrame()", function () { s9.setSpriteFrame(); }, N + "Scale9Sprite_setSpriteFrame : wrong number of arguments: 0, was expecting 1"],
            ["S9 createWithSpriteFrame(node)", function () { mxui.Scale9Sprite.createWithSpriteFrame(node); }, N + "Scale9Sprite_createWithSpriteFrame : wrong number of arguments"],
            ["S9 setInsetLeft(NaN)", function () { s9.setInsetLeft(NaN); }, N + "Scale9Sprite_setInsetLeft : Error processing arguments"],
            ["S9 setCapInsets(1)", function () { s9.setCapInsets(1); }, N + "Scale9Sprite_setCapInsets : Error processing arguments"],
        ]);
    },
};
