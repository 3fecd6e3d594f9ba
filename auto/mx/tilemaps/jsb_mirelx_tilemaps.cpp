// Natives of the tile-map classes: mx.TMXTiledMap, mx.TMXLayer,
// mx.TMXObjectGroup, mx.TMXObject, mx.TMXObjectImage, mx.TMXObjectShape and
// the parsed descriptions mx.TMXMapInfo, mx.TMXLayerInfo,
// mx.TMXObjectGroupInfo, mx.TMXTilesetInfo.

#include <string>

#include "2d/TMXTiledMap.h"
#include "js/PropertySpec.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"

// Exposes the engine's tile-map classes to SpiderMonkey scripts in two layers: binding rows that
// define one native per script method, and function tables that list those natives, each closed by
// JS_FS_END. On a call the script arguments pass through jsb_shape::Arg, then the engine member or
// a small adapter such as set_list or tile_gid_at runs, and the result returns through
// jsb_shape::Result. The specialisations and adapters stand ahead of the rows because the
// templates have to see them before they are used. A new script method needs both a binding row
// and a table row, and the two must agree on class and member name.
#define MX_SOURCE_PATH "auto/jsb_mirelx_tilemaps"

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
  // Kept in the engine's own Vector type so that set_list can hand it straight to a TMXMapInfo
  // setter, without building a second container.
  mirel2d::Vector<T*> items;
};

}  // namespace

namespace jsb_shape {

// Teaches the argument layer to accept a script array wherever a native takes a ListOf<T>.
// SimpleArg is given two types: the const reference the native receives, and the plain ListOf<T>
// that convert fills as storage for it. Being a partial specialisation on T, it serves all the
// element classes used with set_list below.
template <class T>
struct Arg<ListOf<T>> : SimpleArg<const ListOf<T>&, ListOf<T>> {
  // Reads the array in two passes: first the native pointers of the elements, then a filter by
  // class. Matching elements are appended to out in array order, so out is expected to arrive
  // empty. An unsuitable element is skipped and isn't an error, which means the result can be
  // shorter than the array and positions can shift.
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, ListOf<T>& out) {
    // Untyped on purpose: the class of each element is settled only in the loop below, so one
    // helper can serve every T.
    std::vector<void*> natives;
    // Failure here means the value as a whole could not be read as a list, and it stops the call
    // before the engine setter runs. This differs from a single unsuitable element, which the loop
    // just drops.
    if (!array_element_natives(f.cx, v, natives)) return ArgStatus::Failed;
    // Two tests guard each element: the pointer must be non-null before native_as looks at it, and
    // native_as<T> must recognise the class. For an array of layer info, the number 7 and another
    // layer info, T being TMXLayerInfo, two items come out and the second layer info moves from
    // index 2 to index 1.
    for (void* native : natives)
      if (T* element = native ? native_as<T>(native) : nullptr) out.items.pushBack(element);
    // Ok is also the answer when nothing matched, so an empty array, or one holding only foreign
    // elements, reaches the engine setter as an empty Vector.
    return ArgStatus::Ok;
  }
};

// Lets engine members that take a map with integer keys be bound directly by an ordinary MX_METHOD
// row, with no adapter. C++ wants an explicit specialisation declared before the first use that
// would instantiate the general template, so it has to stay above the binding rows.
template <>
struct Arg<ValueMapIntKey> : SimpleArg<const ValueMapIntKey&, ValueMapIntKey> {
  // Delegates the whole conversion to jsval_to_IntKeyMap and only translates its bool into an
  // ArgStatus. Nothing is filtered here, unlike in the list conversion above: the map is accepted
  // or refused as a unit.
  static ArgStatus convert(const CallFrame& f, JS::HandleValue v, ValueMapIntKey& out) {
    // On false the content of out must not be relied on; Failed tells the caller to give up the
    // call.
    return jsval_to_IntKeyMap(f.cx, v, &out) ? ArgStatus::Ok : ArgStatus::Failed;
  }
};

// The way back for the same type: a member returning a ValueMapIntKey gets its script value from
// here. Arg and Result are separate templates, so a type that travels in both directions needs a
// specialisation of each.
template <>
struct Result<ValueMapIntKey> {
  // Takes the map by const reference, so no extra copy is made on the way into the conversion.
  // There is no status to return besides the value itself, in contrast to Arg::convert.
  static JS::Value to(JSContext* cx, const ValueMapIntKey& v) { return IntKeyMap_to_jsval(cx, v); }
};

}  // namespace jsb_shape

