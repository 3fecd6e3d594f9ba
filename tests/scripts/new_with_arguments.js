// Run by mxhost: `new X(args)` with the framework scripts builds what
// `X.create(args)` builds, for each kind of class that has a factory taking
// arguments; `new` without arguments still gives the bare engine object.
// Fixtures: tex.png (32 x 32), fire.plist (a particle file carrying its
// texture, from tests/data/particles), map.tmx (2 x 2 tiles of 16 x 16).

var cases = {};
var R = {x: 0, y: 0, width: 8, height: 4};
function size(n) { var s = n.getContentSize(); return s.width + "x" + s.height; }
function texName(n) { var t = n.getTexture(); return t ? t.getPixelsWide() + "x" + t.getPixelsHigh() : "none"; }
mx.SpriteFrameCache.getInstance().addSpriteFrame(mx.SpriteFrame.create("tex.png", {x: 0, y: 0, width: 5, height: 6}), "hero");

// [what, made with new, the class it must be an instance of, what it reads back, expected]
var ROWS = [
    ["sprite from a file", function () { return new mx.Sprite("tex.png"); }, mx.Sprite, size, "32x32"],
    ["sprite from a file and a rect", function () { return new mx.Sprite("tex.png", R); }, mx.Sprite, size, "8x4"],
    ["sprite from a frame name", function () { return new mx.Sprite("#hero"); }, mx.Sprite, size, "5x6"],
    ["sprite from a texture and a rect", function () {
        return new mx.Sprite(mx.Director.getInstance().getTextureCache().addImage("tex.png"), R);
    }, mx.Sprite, size, "8x4"],
    ["sprite from a sprite frame", function () {
        return new mx.Sprite(mx.SpriteFrameCache.getInstance().getSpriteFrame("hero"));
    }, mx.Sprite, size, "5x6"],
    ["bare sprite", function () { return new mx.Sprite(); }, mx.Sprite, size, "0x0"],
    ["sprite frame", function () { return new mx.SpriteFrame("tex.png", R); }, mx.SpriteFrame,
     function (f) { return f.getRect().width + "x" + f.getRect().height; }, "8x4"],
    ["sprite batch", function () { return new mx.SpriteBatchNode("tex.png", 4); }, mx.SpriteBatchNode, texName, "32x32"],
    ["system-font label", function () { return new mx.Label("hi", "Arial", 20); }, mx.Label,
     function (l) { return l.getString() + "/" + l.getSystemFontSize(); }, "hi/20"],
    ["layer colour", function () { return new mx.LayerColor({r: 255, g: 0, b: 0, a: 255}, 30, 40); }, mx.LayerColor,
     size, "30x40"],
    ["progress timer", function () { return new mx.ProgressTimer(new mx.Sprite("tex.png")); }, mx.ProgressTimer,
     function (p) { return size(p.getSprite()); }, "32x32"],
    ["menu item font", function () {
        var target = {hits: 0};
        var item = new mx.MenuItemFont("Play", function () { this.hits++; }, target);
        item.activate();
        return [item, target];
    }, null, function (pair) { return pair[0].getString() + "/" + pair[1].hits; }, "Play/1"],
    ["menu item image", function () {
        return new mx.MenuItemImage("tex.png", "tex.png", function () {});
    }, mx.MenuItemImage, size, "32x32"],
    ["menu item sprite", function () {
        return new mx.MenuItemSprite(new mx.Sprite("tex.png", R), new mx.Sprite("tex.png"));
    }, mx.MenuItemSprite, size, "8x4"],
    ["menu from items", function () {
        return new mx.Menu(new mx.MenuItemFont("a"), new mx.MenuItemFont("b"));
    }, mx.Menu, function (m) { return m.getChildrenCount(); }, 2],
    ["toggle from items", function () {
        var off = new mx.MenuItemFont("off");
        var toggle = new mx.MenuItemToggle(new mx.MenuItemFont("on"), off);
        toggle.setSelectedIndex(1);
        return [toggle, off];
    }, null, function (pair) { return pair[0].getSelectedItem() === pair[1]; }, true],
    ["particles from a file", function () { return new mx.ParticleSystem("fire.plist"); }, mx.ParticleSystem,
     function (p) { return p.getTotalParticles() > 0 && p.getTexture() !== null; }, true],
    ["tile map from a file", function () { return new mx.TMXTiledMap("map.tmx"); }, mx.TMXTiledMap,
     function (m) { return size(m) + "/" + (m.getLayer("ground") !== null); }, "32x32/true"],
    ["widget image view", function () { return new mxui.ImageView("tex.png"); }, mxui.ImageView, size, "32x32"],
    ["widget text", function () { return new mxui.Text("hello", "Arial", 12); }, mxui.Text,
     function (t) { return t.getString(); }, "hello"],
    ["widget button", function () { return new mxui.Button("tex.png"); }, mxui.Button, size, "32x32"],
    ["widget box", function () { return new mxui.HBox({width: 50, height: 20}); }, mxui.HBox, size, "50x20"],
    ["move action", function () { return new mx.MoveBy(2, {x: 10, y: 0}); }, mx.MoveBy,
     function (a) { return a.getDuration(); }, 2],
    ["eased action", function () { return new mx.EaseIn(mx.MoveBy.create(3, {x: 1, y: 0}), 2); }, mx.EaseIn,
     function (a) { return a.getDuration(); }, 3],
    ["sequence", function () {
        return new mx.Sequence(mx.DelayTime.create(1), mx.DelayTime.create(2));
    }, mx.Sequence, function (a) { return a.getDuration(); }, 3],
    ["float action with its callback", function () {
        var seen = [];
        var a = new mx.ActionFloat(1, 0, 10, function (v) { seen.push(v); });
        a.startWithTarget(new mx.Node());
        a.update(0.5);
        return [a, seen];
    }, null, function (pair) { return pair[0].getDuration() + "/" + pair[1].join(); }, "1/5"],
    ["transition", function () { var s = new mx.Scene(); return [new mx.TransitionFade(1.5, s), s]; }, null,
     function (pair) { return pair[0].getInScene() === pair[1] && pair[0].getDuration(); }, 1.5]
];

