// Natives of mx.ParticleSystem (both registrations), the preset effects,
// mx.ParticleBatchNode and mx.ParticleData.

#include <string>

#include "2d/ParticleBatchNode.h"
#include "2d/ParticleExamples.h"
#include "2d/SpriteFrame.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "event/EventCustom.h"
#include "js/PropertySpec.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

// Lists the script-visible members of the particle classes and expands the lists into method and
// static tables. M and F rows bind one engine member as it stands; B rows handle overloads and
// defaults. The order of overloads matters in the quad system's create: the file name is tried
// before the dictionary, and the form without arguments comes last. The presets share one pair of
// macros that take the class as a parameter, with an empty method list for fire. Both batch node
// factories fill in kDefaultCapacity when script leaves the capacity out.
#define MX_SOURCE_PATH "auto/jsb_mirelx_auto"

using mirel2d::ParticleSystem;
using mirel2d::ParticleSystemQuad;
using mirel2d::Rect;
using mirel2d::Texture2D;
using mirel2d::ValueMap;

// ---- ParticleSystem
// clang-format off
#define PARTICLE_SYSTEM_METHODS(M, B, R) \
  M(ParticleSystem, pauseEmissions) \
  M(ParticleSystem, postStep) \
  M(ParticleSystem, resetSystem) \
  M(ParticleSystem, resumeEmissions) \
  M(ParticleSystem, start) \
  M(ParticleSystem, stop) \
  M(ParticleSystem, stopSystem) \
  M(ParticleSystem, updateParticleQuads) \
  M(ParticleSystem, updateWithNoTime) \
  M(ParticleSystem, getRotationIsDir) \
  M(ParticleSystem, isActive) \
  M(ParticleSystem, isAutoRemoveOnFinish) \
  M(ParticleSystem, isBlendAdditive) \
  M(ParticleSystem, isFull) \
  M(ParticleSystem, isPaused) \
  M(ParticleSystem, getAngle) \
  M(ParticleSystem, getAngleVar) \
  M(ParticleSystem, getDuration) \
  M(ParticleSystem, getEmissionRate) \
  M(ParticleSystem, getEndRadius) \
  M(ParticleSystem, getEndRadiusVar) \
  M(ParticleSystem, getEndSize) \
  M(ParticleSystem, getEndSizeVar) \
  M(ParticleSystem, getEndSpin) \
  M(ParticleSystem, getEndSpinVar) \
  M(ParticleSystem, getLife) \
  M(ParticleSystem, getLifeVar) \
  M(ParticleSystem, getRadialAccel) \
  M(ParticleSystem, getRadialAccelVar) \
  M(ParticleSystem, getRotatePerSecond) \
  M(ParticleSystem, getRotatePerSecondVar) \
  M(ParticleSystem, getSpeed) \
  M(ParticleSystem, getSpeedVar) \
  M(ParticleSystem, getStartRadius) \
  M(ParticleSystem, getStartRadiusVar) \
  M(ParticleSystem, getStartSize) \
  M(ParticleSystem, getStartSizeVar) \
  M(ParticleSystem, getStartSpin) \
  M(ParticleSystem, getStartSpinVar) \
  M(ParticleSystem, getTangentialAccel) \
  M(ParticleSystem, getTangentialAccelVar) \
  M(ParticleSystem, setAngle) \
  M(ParticleSystem, setAngleVar) \
  M(ParticleSystem, setDuration) \
  M(ParticleSystem, setEmissionRate) \
  M(ParticleSystem, setEndRadius) \
  M(ParticleSystem, setEndRadiusVar) \
  M(ParticleSystem, setEndSize) \
  M(ParticleSystem, setEndSizeVar) \
  M(ParticleSystem, setEndSpin) \
  M(ParticleSystem, setEndSpinVar) \
  M(ParticleSystem, setLife) \
  M(ParticleSystem, setLifeVar) \
  M(ParticleSystem, setRadialAccel) \
  M(ParticleSystem, setRadialAccelVar) \
  M(ParticleSystem, setRotatePerSecond) \
  M(ParticleSystem, setRotatePerSecondVar) \
  M(ParticleSystem, setSpeed) \
  M(ParticleSystem, setSpeedVar) \
  M(ParticleSystem, setStartRadius) \
  M(ParticleSystem, setStartRadiusVar) \
  M(ParticleSystem, setStartSize) \
  M(ParticleSystem, setStartSizeVar) \
  M(ParticleSystem, setStartSpin) \
  M(ParticleSystem, setStartSpinVar) \
  M(ParticleSystem, setTangentialAccel) \
  M(ParticleSystem, setTangentialAccelVar) \
  M(ParticleSystem, getAtlasIndex) \
  M(ParticleSystem, getEmitterMode) \
  M(ParticleSystem, getPositionType) \
  M(ParticleSystem, getTotalParticles) \
  M(ParticleSystem, getParticleCount) \
  M(ParticleSystem, addParticles) \
  M(ParticleSystem, setAtlasIndex) \
  M(ParticleSystem, setEmitterMode) \
  M(ParticleSystem, setPositionType) \
  M(ParticleSystem, setTotalParticles) \
  M(ParticleSystem, setAutoRemoveOnFinish) \
  M(ParticleSystem, setBlendAdditive) \
  M(ParticleSystem, setRotationIsDir) \
  M(ParticleSystem, getGravity) \
  M(ParticleSystem, getPosVar) \
  M(ParticleSystem, getSourcePosition) \
  M(ParticleSystem, setGravity) \
  M(ParticleSystem, setPosVar) \
  M(ParticleSystem, setSourcePosition) \
  M(ParticleSystem, getEndColor) \
  M(ParticleSystem, getEndColorVar) \
  M(ParticleSystem, getStartColor) \
  M(ParticleSystem, getStartColorVar) \
  M(ParticleSystem, setEndColor) \
  M(ParticleSystem, setEndColorVar) \
  M(ParticleSystem, setStartColor) \
  M(ParticleSystem, setStartColorVar) \
  M(ParticleSystem, getBlendFunc) \
  M(ParticleSystem, setBlendFunc) \
  M(ParticleSystem, getTexture) \
  M(ParticleSystem, setTexture) \
  M(ParticleSystem, getBatchNode) \
  M(ParticleSystem, setBatchNode) \
  M(ParticleSystem, getResourceFile) \
  M(ParticleSystem, initWithTotalParticles) \
  M(ParticleSystem, initWithFile) \
  B(ParticleSystem, initWithDictionary, method_overloads<MX_MEMBER(ParticleSystem, initWithDictionary, bool(const ValueMap&)), MX_MEMBER(ParticleSystem, initWithDictionary, bool(const ValueMap&, const std::string&))>()) \
  R(MX_FN(ParticleSystem, ctor, 0))
