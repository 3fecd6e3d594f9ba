#pragma once
// Keeps the armature, animation and texture records by name, loaded from
// armature files (docs/armature-format.md). Records remember the file they
// came from, so removeArmatureFileInfo forgets a whole file.
//
// Asynchronous loads read and parse each file on a worker thread; the
// records are built and progress is reported on the main thread, in the
// order the loads were asked for, with the fraction of the queued loads
// done so far (0 < progress <= 1). The target is retained until its call.

#include <memory>
#include <string>
#include <vector>

#include "base/Map.h"
#include "base/Ref.h"
#include "tessaly/armature/ArmatureData.h"

namespace mireltessaly {

struct ArmatureFileData;
using SEL_ProgressSelector = void (mirel2d::Ref::*)(float);

class ArmatureDataManager : public mirel2d::Ref {
 public:
  static ArmatureDataManager* getInstance();
  // Lets the instance go; pending asynchronous loads then report nothing.
  static void destroyInstance();

  ArmatureDataManager();
  ~ArmatureDataManager() override;
  virtual bool init();

  void addArmatureData(const std::string& id, ArmatureData* data, const std::string& configFilePath = "");
  ArmatureData* getArmatureData(const std::string& id) const { return _armatureDatas.at(id); }
  void removeArmatureData(const std::string& id) { _armatureDatas.erase(id); }
  void addAnimationData(const std::string& id, AnimationData* data, const std::string& configFilePath = "");
  AnimationData* getAnimationData(const std::string& id) const { return _animationDatas.at(id); }
  void removeAnimationData(const std::string& id) { _animationDatas.erase(id); }
  void addTextureData(const std::string& id, TextureData* data, const std::string& configFilePath = "");
  TextureData* getTextureData(const std::string& id) const { return _textureDatas.at(id); }
  void removeTextureData(const std::string& id) { _textureDatas.erase(id); }

  // False (one log line, nothing added) for a missing or malformed file.
  bool addArmatureFileInfo(const std::string& configFilePath);
  // With a sprite sheet: the sheet's frames are added as well.
  bool addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                           const std::string& configFilePath);
  void addArmatureFileInfoAsync(const std::string& configFilePath, mirel2d::Ref* target, SEL_ProgressSelector selector);
  void addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                const std::string& configFilePath, mirel2d::Ref* target, SEL_ProgressSelector selector);
  void removeArmatureFileInfo(const std::string& configFilePath);
  void addSpriteFrameFromFile(const std::string& plistPath, const std::string& imagePath,
                              const std::string& configFilePath = "");

  bool isAutoLoadSpriteFile() const { return _autoLoadSpriteFile; }
  // Whether displays may name frames of a sprite sheet.
  bool hasSpriteSheets() const { return _hasSpriteSheets; }
  const mirel2d::Map<std::string, ArmatureData*>& getArmatureDatas() const { return _armatureDatas; }
  const mirel2d::Map<std::string, AnimationData*>& getAnimationDatas() const { return _animationDatas; }
  const mirel2d::Map<std::string, TextureData*>& getTextureDatas() const { return _textureDatas; }

  struct AsyncQueue;

 private:
  friend struct AsyncQueue;
  // Adds what a file held, remembering it under the file's path.
  void addFile(const std::string& configFilePath, const ArmatureFileData& data);
  void remember(const std::string& configFilePath, int kind, const std::string& id);

  mirel2d::Map<std::string, ArmatureData*> _armatureDatas;
  mirel2d::Map<std::string, AnimationData*> _animationDatas;
  mirel2d::Map<std::string, TextureData*> _textureDatas;
  // What each file added: (kind, id).
  std::vector<std::pair<std::string, std::pair<int, std::string>>> _fileRecords;
  bool _autoLoadSpriteFile = true;
  bool _hasSpriteSheets = false;
  std::shared_ptr<AsyncQueue> _async;
};

}  // namespace mireltessaly
