// File utilities, property lists, textures and sprites as scripts see them.

var files = mx.FileUtils.getInstance();

var cases = {
    "the specified messages": function () {
        var texture = new mx.Texture2D(), sprite = new mx.Sprite(), cache = new mx.TextureCache();
        var table = [
            [function () { files.addSearchPath("a", true, 3); }, "js_mirelx_FileUtils_addSearchPath : wrong number of arguments: 3, was expecting 1"],
            [function () { files.renameFile("a"); }, "js_mirelx_FileUtils_renameFile : wrong number of arguments"],
            [function () { files.renameFile({}, "b"); }, "js_mirelx_FileUtils_renameFile : wrong number of arguments"],
            [function () { files.listFilesRecursively(".", 5); }, "js_mirelx_FileUtils_listFilesRecursively : Error processing arguments"],
            [function () { mx.FileUtils.getInstance(1); }, "js_mirelx_FileUtils_getInstance : wrong number of arguments"],
            [function () { files.getSearchPaths(1); }, "wrong number of arguments: 1, was expecting 0"],
            [function () { files.setSearchPaths("x"); }, "Object must be an array"],
            [function () { files.writeDataToFile([1, 2], "x"); }, "js_mirelx_MXFileUtils_writeDataToFile : Error processing arguments"],
            [function () { files.getValueMapFromData("<plist/>", 99); }, "js_mirelx_FileUtils_getValueMapFromData : Error processing arguments"],
            [function () { files.getValueMapFromData("<plist/>", -1); }, "js_mirelx_FileUtils_getValueMapFromData : Error processing arguments"],
            [function () { texture.initWithString("a"); }, "js_mirelx_Texture2D_initWithString : wrong number of arguments"],
            [function () { texture.getBitsPerPixelForFormat("x"); }, "js_mirelx_Texture2D_getBitsPerPixelForFormat : wrong number of arguments"],
            [function () { texture.setTexParameters(1, 2); }, "wrong number of arguments: 2, was expecting 4"],
            [function () { cache.addImage({}, "k"); }, "Invalid Native Object"],
            [function () { cache.addImageAsync("a"); }, "js_mirelx_TextureCache_addImageAsync : wrong number of arguments: 1, was expecting 2"],
            [function () { sprite.setSpriteFrame(); }, "js_mirelx_Sprite_setSpriteFrame : wrong number of arguments"],
            [function () { sprite.setSpriteFrame({}); }, "Invalid Native Object"],
            [function () { sprite.initWithTexture(texture, 5); }, "js_mirelx_Sprite_initWithTexture : wrong number of arguments"],
            [function () { sprite.setTextureRect({x: 0, y: 0, width: 1, height: 1}, true); }, "js_mirelx_Sprite_setTextureRect : wrong number of arguments"],
            [function () { mx.SpriteBatchNode.create(); }, "js_mirelx_SpriteBatchNode_create : wrong number of arguments"],
            [function () { mx.SpriteBatchNode.create({}); }, "js_mirelx_SpriteBatchNode_create : Error processing arguments"],
            [function () { new mx.SpriteBatchNode().initWithFile("a", 1, 2); }, "js_mirelx_SpriteBatchNode_initWithFile : wrong number of arguments: 3, was expecting 1"],
            [function () { mx.SpriteFrame.create("a", 5); }, "js_mirelx_SpriteFrame_create : wrong number of arguments"],
            [function () { mx.SpriteFrameCache.getInstance().addSpriteFrames("a", "b", "c"); }, "js_mirelx_SpriteFrameCache_addSpriteFramesWithFile : wrong number of arguments"],
            [function () { mx.Animation.createWithAnimationFrames([]); }, "js_mirelx_Animation_create : wrong number of arguments"],
            [function () { new mx.Animation().initWithSpriteFrames([], 0, 1, 2); }, "js_mirelx_Animation_initWithSpriteFrames : wrong number of arguments: 4, was expecting 1"],
            [function () { new mx.AnimationFrame().getUserInfo(1); }, "js_mirelx_AnimationFrame_getUserInfo : wrong number of arguments"],
            [function () { mx.ProgressTimer.create(null, 1); }, "js_mirelx_ProgressTimer_create : wrong number of arguments"],
            [function () { new mx.ProgressTimer().setReverseDirection(); }, "js_mirelx_ProgressTimer_setReverseDirection : wrong number of arguments"],
            [function () { new mx.ProgressTimer().setPercentage("abc"); }, "js_mirelx_ProgressTimer_setPercentage : Error processing arguments"],
            [function () { jsb.AutoPolygon.generatePolygon("a", {x: 0, y: 0, width: 1, height: 1}, "x"); }, "js_mirelx_AutoPolygon_generatePolygon : Error processing arguments"],
            [function () { jsb.AutoPolygon.generatePolygon(1, 2, 3, 4, 5); }, "js_mirelx_AutoPolygon_generatePolygon : wrong number of arguments"],
            [function () { sprite.setPolygonInfo(null); }, "js_mirelx_Sprite_setPolygonInfo : Error processing arguments"],
            [function () { mx.PlistParser.getInstance().parse(); }, "js_PlistParser_parse : wrong number of arguments: 0, was expecting 1"]
        ];
        table.forEach(function (row, i) { assertEq(messageOf(row[0]), row[1], "row " + i); });
    },
    "hand-written rows: lengths and flags": function () {
        assertEq(mx.FileUtils.prototype.getSearchPaths.length, 0);
        assertEq(Object.keys(mx.FileUtils.prototype).indexOf("getSearchPaths"), -1, "not enumerable");
        assert(Object.keys(mx.FileUtils.prototype).indexOf("getDataFromFile") >= 0, "enumerable");
        assertEq(mx.Texture2D.prototype.setTexParameters.length, 4);
        assertEq(mx.FileUtils.prototype.writeDataToFile.length, 2);
        assertEq(jsb.AutoPolygon.generatePolygon.length, 1);
        assertEq(mx.PlistParser.getInstance(), mx.PlistParser.getInstance());
        assertEq(mx.FileUtils.getInstance(), files);
        assertEq(mx.SpriteFrameCache.getInstance(), mx.SpriteFrameCache.getInstance());
        assert(new mx.AnimationCache() !== mx.AnimationCache.getInstance());
    },
    "search paths: the hand-written setter keeps only strings": function () {
        var before = files.getSearchPaths();
        files.setSearchPaths(["hd", 1, null, "sd"]);
        var paths = files.getSearchPaths();
        assert(/\/hd\/$/.test(paths[0]) && /\/sd\/$/.test(paths[1]), JSON.stringify(paths));
        assertEq(paths.length, 3, "hd, sd and the root");
        files.setSearchPaths([]);
        assertEq(files.getSearchPaths().length, before.length);
    },
    "bytes: a 3-byte file, a missing file, a round trip": function () {
        var data = files.getDataFromFile("three.bin");
        assert(data instanceof Uint8Array);
        assertEq(Array.prototype.join.call(data, ","), "97,98,99");
        assertEq(files.getDataFromFile("missing.bin"), null);
        var out = files.getWritablePath() + "bytes.bin";
        assertEq(files.writeDataToFile(new Uint8Array([0, 255, 7]), out), true);
        assertEq(Array.prototype.join.call(files.getDataFromFile(out), ","), "0,255,7");
        assertEq(files.getFileSize(out), 3);
        assertEq(files.removeFile(out), true);
    },
    "maps written and read back": function () {
        var map = {a: 1, "7": "seven", length: 3, s: "quote \" and \\ and <tag>", u: "ünï\u2028", list: [1, "x", {deep: true}]};
        var out = files.getWritablePath() + "map.plist";
        assertEq(files.writeValueMapToFile(map, out), true);
        var back = files.getValueMapFromFile(out);
        assertEq(JSON.stringify(back), JSON.stringify({"7": "seven", a: 1, length: 3, list: [1, "x", {deep: true}], s: map.s, u: map.u}));
        // The count is of bytes: an ASCII list, then the same list cut short.
        var text = "<plist><dict><key>k</key><string>v</string></dict></plist>";
        assertEq(JSON.stringify(files.getValueMapFromData(text, text.length)), '{"k":"v"}');
        assertEq(JSON.stringify(files.getValueMapFromData(text, 20)), "{}");
        assertEq(JSON.stringify(files.createDictionaryWithContentsOfFile(out)), JSON.stringify(back));
    },
    "saves: every string reads back the same, a key XML cannot carry is refused": function () {
        var out = files.getWritablePath() + "save.plist";
        ["ring \u0007", "\u001b[31m", "a\u0000b", "\u000b", "\u000c", "\uffff", "x\ufffe", "\u0085\u007f",
         "tab\tline\ncr\r\n", "  ", "\ud83d\ude42", ""].forEach(function (text, i) {
            assertEq(files.writeToFile({s: text, list: [text, 1]}, out), true, "row " + i);
            var back = files.getValueMapFromFile(out);
            assertEq(back.s, text, "row " + i);
            assertEq(JSON.stringify(back.list), JSON.stringify([text, 1]), "row " + i);
        });
        files.writeStringToFile("the old save", out);
        ["\u0000", "\u0007", "\uffff"].forEach(function (key, i) {
            var map = {fine: 1};
            map[key] = 2;
            assertEq(files.writeToFile(map, out), false, "key " + i);
            assertEq(files.writeValueMapToFile({outer: map}, out), false, "key " + i);
        });
        assertEq(files.getStringFromFile(out), "the old save");
    },
    "paths holding NUL: every file call refuses them, the file before the NUL is kept": function () {
        var dir = files.getWritablePath(), file = dir + "profile.txt\u0000.png";
        assertEq(files.writeStringToFile("kept", dir + "profile.txt"), true);
        assertEq(files.createDirectory(dir + "d"), true);
        var table = [
            [function () { return files.writeStringToFile("lost", file); }, false],
            [function () { return files.writeDataToFile(new Uint8Array([1]), file); }, false],
            [function () { return files.writeToFile({k: 1}, file); }, false],
            [function () { return files.writeValueMapToFile({k: 1}, file); }, false],
            [function () { return files.writeValueVectorToFile([1], file); }, false],
            [function () { return files.getStringFromFile(file); }, ""],
            [function () { return files.getDataFromFile(file); }, null],
            [function () { return JSON.stringify(files.getValueMapFromFile(file)); }, "{}"],
            [function () { return files.fullPathForFilename(file); }, ""],
            [function () { return files.isFileExist(file); }, false],
            [function () { return files.getFileSize(file); }, -1],
            [function () { return files.removeFile(file); }, false],
            [function () { return files.renameFile(file, dir + "moved.txt"); }, false],
            [function () { return files.renameFile(dir, "profile.txt\u0000", "moved.txt"); }, false],
            [function () { return files.isDirectoryExist(dir + "d\u0000x"); }, false],
            [function () { return files.createDirectory(dir + "made\u0000x"); }, false],
            [function () { return files.removeDirectory(dir + "d\u0000x"); }, false],
            [function () { return files.listFiles(dir + "d\u0000x").length; }, 0]
        ];
        table.forEach(function (row, i) {
            assertEq(row[0](), row[1], "row " + i);
            assertEq(files.getStringFromFile(dir + "profile.txt"), "kept", "row " + i);
        });
        assertEq(files.isDirectoryExist(dir + "d"), true);
        assertEq(files.isFileExist(dir + "moved.txt"), false);
        assertEq(files.isDirectoryExist(dir + "made"), false);
    },
    "PlistParser: structure, escaping and refusals": function () {
        var parser = mx.PlistParser.getInstance();
        var v = parser.parse("<plist><dict><key>a</key><integer>1</integer><key>b</key><array><true/><string>x</string></array></dict></plist>");
        assertEq(JSON.stringify(v), '{"a":1,"b":[true,"x"]}');
        v = parser.parse('<plist><dict><key>k"\\</key><string>say "hi" \\n</string><key>x</key><string>","y":"z</string></dict></plist>');
        assertEq(v['k"\\'], 'say "hi" \\n');
        assertEq(v.x, '","y":"z', "no key injected");
        assertEq(v.y, undefined);
        assertEq(JSON.stringify(parser.parse("<plist><array><integer>2</integer></array></plist>")), "[2]");
        ["<plist><dict><key>a</key><integer></integer></dict></plist>",
         "<plist><dict><key>a</key><integer>1,\"b\":2</integer></dict></plist>",
         "<plist><dict><key>a</key><date>2020</date></dict></plist>", ""].forEach(function (text) {
            assertEq(messageOf(function () { parser.parse(text); }), "js_PlistParser_parse : parse error", text);
        });
    },
    "sprites from a sheet frame": function () {
        var frames = mx.SpriteFrameCache.getInstance();
        frames.addSpriteFrames("sheet.plist");
        var frame = frames.getSpriteFrame("hero_alias");
        assert(frame, "found by alias");
        assertEq(JSON.stringify(frame.getRect()), JSON.stringify({x: 4, y: 2, width: 10, height: 12}));
        assertEq(frame.isRotated(), true);
        var sprite = new mx.Sprite();
        assertEq(sprite.textureLoaded(), false);
        sprite.setSpriteFrame("hero");
        assertEq(sprite.textureLoaded(), true);
        assertEq(sprite.isTextureRectRotated(), true);
        assertEq(JSON.stringify(sprite.getOffsetPosition()), JSON.stringify({x: 4, y: 0}));
        assertEq(sprite.getContentSize().width, 16);
        assertEq(sprite.getTexture().getPixelsWide(), 32);
        assert(sprite.isFrameDisplayed(frame));
        assertEq(frames.getSpriteFrame("nope"), null);
        var batch = mx.SpriteBatchNode.createWithTexture(sprite.getTexture());
        batch.addChild(sprite);
        assertEq(batch.getDescendants()[0], sprite);
        assertEq(sprite.getBatchNode(), batch);
        var timer = mx.ProgressTimer.create(sprite);
        timer.setPercentage("50");
        assertEq(timer.getPercentage(), 50);
        assertEq(timer.getSprite(), sprite);
    },
    "textures and images": function () {
        var image = new mx.Image();
        assertEq(image.initWithImageFile("sheet.png"), true);
        assertEq(image.getWidth(), 32);
        assertEq(image.hasAlpha(), true);
        var texture = new mx.Texture2D();
        assertEq(texture.initWithImage(image), true);
        assertEq(texture.getPixelsHigh(), 32);
        assertEq(texture.getStringForFormat(), "RGBA8888");
        assertEq(texture.getBitsPerPixelForFormat(), 32);
        var cache = new mx.TextureCache();
        assertEq(cache.addImage(null, "k"), null);
        var t = cache.addImage("sheet.png");
        assertEq(cache.getTextureForKey("sheet.png"), t);
        assertEq(cache.getAllTextures().length, 1);
        assertEq(cache.getTextureForKey("none.png"), null);
        cache.removeAllTextures();
        assertEq(cache.getAllTextures().length, 0);
    },
    "polygons": function () {
        var info = jsb.AutoPolygon.generatePolygon("sheet.png");
        assert(info instanceof jsb.PolygonInfo);
        assert(info.getVertCount() >= 3, "vertices");
        assertEq(info.getTriaglesCount(), info.getTrianglesCount());
        assert(info.getArea() > 0 && info.getArea() <= 32 * 32 + 0.01, "area " + info.getArea());
        assertEq(info.filename, "sheet.png");
        info.rect = 5;
        assertEq(info.rect.width, 32, "a number leaves the rectangle");
        var sprite = new mx.Sprite();
        assertEq(sprite.initWithPolygon(info), true);
        assertEq(sprite.getContentSize().width, 32);
        assertEq(new jsb.AutoPolygon() instanceof jsb.AutoPolygon, true);
    },
    "textures of text in each argument form": function () {
        var font = "sans-serif", box = {width: 120, height: 40};
        // [make, width, height]: no width is the text's own size.
        var forms = [
            [function (t) { return t.initWithString("Hi", {fontName: font, fontSize: 20, boundingWidth: 120, boundingHeight: 40}); }, 120, 40],
            [function (t) { return t.initWithString("Hi", font, 20); }],
            [function (t) { return t.initWithString("Hi", font, "20", box); }, 120, 40],
            [function (t) { return t.initWithString("Hi", font, 20, box, 0); }, 120, 40],
            [function (t) { return t.initWithString("Hi", font, 20, box, 0, 2); }, 120, 40],
            [function (t) { return t.initWithString("Hi", font, 20, box, 0, 2, 0); }, 120, 40],
            [function (t) { return t.initWithString("Hi", font, 20, {width: 30, height: 80}, 0, 0, 1, 2); }, 30, 80]
        ];
        forms.forEach(function (form, i) {
            var texture = new mx.Texture2D(), what = (i + 2) + " arguments";
            assertEq(form[0](texture), true, what);
            if (form[1]) {
                assertEq(texture.getPixelsWide(), form[1], what);
                assertEq(texture.getPixelsHigh(), form[2], what);
            } else {
                assert(texture.getPixelsWide() > 15 && texture.getPixelsWide() < 40, what + ": the text's width");
                assert(texture.getPixelsHigh() > 15 && texture.getPixelsHigh() < 40, what + ": one line high");
            }
            assertEq(texture.hasPremultipliedAlpha(), true, what);
        });
        var fallback = new mx.Texture2D();
        assertEq(fallback.initWithString("Hi", "no-such-font.ttf", 20), true, "a missing font file: the default font");
        assert(fallback.getPixelsWide() > 15 && fallback.getPixelsWide() < 40, "the text's width in the default font");
    }
};
