#pragma once
// Engine classes that scripts can name; each gains behaviour when its
// feature lands. The class tree is the one scripts see.

#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/Layer.h"
#include "2d/ParallaxNode.h"
#include "2d/ProtectedNode.h"
#include "2d/ClippingNode.h"
#include "2d/NodeGrid.h"
#include "2d/DrawNode.h"
#include "2d/MotionStreak.h"
#include "2d/RenderTexture.h"

namespace mirel2d {

class ParticleSystem : public Node {
 public:
  ParticleSystem() = default;
};

class AtlasNode : public Node {
 public:
  AtlasNode() = default;
};

class TileMapAtlas : public AtlasNode {
 public:
  TileMapAtlas() = default;
};

class ParticleSystemQuad : public ParticleSystem {
 public:
  ParticleSystemQuad() = default;
};

class ParticleSpiral : public ParticleSystemQuad {
 public:
  ParticleSpiral() = default;
};

class TMXTiledMap : public Node {
 public:
  TMXTiledMap() = default;
};

class ParticleFireworks : public ParticleSystemQuad {
 public:
  ParticleFireworks() = default;
};

class MenuItem : public Node {
 public:
  MenuItem() = default;
};

class MenuItemSprite : public MenuItem {
 public:
  MenuItemSprite() = default;
};

class MenuItemImage : public MenuItemSprite {
 public:
  MenuItemImage() = default;
};

class ParticleFire : public ParticleSystemQuad {
 public:
  ParticleFire() = default;
};

class ParticleSmoke : public ParticleSystemQuad {
 public:
  ParticleSmoke() = default;
};

class Label : public Node {
 public:
  Label() = default;
};

}  // namespace mirel2d
#include "2d/ProgressTimer.h"
namespace mirel2d {

class ParticleSnow : public ParticleSystemQuad {
 public:
  ParticleSnow() = default;
};

}  // namespace mirel2d
#include "2d/SpriteBatchNode.h"
namespace mirel2d {

class ParticleSun : public ParticleSystemQuad {
 public:
  ParticleSun() = default;
};

class TMXObjectGroup : public Node {
 public:
  TMXObjectGroup() = default;
};

class TMXLayer : public SpriteBatchNode {
 public:
  TMXLayer() = default;
};


class LabelTTF : public Node {
 public:
  LabelTTF() = default;
};


class ParticleFlower : public ParticleSystemQuad {
 public:
  ParticleFlower() = default;
};

class ParticleExplosion : public ParticleSystemQuad {
 public:
  ParticleExplosion() = default;
};


class ParticleGalaxy : public ParticleSystemQuad {
 public:
  ParticleGalaxy() = default;
};

class MenuItemLabel : public MenuItem {
 public:
  MenuItemLabel() = default;
};


class ParticleMeteor : public ParticleSystemQuad {
 public:
  ParticleMeteor() = default;
};

class ParticleBatchNode : public Node {
 public:
  ParticleBatchNode() = default;
};

class ParticleData {
 public:
  ParticleData() = default;
  virtual ~ParticleData() = default;
};

class Menu : public Layer {
 public:
  Menu() = default;
};

class TMXObjectShape : public DrawNode {
 public:
  TMXObjectShape() = default;
};

class MenuItemAtlasFont : public MenuItemLabel {
 public:
  MenuItemAtlasFont() = default;
};

class TextFieldTTF : public Label {
 public:
  TextFieldTTF() = default;
};

class ParticleRain : public ParticleSystemQuad {
 public:
  ParticleRain() = default;
};

class MenuItemFont : public MenuItemLabel {
 public:
  MenuItemFont() = default;
};

class MenuItemToggle : public MenuItem {
 public:
  MenuItemToggle() = default;
};


}  // namespace mirel2d
#include "2d/Sprite.h"
namespace mirel2d {

class TMXObjectImage : public Sprite {
 public:
  TMXObjectImage() = default;
};

}  // namespace mirel2d