cases["new with the arguments of create"] = function () {
    var failures = [];
    ROWS.forEach(function (row) {
        try {
            var made = row[1]();
            var obj = Array.isArray(made) ? made[0] : made;
            if (row[2] && !(obj instanceof row[2])) throw new Error("not an instance of its class");
            if (!__isObjectValid(obj)) throw new Error("no engine object");
            var got = row[3](made);
            if (got !== row[4]) throw new Error("expected " + JSON.stringify(row[4]) + " got " + JSON.stringify(got));
        } catch (e) {
            failures.push(row[0] + ": " + e.message);
        }
    });
    if (failures.length) throw new Error(failures.join("; "));
};

cases["a script subclass passes its arguments on through _super"] = function () {
    var Hero = mx.Sprite.extend({
        ctor: function (file) { this._super(file); this.made = true; }
    });
    var h = new Hero("tex.png");
    assert(h.made && h instanceof Hero, "the subclass's own ctor ran");
    assertEq(size(h), "32x32");
    var Step = mx.MoveBy.extend({ ctor: function (d) { this._super(d, {x: 1, y: 1}); } });
    var s = new Step(4);
    assertEq(s.getDuration(), 4);
    forceGC();
    assertEq(size(h), "32x32", "kept through a collection");
    assertEq(s.getDuration(), 4);
};

cases["the object made by the factory stands for nothing afterwards; misuse is refused"] = function () {
    var made = mx.MoveBy.create(1, {x: 1, y: 0});
    var bare = new mx.MoveBy();
    assertEq(__adoptNative(bare, made), true);
    assertEq(__isObjectValid(made), false, "the factory's object is spent");
    assertEq(bare.getDuration(), 1);
    assertThrows(function () { __adoptNative(new mx.Sprite(), mx.MoveBy.create(1, {x: 1, y: 0})); },
                 "different classes");
    assertThrows(function () { __adoptNative(new mx.Node(), {}); }, "Invalid Native Object");
    assertThrows(function () { __adoptNative(new mx.Node()); }, "wrong number of arguments");
    forceGC();
    assertEq(bare.getDuration(), 1, "kept through a collection");
};

cases["wrong arguments fail as the factory does"] = function () {
    assertThrows(function () { new mx.MoveBy(1); }, "js_mirelx_MoveBy_create : wrong number of arguments");
    assertThrows(function () { new mx.ActionFloat(1, 0); }, "js_mirelx_ActionFloat_create : wrong number of arguments");
};
