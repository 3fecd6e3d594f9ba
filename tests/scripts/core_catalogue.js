// Walks mx and checks every core class: names, parents, constructors,
// "__is_ref" and which classes scripts may extend.

// [engine class, script name, parent engine class, constructor, __is_ref, extend]
var CATALOGUE = [
    ["RenderState", "RenderState", null, "unavailable", true, false],
    ["Material", "Material", "RenderState", "unavailable", true, false],
    ["Action", "Action", null, "abstract", true, false],
    ["FiniteTimeAction", "FiniteTimeAction", "Action", "abstract", true, false],
    ["ActionInstant", "ActionInstant", "FiniteTimeAction", "abstract", true, false],
    ["Hide", "Hide", "ActionInstant", "own", true, true],
    ["Node", "Node", null, "own", true, true],
    ["Scene", "Scene", "Node", "own", true, true],
    ["TransitionScene", "TransitionScene", "Scene", "own", true, true],
    ["TransitionEaseScene", "TransitionEaseScene", null, "abstract", false, false],
    ["TransitionMoveInL", "TransitionMoveInL", "TransitionScene", "own", true, true],
    ["TransitionMoveInB", "TransitionMoveInB", "TransitionMoveInL", "own", true, true],
    ["ParticleSystem", "ParticleSystem", "Node", "own", true, true],
    ["AtlasNode", "AtlasNode", "Node", "own", true, false],
    ["TileMapAtlas", "TileMapAtlas", "AtlasNode", "own", true, true],
    ["TransitionMoveInT", "TransitionMoveInT", "TransitionMoveInL", "own", true, true],
    ["TMXObjectGroupInfo", "TMXObjectGroupInfo", null, "own", true, false],
    ["TransitionMoveInR", "TransitionMoveInR", "TransitionMoveInL", "own", true, true],
    ["ParticleSystemQuad", "ParticleSystem", "ParticleSystem", "own", true, false],
    ["ParticleSpiral", "ParticleSpiral", "ParticleSystemQuad", "own", true, false],
    ["GridBase", "GridBase", null, "unavailable", true, true],
    ["AnimationCache", "AnimationCache", null, "own", true, true],
    ["ActionInterval", "ActionInterval", "FiniteTimeAction", "abstract", true, false],
    ["ActionCamera", "ActionCamera", "ActionInterval", "own", true, true],
    ["ProgressFromTo", "ProgressFromTo", "ActionInterval", "own", true, true],
    ["MoveBy", "MoveBy", "ActionInterval", "own", true, true],
    ["MoveTo", "MoveTo", "MoveBy", "own", true, true],
    ["JumpBy", "JumpBy", "ActionInterval", "own", true, true],
    ["EventListener", "EventListener", null, "abstract", true, false],
    ["EventListenerKeyboard", "EventListenerKeyboard", "EventListener", "own", true, false],
    ["EventListenerMouse", "EventListenerMouse", "EventListener", "own", true, false],
    ["ComponentContainer", "ComponentContainer", null, "abstract", false, false],
    ["Director", "Director", null, "abstract", true, false],
    ["TMXObject", "TMXObject", null, "own", true, false],
    ["Scheduler", "Scheduler", null, "own", true, false],
    ["ActionEase", "ActionEase", "ActionInterval", "abstract", true, false],
    ["EaseElastic", "EaseElastic", "ActionEase", "abstract", true, false],
    ["EaseElasticOut", "EaseElasticOut", "EaseElastic", "own", true, true],
    ["EaseQuadraticActionInOut", "EaseQuadraticActionInOut", "ActionEase", "own", true, true],
    ["EaseBackOut", "EaseBackOut", "ActionEase", "own", true, true],
    ["Texture2D", "Texture2D", null, "own", true, false],
    ["TransitionSceneOriented", "TransitionSceneOriented", "TransitionScene", "own", true, true],
    ["TransitionFlipX", "TransitionFlipX", "TransitionSceneOriented", "own", true, true],
    ["GridAction", "GridAction", "ActionInterval", "abstract", true, false],
    ["TiledGrid3DAction", "TiledGrid3DAction", "GridAction", "abstract", true, false],
    ["FadeOutTRTiles", "FadeOutTRTiles", "TiledGrid3DAction", "own", true, true],
    ["FadeOutUpTiles", "FadeOutUpTiles", "FadeOutTRTiles", "own", true, true],
    ["FadeOutDownTiles", "FadeOutDownTiles", "FadeOutUpTiles", "own", true, true],
    ["StopGrid", "StopGrid", "ActionInstant", "own", true, false],
    ["SimpleAudioEngine", "AudioEngine", null, "abstract", false, false],
    ["SkewTo", "SkewTo", "ActionInterval", "own", true, true],
    ["SkewBy", "SkewBy", "SkewTo", "own", true, true],
    ["EaseQuadraticActionOut", "EaseQuadraticActionOut", "ActionEase", "own", true, true],
    ["TransitionProgress", "TransitionProgress", "TransitionScene", "own", true, true],
    ["TransitionProgressVertical", "TransitionProgressVertical", "TransitionProgress", "own", true, true],
    ["Layer", "Layer", "Node", "own", true, true],
    ["TMXTilesetInfo", "TMXTilesetInfo", null, "own", true, false],
    ["TMXTiledMap", "TMXTiledMap", "Node", "own", true, true],
    ["Grid3DAction", "Grid3DAction", "GridAction", "abstract", true, false],
    ["FadeTo", "FadeTo", "ActionInterval", "own", true, true],
    ["FadeIn", "FadeIn", "FadeTo", "own", true, true],
    ["ShakyTiles3D", "ShakyTiles3D", "TiledGrid3DAction", "own", true, false],
    ["EventListenerCustom", "EventListenerCustom", "EventListener", "own", true, false],
    ["FlipX3D", "FlipX3D", "Grid3DAction", "own", true, true],
    ["FlipY3D", "FlipY3D", "FlipX3D", "own", true, true],
    ["EaseSineInOut", "EaseSineInOut", "ActionEase", "own", true, true],
    ["TransitionFlipAngular", "TransitionFlipAngular", "TransitionSceneOriented", "own", true, true],
    ["EaseElasticInOut", "EaseElasticInOut", "EaseElastic", "own", true, true],
    ["EaseBounce", "EaseBounce", "ActionEase", "abstract", true, false],
    ["Show", "Show", "ActionInstant", "own", true, true],
    ["FadeOut", "FadeOut", "FadeTo", "own", true, true],
    ["CallFunc", "_CallFunc", "ActionInstant", "own", true, true],
    ["Event", "Event", null, "own", true, false],
    ["EventMouse", "EventMouse", "Event", "own", true, false],
    ["GLView", "GLView", null, "abstract", true, false],
    ["EaseBezierAction", "EaseBezierAction", "ActionEase", "own", true, true],
    ["ParticleFireworks", "ParticleFireworks", "ParticleSystemQuad", "own", true, false],
    ["MenuItem", "MenuItem", "Node", "own", true, true],
    ["MenuItemSprite", "MenuItemSprite", "MenuItem", "own", true, true],
    ["MenuItemImage", "MenuItemImage", "MenuItemSprite", "own", true, true],
    ["ParticleFire", "ParticleFire", "ParticleSystemQuad", "own", true, false],
    ["ProgressTo", "ProgressTo", "ActionInterval", "own", true, true],
    ["ParticleSmoke", "ParticleSmoke", "ParticleSystemQuad", "own", true, false],
    ["TransitionZoomFlipAngular", "TransitionZoomFlipAngular", "TransitionSceneOriented", "own", true, true],
    ["EaseRateAction", "EaseRateAction", "ActionEase", "abstract", true, false],
    ["EaseIn", "EaseIn", "EaseRateAction", "own", true, true],
    ["EaseExponentialInOut", "EaseExponentialInOut", "ActionEase", "own", true, true],
    ["CardinalSplineTo", "CardinalSplineTo", "ActionInterval", "own", true, false],
    ["CatmullRomTo", "CatmullRomTo", "CardinalSplineTo", "unavailable", true, false],
    ["Waves3D", "Waves3D", "Grid3DAction", "own", true, false],
    ["EaseExponentialOut", "EaseExponentialOut", "ActionEase", "own", true, true],
    ["Label", "Label", "Node", "own", true, true],
    ["Application", "Application", null, "abstract", false, false],
    ["DelayTime", "DelayTime", "ActionInterval", "own", true, true],
    ["ProgressTimer", "ProgressTimer", "Node", "own", true, true],
    ["AsyncTaskPool", "AsyncTaskPool", null, "abstract", false, false],
    ["ParticleSnow", "ParticleSnow", "ParticleSystemQuad", "own", true, false],
    ["EaseElasticIn", "EaseElasticIn", "EaseElastic", "own", true, true],
    ["EaseCircleActionInOut", "EaseCircleActionInOut", "ActionEase", "own", true, true],
    ["TransitionFadeTR", "TransitionFadeTR", "TransitionScene", "own", true, true],
    ["EaseQuarticActionOut", "EaseQuarticActionOut", "ActionEase", "own", true, true],
    ["EventAcceleration", "EventAcceleration", "Event", "own", true, false],
    ["EaseCubicActionIn", "EaseCubicActionIn", "ActionEase", "own", true, true],
    ["TextureCache", "TextureCache", null, "own", true, false],
    ["SpriteBatchNode", "SpriteBatchNode", "Node", "own", true, true],
    ["Configuration", "Configuration", null, "abstract", true, false],
    ["ActionTween", "ActionTween", "ActionInterval", "unavailable", true, true],
    ["TransitionFadeDown", "TransitionFadeDown", "TransitionFadeTR", "own", true, true],
    ["ParticleSun", "ParticleSun", "ParticleSystemQuad", "own", true, false],
    ["TransitionProgressHorizontal", "TransitionProgressHorizontal", "TransitionProgress", "own", true, true],
    ["TMXObjectGroup", "TMXObjectGroup", "Node", "own", true, false],
    ["TMXLayer", "TMXLayer", "SpriteBatchNode", "own", true, true],
    ["FlipX", "FlipX", "ActionInstant", "own", true, true],
    ["FlipY", "FlipY", "ActionInstant", "own", true, true],
    ["TransitionSplitCols", "TransitionSplitCols", "TransitionScene", "own", true, true],
    ["RepeatForever", "RepeatForever", "ActionInterval", "own", true, true],
    ["Place", "Place", "ActionInstant", "own", true, true],
    ["EventListenerAcceleration", "EventListenerAcceleration", "EventListener", "own", true, false],
    ["TiledGrid3D", "TiledGrid3D", "GridBase", "own", true, true],
    ["EaseBounceOut", "EaseBounceOut", "EaseBounce", "own", true, true],
    ["RenderTexture", "RenderTexture", "Node", "own", true, true],
    ["TintBy", "TintBy", "ActionInterval", "own", true, true],
    ["TransitionShrinkGrow", "TransitionShrinkGrow", "TransitionScene", "own", true, true],
    ["LabelTTF", "LabelTTF", "Node", "own", true, true],
    ["ClippingNode", "ClippingNode", "Node", "own", true, false],
    ["ActionFloat", "ActionFloat", "ActionInterval", "own", true, true],
    ["ParticleFlower", "ParticleFlower", "ParticleSystemQuad", "own", true, false],
    ["EaseCircleActionIn", "EaseCircleActionIn", "ActionEase", "own", true, true],
    ["Image", "Image", null, "own", true, false],
    ["LayerMultiplex", "LayerMultiplex", "Layer", "own", true, true],
    ["Blink", "Blink", "ActionInterval", "own", true, true],
    ["JumpTo", "JumpTo", "JumpBy", "own", true, true],
    ["ParticleExplosion", "ParticleExplosion", "ParticleSystemQuad", "own", true, false],
    ["TransitionJumpZoom", "TransitionJumpZoom", "TransitionScene", "own", true, true],
    ["Pass", "Pass", "RenderState", "unavailable", true, false],
    ["Touch", "Touch", null, "own", true, false],
    ["SAXParser", "PlistParser", null, "abstract", false, false],
    ["CardinalSplineBy", "CardinalSplineBy", "CardinalSplineTo", "own", true, false],
    ["CatmullRomBy", "CatmullRomBy", "CardinalSplineBy", "unavailable", true, false],
    ["NodeGrid", "NodeGrid", "Node", "own", true, false],
    ["TMXLayerInfo", "TMXLayerInfo", null, "own", true, false],
    ["EaseSineIn", "EaseSineIn", "ActionEase", "own", true, true],
    ["EaseBounceIn", "EaseBounceIn", "EaseBounce", "own", true, true],
    ["GLProgram", "GLProgram", null, "own", true, true],
    ["ParticleGalaxy", "ParticleGalaxy", "ParticleSystemQuad", "own", true, false],
    ["Twirl", "Twirl", "Grid3DAction", "own", true, false],
    ["MenuItemLabel", "MenuItemLabel", "MenuItem", "own", true, true],
    ["EaseQuinticActionIn", "EaseQuinticActionIn", "ActionEase", "own", true, true],
    ["LayerColor", "LayerColor", "Layer", "own", true, true],
    ["FadeOutBLTiles", "FadeOutBLTiles", "FadeOutTRTiles", "own", true, true],
    ["LayerGradient", "LayerGradient", "LayerColor", "own", true, true],
    ["EventListenerTouchAllAtOnce", "EventListenerTouchAllAtOnce", "EventListener", "own", true, false],
    ["ToggleVisibility", "ToggleVisibility", "ActionInstant", "own", true, false],
    ["Repeat", "Repeat", "ActionInterval", "own", true, true],
    ["TransitionFlipY", "TransitionFlipY", "TransitionSceneOriented", "own", true, true],
    ["TurnOffTiles", "TurnOffTiles", "TiledGrid3DAction", "own", true, false],
    ["TintTo", "TintTo", "ActionInterval", "own", true, true],
    ["EaseBackInOut", "EaseBackInOut", "ActionEase", "own", true, true],
    ["TransitionFadeBL", "TransitionFadeBL", "TransitionFadeTR", "own", true, true],
    ["TargetedAction", "TargetedAction", "ActionInterval", "own", true, true],
    ["DrawNode", "DrawNode", "Node", "own", true, true],
    ["TransitionTurnOffTiles", "TransitionTurnOffTiles", "TransitionScene", "own", true, true],
    ["RotateTo", "RotateTo", "ActionInterval", "own", true, true],
    ["TransitionSplitRows", "TransitionSplitRows", "TransitionSplitCols", "own", true, true],
    ["Device", "Device", null, "unavailable", false, false],
    ["TransitionProgressRadialCCW", "TransitionProgressRadialCCW", "TransitionProgress", "own", true, true],
    ["EventListenerFocus", "EventListenerFocus", "EventListener", "own", true, false],
    ["TransitionPageTurn", "TransitionPageTurn", "TransitionScene", "own", true, true],
    ["Properties", "Properties", null, "unavailable", false, false],
    ["BezierBy", "BezierBy", "ActionInterval", "own", true, true],
    ["BezierTo", "BezierTo", "BezierBy", "own", true, true],
    ["ParticleMeteor", "ParticleMeteor", "ParticleSystemQuad", "own", true, false],
    ["SpriteFrame", "SpriteFrame", null, "own", true, true],
    ["Liquid", "Liquid", "Grid3DAction", "own", true, false],
    ["ParticleBatchNode", "ParticleBatchNode", "Node", "own", true, true],
    ["TransitionZoomFlipX", "TransitionZoomFlipX", "TransitionSceneOriented", "own", true, true],
    ["EventFocus", "EventFocus", "Event", "own", true, false],
    ["EaseQuinticActionInOut", "EaseQuinticActionInOut", "ActionEase", "own", true, true],
    ["TransitionRotoZoom", "TransitionRotoZoom", "TransitionScene", "own", true, true],
    ["SpriteFrameCache", "SpriteFrameCache", null, "abstract", true, false],
    ["TransitionCrossFade", "TransitionCrossFade", "TransitionScene", "own", true, true],
    ["Ripple3D", "Ripple3D", "Grid3DAction", "own", true, false],
    ["Lens3D", "Lens3D", "Grid3DAction", "own", true, false],
    ["ScaleTo", "ScaleTo", "ActionInterval", "own", true, true],
    ["Spawn", "Spawn", "ActionInterval", "own", true, true],
    ["EaseQuarticActionInOut", "EaseQuarticActionInOut", "ActionEase", "own", true, true],
    ["GLProgramState", "GLProgramState", null, "unavailable", true, false],
    ["PageTurn3D", "PageTurn3D", "Grid3DAction", "unavailable", true, false],
    ["TransitionSlideInL", "TransitionSlideInL", "TransitionScene", "own", true, true],
    ["TransitionSlideInT", "TransitionSlideInT", "TransitionSlideInL", "own", true, true],
    ["Grid3D", "Grid3D", "GridBase", "own", true, true],
    ["EaseCircleActionOut", "EaseCircleActionOut", "ActionEase", "own", true, true],
    ["TransitionProgressInOut", "TransitionProgressInOut", "TransitionProgress", "own", true, true],
    ["EaseCubicActionInOut", "EaseCubicActionInOut", "ActionEase", "own", true, true],
    ["ParticleData", "ParticleData", null, "own", false, false],
    ["EaseBackIn", "EaseBackIn", "ActionEase", "own", true, true],
    ["SplitRows", "SplitRows", "TiledGrid3DAction", "own", true, false],
    ["Follow", "Follow", "Action", "own", true, true],
    ["Animate", "Animate", "ActionInterval", "own", true, true],
    ["ShuffleTiles", "ShuffleTiles", "TiledGrid3DAction", "own", true, false],
    ["ReverseTime", "ReverseTime", "ActionInterval", "own", true, true],
    ["EaseQuarticActionIn", "EaseQuarticActionIn", "ActionEase", "own", true, true],
    ["Menu", "Menu", "Layer", "own", true, true],
    ["EaseInOut", "EaseInOut", "EaseRateAction", "own", true, true],
    ["TransitionZoomFlipY", "TransitionZoomFlipY", "TransitionSceneOriented", "own", true, true],
    ["ScaleBy", "ScaleBy", "ScaleTo", "own", true, true],
    ["EventTouch", "EventTouch", "Event", "own", true, false],
    ["Animation", "Animation", null, "own", true, true],
    ["TMXMapInfo", "TMXMapInfo", null, "own", true, true],
    ["EaseExponentialIn", "EaseExponentialIn", "ActionEase", "own", true, true],
    ["ReuseGrid", "ReuseGrid", "ActionInstant", "own", true, false],
    ["TMXObjectShape", "TMXObjectShape", "DrawNode", "own", true, false],
    ["EaseQuinticActionOut", "EaseQuinticActionOut", "ActionEase", "own", true, true],
    ["EventDispatcher", "EventDispatcher", null, "own", true, false],
    ["MenuItemAtlasFont", "MenuItemAtlasFont", "MenuItemLabel", "own", true, true],
    ["ActionManager", "ActionManager", null, "own", true, true],
    ["OrbitCamera", "OrbitCamera", "ActionCamera", "own", true, true],
    ["ParallaxNode", "ParallaxNode", "Node", "own", true, true],
    ["EventCustom", "EventCustom", "Event", "own", true, false],
    ["TransitionFade", "TransitionFade", "TransitionScene", "own", true, true],
    ["Component", "Component", null, "own", true, true],
    ["EaseCubicActionOut", "EaseCubicActionOut", "ActionEase", "own", true, true],
    ["EventListenerTouchOneByOne", "EventListenerTouchOneByOne", "EventListener", "own", true, false],
    ["TextFieldTTF", "TextFieldTTF", "Label", "own", true, true],
    ["ParticleRain", "ParticleRain", "ParticleSystemQuad", "own", true, false],
    ["Waves", "Waves", "Grid3DAction", "own", true, false],
    ["EaseOut", "EaseOut", "EaseRateAction", "own", true, true],
    ["MenuItemFont", "MenuItemFont", "MenuItemLabel", "own", true, true],
    ["TransitionFadeUp", "TransitionFadeUp", "TransitionFadeTR", "own", true, true],
    ["EaseSineOut", "EaseSineOut", "ActionEase", "own", true, true],
    ["JumpTiles3D", "JumpTiles3D", "TiledGrid3DAction", "own", true, true],
    ["MenuItemToggle", "MenuItemToggle", "MenuItem", "own", true, true],
    ["RemoveSelf", "RemoveSelf", "ActionInstant", "own", true, false],
    ["SplitCols", "SplitCols", "TiledGrid3DAction", "own", true, false],
    ["ProtectedNode", "ProtectedNode", "Node", "own", true, false],
    ["MotionStreak", "MotionStreak", "Node", "own", true, true],
    ["RotateBy", "RotateBy", "ActionInterval", "own", true, true],
    ["FileUtils", "FileUtils", null, "abstract", false, false],
    ["Sprite", "Sprite", "Node", "own", true, true],
    ["CallFuncN", "CallFunc", "CallFunc", "own", true, true],
    ["TransitionProgressOutIn", "TransitionProgressOutIn", "TransitionProgress", "own", true, true],
    ["AnimationFrame", "AnimationFrame", null, "own", true, true],
    ["Sequence", "Sequence", "ActionInterval", "own", true, true],
    ["Shaky3D", "Shaky3D", "Grid3DAction", "own", true, false],
    ["TransitionProgressRadialCW", "TransitionProgressRadialCW", "TransitionProgress", "own", true, true],
    ["EaseBounceInOut", "EaseBounceInOut", "EaseBounce", "own", true, true],
    ["TransitionSlideInR", "TransitionSlideInR", "TransitionSlideInL", "own", true, true],
    ["GLProgramCache", "ShaderCache", null, "own", true, false],
    ["EaseQuadraticActionIn", "EaseQuadraticActionIn", "ActionEase", "own", true, true],
    ["WavesTiles3D", "WavesTiles3D", "TiledGrid3DAction", "own", true, false],
    ["TransitionSlideInB", "TransitionSlideInB", "TransitionSlideInL", "own", true, true],
    ["Speed", "Speed", "Action", "own", true, false],
    ["ShatteredTiles3D", "ShatteredTiles3D", "TiledGrid3DAction", "own", true, false],
    ["TMXObjectImage", "TMXObjectImage", "Sprite", "own", true, false],
];

