// Natives of the tile-map classes: mx.TMXTiledMap, mx.TMXLayer,
// mx.TMXObjectGroup, mx.TMXObject, mx.TMXObjectImage, mx.TMXObjectShape and
// the parsed descriptions mx.TMXMapInfo, mx.TMXLayerInfo,
// mx.TMXObjectGroupInfo, mx.TMXTilesetInfo.

#include <string>

#include "2d/TMXTiledMap.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "js/PropertySpec.h"

// Makes tile maps, their layers and object groups, and the parsed map descriptions usable from
// scripts. List macros name the members of each class, and the MX_METHOD_TABLE and MX_STATIC_TABLE
// lines at the end turn them into function tables. Most rows bind an engine member directly; a few
// go through the adapters defined here, which reshape arguments for calls that do not fit as they
// are. The specialisations of Arg and Result extend the shared conversions with filtered lists and
// integer-keyed maps, and stand ahead of the tables so that they are known when the rows are
// instantiated.
#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using mirel2d::Ref;
using mirel2d::TMXLayer;
using mirel2d::TMXLayerInfo;
using mirel2d::TMXMapInfo;
using mirel2d::TMXObject;
using mirel2d::TMXObjectGroup;
using mirel2d::TMXObjectGroupInfo;
using mirel2d::TMXTiledMap;
using mirel2d::TMXTilesetInfo;
using mirel2d::Value;
using mirel2d::ValueMapIntKey;
using mirel2d::Vec2;

namespace {

// A list of bound objects where elements of any other kind (numbers, plain
// objects, objects of another class) are left out.
template <class T>
struct ListOf {
  // Filled by the Arg specialisation below and read by set_list, which passes it to a TMXMapInfo
  // setter as an ordinary engine Vector.
  mirel2d::Vector<T*> items;
};

}  // namespace

namespace jsb_native {

// Only the conversion is special for lists, so the rest of the argument handling is inherited from
// SimpleArg. The first parameter says what the adapter receives, a const reference, and the second
// what is stored meanwhile, a ListOf by value.
template <class T>
struct Arg<ListOf<T>> : SimpleArg<const ListOf<T>&, ListOf<T>> {
  // Elements are appended to out without clearing it first, so the result equals the filtered
  // array only if out starts empty.
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, ListOf<T>& out) {
    std::vector<void*> natives;
    // False here means the list as a whole could not be obtained, and the call fails. Elements of
    // the wrong kind do not count as failure; they arrive in natives and are sorted out in the
    // loop.
    if (!array_element_natives(f.cx, v, natives)) return ArgStatus::Failed;
    // A null pointer marks an element without an engine object; native_as gives null for one of
    // another class. For [layerA, 7, layerB] with T as TMXLayerInfo, two entries remain and layerB
    // ends up at index 1, so script indices and engine indices can differ.
    for (void* native : natives)
      if (T* element = native ? native_as<T>(native) : nullptr) out.items.pushBack(element);
    return ArgStatus::Ok;
  }
};

// Lets a bound member take an integer-keyed map. An explicit specialisation has to be declared
// before the first use that would instantiate the template, so it must stay above the tables.
template <>
struct Arg<ValueMapIntKey> : SimpleArg<const ValueMapIntKey&, ValueMapIntKey> {
  // Adapts the bool of the shared converter to the ArgStatus that the invokers expect; the map is
  // written straight into the argument's storage.
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, ValueMapIntKey& out) {
    return jsval_to_IntKeyMap(f.cx, v, &out) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

// The way back for the same type: without it, a member that returns a ValueMapIntKey would need
// some other conversion to a script value.
template <>
struct Result<ValueMapIntKey> {
  // Hands back a bare JS::Value, which the garbage collector does not see as a root. The caller
  // has to store it in a rooted place before anything else can allocate.
  static JS::Value to(JSContext* cx, const ValueMapIntKey& v) { return IntKeyMap_to_jsval(cx, v); }
};

}  // namespace jsb_native

