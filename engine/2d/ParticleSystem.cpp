/*
 * Reads an emitter's settings from a dictionary or particle file, then emits, ages and moves its
 * particles frame by frame. One of the init calls must succeed first, because it sizes the
 * per-attribute arrays that the later steps index. In each update, new particles are written
 * behind the living ones, the dead are replaced by the last, and the survivors are moved before
 * updateParticleQuads and postStep run. The living particles fill the indices below
 * _particleCount, and emission, ageing and drawnPosition all rely on that. Positions are stored
 * relative to the emitter, and drawnPosition turns them into node space according to the position
 * type.
 */
#include "2d/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "2d/ParticleBatchNode.h"
#include "base/Create.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/ZipUtils.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace mirel2d {

namespace {

constexpr float kPi = 3.14159265358979323846f;
float radians(float degrees) { return degrees * kPi / 180.0f; }
float degrees(float radians) { return radians * 180.0f / kPi; }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// A particle's life as a divisor: never zero.
float lifeDivisor(float life) { return std::max(life, 1e-6f); }

// Largest embedded image a particle file may carry, packed and unpacked.
constexpr size_t kMaxEmbeddedImage = size_t(16) << 20;

// New elements are value-initialised to zero, while elements below the old size keep their values.
template <class... Arrays>
void resizeAll(size_t n, Arrays&... arrays) {
  (arrays.resize(n, {}), ...);
}

// clear() alone would keep the capacity, so shrink_to_fit() asks for the memory back as well.
template <class... Arrays>
void clearAll(Arrays&... arrays) {
  ((arrays.clear(), arrays.shrink_to_fit()), ...);
}

template <class... Arrays>
void copyAll(size_t to, size_t from, Arrays&... arrays) {
  ((arrays[to] = arrays[from]), ...);
}

// Names every array of ParticleData once, for resize, release and copyParticle to share. An array
// added to the class must be added here too, or it would stay empty when initParticles indexes it
// and be left behind when a particle is moved.
#define MX_PARTICLE_ARRAYS(d)                                                                                     \
  d.posx, d.posy, d.startPosX, d.startPosY, d.colorR, d.colorG, d.colorB, d.colorA, d.deltaColorR, d.deltaColorG, \
      d.deltaColorB, d.deltaColorA, d.size, d.deltaSize, d.rotation, d.deltaRotation, d.timeToLive, d.atlasIndex, \
      d.modeA.dirX, d.modeA.dirY, d.modeA.radialAccel, d.modeA.tangentialAccel, d.modeB.angle,                    \
      d.modeB.degreesPerSecond, d.modeB.radius, d.modeB.deltaRadius

// A missing key and a NaN or infinite value both give the fallback, so no non-finite number from a
// file reaches the simulation through here.
float number(const ValueMap& dict, const char* key, float fallback = 0.0f) {
  auto it = dict.find(key);
  if (it == dict.end()) return fallback;
  float v = it->second.asFloat();
  return std::isfinite(v) ? v : fallback;
}

int integer(const ValueMap& dict, const char* key, int fallback = 0) {
  auto it = dict.find(key);
  return it == dict.end() ? fallback : it->second.asInt();
}

std::string text(const ValueMap& dict, const char* key) {
  auto it = dict.find(key);
  return it == dict.end() ? std::string() : it->second.asString();
}

// Builds four keys from the prefix, so "startColor" reads "startColorRed" to "startColorAlpha". A
// missing channel is 0, alpha included.
Color4F color(const ValueMap& dict, const char* prefix) {
  const std::string p(prefix);
  return Color4F(number(dict, (p + "Red").c_str()), number(dict, (p + "Green").c_str()),
                 number(dict, (p + "Blue").c_str()), number(dict, (p + "Alpha").c_str()));
}

// A texture from base64 text holding a PNG or JPEG, gzip- or zlib-packed or not.
Texture2D* embeddedTexture(const std::string& data, const std::string& key) {
  std::vector<unsigned char> packed;
  // The length is tested before decoding, so text over 32 MiB costs no decoding work. Base64
  // spends 4 characters on 3 bytes, so a 16 MiB image needs about 21.3 MiB of text and fits.
  if (data.size() > kMaxEmbeddedImage * 2 || !base64Decode(data, &packed) || packed.empty()) {
    log("ParticleSystem: textureImageData is not valid base64");
    return nullptr;
  }
  std::vector<unsigned char> bytes;
  // Whether the data is packed is judged from the bytes themselves; the dictionary has no key for
  // it.
  if (isGzip(packed.data(), packed.size()) || isZlib(packed.data(), packed.size())) {
    if (!inflateMemory(packed.data(), packed.size(), &bytes, kMaxEmbeddedImage)) {
      log("ParticleSystem: textureImageData does not inflate");
      return nullptr;
    }
  } else {
    // Swapping hands the buffer over without copying the image.
    bytes.swap(packed);
  }
  auto* image = new Image();
  Texture2D* texture = nullptr;
  if (image->initWithImageData(bytes.data(), static_cast<ssize_t>(bytes.size()))) {
    texture = TextureCache::getInstance()->addImage(image, key);
  } else {
    log("ParticleSystem: textureImageData holds no image");
  }
  // Drops the reference that came with new, on the failure path as well as after addImage. The
  // texture is returned without a reference taken here; setTexture retains it.
  image->release();
  return texture;
}

}  // namespace

