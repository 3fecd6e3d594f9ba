#pragma once
// The registry of named sprite frames, filled from sprite-sheet property
// lists (the "frames" and "metadata" dicts of texture-packing tools, formats
// 0 to 3: plain numbers, "{{x,y},{w,h}}" rectangles, rotation, trimmed
// offsets, source sizes and aliases).

#include <map>
#include <set>
#include <string>

#include "base/Ref.h"
#include "base/Value.h"

namespace mirel2d {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache : public Ref {
 public:
  static SpriteFrameCache* getInstance();
  static void destroyInstance();

  SpriteFrameCache() = default;
  ~SpriteFrameCache() override;

  bool init() { return true; }
  // The texture named by the sheet's metadata, else the sheet's name with ".png".
  void addSpriteFramesWithFile(const std::string& plist);
  void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
  void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
  void addSpriteFramesWithFileContent(const std::string& plistContent, Texture2D* texture);
  void addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture, const std::string& sheetName);
  void addSpriteFrame(SpriteFrame* frame, const std::string& frameName);
  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
  // Frames the sheet names (or its aliases); null with a log line when unknown.
  SpriteFrame* getSpriteFrameByName(const std::string& name);
  // Loads the sheet's texture file again and points its frames at it.
  bool reloadTexture(const std::string& plist);

  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& plist);
  void removeSpriteFramesFromFileContent(const std::string& plistContent);
  void removeSpriteFramesFromTexture(Texture2D* texture);
  void removeSpriteFrames();
  // Frames that nothing but the cache holds.
  void removeUnusedSpriteFrames();

 private:
  void removeFramesInDictionary(const ValueMap& frames);
  void store(const std::string& name, SpriteFrame* frame);
  void drop(std::map<std::string, SpriteFrame*>::iterator it);
  std::string texturePathFor(const std::string& fullPlist, const ValueMap& dictionary) const;

  std::map<std::string, SpriteFrame*> _frames;
  std::map<std::string, std::string> _aliases;
  std::set<std::string> _loadedFileNames;
};

}  // namespace mirel2d
