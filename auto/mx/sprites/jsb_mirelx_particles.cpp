// Natives of mx.ParticleSystem (both registrations), the preset effects,
// mx.ParticleBatchNode and mx.ParticleData.

#include <string>

#include "2d/ParticleBatchNode.h"
#include "2d/ParticleExamples.h"
#include "2d/SpriteFrame.h"
#include "event/EventCustom.h"
#include "js/PropertySpec.h"
#include "jsb_native_shape.h"
#include "mx/jsb_mirelx_auto.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

// Builds the native functions and the JSFunctionSpec tables through which scripts call the
// particle classes. A list macro names the members of a class once, and the list is expanded first
// to bind a native for each name and then to write the table rows that point at those natives, so
// bindings come before tables. Members with several C++ signatures are bound by hand as ordered
// tries, because a bare member address would be ambiguous. Factories go into a separate statics
// table, and some of them fill in an argument the script leaves out. The helper macros are
// undefined after use, which lets later sections reuse the same names.
#define MX_SOURCE_PATH "auto/jsb_mirelx_particles"

using mirel2d::ParticleSystem;
using mirel2d::ParticleSystemQuad;
using mirel2d::Rect;
using mirel2d::Texture2D;
using mirel2d::ValueMap;

// ---- ParticleSystem: members of one signature, by name (X is applied to each).
// clang-format off
#define MX_PARTICLE_SYSTEM_METHODS(X)                                                                           \
  X(pauseEmissions, 0) X(postStep, 0) X(resetSystem, 0) X(resumeEmissions, 0) X(start, 0) X(stop, 0)            \
  X(stopSystem, 0) X(updateParticleQuads, 0) X(updateWithNoTime, 0) X(getRotationIsDir, 0) X(isActive, 0)       \
  X(isAutoRemoveOnFinish, 0) X(isBlendAdditive, 0) X(isFull, 0) X(isPaused, 0) X(getAngle, 0) X(getAngleVar, 0) \
  X(getDuration, 0) X(getEmissionRate, 0) X(getEndRadius, 0) X(getEndRadiusVar, 0) X(getEndSize, 0)             \
  X(getEndSizeVar, 0) X(getEndSpin, 0) X(getEndSpinVar, 0) X(getLife, 0) X(getLifeVar, 0) X(getRadialAccel, 0)  \
  X(getRadialAccelVar, 0) X(getRotatePerSecond, 0) X(getRotatePerSecondVar, 0) X(getSpeed, 0) X(getSpeedVar, 0) \
  X(getStartRadius, 0) X(getStartRadiusVar, 0) X(getStartSize, 0) X(getStartSizeVar, 0) X(getStartSpin, 0)      \
  X(getStartSpinVar, 0) X(getTangentialAccel, 0) X(getTangentialAccelVar, 0) X(setAngle, 1) X(setAngleVar, 1)   \
  X(setDuration, 1) X(setEmissionRate, 1) X(setEndRadius, 1) X(setEndRadiusVar, 1) X(setEndSize, 1)             \
  X(setEndSizeVar, 1) X(setEndSpin, 1) X(setEndSpinVar, 1) X(setLife, 1) X(setLifeVar, 1) X(setRadialAccel, 1)  \
  X(setRadialAccelVar, 1) X(setRotatePerSecond, 1) X(setRotatePerSecondVar, 1) X(setSpeed, 1) X(setSpeedVar, 1) \
  X(setStartRadius, 1) X(setStartRadiusVar, 1) X(setStartSize, 1) X(setStartSizeVar, 1) X(setStartSpin, 1)      \
  X(setStartSpinVar, 1) X(setTangentialAccel, 1) X(setTangentialAccelVar, 1) X(getAtlasIndex, 0)                \
  X(getEmitterMode, 0) X(getPositionType, 0) X(getTotalParticles, 0) X(getParticleCount, 0) X(addParticles, 1)  \
  X(setAtlasIndex, 1) X(setEmitterMode, 1) X(setPositionType, 1) X(setTotalParticles, 1)                        \
  X(setAutoRemoveOnFinish, 1) X(setBlendAdditive, 1) X(setRotationIsDir, 1) X(getGravity, 0) X(getPosVar, 0)    \
  X(getSourcePosition, 0) X(setGravity, 1) X(setPosVar, 1) X(setSourcePosition, 1) X(getEndColor, 0)            \
  X(getEndColorVar, 0) X(getStartColor, 0) X(getStartColorVar, 0) X(setEndColor, 1) X(setEndColorVar, 1)        \
  X(setStartColor, 1) X(setStartColorVar, 1) X(getBlendFunc, 0) X(setBlendFunc, 1) X(getTexture, 0)             \
  X(setTexture, 1) X(getBatchNode, 0) X(setBatchNode, 1) X(getResourceFile, 0) X(initWithTotalParticles, 1)     \
  X(initWithFile, 1)
