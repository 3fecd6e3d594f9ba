// The skeletal displays fade like every other drawn node: a Spine skeleton
// and a DragonBones armature show one region of a uniform texture over a
// sky-blue background, and the pixel read back is the texel laid over the
// sky by its alpha times the display's opacity, tinted by its colour.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "2d/Sprite.h"
#include "glue/dragonbones/MXArmatureDisplay.h"
#include "glue/dragonbones/MXFactory.h"
#include "glue/spine/SkeletonRenderer.h"
#include "opacity_cases.h"

using namespace mirel2d;
using namespace opacity_test;

namespace {

class GlueOpacityPixels : public SkyWindow {
 protected:
  // Every opacity and tint on `node`, which draws the texture of case t with
  // vertex colours premultiplied or not.
  void checkFades(Node* node, const TextureCase& t, bool premultiplied, const std::string& what) {
    const BlendFunc blend = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    for (const Color3B& tint : kTints)
      for (uint8_t opacity : kOpacities) {
        node->setColor(tint);
        node->setOpacity(opacity);
        const RGB got = draw();
        const std::string at =
            what + ", " + t.name + ", tint " + std::to_string(tint.g) + ", opacity " + std::to_string(opacity);
        EXPECT_TRUE(near(got, blended(stored(t), vertexFor(premultiplied, tint, opacity), blend))) << at;
        EXPECT_TRUE(near(got, over(t.texel, opacity, tint))) << at << " (over)";
      }
  }
};

TEST_F(GlueOpacityPixels, ASpineSkeletonFadesItsRegions) {
  for (size_t i = 0; i < std::size(kTextures); ++i) {
    const TextureCase& t = kTextures[i];
    const std::string page = "page" + std::to_string(i) + ".png";
    ASSERT_NE(makeTexture(t, dir + page), nullptr);
    const std::string atlas = "page" + std::to_string(i) + ".atlas";
    write(atlas, page +
                     "\nsize: 8,8\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\nbox\n"
                     "  rotate: false\n  xy: 0, 0\n  size: 8, 8\n  orig: 8, 8\n  offset: 0, 0\n  index: -1\n");
    write("box.json",
          R"({"skeleton": {"spine": "3.6.53"}, "bones": [{"name": "root"}],
              "slots": [{"name": "s", "bone": "root", "attachment": "box"}],
              "skins": {"default": {"s": {"box": {"width": 40, "height": 40}}}}})");
    spine::SkeletonRenderer* skeleton = spine::SkeletonRenderer::createWithFile(dir + "box.json", dir + atlas);
    ASSERT_NE(skeleton, nullptr);
    ASSERT_TRUE(skeleton->hasSkeleton());
    skeleton->updateWorldTransform();
    skeleton->setPosition(kCentre);
    scene->addChild(skeleton);
    // A skeleton takes its pages as premultiplied; a script drawing straight
    // pages says so with setOpacityModifyRGB(false).
    EXPECT_TRUE(skeleton->isOpacityModifyRGB());
    const bool premultiplied = premultipliedOnLoad(t);
    skeleton->setOpacityModifyRGB(premultiplied);
    checkFades(skeleton, t, premultiplied, "spine");
    skeleton->removeFromParent();
  }
}

TEST_F(GlueOpacityPixels, ADragonBonesArmatureFadesItsSlots) {
  dragonBones::MXFactory* factory = dragonBones::MXFactory::getFactory();
  for (size_t i = 0; i < std::size(kTextures); ++i) {
    const TextureCase& t = kTextures[i];
    const std::string name = "fade" + std::to_string(i);
    ASSERT_NE(makeTexture(t, dir + name + ".png"), nullptr);
    write(name + ".json", R"({"frameRate": 10, "name": ")" + name +
                              R"(", "version": "5.5", "armature": [{"type": "Armature", "frameRate": 10,
              "name": "a", "bone": [{"name": "root"}], "slot": [{"name": "img", "parent": "root"}],
              "skin": [{"name": "", "slot": [{"name": "img", "display": [{"name": "tex"}]}]}],
              "animation": [{"name": "still", "duration": 1, "playTimes": 0}]}]})");
    write(name + "_atlas.json", R"({"name": ")" + name + R"(", "imagePath": ")" + name +
                                    R"(.png", "width": 8, "height": 8,
              "SubTexture": [{"name": "tex", "x": 0, "y": 0, "width": 8, "height": 8}]})");
    ASSERT_NE(factory->readDragonBonesFile(dir + name + ".json", name), nullptr);
    ASSERT_NE(factory->readTextureAtlasFile(dir + name + "_atlas.json", name), nullptr);
    dragonBones::MXArmatureDisplay* display = factory->buildArmatureDisplay("a", name);
    ASSERT_NE(display, nullptr);
    display->setScale(kScale);
    display->setPosition(kCentre);
    scene->addChild(display);
    director->mainLoop();  // the slots take their displays
    auto* slot = dynamic_cast<Sprite*>(display->getChildren().empty() ? nullptr : display->getChildren()[0]);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->isOpacityModifyRGB(), premultipliedOnLoad(t)) << t.name;
    checkFades(display, t, premultipliedOnLoad(t), "dragonBones");
    display->removeFromParent();
    display->dispose();
  }
}

}  // namespace
