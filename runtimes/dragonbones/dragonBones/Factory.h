// Reading the exported JSON, and the factory that stores data by name and
// builds armatures through the embedder's hooks.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Animation.h"
#include "Armature.h"

namespace dragonBones {

class JSONDataParser {
 public:
  // Null and one log line on any problem. `name` only labels the log line.
  DragonBonesData* parseDragonBonesData(const char* rawData, float scale = 1.f, const std::string& name = "");
  // Fills the atlas (regions from its generateTexture); false and one log line on any problem.
  // A scale of 0 or less takes the file's own "scale".
  bool parseTextureAtlasData(const char* rawData, TextureAtlasData& atlas, float scale = 0.f,
                             const std::string& name = "");
};

struct BuildArmaturePackage {
  std::string dataName;
  DragonBonesData* data = nullptr;
  ArmatureData* armature = nullptr;
  SkinData* skin = nullptr;
};

class BaseFactory {
 public:
  bool autoSearch = false;

  BaseFactory() = default;
  BaseFactory(const BaseFactory&) = delete;
  BaseFactory& operator=(const BaseFactory&) = delete;
  virtual ~BaseFactory();

  virtual TextureData* findTextureData(const std::string& atlasName, const std::string& textureName) const;

  DragonBonesData* parseDragonBonesData(const char* rawData, const std::string& name = "", float scale = 1.f);
  TextureAtlasData* parseTextureAtlasData(const char* rawData, void* texture, const std::string& name = "",
                                          float scale = 0.f);
  void addDragonBonesData(DragonBonesData* data, const std::string& name = "");
  void removeDragonBonesData(const std::string& name, bool dispose = true);
  void addTextureAtlasData(TextureAtlasData* data, const std::string& name = "");
  void removeTextureAtlasData(const std::string& name, bool dispose = true);
  void clear(bool dispose = true);
  Armature* buildArmature(const std::string& armatureName, const std::string& dragonBonesName = "",
                          const std::string& skinName = "");

  DragonBonesData* getDragonBonesData(const std::string& name) const;
  const std::vector<TextureAtlasData*>* getTextureAtlasData(const std::string& name) const;

 protected:
  virtual bool _fillBuildArmaturePackage(BuildArmaturePackage& package, const std::string& dragonBonesName,
                                         const std::string& armatureName, const std::string& skinName) const;
  virtual void _buildBones(const BuildArmaturePackage& package, Armature* armature) const;
  virtual void _buildSlots(const BuildArmaturePackage& package, Armature* armature) const;

  // Embedder hooks. makeTextureAtlasData(null, _) returns a new atlas; with an
  // atlas it hands it the texture and returns it.
  virtual TextureAtlasData* makeTextureAtlasData(TextureAtlasData* data, void* texture) const = 0;
  virtual Armature* makeArmature(const BuildArmaturePackage& package) const = 0;
  virtual Slot* makeSlot(const BuildArmaturePackage& package, SkinSlotData* displaySet) const = 0;

  static JSONDataParser _dataParser;
  std::map<std::string, DragonBonesData*> _dragonBonesDataMap;
  std::vector<std::string> _dataOrder;  // first-added first, for unnamed builds
  std::map<std::string, std::vector<TextureAtlasData*>> _textureAtlasDataMap;

 private:
  void _forgetRegions(const TextureAtlasData* atlas);
};

}  // namespace dragonBones
