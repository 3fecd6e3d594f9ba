#pragma once
// A GLSL program made of a vertex and a fragment shader. The standard
// attributes are bound to fixed indices before linking; the built-in
// uniforms (projection, model-view, their product, the texture samplers,
// the alpha threshold) are looked up after. Sources are kept, so the program
// is (re)built in whichever GL context is current when it is used: without
// a context nothing is compiled and every GL call is skipped.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"
#include "math/Mat4.h"
#include "renderer/Uniform.h"

namespace mirel2d {

// One active vertex attribute of a linked program.
struct VertexAttrib {
  int index = -1;
  int size = 0;
  unsigned int type = 0;
  std::string name;
};

class GLProgram : public Ref {
 public:
  enum { VERTEX_ATTRIB_POSITION = 0, VERTEX_ATTRIB_COLOR = 1, VERTEX_ATTRIB_TEX_COORD = 2, VERTEX_ATTRIB_NORMAL = 3 };
  enum {
    UNIFORM_P_MATRIX,
    UNIFORM_MV_MATRIX,
    UNIFORM_MVP_MATRIX,
    UNIFORM_ALPHA_TEST_VALUE,
    UNIFORM_SAMPLER0,
    UNIFORM_SAMPLER1,
    UNIFORM_MAX
  };
  // Which built-in uniforms the linked program uses.
  struct UniformFlags {
    bool usesP = false;
    bool usesMV = false;
    bool usesMVP = false;
    bool usesAlphaTest = false;
  };

  static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR;
  static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;
  static const char* const SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST;
  static const char* const SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV;
  static const char* const SHADER_NAME_POSITION_COLOR;
  static const char* const SHADER_NAME_POSITION_COLOR_NO_MVP;
  static const char* const SHADER_NAME_POSITION_COLOR_TEXASPOINTSIZE;
  static const char* const SHADER_NAME_POSITION_TEXTURE;
  static const char* const SHADER_NAME_POSITION_TEXTURE_U_COLOR;
  static const char* const SHADER_NAME_POSITION_TEXTURE_A8_COLOR;
  static const char* const SHADER_NAME_POSITION_U_COLOR;
  static const char* const SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR;
  // Textured like POSITION_TEXTURE_COLOR_NO_MVP, drawn in grey (a disabled look).
  static const char* const SHADER_NAME_POSITION_GRAYSCALE;

  static const char* const ATTRIBUTE_NAME_POSITION;        // "a_position"
  static const char* const ATTRIBUTE_NAME_COLOR;           // "a_color"
  static const char* const ATTRIBUTE_NAME_TEX_COORD;       // "a_texCoord"
  static const char* const ATTRIBUTE_NAME_NORMAL;          // "a_normal"
  static const char* const UNIFORM_NAME_P_MATRIX;          // "u_PMatrix"
  static const char* const UNIFORM_NAME_MV_MATRIX;         // "u_MVMatrix"
  static const char* const UNIFORM_NAME_MVP_MATRIX;        // "u_MVPMatrix"
  static const char* const UNIFORM_NAME_ALPHA_TEST_VALUE;  // "u_alphaValue"
  static const char* const UNIFORM_NAME_SAMPLER0;          // "u_texture0"
  static const char* const UNIFORM_NAME_SAMPLER1;          // "u_texture1"

  // Null when the sources are missing or (with a context) do not build.
  static GLProgram* createWithByteArrays(const char* vShaderByteArray, const char* fShaderByteArray);
  static GLProgram* createWithByteArrays(const char* vShaderByteArray, const char* fShaderByteArray,
                                         const std::string& compileTimeDefines);
  static GLProgram* createWithFilenames(const std::string& vShaderFilename, const std::string& fShaderFilename);
  static GLProgram* createWithFilenames(const std::string& vShaderFilename, const std::string& fShaderFilename,
                                        const std::string& compileTimeDefines);

  GLProgram() = default;
  ~GLProgram() override;

  // Keeps the sources and, with a context, compiles and links them at once.
  bool initWithByteArrays(const char* vShaderByteArray, const char* fShaderByteArray);
  bool initWithByteArrays(const char* vShaderByteArray, const char* fShaderByteArray,
                          const std::string& compileTimeDefines);
  // The files through FileUtils (search paths).
  bool initWithFilenames(const std::string& vShaderFilename, const std::string& fShaderFilename);
  bool initWithFilenames(const std::string& vShaderFilename, const std::string& fShaderFilename,
                         const std::string& compileTimeDefines);

