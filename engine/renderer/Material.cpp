/*
 * Turns a properties tree into a material and applies it to GL. Loading walks from material to
 * technique to pass, filling the state block at each level and giving a pass its program state,
 * uniforms and textures. Drawing goes the other way: Pass::bind applies the program, then climbs
 * the _parent links, merges the blocks it finds from the root down and sends the result to GL.
 * Pass::unbind later writes fixed values back for the states those levels had set. The parent
 * links therefore have to be in place before a bind, and a failed load surfaces as false or null.
 */
#include "renderer/Material.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/Log.h"
#include "base/Properties.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace mirel2d {

namespace {

RenderState::StateBlock* s_defaultState = nullptr;

// One row of the tables that translate words of the properties format into GL constants.
struct Name {
  const char* text;
  uint32_t value;
};

// Compares text exactly, case included. On a miss *out keeps its old value, which filterMode
// relies on for its fallback.
bool lookup(const Name* table, size_t n, const std::string& text, uint32_t* out) {
  for (size_t i = 0; i < n; ++i) {
    if (text == table[i].text) {
      *out = table[i].value;
      return true;
    }
  }
  return false;
}

const Name kBlendFactors[] = {{"ZERO", GL_ZERO},
                              {"ONE", GL_ONE},
                              {"SRC_COLOR", GL_SRC_COLOR},
                              {"ONE_MINUS_SRC_COLOR", GL_ONE_MINUS_SRC_COLOR},
                              {"DST_COLOR", GL_DST_COLOR},
                              {"ONE_MINUS_DST_COLOR", GL_ONE_MINUS_DST_COLOR},
                              {"SRC_ALPHA", GL_SRC_ALPHA},
                              {"ONE_MINUS_SRC_ALPHA", GL_ONE_MINUS_SRC_ALPHA},
                              {"DST_ALPHA", GL_DST_ALPHA},
                              {"ONE_MINUS_DST_ALPHA", GL_ONE_MINUS_DST_ALPHA},
                              {"CONSTANT_ALPHA", GL_CONSTANT_ALPHA},
                              {"ONE_MINUS_CONSTANT_ALPHA", GL_ONE_MINUS_CONSTANT_ALPHA},
                              {"SRC_ALPHA_SATURATE", GL_SRC_ALPHA_SATURATE}};
const Name kCullSides[] = {{"BACK", GL_BACK}, {"FRONT", GL_FRONT}, {"FRONT_AND_BACK", GL_FRONT_AND_BACK}};
const Name kWindings[] = {{"CCW", GL_CCW}, {"CW", GL_CW}};
const Name kDepthFuncs[] = {{"NEVER", GL_NEVER},   {"LESS", GL_LESS},       {"EQUAL", GL_EQUAL},
                            {"LEQUAL", GL_LEQUAL}, {"GREATER", GL_GREATER}, {"NOTEQUAL", GL_NOTEQUAL},
                            {"GEQUAL", GL_GEQUAL}, {"ALWAYS", GL_ALWAYS}};

// Accepts exactly "true", "1", "false" and "0"; "TRUE" or "yes" fails and leaves *out alone. The
// comma expressions assign the flag first and then return true for "parsed", so the return value
// is not the flag itself.
bool parseFlag(const std::string& v, bool* out) {
  if (v == "true" || v == "1") return *out = true, true;
  if (v == "false" || v == "0") return *out = false, true;
  return false;
}

void enableCap(GLenum cap, bool on) {
  if (on)
    glEnable(cap);
  else
    glDisable(cap);
}

}  // namespace

// ---------------------------------------------------------------------------
// StateBlock

RenderState::StateBlock* RenderState::StateBlock::create() {
  auto* block = new StateBlock();
  block->autorelease();
  return block;
}