// ---------------------------------------------------------------------------
// ParticleData

bool ParticleData::init(int count) {
  // Emptying the record first means a refused count leaves it empty, and an accepted one starts
  // with zeros instead of old particles.
  release();
  if (count <= 0 || count > ParticleSystem::kMaxParticles) {
    log("ParticleData::init: %d particles are out of range (1 to %d)", count, ParticleSystem::kMaxParticles);
    return false;
  }
  return resize(count);
}

// Unlike init, this accepts 0 and keeps the values of the particles that still fit.
bool ParticleData::resize(int count) {
  if (count < 0 || count > ParticleSystem::kMaxParticles) {
    log("ParticleData::resize: %d particles are out of range", count);
    return false;
  }
  resizeAll(static_cast<size_t>(count), MX_PARTICLE_ARRAYS((*this)));
  // maxCount is the bound that copyParticle, initParticles and drawnPosition check against, so it
  // has to match the array sizes.
  maxCount = static_cast<unsigned int>(count);
  return true;
}

void ParticleData::release() {
  clearAll(MX_PARTICLE_ARRAYS((*this)));
  maxCount = 0;
}

void ParticleData::copyParticle(int p1, int p2) {
  if (p1 < 0 || p2 < 0 || static_cast<unsigned int>(p1) >= maxCount || static_cast<unsigned int>(p2) >= maxCount) {
    log("ParticleData::copyParticle: index %d or %d outside the %u particles", p1, p2, maxCount);
    return;
  }
  copyAll(static_cast<size_t>(p1), static_cast<size_t>(p2), MX_PARTICLE_ARRAYS((*this)));
}

