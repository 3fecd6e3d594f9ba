#pragma once
// The armature and component classes of mireltessaly that scripts can name.
// They are constructible shells for now; each gains behaviour when the
// armature feature lands. The class tree is the one scripts see.

#include "2d/Component.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "base/Ref.h"

namespace mireltessaly {

class ProcessBase : public mirel2d::Ref {};
class Tween : public ProcessBase {};
class ArmatureAnimation : public ProcessBase {};

class BaseData : public mirel2d::Ref {};
class ContourData : public mirel2d::Ref {};
class MovementData : public mirel2d::Ref {};
class TextureData : public mirel2d::Ref {};
class AnimationData : public mirel2d::Ref {};

class ArmatureDataManager : public mirel2d::Ref {};
class ColliderBody : public mirel2d::Ref {};
class ColliderDetector : public mirel2d::Ref {};
class DecorativeDisplay : public mirel2d::Ref {};
class DisplayManager : public mirel2d::Ref {};
class ActionObject : public mirel2d::Ref {};
class ActionManagerEx : public mirel2d::Ref {};

// Not counted: scripts only ever see these through other objects.
class InputDelegate {
 public:
  virtual ~InputDelegate() = default;
};
class ColliderFilter {
 public:
  virtual ~ColliderFilter() = default;
};

class BatchNode : public mirel2d::Node {};
class Armature : public mirel2d::Node {};
class Bone : public mirel2d::Node {};
class Skin : public mirel2d::Sprite {};

class ComAudio : public mirel2d::Component {};
class ComController : public mirel2d::Component {};
class ComRender : public mirel2d::Component {};
class ComAttribute : public mirel2d::Component {};
class ComExtensionData : public mirel2d::Component {};

}  // namespace mireltessaly