void RenderState::StateBlock::bind() {
  if (!GL::hasContext()) return;
  // The three blend bits lead to a single blendFunc call, because source and destination factors
  // can't be set apart. A factor that was not set goes in with its default.
  if (_bits & (BLEND | BLEND_SRC | BLEND_DST)) {
    // Setting a factor without "blend" counts as asking for blending: blendSrc = SRC_ALPHA alone
    // gives (GL_SRC_ALPHA, GL_ZERO). With blend = false the factors are ignored and (GL_ONE,
    // GL_ZERO) is used, which writes source * 1 + destination * 0, the plain source colour.
    bool blend = (_bits & BLEND) ? _blend : true;
    if (blend)
      GL::blendFunc(_blendSrc, _blendDst);
    else
      GL::blendFunc(GL_ONE, GL_ZERO);
  }
  if (_bits & CULL_FACE) enableCap(GL_CULL_FACE, _cullFace);
  if (_bits & CULL_FACE_SIDE) glCullFace(_cullFaceSide);
  if (_bits & FRONT_FACE) glFrontFace(_frontFace);
  if (_bits & DEPTH_TEST) enableCap(GL_DEPTH_TEST, _depthTest);
  if (_bits & DEPTH_WRITE) glDepthMask(_depthWrite ? GL_TRUE : GL_FALSE);
  if (_bits & DEPTH_FUNC) glDepthFunc(_depthFunc);
}

// Writes fixed values rather than what was in force before bind(), so binds do not nest: an inner
// restore also drops an outer block's setting of the same state. States whose bit is clear are
// left untouched.
void RenderState::StateBlock::restore() const {
  if (!GL::hasContext()) return;
  // The renderer draws with premultiplied-alpha blending unless told otherwise.
  if (_bits & (BLEND | BLEND_SRC | BLEND_DST)) GL::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (_bits & CULL_FACE) glDisable(GL_CULL_FACE);
  if (_bits & CULL_FACE_SIDE) glCullFace(GL_BACK);
  if (_bits & FRONT_FACE) glFrontFace(GL_CCW);
  if (_bits & DEPTH_TEST) glDisable(GL_DEPTH_TEST);
  // The mask has to be open again for later code, since glClear on the depth buffer obeys it too.
  if (_bits & DEPTH_WRITE) glDepthMask(GL_TRUE);
  if (_bits & DEPTH_FUNC) glDepthFunc(GL_LESS);
}

// Each line needs both a known name and a readable value. A known name with a bad value, such as
// depthFunc = SOMETIMES, matches no line and ends at the log below, with the block unchanged.
bool RenderState::StateBlock::setState(const std::string& name, const std::string& value) {
  bool flag = false;
  uint32_t e = 0;
  if (name == "blend" && parseFlag(value, &flag)) return setBlend(flag), true;
  if (name == "blendSrc" && lookup(kBlendFactors, std::size(kBlendFactors), value, &e)) return setBlendSrc(e), true;
  if (name == "blendDst" && lookup(kBlendFactors, std::size(kBlendFactors), value, &e)) return setBlendDst(e), true;
  if (name == "cullFace" && parseFlag(value, &flag)) return setCullFace(flag), true;
  if (name == "cullFaceSide" && lookup(kCullSides, std::size(kCullSides), value, &e)) return setCullFaceSide(e), true;
  if (name == "frontFace" && lookup(kWindings, std::size(kWindings), value, &e)) return setFrontFace(e), true;
  if (name == "depthTest" && parseFlag(value, &flag)) return setDepthTest(flag), true;
  if (name == "depthWrite" && parseFlag(value, &flag)) return setDepthWrite(flag), true;
  if (name == "depthFunc" && lookup(kDepthFuncs, std::size(kDepthFuncs), value, &e)) return setDepthFunction(e), true;
  log("Material: unknown render state %s = %s", name.c_str(), value.c_str());
  return false;
}