  // Binds the standard attributes (and those added by bindAttribLocation),
  // links, and reads the active uniforms and attributes. Without a context it
  // only reports whether there is something to link.
  bool link();
  void use();
  // Sets the sampler uniforms to their units.
  void updateUniforms();
  // Drops the GL objects and the sources.
  void reset();
  bool isLinked() const { return _linked; }
  bool hasSources() const { return !_vertexSource.empty() && !_fragmentSource.empty(); }

  // Index used for `name` at the next link.
  void bindAttribLocation(const std::string& attributeName, unsigned int index);
  int getAttribLocation(const std::string& attributeName);
  int getUniformLocation(const std::string& attributeName);
  int getUniformLocationForName(const char* name);
  // Null when the linked program has no such uniform / attribute.
  Uniform* getUniform(const std::string& name);
  VertexAttrib* getVertexAttrib(const std::string& name);
  const std::unordered_map<std::string, Uniform>& getUniforms() const { return _uniforms; }
  const std::unordered_map<std::string, VertexAttrib>& getVertexAttribs() const { return _vertexAttribs; }
  UniformFlags getUniformFlags() const { return _flags; }
  int getBuiltInUniformLocation(int which) const;

  // Locations below 0 are ignored (as GL does); each call makes the program current.
  void setUniformLocationWith1i(int location, int i1);
  void setUniformLocationWith2i(int location, int i1, int i2);
  void setUniformLocationWith3i(int location, int i1, int i2, int i3);
  void setUniformLocationWith4i(int location, int i1, int i2, int i3, int i4);
  void setUniformLocationWith1f(int location, float f1);
  void setUniformLocationWith2f(int location, float f1, float f2);
  void setUniformLocationWith3f(int location, float f1, float f2, float f3);
  void setUniformLocationWith4f(int location, float f1, float f2, float f3, float f4);
  // Array forms: `count` elements of n components read from `values`, which
  // holds `available` numbers. A count needing more than that is refused
  // (logged, false), so no call ever reads past the caller's data; an accepted
  // call is true even when there is no program to set it on.
  bool setUniformLocationWith1fv(int location, const float* values, unsigned int count, size_t available);
  bool setUniformLocationWith2fv(int location, const float* values, unsigned int count, size_t available);
  bool setUniformLocationWith3fv(int location, const float* values, unsigned int count, size_t available);
  bool setUniformLocationWith4fv(int location, const float* values, unsigned int count, size_t available);
  bool setUniformLocationWith2iv(int location, const int* values, unsigned int count, size_t available);
  bool setUniformLocationWith3iv(int location, const int* values, unsigned int count, size_t available);
  bool setUniformLocationWith4iv(int location, const int* values, unsigned int count, size_t available);
  bool setUniformLocationWithMatrix2fv(int location, const float* values, unsigned int count, size_t available);
  bool setUniformLocationWithMatrix3fv(int location, const float* values, unsigned int count, size_t available);
  bool setUniformLocationWithMatrix4fv(int location, const float* values, unsigned int count, size_t available);
  // The same with the data in a vector.
  bool setUniformLocationWithMatrix4fv(int location, const std::vector<float>& values, unsigned int count) {
    return setUniformLocationWithMatrix4fv(location, values.data(), count, values.size());
  }

  // Projection from the director's stack; model-view identity or as given.
  void setUniformsForBuiltins();
  void setUniformsForBuiltins(const Mat4& modelView);

  // The GL program object (0 without a context or before a successful link).
  unsigned int getProgram() const { return _program; }
  std::string getVertexShaderLog() const { return _vertexLog; }
  std::string getFragmentShaderLog() const { return _fragmentLog; }
  std::string getProgramLog() const { return _programLog; }

 private:
  // Builds the program in the current context when it was built in another one (or never).
  bool ensureBuilt();
  bool compileAndLink();
  void forgetGLObjects();
  bool prepareUniform(int location);
  bool checkedArray(const char* caller, unsigned int count, unsigned int components, size_t available,
                    const void* values);
  void readActiveVariables();

  std::string _vertexSource;
  std::string _fragmentSource;
  std::string _defines;
  std::unordered_map<std::string, unsigned int> _boundAttribs;
  std::unordered_map<std::string, Uniform> _uniforms;
  std::unordered_map<std::string, VertexAttrib> _vertexAttribs;
  int _builtIn[UNIFORM_MAX] = {-1, -1, -1, -1, -1, -1};
  UniformFlags _flags;
  unsigned int _program = 0;
  uint64_t _context = 0;
  bool _linked = false;
  bool _buildFailed = false;
  std::string _vertexLog;
  std::string _fragmentLog;
  std::string _programLog;
};

}  // namespace mirel2d
