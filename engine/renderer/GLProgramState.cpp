/*
 * Keeps the uniform values, textures, attribute pointers and callbacks to be used with a GL
 * program, and sets them on it at draw time. Setters only record into slots, by location or by
 * name; apply() makes the program current, sets the built-ins, then walks the attributes and the
 * uniforms. If a callback ran during those walks, the cached GL state is dropped and everything is
 * set once more without callbacks. States can be private, or shared through a table with one per
 * program, in which case a value set by one user is seen by the others. Recorded textures and the
 * program are retained until replaced or until the state dies.
 */
#include "renderer/GLProgramState.h"

#include <GL/glew.h>

#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "2d/Node.h"
#include "base/Create.h"
#include "base/Log.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLStateCache.h"
#include "renderer/Texture2D.h"

namespace mirel2d {

namespace {

// Shared states by the program they were made for; each holds a reference
// to its state. A state whose program is no longer its key (given another
// since, or the key's program gone and another made at its address) is
// never handed out for the key.
std::unordered_map<const GLProgram*, GLProgramState*>& shared_states() {
  static std::unordered_map<const GLProgram*, GLProgramState*> states;
  return states;
}

bool valid_count(const char* caller, ssize_t size, size_t available) {
  // The size counts elements, not floats. A size below the vector's length is accepted and uses
  // just the first elements; 3 asked with 2 given is refused.
  if (size < 0 || static_cast<size_t>(size) > available) {
    log("GLProgramState::%s: %zd element(s) asked, %zu given", caller, size, available);
    return false;
  }
  return true;
}

}  // namespace

GLProgramState* GLProgramState::create(GLProgram* program) {
  if (!program) {
    log("GLProgramState::create: the program is null");
    return nullptr;
  }
  return createAutoreleased<GLProgramState>([&](GLProgramState* s) { return s->init(program); });
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
  if (!program) {
    log("GLProgramState::getOrCreateWithGLProgram: the program is null");
    return nullptr;
  }
  auto& states = shared_states();
  auto it = states.find(program);
  if (it != states.end()) {
    // The key is only an address, so the state is asked which program it holds now. If
    // setGLProgram() has given it another, it is dropped from the table and a fresh state is made
    // for the key.
    if (it->second->getGLProgram() == program) return it->second;
    GLProgramState* stale = it->second;
    states.erase(it);
    stale->release();
  }
  auto* state = new GLProgramState();
  state->init(program);
  // The table takes over the reference from new and the caller gets a borrowed pointer. It must be
  // retained to outlive purgeSharedStates() or releaseUnusedSharedStates().
  states.emplace(program, state);
  return state;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& name) {
  GLProgram* program = GLProgramCache::getInstance()->getGLProgram(name);
  if (!program) {
    log("GLProgramState::getOrCreateWithGLProgramName: no program '%s'", name.c_str());
    return nullptr;
  }
  return getOrCreateWithGLProgram(program);
}

GLProgramState* GLProgramState::getOrCreateWithShaders(const std::string& vertexShader, const std::string& fragShader,
                                                       const std::string& defines) {
  GLProgramCache* cache = GLProgramCache::getInstance();
  // The defines are part of the key because the same files built with other defines make another
  // program. "a.vsh" and "b.fsh" without defines give "a.vsh+b.fsh+".
  const std::string key = vertexShader + "+" + fragShader + "+" + defines;
  GLProgram* program = cache->getGLProgram(key);
  if (!program) {
    program = GLProgram::createWithFilenames(vertexShader, fragShader, defines);
    // A failure is not recorded, so the next call with the same files tries again.
    if (!program) return nullptr;
    cache->addGLProgram(program, key);
  }
  return getOrCreateWithGLProgram(program);
}

GLProgramState* GLProgramState::forNode(const Node* node, const char* defaultProgramName) {
  if (node) {
    // The node's own state comes first, but only if it has a program; then the shared state of the
    // node's program, then the default name.
    if (GLProgramState* own = node->getGLProgramState())
      if (own->getGLProgram()) return own;
    if (GLProgram* program = node->getGLProgram()) return getOrCreateWithGLProgram(program);
  }
  // Every drawn node without a program of its own comes here each frame: the
  // name is looked up through one reused key, not a new string per draw.
  static std::string key;
  // A null name becomes the empty key. The cache refuses to store under that key, so the lookup
  // fails with a log and the result is null.
  key.assign(defaultProgramName ? defaultProgramName : "");
  return getOrCreateWithGLProgramName(key);
}

void GLProgramState::purgeSharedStates() {
  // The table is emptied before any state is released, so code reached from a destructor finds it
  // empty and cannot disturb this loop. The clear() is needed because a moved-from map has
  // unspecified contents.
  auto states = std::move(shared_states());
  shared_states().clear();
  for (auto& entry : states) entry.second->release();
}

void GLProgramState::releaseUnusedSharedStates() {
  auto& states = shared_states();
  std::vector<GLProgramState*> unused;
  for (auto it = states.begin(); it != states.end();) {
    const GLProgramState* state = it->second;
    const bool stale = state->_program != it->first;
    // One reference on the state is the table's, and one on the program is the state's, so nobody
    // else can be using either. A program in GLProgramCache has at least two, so its state stays
    // along with the values set on it. The stale test comes first and also keeps a null _program
    // from being dereferenced, since the keys are never null.
    const bool unheld = !stale && state->getReferenceCount() == 1 && state->_program->getReferenceCount() == 1;
    if (stale || unheld) {
      unused.push_back(it->second);
      it = states.erase(it);
    } else {
      ++it;
    }
  }
  // Out of the table first: a release may free a program, and that nothing else.
  for (GLProgramState* state : unused) state->release();
}

size_t GLProgramState::getSharedStateCount() { return shared_states().size(); }

GLProgramState::~GLProgramState() {
  for (auto& entry : _byName)
    if (entry.second.texture) entry.second.texture->release();
  for (auto& entry : _byLocation)
    if (entry.second.texture) entry.second.texture->release();
  if (_program) _program->release();
}

bool GLProgramState::init(GLProgram* program) {
  if (!program) return false;
  setGLProgram(program);
  return true;
}

void GLProgramState::copyValue(Value& to, const Value& from) {
  // Retained before the release, because both values may hold the same texture and its last
  // reference could be the one let go. The assignment then copies the pointer, for which the
  // reference is already taken.
  if (from.texture) from.texture->retain();
  if (to.texture) to.texture->release();
  to = from;
}

GLProgramState* GLProgramState::clone() const {
  auto* copy = new GLProgramState();
  // The program is shared with the original, not duplicated, while the recorded values are copied
  // and can change independently.
  copy->init(_program);
  for (const auto& e : _byLocation) copyValue(copy->_byLocation[e.first], e.second);
  for (const auto& e : _byName) copyValue(copy->_byName[e.first], e.second);
  copy->_attribs = _attribs;
  copy->_autoBindings = _autoBindings;
  // Carried over so that a texture added to the copy does not get a unit already given to one of
  // the copied textures.
  copy->_nextTextureUnit = _nextTextureUnit;
  copy->autorelease();
  return copy;
}

void GLProgramState::setGLProgram(GLProgram* program) {
  if (program == _program) return;
  // Recorded values survive the change of program. Those set by name are looked up in the new
  // program at the next apply, but those set by location go to the same number, whatever uniform
  // has it there.
  if (program) program->retain();
  if (_program) _program->release();
  _program = program;
}

void GLProgramState::setNodeBinding(Node* node) { _nodeBinding = node; }

ssize_t GLProgramState::getVertexAttribCount() const {
  return static_cast<ssize_t>(_program ? _program->getVertexAttribs().size() : 0);
}

uint32_t GLProgramState::getVertexAttribsFlags() const {
  if (!_program) return 0;
  uint32_t flags = 0;
  // One bit per attribute index: position (0) and texture coordinate (2) give 1 + 4 = 5. The range
  // test keeps the shift within the 32 bits.
  for (const auto& a : _program->getVertexAttribs())
    if (a.second.index >= 0 && a.second.index < 32) flags |= 1u << a.second.index;
  return flags;
}

// Creates an empty NONE entry when there is none, which is why the const getters use find()
// instead.
GLProgramState::Value& GLProgramState::slot(int location) { return _byLocation[location]; }
GLProgramState::Value& GLProgramState::slot(const std::string& name) { return _byName[name]; }

// Replaces the whole value, so an earlier texture is released and an earlier callback forgotten. n
// counts floats and count counts elements: three Vec2 make n = 6 and count = 3. The numbers must
// not point into v itself, which is cleared before they are copied.
void GLProgramState::setNumbers(Value& v, ValueType type, const float* numbers, size_t n, int count) {
  if (v.texture) v.texture->release();
  v = Value();
  v.type = type;
  v.numbers.assign(numbers, numbers + n);
  v.count = count;
}

void GLProgramState::setTexture(Value& v, Texture2D* texture, unsigned int id, bool isSampler0) {
  // A slot that already holds a texture keeps its unit, so swapping textures every frame does not
  // use up units. A new slot takes unit 0 if it is u_texture0 set by name, and otherwise the next
  // number. This must be read before v is reset below.
  const int unit = v.type == ValueType::TEXTURE ? v.unit : (isSampler0 ? 0 : _nextTextureUnit++);
  // Retained first, in case the slot already holds this same texture.
  if (texture) texture->retain();
  if (v.texture) v.texture->release();
  v = Value();
  v.type = ValueType::TEXTURE;
  v.texture = texture;
  v.textureId = id;
  v.unit = unit;
}

// Makes the by-location and by-name overloads of a setter. The data argument is the address of the
// first of n floats, so the components of the type must lie next to each other.
#define MX_STATE_SETTERS(Name, Type, kind, n, data)                                                     \
  void GLProgramState::Name(int location, Type value) { setNumbers(slot(location), kind, data, n, 1); } \
  void GLProgramState::Name(const std::string& name, Type value) { setNumbers(slot(name), kind, data, n, 1); }
MX_STATE_SETTERS(setUniformFloat, float, ValueType::FLOAT, 1, &value)
MX_STATE_SETTERS(setUniformVec2, const Vec2&, ValueType::VEC2, 2, &value.x)
MX_STATE_SETTERS(setUniformVec3, const Vec3&, ValueType::VEC3, 3, &value.x)
MX_STATE_SETTERS(setUniformVec4, const Vec4&, ValueType::VEC4, 4, &value.x)
MX_STATE_SETTERS(setUniformMat4, const Mat4&, ValueType::MAT4, 16, value.m)
#undef MX_STATE_SETTERS

void GLProgramState::setUniformInt(int location, int value) {
  setNumbers(slot(location), ValueType::INT, nullptr, 0, 1);
  // Written after setNumbers(), which resets the whole value including intValue.
  slot(location).intValue = value;
}

void GLProgramState::setUniformInt(const std::string& name, int value) {
  setNumbers(slot(name), ValueType::INT, nullptr, 0, 1);
  slot(name).intValue = value;
}

// Vector elements are plain floats laid out one after the other.
#define MX_STATE_ARRAY_SETTERS(Name, Elem, kind, n)                                                                \
  void GLProgramState::Name(int location, ssize_t size, const std::vector<Elem>& values) {                         \
    if (!valid_count(#Name, size, values.size())) return;                                                          \
    setNumbers(slot(location), kind, reinterpret_cast<const float*>(values.data()), static_cast<size_t>(size) * n, \
               static_cast<int>(size));                                                                            \
  }                                                                                                                \
  void GLProgramState::Name(const std::string& name, ssize_t size, const std::vector<Elem>& values) {              \
    if (!valid_count(#Name, size, values.size())) return;                                                          \
    setNumbers(slot(name), kind, reinterpret_cast<const float*>(values.data()), static_cast<size_t>(size) * n,     \
               static_cast<int>(size));                                                                            \
  }
// The last argument is the number of floats per element: a size of 2 for Vec3 copies 6 floats. The
// data is copied, so the caller's vector may go away afterwards.
MX_STATE_ARRAY_SETTERS(setUniformFloatv, float, ValueType::FLOATV, 1)
MX_STATE_ARRAY_SETTERS(setUniformVec2v, Vec2, ValueType::VEC2V, 2)
MX_STATE_ARRAY_SETTERS(setUniformVec3v, Vec3, ValueType::VEC3V, 3)
MX_STATE_ARRAY_SETTERS(setUniformVec4v, Vec4, ValueType::VEC4V, 4)
#undef MX_STATE_ARRAY_SETTERS

void GLProgramState::setUniformTexture(int location, Texture2D* texture) {
  // A location does not tell which sampler it belongs to, so even u_texture0 set this way gets a
  // numbered unit instead of 0.
  setTexture(slot(location), texture, 0, false);
}
void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
  setTexture(slot(name), texture, 0, name == GLProgram::UNIFORM_NAME_SAMPLER0);
}
void GLProgramState::setUniformTexture(int location, unsigned int textureId) {
  // With a raw id no reference is taken, so the GL texture must stay alive for as long as this
  // value is applied.
  setTexture(slot(location), nullptr, textureId, false);
}
void GLProgramState::setUniformTexture(const std::string& name, unsigned int textureId) {
  setTexture(slot(name), nullptr, textureId, name == GLProgram::UNIFORM_NAME_SAMPLER0);
}

void GLProgramState::setUniformCallback(int location, const UniformCallback& callback) {
  Value& v = slot(location);
  setNumbers(v, ValueType::CALLBACK, nullptr, 0, 1);
  v.callback = callback;
}

void GLProgramState::setUniformCallback(const std::string& name, const UniformCallback& callback) {
  Value& v = slot(name);
  setNumbers(v, ValueType::CALLBACK, nullptr, 0, 1);
  v.callback = callback;
}

void GLProgramState::setVertexAttribCallback(const std::string& name, const VertexAttribCallback& callback) {
  _attribs[name].callback = callback;
}

void GLProgramState::setVertexAttribPointer(const std::string& name, int size, uint32_t type, bool normalized,
                                            int stride, uintptr_t pointer) {
  if (size < 1 || size > 4 || stride < 0) {
    log("GLProgramState::setVertexAttribPointer: invalid size %d or stride %d", size, stride);
    return;
  }
  Attrib& a = _attribs[name];
  // The callback is carried over, so an attribute can have both a callback and a pointer, set in
  // either order.
  a = Attrib{a.callback, true, size, type, normalized, stride, pointer};
}

void GLProgramState::applyAutoBinding(const std::string& uniformName, const std::string& autoBinding) {
  _autoBindings[uniformName] = autoBinding;
}

void GLProgramState::setParameterAutoBinding(const std::string& uniformName, const std::string& autoBinding) {
  applyAutoBinding(uniformName, autoBinding);
}

GLProgramState::ValueType GLProgramState::getUniformType(int location) const {
  auto it = _byLocation.find(location);
  return it == _byLocation.end() ? ValueType::NONE : it->second.type;
}

GLProgramState::ValueType GLProgramState::getUniformType(const std::string& name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? ValueType::NONE : it->second.type;
}

std::vector<float> GLProgramState::getUniformNumbers(const std::string& name) const {
  auto it = _byName.find(name);
  // A copy, empty also for integers, textures and callbacks, which store no floats.
  return it == _byName.end() ? std::vector<float>() : it->second.numbers;
}

bool GLProgramState::hasLinkedProgram() const { return _program && _program->isLinked() && _program->getProgram(); }

void GLProgramState::apply(const Mat4& modelView) {
  // By value and held: the callbacks below may run script, which may change
  // or let go of any of them.
  const Mat4 mv = modelView;
  const RefPtr<GLProgramState> hold(this);
  applyGLProgram(mv);
  const bool attribsCalledOut = walkAttributes(true, true);
  const bool uniformsCalledOut = walkUniforms(true);
  // The two results are kept in separate variables so that both walks run, whatever the first one
  // returns. Without callbacks the draw ends here after one pass.
  if (!attribsCalledOut && !uniformsCalledOut) return;
  // Script ran inside the draw: it may have drawn (with this program and a
  // render texture's built-ins, or another program), bound textures, units or
  // buffers through gl, relinked or replaced the program. No cached binding
  // is trusted, and what this draw needs is set again, calling out no more.
  GL::invalidateStateCache();
  applyGLProgram(mv);
  walkAttributes(true, false);
  walkUniforms(false);
}

void GLProgramState::applyGLProgram(const Mat4& modelView) {
  if (!_program) return;
  const Mat4 mv = modelView;
  _program->use();
  _program->setUniformsForBuiltins(mv);
}

void GLProgramState::applyAttributes(bool applyAttribFlags) {
  const RefPtr<GLProgramState> hold(this);
  // Unlike apply(), this makes no second pass: after a callback only the cached GL state is
  // dropped.
  if (walkAttributes(applyAttribFlags, true)) GL::invalidateStateCache();
}

void GLProgramState::applyUniforms() {
  const RefPtr<GLProgramState> hold(this);
  if (walkUniforms(true)) GL::invalidateStateCache();
}

bool GLProgramState::mayCallOut() {
  // The count is above zero while a callback runs. A callback that applies its own state again
  // therefore gets the plain values set but no callbacks, which stops endless recursion.
  if (_callingOut == 0) return true;
  if (!_reentryLogged) {
    _reentryLogged = true;
    log("GLProgramState: a callback reached its own state again while it applied; its callbacks are not called "
        "again there");
  }
  return false;
}

bool GLProgramState::walkAttributes(bool applyAttribFlags, bool callOut) {
  // Held for the walk: a callback may give this state another program, or relink this one.
  const RefPtr<GLProgram> program(_program);
  if (!program) return false;
  // Only the arrays the engine points at its vertices, and those given a
  // pointer below: an array of the program's that nothing points (a_normal)
  // stays off and reads its constant value.
  uint32_t flags = getVertexAttribsFlags() & GL::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX;
  bool calledOut = false;
  if (!_attribs.empty() && GL::hasContext()) {
    // Below zero means not yet asked. The bound buffer is queried once, when the first pointer
    // needs it, and again after a callback, which may have bound another.
    GLint buffer = -1;
    for (auto it = _attribs.begin(); it != _attribs.end(); ++it) {
      const VertexAttrib* attrib = program->getVertexAttrib(it->first);
      if (!attrib) continue;
      if (it->second.callback && callOut && mayCallOut()) {
        // The callback gets a copy and may relink the program: its record is looked up again after.
        VertexAttrib copy = *attrib;
        const VertexAttribCallback callback = it->second.callback;
        ++_callingOut;
        callback(&copy);
        --_callingOut;
        calledOut = true;
        buffer = -1;
        GL::invalidateStateCache();
        attrib = program->getVertexAttrib(it->first);
        if (!attrib) continue;
      }
      // Read after the callback, so a pointer the callback has just set is used in this same walk.
      const Attrib& a = it->second;
      if (!a.hasPointer || attrib->index < 0) continue;
      if (buffer < 0) glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
      // With no buffer bound, GL would take the pointer as an address in client memory rather than
      // an offset, so the attribute is skipped and its array is not asked for.
      if (buffer == 0) continue;
      const auto index = static_cast<GLuint>(attrib->index);
      glVertexAttribPointer(index, a.size, a.type, a.normalized ? GL_TRUE : GL_FALSE, a.stride,
                            reinterpret_cast<const void*>(a.pointer));
      // The first four indices go through the engine's flag mask, so a pointed a_normal (3) adds
      // 8; higher ones are enabled directly. When applyAttribFlags is false the pointers are set
      // but no array is enabled.
      if (index < 4)
        flags |= 1u << index;
      else if (applyAttribFlags)
        glEnableVertexAttribArray(index);
    }
  }
  if (applyAttribFlags) GL::enableVertexAttribs(flags);
  return calledOut;
}

// Sends one recorded value to the program and returns true only if a callback ran. The fixed-size
// cases index f without a check, relying on the setters to have stored as many floats as the type
// needs.
bool GLProgramState::applyValue(GLProgram* p, int location, const Uniform* uniform, Value& v, bool callOut) {
  const float* f = v.numbers.data();
  switch (v.type) {
    case ValueType::NONE:
      break;
    case ValueType::INT:
      p->setUniformLocationWith1i(location, v.intValue);
      break;
    case ValueType::FLOAT:
      p->setUniformLocationWith1f(location, f[0]);
      break;
    case ValueType::VEC2:
      p->setUniformLocationWith2f(location, f[0], f[1]);
      break;
    case ValueType::VEC3:
      p->setUniformLocationWith3f(location, f[0], f[1], f[2]);
      break;
    case ValueType::VEC4:
      p->setUniformLocationWith4f(location, f[0], f[1], f[2], f[3]);
      break;
    case ValueType::MAT4:
      p->setUniformLocationWithMatrix4fv(location, f, 1, v.numbers.size());
      break;
    case ValueType::FLOATV:
      p->setUniformLocationWith1fv(location, f, static_cast<unsigned>(v.count), v.numbers.size());
      break;
    case ValueType::VEC2V:
      p->setUniformLocationWith2fv(location, f, static_cast<unsigned>(v.count), v.numbers.size());
      break;
    case ValueType::VEC3V:
      p->setUniformLocationWith3fv(location, f, static_cast<unsigned>(v.count), v.numbers.size());
      break;
    case ValueType::VEC4V:
      p->setUniformLocationWith4fv(location, f, static_cast<unsigned>(v.count), v.numbers.size());
      break;
    case ValueType::TEXTURE:
      GL::bindTexture2DN(static_cast<unsigned>(v.unit), v.texture ? v.texture->getName() : v.textureId);
      // A sampler uniform takes the number of the texture unit, not the texture's id.
      p->setUniformLocationWith1i(location, v.unit);
      break;
    case ValueType::CALLBACK: {
      // mayCallOut() comes last because it may log, which should happen only when there really is
      // a callback to hold back.
      if (!v.callback || !callOut || !mayCallOut()) break;
      // Copies: the callback (a script's) may set another value for its
      // uniform, or relink the program and free its records.
      Uniform copy;
      if (uniform)
        copy = *uniform;
      else
        copy.location = location;
      const UniformCallback callback = v.callback;
      ++_callingOut;
      callback(p, &copy);
      --_callingOut;
      // Whatever it bound through gl, the values after it go to this program.
      GL::invalidateStateCache();
      p->use();
      return true;
    }
  }
  return false;
}

// Values are never erased while the state lives, so an entry stays where it
// is while a callback adds others, and the walk goes on after it.
template <class Key>
bool GLProgramState::walkValues(std::map<Key, Value>& values, GLProgram* program, bool callOut) {
  bool calledOut = false;
  for (auto it = values.begin(); it != values.end(); ++it) {
    if constexpr (std::is_same_v<Key, int>) {
      // applyValue() has to stand on the left of the ||: the other way round, the first callback
      // would short-circuit the rest and their values would never be set.
      calledOut = applyValue(program, it->first, nullptr, it->second, callOut) || calledOut;
    } else {
      // Looked up anew for each entry, since an earlier callback may have relinked the program. A
      // name the program does not have is skipped, but its value is kept.
      const Uniform* uniform = program->getUniform(it->first);
      if (uniform) calledOut = applyValue(program, uniform->location, uniform, it->second, callOut) || calledOut;
    }
  }
  return calledOut;
}

bool GLProgramState::walkUniforms(bool callOut) {
  const RefPtr<GLProgram> program(_program);
  if (!program || !GL::hasContext()) return false;
  program->use();
  const bool byLocation = walkValues(_byLocation, program.get(), callOut);
  // Names are walked after locations, so when both address the same uniform the value set by name
  // is the one that remains.
  const bool byName = walkValues(_byName, program.get(), callOut);
  return byLocation || byName;
}

}  // namespace mirel2d