// Each setter stores the value and raises its bit. The bit is what makes bind, restore and
// mergeFrom look at the field, so setting a state to its default value still counts as set and
// overrides a parent.
void RenderState::StateBlock::setBlend(bool enabled) { _blend = enabled, _bits |= BLEND; }
void RenderState::StateBlock::setBlendSrc(uint32_t factor) { _blendSrc = factor, _bits |= BLEND_SRC; }
void RenderState::StateBlock::setBlendDst(uint32_t factor) { _blendDst = factor, _bits |= BLEND_DST; }
void RenderState::StateBlock::setCullFace(bool enabled) { _cullFace = enabled, _bits |= CULL_FACE; }
void RenderState::StateBlock::setCullFaceSide(uint32_t side) { _cullFaceSide = side, _bits |= CULL_FACE_SIDE; }
void RenderState::StateBlock::setFrontFace(uint32_t winding) { _frontFace = winding, _bits |= FRONT_FACE; }
void RenderState::StateBlock::setDepthTest(bool enabled) { _depthTest = enabled, _bits |= DEPTH_TEST; }
void RenderState::StateBlock::setDepthWrite(bool enabled) { _depthWrite = enabled, _bits |= DEPTH_WRITE; }
void RenderState::StateBlock::setDepthFunction(uint32_t func) { _depthFunc = func, _bits |= DEPTH_FUNC; }

// Replaces the bits as well as the values, so a state set here but not in o becomes unset again.
// mergeFrom is the one that keeps it.
void RenderState::StateBlock::copyFrom(const StateBlock& o) {
  _bits = o._bits;
  _blend = o._blend;
  _blendSrc = o._blendSrc;
  _blendDst = o._blendDst;
  _cullFace = o._cullFace;
  _cullFaceSide = o._cullFaceSide;
  _frontFace = o._frontFace;
  _depthTest = o._depthTest;
  _depthWrite = o._depthWrite;
  _depthFunc = o._depthFunc;
}

// Fields whose bit is clear in o are skipped, as they merely hold defaults and would wipe out real
// settings. The bits are or-ed: BLEND (1) here and BLEND_SRC (2) in o give 3.
void RenderState::StateBlock::mergeFrom(const StateBlock& o) {
  if (o._bits & BLEND) _blend = o._blend;
  if (o._bits & BLEND_SRC) _blendSrc = o._blendSrc;
  if (o._bits & BLEND_DST) _blendDst = o._blendDst;
  if (o._bits & CULL_FACE) _cullFace = o._cullFace;
  if (o._bits & CULL_FACE_SIDE) _cullFaceSide = o._cullFaceSide;
  if (o._bits & FRONT_FACE) _frontFace = o._frontFace;
  if (o._bits & DEPTH_TEST) _depthTest = o._depthTest;
  if (o._bits & DEPTH_WRITE) _depthWrite = o._depthWrite;
  if (o._bits & DEPTH_FUNC) _depthFunc = o._depthFunc;
  _bits |= o._bits;
}

// Mixes the bits and then the fields in a fixed order, with unsigned arithmetic that wraps on
// overflow. Unset fields can be included because they still hold their defaults, so blocks with
// the same settings get the same hash. Different blocks may collide, so an equal hash is no proof
// of equality.
uint32_t RenderState::StateBlock::getHash() const {
  uint32_t h = _bits;
  for (uint32_t v : {uint32_t(_blend), _blendSrc, _blendDst, uint32_t(_cullFace), _cullFaceSide, _frontFace,
                     uint32_t(_depthTest), uint32_t(_depthWrite), _depthFunc})
    h = h * 31u + v;
  return h;
}

// ---------------------------------------------------------------------------
// RenderState

void RenderState::initialize() {
  if (!s_defaultState) {
    s_defaultState = new StateBlock();
  }
}

void RenderState::finalize() {
  if (s_defaultState) s_defaultState->release();
  s_defaultState = nullptr;
}

// Every level has a block from the start, which lets readRenderState and copyInto use _state
// without a check. The destructor releases it.
RenderState::RenderState() { _state = new StateBlock(); }

RenderState::~RenderState() {
  // Children can outlive this level when something else still holds them, so their back pointers
  // are cleared before this object goes away.
  for (RenderState* child : _children) child->_parent = nullptr;
  // Takes this level out of its parent's _children, which would otherwise keep a pointer to a
  // destroyed object.
  setParent(nullptr);
  if (_state) _state->release();
}