// ---------------------------------------------------------------------------
// ParticleSystem

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  return createAutoreleased<ParticleSystem>([&](ParticleSystem* p) { return p->initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int numberOfParticles) {
  return createAutoreleased<ParticleSystem>(
      [&](ParticleSystem* p) { return p->initWithTotalParticles(numberOfParticles); });
}

ParticleSystem::ParticleSystem() = default;

// Gives back the reference taken in setTexture. The batch node was never retained, so it is left
// alone.
ParticleSystem::~ParticleSystem() {
  if (_texture) _texture->release();
}

// initWithTotalParticles is virtual, so a subclass's override runs here with the default of 150.
bool ParticleSystem::init() { return initWithTotalParticles(150); }

bool ParticleSystem::initWithFile(const std::string& plistFile) {
  const std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
  // A name that cannot be found becomes an empty map, so it ends in the same log line and failure
  // as a file with nothing in it.
  ValueMap dict = path.empty() ? ValueMap() : FileUtils::getInstance()->getValueMapFromFile(path);
  if (dict.empty()) {
    log("ParticleSystem::initWithFile: nothing read from '%s'", plistFile.c_str());
    return false;
  }
  _plistFile = path;
  // The folder the file was found in, not the one its name gives: a name
  // found through the search paths has its images there.
  const size_t slash = path.rfind('/');
  // Keeps the trailing slash because the texture name is appended directly: "/a/b/fire.plist"
  // gives "/a/b/".
  const std::string dirname = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  return initWithDictionary(dict, dirname);
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary) { return initWithDictionary(dictionary, ""); }

bool ParticleSystem::initWithDictionary(const ValueMap& dict, const std::string& dirname) {
  const int maxParticles = integer(dict, "maxParticles");
  // Has to come before the settings are read, since it resets the blending, position type and
  // mode. A missing maxParticles reads as 0, which ParticleData::init refuses, so the whole load
  // fails.
  if (!initWithTotalParticles(maxParticles)) return false;
  _angle = number(dict, "angle");
  _angleVar = number(dict, "angleVariance");
  _duration = number(dict, "duration");
  _blendFunc.src = static_cast<unsigned int>(integer(dict, "blendFuncSource", 1));
  _blendFunc.dst = static_cast<unsigned int>(integer(dict, "blendFuncDestination", 0x303));
  _startColor = color(dict, "startColor");
  _startColorVar = color(dict, "startColorVariance");
  _endColor = color(dict, "finishColor");
  _endColorVar = color(dict, "finishColorVariance");
  _startSize = number(dict, "startParticleSize");
  _startSizeVar = number(dict, "startParticleSizeVariance");
  _endSize = number(dict, "finishParticleSize");
  _endSizeVar = number(dict, "finishParticleSizeVariance");
  // The file's source position moves the node itself; _sourcePosition, the offset inside the node,
  // is not touched.
  setPosition(Vec2(number(dict, "sourcePositionx"), number(dict, "sourcePositiony")));
  _posVar = Vec2(number(dict, "sourcePositionVariancex"), number(dict, "sourcePositionVariancey"));
  _startSpin = number(dict, "rotationStart");
  _startSpinVar = number(dict, "rotationStartVariance");
  _endSpin = number(dict, "rotationEnd");
  _endSpinVar = number(dict, "rotationEndVariance");
  // A missing emitterType means gravity mode, while an unknown number fails the load.
  const int mode = integer(dict, "emitterType");
  if (mode != 0 && mode != 1) {
    log("ParticleSystem::initWithDictionary: unknown emitterType %d", mode);
    return false;
  }
  _emitterMode = static_cast<Mode>(mode);
  // Just the settings of the chosen mode are read; those of the other mode keep the values they
  // had.
  if (_emitterMode == Mode::GRAVITY) {
    _modeA.gravity = Vec2(number(dict, "gravityx"), number(dict, "gravityy"));
    _modeA.speed = number(dict, "speed");
    _modeA.speedVar = number(dict, "speedVariance");
    _modeA.radialAccel = number(dict, "radialAcceleration");
    _modeA.radialAccelVar = number(dict, "radialAccelVariance");
    _modeA.tangentialAccel = number(dict, "tangentialAcceleration");
    _modeA.tangentialAccelVar = number(dict, "tangentialAccelVariance");
    // Accepts a non-zero number as well as the text "true".
    _modeA.rotationIsDir = integer(dict, "rotationIsDir") != 0 || text(dict, "rotationIsDir") == "true";
  } else {
    // The file's maximum radius is where particles start and its minimum radius is where they end.
    _modeB.startRadius = number(dict, "maxRadius");
    _modeB.startRadiusVar = number(dict, "maxRadiusVariance");
    _modeB.endRadius = number(dict, "minRadius");
    _modeB.endRadiusVar = number(dict, "minRadiusVariance");
    _modeB.rotatePerSecond = number(dict, "rotatePerSecond");
    _modeB.rotatePerSecondVar = number(dict, "rotatePerSecondVariance");
  }
  _life = number(dict, "particleLifespan");
  _lifeVar = number(dict, "particleLifespanVariance");
  // The fallback of -1 marks a missing rate, and a negative rate in the file is treated the same
  // way. With 200 particles and a life of 4 seconds, the derived rate is 50 a second; with a life
  // of 0 it is 0.
  const float rate = number(dict, "emissionRate", -1.0f);
  // Without a rate, the whole count over a particle's life (within a float however short the life).
  const double derived = _life > 0.0f ? static_cast<double>(_totalParticles) / static_cast<double>(_life) : 0.0;
  _emissionRate = rate >= 0.0f
                      ? rate
                      : static_cast<float>(std::min(derived, static_cast<double>(std::numeric_limits<float>::max())));
  const int positionType = integer(dict, "positionType", 0);
  // An unknown position type does not fail the load; the FREE set by initWithTotalParticles stays.
  if (positionType >= 0 && positionType <= 2) _positionType = static_cast<PositionType>(positionType);
  // Only the value -1 flips the y axis; a missing key does not.
  _yCoordFlipped = integer(dict, "yCoordFlipped", 1) == -1;

  // The texture: a file next to the particle file, else one found through the
  // search paths, else a texture already cached under the name, else the
  // embedded image.
  const std::string textureName = text(dict, "textureFileName");
  Texture2D* texture = nullptr;
  if (!textureName.empty()) {
    const std::string local = textureName[0] == '/' ? textureName : dirname + textureName;
    for (const std::string& name : {local, textureName}) {
      // The test on texture stops the loop's work at the first name that loads, so the copy beside
      // the particle file wins over one from the search paths.
      if (!texture && FileUtils::getInstance()->isFileExist(name))
        texture = TextureCache::getInstance()->addImage(name);
    }
    if (!texture) texture = TextureCache::getInstance()->getTextureForKey(textureName);
  }
  const std::string imageData = text(dict, "textureImageData");
  if (!texture && !imageData.empty()) {
    // An image without a name is cached under the particle file's path followed by "#texture".
    texture = embeddedTexture(imageData, textureName.empty() ? _plistFile + "#texture" : textureName);
  }
  // Fails only when the dictionary asked for a texture. With neither a name nor image data, the
  // system loads without one.
  if (!texture && (!textureName.empty() || !imageData.empty())) {
    log("ParticleSystem::initWithDictionary: texture '%s' not loaded", textureName.c_str());
    return false;
  }
  if (texture) {
    // The file's blending stands, whatever the texture's alpha.
    const BlendFunc blend = _blendFunc;
    // setTexture also runs updateBlendFunc, which may exchange one alpha blend for the other,
    // hence the copy taken above.
    setTexture(texture);
    _blendFunc = blend;
  }
  return true;
}

// Resets the counters, mode, position type and blending, but leaves life, colours, sizes and
// emission rate as they were. A subclass or caller sets those afterwards.
bool ParticleSystem::initWithTotalParticles(int numberOfParticles) {
  if (!_particleData.init(numberOfParticles)) return false;
  _totalParticles = numberOfParticles;
  _allocatedParticles = numberOfParticles;
  _particleCount = 0;
  _isActive = true;
  _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  _positionType = PositionType::FREE;
  _emitterMode = Mode::GRAVITY;
  _isAutoRemoveOnFinish = false;
  _elapsed = 0.0f;
  _emitCounter = 0.0f;
  _transformSystemDirty = false;
  return true;
}

void ParticleSystem::setTotalParticles(int totalParticles) {
  if (totalParticles < 0 || totalParticles > kMaxParticles) {
    log("ParticleSystem::setTotalParticles: %d is out of range (0 to %d)", totalParticles, kMaxParticles);
    return;
  }
  // The arrays grow but never shrink here. Going from 500 to 100 keeps room for 500, so a later
  // 400 needs no resize.
  if (totalParticles > _allocatedParticles) {
    if (!_particleData.resize(totalParticles)) return;
    _allocatedParticles = totalParticles;
  }
  _totalParticles = totalParticles;
  // The particles at the highest indices are dropped, whatever life they have left.
  if (_particleCount > static_cast<unsigned int>(totalParticles))
    _particleCount = static_cast<unsigned int>(totalParticles);
}

void ParticleSystem::setBatchNode(ParticleBatchNode* batchNode) {
  // Null is accepted at any time and detaches the system from its batch node.
  if (batchNode && static_cast<Node*>(batchNode) != getParent()) {
    log("ParticleSystem::setBatchNode: only the batch node the system is a child of draws it");
    return;
  }
  _batchNode = batchNode;
}

void ParticleSystem::setEmissionRate(float rate) {
  // Written as a negated comparison because NaN fails every comparison and so is caught here;
  // infinity needs the second test.
  if (!(rate >= 0.0f) || !std::isfinite(rate)) {
    log("ParticleSystem::setEmissionRate: %g particles a second is not a rate; the rate is kept", double(rate));
    return;
  }
  _emissionRate = rate;
}

void ParticleSystem::setEmitterMode(Mode mode) {
  // An enum class can hold any integer cast to it, so the value is checked before update and
  // initParticles branch on it.
  if (mode != Mode::GRAVITY && mode != Mode::RADIUS) {
    log("ParticleSystem::setEmitterMode: unknown mode %d", static_cast<int>(mode));
    return;
  }
  _emitterMode = mode;
}

void ParticleSystem::setPositionType(PositionType type) {
  if (type != PositionType::FREE && type != PositionType::RELATIVE && type != PositionType::GROUPED) {
    log("ParticleSystem::setPositionType: unknown type %d", static_cast<int>(type));
    return;
  }
  _positionType = type;
}

void ParticleSystem::addParticles(int count) {
  if (count <= 0) return;
  // Taking the smaller count keeps the unsigned subtraction from wrapping below zero. With a total
  // of 100 and 95 alive, a request for 10 emits 5.
  const unsigned int room =
      static_cast<unsigned int>(_totalParticles) - std::min(_particleCount, static_cast<unsigned int>(_totalParticles));
  const unsigned int n = std::min(static_cast<unsigned int>(count), room);
  if (n == 0) return;
  // initParticles writes from _particleCount onwards, so the count must be raised after it, not
  // before.
  initParticles(n);
  _particleCount += n;
}

// The result lies in a different space for each type: world space for FREE, the parent's space for
// RELATIVE, and zero for GROUPED, which needs no correction.
Vec2 ParticleSystem::emitterOrigin() const {
  if (_positionType == PositionType::FREE) return convertToWorldSpace(Vec2::ZERO);
  if (_positionType == PositionType::RELATIVE) return _position;
  return Vec2::ZERO;
}

// Each random_minus1_1() call advances the shared random source, so adding, removing or reordering
// draws changes what a seeded system plays.
void ParticleSystem::initParticles(unsigned int count) {
  ParticleData& d = _particleData;
  const unsigned int begin = _particleCount;
  const unsigned int end = std::min(begin + count, d.maxCount);
  const Vec2 origin = emitterOrigin();
  for (unsigned int i = begin; i < end; ++i) {
    // A variance larger than the life could give a negative span, which is cut to 0. Such a
    // particle dies in the next ageing pass.
    const float life = std::max(0.0f, _life + _lifeVar * random_minus1_1());
    d.timeToLive[i] = life;
    d.posx[i] = _sourcePosition.x + _posVar.x * random_minus1_1();
    d.posy[i] = _sourcePosition.y + _posVar.y * random_minus1_1();
    const Color4F start(clamp01(_startColor.r + _startColorVar.r * random_minus1_1()),
                        clamp01(_startColor.g + _startColorVar.g * random_minus1_1()),
                        clamp01(_startColor.b + _startColorVar.b * random_minus1_1()),
                        clamp01(_startColor.a + _startColorVar.a * random_minus1_1()));
    const Color4F finish(clamp01(_endColor.r + _endColorVar.r * random_minus1_1()),
                         clamp01(_endColor.g + _endColorVar.g * random_minus1_1()),
                         clamp01(_endColor.b + _endColorVar.b * random_minus1_1()),
                         clamp01(_endColor.a + _endColorVar.a * random_minus1_1()));
    // The deltas below are rates per second: red going from 1 to 0 over 2 seconds gives -0.5. The
    // divisor keeps a life of 0 from dividing by zero.
    const float divisor = lifeDivisor(life);
    d.colorR[i] = start.r;
    d.colorG[i] = start.g;
    d.colorB[i] = start.b;
    d.colorA[i] = start.a;
    d.deltaColorR[i] = (finish.r - start.r) / divisor;
    d.deltaColorG[i] = (finish.g - start.g) / divisor;
    d.deltaColorB[i] = (finish.b - start.b) / divisor;
    d.deltaColorA[i] = (finish.a - start.a) / divisor;
    const float startSize = std::max(0.0f, _startSize + _startSizeVar * random_minus1_1());
    d.size[i] = startSize;
    // The marker value -1 holds the size constant, and the end-size variance is then not used.
    if (_endSize == START_SIZE_EQUAL_TO_END_SIZE) {
      d.deltaSize[i] = 0.0f;
    } else {
      const float endSize = std::max(0.0f, _endSize + _endSizeVar * random_minus1_1());
      d.deltaSize[i] = (endSize - startSize) / divisor;
    }
    const float startSpin = _startSpin + _startSpinVar * random_minus1_1();
    const float endSpin = _endSpin + _endSpinVar * random_minus1_1();
    d.rotation[i] = startSpin;
    d.deltaRotation[i] = (endSpin - startSpin) / divisor;
    // The emitter's place at birth is stored so that drawnPosition can tell how far the system has
    // moved since.
    d.startPosX[i] = origin.x;
    d.startPosY[i] = origin.y;
    if (_emitterMode == Mode::GRAVITY) {
      const float a = radians(_angle + _angleVar * random_minus1_1());
      const float s = _modeA.speed + _modeA.speedVar * random_minus1_1();
      // Angle and speed become a velocity: 90 degrees at speed 100 gives about (0, 100).
      d.modeA.dirX[i] = std::cos(a) * s;
      d.modeA.dirY[i] = std::sin(a) * s;
      d.modeA.radialAccel[i] = _modeA.radialAccel + _modeA.radialAccelVar * random_minus1_1();
      d.modeA.tangentialAccel[i] = _modeA.tangentialAccel + _modeA.tangentialAccelVar * random_minus1_1();
      // Replaces the start spin with the negated direction of travel, so a particle heading along
      // +y starts at -90. The rate worked out from the two spins still turns it afterwards.
      if (_modeA.rotationIsDir) d.rotation[i] = -degrees(std::atan2(d.modeA.dirY[i], d.modeA.dirX[i]));
    } else {
      const float startRadius = _modeB.startRadius + _modeB.startRadiusVar * random_minus1_1();
      d.modeB.radius[i] = startRadius;
      // The marker value -1 keeps the particle on a circle of constant radius, and the end-radius
      // variance is not used.
      if (_modeB.endRadius == START_RADIUS_EQUAL_TO_END_RADIUS) {
        d.modeB.deltaRadius[i] = 0.0f;
      } else {
        const float endRadius = _modeB.endRadius + _modeB.endRadiusVar * random_minus1_1();
        d.modeB.deltaRadius[i] = (endRadius - startRadius) / divisor;
      }
      d.modeB.angle[i] = radians(_angle + _angleVar * random_minus1_1());
      // Stored in radians per second despite the array's name, since update adds it to an angle in
      // radians.
      d.modeB.degreesPerSecond[i] = radians(_modeB.rotatePerSecond + _modeB.rotatePerSecondVar * random_minus1_1());
    }
  }
}

// Ends emission only; update goes on ageing and moving the particles still alive.
void ParticleSystem::stopSystem() {
  _isActive = false;
  _elapsed = _duration;
  _emitCounter = 0.0f;
}

void ParticleSystem::resetSystem() {
  _isActive = true;
  _elapsed = 0.0f;
  // The particles are only marked dead here. Their slots are freed by the ageing pass of the next
  // update, which comes after that update's emission step.
  for (unsigned int i = 0; i < _particleCount; ++i) _particleData.timeToLive[i] = 0.0f;
}

// Updates are scheduled only while the node is entered; onExit undoes the two steps in reverse
// order.
void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void ParticleSystem::update(float dt) {
  Node::update(dt);
  // A zero step passes, and updateWithNoTime relies on that to refresh the quads without moving
  // anything.
  if (!std::isfinite(dt) || dt < 0.0f) return;
  ParticleData& d = _particleData;
  if (_isActive && _emissionRate > 0.0f && !_emissionsPaused) {
    const unsigned int total = static_cast<unsigned int>(std::max(_totalParticles, 0));
    // Time is saved up only while there is room, so a full system does not build up a backlog and
    // release it in a burst.
    if (_particleCount < total) _emitCounter += dt;
    if (!(_emitCounter >= 0.0f)) _emitCounter = 0.0f;
    // Seconds waited times particles a second, in doubles: a rate too small
    // to make one particle in the time waited makes none.
    const unsigned int room = total - std::min(_particleCount, total);
    const double due = static_cast<double>(_emitCounter) * static_cast<double>(_emissionRate);
    // The comparison with room comes before the cast, because a double too large for unsigned int
    // must not be converted. At 10 particles a second and 0.25 seconds waited, due is 2.5 and 2
    // are emitted.
    const unsigned int emitCount = due >= room ? room : due >= 1.0 ? static_cast<unsigned int>(due) : 0;
    if (emitCount > 0) {
      addParticles(static_cast<int>(emitCount));
      // Subtracts only the time the emitted particles used, so fractions carry over: 0.25 - 2 / 10
      // leaves 0.05 seconds for the next frame.
      _emitCounter = static_cast<float>(
          std::max(0.0, static_cast<double>(_emitCounter) - emitCount / static_cast<double>(_emissionRate)));
    }
    // The duration clock stands still while emission is paused or the rate is 0.
    _elapsed += dt;
    if (_elapsed < 0.0f) _elapsed = 0.0f;
    if (_duration != DURATION_INFINITY && _duration < _elapsed) stopSystem();
  }
  // Age the particles; the dead ones take the place of the last.
  for (unsigned int i = 0; i < _particleCount;) {
    // Particles emitted earlier in this same update are aged by the full dt too.
    d.timeToLive[i] -= dt;
    if (d.timeToLive[i] > 0.0f) {
      ++i;
      continue;
    }
    // The index is not advanced after a removal, because the particle moved into it has not been
    // aged yet. With 5 alive and index 1 dead, index 4 is copied to 1, the count becomes 4 and
    // index 1 is looked at again. The order of particles is not kept.
    const unsigned int last = _particleCount - 1;
    if (i != last) d.copyParticle(static_cast<int>(i), static_cast<int>(last));
    --_particleCount;
  }
  for (unsigned int i = 0; i < _particleCount; ++i) {
    if (_emitterMode == Mode::GRAVITY) {
      Vec2 pos(d.posx[i], d.posy[i]);
      Vec2 radial;
      // A particle exactly at the origin has no outward direction; its radial vector stays zero
      // instead of dividing by a length of 0.
      if (pos.x != 0.0f || pos.y != 0.0f) radial = pos / pos.length();
      // The outward direction turned by 90 degrees: (1, 0) becomes (0, 1).
      const Vec2 tangential = Vec2(-radial.y, radial.x) * d.modeA.tangentialAccel[i];
      const Vec2 accel = radial * d.modeA.radialAccel[i] + tangential + _modeA.gravity;
      // The velocity changes before the position does, so this frame's acceleration already
      // affects this frame's movement.
      d.modeA.dirX[i] += accel.x * dt;
      d.modeA.dirY[i] += accel.y * dt;
      // The flip applies to the y step alone; the stored velocity keeps its sign, so the
      // acceleration adds up as usual.
      const float flip = _yCoordFlipped ? -1.0f : 1.0f;
      d.posx[i] += d.modeA.dirX[i] * dt;
      d.posy[i] += d.modeA.dirY[i] * dt * flip;
    } else {
      d.modeB.angle[i] += d.modeB.degreesPerSecond[i] * dt;
      d.modeB.radius[i] += d.modeB.deltaRadius[i] * dt;
      // The position is computed afresh from angle and radius, which overwrites the source offset
      // and position variance set at birth. An angle of 0 with radius 10 gives (-10, 0).
      d.posx[i] = -std::cos(d.modeB.angle[i]) * d.modeB.radius[i];
      d.posy[i] = -std::sin(d.modeB.angle[i]) * d.modeB.radius[i] * (_yCoordFlipped ? -1.0f : 1.0f);
    }
    d.colorR[i] += d.deltaColorR[i] * dt;
    d.colorG[i] += d.deltaColorG[i] * dt;
    d.colorB[i] += d.deltaColorB[i] * dt;
    d.colorA[i] += d.deltaColorA[i] * dt;
    // The floor at zero keeps a shrinking particle from getting a negative size through rounding.
    d.size[i] = std::max(0.0f, d.size[i] + d.deltaSize[i] * dt);
    d.rotation[i] += d.deltaRotation[i] * dt;
  }
  // Comes after all movement so that an override sees this frame's values; the base version does
  // nothing.
  updateParticleQuads();
  _transformSystemDirty = false;
  if (_particleCount == 0 && !_isActive && _isAutoRemoveOnFinish) {
    unscheduleUpdate();
    if (_parent) {
      // Removal from the parent may drop the last reference, so the system holds one on itself
      // during the call. After release() the object may be gone, so no member may be touched
      // before the return.
      retain();
      _parent->removeChild(this, true);
      release();
    }
    return;
  }
  postStep();
}

// Works out the transform and origin on each call; a loop over many particles should compute them
// once and use the other overload.
Vec2 ParticleSystem::drawnPosition(unsigned int i) const {
  return drawnPosition(i, getWorldToNodeTransform(), emitterOrigin());
}

Vec2 ParticleSystem::drawnPosition(unsigned int i, const Mat4& worldToNode, const Vec2& origin) const {
  const ParticleData& d = _particleData;
  // An index past the living particles gives zero, not the stale values left in the arrays.
  if (i >= _particleCount || i >= d.maxCount) return Vec2::ZERO;
  const Vec2 pos(d.posx[i], d.posy[i]);
  if (_positionType == PositionType::GROUPED) return pos;
  const Vec2 start(d.startPosX[i], d.startPosY[i]);
  // Takes away the distance the system has moved since the particle's birth. Emitted at x 100 with
  // an offset of 5 and the system now at 130, the result is 5 - 30 = -25, which is still 105 in an
  // unrotated, unscaled parent.
  if (_positionType == PositionType::RELATIVE) return pos - (origin - start);
  // Emitted at `start` in the world: where that is in node space now.
  const Vec3 p = worldToNode.transformPoint(Vec3(start.x + pos.x, start.y + pos.y, 0.0f));
  return Vec2(p.x, p.y);
}

void ParticleSystem::setTexture(Texture2D* texture) {
  if (texture == _texture) return;
  // The new texture is retained before the old one is released, and the field is set before
  // updateBlendFunc reads it.
  if (texture) texture->retain();
  if (_texture) _texture->release();
  _texture = texture;
  updateBlendFunc();
}

void ParticleSystem::updateBlendFunc() {
  if (!_texture) return;
  const bool premultiplied = _texture->hasPremultipliedAlpha();
  // Colours follow the texture; a blend of the script's own choice stays.
  _opacityModifyRGB = premultiplied;
  // Switches only between the two standard alpha blends, so additive or custom blending is left as
  // it is.
  if (_blendFunc == BlendFunc::ALPHA_PREMULTIPLIED && !premultiplied) {
    _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  } else if (_blendFunc == BlendFunc::ALPHA_NON_PREMULTIPLIED && premultiplied) {
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  }
}

bool ParticleSystem::isBlendAdditive() const { return _blendFunc == BlendFunc::ADDITIVE; }

void ParticleSystem::setBlendAdditive(bool additive) {
  if (additive) {
    _blendFunc = BlendFunc::ADDITIVE;
  } else {
    // Without a texture, the premultiplied blend is chosen; updateBlendFunc corrects it once a
    // texture is set.
    _blendFunc = _texture && !_texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_NON_PREMULTIPLIED
                                                                : BlendFunc::ALPHA_PREMULTIPLIED;
  }
}

// The setters drop their value when this is false. The getters use it only for the log line and
// still return the stored field.
bool ParticleSystem::gravityMode(const char* what) const {
  if (_emitterMode == Mode::GRAVITY) return true;
  log("ParticleSystem::%s: only in gravity mode", what);
  return false;
}

bool ParticleSystem::radiusMode(const char* what) const {
  if (_emitterMode == Mode::RADIUS) return true;
  log("ParticleSystem::%s: only in radius mode", what);
  return false;
}

// Mode-bound accessors: the value is kept whatever the mode, but only read
// and written in its own mode, so a misconfigured script sees it at once.
#define MX_MODE_ACCESSORS(Get, Set, Type, Check, field)                                    \
  Type ParticleSystem::Get() const {                                                       \
    Check(#Get);                                                                           \
    return field;                                                                          \
  }                                                                                        \
  void ParticleSystem::Set(Type value) {                                                   \
    if (Check(#Set) && takesNumber(double(value), "ParticleSystem::" #Set)) field = value; \
  }
// The mode is checked before the value, so a call in the wrong mode never reaches takesNumber.
// Call setEmitterMode before these setters, or their values are dropped.
MX_MODE_ACCESSORS(getSpeed, setSpeed, float, gravityMode, _modeA.speed)
MX_MODE_ACCESSORS(getSpeedVar, setSpeedVar, float, gravityMode, _modeA.speedVar)
MX_MODE_ACCESSORS(getTangentialAccel, setTangentialAccel, float, gravityMode, _modeA.tangentialAccel)
MX_MODE_ACCESSORS(getTangentialAccelVar, setTangentialAccelVar, float, gravityMode, _modeA.tangentialAccelVar)
MX_MODE_ACCESSORS(getRadialAccel, setRadialAccel, float, gravityMode, _modeA.radialAccel)
MX_MODE_ACCESSORS(getRadialAccelVar, setRadialAccelVar, float, gravityMode, _modeA.radialAccelVar)
MX_MODE_ACCESSORS(getRotationIsDir, setRotationIsDir, bool, gravityMode, _modeA.rotationIsDir)
MX_MODE_ACCESSORS(getStartRadius, setStartRadius, float, radiusMode, _modeB.startRadius)
MX_MODE_ACCESSORS(getStartRadiusVar, setStartRadiusVar, float, radiusMode, _modeB.startRadiusVar)
MX_MODE_ACCESSORS(getEndRadius, setEndRadius, float, radiusMode, _modeB.endRadius)
MX_MODE_ACCESSORS(getEndRadiusVar, setEndRadiusVar, float, radiusMode, _modeB.endRadiusVar)
MX_MODE_ACCESSORS(getRotatePerSecond, setRotatePerSecond, float, radiusMode, _modeB.rotatePerSecond)
MX_MODE_ACCESSORS(getRotatePerSecondVar, setRotatePerSecondVar, float, radiusMode, _modeB.rotatePerSecondVar)
#undef MX_MODE_ACCESSORS

const Vec2& ParticleSystem::getGravity() {
  gravityMode("getGravity");
  return _modeA.gravity;
}

// Follows the same rule as the generated setters, but is written out because a Vec2 cannot be cast
// to double as the macro does.
void ParticleSystem::setGravity(const Vec2& gravity) {
  if (gravityMode("setGravity") && takesNumber(gravity, "ParticleSystem::setGravity")) _modeA.gravity = gravity;
}

}  // namespace mirel2d
