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
#include "ostrum/Scale9SpriteV2.h"
#include "platform/GLViewImpl.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "ui/UIControls.h"
#include "ui/UIScale9Sprite.h"
#include "window_test.h"

using namespace mirel2d;

namespace {

using RGB = std::array<int, 3>;

const Color4B kSky(149, 198, 252, 255);
constexpr int kSide = 8;           // texture side in texels
constexpr float kScale = 5;        // drawn 40 x 40
const Vec2 kCentre(100, 50);       // where every node is drawn, and read
constexpr int kTolerance = 2;      // per channel

// A texture of one straight (not premultiplied) texel, and how it is made.
struct TextureCase {
  const char* name;
  enum Source { PNG_WITH_ALPHA, PNG_WITHOUT_ALPHA, RAW_DATA } source;
  std::array<int, 4> texel;
};

const TextureCase kTextures[] = {
    {"opaque PNG (premultiplied on load)", TextureCase::PNG_WITH_ALPHA, {200, 140, 0, 255}},
    {"translucent PNG (premultiplied on load)", TextureCase::PNG_WITH_ALPHA, {240, 120, 60, 160}},
    {"translucent raw data (straight)", TextureCase::RAW_DATA, {240, 120, 60, 160}},
    {"solid colour PNG without alpha (straight)", TextureCase::PNG_WITHOUT_ALPHA, {90, 200, 120, 255}},
};

const uint8_t kOpacities[] = {255, 197, 128, 0};
const Color3B kTints[] = {Color3B(255, 255, 255), Color3B(255, 160, 80)};

// Null: the blend the node chose for its texture.
const BlendFunc kBlends[] = {{0, 0},
                             {GL_SRC_ALPHA, GL_ONE},
                             {GL_ONE, GL_ONE},
                             {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA}};
bool isDefault(const BlendFunc& b) { return b.src == 0 && b.dst == 0; }

bool premultipliedOnLoad(const TextureCase& t) { return t.source == TextureCase::PNG_WITH_ALPHA; }

// The texel as the texture holds it.
std::array<int, 4> stored(const TextureCase& t) {
  std::array<int, 4> s = t.texel;
  if (premultipliedOnLoad(t))
    for (int c = 0; c < 3; ++c) s[c] = (t.texel[c] * t.texel[3] + 127) / 255;
  return s;
}

double factor(GLenum f, const double src[4], const double dst[3], int c) {
  switch (f) {
    case GL_ZERO:
      return 0;
    case GL_ONE:
      return 1;
    case GL_SRC_ALPHA:
      return src[3];
    case GL_ONE_MINUS_SRC_ALPHA:
      return 1 - src[3];
    case GL_DST_COLOR:
      return dst[c];
    default:
      ADD_FAILURE() << "no factor for " << f;
      return 0;
  }
}

// The blend equation over the sky for a texel drawn with a vertex colour.
RGB blended(const std::array<int, 4>& texel, const std::array<int, 4>& vertex, const BlendFunc& blend) {
  double src[4], dst[3] = {kSky.r / 255.0, kSky.g / 255.0, kSky.b / 255.0};
  for (int c = 0; c < 4; ++c) src[c] = texel[c] / 255.0 * vertex[c] / 255.0;
  RGB out;
  for (int c = 0; c < 3; ++c) {
    const double v = src[c] * factor(blend.src, src, dst, c) + dst[c] * factor(blend.dst, src, dst, c);
    out[c] = static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  }
  return out;
}

// The texel over the sky with its alpha times the opacity, tinted.
RGB over(const std::array<int, 4>& straight, uint8_t opacity, const Color3B& tint) {
  const double a = straight[3] / 255.0 * opacity / 255.0;
  const int sky[3] = {kSky.r, kSky.g, kSky.b}, t[3] = {tint.r, tint.g, tint.b};
  RGB out;
  for (int c = 0; c < 3; ++c) out[c] = static_cast<int>(std::lround(straight[c] * t[c] / 255.0 * a + sky[c] * (1 - a)));
  return out;
}

::testing::AssertionResult near(const RGB& got, const RGB& want) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(got[c] - want[c]) > kTolerance)
      return ::testing::AssertionFailure() << "got (" << got[0] << ", " << got[1] << ", " << got[2] << ") want ("
                                           << want[0] << ", " << want[1] << ", " << want[2] << ")";
  return ::testing::AssertionSuccess();
}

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

struct DrawnClass {
  const char* name;
  std::function<Drawn(const Source&)> make;
};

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
    {"Label (bitmap font)",
     [](const Source& s) {
       Label* label = Label::createWithBMFont(s.fnt, "0", nullptr);
       if (!label) return Drawn{};
       label->setScale(kScale);
       return Drawn{centred(label), nullptr, blendOf(label), nullptr};
     }},
};

