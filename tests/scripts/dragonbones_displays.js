// dragonBones displays and textures from script: getBoneByDisplay and
// getSlotByDisplay take the script objects of engine nodes (a child
// armature's display node stands for it), replaceTexture a texture's script
// object; data a factory lets go of stays usable while armatures built from
// it live, whatever the order of calls and collections; nothing a script
// pools, clears or links can free what the runtime still uses.

var STEP = 0.05;
var files = mx.FileUtils.getInstance();
var HERO = files.getStringFromFile("hero.json");
var ATLAS = files.getStringFromFile("hero_atlas.json");

function run(display, steps) {
    for (var i = 0; i < steps; i++) display.update(STEP);
}

function ownFactory(name) {
    var factory = new dragonBones.MXFactory();
    assert(factory.parseDragonBonesData(HERO, name) instanceof dragonBones.DragonBonesData, "parsed " + name);
    assert(factory.parseTextureAtlasData(ATLAS, "hero.png", name), "atlas " + name);
    return factory;
}

var cases = {
    "bones and slots are found by the display they show": function () {
        var factory = ownFactory("find");
        var display = factory.buildArmatureDisplay("hero", "find");
        var armature = display.armature();
        run(display, 2);
        [["body", "body"], ["arm", "arm"], ["weapon", "hand"]].forEach(function (c) {
            var slot = armature.getSlot(c[0]);
            var node = slot.getDisplay();
            assert(node instanceof mx.Node, c[0] + " shows a node");
            assert(armature.getSlotByDisplay(node) === slot, c[0] + " found by its display");
            assert(armature.getBoneByDisplay(node) === armature.getBone(c[1]), c[0] + "'s bone found by its display");
        });
        assert(armature.getSlot("weapon").getDisplay() instanceof dragonBones.MXArmatureDisplay,
               "a child armature is shown by its display node");
        assertEq(armature.getSlotByDisplay(null), null, "null finds nothing");
        assertEq(armature.getBoneByDisplay(new mx.Node()), null, "a node the armature does not show");
        assertEq(armature.getSlotByDisplay(display), null, "the armature's own node is no slot's");
        checkMessages([
            ["a plain object", function () { armature.getBoneByDisplay({}); }, "Invalid Native Object"],
            ["a number", function () { armature.getSlotByDisplay(2); },
             "js_mirelx_dragonbones_Armature_getSlotByDisplay : Error processing arguments"]
        ]);
        display.dispose();
        factory.clear();
    },

    "replaceTexture draws every region from the given texture, kept while in use": function () {
        var factory = ownFactory("tex");
        var display = factory.buildArmatureDisplay("hero", "tex");
        var armature = display.armature();
        run(display, 1);
        var sprite = armature.getSlot("body").getDisplay();
        var own = sprite.getTexture();
        (function () {
            // A texture only the armature keeps once this function returns.
            var other = mx.RenderTexture.create(16, 16).getSprite().getTexture();
            assert(other instanceof mx.Texture2D, "a texture of its own");
            armature.replaceTexture(other);
        })();
        forceGC();
        run(display, 2);
        var drawn = sprite.getTexture();
        assert(drawn !== own && drawn.getPixelsWide() === 16, "drawn from the replacement after a collection");
        armature.replaceTexture(null);
        run(display, 1);
        assert(sprite.getTexture() === own, "back to the atlas's own texture");
        checkMessages([
            ["a node", function () { armature.replaceTexture(display); }, "Invalid Native Object"],
            ["a number", function () { armature.replaceTexture(3); },
             "js_mirelx_dragonbones_Armature_replaceTexture : Error processing arguments"]
        ]);
        display.dispose();
        factory.clear();
    },

    "data removed while armatures built from it live stays theirs": function () {
        var factory = ownFactory("gone");
        var display = factory.buildArmatureDisplay("hero", "gone");
        var bare = factory.buildArmature("hero", "gone");
        display.getAnimation().play("walk");
        factory.removeDragonBonesData("gone");
        factory.removeTextureAtlasData("gone");
        assertEq(factory.getDragonBonesData("gone"), null, "the factory no longer has it");
        forceGC();
        run(display, 10);
        assertEq(display.armature().getArmatureData().name, "hero", "the armature still reads its data");
        assert(display.armature().getAnimation().getState("walk") !== null, "and plays it");
        bare.advanceTime(0.2);
        display.dispose();
        forceGC();
        bare.advanceTime(0.2);
        assertEq(bare.getName(), "hero", "the last armature still holds the data");
        bare.dispose();
        factory = null;
        forceGC();
    },

    "objects still in use stay out of the pools": function () {
        var factory = ownFactory("inuse");
        var display = factory.buildArmatureDisplay("hero", "inuse");
        display.getAnimation().play("walk");
        var data = factory.getDragonBonesData("inuse"), hero = data.getArmature("hero");
        var atlas = factory.parseTextureAtlasData(ATLAS, "hero.png", "inuse2");
        // [what, object]: each is refused (a log line) and stays usable.
        var rows = [
            ["data with armatures built from it", data],
            ["an atlas the factory holds", atlas],
            ["armature data of a data set", hero],
            ["bone data", hero.getBone("arm")],
            ["slot data", hero.getSlot("arm")],
            ["skin data", hero.getDefaultSkin()],
            ["a region of an atlas", atlas.getTexture("arm")]
        ];
        rows.forEach(function (row) {
            assert(row[1], row[0] + ": there");
            row[1].returnToPool();
            dragonBones.BaseObject.clearPool(0);
            assertEq(messageOf(function () { row[1].getClassTypeIndex(); }), "(no error)", row[0] + " stays usable");
            run(display, 2);
            var again = factory.buildArmatureDisplay("hero", "inuse");
            assert(again, row[0] + ": the data still builds");
            again.getAnimation().play("jump");
            run(again, 2);
            again.dispose();
        });
        assertEq(data.getArmature("hero"), hero, "the data set still holds its armature data");
        display.dispose();
        factory.clear();
        forceGC();
    },

    "queued events hold what they point at, or are dropped when it goes": function () {
        var factory = ownFactory("events");
        // [what the first event's listener returns to the pool, whether the later events go with it]
        var rows = [
            ["its state", function (e) { return e.animationState; }, true],
            ["the event itself", function (e) { return e; }, false],
            ["a bone of its armature", function (e) { return e.armature.getBone("hand"); }, false]
        ];
        rows.forEach(function (row) {
            var display = factory.buildArmatureDisplay("hero", "events");
            var heard = [], returned = false;
            display.setEventCallback(function (e) {
                heard.push(e.type);
                if (returned) {
                    assert(e.animationState === null || e.animationState.getName() === "jump", row[0] + ": live state");
                    return;
                }
                returned = true;
                row[1](e).returnToPool();
                dragonBones.BaseObject.clearPool(0);
                assertEq(e.type, "fadeIn", row[0] + ": the event delivered is whole");
            });
            display.getAnimation().play("jump");
            run(display, 2);
            assert(returned, row[0] + ": an event arrived");
            if (row[2]) {
                assertEq(heard.join(), "fadeIn", row[0] + ": the later events of that state are dropped");
            } else {
                assert(heard.indexOf("start") > 0, row[0] + ": the later events arrive: " + heard.join());
            }
            run(display, 20);
            display.dispose();
        });
        factory.clear();
        forceGC();
    },

    "data parents are bones of the same data set": function () {
        var factory = ownFactory("linkA");
        assert(factory.parseDragonBonesData(HERO, "linkB"), "a second data set");
        var a = factory.getDragonBonesData("linkA").getArmature("hero");
        var b = factory.getDragonBonesData("linkB").getArmature("hero");
        var hand = a.getBone("hand"), slot = a.getSlot("arm");
        var NEW_VALUE = " : Error processing new value";
        checkMessages([
            ["bone from another set", function () { hand.parent = b.getBone("arm"); },
             "js_mirelx_dragonbones_BoneData_set_parent" + NEW_VALUE],
            ["bone below itself", function () { a.getBone("body").parent = hand; },
             "js_mirelx_dragonbones_BoneData_set_parent" + NEW_VALUE],
            ["slot from another set", function () { slot.parent = b.getBone("body"); },
             "js_mirelx_dragonbones_SlotData_set_parent" + NEW_VALUE],
            ["bone of the same set", function () { hand.parent = a.getBone("body"); }, "(no error)"],
            ["slot of the same set", function () { slot.parent = a.getBone("body"); }, "(no error)"]
        ]);
        assertEq(hand.parent.name, "body", "linked within the set");
        factory.removeDragonBonesData("linkB");
        dragonBones.BaseObject.clearPool(0);
        var display = factory.buildArmatureDisplay("hero", "linkA");
        run(display, 4);
        assertEq(display.armature().getBone("hand").getParent().name, "body", "built from the linked data");
        display.dispose();
        factory.clear();
        forceGC();
    },

    "a factory dropped before its armatures": function () {
        var display = (function () {
            var factory = ownFactory("orphan");
            var built = factory.buildArmatureDisplay("hero", "orphan");
            factory.clear();
            return built;
        })();
        forceGC();
        display.getAnimation().play("jump");
        run(display, 10);
        assertEq(display.armature().getArmatureData().name, "hero", "data outlives its factory");
        display.dispose();
        forceGC();
    }
};