void RenderState::setParent(RenderState* parent) {
  if (parent == _parent) return;
  // Levels form a tree: the level itself or one below it is no parent (its walks up would never end).
  for (const RenderState* above = parent; above; above = above->_parent) {
    if (above == this) {
      log("RenderState::setParent: a level cannot be its own parent or below itself; the parent is kept");
      return;
    }
  }
  // Leaves the old parent's list before joining the new one, so a level is listed under one parent
  // at a time. A null parent just detaches.
  if (_parent) {
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
}

void RenderState::setTexture(Texture2D* texture) { _texture.reset(texture); }

// From a pass under a technique under a material, passing the material gives the technique, and
// null gives the material. When `below` is not among the ancestors the walk also ends at the root.
RenderState* RenderState::getTopmost(RenderState* below) {
  RenderState* rs = this;
  while (rs->_parent && rs->_parent != below) rs = rs->_parent;
  return rs;
}

// The chain starts at the given pass, not at the object the method is called on.
void RenderState::bind(Pass* pass) {
  if (!pass) return;
  // Root first, so that lower levels override what higher ones set, field by field.
  std::vector<RenderState*> chain;
  // Collected from the bottom up, for example pass, technique, material; the reverse loop below
  // then merges material, technique, pass.
  for (RenderState* rs = pass; rs; rs = rs->_parent) chain.push_back(rs);
  // Merging before touching GL matters for blending, where several fields make one call. With
  // blend = false in the material and blendSrc in the pass, the merged block turns blending off;
  // bound on its own, the pass's block would turn it on.
  StateBlock merged;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->_state) merged.mergeFrom(*(*it)->_state);
  }
  merged.bind();
}

bool RenderState::readRenderState(Properties* ns) {
  ns->rewind();
  // setState stands to the left of && so that it runs for every property: one bad entry makes the
  // result false but does not stop the later ones from being read and logged.
  bool ok = true;
  while (const char* name = ns->getNextProperty()) ok = _state->setState(name, ns->getString()) && ok;
  return ok;
}

// Copies the block's contents into the block the other level already owns, so later state changes
// on one do not show on the other. The texture is shared, and parent and children are left to the
// caller.
void RenderState::copyInto(RenderState* other) const {
  other->_name = _name;
  other->_state->copyFrom(*_state);
  other->setTexture(_texture.get());
}

// ---------------------------------------------------------------------------
// Technique

Technique* Technique::create(Material* parent) {
  auto* t = new Technique();
  // Sets the upward link alone. The technique enters the material's list through addTechnique, as
  // the callers here do.
  t->setParent(parent);
  t->autorelease();
  return t;
}

Technique* Technique::createWithGLProgramState(Material* parent, GLProgramState* state) {
  Technique* t = create(parent);
  Pass* pass = Pass::createWithGLProgramState(t, state);
  if (!pass) return nullptr;
  // The pass already has t as its parent, so the setParent call inside addPass returns at once and
  // this step just lists the pass.
  t->addPass(pass);
  return t;
}

void Technique::addPass(Pass* pass) {
  if (!pass) return;
  pass->setParent(this);
  _passes.pushBack(pass);
}

Pass* Technique::getPassByIndex(ssize_t index) const {
  // Negative indices are caught before the cast, which would turn -1 into the largest size_t.
  return index < 0 ? nullptr : _passes.at(static_cast<size_t>(index));
}

Technique* Technique::clone(Material* parent) const {
  Technique* t = create(parent);
  copyInto(t);
  // Pass::clone first puts the copy under the original technique; addPass then moves it under t.
  for (Pass* p : _passes) t->addPass(p->clone());
  return t;
}

// ---------------------------------------------------------------------------
// Pass

Pass* Pass::create(Technique* parent) {
  auto* p = new Pass();
  p->setParent(parent);
  p->autorelease();
  return p;
}

Pass* Pass::createWithGLProgramState(Technique* parent, GLProgramState* state) {
  Pass* p = create(parent);
  p->setGLProgramState(state);
  return p;
}

