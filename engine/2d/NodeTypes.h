#pragma once
// Engine classes that scripts can name; the class tree
// is the one scripts see.

#include "2d/AtlasNode.h"
#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/Label.h"
#include "2d/Layer.h"
#include "2d/Menu.h"
#include "2d/MenuItem.h"
#include "2d/MotionStreak.h"
#include "2d/Node.h"
#include "2d/NodeGrid.h"
#include "2d/ParallaxNode.h"
#include "2d/ParticleBatchNode.h"
#include "2d/ParticleExamples.h"
#include "2d/ProtectedNode.h"
#include "2d/RenderTexture.h"
#include "2d/Scene.h"
#include "2d/TMXTiledMap.h"
#include "2d/TextFieldTTF.h"

namespace mirel2d {}  // namespace mirel2d
#include "2d/ProgressTimer.h"
namespace mirel2d {}  // namespace mirel2d
#include "2d/SpriteBatchNode.h"
namespace mirel2d {}  // namespace mirel2d
#include "2d/Sprite.h"
namespace mirel2d {}  // namespace mirel2d