namespace {

// The two-argument form answers whether the GID has properties; the slot the
// engine fills is the native's own, never the script's argument.
bool has_properties_for_gid(TMXTiledMap* self, int gid, Ref*) {
  // The engine writes a pointer through this slot, and the slot vanishes when the native returns.
  // The unnamed Ref parameter exists only to give the form its second script argument, which is
  // what sets it apart from the overload that returns a Value.
  Value* ignored = nullptr;
  // Passing the slot's address selects the engine's two-argument form, whose bool becomes the
  // script's result. With the GID alone, the other entry of the getPropertiesForGID row applies
  // and the properties themselves are returned.
  return self->getPropertiesForGID(gid, &ignored);
}

// The second argument is converted and then not used.
uint32_t tile_gid_at(TMXLayer* self, const Vec2& position, unsigned int) { return self->getTileGIDAt(position); }

// The setter is a template argument, not a run-time one, so each use, such as set_list with Ref
// and setAllChildren, is a separate function whose address can stand in a method row. T must match
// the element type of the setter's Vector, otherwise the instantiation does not compile.
template <class T, void (TMXMapInfo::*Set)(const mirel2d::Vector<T*>&)>
void set_list(TMXMapInfo* self, const ListOf<T>& list) {
  (self->*Set)(list.items);
}

}  // namespace

// ---- TMXTiledMap
// clang-format off
#define TMX_TILED_MAP_METHODS(M, B, R) \
  M(TMXTiledMap, getLayerNum) \
  M(TMXTiledMap, getMapOrientation) \
  M(TMXTiledMap, setMapOrientation) \
  M(TMXTiledMap, getMapSize) \
  M(TMXTiledMap, getTileSize) \
  M(TMXTiledMap, setMapSize) \
  M(TMXTiledMap, setTileSize) \
  M(TMXTiledMap, getResourceFile) \
  M(TMXTiledMap, getProperties) \
  M(TMXTiledMap, setProperties) \
  M(TMXTiledMap, getProperty) \
  M(TMXTiledMap, getLayer) \
  M(TMXTiledMap, getObjectGroup) \
  M(TMXTiledMap, getObjectGroups) \
  B(TMXTiledMap, getPropertiesForGID, method_overloads<&has_properties_for_gid, MX_MEMBER(TMXTiledMap, getPropertiesForGID, Value(int) const)>()) \
  M(TMXTiledMap, initWithTMXFile) \
  M(TMXTiledMap, initWithXML) \
  R(MX_FN(TMXTiledMap, ctor, 0))
// clang-format on
// clang-format off
#define TMX_TILED_MAP_STATICS(S, F, B, R) \
  F(TMXTiledMap, create) \
  F(TMXTiledMap, createWithXML)
// clang-format on

// ---- TMXLayer
// clang-format off
#define TMX_LAYER_METHODS(M, B, R) \
  M(TMXLayer, releaseMap) \
  M(TMXLayer, setupTiles) \
  M(TMXLayer, getLayerName) \
  M(TMXLayer, setLayerName) \
  M(TMXLayer, getLayerOrientation) \
  M(TMXLayer, setLayerOrientation) \
  M(TMXLayer, getLayerSize) \
  M(TMXLayer, getMapTileSize) \
  M(TMXLayer, setLayerSize) \
  M(TMXLayer, setMapTileSize) \
  B(TMXLayer, getProperties, method_plain_count<&mirel2d::TMXLayer::getProperties>()) \
  M(TMXLayer, setProperties) \
  M(TMXLayer, getProperty) \
  M(TMXLayer, getTileSet) \
  M(TMXLayer, setTileSet) \
  M(TMXLayer, getPositionAt) \
  M(TMXLayer, getTileAt) \
  M(TMXLayer, removeTileAt) \
  B(TMXLayer, getTileGIDAt, method_defaults<&tile_gid_at, 1>(0u)) \
  B(TMXLayer, setTileGID, method_overloads<MX_MEMBER(TMXLayer, setTileGID, void(uint32_t, const Vec2&, mirel2d::TMXTileFlags)), MX_MEMBER(TMXLayer, setTileGID, void(uint32_t, const Vec2&))>()) \
  M(TMXLayer, setTileOpacity) \
  M(TMXLayer, initWithTilesetInfo) \
  R(MX_FN(TMXLayer, ctor, 0)) \
  R(MX_LATER_STAGE) \
  R(MX_FN(MXTMXLayer, getTileFlagsAt, 1)) \
  R(MX_FN(MXTMXLayer, getTiles, 0))