class OpacityPixels : public mirel2d_test::WindowTest<AssetTest> {
 protected:
  OpacityPixels() : WindowTest(false) {}

  void SetUp() override {
    WindowTest::SetUp();
    if (unready()) return;
    for (size_t i = 0; i < std::size(kTextures); ++i) makeSource(kTextures[i], i);
    scene = Scene::create();
    scene->addChild(LayerColor::create(kSky));
    director->runWithScene(scene);
    director->mainLoop();
  }
  void TearDown() override {
    for (Source& s : sources) {
      if (s.frame) s.frame->release();
    }
    if (director) TextureCache::destroyInstance();
    WindowTest::TearDown();
  }

  // Each case's image file; a raw-data texture goes into the cache under its
  // file's name first, so the classes that load by name get it too.
  void makeSource(const TextureCase& t, size_t index) {
    const std::string name = "texture" + std::to_string(index) + ".png";
    std::vector<unsigned char> rgba(kSide * kSide * 4);
    for (size_t p = 0; p < rgba.size(); p += 4)
      for (int c = 0; c < 4; ++c) rgba[p + c] = static_cast<unsigned char>(t.texel[c]);
    Image* image = new Image();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), kSide, kSide, 8));
    ASSERT_TRUE(image->saveToFile(dir + name, t.source == TextureCase::PNG_WITHOUT_ALPHA));
    Source s;
    s.file = dir + name;
    s.texture = t.source == TextureCase::RAW_DATA ? TextureCache::getInstance()->addImage(image, s.file)
                                                  : TextureCache::getInstance()->addImage(s.file);
    image->release();
    ASSERT_NE(s.texture, nullptr) << t.name;
    ASSERT_EQ(s.texture->hasPremultipliedAlpha(), premultipliedOnLoad(t)) << t.name;
    s.frame = SpriteFrame::createWithTexture(s.texture, Rect(0, 0, kSide, kSide));
    s.frame->retain();
    s.fnt = dir + "font" + std::to_string(index) + ".fnt";
    write("font" + std::to_string(index) + ".fnt",
          "info face=\"block\" size=8\ncommon lineHeight=8 base=8 scaleW=8 scaleH=8 pages=1\n"
          "page id=0 file=\"" + name + "\"\nchars count=1\n"
          "char id=48 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n");
    sources.push_back(s);
  }

  RGB draw(const std::function<void()>& prepare) {
    if (prepare) prepare();
    director->drawScene();
    const mirel2d_test::Rgba rgba = mirel2d_test::backBufferPixel(int(kCentre.x), int(kCentre.y));
    return {rgba[0], rgba[1], rgba[2]};
  }

  // Every texture, opacity, tint and blend for one class; set(node, opacity)
  // gives the node its opacity (directly or through its parent).
  void checkClass(const DrawnClass& cls, const std::function<void(Drawn&, uint8_t)>& setOpacity) {
    for (size_t t = 0; t < std::size(kTextures); ++t) {
      const TextureCase& texture = kTextures[t];
      for (const BlendFunc& blend : kBlends)
        for (const Color3B& tint : kTints)
          for (uint8_t opacity : kOpacities) {
            Drawn d = cls.make(sources[t]);
            ASSERT_NE(d.node, nullptr) << cls.name << ", " << texture.name;
            scene->addChild(d.root ? d.root : d.node);
            if (!isDefault(blend)) d.setBlend(blend);
            d.node->setColor(tint);
            setOpacity(d, opacity);
            const RGB got = draw(d.prepare);
            (d.root ? d.root : d.node)->removeFromParent();
            const bool premultiplied = premultipliedOnLoad(texture);
            EXPECT_EQ((d.drawer ? d.drawer : d.node)->isOpacityModifyRGB(), premultiplied)
                << cls.name << ", " << texture.name;
            const std::array<int, 4> vertex =
                premultiplied ? std::array<int, 4>{tint.r * opacity / 255, tint.g * opacity / 255,
                                                   tint.b * opacity / 255, opacity}
                              : std::array<int, 4>{tint.r, tint.g, tint.b, opacity};
            const BlendFunc used = isDefault(blend) ? (premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED
                                                                     : BlendFunc::ALPHA_NON_PREMULTIPLIED)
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

  Scene* scene = nullptr;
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
  RGB previous = draw(nullptr);
  EXPECT_TRUE(near(previous, over(stripe.texel, 255, Color3B::WHITE)));
  for (int step = 1; step <= 10; ++step) {
    fade->step(0.1f);
    const RGB got = draw(nullptr);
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
      for (int y = 0; y < 100; ++y)
        std::copy_n(&rgba[size_t(99 - y) * 200 * 4], 200 * 4, &rows[size_t(y) * 200 * 4]);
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