Pass::~Pass() = default;

void Pass::setGLProgramState(GLProgramState* state) { _programState.reset(state); }

void Pass::setVertexAttribBinding(VertexAttribBinding* binding) { _binding.reset(binding); }

void Pass::bind(const Mat4& modelView) { bind(modelView, true); }

void Pass::bind(const Mat4& modelView, bool bindAttributes) {
  // Without a program state the render states below still apply, and the program is whatever GL
  // has current.
  if (_programState) {
    if (bindAttributes) {
      _programState->apply(modelView);
    } else {
      _programState->applyGLProgram(modelView);
      _programState->applyUniforms();
    }
  }
  // Comes after the program state, whose callbacks may run script that changes GL; the blocks then
  // have the last word.
  RenderState::bind(this);
}

// Visits the same levels that bind merged. The order is free here, because restore() writes
// constants that do not depend on the level.
void Pass::unbind() {
  for (RenderState* rs = this; rs; rs = rs->getParent()) {
    if (rs->getStateBlock()) rs->getStateBlock()->restore();
  }
}

Pass* Pass::clone() const {
  Pass* p = create(nullptr);
  // The copy keeps the original's parent, so a pass cloned by itself still binds with the states
  // of its technique and material, though it is not in that technique's list of passes.
  p->setParent(_parent);
  copyInto(p);
  // The copy gets a program state from clone() instead of the same pointer, while the vertex
  // attribute binding and the texture are shared.
  if (_programState) p->setGLProgramState(_programState->clone());
  p->setVertexAttribBinding(_binding.get());
  return p;
}

// Covers the pass's own block but not those of its parents. A missing program or texture counts as
// 0. With program 3, texture 5 and state hash h the result is (3 * 31 + 5) * 31 + h = 3038 + h.
uint32_t Pass::getHash() const {
  uint32_t program = _programState && _programState->getGLProgram() ? _programState->getGLProgram()->getProgram() : 0;
  uint32_t texture = _texture ? _texture->getName() : 0;
  return (program * 31u + texture) * 31u + (_state ? _state->getHash() : 0);
}

