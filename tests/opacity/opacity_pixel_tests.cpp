// Opacity, colour and blend on every drawn class, in a real window: each
// class draws a uniform texture over a sky-blue background and the pixel read
// back must be what the blend equation gives for the vertex colour the
// texture asks for: colour × opacity when its colours are premultiplied by
// their alpha, the plain colour when they are straight. With the default
// blend the result is also the texel laid over the sky by its alpha times
// the opacity: a fade darkens toward the sky, it never brightens.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../assets/asset_test_support.h"
#include "2d/AtlasNode.h"
#include "2d/Label.h"
#include "2d/Layer.h"
#include "2d/ParticleSystemQuad.h"
#include "2d/ProgressTimer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "2d/SpriteFrame.h"
#include "2d/TMXLayer.h"
#include "2d/TMXTiledMap.h"
#include "actions/ActionAppearance.h"
#include "base/Director.h"
#include "opacity_cases.h"
#include "ostrum/Scale9SpriteV2.h"
#include "platform/GLViewImpl.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "renderer/TextureCache.h"
#include "ui/UIControls.h"
#include "ui/UIScale9Sprite.h"
#include "window_test.h"

using namespace mirel2d;
using namespace opacity_test;

namespace {

// What a class needs to draw one texture case.
struct Source {
  Texture2D* texture;
  std::string file;  // the texture's cache key
  SpriteFrame* frame;
  std::string fnt;  // a bitmap font whose "0" is the whole texture
};

// A node drawn by a class, and how its blend is set.
struct Drawn {
  Node* node = nullptr;  // what opacity and colour are set on
  Node* root = nullptr;  // what goes into the scene (node when null)
  std::function<void(const BlendFunc&)> setBlend;
  std::function<void()> prepare;  // before each frame (particles emit)
  Node* drawer = nullptr;         // what draws the texture (node when null)
};

template <class T>
std::function<void(const BlendFunc&)> blendOf(T* target) {
  return [target](const BlendFunc& b) { target->setBlendFunc(b); };
}

Node* centred(Node* node) {
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setPosition(kCentre);
  return node;
}

// own: the texel of a class that draws a texture of its own (a font's
// glyphs) instead of the case's.
struct DrawnClass {
  const char* name;
  std::function<Drawn(const Source&)> make;
  const TextureCase* own = nullptr;
};

// A TrueType glyph that covers its whole cell: white at full coverage.
const TextureCase kFullGlyph{"full-block glyph", TextureCase::PNG_WITH_ALPHA, {255, 255, 255, 255}};

ui::Scale9Sprite* rendererOf(ui::Widget* widget) {
  return dynamic_cast<ui::Scale9Sprite*>(widget->getVirtualRenderer());
}

std::string tileMap(const std::string& image) {
  return "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">"
         "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\"><image source=\"" +
         image +
         "\" width=\"8\" height=\"8\"/></tileset>"
         "<layer name=\"L\" width=\"1\" height=\"1\"><data encoding=\"csv\">1</data></layer></map>";
}

const DrawnClass kClasses[] = {
    {"Sprite",
     [](const Source& s) {
       Sprite* sprite = Sprite::createWithTexture(s.texture);
       sprite->setScale(kScale);
       return Drawn{centred(sprite), nullptr, blendOf(sprite), nullptr};
     }},
    {"Sprite from its file",
     [](const Source& s) {
       Sprite* sprite = Sprite::create(s.file);
       sprite->setScale(kScale);
       return Drawn{centred(sprite), nullptr, blendOf(sprite), nullptr};
     }},
    {"Sprite in a batch node",
     [](const Source& s) {
       SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(s.texture);
       Sprite* sprite = Sprite::createWithTexture(s.texture);
       sprite->setScale(kScale);
       batch->addChild(centred(sprite));
       return Drawn{sprite, batch, blendOf(batch), nullptr};
     }},
    {"Scale9Sprite",
     [](const Source& s) {
       ui::Scale9Sprite* nine = ui::Scale9Sprite::createWithSpriteFrame(s.frame, Rect(2, 2, 4, 4));
       nine->setContentSize(Size(40, 40));
       return Drawn{centred(nine), nullptr, blendOf(nine), nullptr};
     }},
    {"Scale9SpriteV2",
     [](const Source& s) {
       auto* nine = new ostrum::Scale9SpriteV2();
       nine->init();
       nine->autorelease();
       nine->setTexture(s.texture);
       nine->setContentSize(Size(40, 40));
       return Drawn{centred(nine), nullptr, [nine](const BlendFunc& b) { nine->setBlendFunc(b); }, nullptr};
     }},
    {"ProgressTimer",
     [](const Source& s) {
       Sprite* sprite = Sprite::createWithTexture(s.texture);
       ProgressTimer* timer = ProgressTimer::create(sprite);
       timer->setType(ProgressTimer::Type::BAR);
       timer->setPercentage(100);
       timer->setScale(kScale);
       return Drawn{centred(timer), nullptr, blendOf(sprite), nullptr};
     }},
    {"ParticleSystemQuad",
     [](const Source& s) {
       ParticleSystemQuad* p = ParticleSystemQuad::createWithTotalParticles(1);
       p->setTexture(s.texture);
       p->setDuration(ParticleSystem::DURATION_INFINITY);
       p->setEmissionRate(1000);
       p->setLife(1000);
       p->setStartSize(40);
       p->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
       p->setStartColor(Color4F(1, 1, 1, 1));
       p->setEndColor(Color4F(1, 1, 1, 1));
       p->setSpeed(0);
       p->setPosition(kCentre);
       return Drawn{p, nullptr, blendOf(p), [p] { p->update(0.05f); }};
     }},
    {"TMXLayer",
     [](const Source& s) {
       TMXTiledMap* map = TMXTiledMap::createWithXML(tileMap(s.file), "");
       TMXLayer* layer = map ? map->getLayer("L") : nullptr;
       if (!layer) return Drawn{};
       map->setScale(kScale);
       return Drawn{layer, centred(map), blendOf(layer), nullptr};
     }},
    {"TMXLayer tile sprite",
     [](const Source& s) {
       TMXTiledMap* map = TMXTiledMap::createWithXML(tileMap(s.file), "");
       TMXLayer* layer = map ? map->getLayer("L") : nullptr;
       Sprite* tile = layer ? layer->getTileAt(Vec2(0, 0)) : nullptr;
       if (!tile) return Drawn{};
       map->setScale(kScale);
       return Drawn{tile, centred(map), blendOf(layer), nullptr};
     }},
    {"ImageView",
     [](const Source& s) {
       ui::ImageView* image = ui::ImageView::create(s.file);
       image->setScale(kScale);
       return Drawn{centred(image), nullptr, blendOf(rendererOf(image)), nullptr, rendererOf(image)};
     }},
    {"Button",
     [](const Source& s) {
       ui::Button* button = ui::Button::create(s.file);
       button->setScale(kScale);
       ui::Scale9Sprite* renderer = button->getRendererNormal();
       return Drawn{centred(button), nullptr, blendOf(renderer), nullptr, renderer};
     }},
    {"LoadingBar",
     [](const Source& s) {
       ui::LoadingBar* bar = ui::LoadingBar::create(s.file, 100);
       bar->setScale(kScale);
       return Drawn{centred(bar), nullptr, blendOf(rendererOf(bar)), nullptr, rendererOf(bar)};
     }},
    {"Label (char map)",
     [](const Source& s) {
       Label* label = Label::createWithCharMap(s.texture, kSide, kSide, '0');
       label->setString("0");
       label->setScale(kScale);
       return Drawn{centred(label), nullptr, blendOf(label), nullptr};
     }},
    {"AtlasNode",
     [](const Source& s) {
       AtlasNode* atlas = AtlasNode::create(s.file, kSide, kSide, 1);
       if (!atlas) return Drawn{};
       V3F_C4B_T2F_Quad q;
       q.bl = {Vec3(0, 0, 0), Color4B::WHITE, Tex2F(0, 1)};
       q.br = {Vec3(kSide, 0, 0), Color4B::WHITE, Tex2F(1, 1)};
       q.tl = {Vec3(0, kSide, 0), Color4B::WHITE, Tex2F(0, 0)};
       q.tr = {Vec3(kSide, kSide, 0), Color4B::WHITE, Tex2F(1, 0)};
       atlas->getTextureAtlas()->insertQuad(q, 0);
       atlas->setContentSize(Size(kSide, kSide));
       atlas->setScale(kScale);
       return Drawn{centred(atlas), nullptr, blendOf(atlas), nullptr};
     }},
    {"Label (TrueType)",
     [](const Source&) {
       Label* label = Label::createWithTTF("\u2588", MX_TTF_FONT, 64);
       return Drawn{centred(label), nullptr, blendOf(label), nullptr};
     },
     &kFullGlyph},
    {"Label (system font)",
     [](const Source&) {
       Label* label = Label::createWithSystemFont("\u2588", "DejaVu Sans", 64);
       return Drawn{centred(label), nullptr, blendOf(label), nullptr};
     },
     &kFullGlyph},
    {"Label (bitmap font)",
     [](const Source& s) {
       Label* label = Label::createWithBMFont(s.fnt, "0", nullptr);
       if (!label) return Drawn{};
       label->setScale(kScale);
       return Drawn{centred(label), nullptr, blendOf(label), nullptr};
     }},
};

class OpacityPixels : public SkyWindow {
 protected:
  void SetUp() override {
    SkyWindow::SetUp();
    if (unready()) return;
    for (size_t i = 0; i < std::size(kTextures); ++i) makeSource(kTextures[i], i);
  }
  void TearDown() override {
    for (Source& s : sources) {
      if (s.frame) s.frame->release();
    }
    SkyWindow::TearDown();
  }

