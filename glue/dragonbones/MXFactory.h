#pragma once
// Joins the skeletal runtime to the engine: reads data and atlas files through
// FileUtils, loads atlas images through the texture cache and builds armatures
// shown by engine nodes.

#include <string>

#include "dragonBones/Factory.h"

namespace mirel2d {
class Sprite;
}

namespace dragonBones {

class MXArmatureDisplay;

class MXFactory : public BaseFactory {
 public:
  // The shared factory: made on first use (the director then exists), cleared
  // and deleted when the director resets or ends, while textures still stand.
  static MXFactory* getFactory();
  static void destroyFactory();
  // Engine pixel-format value for an atlas format code; -1 keeps the current default.
  static int pixelFormatForAtlasFormat(int formatCode);

  MXFactory();
  ~MXFactory() override;

  using BaseFactory::parseTextureAtlasData;

  // A non-empty name already held returns that data without reading.
  DragonBonesData* readDragonBonesFile(const std::string& filePath, const std::string& name = "");
  // The image path gets the directory of filePath as given; scale 0 takes the file's own.
  TextureAtlasData* readTextureAtlasFile(const std::string& filePath, const std::string& name = "", float scale = 0.f);
  TextureAtlasData* parseTextureAtlasData(const std::string& atlasText, const std::string& texturePath,
                                          const std::string& name = "", float scale = 0.f);
  // Self-advancing; null when nothing matches.
  MXArmatureDisplay* buildArmatureDisplay(const std::string& armatureName, const std::string& dragonBonesName = "",
                                          const std::string& skinName = "");
  // A new autoreleased sprite per call over the region's one frame; null (and a
  // log line) when the region is unknown or its image is missing.
  mirel2d::Sprite* getTextureDisplay(const std::string& textureName, const std::string& dragonBonesName = "");
  MXArmatureDisplay* getSoundEventManater() const;

 protected:
  TextureAtlasData* makeTextureAtlasData(TextureAtlasData* data, void* texture) const override;
  Armature* makeArmature(const BuildArmaturePackage& package) const override;
  Slot* makeSlot(const BuildArmaturePackage& package, SkinSlotData* displaySet) const override;

 private:
  void loadAtlasTexture(TextureAtlasData* atlas) const;
};

}  // namespace dragonBones