// clang-format on

#define MX_DECLARE(member, n) MX_BIND(js_mirelx_##ParticleSystem##_##member, method<&mirel2d::ParticleSystem::member>())
// First pass over the list: each entry becomes one native. X(setAngle, 1) turns into
// MX_BIND(js_mirelx_ParticleSystem_setAngle, method<&mirel2d::ParticleSystem::setAngle>()), and
// the 1 is dropped here, since only the MX_ROW pass uses it as the declared argument count. A
// count that disagrees with the C++ signature is therefore not caught by this pass. A member can
// join the list only while it has a single signature, because its address is taken without a type.
// That is why initWithDictionary, with two signatures, is bound separately and gets its own row,
// whose 2 is the longer form's count.
MX_PARTICLE_SYSTEM_METHODS(MX_DECLARE)
#undef MX_DECLARE
MX_BIND(js_mirelx_ParticleSystem_initWithDictionary,
        method_overloads<MX_MEMBER(ParticleSystem, initWithDictionary, bool(const ValueMap&)),
                         MX_MEMBER(ParticleSystem, initWithDictionary, bool(const ValueMap&, const std::string&))>())
// clang-format off
#define PARTICLE_SYSTEM_STATICS(S, F, B, R) \
  F(ParticleSystem, create) \
  F(ParticleSystem, createWithTotalParticles)
// clang-format on

#define MX_ROW(member, n) MX_FN(ParticleSystem, member, n),
const JSFunctionSpec js_mirelx_ParticleSystem_methods[] = {MX_PARTICLE_SYSTEM_METHODS(MX_ROW)
                                                               MX_FN(ParticleSystem, initWithDictionary, 2),
                                                           MX_FN(ParticleSystem, ctor, 0), JS_FS_END};
#undef MX_ROW
// Both factories are plain F entries, so each must have exactly one C++ signature on
// ParticleSystem. The quad class that follows needs a B entry for create, which spells out three
// signatures in the order they are tried: file name, dictionary, no arguments. There
// create("a.plist") ends at the first try, create({...}) at the second and create() at the third.
// Moving the dictionary ahead of the file name would change which form sees a value first, so keep
// that order when adding a signature.
MX_STATIC_TABLE(ParticleSystem, PARTICLE_SYSTEM_STATICS)

// ---- ParticleSystemQuad (the class scripts reach as mx.ParticleSystem)
// clang-format off
#define PARTICLE_SYSTEM_QUAD_METHODS(M, B, R) \
  M(ParticleSystemQuad, setDisplayFrame) \
  M(ParticleSystemQuad, listenRendererRecreated) \
  M(ParticleSystemQuad, setTextureWithRect)
// clang-format on
// The file-name try takes every value but objects, which go on to the dictionary.
// clang-format off
#define PARTICLE_SYSTEM_QUAD_STATICS(S, F, B, R) \
  B(ParticleSystemQuad, create, static_overloads<MX_STATIC_MEMBER(ParticleSystemQuad, create, ParticleSystemQuad*(const std::string&)), MX_STATIC_MEMBER(ParticleSystemQuad, create, ParticleSystemQuad*(const ValueMap&)), MX_STATIC_MEMBER(ParticleSystemQuad, create, ParticleSystemQuad*())>()) \
  F(ParticleSystemQuad, createWithTotalParticles)
// clang-format on
MX_METHOD_TABLE(ParticleSystemQuad, PARTICLE_SYSTEM_QUAD_METHODS)
MX_STATIC_TABLE(ParticleSystemQuad, PARTICLE_SYSTEM_QUAD_STATICS)