// clang-format on
// Written in manual/mx/tilemaps.
MX_NATIVE(js_mirelx_MXTMXLayer_getTileFlagsAt);
// Declared below the list that names it, which works because TMX_LAYER_METHODS is expanded only by
// the MX_METHOD_TABLE line further down. Its row stands behind MX_LATER_STAGE with a count of 0,
// next to getTileFlagsAt with 1, and both use the MXTMXLayer prefix while belonging to the
// TMXLayer table.
MX_NATIVE(js_mirelx_MXTMXLayer_getTiles);
// clang-format off
#define TMX_LAYER_STATICS(S, F, B, R) \
  F(TMXLayer, create)
// clang-format on

// ---- TMXObjectGroup
// clang-format off
#define TMX_OBJECT_GROUP_METHODS(M, B, R) \
  M(TMXObjectGroup, getGroupName) \
  M(TMXObjectGroup, setGroupName) \
  M(TMXObjectGroup, getPositionOffset) \
  M(TMXObjectGroup, setPositionOffset) \
  B(TMXObjectGroup, getProperties, method_plain_count<&mirel2d::TMXObjectGroup::getProperties>()) \
  M(TMXObjectGroup, setProperties) \
  M(TMXObjectGroup, getProperty) \
  M(TMXObjectGroup, getObject) \
  M(TMXObjectGroup, getObjects)
// clang-format on
MX_BIND(js_mirelx_TMXObjectGroup_constructor,
        constructor<mirel2d::TMXObjectGroup, TMXObjectGroupInfo*, TMXMapInfo*>("mirel2d::TMXObjectGroup"))

// ---- TMXObject
// clang-format off
#define TMX_OBJECT_METHODS(M, B, R) \
  M(TMXObject, getGid) \
  M(TMXObject, getId) \
  M(TMXObject, getType) \
  M(TMXObject, getObjectName) \
  M(TMXObject, setObjectName) \
  M(TMXObject, getObjectRotation) \
  M(TMXObject, getObjectSize) \
  M(TMXObject, getObjectVisible) \
  M(TMXObject, getOffset) \
  M(TMXObject, getNode) \
  M(TMXObject, getProperties) \
  M(TMXObject, setProperties) \
  M(TMXObject, getProperty)
// clang-format on
MX_BIND(js_mirelx_TMXObject_constructor,
        constructor<mirel2d::TMXObject, mirel2d::ValueMap, TMXMapInfo*, mirel2d::Size, mirel2d::Color3B>(
            "mirel2d::TMXObject"))
MX_BIND(js_mirelx_TMXObjectImage_constructor,
        constructor<mirel2d::TMXObjectImage, TMXObject*, TMXMapInfo*>("mirel2d::TMXObjectImage"))
MX_BIND(js_mirelx_TMXObjectShape_constructor,
        constructor<mirel2d::TMXObjectShape, TMXObject*, TMXMapInfo*, mirel2d::Color3B>("mirel2d::TMXObjectShape"))

