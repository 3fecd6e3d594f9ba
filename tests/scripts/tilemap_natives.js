// The tile-map natives: their messages, the argument forms, and tile reads
// and writes that must stay inside the layer's tile array.

// A small map whose tileset image (t.png) the fixture's prepare.sh writes.
function mapXML(orientation, w, h, tiles, extra) {
    return '<?xml version="1.0"?><map orientation="' + orientation + '" width="' + w + '" height="' + h +
        '" tilewidth="32" tileheight="16"' + (extra || "") + '>' +
        '<properties><property name="p" value="map"/></properties>' +
        '<tileset firstgid="1" name="t" tilewidth="32" tileheight="16"><image source="t.png" width="32" height="64"/>' +
        '<tile id="2"><properties><property name="solid" type="bool" value="true"/></properties></tile></tileset>' +
        '<layer name="L" width="' + w + '" height="' + h + '"><data encoding="csv">' + tiles.join(",") + '</data></layer>' +
        '<objectgroup name="G"><properties><property name="g" value="1"/></properties>' +
        '<object id="1" name="o" x="1" y="2" width="3" height="4"/></objectgroup></map>';
}

function tenByFive() {
    var tiles = [];
    for (var i = 0; i < 50; i++) tiles.push(i % 4);
    tiles[1] = 1 + 2147483648;
    return mx.TMXTiledMap.createWithXML(mapXML("orthogonal", 10, 5, tiles), "");
}

