#pragma once
// A program together with the uniform values to set before drawing with it,
// kept by location or by name and applied at draw time. Values of array
// uniforms are copied; a count beyond the values given is refused.
// Uniform and attribute callbacks may run script in the middle of a draw:
// apply() holds the state and its program while they run, and after them
// drops the GL binding cache and sets the program, built-ins and values
// again (calling out no more), so whatever the script drew, bound, relinked
// or changed, the caller draws with this state's program as it is now.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Weak.h"
#include "math/Mat4.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"

namespace mirel2d {

class GLProgram;
class Node;
class Texture2D;
struct Uniform;
struct VertexAttrib;

class GLProgramState : public Ref {
 public:
  using UniformCallback = std::function<void(GLProgram*, Uniform*)>;
  using VertexAttribCallback = std::function<void(VertexAttrib*)>;

  // A new state of its own; null for a null program.
  static GLProgramState* create(GLProgram* program);
  // The state shared by everything drawn with this program (null for null).
  static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
  // The shared state of the shared cache's program of that name (null when none).
  static GLProgramState* getOrCreateWithGLProgramName(const std::string& name);
  // The shared state of a program built from two shader files (kept in the shared cache).
  static GLProgramState* getOrCreateWithShaders(const std::string& vertexShader, const std::string& fragShader,
                                                const std::string& compileTimeDefines);
  // What a node draws with: its own state, else the shared state of its
  // program, else that of the named default program.
  static GLProgramState* forNode(const Node* node, const char* defaultProgramName);
  // Drops the shared states (the director does this when it goes).
  static void purgeSharedStates();
  // Drops the shared states nothing uses any more: held by nothing but the
  // table, with a program held by nothing but the state (the renderer does
  // this after each frame, so programs of dropped effects go).
  static void releaseUnusedSharedStates();
  static size_t getSharedStateCount();

  GLProgramState() = default;
  ~GLProgramState() override;
  bool init(GLProgram* program);
  GLProgramState* clone() const;

  // Program, built-in matrices, attributes and uniforms. A callback reaching
  // this state again while it applies is not called again (logged once).
  void apply(const Mat4& modelView);
  // True when a linked program is there to draw with (read after apply:
  // a callback may have dropped or reset it).
  bool hasLinkedProgram() const;
  void applyGLProgram(const Mat4& modelView);
  void applyAttributes(bool applyAttribFlags = true);
  void applyUniforms();

  GLProgram* getGLProgram() const { return _program; }
  // Retained; the values stay (they are resolved by name or location at draw time).
  void setGLProgram(GLProgram* program);
  // Not retained (the node normally owns this state); null once the node is gone.
  Node* getNodeBinding() const { return _nodeBinding.get(); }
  void setNodeBinding(Node* node);

  ssize_t getUniformCount() const { return static_cast<ssize_t>(_byLocation.size() + _byName.size()); }
  ssize_t getVertexAttribCount() const;
  uint32_t getVertexAttribsFlags() const;

