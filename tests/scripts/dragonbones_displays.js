// dragonBones displays and textures from script: getBoneByDisplay and
// getSlotByDisplay take the script objects of engine nodes (a child
// armature's display node stands for it), replaceTexture a texture's script
// object; data a factory lets go of stays usable while armatures built from
// it live, whatever the order of calls and collections.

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

