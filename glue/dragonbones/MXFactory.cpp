/*
 * Loads skeleton and atlas data and supplies the engine objects the base factory builds armatures
 * from. An atlas is parsed first and gets its image afterwards, once its path is final; skeletons
 * and atlases should be in place before an armature is built, since slots look up their regions
 * while being made. Each armature gets a display node and each slot one sprite, both retained here
 * for the runtime to give back. One shared factory and one sound node live in file-level pointers
 * until destroyFactory.
 */
#include "glue/dragonbones/MXFactory.h"

#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/ScriptSupport.h"
#include "event/EventDispatcher.h"
#include "glue/dragonbones/MXArmatureDisplay.h"
#include "glue/dragonbones/MXSlot.h"
#include "glue/dragonbones/MXTextureAtlasData.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace dragonBones {

using namespace mirel2d;

namespace {

MXFactory* s_factory = nullptr;
// The shared sound-event node made by the first factory; ours to release at shut-down.
MXArmatureDisplay* s_soundDisplay = nullptr;

// A file that is not found and an empty one both give an empty string, which the readers treat as
// failure.
std::string readText(const std::string& filePath) {
  FileUtils* files = FileUtils::getInstance();
  const std::string full = files->fullPathForFilename(filePath);
  return full.empty() ? std::string() : files->getStringFromFile(full);
}

}  // namespace

MXFactory* MXFactory::getFactory() {
  if (s_factory) return s_factory;
  Director* director = Director::getInstance();
  s_factory = new MXFactory();
  // The reset runs before the scenes and the texture cache go; listeners are
  // dropped by it, so the next factory registers again.
  if (EventDispatcher* events = director ? director->getEventDispatcher() : nullptr)
    events->addCustomEventListener(Director::EVENT_RESET, [](EventCustom*) { MXFactory::destroyFactory(); });
  return s_factory;
}

// Calling it again does no harm: deleting null does nothing, and the sound node is released only
// while s_soundDisplay is set.
void MXFactory::destroyFactory() {
  MXFactory* factory = s_factory;
  s_factory = nullptr;
  // The reset runs script after this (the scenes' exit and cleanup): the
  // factory's script object is unpaired, so calls on it fail instead of
  // reaching the freed factory; getFactory pairs a new one with the next.
  if (ScriptEngineManager* sm = factory ? ScriptEngineManager::peekInstance() : nullptr) {
    if (ScriptEngineProtocol* engine = sm->getScriptEngine()) engine->dropProxyOfNative(factory);
  }
  // The sound node is released after this, so sound_event_manager still points at a live node
  // while the destructor clears the factory.
  delete factory;
  if (s_soundDisplay) {
    // Cleared only if it still names our node; another one set in the meantime is left in place.
    if (sound_event_manager == s_soundDisplay) sound_event_manager = nullptr;
    MXArmatureDisplay* display = s_soundDisplay;
    s_soundDisplay = nullptr;
    display->release();
  }
}

int MXFactory::pixelFormatForAtlasFormat(int formatCode) {
  switch (formatCode) {
    case 1:
      return static_cast<int>(Texture2D::PixelFormat::RGBA8888);
    case 2:
      return static_cast<int>(Texture2D::PixelFormat::BGRA8888);
    case 3:
      return static_cast<int>(Texture2D::PixelFormat::RGBA4444);
    case 4:
      return static_cast<int>(Texture2D::PixelFormat::RGB888);
    case 5:
      return static_cast<int>(Texture2D::PixelFormat::RGB565);
    case 6:
      return static_cast<int>(Texture2D::PixelFormat::RGB5A1);
    default:
      return -1;
  }
}

MXFactory::MXFactory() {
  // A sound node that is already set is used as it is and not owned: s_soundDisplay stays null, so
  // destroyFactory does not release it.
  if (sound_event_manager) return;
  if (MXArmatureDisplay* display = MXArmatureDisplay::create()) {
    // create returns an autoreleased node, so without this reference the global pointer would soon
    // dangle.
    display->retain();
    s_soundDisplay = display;
    sound_event_manager = display;
  }
}

MXFactory::~MXFactory() { clear(true); }