// ---- TMXMapInfo
// clang-format off
#define TMX_MAP_INFO_METHODS(M, B, R) \
  M(TMXMapInfo, getCurrentString) \
  M(TMXMapInfo, getExternalTilesetFileName) \
  M(TMXMapInfo, getTMXFileName) \
  M(TMXMapInfo, setCurrentString) \
  M(TMXMapInfo, setTMXFileName) \
  M(TMXMapInfo, getHexSideLength) \
  M(TMXMapInfo, getLayerAttribs) \
  M(TMXMapInfo, getOrientation) \
  M(TMXMapInfo, getParentElement) \
  M(TMXMapInfo, getParentGID) \
  M(TMXMapInfo, getStaggerAxis) \
  M(TMXMapInfo, getStaggerIndex) \
  M(TMXMapInfo, setHexSideLength) \
  M(TMXMapInfo, setLayerAttribs) \
  M(TMXMapInfo, setOrientation) \
  M(TMXMapInfo, setParentElement) \
  M(TMXMapInfo, setParentGID) \
  M(TMXMapInfo, setStaggerAxis) \
  M(TMXMapInfo, setStaggerIndex) \
  M(TMXMapInfo, getMapSize) \
  M(TMXMapInfo, getTileSize) \
  M(TMXMapInfo, setMapSize) \
  M(TMXMapInfo, setTileSize) \
  M(TMXMapInfo, isStoringCharacters) \
  M(TMXMapInfo, setStoringCharacters) \
  B(TMXMapInfo, getProperties, method_plain_count<&mirel2d::TMXMapInfo::getProperties>()) \
  M(TMXMapInfo, setProperties) \
  M(TMXMapInfo, getTileProperties) \
  M(TMXMapInfo, setTileProperties) \
  B(TMXMapInfo, getAllChildren, method_plain_count<&mirel2d::TMXMapInfo::getAllChildren>()) \
  B(TMXMapInfo, setAllChildren, method<(&set_list<Ref, &TMXMapInfo::setAllChildren>)>()) \
  B(TMXMapInfo, getLayers, method_plain_count<&mirel2d::TMXMapInfo::getLayers>()) \
  B(TMXMapInfo, setLayers, method<(&set_list<TMXLayerInfo, &TMXMapInfo::setLayers>)>()) \
  B(TMXMapInfo, getObjectGroups, method_plain_count<&mirel2d::TMXMapInfo::getObjectGroups>()) \
  B(TMXMapInfo, setObjectGroups, method<(&set_list<TMXObjectGroupInfo, &TMXMapInfo::setObjectGroups>)>()) \
  B(TMXMapInfo, getTilesets, method_plain_count<&mirel2d::TMXMapInfo::getTilesets>()) \
  B(TMXMapInfo, setTilesets, method<(&set_list<TMXTilesetInfo, &TMXMapInfo::setTilesets>)>()) \
  M(TMXMapInfo, initWithTMXFile) \
  M(TMXMapInfo, parseXMLFile) \
  M(TMXMapInfo, parseXMLString) \
  M(TMXMapInfo, initWithXML) \
  R(MX_FN(TMXMapInfo, ctor, 0))
// clang-format on
// clang-format off
#define TMX_MAP_INFO_STATICS(S, F, B, R) \
  F(TMXMapInfo, create) \
  F(TMXMapInfo, createWithXML)
// clang-format on

// ---- TMXLayerInfo, TMXObjectGroupInfo, TMXTilesetInfo
// clang-format off
#define TMX_LAYER_INFO_METHODS(M, B, R) \
  M(TMXLayerInfo, getProperties) \
  M(TMXLayerInfo, setProperties)
// clang-format on
// clang-format off
#define TMX_OBJECT_GROUP_INFO_METHODS(M, B, R) \
  M(TMXObjectGroupInfo, getProperties) \
  M(TMXObjectGroupInfo, setProperties)
// clang-format on
// clang-format off
#define TMX_TILESET_INFO_METHODS(M, B, R) \
  M(TMXTilesetInfo, getRectForGID)
// clang-format on

// ---------------------------------------------------------------------------
// Function tables

// clang-format off

MX_METHOD_TABLE(TMXTiledMap, TMX_TILED_MAP_METHODS)
MX_STATIC_TABLE(TMXTiledMap, TMX_TILED_MAP_STATICS)

MX_METHOD_TABLE(TMXLayer, TMX_LAYER_METHODS)
MX_STATIC_TABLE(TMXLayer, TMX_LAYER_STATICS)

MX_METHOD_TABLE(TMXObjectGroup, TMX_OBJECT_GROUP_METHODS)

MX_METHOD_TABLE(TMXObject, TMX_OBJECT_METHODS)

MX_METHOD_TABLE(TMXMapInfo, TMX_MAP_INFO_METHODS)
MX_STATIC_TABLE(TMXMapInfo, TMX_MAP_INFO_STATICS)

MX_METHOD_TABLE(TMXLayerInfo, TMX_LAYER_INFO_METHODS)
MX_METHOD_TABLE(TMXObjectGroupInfo, TMX_OBJECT_GROUP_INFO_METHODS)
MX_METHOD_TABLE(TMXTilesetInfo, TMX_TILESET_INFO_METHODS)
// clang-format on