// Both factories are bound to the base class here. The quad system and each preset list the same
// two script names again for their own class, so a call through one of those classes reaches that
// class's factory and not this one. A factory added here therefore does not appear in their lists
// by itself.
#define PARTICLE_SYSTEM_STATICS(S, F, B, R) \
  F(ParticleSystem, create) \
  F(ParticleSystem, createWithTotalParticles)
// clang-format on
MX_METHOD_TABLE(ParticleSystem, PARTICLE_SYSTEM_METHODS)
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
// clang-format off
#define PRESET_STATICS(Cls, S, F, B, R) \
  F(Cls, create) \
  F(Cls, createWithTotalParticles)
#define PRESET_METHODS(Cls, M, B, R) \
  M(Cls, init) \
  M(Cls, initWithTotalParticles)
#define NO_METHODS(Cls, M, B, R)
// clang-format on
MX_FAMILY_TABLES(ParticleFire, NO_METHODS, PRESET_STATICS)
MX_FAMILY_TABLES(ParticleExplosion, PRESET_METHODS, PRESET_STATICS)
MX_FAMILY_TABLES(ParticleFireworks, PRESET_METHODS, PRESET_STATICS)
MX_FAMILY_TABLES(ParticleFlower, PRESET_METHODS, PRESET_STATICS)
MX_FAMILY_TABLES(ParticleGalaxy, PRESET_METHODS, PRESET_STATICS)
MX_FAMILY_TABLES(ParticleMeteor, PRESET_METHODS, PRESET_STATICS)
MX_FAMILY_TABLES(ParticleRain, PRESET_METHODS, PRESET_STATICS)
MX_FAMILY_TABLES(ParticleSmoke, PRESET_METHODS, PRESET_STATICS)
MX_FAMILY_TABLES(ParticleSnow, PRESET_METHODS, PRESET_STATICS)
MX_FAMILY_TABLES(ParticleSpiral, PRESET_METHODS, PRESET_STATICS)
MX_FAMILY_TABLES(ParticleSun, PRESET_METHODS, PRESET_STATICS)

// ---- ParticleBatchNode
// clang-format off
#define PARTICLE_BATCH_NODE_METHODS(M, B, R) \
  M(ParticleBatchNode, disableParticle) \
  M(ParticleBatchNode, removeAllChildrenWithCleanup) \
  M(ParticleBatchNode, removeChildAtIndex) \
  M(ParticleBatchNode, insertChild) \
  M(ParticleBatchNode, initWithFile) \
  M(ParticleBatchNode, initWithTexture) \
  M(ParticleBatchNode, getBlendFunc) \
  M(ParticleBatchNode, setBlendFunc) \
  M(ParticleBatchNode, getTexture) \
  M(ParticleBatchNode, setTexture) \
  M(ParticleBatchNode, getTextureAtlas) \
  M(ParticleBatchNode, setTextureAtlas) \
  R(MX_FN(ParticleBatchNode, ctor, 0))
#define PARTICLE_BATCH_NODE_STATICS(S, F, B, R) \
  B(ParticleBatchNode, create, factory_defaults<&mirel2d::ParticleBatchNode::create, 1>("mirel2d::ParticleBatchNode", mirel2d::ParticleBatchNode::kDefaultCapacity)) \
  B(ParticleBatchNode, createWithTexture, factory_defaults<&mirel2d::ParticleBatchNode::createWithTexture, 1>("mirel2d::ParticleBatchNode", mirel2d::ParticleBatchNode::kDefaultCapacity))
// clang-format on
MX_METHOD_TABLE(ParticleBatchNode, PARTICLE_BATCH_NODE_METHODS)
MX_STATIC_TABLE(ParticleBatchNode, PARTICLE_BATCH_NODE_STATICS)

// ---- ParticleData (not counted: the script object that made it owns it)
// clang-format off
#define PARTICLE_DATA_METHODS(M, B, R) \
  M(ParticleData, init) \
  M(ParticleData, release) \
  M(ParticleData, copyParticle) \
  M(ParticleData, getMaxCount)
// clang-format on
MX_METHOD_TABLE(ParticleData, PARTICLE_DATA_METHODS)