namespace {

// The two-argument form answers whether the GID has properties; the slot the
// engine fills is the native's own, never the script's argument.
bool has_properties_for_gid(TMXTiledMap* self, int gid, Ref*) {
  // Local slot for the engine's output parameter; it lives only for this call and its content is
  // dropped. The unnamed Ref* in the signature is still needed: it makes this the two-argument
  // form, which the overload row tells apart from the one-argument form that returns the
  // properties as a Value.
  Value* ignored = nullptr;
  // Only the bool goes back to the script, so getPropertiesForGID(5, obj) yields true or false
  // while getPropertiesForGID(5) yields the properties themselves.
  return self->getPropertiesForGID(gid, &ignored);
}

// The second argument is converted and then not used.
uint32_t tile_gid_at(TMXLayer* self, const Vec2& position, unsigned int) { return self->getTileGIDAt(position); }

// Adapts a setter that takes an engine Vector to the ListOf argument type, so that the filtering
// conversion runs first. The setter is a template parameter and not a runtime argument, which
// gives each instantiation the plain (self, list) shape a binding row expects. T and Set must
// belong together: with setLayers, T is TMXLayerInfo, and the compiler rejects a mismatch. The
// rows that use it wrap the expression in parentheses because its template arguments contain a
// comma, which the preprocessor would otherwise take as an argument separator.
template <class T, void (TMXMapInfo::*Set)(const mirel2d::Vector<T*>&)>
void set_list(TMXMapInfo* self, const ListOf<T>& list) {
  (self->*Set)(list.items);
}

// Methods whose wrong count gives the message without numbers.
template <auto F>
bool invoke_plain_count(JSContext* cx, unsigned argc, JS::Value* vp, const NativeSite& site) {
  using Self = typename jsb_shape::Callable<decltype(F)>::Self;
  // SpiderMonkey's view over vp; it is needed here only to look up `this` before the normal path
  // takes over.
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  // Both conditions matter. The plain message is given only when `this` has a valid native, so a
  // call with a bad `this` and a wrong count falls through and is handled by invoke_method like
  // any other method. The literal 0 means this template fits only members without parameters; with
  // a one-parameter member it would refuse each correct call.
  if (argc != 0 && jsb_shape::this_native<Self>(cx, args)) return native_fail_count_plain(cx, site);
  // Reached with no arguments, or with a `this` that has no native of class Self. The original
  // argc and vp are passed on untouched, so invoke_method starts from the same state as if it had
  // been called directly.
  return invoke_method<F>(cx, argc, vp, site);
}

}  // namespace