namespace {

// A uniform value of the shader namespace, by the shape of its text.
void setUniformFromText(GLProgramState* state, Properties* shader, const char* name) {
  // Declared ahead of the switch because C++ does not allow a jump to a case label past an
  // initialised variable. A vector or matrix that can't be read leaves its uniform unset.
  Vec2 v2;
  Vec3 v3;
  Vec4 v4;
  Mat4 m;
  switch (shader->getType(name)) {
    case Properties::NUMBER:
      state->setUniformFloat(name, shader->getFloat(name));
      break;
    case Properties::VECTOR2:
      if (shader->getVec2(name, &v2)) state->setUniformVec2(name, v2);
      break;
    case Properties::VECTOR3:
      if (shader->getVec3(name, &v3)) state->setUniformVec3(name, v3);
      break;
    case Properties::VECTOR4:
      if (shader->getVec4(name, &v4)) state->setUniformVec4(name, v4);
      break;
    case Properties::MATRIX:
      if (shader->getMat4(name, &m)) state->setUniformMat4(name, m);
      break;
    default:
      // Text that is neither a number, a vector nor a matrix is taken as the name of an automatic
      // binding for the uniform.
      state->setParameterAutoBinding(name, shader->getString(name));
      break;
  }
}

// A missing or unknown word falls back to clamping without a log entry.
GLenum wrapMode(const char* v) {
  if (v && std::strcmp(v, "REPEAT") == 0) return GL_REPEAT;
  if (v && std::strcmp(v, "MIRRORED_REPEAT") == 0) return GL_MIRRORED_REPEAT;
  return GL_CLAMP_TO_EDGE;
}

GLenum filterMode(const char* v, GLenum fallback) {
  static const Name kFilters[] = {{"NEAREST", GL_NEAREST},
                                  {"LINEAR", GL_LINEAR},
                                  {"NEAREST_MIPMAP_NEAREST", GL_NEAREST_MIPMAP_NEAREST},
                                  {"LINEAR_MIPMAP_NEAREST", GL_LINEAR_MIPMAP_NEAREST},
                                  {"NEAREST_MIPMAP_LINEAR", GL_NEAREST_MIPMAP_LINEAR},
                                  {"LINEAR_MIPMAP_LINEAR", GL_LINEAR_MIPMAP_LINEAR}};
  uint32_t e = fallback;
  // A missing or unknown word leaves e at the fallback, since lookup writes on a match alone.
  if (v) lookup(kFilters, std::size(kFilters), v, &e);
  return e;
}

bool readSampler(GLProgramState* state, Properties* sampler, Pass* pass) {
  std::string path;
  if (!sampler->getPath("path", &path)) {
    log("Material: sampler %s has no readable path", sampler->getId());
    return false;
  }
  Texture2D* texture = TextureCache::getInstance()->addImage(path);
  if (!texture) return false;
  bool mipmap = sampler->getBool("mipmap", false);
  // Mipmaps are made before the filters are set: a texture whose minFilter uses mipmaps it does
  // not have is incomplete in GL and does not sample properly.
  if (mipmap) texture->generateMipmap();
  Texture2D::TexParams params{};
  // The default depends on the mipmap flag, so that mipmap = true has an effect even when no
  // minFilter is given.
  params.minFilter = filterMode(sampler->getString("minFilter"), mipmap ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  params.magFilter = filterMode(sampler->getString("magFilter"), GL_LINEAR);
  params.wrapS = wrapMode(sampler->getString("wrapS"));
  params.wrapT = wrapMode(sampler->getString("wrapT"));
  texture->setTexParameters(params);
  // The sampler's id in the file is the uniform's name in the shader, as u_texture0 in the
  // header's example.
  state->setUniformTexture(sampler->getId(), texture);
  // The first sampler that loads gives the pass its texture, the one getHash uses; later samplers
  // do not replace it.
  if (!pass->getTexture()) pass->setTexture(texture);
  return true;
}

}  // namespace

// Handles the child namespaces in file order and skips kinds it does not know. Bad states and
// samplers let the reading go on, so that further problems are logged too, while a shader that is
// incomplete or does not build ends it at once. Either way the result is false and the load fails.
bool Pass::readPass(Properties* ns) {
  ns->rewind();
  bool ok = true;
  while (Properties* child = ns->getNextNamespace()) {
    std::string kind = child->getNamespace();
    if (kind == "renderState") {
      ok = readRenderState(child) && ok;
    } else if (kind == "shader") {
      const char* vs = child->getString("vertexShader");
      const char* fs = child->getString("fragmentShader");
      if (!vs || !fs) {
        log("Material: a shader needs vertexShader and fragmentShader");
        return false;
      }
      std::string vsPath, fsPath;
      // When no path can be resolved, the text from the file is passed on as written.
      if (!child->getPath("vertexShader", &vsPath)) vsPath = vs;
      if (!child->getPath("fragmentShader", &fsPath)) fsPath = fs;
      GLProgramState* shared = GLProgramState::getOrCreateWithShaders(vsPath, fsPath, child->getString("defines", ""));
      // The state from getOrCreateWithShaders may serve other users of the same shaders, so the
      // pass makes its own from the same program. Uniforms set below then stay with this pass.
      GLProgramState* own = shared ? GLProgramState::create(shared->getGLProgram()) : nullptr;
      if (!own) {
        log("Material: shaders %s / %s did not build", vs, fs);
        return false;
      }
      setGLProgramState(own);
      child->rewind();
      while (const char* name = child->getNextProperty()) {
        // strcmp gives non-zero for different strings, so this lets through names that are none of
        // the three reserved ones. Everything else in the shader namespace is a uniform.
        if (std::strcmp(name, "vertexShader") && std::strcmp(name, "fragmentShader") && std::strcmp(name, "defines"))
          setUniformFromText(own, child, name);
      }
      while (Properties* sampler = child->getNextNamespace()) {
        if (std::strcmp(sampler->getNamespace(), "sampler") == 0) ok = readSampler(own, sampler, this) && ok;
      }
    }
  }
  return ok;
}

// ---------------------------------------------------------------------------
// Material

Material* Material::createWithFilename(const std::string& path) {
  // The tree is needed during loading alone and is freed on return.
  std::unique_ptr<Properties> props(Properties::createNonRefCounted(path));
  return props ? createWithProperties(props.get()) : nullptr;
}

Material* Material::createWithProperties(Properties* properties) {
  if (!properties) return nullptr;
  auto* m = new Material();
  if (!m->initWithProperties(properties)) {
    // Deleted directly, as it has not been handed to autorelease yet. Techniques made during the
    // failed load were, and may live a little longer; ~RenderState clears their parent pointers.
    delete m;
    return nullptr;
  }
  m->autorelease();
  return m;
}

Material* Material::createWithGLStateProgram(GLProgramState* state) {
  if (!state) return nullptr;
  auto* m = new Material();
  m->autorelease();
  m->addTechnique(Technique::createWithGLProgramState(m, state));
  return m;
}

bool Material::initWithProperties(Properties* properties) {
  // Accepts either the material namespace itself or a tree that contains one.
  Properties* ns = std::strcmp(properties->getNamespace(), "material") == 0
                       ? properties
                       : properties->getNamespace("material", true, false);
  if (!ns) {
    log("Material: no material namespace");
    return false;
  }
  _name = ns->getId();
  ns->rewind();
  while (Properties* child = ns->getNextNamespace()) {
    std::string kind = child->getNamespace();
    if (kind == "renderState") {
      if (!readRenderState(child)) return false;
    } else if (kind == "technique") {
      Technique* t = Technique::create(this);
      // A technique without an id is named after its position: the first becomes "0", the third
      // "2". The size is read before addTechnique, so it equals the index this technique will get.
      t->setName(*child->getId() ? child->getId() : std::to_string(_techniques.size()));
      child->rewind();
      while (Properties* level = child->getNextNamespace()) {
        std::string levelKind = level->getNamespace();
        if (levelKind == "renderState") {
          if (!t->readRenderState(level)) return false;
        } else if (levelKind == "pass") {
          Pass* p = Pass::create(t);
          p->_name = level->getId();
          // A pass joins its technique only after it has been read in full.
          if (!p->readPass(level)) return false;
          t->addPass(p);
        }
      }
      addTechnique(t);
    }
  }
  // At least one technique is required, so a loaded material always has a current one.
  if (_techniques.empty()) {
    log("Material: %s has no technique", _name.c_str());
    return false;
  }
  return true;
}

Material* Material::clone() const {
  auto* m = new Material();
  m->autorelease();
  copyInto(m);
  for (Technique* t : _techniques) {
    Technique* copy = t->clone(m);
    m->addTechnique(copy);
    // addTechnique has already made the first copy current; this corrects it once the counterpart
    // of the original's choice is reached. With techniques A and B and B current, the copy goes
    // from A' to B'.
    if (t == _current) m->_current = copy;
  }
  return m;
}

void Material::addTechnique(Technique* technique) {
  if (!technique) return;
  technique->setParent(this);
  _techniques.pushBack(technique);
  // The first technique added becomes current, and later ones leave the choice alone.
  if (!_current) _current = technique;
}

Technique* Material::getTechniqueByIndex(ssize_t index) const {
  return index < 0 ? nullptr : _techniques.at(static_cast<size_t>(index));
}

// Names need not be unique: the earliest technique added under a name wins.
Technique* Material::getTechniqueByName(const std::string& name) const {
  for (Technique* t : _techniques) {
    if (t->getName() == name) return t;
  }
  return nullptr;
}

void Material::setTechnique(const std::string& name) {
  // An unknown name keeps the current technique, so _current never becomes null through this call.
  if (Technique* t = getTechniqueByName(name)) _current = t;
}

}  // namespace mirel2d
