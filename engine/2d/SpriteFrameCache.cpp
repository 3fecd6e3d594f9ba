/*
 * Fills a shared map of named frames from sprite-sheet dictionaries and answers lookups by name or
 * alias. The file and content loaders find a dictionary and a texture, then hand both to
 * addSpriteFramesWithDictionary, which reads the sheet's format and puts new frames in through
 * store. Removals go through drop, so that the map's reference to a frame is given up together
 * with its entry. Sheets are recorded as loaded under the spelling the caller passed, and a
 * recorded sheet is not read again by the file loaders until its mark is cleared.
 */
#include "2d/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include "2d/SpriteFrame.h"
#include "base/Log.h"
#include "base/ScriptRefs.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace mirel2d {

namespace {
SpriteFrameCache* s_sharedFrameCache = nullptr;

// The numbers of a text such as "{{1,2},{3,4}}", in order.
std::vector<float> numbersIn(const std::string& text) {
  std::vector<float> out;
  const char* p = text.c_str();
  while (*p) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
      char* end = nullptr;
      float v = std::strtof(p, &end);
      // A lone sign or dot is no number: strtof leaves end at p, and stepping one character on
      // keeps the loop from standing still.
      if (end == p) {
        ++p;
        continue;
      }
      out.push_back(v);
      p = end;
    } else {
      ++p;
    }
  }
  return out;
}

// Anything but exactly four numbers gives the default Rect, so a cut-off text is never used in
// part.
Rect rectFrom(const Value& v) {
  auto n = numbersIn(v.asString());
  return n.size() == 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}
Vec2 pointFrom(const Value& v) {
  auto n = numbersIn(v.asString());
  return n.size() == 2 ? Vec2(n[0], n[1]) : Vec2();
}
Size sizeFrom(const Value& v) {
  auto n = numbersIn(v.asString());
  return n.size() == 2 ? Size(n[0], n[1]) : Size();
}

// A missing key reads as Value::Null, so callers can chain a conversion without a check. The
// reference may point into the map and must not outlive it.
const Value& field(const ValueMap& map, const char* key) {
  auto it = map.find(key);
  return it == map.end() ? Value::Null : it->second;
}

std::string withPngExtension(const std::string& plist) {
  const size_t dot = plist.find_last_of('.');
  const size_t slash = plist.find_last_of('/');
  // A dot counts as the start of an extension only after the last slash: "ui/hero.plist" gives
  // "ui/hero.png", while "v1.2/hero" has its dot in the folder name and gives "v1.2/hero.png".
  const std::string stem =
      (dot == std::string::npos || (slash != std::string::npos && dot < slash)) ? plist : plist.substr(0, dot);
  return stem + ".png";
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  if (!s_sharedFrameCache) s_sharedFrameCache = new SpriteFrameCache();
  return s_sharedFrameCache;
}

void SpriteFrameCache::destroyInstance() {
  if (!s_sharedFrameCache) return;
  SpriteFrameCache* cache = s_sharedFrameCache;
  // Cleared before the release, so that getInstance called during the destruction makes a new
  // cache instead of returning the dying one.
  s_sharedFrameCache = nullptr;
  cache->release();
}

SpriteFrameCache::~SpriteFrameCache() {
  for (auto& entry : _frames) entry.second->release();
}

void SpriteFrameCache::store(const std::string& name, SpriteFrame* frame) {
  SpriteFrame*& slot = _frames[name];
  holdRef(this, slot, frame);
}

void SpriteFrameCache::drop(std::map<std::string, SpriteFrame*>::iterator it) {
  // Copied out first, because erasing the entry invalidates the iterator. The release comes last,
  // so the map's reference still keeps the frame alive for scriptDetachRef.
  SpriteFrame* frame = it->second;
  _frames.erase(it);
  scriptDetachRef(this, frame);
  frame->release();
}