var cases = {
    "the fixed messages": function () {
        var map = tenByFive(), layer = map.getLayer("L"), group = map.getObjectGroup("G");
        var info = new mx.TMXMapInfo(), tileset = new mx.TMXTilesetInfo(), p = {x: 0, y: 0};
        var table = [
            [function () { mx.TMXTiledMap.create(); }, "js_mirelx_TMXTiledMap_create : wrong number of arguments"],
            [function () { mx.TMXTiledMap.create({}); }, "js_mirelx_TMXTiledMap_create : Error processing arguments"],
            [function () { mx.TMXTiledMap.createWithXML({}, ""); }, "js_mirelx_TMXTiledMap_createWithXML : Error processing arguments"],
            [function () { map.getProperties(1); }, "js_mirelx_TMXTiledMap_getProperties : wrong number of arguments: 1, was expecting 0"],
            [function () { map.getPropertiesForGID(1, 5); }, "js_mirelx_TMXTiledMap_getPropertiesForGID : wrong number of arguments"],
            [function () { map.getPropertiesForGID(1, {}); }, "Invalid Native Object"],
            [function () { map.getPropertiesForGID("abc"); }, "js_mirelx_TMXTiledMap_getPropertiesForGID : wrong number of arguments"],
            [function () { map.getPropertiesForGID(); }, "js_mirelx_TMXTiledMap_getPropertiesForGID : wrong number of arguments"],
            [function () { layer.getTileGIDAt(); }, "js_mirelx_TMXLayer_getTileGIDAt : wrong number of arguments: 0, was expecting 1"],
            [function () { layer.getTileGIDAt(p, "abc"); }, "js_mirelx_TMXLayer_getTileGIDAt : Error processing arguments"],
            [function () { layer.setTileGID(1, p, 0, 0); }, "js_mirelx_TMXLayer_setTileGID : wrong number of arguments"],
            [function () { layer.setTileGID(1, "x", 0); }, "js_mirelx_TMXLayer_setTileGID : wrong number of arguments"],
            [function () { layer.getProperties(1); }, "js_mirelx_TMXLayer_getProperties : wrong number of arguments"],
            [function () { group.getProperties(1); }, "js_mirelx_TMXObjectGroup_getProperties : wrong number of arguments"],
            [function () { new mx.TMXObjectGroup(); }, "js_mirelx_TMXObjectGroup_constructor : Error processing arguments"],
            [function () { new mx.TMXObjectGroup({}, null); }, "Invalid Native Object"],
            [function () { new mx.TMXObject({}, null); }, "js_mirelx_TMXObject_constructor : Error processing arguments"],
            [function () { new mx.TMXObjectImage(); }, "js_mirelx_TMXObjectImage_constructor : Error processing arguments"],
            [function () { new mx.TMXObjectShape(null, null); }, "js_mirelx_TMXObjectShape_constructor : Error processing arguments"],
            [function () { mx.TMXMapInfo.create("a", "b"); }, "js_mirelx_TMXMapInfo_create : wrong number of arguments"],
            [function () { mx.TMXMapInfo.createWithXML({}, ""); }, "js_mirelx_TMXMapInfo_createWithXML : Error processing arguments"],
            [function () { info.getLayers(1); }, "js_mirelx_TMXMapInfo_getLayers : wrong number of arguments"],
            [function () { info.getAllChildren(1); }, "js_mirelx_TMXMapInfo_getAllChildren : wrong number of arguments"],
            [function () { info.getMapSize(1); }, "js_mirelx_TMXMapInfo_getMapSize : wrong number of arguments: 1, was expecting 0"],
            [function () { info.setLayers({}); }, "js_mirelx_TMXMapInfo_setLayers : Error processing arguments"],
            [function () { tileset.getRectForGID(NaN); }, "js_mirelx_TMXTilesetInfo_getRectForGID : Error processing arguments"],
            [function () { layer.getTileFlagsAt(); }, "wrong number of arguments: 0, was expecting 1"],
            [function () { layer.getTileFlagsAt("x"); }, "Error processing arguments"],
            [function () { mx.TMXLayer.prototype.getTileFlagsAt.call({}, p); }, "Invalid Native Object"],
            [function () { layer.getTiles(1); }, "wrong number of arguments: 1, was expecting 0"],
            [function () { mx.TMXLayer.prototype.getTiles.call({}); }, "Invalid Native Object"],
            [function () { mx.TMXLayer.prototype.getLayerName.call({}); }, "js_mirelx_TMXLayer_getLayerName : Invalid Native Object"]
        ];
        table.forEach(function (row, i) { assertEq(messageOf(row[0]), row[1], "row " + i); });
    },
    "results of the argument forms": function () {
        var map = tenByFive(), layer = map.getLayer("L"), p = {x: 2, y: 0};
        assertEq(mx.TMXTiledMap.create("no-such-map.tmx"), null, "missing file");
        assertEq(mx.TMXMapInfo.create("no-such-map.tmx"), null, "missing file info");
        assertEq(map.getLayer("nope"), null, "unknown layer");
        assert(map.getLayer("L") === layer, "same script object");
        assertEq(map.getObjectGroup("nope"), null, "unknown group");
        assertEq(layer.getTileGIDAt(p, 5), layer.getTileGIDAt(p), "second argument unused");
        assertEq(layer.getTileGIDAt(p), 2, "GID");
        assertEq(map.getPropertiesForGID(3, null), true, "GID 3 has properties");
        assertEq(map.getPropertiesForGID(2, null), false, "GID 2 has none");
        assertEq(map.getPropertiesForGID(3).solid, true, "GID 3 properties");
        assertEq(map.getPropertiesForGID(2), null, "no properties");
        assertEq(map.getProperty("p"), "map", "map property");
        assertEq(map.getProperty("q"), null, "missing property");
        layer.setTileOpacity(300);
        assertEq(layer.getTileAt(p).getOpacity(), 44, "low 8 bits of the opacity");
        var a = map.getMapSize();
        map.setMapSize({width: 7, height: 8});
        var b = map.getMapSize(), c = map.getMapSize();
        assertEq(b.width + "x" + b.height, "7x8", "size set");
        assert(b !== c && a.width === 10, "a new object each time");
        layer.setTileGID(3, p, 1073741824);
        assertEq(layer.getTileFlagsAt(p), 1073741824, "flags written");
        layer.setTileGID(1, p);
        assertEq(layer.getTileFlagsAt(p) + "/" + layer.getTileGIDAt(p), "0/1", "two-argument form clears flags");
        assertEq(layer.getTiles().length, 50, "10 x 5 layer");
        assertEq(mx.TMXLayer.prototype.getTileFlagsAt.length, 1, "getTileFlagsAt length");
        assertEq(mx.TMXLayer.prototype.getTiles.length, 0, "getTiles length");
        assert(Object.getOwnPropertyDescriptor(mx.TMXLayer.prototype, "getTiles").enumerable, "enumerable");
    },
    "constructors with arguments": function () {
        var g = new mx.TMXObjectGroup(null, null);
        assertEq(g.getGroupName(), "", "empty group");
        var seen = null;
        mx.TMXObject.prototype._ctor = function () { seen = Array.prototype.slice.call(arguments); };
        try {
            var o = new mx.TMXObject({name: "n", id: 4}, null, {width: 10, height: 20}, {r: 1, g: 2, b: 3});
            assertEq(o.getObjectName(), "n", "name from the map");
            assertEq(o.getId(), 4, "id");
            assertEq(seen.length, 4, "_ctor got the arguments");
            assertEq(seen[0].name, "n", "unchanged");
        } finally {
            delete mx.TMXObject.prototype._ctor;
        }
        var shape = new mx.TMXObjectShape(o, null, {r: 0, g: 0, b: 0});
        assert(shape instanceof mx.DrawNode, "a draw node");
        assert(new mx.TMXObjectImage(null, null) instanceof mx.Sprite, "a sprite");
    },
    "map info fields and lists": function () {
        var info = new mx.TMXMapInfo();
        info.setOrientation(1.7);
        assertEq(info.getOrientation(), 1, "int");
        info.setStoringCharacters("");
        assertEq(info.isStoringCharacters(), false, "truthiness");
        info.setMapSize({width: 10, height: 20});
        var s = info.getMapSize();
        assertEq(s.width + "x" + s.height, "10x20", "size");
        var li = new mx.TMXLayerInfo(), ts = new mx.TMXTilesetInfo();
        info.setLayers([li, li, 3]);
        assertEq(info.getLayers().length, 2, "the number is left out");
        info.setLayers([li, ts, {}, li]);
        var layers = info.getLayers();
        assertEq(layers.length, 2, "an object of another class is left out");
        assert(layers[0] === li && layers[1] === li, "the layer infos");
        info.setTilesets([ts, li]);
        assertEq(info.getTilesets().length, 1, "tilesets");
        info.setAllChildren([li, ts, 5]);
        var all = info.getAllChildren();
        assert(all.length === 2 && all[0] === li && all[1] === ts, "children of their own classes");
        info.setTileProperties({5: "x", y: "skipped"});
        var tp = info.getTileProperties();
        assertEq(tp[5], "x", "GID 5");
        assertEq(Object.keys(tp).length, 1, "integer names only");
        li.setProperties({a: 1});
        assertEq(li.getProperties().a, 1, "layer info properties");
        var parsed = mx.TMXMapInfo.createWithXML(mapXML("isometric", 2, 2, [1, 2, 3, 0]), "");
        assertEq(parsed.getOrientation(), 2, "parsed orientation");
        assertEq(parsed.getLayers().length, 1, "parsed layers");
        var rect = parsed.getTilesets()[0].getRectForGID(2);
        assertEq(rect.x + "," + rect.y + "," + rect.width + "," + rect.height, "0,16,32,16", "rect of GID 2 (one column)");
        forceGC();
        assertEq(info.getLayers()[0], li, "kept across a collection");
    },
    "coordinates outside the layer never reach past the tile array": function () {
        var map = tenByFive(), layer = map.getLayer("L");
        var before = Array.prototype.join.call(layer.getTiles());
        var outside = [{x: -1, y: 0}, {x: 10, y: 0}, {x: 0, y: 5}, {x: 0, y: -1}, {x: 1e10, y: 1e10},
                       {x: 9.5, y: 4.99}, {x: -0.5, y: 0}];
        outside.forEach(function (p) {
            var what = JSON.stringify(p);
            if (p.x !== 9.5) assertEq(layer.getTileGIDAt(p), 0, what + " reads 0");
            layer.setTileGID(1, p);
            layer.setTileGID(1, p, 2147483648);
            layer.removeTileAt(p);
            if (p.x !== 9.5) assertEq(layer.getTileAt(p), null, what + " has no sprite");
            if (p.x !== 9.5) assertEq(layer.getTileFlagsAt(p), 0, what + " flags");
        });
        var after = Array.prototype.join.call(layer.getTiles()).split(",");
        var was = before.split(",");
        was[49] = after[49];  // (9.5, 4.99) is the tile (9, 4)
        assertEq(after.join(","), was.join(","), "no other tile changed");
    },
    "setLayerSize changes the size, never the reach of the tile array": function () {
        var map = tenByFive(), layer = map.getLayer("L");
        var first = Array.prototype.slice.call(layer.getTiles());
        layer.setLayerSize({width: 100, height: 100});
        assertEq(layer.getTileGIDAt({x: 50, y: 50}), 0, "beyond the array reads 0");
        layer.setTileGID(1, {x: 99, y: 99});
        assertEq(layer.getTileAt({x: 99, y: 99}), null, "no sprite beyond the array");
        var tiles = layer.getTiles();
        assertEq(tiles.length, 10000, "the recorded size");
        for (var i = 0; i < 50; i++) assertEq(tiles[i], first[i], "stored tile " + i);
        for (i = 50; i < tiles.length; i++) if (tiles[i] !== 0) throw new Error("tile " + i + " is " + tiles[i]);
        layer.setLayerSize({width: 2, height: 2});
        assertEq(layer.getTiles().length, 4, "smaller");
        assertEq(layer.getTileGIDAt({x: 1, y: 1}), first[3] & 0x1fffffff, "row width of the new size");
        layer.releaseMap();
        assertEq(layer.getTileGIDAt({x: 0, y: 0}), 0, "released");
        assertEq(Array.prototype.join.call(layer.getTiles()), "0,0,0,0", "released tiles read as 0");
    },
    "the tile count is computed in integers": function () {
        var layer = tenByFive().getLayer("L");
        // 4097 x 4097 = 16785409, which single precision rounds to 16785408.
        layer.setLayerSize({width: 4097, height: 4097});
        assertEq(layer.getTiles().length, 16785409, "exact count");
    },
    "tile positions in every orientation": function () {
        function layerOf(orientation, extra) {
            return mx.TMXTiledMap.createWithXML(mapXML(orientation, 4, 4, [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1], extra), "").getLayer("L");
        }
        function step(layer, from, to) {
            var a = layer.getPositionAt(from), b = layer.getPositionAt(to);
            return (b.x - a.x) + "," + (b.y - a.y);
        }
        var table = [
            // orientation, extra attributes, from, to, step (tiles are 32 x 16)
            ["orthogonal", "", {x: 0, y: 0}, {x: 1, y: 0}, "32,0"],
            ["orthogonal", "", {x: 0, y: 0}, {x: 0, y: 1}, "0,-16"],
            ["isometric", "", {x: 0, y: 0}, {x: 1, y: 0}, "16,-8"],
            ["isometric", "", {x: 0, y: 0}, {x: 0, y: 1}, "-16,-8"],
            ["staggered", ' staggeraxis="y" staggerindex="odd"', {x: 0, y: 0}, {x: 0, y: 1}, "16,-8"],
            ["staggered", ' staggeraxis="y" staggerindex="odd"', {x: 0, y: 0}, {x: 0, y: 2}, "0,-16"],
            ["staggered", ' staggeraxis="y" staggerindex="even"', {x: 0, y: 0}, {x: 0, y: 1}, "-16,-8"],
            ["staggered", ' staggeraxis="x" staggerindex="odd"', {x: 0, y: 0}, {x: 1, y: 0}, "16,-8"],
            ["hexagonal", ' staggeraxis="y" staggerindex="odd" hexsidelength="8"', {x: 0, y: 0}, {x: 0, y: 1}, "16,-12"],
            ["hexagonal", ' staggeraxis="x" staggerindex="odd" hexsidelength="16"', {x: 0, y: 0}, {x: 1, y: 0}, "24,-8"],
            ["hexagonal", ' staggeraxis="x" staggerindex="odd" hexsidelength="16"', {x: 0, y: 0}, {x: 2, y: 0}, "48,0"]
        ];
        table.forEach(function (row, i) {
            assertEq(step(layerOf(row[0], row[1]), row[2], row[3]), row[4], "row " + i + " " + row[0]);
        });
        var iso = layerOf("isometric", "");
        var corner = iso.getPositionAt({x: 0, y: 3});
        assertEq(corner.x + "," + corner.y, "0,24", "left corner of an isometric layer");
    }
};
