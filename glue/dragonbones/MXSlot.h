#pragma once
// The engine side of one armature slot: carries out the runtime's display,
// colour, blend, mesh and transform decisions on engine nodes.

#include "dragonBones/Armature.h"

namespace mirel2d {
class Node;
}

namespace dragonBones {

class DBMXSprite;
class MXArmatureDisplay;

// Display pointers of the runtime's lists are engine nodes (as mirel2d::Node*),
// except child armatures (Armature*).
inline void* toDisplay(mirel2d::Node* node) { return node; }

class MXSlot final : public Slot {
  DRAGONBONES_TYPE(MXSlot)
 public:
  // What the container shows for the slot. Held (retained): a child
  // armature's node may go with its armature while the slot still names it.
  mirel2d::Node* renderDisplay = nullptr;

  MXSlot() { MXSlot::clearForReuse(); }
  ~MXSlot() override { MXSlot::clearForReuse(); }
  void clearForReuse() override;

  void adoptDisplay(void* display) override;
  void releaseDisplay(void* display) override;
  void pickRenderDisplay() override;
  void attachDisplay() override;
  void swapDisplay(void* previous, bool previousWasArmature) override;
  void detachDisplay() override;
  void applyColor() override;
  void refreshFrame() override;
  void refreshMesh() override;
  void applyTransform() override;
  void applyVisibility() override;
  void applyBlendMode() override;
  void applyZOrder() override;

  DBMXSprite* rawSprite() const;
  MXArmatureDisplay* container() const;

 private:
  void showNothing(DBMXSprite* sprite);
};

}  // namespace dragonBones
