/*
 * Stores parsed skeleton data and texture atlases by name and assembles armatures from them.
 * Adding an object takes a hold on it and removing it drops that hold, so the maps, the build
 * order and the holds have to change together. A build resolves names into a package, asks the
 * embedder for an armature, then adds bones and slots, looking up missing texture regions on the
 * way. The regions found are cached in display data shared between builds, so removing an atlas
 * must first clear the pointers into it.
 */
#include "Factory.h"

#include <algorithm>

namespace dragonBones {

JSONDataParser BaseFactory::_dataParser;

BaseFactory::~BaseFactory() { clear(true); }

// The result belongs to the factory and may be older than rawData: parsing a second export as
// "hero" returns the "hero" object already stored. Loading changed data therefore means removing
// the old name first.
DragonBonesData* BaseFactory::parseDragonBonesData(const char* rawData, const std::string& name, float scale) {
  DragonBonesData* data = _dataParser.parseDragonBonesData(rawData, scale, name);
  if (!data) return nullptr;
  const std::string key = name.empty() ? data->name : name;
  auto it = _dragonBonesDataMap.find(key);
  if (it != _dragonBonesDataMap.end()) {
    // Replacing would free data that built armatures still use.
    log("data \"" + key + "\" is already in the factory; the new copy is dropped");
    data->returnToPool();
    return it->second;
  }
  addDragonBonesData(data, key);
  return data;
}

TextureAtlasData* BaseFactory::parseTextureAtlasData(const char* rawData, void* texture, const std::string& name,
                                                     float scale) {
  // The hook runs twice: with null for an empty atlas the parser can fill, then with the filled
  // atlas and the texture. If parsing fails, the atlas goes back to its pool without having been
  // given the texture.
  TextureAtlasData* atlas = makeTextureAtlasData(nullptr, nullptr);
  if (!atlas) return nullptr;
  if (!_dataParser.parseTextureAtlasData(rawData, *atlas, scale, name)) {
    atlas->returnToPool();
    return nullptr;
  }
  makeTextureAtlasData(atlas, texture);
  addTextureAtlasData(atlas, name);
  return atlas;
}

void BaseFactory::addDragonBonesData(DragonBonesData* data, const std::string& name) {
  if (!data || data->isPooled()) {
    log("addDragonBonesData: no data given");
    return;
  }
  const std::string key = name.empty() ? data->name : name;
  // An object is stored under one key at most, so one removal ends the factory's hold. Adding it
  // again changes nothing, and a different key is only logged.
  for (const auto& entry : _dragonBonesDataMap) {
    if (entry.second == data) {
      if (entry.first != key) log("addDragonBonesData: the data is already stored as \"" + entry.first + "\"");
      return;
    }
  }
  // Data refused here is neither stored nor held, so it stays with the caller.
  if (_dragonBonesDataMap.count(key)) {
    log("addDragonBonesData: \"" + key + "\" is already taken");
    return;
  }
  _dragonBonesDataMap[key] = data;
  _dataOrder.push_back(key);
  data->_hold();
}

void BaseFactory::removeDragonBonesData(const std::string& name, bool dispose) {
  auto it = _dragonBonesDataMap.find(name);
  if (it == _dragonBonesDataMap.end()) return;
  DragonBonesData* data = it->second;
  _dragonBonesDataMap.erase(it);
  // Unnamed builds walk this list, so the name has to leave it along with the map entry.
  _dataOrder.erase(std::remove(_dataOrder.begin(), _dataOrder.end(), name), _dataOrder.end());
  data->_unhold();
  // Armatures built from the data keep it until the last of them goes.
  if (dispose) data->_retire();
}

void BaseFactory::addTextureAtlasData(TextureAtlasData* data, const std::string& name) {
  if (!data || data->isPooled()) {
    log("addTextureAtlasData: no atlas given");
    return;
  }
  for (const auto& entry : _textureAtlasDataMap) {
    if (std::find(entry.second.begin(), entry.second.end(), data) != entry.second.end()) return;
  }
  // Unlike skeleton data, several atlases may share a name. They are kept in the order added, and
  // a lookup takes the first that has the region.
  _textureAtlasDataMap[name.empty() ? data->name : name].push_back(data);
  data->_hold();
}

void BaseFactory::removeTextureAtlasData(const std::string& name, bool dispose) {
  auto it = _textureAtlasDataMap.find(name);
  if (it == _textureAtlasDataMap.end()) return;
  std::vector<TextureAtlasData*> atlases;
  // The list is swapped out because erasing the entry destroys it.
  atlases.swap(it->second);
  _textureAtlasDataMap.erase(it);
  for (TextureAtlasData* atlas : atlases) {
    // This reads the parent of cached regions, so it must run before the atlas returns to its
    // pool. It runs without dispose too, and later builds then search for the regions again.
    _forgetRegions(atlas);
    atlas->_unhold();
    if (dispose) atlas->returnToPool();
  }
}

void BaseFactory::clear(bool dispose) {
  // Atlases go first, while the data is still in the map where _forgetRegions can reach its
  // displays. The names are copied because each removal erases a map entry.
  std::vector<std::string> atlasNames;
  for (const auto& entry : _textureAtlasDataMap) atlasNames.push_back(entry.first);
  for (const auto& name : atlasNames) removeTextureAtlasData(name, dispose);
  // A copy, since each removal edits _dataOrder while the name passed to it is still in use.
  const std::vector<std::string> dataNames = _dataOrder;
  for (const auto& name : dataNames) removeDragonBonesData(name, dispose);
}

// Display data remembers the regions found for it; they must not outlive their atlas.
void BaseFactory::_forgetRegions(const TextureAtlasData* atlas) {
  // Retired data has left the map but is still held by armatures, so its displays are visited too.
  std::vector<DragonBonesData*> all = DragonBonesData::retiredData();
  for (const auto& data : _dragonBonesDataMap) all.push_back(data.second);
  for (DragonBonesData* data : all) {
    for (const auto& armature : data->armatures) {
      for (const auto& skin : armature.second->skins) {
        for (const auto& set : skin.second->slots) {
          for (DisplayData* display : set.second->displays) {
            if (display && display->texture && display->texture->parent == atlas) display->texture = nullptr;
          }
        }
      }
    }
  }
}

DragonBonesData* BaseFactory::getDragonBonesData(const std::string& name) const {
  auto it = _dragonBonesDataMap.find(name);
  return it == _dragonBonesDataMap.end() ? nullptr : it->second;
}

const std::vector<TextureAtlasData*>* BaseFactory::getTextureAtlasData(const std::string& name) const {
  auto it = _textureAtlasDataMap.find(name);
  return it == _textureAtlasDataMap.end() ? nullptr : &it->second;
}

TextureData* BaseFactory::findTextureData(const std::string& atlasName, const std::string& textureName) const {
  auto it = _textureAtlasDataMap.find(atlasName);
  if (it != _textureAtlasDataMap.end()) {
    for (TextureAtlasData* atlas : it->second) {
      if (TextureData* texture = atlas->getTexture(textureName)) return texture;
    }
  }
  // A known atlas name confines the search to its own atlases unless autoSearch is set. An unknown
  // name searches all atlases whatever the flag says, in map order.
  if (!autoSearch && it != _textureAtlasDataMap.end()) return nullptr;
  for (const auto& entry : _textureAtlasDataMap) {
    for (TextureAtlasData* atlas : entry.second) {
      if (TextureData* texture = atlas->getTexture(textureName)) return texture;
    }
  }
  return nullptr;
}

bool BaseFactory::_fillBuildArmaturePackage(BuildArmaturePackage& package, const std::string& dragonBonesName,
                                            const std::string& armatureName, const std::string& skinName) const {
  if (!dragonBonesName.empty()) {
    package.data = getDragonBonesData(dragonBonesName);
    package.armature = package.data ? package.data->getArmature(armatureName) : nullptr;
    package.dataName = dragonBonesName;
  } else {
    // The earliest added data with a matching armature wins: if "a" and then "b" both contain
    // "hero", "a" is used.
    for (const auto& name : _dataOrder) {
      DragonBonesData* data = getDragonBonesData(name);
      ArmatureData* armature = data ? data->getArmature(armatureName) : nullptr;
      if (!armature) continue;
      package.data = data;
      package.armature = armature;
      package.dataName = name;
      break;
    }
  }
  if (!package.armature) return false;
  package.skin = skinName.empty() ? package.armature->getDefaultSkin() : package.armature->getSkin(skinName);
  // A named skin that the armature lacks fails the build; the default skin is not substituted.
  return package.skin != nullptr;
}

void BaseFactory::_buildBones(const BuildArmaturePackage& package, Armature* armature) const {
  for (BoneData* data : package.armature->sortedBones) {
    Bone* bone = BaseObject::borrowObject<Bone>();
    bone->_init(data);
    // sortedBones lists parents first, so the parent named here has already been added. A root
    // bone passes an empty name.
    armature->addBone(bone, data->parent ? data->parent->name : std::string());
  }
}

void BaseFactory::_buildSlots(const BuildArmaturePackage& package, Armature* armature) const {
  SkinData* fallback = package.armature->getDefaultSkin();
  for (SlotData* data : package.armature->sortedSlots) {
    SkinSlotData* set = package.skin->getSlot(data->name);
    // A slot the chosen skin leaves out takes its displays from the default skin. If that has none
    // either, no slot is built.
    if (!set && fallback) set = fallback->getSlot(data->name);
    if (!set) continue;
    for (DisplayData* display : set->displays) {
      // A region found once stays in the display data, so later builds skip the search, while a
      // miss is tried again on the next build.
      if (display && !display->texture && (display->type == DisplayType::Image || display->type == DisplayType::Mesh))
        display->texture = findTextureData(package.dataName, display->path);
    }
    Slot* slot = makeSlot(package, set);
    if (slot) armature->addSlot(slot, data->parent ? data->parent->name : std::string());
  }
}

Armature* BaseFactory::buildArmature(const std::string& armatureName, const std::string& dragonBonesName,
                                     const std::string& skinName) {
  BuildArmaturePackage package;
  if (!_fillBuildArmaturePackage(package, dragonBonesName, armatureName, skinName)) {
    log("buildArmature: nothing matches armature \"" + armatureName + "\", data \"" + dragonBonesName + "\", skin \"" +
        skinName + "\"");
    return nullptr;
  }
  Armature* armature = makeArmature(package);
  if (!armature) return nullptr;
  _buildBones(package, armature);
  _buildSlots(package, armature);
  // The update comes after all bones and slots are in place, and the step of zero seconds runs it
  // without moving time on.
  armature->invalidUpdate("", true);
  armature->advanceTime(0.f);
  return armature;
}

}  // namespace dragonBones