std::string SpriteFrameCache::texturePathFor(const std::string& fullPlist, const ValueMap& dictionary) const {
  const Value& metadata = field(dictionary, "metadata");
  if (metadata.getType() == Value::Type::MAP) {
    const ValueMap& meta = metadata.asValueMap();
    // The first name that is not empty wins, in this order, and is resolved against the sheet's
    // own path.
    for (const char* key : {"textureFileName", "realTextureFileName"}) {
      const std::string name = field(meta, key).asString();
      if (!name.empty()) return FileUtils::getInstance()->fullPathFromRelativeFile(name, fullPlist);
    }
  }
  return withPngExtension(fullPlist);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  const std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
  if (full.empty()) return;
  if (_loadedFileNames.count(plist)) return;
  ValueMap dictionary = FileUtils::getInstance()->getValueMapFromFile(full);
  if (dictionary.empty()) {
    log("SpriteFrameCache: %s holds no sprite sheet", plist.c_str());
    return;
  }
  Texture2D* texture = TextureCache::getInstance()->addImage(texturePathFor(full, dictionary));
  if (!texture) {
    log("SpriteFrameCache: no texture for %s", plist.c_str());
    return;
  }
  addSpriteFramesWithDictionary(dictionary, texture, plist);
  // Reached only with a dictionary and a texture in hand, so a sheet whose file or texture failed
  // to load can be tried again.
  _loadedFileNames.insert(plist);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName) {
  if (textureFileName.empty()) return addSpriteFramesWithFile(plist);
  Texture2D* texture = TextureCache::getInstance()->addImage(textureFileName);
  if (!texture) {
    log("SpriteFrameCache: cannot load texture %s", textureFileName.c_str());
    return;
  }
  addSpriteFramesWithFile(plist, texture);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
  if (!texture) {
    log("SpriteFrameCache::addSpriteFramesWithFile: no texture");
    return;
  }
  if (_loadedFileNames.count(plist)) return;
  ValueMap dictionary = FileUtils::getInstance()->getValueMapFromFile(plist);
  if (dictionary.empty()) return;
  addSpriteFramesWithDictionary(dictionary, texture, plist);
  _loadedFileNames.insert(plist);
}

void SpriteFrameCache::addSpriteFramesWithFileContent(const std::string& plistContent, Texture2D* texture) {
  if (!texture) {
    log("SpriteFrameCache::addSpriteFramesWithFileContent: no texture");
    return;
  }
  // The length is passed as an int, so the size is capped at INT32_MAX before the cast.
  ValueMap dictionary = FileUtils::getInstance()->getValueMapFromData(
      plistContent.data(), static_cast<int>(std::min<size_t>(plistContent.size(), INT32_MAX)));
  if (dictionary.empty()) return;
  addSpriteFramesWithDictionary(dictionary, texture, "");
}

void SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture,
                                                     const std::string& sheetName) {
  const Value& framesValue = field(dictionary, "frames");
  if (framesValue.getType() != Value::Type::MAP) {
    log("SpriteFrameCache: %s has no \"frames\" dict", sheetName.c_str());
    return;
  }
  int format = 0;
  const Value& metadata = field(dictionary, "metadata");
  if (metadata.getType() == Value::Type::MAP) format = field(metadata.asValueMap(), "format").asInt();
  if (format < 0 || format > 3) {
    log("SpriteFrameCache: unsupported sheet format %d in %s", format, sheetName.c_str());
    return;
  }
  for (const auto& entry : framesValue.asValueMap()) {
    if (entry.second.getType() != Value::Type::MAP) continue;
    const ValueMap& f = entry.second.asValueMap();
    // A name already in the cache keeps its frame, so a changed sheet shows its new rectangles
    // only after the old frames are removed.
    if (_frames.count(entry.first)) continue;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
    if (format == 0) {
      rect = Rect(field(f, "x").asFloat(), field(f, "y").asFloat(), field(f, "width").asFloat(),
                  field(f, "height").asFloat());
      offset = Vec2(field(f, "offsetX").asFloat(), field(f, "offsetY").asFloat());
      original = Size(std::abs(field(f, "originalWidth").asFloat()), std::abs(field(f, "originalHeight").asFloat()));
    } else if (format == 1 || format == 2) {
      rect = rectFrom(field(f, "frame"));
      rotated = format == 2 && field(f, "rotated").asBool();
      offset = pointFrom(field(f, "offset"));
      original = sizeFrom(field(f, "sourceSize"));
    } else {
      const Size spriteSize = sizeFrom(field(f, "spriteSize"));
      const Rect textureRect = rectFrom(field(f, "textureRect"));
      // The position comes from textureRect but the size from spriteSize: "{{10,20},{40,30}}" with
      // "{30,40}" gives a rect at 10, 20 that is 30 wide and 40 high. SpriteFrame wants the
      // unrotated size, with the quarter turn told apart by the rotated flag.
      rect = Rect(textureRect.x, textureRect.y, spriteSize.width, spriteSize.height);
      rotated = field(f, "textureRotated").asBool();
      offset = pointFrom(field(f, "spriteOffset"));
      original = sizeFrom(field(f, "spriteSourceSize"));
      const Value& aliases = field(f, "aliases");
      if (aliases.getType() == Value::Type::VECTOR) {
        for (const Value& alias : aliases.asValueVector()) {
          const std::string name = alias.asString();
          if (_aliases.count(name)) log("SpriteFrameCache: alias %s is already in use", name.c_str());
          // An alias leads to a frame's name, not to the frame itself, so it finds whatever is
          // stored under that name at lookup. A repeated alias goes to the last entry read.
          _aliases[name] = entry.first;
        }
      }
    }
    if (rect.width < 0 || rect.height < 0) continue;
    // Without a usable source size the frame counts as untrimmed: a 64 by 32 rect gets an original
    // size of 64 by 32.
    if (original.width <= 0 || original.height <= 0) original = rect.size();
    auto* frame = new SpriteFrame();
    frame->initWithTexture(texture, rect, rotated, offset, original);
    store(entry.first, frame);
    // store has taken the cache's own reference, so the one from new is given back. Keeping it
    // would leave the count above 1 and removeUnusedSpriteFrames would never drop the frame.
    frame->release();
  }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& frameName) {
  if (!frame) {
    log("SpriteFrameCache::addSpriteFrame: no frame");
    return;
  }
  store(frameName, frame);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  return _loadedFileNames.count(plist) > 0;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
  auto found = _frames.find(name);
  if (found == _frames.end()) {
    // Aliases are tried only after real frame names, and for one step: the alias's target must
    // itself be a key of _frames.
    auto alias = _aliases.find(name);
    if (alias != _aliases.end()) found = _frames.find(alias->second);
  }
  if (found == _frames.end()) {
    log("SpriteFrameCache: frame '%s' not found", name.c_str());
    return nullptr;
  }
  return found->second;
}