DragonBonesData* MXFactory::readDragonBonesFile(const std::string& filePath, const std::string& name) {
  if (!name.empty()) {
    if (DragonBonesData* held = getDragonBonesData(name)) return held;
  }
  const std::string text = readText(filePath);
  if (text.empty()) return nullptr;
  Director* director = Director::getInstance();
  const float contentScale = director ? director->getContentScaleFactor() : 1.f;
  // The data is scaled by the inverse of the content scale: a factor of 2 parses at 0.5. A factor
  // of zero or below falls back to 1, which also avoids dividing by zero.
  return parseDragonBonesData(text.c_str(), name, contentScale > 0.f ? 1.f / contentScale : 1.f);
}

TextureAtlasData* MXFactory::readTextureAtlasFile(const std::string& filePath, const std::string& name, float scale) {
  const std::string text = readText(filePath);
  if (text.empty()) return nullptr;
  // No texture is passed yet, because the image path still lacks its directory; loadAtlasTexture
  // sets the texture once the path is complete.
  TextureAtlasData* atlas = BaseFactory::parseTextureAtlasData(text.c_str(), nullptr, name, scale);
  if (!atlas) return nullptr;
  const std::size_t slash = filePath.rfind('/');
  // The slash is kept: "ui/hero.json" with the image "hero.png" gives "ui/hero.png". A file path
  // without a slash leaves the image path as parsed.
  if (slash != std::string::npos) atlas->imagePath = filePath.substr(0, slash + 1) + atlas->imagePath;
  loadAtlasTexture(atlas);
  return atlas;
}

TextureAtlasData* MXFactory::parseTextureAtlasData(const std::string& atlasText, const std::string& texturePath,
                                                   const std::string& name, float scale) {
  TextureAtlasData* atlas = BaseFactory::parseTextureAtlasData(atlasText.c_str(), nullptr, name, scale);
  if (!atlas) return nullptr;
  // Replaces whatever path the text names. It is also the cache key, so a texture already cached
  // under it is used without loading an image.
  atlas->imagePath = texturePath;
  loadAtlasTexture(atlas);
  return atlas;
}

// A texture found in the cache keeps the format it was loaded with; the atlas format matters only
// for a fresh load. When loading fails the atlas is still kept, with a null texture, and its
// regions then have no frame to show.
void MXFactory::loadAtlasTexture(TextureAtlasData* atlas) const {
  auto* own = dynamic_cast<MXTextureAtlasData*>(atlas);
  if (!own) return;
  TextureCache* cache = TextureCache::getInstance();
  Texture2D* texture = own->imagePath.empty() ? nullptr : cache->getTextureForKey(own->imagePath);
  if (!texture && !own->imagePath.empty()) {
    const Texture2D::PixelFormat saved = Texture2D::getDefaultAlphaPixelFormat();
    const int format = pixelFormatForAtlasFormat(own->format);
    if (format >= 0) Texture2D::setDefaultAlphaPixelFormat(static_cast<Texture2D::PixelFormat>(format));
    texture = cache->addImage(own->imagePath);
    // The default format is global to the engine, so it is put back at once; otherwise later
    // images would load in this atlas's format.
    Texture2D::setDefaultAlphaPixelFormat(saved);
  }
  own->setTexture(texture);
}

MXArmatureDisplay* MXFactory::buildArmatureDisplay(const std::string& armatureName, const std::string& dragonBonesName,
                                                   const std::string& skinName) {
  Armature* armature = buildArmature(armatureName, dragonBonesName, skinName);
  if (!armature) return nullptr;
  MXArmatureDisplay* display = MXArmatureDisplay::fromInterface(armature->getDisplay());
  if (!display) {
    // Nobody could ever dispose of an armature without its node.
    armature->dispose();
    return nullptr;
  }
  // Only the armature asked for is scheduled here. Child armatures made in makeSlot come straight
  // from buildArmature and get no schedule of their own from this call. The caller ends the
  // display with dispose, which also gives back the factory's reference.
  display->advanceTimeBySelf(true);
  return display;
}

Sprite* MXFactory::getTextureDisplay(const std::string& textureName, const std::string& dragonBonesName) {
  auto* region = dynamic_cast<MXTextureData*>(findTextureData(dragonBonesName, textureName));
  // An unknown region returns null without a log line; the message below is for a known region
  // whose image gave no frame.
  if (!region) return nullptr;
  SpriteFrame* frame = region->getSpriteFrame();
  if (!frame) {
    mirel2d::log("MXFactory::getTextureDisplay: the image of region '%s' is not loaded", textureName.c_str());
    return nullptr;
  }
  return Sprite::createWithSpriteFrame(frame);
}