  // Each case: its texture, a frame of it and a bitmap font over it.
  void makeSource(const TextureCase& t, size_t index) {
    const std::string name = "texture" + std::to_string(index) + ".png";
    Source s;
    s.file = dir + name;
    s.texture = makeTexture(t, s.file);
    ASSERT_NE(s.texture, nullptr);
    s.frame = SpriteFrame::createWithTexture(s.texture, Rect(0, 0, kSide, kSide));
    s.frame->retain();
    s.fnt = dir + "font" + std::to_string(index) + ".fnt";
    write("font" + std::to_string(index) + ".fnt",
          "info face=\"block\" size=8\ncommon lineHeight=8 base=8 scaleW=8 scaleH=8 pages=1\n"
          "page id=0 file=\"" +
              name +
              "\"\nchars count=1\n"
              "char id=48 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n");
    sources.push_back(s);
  }

  // Every texture, opacity, tint and blend for one class; set(node, opacity)
  // gives the node its opacity (directly or through its parent).
  void checkClass(const DrawnClass& cls, const std::function<void(Drawn&, uint8_t)>& setOpacity) {
    for (size_t t = 0; t < (cls.own ? 1 : std::size(kTextures)); ++t) {
      const TextureCase& texture = cls.own ? *cls.own : kTextures[t];
      for (const BlendFunc& blend : kBlends)
        for (const Color3B& tint : kTints)
          for (uint8_t opacity : kOpacities) {
            Drawn d = cls.make(sources[t]);
            ASSERT_NE(d.node, nullptr) << cls.name << ", " << texture.name;
            scene->addChild(d.root ? d.root : d.node);
            if (!isDefault(blend)) d.setBlend(blend);
            d.node->setColor(tint);
            setOpacity(d, opacity);
            if (d.prepare) d.prepare();
            const RGB got = draw();
            (d.root ? d.root : d.node)->removeFromParent();
            const bool premultiplied = premultipliedOnLoad(texture);
            EXPECT_EQ((d.drawer ? d.drawer : d.node)->isOpacityModifyRGB(), premultiplied)
                << cls.name << ", " << texture.name;
            const std::array<int, 4> vertex = vertexFor(premultiplied, tint, opacity);
            const BlendFunc used =
                isDefault(blend) ? (premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED)
                                 : blend;
            const std::string what = std::string(cls.name) + ", " + texture.name + ", blend " +
                                     std::to_string(used.src) + "/" + std::to_string(used.dst) + ", tint " +
                                     std::to_string(tint.g) + ", opacity " + std::to_string(opacity);
            EXPECT_TRUE(near(got, blended(stored(texture), vertex, used))) << what;
            if (isDefault(blend)) {
              EXPECT_TRUE(near(got, over(texture.texel, opacity, tint))) << what << " (over)";
            }
          }
    }
  }

