// Labels, text fields and menus from script: the fixed messages, the
// alignment and dimension merges, shadow defaults, menus activated by
// synthetic touches, toggles and input through the text field's members.

var FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

function touchEvent(code, touches) {
    var e = new mx.EventTouch();
    e.setEventCode(code);
    e.setTouches(touches);
    return e;
}

// An enabled item of 40 x 20 centred on (x, y), its activations noted.
function itemAt(x, y, seen, name) {
    var item = new mx.MenuItem();
    item.initWithCallback(function (sender) { seen.push(name + ":" + (this === item) + ":" + (sender === item)); });
    item.setContentSize(40, 20);
    item.setPosition(x, y);
    return item;
}

var cases = {
    "fixed messages": function () {
        var label = mx.Label.create(), item = new mx.MenuItem(), toggle = new mx.MenuItemToggle();
        var sprite = new mx.Sprite(), menu = new mx.Menu(), field = new mx.TextFieldTTF();
        var itemSprite = new mx.MenuItemSprite();
        var table = [
            [function () { label.enableShadow({r: 0, g: 0, b: 0, a: 255}, {width: 1, height: 1}, 0, 5); },
             "js_mirelx_Label_enableShadow : wrong number of arguments: 4, was expecting 0"],
            [function () { label.enableOutline(); }, "js_mirelx_Label_enableOutline : wrong number of arguments: 0, was expecting 1"],
            [function () { label.disableEffect("x"); }, "js_mirelx_Label_disableEffect : wrong number of arguments"],
            [function () { label.disableEffect(1, 2); }, "js_mirelx_Label_disableEffect : wrong number of arguments"],
            [function () { label.setAlignment(); }, "js_mirelx_Label_setAlignment : wrong number of arguments"],
            [function () { label.initWithTTF({}); }, "js_mirelx_Label_initWithTTF : wrong number of arguments"],
            [function () { label.setFontDefinition(null); }, "Not a valid JS object"],
            [function () { label.setFontDefinition(undefined); }, "Not a valid JS object"],
            [function () { mx.Label.create(1); }, "js_mirelx_Label_create : wrong number of arguments"],
            [function () { mx.Label.createWithSystemFont("a", "b", NaN); }, "js_mirelx_Label_createWithSystemFont : Error processing arguments"],
            [function () { mx.Label.createWithSystemFont("a", "b"); }, "js_mirelx_Label_createWithSystemFont : wrong number of arguments"],
            [function () { mx.Label.createWithBMFont("a", "b", 5); }, "js_mirelx_Label_createWithBMFont : Error processing arguments"],
            [function () { mx.Label.createWithCharMap({}, 1, 2, 3); }, "Invalid Native Object"],
            [function () { mx.Label.createWithTTF({fontFilePath: FONT}); }, "js_mirelx_Label_createWithTTF : wrong number of arguments"],
            [function () { mx.Label.createWithTTF({}, "a", 0, 0, 0); }, "js_mirelx_Label_createWithTTF : wrong number of arguments"],
            [function () { label.setTTFConfig(); }, "js_mirelx_Label_setTTFConfig : wrong number of arguments"],
            [function () { item.setCallback(); }, "js_mirelx_MenuItem_setCallback : wrong number of arguments: 0, was expecting 1"],
            [function () { item.setCallback(function () {}, item); }, "js_mirelx_MenuItem_setCallback : wrong number of arguments: 2, was expecting 1"],
            [function () { mx.MenuItemFont.getFontSize(1); }, "js_mirelx_MenuItemFont_getFontSize : wrong number of arguments"],
            [function () { toggle.setSelectedIndex(NaN); }, "js_mirelx_MenuItemToggle_setSelectedIndex : Error processing arguments"],
            [function () { itemSprite.initWithNormalSprite(sprite, {}, null, null); }, "Invalid Native Object"],
            [function () { itemSprite.initWithNormalSprite(sprite, 5, null, null); }, "js_mirelx_MenuItemSprite_initWithNormalSprite : Error processing arguments"],
            [function () { menu.initWithArray(5); }, "js_mirelx_Menu_initWithArray : Error processing arguments"],
            [function () { toggle.setSubItems("x"); }, "js_mirelx_MenuItemToggle_setSubItems : Error processing arguments"],
            [function () { mx.MenuItemToggle._create(); }, "wrong number of arguments"],
            [function () { mx.Menu._create(item, {}, toggle); }, "Invalid Native Object"],
            [function () { mx.TextFieldTTF.create("a", "b"); }, "js_mirelx_TextFieldTTF_textFieldWithPlaceHolder : wrong number of arguments"],
            [function () { mx.TextFieldTTF.create("a", FONT, NaN); }, "js_mirelx_TextFieldTTF_textFieldWithPlaceHolder : wrong number of arguments"],
            [function () { field.setColorSpaceHolder(5); }, "js_mirelx_TextFieldTTF_setColorSpaceHolder : wrong number of arguments"],
            [function () { field.attachWithIME(1); }, "js_mirelx_TextFieldTTF_attachWithIME : wrong number of arguments: 1, was expecting 0"],
            [function () { mx.Label.prototype.getString.call({}); }, "js_mirelx_Label_getString : Invalid Native Object"]
        ];
        table.forEach(function (row) { assertEq(messageOf(row[0]), row[1]); });
    },
    "a failed font definition leaves the label as it was": function () {
        var label = mx.Label.createWithSystemFont("x", "DejaVu Sans", 18, {width: 50, height: 20}, 2, 1);
        messageOf(function () { label.setFontDefinition(null); });
        assertEq(label.getHorizontalAlignment(), 2);
        assertEq(label.getDimensions().width, 50);
        label.setFontDefinition({fontName: "DejaVu Sans", fontSize: 12, textAlign: 1});
        assertEq(label.getSystemFontSize(), 12);
    },
    "alignment and dimension members merge with the current values": function () {
        var label = mx.Label.create();
        label.setAlignment(2, 1);
        label.setAlignment(0);
        assertEq(label.getVerticalAlignment(), 1, "vertical kept");
        assertEq(label.getTextAlignment(), 0);
        assertEq(label.getHorizontalAlignment(), 0);
        label.setVerticalAlignment(2);
        label.setHorizontalAlignment(1);
        assertEq(label.getVerticalAlignment(), 2);
        label.setDimensions(200, 50);
        label.setHeight(80);
        assertEq(label.getWidth(), 200);
        label.setWidth(120);
        assertEq(label.getHeight(), 80);
        var d = label.getDimensions();
        assertEq(d.width + "x" + d.height, "120x80");
    },
    "shadow and outline defaults": function () {
        var label = mx.Label.create();
        assertEq(label.isShadowEnabled(), false);
        label.enableShadow();
        var o = label.getShadowOffset(), c = label.getShadowColor();
        assertEq([label.isShadowEnabled(), o.width, o.height, label.getShadowBlurRadius()].join(), "true,2,-2,0");
        assertEq([c.r, c.g, c.b, c.a].join(), "0,0,0,255", "black, in 0..255");
        label.enableShadow({r: 255, g: 0, b: 0, a: 255});
        o = label.getShadowOffset();
        assertEq([o.width, o.height, label.getShadowColor().r].join(), "2,-2,255");
        label.enableOutline({r: 0, g: 255, b: 0, a: 255});
        assertEq(label.getLabelEffectType(), 1, "outline");
        assertEq(label.getOutlineSize() > 0, true);
        label.disableEffect();
        assertEq([label.isShadowEnabled(), label.getLabelEffectType()].join(), "false,0");
    },
    "TrueType labels from a configuration object": function () {
        var label = mx.Label.createWithTTF({fontFilePath: FONT, fontSize: 24}, "two\nlines");
        assertEq(label.getTTFConfig(), undefined);
        assertEq(label.getStringNumLines(), 2);
        assertEq(label.getStringLength(), 9);
        assert(label.getContentSize().height >= 2 * 24, "two lines tall");
        label.setTTFConfig({fontFilePath: FONT, fontSize: 48});
        assert(label.getContentSize().height >= 4 * 24, "re-laid out at the new size");
        assertEq(label.getTTFConfig(), undefined);
        assert(label.getLetter(0) instanceof mx.Sprite, "a letter sprite");
        assertEq(label.getLetter(3), null, "a line break has none");
        assertEq(label.getLetter(50), null);
        var missing = mx.Label.createWithTTF({fontFilePath: "no/such/font.ttf"}, "x");
        assert(missing instanceof mx.Label, "the label even when the font is missing");
        assertEq(label.initWithTTF("text", FONT, 20), true);
        assertEq(label.initWithTTF({fontFilePath: FONT, fontSize: 10}, "text", 1), true);
        assertEq(label.getHorizontalAlignment(), 1);
        assert(mx.Label.create() !== mx.Label.create(), "a new object each time");
    },
    "a synthetic touch activates the item under it, this bound to the item": function () {
        var seen = [], a = itemAt(50, 50, seen, "a"), b = itemAt(150, 50, seen, "b");
        var menu = mx.Menu._create(a, b);
        menu.setPosition(0, 0);
        menu.onEnter();
        forceGC();
        var h = mx.Director.getInstance().getWinSize().height;
        var d = mx.Director.getInstance().getEventDispatcher();
        var t = new mx.Touch();
        t.setTouchInfo(1, 50, h - 50);
        d.dispatchEvent(touchEvent(mx.EventTouch.EventCode.BEGAN, [t]));
        assertEq(a.isSelected(), true, "selected on began");
        t.setTouchInfo(1, 150, h - 50);
        d.dispatchEvent(touchEvent(mx.EventTouch.EventCode.MOVED, [t]));
        assertEq([a.isSelected(), b.isSelected()].join(), "false,true", "switched while moving");
        d.dispatchEvent(touchEvent(mx.EventTouch.EventCode.ENDED, [t]));
        assertEq(seen.join(), "b:true:true");
        t.setTouchInfo(1, 50, h - 50);
        d.dispatchEvent(touchEvent(mx.EventTouch.EventCode.BEGAN, [t]));
        d.dispatchEvent(touchEvent(mx.EventTouch.EventCode.CANCELLED, [t]));
        assertEq(seen.length, 1, "a cancelled touch activates nothing");
        b.setCallback(null);
        b.activate();
        assertEq(seen.length, 1, "no callback after setCallback(null)");
        assertEq(mx.MenuItem.prototype.setCallback.length, 2);
        menu.onExit();
    },
    "arrays of items skip what is not an item": function () {
        var item = new mx.MenuItem(), other = new mx.MenuItem(), menu = new mx.Menu();
        assertEq(menu.initWithArray([item, 5, {}, new mx.Sprite(), null]), true);
        assertEq(menu.getChildrenCount(), 1);
        assertEq(menu.getChildren()[0], item);
        var toggle = mx.MenuItemToggle._create(new mx.MenuItem());
        toggle.setSubItems([other, new mx.Node(), "x"]);
        assertEq(toggle.getSelectedItem(), other);
        var empty = mx.Menu._create();
        assertEq(empty.getChildrenCount(), 0);
        var skipped = mx.Menu._create(item, new mx.Node());
        assertEq(skipped.getChildrenCount(), 0, "an item that has a parent stays where it is");
    },
    "toggles cycle through their items": function () {
        var items = [new mx.MenuItem(), new mx.MenuItem(), new mx.MenuItem()];
        items.forEach(function (i) { i.initWithCallback(null); });
        var toggle = mx.MenuItemToggle._create(items[0], items[1], items[2]), seen = [];
        assertEq(toggle.getSelectedIndex(), 0);
        toggle.setCallback(function (sender) { seen.push(sender.getSelectedIndex()); });
        forceGC();
        for (var i = 0; i < 4; i++) toggle.activate();
        assertEq(seen.join(), "1,2,0,1");
        assertEq(toggle.getSelectedItem(), items[1]);
        toggle.setSelectedIndex(-1);
        assertEq(toggle.getSelectedIndex(), 1, "an index past the items is ignored");
    },
    "menu item fonts: class values and item values": function () {
        mx.MenuItemFont.setFontSize(40);
        assertEq(mx.MenuItemFont.getFontSize(), 40);
        var item = new mx.MenuItemFont();
        item.initWithString("Play", null);
        assertEq(item.getFontSize(), 40);
        item.setFontSize(20);
        assertEq([item.getFontSize(), mx.MenuItemFont.getFontSize()].join(), "20,40");
        assertEq(item.getString(), "Play");
        var label = new mx.MenuItemLabel();
        assertEq(label.getLabel(), null);
        assert(label.getDisabledColor() !== label.getDisabledColor(), "a new colour object each call");
    },
    "atlas nodes": function () {
        assertEq(messageOf(function () { mx.AtlasNode.create("a.png", 1, 2); }), "js_mirelx_AtlasNode_create : wrong number of arguments");
        assertEq(messageOf(function () { mx.TileMapAtlas.create("a.png", "b.tga", 1); }), "js_mirelx_TileMapAtlas_create : wrong number of arguments");
        var node = new mx.AtlasNode();
        node.setQuadsToDraw(2.9);
        assertEq(node.getQuadsToDraw(), 2);
        assertEq(node.getTextureAtlas(), null);
        var map = new mx.TileMapAtlas();
        assertEq(map.initWithTileFile("no.png", 16, 16, 16), false, "the tile-map form, 16 as a file name");
        var c = map.getTileAt({x: 0, y: 0});
        assertEq([c.r, c.g, c.b].join(), "0,0,0");
    },
    "text fields take input through their members": function () {
        var field = mx.TextFieldTTF.create("name?", FONT, 20);
        assert(field instanceof mx.TextFieldTTF, "three-argument form");
        assert(mx.TextFieldTTF.create("p", {width: 100, height: 30}, 1, FONT, 20) instanceof mx.TextFieldTTF, "five-argument form");
        assertEq(field.getPlaceHolder(), "name?");
        assertEq(field.getString(), "");
        assertEq(field.attachWithIME(), true);
        field.appendString("hi");
        field.appendString(" there");
        assertEq(field.getString(), "hi there");
        assertEq(field.getCharCount(), 8);
        field.setCursorEnabled(true);
        field.setCursorPosition(3000000000);
        field.setCursorPosition(2);
        field.appendString("!");
        assertEq(field.getString(), "hi! there");
        field.setString("abc");
        assertEq(field.getCharCount(), 3, "the label's setString reaches the field");
        field.setSecureTextEntry(true);
        assertEq(field.isSecureTextEntry(), true);
        field.setColorSpaceHolder({r: 1, g: 2, b: 3});
        assertEq(field.getColorSpaceHolder().a, 0, "the four-component try takes it");
        assertEq(field.detachWithIME(), true);
    }
};