MXArmatureDisplay* MXFactory::getSoundEventManater() const {
  return MXArmatureDisplay::fromInterface(sound_event_manager);
}

// Serves two calls: with null data it hands out a blank atlas object and ignores the texture; with
// data it sets the texture on that object and returns it. The untyped pointer must be a Texture2D.
TextureAtlasData* MXFactory::makeTextureAtlasData(TextureAtlasData* data, void* texture) const {
  if (data) {
    if (auto* own = dynamic_cast<MXTextureAtlasData*>(data)) own->setTexture(static_cast<Texture2D*>(texture));
    return data;
  }
  return BaseObject::borrowObject<MXTextureAtlasData>();
}

Armature* MXFactory::makeArmature(const BuildArmaturePackage& package) const {
  Armature* armature = BaseObject::borrowObject<Armature>();
  MXArmatureDisplay* display = MXArmatureDisplay::create();
  armature->_init(package.armature, package.skin, display, BaseObject::borrowObject<Animation>());
  if (display) {
    display->retain();  // given back by resetDisplay
    display->setCascadeOpacityEnabled(true);
    display->setCascadeColorEnabled(true);
    // The back pointer lets the node's update advance the armature; until it is set, update does
    // nothing beyond the base class.
    display->armature = armature;
  }
  return armature;
}

Slot* MXFactory::makeSlot(const BuildArmaturePackage& package, SkinSlotData* displaySet) const {
  MXSlot* slot = BaseObject::borrowObject<MXSlot>();
  DBMXSprite* sprite = DBMXSprite::create();
  void* raw = sprite ? toDisplay(sprite) : nullptr;
  // The same sprite is passed twice, so one node serves for both image and mesh displays.
  slot->_init(displaySet, raw, raw);
  if (sprite) {
    sprite->retain();  // given back by the slot's releaseDisplay
    sprite->setCascadeOpacityEnabled(true);
    sprite->setCascadeColorEnabled(true);
    // The slot works the pivot into its transform matrix, so the anchor must add no offset of its
    // own.
    sprite->setAnchorPoint(Vec2(0.f, 0.f));
  }
  std::vector<DisplayPair> list;
  const std::vector<DisplayData*> none;
  const std::vector<DisplayData*>& displays = displaySet ? displaySet->displays : none;
  list.reserve(displays.size());
  // A path, when given, wins over the name. The region found is stored in the shared display data,
  // so the next armature built from it skips the search; a miss stays null and is searched again.
  auto findRegion = [&](DisplayData* display) {
    if (!display->texture)
      display->texture = findTextureData(package.dataName, display->path.empty() ? display->name : display->path);
  };
  for (DisplayData* display : displays) {
    if (!display) {
      // An empty entry keeps its place, because the slot uses one index for this list and for the
      // skin's displays: with image, null, mesh, index 2 must still be the mesh.
      list.emplace_back(nullptr, DisplayType::Image);
      continue;
    }
    switch (display->type) {
      case DisplayType::Image:
        findRegion(display);
        list.emplace_back(raw, DisplayType::Image);
        break;
      case DisplayType::Armature: {
        const std::string& name = display->path.empty() ? display->name : display->path;
        // Builds the nested armature through the same factory path, from the same data and with no
        // skin name. The cast is needed because this hook is const and buildArmature is not. A
        // child that cannot be built leaves a null entry.
        Armature* child = const_cast<MXFactory*>(this)->buildArmature(name, package.dataName, "");
        list.emplace_back(child, DisplayType::Armature);
        break;
      }
      case DisplayType::Mesh:
        findRegion(display);
        list.emplace_back(raw, DisplayType::Mesh);
        break;
      default:
        list.emplace_back(nullptr, DisplayType::Image);
    }
  }
  slot->setDisplayList(list);
  // Set on the sprite now because attachDisplay passes no order when it adds the node.
  if (sprite && slot->slotData) sprite->setLocalZOrder(slot->slotData->zOrder);
  return slot;
}

}  // namespace dragonBones