  std::vector<Source> sources;
};

TEST_F(OpacityPixels, EveryDrawnClassBlendsItsTextureByItsOpacity) {
  for (const DrawnClass& cls : kClasses) {
    SCOPED_TRACE(cls.name);
    checkClass(cls, [](Drawn& d, uint8_t opacity) { d.node->setOpacity(opacity); });
  }
}

// A parent's opacity cascades down to the drawn node (through the nodes
// between them), whose vertices then take it as their own.
TEST_F(OpacityPixels, ACascadedOpacityFadesTheSameWay) {
  for (const DrawnClass& cls : kClasses) {
    SCOPED_TRACE(cls.name);
    checkClass(cls, [](Drawn& d, uint8_t opacity) {
      Node* top = d.root ? d.root : d.node;
      Node* scene = top->getParent();
      Node* parent = Node::create();
      parent->setCascadeOpacityEnabled(true);
      top->retain();
      top->removeFromParent();
      parent->addChild(top);
      top->release();
      scene->addChild(parent);
      for (Node* n = d.node->getParent(); n && n != parent; n = n->getParent()) n->setCascadeOpacityEnabled(true);
      d.root = parent;
      parent->setOpacity(opacity);
    });
  }
}

// The stripe fading out under a parent whose opacity cascades to it:
// every step of the fade lays it over the sky by the parent's opacity, and
// each step is nearer the sky than the one before. With MX_OPACITY_SHOT set
// to a file name, the window at half way is saved there as a PNG.
TEST_F(OpacityPixels, AFadeToOnACascadingParentDarkensTowardTheSky) {
  const TextureCase& stripe = kTextures[0];
  Node* parent = Node::create();
  parent->setCascadeOpacityEnabled(true);
  scene->addChild(parent);
  // Five sprites: the fading one in the middle, fixed opacities beside it.
  const uint8_t beside[] = {255, 128, 0, 64, 197};
  for (int i = 0; i < 5; ++i) {
    Sprite* sprite = Sprite::createWithTexture(sources[0].texture);
    sprite->setScale(4.5f);
    sprite->setPosition(20.0f + 40.0f * i, 50);
    if (i == 2) {
      parent->addChild(sprite);
    } else {
      sprite->setOpacity(beside[i]);
      scene->addChild(sprite);
    }
  }
  FadeTo* fade = FadeTo::create(1.0f, 0);
  fade->retain();
  fade->startWithTarget(parent);
  RGB previous = draw();
  EXPECT_TRUE(near(previous, over(stripe.texel, 255, Color3B::WHITE)));
  for (int step = 1; step <= 10; ++step) {
    fade->step(0.1f);
    const RGB got = draw();
    const uint8_t opacity = parent->getDisplayedOpacity();
    EXPECT_TRUE(near(got, over(stripe.texel, opacity, Color3B::WHITE))) << "step " << step;
    const int sky[3] = {kSky.r, kSky.g, kSky.b};
    for (int c = 0; c < 3; ++c)
      EXPECT_LE(std::abs(got[c] - sky[c]), std::abs(previous[c] - sky[c]) + 1) << "step " << step << " channel " << c;
    previous = got;
    if (step == 5 && std::getenv("MX_OPACITY_SHOT")) {
      std::vector<unsigned char> rgba;
      ASSERT_TRUE(Renderer::readPixels(0, 0, 200, 100, &rgba));
      std::vector<unsigned char> rows(rgba.size());
      for (int y = 0; y < 100; ++y) std::copy_n(&rgba[size_t(99 - y) * 200 * 4], 200 * 4, &rows[size_t(y) * 200 * 4]);
      Image* shot = new Image();
      ASSERT_TRUE(shot->initWithRawData(rows.data(), ssize_t(rows.size()), 200, 100, 8));
      EXPECT_TRUE(shot->saveToFile(std::getenv("MX_OPACITY_SHOT"), true));
      shot->release();
    }
  }
  EXPECT_EQ(parent->getOpacity(), 0);
  EXPECT_TRUE(near(previous, {kSky.r, kSky.g, kSky.b})) << "faded out";
  fade->release();
}

}  // namespace