var UNAVAILABLE = "Constructor for the requested class is not available, please refer to the API reference.";

// The prototype of an engine class: by script name, except the first
// ParticleSystem, which the second registration under that name hides.
function protoOf(engine) {
    if (engine === "ParticleSystem") return Object.getPrototypeOf(mx.ParticleSystem.prototype);
    var row = CATALOGUE.filter(function (r) { return r[0] === engine; })[0];
    return mx[row[1]].prototype;
}

function constructorOf(engine) {
    return protoOf(engine).constructor;
}

var OTHER_MODULES = ["EventKeyboard", "GLNode", "QuartoAnimationManager", "_Reader", "AssetsManager",
                     "EventAssetsManager", "EventListenerAssetsManager", "Manifest", "GraphicsNode", "Scale9SpriteV2",
                     "PhysicsSprite", "PhysicsDebugNode",
                     "Control", "ControlButton", "ControlSlider", "ControlStepper", "ControlPotentiometer", "ControlSwitch",
                     "ControlColourPicker", "ControlHuePicker", "ControlSaturationBrightnessPicker",
                     "ScrollView", "TableView", "TableViewCell"];

var cases = {
    "254 classes: every script name is in mx, and no engine name that was renamed": function () {
        assertEq(CATALOGUE.length, 254, "catalogue size");
        var names = Object.getOwnPropertyNames(mx).filter(function (n) {
            // EventKeyboard is registered by the hand-written bindings, GLNode with gl, the others
            // named here by modules of their own: not the catalogue.
            return typeof mx[n] === "function" && mx[n].prototype && mx[n].prototype.__nativeObj === true &&
                OTHER_MODULES.indexOf(n) < 0;
        });
        assertEq(names.length, 253, "classes reachable by name (one ParticleSystem hides the other)");
        ["GLProgramCache", "SAXParser", "SimpleAudioEngine", "ParticleSystemQuad", "CallFuncN"].forEach(function (n) {
            assert(!(n in mx), "no mx." + n);
        });
        ["ShaderCache", "PlistParser", "AudioEngine", "_CallFunc", "CallFunc"].forEach(function (n) {
            assertEq(typeof mx[n], "function", "mx." + n);
        });
    },
    "class names and parents follow the tree": function () {
        var roots = 0;
        CATALOGUE.forEach(function (r) {
            var proto = protoOf(r[0]);
            assertEq(proto._className, r[0], r[1] + "._className");
            assertEq(proto.__nativeObj, true, r[1] + ".__nativeObj");
            assertEq(proto.__is_ref, r[4], r[1] + ".__is_ref");
            var parent = Object.getPrototypeOf(proto);
            if (r[2] === null) {
                roots++;
                assertEq(parent, Object.prototype, r[0] + " has no parent");
            } else {
                assertEq(parent, protoOf(r[2]), r[0] + " derives from " + r[2]);
            }
        });
        assertEq(roots, 40, "classes without parent");
    },
    "extend exactly where scripts may derive classes": function () {
        var count = 0;
        CATALOGUE.forEach(function (r) {
            if (r[0] === "ParticleSystem" || r[0] === "ParticleSystemQuad") return;
            var has = typeof constructorOf(r[0]).extend === "function";
            assertEq(has, r[5], r[1] + ".extend");
            if (has) count++;
        });
        assertEq(typeof constructorOf("ParticleSystem").extend, "function", "the hidden ParticleSystem kept its extend");
        assertEq(mx.ParticleSystem.extend, undefined, "the visible ParticleSystem has none");
        assertEq(count + 1, 157, "classes with extend");
    },
    "constructors: own ones make objects, the others throw": function () {
        // Constructors with parameters need their arguments.
        var ARGS = {Event: [0], EventAcceleration: [{x: 0, y: 0, z: 0, timestamp: 0}], EventFocus: [null, null],
                    EventMouse: [0], TMXObjectGroup: [null, null], TMXObjectImage: [null, null],
                    TMXObject: [{}, null, {width: 0, height: 0}, {r: 0, g: 0, b: 0}],
                    TMXObjectShape: [null, null, {r: 0, g: 0, b: 0}]};
        CATALOGUE.forEach(function (r) {
            var C = constructorOf(r[0]);
            if (r[3] === "own") {
                var o = Reflect.construct(C, ARGS[r[0]] || []);
                assert(o instanceof C, r[1] + ": instance");
                assertEq(o._className, r[0], r[1] + ": made object's class");
                assertEq(__isObjectValid(o), true, r[1] + ": bound to an engine object");
            } else if (r[3] === "unavailable") {
                assertThrows(function () { new C(); }, UNAVAILABLE, r[1]);
                assertThrows(function () { C(); }, UNAVAILABLE, r[1] + " called plainly");
            } else {
                var threw = false;
                try { new C(); } catch (e) { threw = true; }
                assert(threw, r[1] + ": abstract");
            }
        });
    },
    "ParticleSystem names the quad class; presets derive from both": function () {
        assertEq(mx.ParticleSystem.prototype._className, "ParticleSystemQuad", "visible class");
        var p = new mx.ParticleExplosion();
        assert(p instanceof mx.ParticleSystem, "instance of the visible ParticleSystem");
        assert(p instanceof constructorOf("ParticleSystem"), "instance of the hidden one");
        assertEq(new mx.ParticleSystem()._className, "ParticleSystemQuad", "new makes the quad class");
    },
    "CallFunc binds the engine's CallFuncN and derives from _CallFunc": function () {
        assertEq(mx.CallFunc.prototype._className, "CallFuncN", "CallFunc");
        assertEq(mx._CallFunc.prototype._className, "CallFunc", "_CallFunc");
        assertEq(Object.getPrototypeOf(mx.CallFunc.prototype), mx._CallFunc.prototype, "parent");
    }
};