// Produces a native with the name pattern js_mirelx_Class_member that the tables refer to,
// differing from MX_METHOD only in going through invoke_plain_count. The member must not be
// overloaded, because its address is taken without a signature, and it must take no parameters.
// The seven uses below are all getters listed with 0 in their tables.
#define MX_METHOD_PLAIN_COUNT(Cls, member)                                \
  MX_NATIVE(js_mirelx_##Cls##_##member) {                                 \
    MX_SITE("js_mirelx_" #Cls "_" #member);                               \
    return invoke_plain_count<&mirel2d::Cls::member>(cx, argc, vp, site); \
  }

// ---- TMXTiledMap
MX_METHOD(TMXTiledMap, getLayerNum)
MX_METHOD(TMXTiledMap, getMapOrientation)
MX_METHOD(TMXTiledMap, setMapOrientation)
MX_METHOD(TMXTiledMap, getMapSize)
MX_METHOD(TMXTiledMap, getTileSize)
MX_METHOD(TMXTiledMap, setMapSize)
MX_METHOD(TMXTiledMap, setTileSize)
MX_METHOD(TMXTiledMap, getResourceFile)
MX_METHOD(TMXTiledMap, getProperties)
MX_METHOD(TMXTiledMap, setProperties)
MX_METHOD(TMXTiledMap, getProperty)
MX_METHOD(TMXTiledMap, getLayer)
MX_METHOD(TMXTiledMap, getObjectGroup)
MX_METHOD(TMXTiledMap, getObjectGroups)
MX_METHOD(TMXTiledMap, initWithTMXFile)
MX_METHOD(TMXTiledMap, initWithXML)
MX_METHOD_OVERLOADS(TMXTiledMap, getPropertiesForGID, &has_properties_for_gid,
                    MX_MEMBER(TMXTiledMap, getPropertiesForGID, Value(int) const))
MX_FACTORY(TMXTiledMap, create, &TMXTiledMap::create)
MX_FACTORY(TMXTiledMap, createWithXML, &TMXTiledMap::createWithXML)

// ---- TMXLayer
MX_METHOD(TMXLayer, releaseMap)
MX_METHOD(TMXLayer, setupTiles)
MX_METHOD(TMXLayer, getLayerName)
MX_METHOD(TMXLayer, setLayerName)
MX_METHOD(TMXLayer, getLayerOrientation)
MX_METHOD(TMXLayer, setLayerOrientation)
MX_METHOD(TMXLayer, getLayerSize)
MX_METHOD(TMXLayer, getMapTileSize)
MX_METHOD(TMXLayer, setLayerSize)
MX_METHOD(TMXLayer, setMapTileSize)
MX_METHOD_PLAIN_COUNT(TMXLayer, getProperties)
MX_METHOD(TMXLayer, setProperties)
MX_METHOD(TMXLayer, getProperty)
MX_METHOD(TMXLayer, getTileSet)
MX_METHOD(TMXLayer, setTileSet)
MX_METHOD(TMXLayer, getPositionAt)
MX_METHOD(TMXLayer, getTileAt)
MX_METHOD(TMXLayer, removeTileAt)
MX_METHOD_DEFAULTS(TMXLayer, getTileGIDAt, &tile_gid_at, 1, 0u)
MX_METHOD_OVERLOADS(TMXLayer, setTileGID,
                    MX_MEMBER(TMXLayer, setTileGID, void(uint32_t, const Vec2&, mirel2d::TMXTileFlags)),
                    MX_MEMBER(TMXLayer, setTileGID, void(uint32_t, const Vec2&)))
MX_METHOD(TMXLayer, setTileOpacity)
MX_METHOD(TMXLayer, initWithTilesetInfo)
MX_FACTORY(TMXLayer, create, &TMXLayer::create)

// ---- TMXObjectGroup
MX_METHOD(TMXObjectGroup, getGroupName)
MX_METHOD(TMXObjectGroup, setGroupName)
MX_METHOD(TMXObjectGroup, getPositionOffset)
MX_METHOD(TMXObjectGroup, setPositionOffset)
MX_METHOD_PLAIN_COUNT(TMXObjectGroup, getProperties)
MX_METHOD(TMXObjectGroup, setProperties)
MX_METHOD(TMXObjectGroup, getProperty)
MX_METHOD(TMXObjectGroup, getObject)
MX_METHOD(TMXObjectGroup, getObjects)
MX_CONSTRUCTOR(TMXObjectGroup, TMXObjectGroupInfo*, TMXMapInfo*)

// ---- TMXObject
MX_METHOD(TMXObject, getGid)
MX_METHOD(TMXObject, getId)
MX_METHOD(TMXObject, getType)
MX_METHOD(TMXObject, getObjectName)
MX_METHOD(TMXObject, setObjectName)
MX_METHOD(TMXObject, getObjectRotation)
MX_METHOD(TMXObject, getObjectSize)
MX_METHOD(TMXObject, getObjectVisible)
MX_METHOD(TMXObject, getOffset)
MX_METHOD(TMXObject, getNode)
MX_METHOD(TMXObject, getProperties)
MX_METHOD(TMXObject, setProperties)
MX_METHOD(TMXObject, getProperty)
MX_CONSTRUCTOR(TMXObject, mirel2d::ValueMap, TMXMapInfo*, mirel2d::Size, mirel2d::Color3B)
MX_CONSTRUCTOR(TMXObjectImage, TMXObject*, TMXMapInfo*)
MX_CONSTRUCTOR(TMXObjectShape, TMXObject*, TMXMapInfo*, mirel2d::Color3B)

// ---- TMXMapInfo
MX_METHOD(TMXMapInfo, getCurrentString)
MX_METHOD(TMXMapInfo, getExternalTilesetFileName)
MX_METHOD(TMXMapInfo, getTMXFileName)
MX_METHOD(TMXMapInfo, setCurrentString)
MX_METHOD(TMXMapInfo, setTMXFileName)
MX_METHOD(TMXMapInfo, getHexSideLength)
MX_METHOD(TMXMapInfo, getLayerAttribs)
MX_METHOD(TMXMapInfo, getOrientation)
MX_METHOD(TMXMapInfo, getParentElement)
MX_METHOD(TMXMapInfo, getParentGID)
MX_METHOD(TMXMapInfo, getStaggerAxis)
MX_METHOD(TMXMapInfo, getStaggerIndex)
MX_METHOD(TMXMapInfo, setHexSideLength)
MX_METHOD(TMXMapInfo, setLayerAttribs)
MX_METHOD(TMXMapInfo, setOrientation)
MX_METHOD(TMXMapInfo, setParentElement)
MX_METHOD(TMXMapInfo, setParentGID)
MX_METHOD(TMXMapInfo, setStaggerAxis)
MX_METHOD(TMXMapInfo, setStaggerIndex)
MX_METHOD(TMXMapInfo, getMapSize)
MX_METHOD(TMXMapInfo, getTileSize)
MX_METHOD(TMXMapInfo, setMapSize)
MX_METHOD(TMXMapInfo, setTileSize)
MX_METHOD(TMXMapInfo, isStoringCharacters)
MX_METHOD(TMXMapInfo, setStoringCharacters)
MX_METHOD_PLAIN_COUNT(TMXMapInfo, getProperties)
MX_METHOD(TMXMapInfo, setProperties)
MX_METHOD(TMXMapInfo, getTileProperties)
MX_METHOD(TMXMapInfo, setTileProperties)
MX_METHOD_PLAIN_COUNT(TMXMapInfo, getAllChildren)
MX_METHOD_PLAIN_COUNT(TMXMapInfo, getLayers)
MX_METHOD_PLAIN_COUNT(TMXMapInfo, getObjectGroups)
MX_METHOD_PLAIN_COUNT(TMXMapInfo, getTilesets)
MX_BIND_METHOD(TMXMapInfo, setAllChildren, (&set_list<Ref, &TMXMapInfo::setAllChildren>))
MX_BIND_METHOD(TMXMapInfo, setLayers, (&set_list<TMXLayerInfo, &TMXMapInfo::setLayers>))
MX_BIND_METHOD(TMXMapInfo, setObjectGroups, (&set_list<TMXObjectGroupInfo, &TMXMapInfo::setObjectGroups>))
MX_BIND_METHOD(TMXMapInfo, setTilesets, (&set_list<TMXTilesetInfo, &TMXMapInfo::setTilesets>))
MX_METHOD(TMXMapInfo, initWithTMXFile)
MX_METHOD(TMXMapInfo, parseXMLFile)
MX_METHOD(TMXMapInfo, parseXMLString)
MX_METHOD(TMXMapInfo, initWithXML)
MX_FACTORY(TMXMapInfo, create, &TMXMapInfo::create)
MX_FACTORY(TMXMapInfo, createWithXML, &TMXMapInfo::createWithXML)

// ---- TMXLayerInfo, TMXObjectGroupInfo, TMXTilesetInfo
MX_METHOD(TMXLayerInfo, getProperties)
MX_METHOD(TMXLayerInfo, setProperties)
MX_METHOD(TMXObjectGroupInfo, getProperties)
MX_METHOD(TMXObjectGroupInfo, setProperties)
MX_METHOD(TMXTilesetInfo, getRectForGID)

// ---------------------------------------------------------------------------
// Function tables

// clang-format off

const JSFunctionSpec js_mirelx_TMXTiledMap_methods[] = {
    MX_FN(TMXTiledMap, getLayerNum, 0), MX_FN(TMXTiledMap, getMapOrientation, 0), MX_FN(TMXTiledMap, setMapOrientation, 1), MX_FN(TMXTiledMap, getMapSize, 0),
    MX_FN(TMXTiledMap, getTileSize, 0), MX_FN(TMXTiledMap, setMapSize, 1), MX_FN(TMXTiledMap, setTileSize, 1), MX_FN(TMXTiledMap, getResourceFile, 0),
    MX_FN(TMXTiledMap, getProperties, 0), MX_FN(TMXTiledMap, setProperties, 1), MX_FN(TMXTiledMap, getProperty, 1), MX_FN(TMXTiledMap, getLayer, 1),
    MX_FN(TMXTiledMap, getObjectGroup, 1), MX_FN(TMXTiledMap, getObjectGroups, 0), MX_FN(TMXTiledMap, getPropertiesForGID, 2), MX_FN(TMXTiledMap, initWithTMXFile, 1),
    MX_FN(TMXTiledMap, initWithXML, 2), MX_FN(TMXTiledMap, ctor, 0), JS_FS_END};
// Static functions, bound with MX_FACTORY above and called on the class, not on an object. The
// counts 1 and 2 mirror initWithTMXFile and initWithXML in the method table, which take the same
// number on an existing map.
const JSFunctionSpec js_mirelx_TMXTiledMap_statics[] = {MX_FN(TMXTiledMap, create, 1), MX_FN(TMXTiledMap, createWithXML, 2), JS_FS_END};

// Where a method has several forms, the number given is that of the longest one. getTileGIDAt is
// listed with 2 although its second argument may be left out and is then filled with 0, and
// setTileGID with 3 although it also has a form without the flags. getProperties comes from the
// plain-count wrapper, so its wrong-count message differs from that of its neighbours.
const JSFunctionSpec js_mirelx_TMXLayer_methods[] = {
    MX_FN(TMXLayer, releaseMap, 0), MX_FN(TMXLayer, setupTiles, 0), MX_FN(TMXLayer, getLayerName, 0), MX_FN(TMXLayer, setLayerName, 1),
    MX_FN(TMXLayer, getLayerOrientation, 0), MX_FN(TMXLayer, setLayerOrientation, 1), MX_FN(TMXLayer, getLayerSize, 0), MX_FN(TMXLayer, getMapTileSize, 0),
    MX_FN(TMXLayer, setLayerSize, 1), MX_FN(TMXLayer, setMapTileSize, 1), MX_FN(TMXLayer, getProperties, 0), MX_FN(TMXLayer, setProperties, 1),
    MX_FN(TMXLayer, getProperty, 1), MX_FN(TMXLayer, getTileSet, 0), MX_FN(TMXLayer, setTileSet, 1), MX_FN(TMXLayer, getPositionAt, 1),
    MX_FN(TMXLayer, getTileAt, 1), MX_FN(TMXLayer, removeTileAt, 1), MX_FN(TMXLayer, getTileGIDAt, 2), MX_FN(TMXLayer, setTileGID, 3),
    MX_FN(TMXLayer, setTileOpacity, 1), MX_FN(TMXLayer, initWithTilesetInfo, 3), MX_FN(TMXLayer, ctor, 0), JS_FS_END};
// A single three-argument form; the count matches initWithTilesetInfo in the table above.
const JSFunctionSpec js_mirelx_TMXLayer_statics[] = {MX_FN(TMXLayer, create, 3), JS_FS_END};

// Has no ctor row and no table of statics, unlike the map, layer and map-info classes: a script
// makes a group through the MX_CONSTRUCTOR native, which takes a TMXObjectGroupInfo and a
// TMXMapInfo.
const JSFunctionSpec js_mirelx_TMXObjectGroup_methods[] = {
    MX_FN(TMXObjectGroup, getGroupName, 0), MX_FN(TMXObjectGroup, setGroupName, 1), MX_FN(TMXObjectGroup, getPositionOffset, 0), MX_FN(TMXObjectGroup, setPositionOffset, 1),
    MX_FN(TMXObjectGroup, getProperties, 0), MX_FN(TMXObjectGroup, setProperties, 1), MX_FN(TMXObjectGroup, getProperty, 1), MX_FN(TMXObjectGroup, getObject, 1),
    MX_FN(TMXObjectGroup, getObjects, 0), JS_FS_END};

// Also without a ctor row, since objects come from the four-argument constructor native: a value
// map, the map info, a size and a colour. TMXObjectImage and TMXObjectShape are built from an
// existing TMXObject and have only constructors here, with no table of their own.
const JSFunctionSpec js_mirelx_TMXObject_methods[] = {
    MX_FN(TMXObject, getGid, 0), MX_FN(TMXObject, getId, 0), MX_FN(TMXObject, getType, 0), MX_FN(TMXObject, getObjectName, 0), MX_FN(TMXObject, setObjectName, 1),
    MX_FN(TMXObject, getObjectRotation, 0), MX_FN(TMXObject, getObjectSize, 0), MX_FN(TMXObject, getObjectVisible, 0), MX_FN(TMXObject, getOffset, 0),
    MX_FN(TMXObject, getNode, 0), MX_FN(TMXObject, getProperties, 0), MX_FN(TMXObject, setProperties, 1), MX_FN(TMXObject, getProperty, 1), JS_FS_END};

// The five list and property getters bound with MX_METHOD_PLAIN_COUNT sit beside setters bound in
// other ways. setAllChildren, setLayers, setObjectGroups and setTilesets go through set_list, so
// the list the engine receives may hold fewer entries than the script array. For setAllChildren
// the element class is Ref, which makes its filter the widest of the four.
const JSFunctionSpec js_mirelx_TMXMapInfo_methods[] = {
    MX_FN(TMXMapInfo, getCurrentString, 0), MX_FN(TMXMapInfo, getExternalTilesetFileName, 0), MX_FN(TMXMapInfo, getTMXFileName, 0),
    MX_FN(TMXMapInfo, setCurrentString, 1), MX_FN(TMXMapInfo, setTMXFileName, 1), MX_FN(TMXMapInfo, getHexSideLength, 0), MX_FN(TMXMapInfo, getLayerAttribs, 0),
    MX_FN(TMXMapInfo, getOrientation, 0), MX_FN(TMXMapInfo, getParentElement, 0), MX_FN(TMXMapInfo, getParentGID, 0), MX_FN(TMXMapInfo, getStaggerAxis, 0),
    MX_FN(TMXMapInfo, getStaggerIndex, 0), MX_FN(TMXMapInfo, setHexSideLength, 1), MX_FN(TMXMapInfo, setLayerAttribs, 1), MX_FN(TMXMapInfo, setOrientation, 1),
    MX_FN(TMXMapInfo, setParentElement, 1), MX_FN(TMXMapInfo, setParentGID, 1), MX_FN(TMXMapInfo, setStaggerAxis, 1), MX_FN(TMXMapInfo, setStaggerIndex, 1),
    MX_FN(TMXMapInfo, getMapSize, 0), MX_FN(TMXMapInfo, getTileSize, 0), MX_FN(TMXMapInfo, setMapSize, 1), MX_FN(TMXMapInfo, setTileSize, 1),
    MX_FN(TMXMapInfo, isStoringCharacters, 0), MX_FN(TMXMapInfo, setStoringCharacters, 1), MX_FN(TMXMapInfo, getProperties, 0), MX_FN(TMXMapInfo, setProperties, 1),
    MX_FN(TMXMapInfo, getTileProperties, 0), MX_FN(TMXMapInfo, setTileProperties, 1), MX_FN(TMXMapInfo, getAllChildren, 0), MX_FN(TMXMapInfo, setAllChildren, 1),
    MX_FN(TMXMapInfo, getLayers, 0), MX_FN(TMXMapInfo, setLayers, 1), MX_FN(TMXMapInfo, getObjectGroups, 0), MX_FN(TMXMapInfo, setObjectGroups, 1),
    MX_FN(TMXMapInfo, getTilesets, 0), MX_FN(TMXMapInfo, setTilesets, 1), MX_FN(TMXMapInfo, initWithTMXFile, 1), MX_FN(TMXMapInfo, parseXMLFile, 1),
    MX_FN(TMXMapInfo, parseXMLString, 1), MX_FN(TMXMapInfo, initWithXML, 2), MX_FN(TMXMapInfo, ctor, 0), JS_FS_END};
// Mirrors the two init methods: create takes one argument as initWithTMXFile does, createWithXML
// two as initWithXML does.
const JSFunctionSpec js_mirelx_TMXMapInfo_statics[] = {MX_FN(TMXMapInfo, create, 1), MX_FN(TMXMapInfo, createWithXML, 2), JS_FS_END};

// Both natives use the ordinary MX_METHOD, so a wrong count on getProperties is reported in the
// usual way here and not with the plain message that TMXLayer.getProperties gives. There is no
// ctor, constructor or create row for this class.
const JSFunctionSpec js_mirelx_TMXLayerInfo_methods[] = {
    MX_FN(TMXLayerInfo, getProperties, 0),
    MX_FN(TMXLayerInfo, setProperties, 1), JS_FS_END};
// Same shape as the layer-info table, but kept separate because each native is bound to its own
// class and looks for that class in `this`.
const JSFunctionSpec js_mirelx_TMXObjectGroupInfo_methods[] = {
    MX_FN(TMXObjectGroupInfo, getProperties, 0),
    MX_FN(TMXObjectGroupInfo, setProperties, 1), JS_FS_END};
// Only the rectangle lookup is exposed; it takes the GID as its one argument.
const JSFunctionSpec js_mirelx_TMXTilesetInfo_methods[] = {
    MX_FN(TMXTilesetInfo, getRectForGID, 1), JS_FS_END};
// clang-format on