  void setUniformInt(int location, int value);
  void setUniformInt(const std::string& name, int value);
  void setUniformFloat(int location, float value);
  void setUniformFloat(const std::string& name, float value);
  void setUniformVec2(int location, const Vec2& value);
  void setUniformVec2(const std::string& name, const Vec2& value);
  void setUniformVec3(int location, const Vec3& value);
  void setUniformVec3(const std::string& name, const Vec3& value);
  void setUniformVec4(int location, const Vec4& value);
  void setUniformVec4(const std::string& name, const Vec4& value);
  void setUniformMat4(int location, const Mat4& value);
  void setUniformMat4(const std::string& name, const Mat4& value);
  // The first `size` elements of `values`; a negative size or one beyond the data is refused.
  void setUniformFloatv(int location, ssize_t size, const std::vector<float>& values);
  void setUniformFloatv(const std::string& name, ssize_t size, const std::vector<float>& values);
  void setUniformVec2v(int location, ssize_t size, const std::vector<Vec2>& values);
  void setUniformVec2v(const std::string& name, ssize_t size, const std::vector<Vec2>& values);
  void setUniformVec3v(int location, ssize_t size, const std::vector<Vec3>& values);
  void setUniformVec3v(const std::string& name, ssize_t size, const std::vector<Vec3>& values);
  void setUniformVec4v(int location, ssize_t size, const std::vector<Vec4>& values);
  void setUniformVec4v(const std::string& name, ssize_t size, const std::vector<Vec4>& values);
  // The texture is retained and bound to a unit of its own at draw time; a
  // null texture or id 0 leaves the unit empty.
  void setUniformTexture(int location, Texture2D* texture);
  void setUniformTexture(const std::string& name, Texture2D* texture);
  void setUniformTexture(int location, unsigned int textureId);
  void setUniformTexture(const std::string& name, unsigned int textureId);
  // Called at draw time instead of setting a value; an empty callback is kept but never called.
  void setUniformCallback(int location, const UniformCallback& callback);
  void setUniformCallback(const std::string& name, const UniformCallback& callback);

  void setVertexAttribCallback(const std::string& name, const VertexAttribCallback& callback);
  // Offsets into the vertex buffer bound at draw time: applied only while a
  // buffer is bound, never as a client memory address.
  void setVertexAttribPointer(const std::string& name, int size, uint32_t type, bool normalized, int stride,
                              uintptr_t pointer);

  void applyAutoBinding(const std::string& uniformName, const std::string& autoBinding);
  void setParameterAutoBinding(const std::string& uniformName, const std::string& autoBinding);
  const std::map<std::string, std::string>& getAutoBindings() const { return _autoBindings; }

  // The value type stored for a uniform, for inspection (0 when none).
  enum class ValueType { NONE = 0, INT, FLOAT, VEC2, VEC3, VEC4, MAT4, FLOATV, VEC2V, VEC3V, VEC4V, TEXTURE, CALLBACK };
  ValueType getUniformType(int location) const;
  ValueType getUniformType(const std::string& name) const;
  // The numbers stored for a uniform (empty when none or not numeric).
  std::vector<float> getUniformNumbers(const std::string& name) const;

 private:
  struct Value {
    ValueType type = ValueType::NONE;
    std::vector<float> numbers;
    int count = 1;
    int intValue = 0;
    unsigned int textureId = 0;
    Texture2D* texture = nullptr;  // retained
    int unit = 0;
    UniformCallback callback;
  };
  struct Attrib {
    VertexAttribCallback callback;
    bool hasPointer = false;
    int size = 0;
    uint32_t type = 0;
    bool normalized = false;
    int stride = 0;
    uintptr_t pointer = 0;
  };

  Value& slot(int location);
  Value& slot(const std::string& name);
  void setNumbers(Value& v, ValueType type, const float* numbers, size_t n, int count);
  void setTexture(Value& v, Texture2D* texture, unsigned int id, bool isSampler0);
  // The walks behind applyAttributes and applyUniforms; callOut false skips
  // the callbacks. True when a callback ran.
  bool walkAttributes(bool applyAttribFlags, bool callOut);
  bool walkUniforms(bool callOut);
  template <class Key>
  bool walkValues(std::map<Key, Value>& values, GLProgram* program, bool callOut);
  // True when the value was a callback and it ran.
  bool applyValue(GLProgram* program, int location, const Uniform* uniform, Value& v, bool callOut);
  bool mayCallOut();
  static void copyValue(Value& to, const Value& from);

  GLProgram* _program = nullptr;
  Weak<Node> _nodeBinding;
  // Above 0 while a walk may call out: a callback reaching this state again
  // is not called again.
  int _callingOut = 0;
  bool _reentryLogged = false;
  std::map<int, Value> _byLocation;
  std::map<std::string, Value> _byName;
  std::map<std::string, Attrib> _attribs;
  std::map<std::string, std::string> _autoBindings;
  int _nextTextureUnit = 1;
};

}  // namespace mirel2d
