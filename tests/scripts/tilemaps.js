// Tile maps loaded through mx.TMXTiledMap and compared with an independent
// decode of the same files (tilemaps/decode_tmx.py writes expected.js): GIDs
// and flip flags of every layer, sizes, orientation, properties at every
// level and the objects of every group. The maps are written by the script
// too: orthogonal, isometric, staggered, hexagonal and infinite ones, an
// external tileset, layers painted from two tilesets, layer groups.

require("expected.js");

var ORIENTATIONS = {orthogonal: 0, hexagonal: 1, isometric: 2, staggered: 3};
var SHAPES = {tile: 0, rect: 1, ellipse: 2, polygon: 3, polyline: 4, point: 5};

function near(a, b) { return Math.abs(a - b) < 1e-3; }

function assertSame(actual, expected, what) {
    if (typeof expected === "number") {
        assert(typeof actual === "number" && near(actual, expected), what + ": expected " + expected + " got " + actual);
        return;
    }
    if (expected === null || typeof expected !== "object") {
        assertEq(actual, expected, what);
        return;
    }
    assert(actual !== null && typeof actual === "object", what + ": expected an object, got " + actual);
    var keys = Object.keys(expected);
    assertEq(Object.keys(actual).sort().join(","), keys.slice().sort().join(","), what + " keys");
    keys.forEach(function (k) { assertSame(actual[k], expected[k], what + "." + k); });
}

function checkMap(file, want) {
    var map = mx.TMXTiledMap.create(file);
    assert(map !== null, file + " loads");
    assertEq(map.getMapOrientation(), ORIENTATIONS[want.orientation], file + " orientation");
    assertSame(map.getMapSize(), {width: want.mapSize[0], height: want.mapSize[1]}, file + " map size");
    assertSame(map.getTileSize(), {width: want.tileSize[0], height: want.tileSize[1]}, file + " tile size");
    assertSame(map.getProperties(), want.properties, file + " properties");
    for (var gid in want.tileProperties)
        assertSame(map.getPropertiesForGID(Number(gid)), want.tileProperties[gid], file + " GID " + gid);
    assertEq(map.getLayerNum(), want.layers.length, file + " layer count");
    want.layers.forEach(function (l) {
        var layer = map.getLayer(l.name);
        assert(layer !== null, file + " layer " + l.name);
        assertSame(layer.getLayerSize(), {width: l.size[0], height: l.size[1]}, file + " layer size");
        assertSame(layer.getProperties(), l.properties, file + " layer properties");
        var tiles = layer.getTiles();
        assert(tiles instanceof Uint32Array, "getTiles gives a Uint32Array");
        assertEq(tiles.length, l.tiles.length, file + " tile count");
        for (var i = 0; i < l.tiles.length; i++) {
            if (tiles[i] !== l.tiles[i]) throw new Error(file + " " + l.name + " tile " + i + ": " + tiles[i] + " != " + l.tiles[i]);
        }
        // Per-coordinate reads agree with the raw array (a sample on big layers).
        var step = Math.max(1, Math.floor(l.tiles.length / 200));
        for (i = 0; i < l.tiles.length; i += step) {
            var at = {x: i % l.size[0], y: Math.floor(i / l.size[0])};
            var raw = l.tiles[i];
            assertEq(layer.getTileGIDAt(at), (raw & 0x1fffffff) >>> 0, file + " GID at " + JSON.stringify(at));
            assertEq(layer.getTileFlagsAt(at), (raw & 0xe0000000) >>> 0, file + " flags at " + JSON.stringify(at));
        }
    });
    var groups = map.getObjectGroups();
    assertEq(groups.length, want.groups.length, file + " group count");
    var heightPx = want.mapSize[1] * want.tileSize[1];
    want.groups.forEach(function (g, gi) {
        var group = map.getObjectGroup(g.name);
        assert(group === groups[gi], file + " group " + g.name + " by name and in order");
        assertSame(group.getProperties(), g.properties, file + " group properties");
        var objects = group.getObjects();
        assertEq(objects.length, g.objects.length, file + " object count");
        g.objects.forEach(function (o, oi) {
            var obj = objects[oi], what = file + " object " + o.id;
            assertEq(obj.getId(), o.id, what + " id");
            assertEq(obj.getObjectName(), o.name, what + " name");
            assertEq(obj.getGid(), o.gid, what + " gid");
            assertEq(obj.getType(), SHAPES[o.shape], what + " shape");
            assertSame(obj.getProperties(), o.properties, what + " properties");
            assertSame(obj.getObjectSize(), {width: o.size[0], height: o.size[1]}, what + " size");
            assert(near(obj.getObjectRotation(), o.rotation), what + " rotation");
            assertEq(obj.getObjectVisible(), o.visible, what + " visible");
            if (want.orientation === "orthogonal")
                assertSame(obj.getOffset(), {x: o.x, y: heightPx - o.y}, what + " offset");
            var node = obj.getNode();
            assert(node instanceof (o.shape === "tile" ? mx.TMXObjectImage : mx.TMXObjectShape), what + " node class");
            assert(node.getParent() === group, what + " node in its group");
        });
    });
}