// ---- Presets: two factories each, and (all but fire) their own init pair.
#define MX_PRESET_STATICS(Cls)                                                                                        \
  MX_BIND(js_mirelx_##Cls##_create, factory<&mirel2d::Cls::create>("mirel2d::" #Cls))                                 \
  MX_BIND(js_mirelx_##Cls##_createWithTotalParticles,                                                                 \
          factory<&mirel2d::Cls::createWithTotalParticles>("mirel2d::" #Cls))                                         \
  const JSFunctionSpec js_mirelx_##Cls##_statics[] = {MX_FN(Cls, create, 0), MX_FN(Cls, createWithTotalParticles, 1), \
                                                      JS_FS_END};
#define MX_PRESET(Cls)                                                                                            \
  MX_PRESET_STATICS(Cls)                                                                                          \
  MX_BIND(js_mirelx_##Cls##_init, method<&mirel2d::Cls::init>())                                                  \
  MX_BIND(js_mirelx_##Cls##_initWithTotalParticles, method<&mirel2d::Cls::initWithTotalParticles>())              \
  const JSFunctionSpec js_mirelx_##Cls##_methods[] = {MX_FN(Cls, init, 0), MX_FN(Cls, initWithTotalParticles, 1), \
                                                      JS_FS_END};
MX_PRESET_STATICS(ParticleFire)
const JSFunctionSpec js_mirelx_ParticleFire_methods[] = {JS_FS_END};
// Each MX_PRESET line yields four natives and two tables. This one defines
// js_mirelx_ParticleExplosion_create, _createWithTotalParticles, _init and
// _initWithTotalParticles, then the _statics and _methods tables, and its factories carry the name
// "mirel2d::ParticleExplosion", joined from two literals. Use it only for a class that declares
// its own init pair: the address of an inherited member has the base class in its type, so the
// native would be bound for the base. ParticleFire takes just the factory half for that reason,
// and its method table holds nothing but the end marker.
MX_PRESET(ParticleExplosion)
MX_PRESET(ParticleFireworks)
MX_PRESET(ParticleFlower)
MX_PRESET(ParticleGalaxy)
MX_PRESET(ParticleMeteor)
MX_PRESET(ParticleRain)
MX_PRESET(ParticleSmoke)
MX_PRESET(ParticleSnow)
MX_PRESET(ParticleSpiral)
MX_PRESET(ParticleSun)
#undef MX_PRESET
#undef MX_PRESET_STATICS

// ---- ParticleBatchNode
// clang-format off
#define MX_BATCH_METHODS(X)                                                                           \
  X(disableParticle, 1) X(removeAllChildrenWithCleanup, 1) X(removeChildAtIndex, 2) X(insertChild, 2) \
  X(initWithFile, 2) X(initWithTexture, 2) X(getBlendFunc, 0) X(setBlendFunc, 1) X(getTexture, 0)     \
  X(setTexture, 1) X(getTextureAtlas, 0) X(setTextureAtlas, 1)
// clang-format on
#define MX_DECLARE(member, n) \
  MX_BIND(js_mirelx_##ParticleBatchNode##_##member, method<&mirel2d::ParticleBatchNode::member>())
MX_BATCH_METHODS(MX_DECLARE)
#undef MX_DECLARE
MX_BIND(js_mirelx_ParticleBatchNode_create,
        factory_defaults<&mirel2d::ParticleBatchNode::create, 1>("mirel2d::ParticleBatchNode",
                                                                 mirel2d::ParticleBatchNode::kDefaultCapacity))
MX_BIND(js_mirelx_ParticleBatchNode_createWithTexture,
        factory_defaults<&mirel2d::ParticleBatchNode::createWithTexture, 1>(
            "mirel2d::ParticleBatchNode", mirel2d::ParticleBatchNode::kDefaultCapacity))

#define MX_ROW(member, n) MX_FN(ParticleBatchNode, member, n),
const JSFunctionSpec js_mirelx_ParticleBatchNode_methods[] = {
    MX_BATCH_METHODS(MX_ROW) MX_FN(ParticleBatchNode, ctor, 0), JS_FS_END};
#undef MX_ROW
// Written by hand because MX_BATCH_METHODS covers instance methods only. Both rows declare 2, the
// full count, although the bindings require just one argument: create("a.png") runs as
// create("a.png", kDefaultCapacity), and createWithTexture(texture) is filled in the same way. The
// instance methods initWithFile and initWithTexture have no such default, as they come from the
// plain list. JS_FS_END must stay last, since the engine reads rows until it meets that entry.
const JSFunctionSpec js_mirelx_ParticleBatchNode_statics[] = {
    MX_FN(ParticleBatchNode, create, 2), MX_FN(ParticleBatchNode, createWithTexture, 2), JS_FS_END};
#undef MX_BATCH_METHODS

// ---- ParticleData (not counted: the script object that made it owns it)
// clang-format off
#define PARTICLE_DATA_METHODS(M, B, R) \
  M(ParticleData, init) \
  M(ParticleData, release) \
  M(ParticleData, copyParticle) \
  M(ParticleData, getMaxCount)
// clang-format on
MX_METHOD_TABLE(ParticleData, PARTICLE_DATA_METHODS)