bool SpriteFrameCache::reloadTexture(const std::string& plist) {
  if (!_loadedFileNames.count(plist)) return false;
  const std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
  ValueMap dictionary = FileUtils::getInstance()->getValueMapFromFile(full);
  if (dictionary.empty()) return false;
  const std::string texturePath = texturePathFor(full, dictionary);
  TextureCache::getInstance()->reloadTexture(texturePath);
  // Asked for after the reload, since the texture under this key may be another object by then;
  // the frames found below are pointed at it and keep their rectangles.
  Texture2D* texture = TextureCache::getInstance()->getTextureForKey(texturePath);
  if (!texture) return false;
  const Value& frames = field(dictionary, "frames");
  if (frames.getType() == Value::Type::MAP)
    for (const auto& entry : frames.asValueMap()) {
      auto found = _frames.find(entry.first);
      if (found != _frames.end()) found->second->setTexture(texture);
    }
  return true;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  auto alias = _aliases.find(name);
  // A copy, because the text in the alias entry dies with the erase on the next line. Removing by
  // an alias drops the frame it stands for, so the frame's own name stops resolving too.
  const std::string key = alias != _aliases.end() ? alias->second : name;
  if (alias != _aliases.end()) _aliases.erase(alias);
  auto found = _frames.find(key);
  if (found != _frames.end()) drop(found);
}

void SpriteFrameCache::removeFramesInDictionary(const ValueMap& dictionary) {
  const Value& frames = field(dictionary, "frames");
  if (frames.getType() != Value::Type::MAP) return;
  for (const auto& entry : frames.asValueMap()) {
    auto found = _frames.find(entry.first);
    if (found != _frames.end()) drop(found);
  }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  // The cache does not record which sheet a frame came from, so the sheet is read again for its
  // frame names. If it cannot be read, nothing is removed and its loaded mark stays.
  ValueMap dictionary = FileUtils::getInstance()->getValueMapFromFile(plist);
  if (dictionary.empty()) return;
  removeFramesInDictionary(dictionary);
  _loadedFileNames.erase(plist);
}

void SpriteFrameCache::removeSpriteFramesFromFileContent(const std::string& plistContent) {
  ValueMap dictionary = FileUtils::getInstance()->getValueMapFromData(
      plistContent.data(), static_cast<int>(std::min<size_t>(plistContent.size(), INT32_MAX)));
  removeFramesInDictionary(dictionary);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
  if (!texture) return;
  for (auto it = _frames.begin(); it != _frames.end();) {
    // Taken before drop, which invalidates the iterator it erases; other iterators of a std::map
    // stay valid.
    auto next = std::next(it);
    if (it->second->getTexture() == texture) drop(it);
    it = next;
  }
}

void SpriteFrameCache::removeSpriteFrames() {
  while (!_frames.empty()) drop(_frames.begin());
  _aliases.clear();
  _loadedFileNames.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  bool removed = false;
  for (auto it = _frames.begin(); it != _frames.end();) {
    auto next = std::next(it);
    // A count of 1 is the cache's own reference, so no sprite or script holds the frame.
    if (it->second->getReferenceCount() == 1) {
      drop(it);
      removed = true;
    }
    it = next;
  }
  // Sheets lose their "loaded" mark once any of their frames is gone.
  if (removed) _loadedFileNames.clear();
}

}  // namespace mirel2d