var cases = {
    "every map loads and matches the independent decode": function () {
        var files = Object.keys(EXPECTED);
        assert(files.length >= 25, "maps to check");
        files.forEach(function (file) { checkMap(file, EXPECTED[file]); });
    },
    "every encoding gives the same tiles": function () {
        var base = mx.TMXTiledMap.create("synthetic-csv.tmx").getLayer("ground").getTiles();
        ["xml", "base64", "base64-zlib", "base64-gzip"].forEach(function (kind) {
            var tiles = mx.TMXTiledMap.create("synthetic-" + kind + ".tmx").getLayer("ground").getTiles();
            assertEq(Array.prototype.join.call(tiles), Array.prototype.join.call(base), kind);
        });
    },
    "a horizontally flipped tile's flags are a positive number": function () {
        var layer = mx.TMXTiledMap.create("synthetic-csv.tmx").getLayer("ground");
        assertEq(layer.getTileFlagsAt({x: 3, y: 0}), 2147483648, "H");
        assertEq(layer.getTileFlagsAt({x: 2, y: 1}), 2147483648 + 1073741824 + 536870912, "all three");
        assertEq(layer.getTileGIDAt({x: 2, y: 1}), 2, "GID without flags");
    },
    "tile sprites are made on request, once": function () {
        var map = mx.TMXTiledMap.create("synthetic-csv.tmx");
        var layer = map.getLayer("ground");
        assertEq(layer.getChildrenCount(), 0, "no sprites after loading");
        var s = layer.getTileAt({x: 1, y: 0});
        assert(s instanceof mx.Sprite, "a sprite");
        assert(layer.getTileAt({x: 1, y: 0}) === s, "the same sprite again");
        assertEq(layer.getChildrenCount(), 1, "one sprite");
        assertEq(layer.getTileAt({x: 2, y: 0}), null, "empty tile");
        assertEq(layer.getTileAt({x: 9, y: 9}), null, "outside");
        layer.removeTileAt({x: 1, y: 0});
        assertEq(layer.getChildrenCount(), 0, "removed with its tile");
        assertEq(layer.getTileGIDAt({x: 1, y: 0}), 0, "tile cleared");
    },
    "tile sprites and tile objects show the tileset's image by the tileset's own rectangles": function () {
        var cache = mx.Director.getInstance().getTextureCache();
        // Margin 1 and spacing 2: rectangles of any copy of the image would differ.
        var layer = mx.TMXTiledMap.create("maps/hexagonal.tmx").getLayer("Ground"), ts = layer.getTileSet();
        var image = cache.addImage("maps/hex.png");
        assert(image !== null && layer.getTexture() === image, "the layer's texture is the tileset's image");
        var at = {x: 0, y: 0};
        while (layer.getTileGIDAt(at) === 0) at.x++;
        var tile = layer.getTileAt(at), gid = layer.getTileGIDAt(at);
        assert(tile.getTexture() === image, "a tile sprite's texture");
        assertSame(tile.getTextureRect(), ts.getRectForGID(gid), "a tile sprite's rectangle");
        var next = gid % 15 + 1;
        tile.setTextureRect(ts.getRectForGID(next));
        assertSame(tile.getTextureRect(), ts.getRectForGID(next), "animated by the tileset's rectangle");
        var cut = new mx.Sprite();
        assert(cut.initWithTexture(layer.getTexture(), ts.getRectForGID(next)), "cut from the layer's texture");
        assertSame(cut.getContentSize(), {width: 18, height: 18}, "one tile");
        var map = mx.TMXTiledMap.create("synthetic-csv.tmx");
        var node = map.getObjectGroup("things").getObject("tile").getNode();
        assert(node.getTexture() === cache.addImage("two.png"), "a tile object's texture");
        assertSame(node.getTextureRect(), map.getLayer("ground").getTileSet().getRectForGID(2), "a tile object's rectangle");
    },
    "loaded maps survive a collection": function () {
        var map = mx.TMXTiledMap.create("synthetic-base64-gzip.tmx");
        var layer = map.getLayer("ground");
        var group = map.getObjectGroup("things");
        forceGC();
        assert(map.getLayer("ground") === layer, "same layer object");
        assertEq(group.getObject("box").getProperty("hp"), 7, "object property");
        assertEq(layer.getTiles().length, 12, "tiles");
    }
};
