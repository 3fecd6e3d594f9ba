/*
 * Builds a GL program from a vertex and a fragment source and gives access to its attributes and
 * uniforms. Without a context, init only stores the sources; use(), the lookups by name and the
 * uniform setters pass through ensureBuilt, which compiles on first need and again when another
 * context is current. compileAndLink makes the GL objects, link fixes the attribute slots and
 * fills the tables of active variables, and forgetGLObjects drops what is tied to a context while
 * the sources stay for a rebuild. Setters make the program current before they write, because
 * glUniform calls act on the program in use.
 */
#include "renderer/GLProgram.h"

#include <GL/glew.h>

#include "base/Create.h"
#include "base/Data.h"
#include "base/Director.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/GLStateCache.h"

namespace mirel2d {

const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST = "ShaderPositionTextureColorAlphaTest";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV = "ShaderPositionTextureColorAlphaTest_NoMV";
const char* const GLProgram::SHADER_NAME_POSITION_COLOR = "ShaderPositionColor";
const char* const GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP = "ShaderPositionColor_noMVP";
const char* const GLProgram::SHADER_NAME_POSITION_COLOR_TEXASPOINTSIZE = "ShaderPositionColorTextureAsPointsize";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE = "ShaderPositionTexture";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_U_COLOR = "ShaderPositionTexture_uColor";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_A8_COLOR = "ShaderPositionTextureA8Color";
const char* const GLProgram::SHADER_NAME_POSITION_U_COLOR = "ShaderPositionUColor";
const char* const GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR = "ShaderPositionLengthTexureColor";
const char* const GLProgram::SHADER_NAME_POSITION_GRAYSCALE = "ShaderUIGrayScale";

// link() ties these four names to fixed attribute slots, so a shader has to spell its inputs
// exactly this way to receive them.
const char* const GLProgram::ATTRIBUTE_NAME_POSITION = "a_position";
const char* const GLProgram::ATTRIBUTE_NAME_COLOR = "a_color";
const char* const GLProgram::ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
const char* const GLProgram::ATTRIBUTE_NAME_NORMAL = "a_normal";
// These must match the declarations in kBuiltIns letter for letter. readActiveVariables looks
// locations up by them, and a mismatch would leave a location at -1 and its value unset without
// any error.
const char* const GLProgram::UNIFORM_NAME_P_MATRIX = "u_PMatrix";
const char* const GLProgram::UNIFORM_NAME_MV_MATRIX = "u_MVMatrix";
const char* const GLProgram::UNIFORM_NAME_MVP_MATRIX = "u_MVPMatrix";
const char* const GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE = "u_alphaValue";
const char* const GLProgram::UNIFORM_NAME_SAMPLER0 = "u_texture0";
const char* const GLProgram::UNIFORM_NAME_SAMPLER1 = "u_texture1";

namespace {

// Desktop GLSL 1.10 with the ES precision words accepted, and the built-in
// uniforms declared for every shader (unused ones cost nothing).
const char* kHeader =
    "#version 110\n"
    "#define lowp\n#define mediump\n#define highp\n";
// Placed ahead of the shader's own text in the same compile, so a shader uses these names without
// declaring them again.
const char* kBuiltIns =
    "uniform mat4 u_PMatrix;\nuniform mat4 u_MVMatrix;\nuniform mat4 u_MVPMatrix;\n"
    "uniform sampler2D u_texture0;\nuniform sampler2D u_texture1;\nuniform float u_alphaValue;\n";

std::string shader_log(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL counts the terminator, so a length of 1 is an empty log.
  if (length <= 1) return std::string();
  std::string text(static_cast<size_t>(length), '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, &text[0]);
  else
    glGetShaderInfoLog(object, length, nullptr, &text[0]);
  // The buffer was sized with the terminator; cutting at the first zero byte keeps it out of the
  // string.
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  return text;
}

// "A;B" becomes two #define lines; text that already has directives is kept.
std::string defines_text(const std::string& defines) {
  // Tracing "A;B": the first piece ends at 1, the second runs from 2 to 3, and start = 4 ends the
  // loop. Empty pieces, as in "A;;B", give no line, and "A 1" becomes "#define A 1".
  if (defines.empty()) return std::string();
  if (defines.find('#') != std::string::npos) return defines + "\n";
  std::string out;
  size_t start = 0;
  while (start <= defines.size()) {
    size_t end = defines.find(';', start);
    if (end == std::string::npos) end = defines.size();
    if (end > start) out += "#define " + defines.substr(start, end - start) + "\n";
    start = end + 1;
  }
  return out;
}

// Gives 0 on failure, with the shader already deleted; on success the caller owns the shader. The
// log is filled either way, since drivers may report warnings for a shader that compiles.
GLuint compile(GLenum type, const std::string& defines, const std::string& source, std::string* log_out) {
  GLuint shader = glCreateShader(type);
  const std::string definesText = defines_text(defines);
  // The order matters: #version has to come before any other code, and the defines must precede
  // the text they steer. A source must therefore not bring a #version of its own.
  const char* parts[4] = {kHeader, definesText.c_str(), kBuiltIns, source.c_str()};
  glShaderSource(shader, 4, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  *log_out = shader_log(shader, false);
  if (ok != GL_TRUE) {
    log("GLProgram: %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
        log_out->c_str());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

bool read_text(const std::string& filename, std::string* out) {
  FileUtils* files = FileUtils::getInstance();
  const std::string path = files->fullPathForFilename(filename);
  if (path.empty()) return false;
  *out = files->getStringFromFile(path);
  // An empty file counts as unreadable, in line with initWithByteArrays, which refuses an empty
  // source.
  return !out->empty();
}

}  // namespace

GLProgram* GLProgram::createWithByteArrays(const char* v, const char* f) { return createWithByteArrays(v, f, ""); }

// Without a context, init succeeds once the sources are stored, so a program obtained here may
// still fail to compile at its first use.
GLProgram* GLProgram::createWithByteArrays(const char* v, const char* f, const std::string& defines) {
  return createAutoreleased<GLProgram>([&](GLProgram* p) { return p->initWithByteArrays(v, f, defines); });
}

GLProgram* GLProgram::createWithFilenames(const std::string& v, const std::string& f) {
  return createWithFilenames(v, f, "");
}

GLProgram* GLProgram::createWithFilenames(const std::string& v, const std::string& f, const std::string& defines) {
  return createAutoreleased<GLProgram>([&](GLProgram* p) { return p->initWithFilenames(v, f, defines); });
}

GLProgram::~GLProgram() { forgetGLObjects(); }

bool GLProgram::initWithByteArrays(const char* v, const char* f) { return initWithByteArrays(v, f, ""); }

bool GLProgram::initWithByteArrays(const char* v, const char* f, const std::string& defines) {
  // Checked before anything is changed, so a refused call leaves an already built program as it
  // was.
  if (!v || !f || !*v || !*f) {
    log("GLProgram::initWithByteArrays: a shader source is missing");
    return false;
  }
  forgetGLObjects();
  _vertexSource = v;
  _fragmentSource = f;
  _defines = defines;
  // New sources deserve a new attempt; a failure left over from the old ones would make
  // ensureBuilt give up at once.
  _buildFailed = false;
  // True here means only that the sources were accepted; ensureBuilt compiles them once a context
  // is current.
  if (!GL::hasContext()) return true;
  return compileAndLink();
}

bool GLProgram::initWithFilenames(const std::string& v, const std::string& f) { return initWithFilenames(v, f, ""); }

bool GLProgram::initWithFilenames(const std::string& v, const std::string& f, const std::string& defines) {
  std::string vs, fs;
  // Both files are read before any state changes, so a missing one leaves the object as it was.
  if (!read_text(v, &vs) || !read_text(f, &fs)) {
    log("GLProgram::initWithFilenames: cannot read '%s' or '%s'", v.c_str(), f.c_str());
    return false;
  }
  return initWithByteArrays(vs.c_str(), fs.c_str(), defines);
}

// Keeps the sources, the defines, the names bound by callers and _buildFailed, which a later build
// still needs. Clearing the maps ends the life of pointers handed out by getUniform and
// getVertexAttrib.
void GLProgram::forgetGLObjects() {
  // Names of another (possibly dead) context are not ours to delete.
  if (_program && _context == GL::currentContext()) GL::deleteProgram(_program);
  _program = 0;
  _context = 0;
  _linked = false;
  _uniforms.clear();
  _vertexAttribs.clear();
  for (int& l : _builtIn) l = -1;
  _flags = UniformFlags();
}

// Drops the sources as well, so nothing is left to rebuild from until the next init. Names given
// to bindAttribLocation stay and apply to the next program.
void GLProgram::reset() {
  forgetGLObjects();
  _vertexSource.clear();
  _fragmentSource.clear();
  _defines.clear();
  _buildFailed = false;
  _vertexLog.clear();
  _fragmentLog.clear();
  _programLog.clear();
}

// A program made in the current context is used as it is. One made in another context is built
// again from the sources, as its GL name means nothing here.
bool GLProgram::ensureBuilt() {
  if (!GL::hasContext()) return false;
  if (_program && _context == GL::currentContext()) return _linked;
  // A build that failed in this context is not tried again, or a broken shader would be compiled
  // and logged at each use. Under a different context it gets another attempt.
  if (!hasSources() || (_buildFailed && _context == GL::currentContext())) return false;
  return compileAndLink();
}

bool GLProgram::compileAndLink() {
  forgetGLObjects();
  // Has to follow forgetGLObjects, which zeroes it, and come before the first compile: ensureBuilt
  // needs it to recognise a failure in this context, and link() to see that the program is live.
  _context = GL::currentContext();
  GLuint vs = compile(GL_VERTEX_SHADER, _defines, _vertexSource, &_vertexLog);
  // The fragment shader is not tried once the vertex shader has failed.
  GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, _defines, _fragmentSource, &_fragmentLog) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    _buildFailed = true;
    return false;
  }
  _program = glCreateProgram();
  glAttachShader(_program, vs);
  glAttachShader(_program, fs);
  // Deleting an attached shader only marks it; GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  // With _program and _context set, link() goes straight to linking and does not come back here
  // through ensureBuilt.
  _buildFailed = !link();
  return !_buildFailed;
}

// The binding is remembered for later rebuilds, and a second call for the same name replaces the
// first. GL applies it at the next link, so a program already linked needs link() again.
void GLProgram::bindAttribLocation(const std::string& name, unsigned int index) {
  if (name.empty()) {
    log("GLProgram::bindAttribLocation: no name");
    return;
  }
  _boundAttribs[name] = index;
  if (_program && _context == GL::currentContext()) glBindAttribLocation(_program, index, name.c_str());
}

bool GLProgram::link() {
  // With no context to link in, this tells only whether there is something to build later.
  if (!GL::hasContext()) return hasSources();
  // Without a program in this context, ensureBuilt does the whole build, which includes linking.
  if (!_program || _context != GL::currentContext()) return ensureBuilt();
  // Attribute slots take effect only at glLinkProgram, so they are all bound before it.
  glBindAttribLocation(_program, VERTEX_ATTRIB_POSITION, ATTRIBUTE_NAME_POSITION);
  glBindAttribLocation(_program, VERTEX_ATTRIB_COLOR, ATTRIBUTE_NAME_COLOR);
  glBindAttribLocation(_program, VERTEX_ATTRIB_TEX_COORD, ATTRIBUTE_NAME_TEX_COORD);
  glBindAttribLocation(_program, VERTEX_ATTRIB_NORMAL, ATTRIBUTE_NAME_NORMAL);
  // Bound last so that a caller's slot for one of the four names above wins: GL keeps the latest
  // binding of a name.
  for (const auto& a : _boundAttribs) glBindAttribLocation(_program, a.second, a.first.c_str());
  glLinkProgram(_program);
  GLint ok = GL_FALSE;
  glGetProgramiv(_program, GL_LINK_STATUS, &ok);
  // Read before the failure branch, which deletes the program and its log with it.
  _programLog = shader_log(_program, true);
  _linked = ok == GL_TRUE;
  if (!_linked) {
    log("GLProgram::link: %s", _programLog.c_str());
    GL::deleteProgram(_program);
    // Zeroed so that later calls do not touch the deleted name.
    _program = 0;
    return false;
  }
  // The order is fixed: this fills _builtIn, which updateUniforms reads. Linking sets uniforms
  // back to zero, so the samplers need their units again each time. _linked must already be true,
  // as updateUniforms asks ensureBuilt.
  readActiveVariables();
  updateUniforms();
  return true;
}

void GLProgram::readActiveVariables() {
  _uniforms.clear();
  _vertexAttribs.clear();
  GLint count = 0, maxLength = 0;
  glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
  glGetProgramiv(_program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
  // At least two bytes, so the buffer is valid even when the program has no active uniform.
  std::vector<char> buffer(static_cast<size_t>(maxLength > 0 ? maxLength : 1) + 1);
  for (GLint i = 0; i < count; ++i) {
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(_program, static_cast<GLuint>(i), static_cast<GLsizei>(buffer.size()), nullptr, &size, &type,
                       buffer.data());
    std::string name(buffer.data());
    // GL reports an array by its first element, such as "u_colors[0]". The suffix is cut so that
    // getUniform finds it as "u_colors"; GL gives the same location for both spellings.
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "[0]") == 0) name.resize(name.size() - 3);
    Uniform u;
    u.location = glGetUniformLocation(_program, name.c_str());
    u.size = size;
    u.type = type;
    u.name = name;
    _uniforms[name] = u;
  }
  glGetProgramiv(_program, GL_ACTIVE_ATTRIBUTES, &count);
  glGetProgramiv(_program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &maxLength);
  buffer.assign(static_cast<size_t>(maxLength > 0 ? maxLength : 1) + 1, '\0');
  for (GLint i = 0; i < count; ++i) {
    GLint size = 0;
    GLenum type = 0;
    glGetActiveAttrib(_program, static_cast<GLuint>(i), static_cast<GLsizei>(buffer.size()), nullptr, &size, &type,
                      buffer.data());
    VertexAttrib a;
    a.name = buffer.data();
    // Is -1 for a built-in input such as gl_Vertex, which has no location to ask for.
    a.index = glGetAttribLocation(_program, a.name.c_str());
    a.size = size;
    a.type = type;
    _vertexAttribs[a.name] = a;
  }
  const char* names[UNIFORM_MAX] = {UNIFORM_NAME_P_MATRIX,         UNIFORM_NAME_MV_MATRIX, UNIFORM_NAME_MVP_MATRIX,
                                    UNIFORM_NAME_ALPHA_TEST_VALUE, UNIFORM_NAME_SAMPLER0,  UNIFORM_NAME_SAMPLER1};
  // A uniform the shader declares but does not use is not active and gives -1. The flags below
  // turn that into a test for skipping its upload.
  for (int i = 0; i < UNIFORM_MAX; ++i) _builtIn[i] = glGetUniformLocation(_program, names[i]);
  _flags.usesP = _builtIn[UNIFORM_P_MATRIX] >= 0;
  _flags.usesMV = _builtIn[UNIFORM_MV_MATRIX] >= 0;
  _flags.usesMVP = _builtIn[UNIFORM_MVP_MATRIX] >= 0;
  _flags.usesAlphaTest = _builtIn[UNIFORM_ALPHA_TEST_VALUE] >= 0;
}

// When the program cannot be built, the one in use before stays current.
void GLProgram::use() {
  if (ensureBuilt()) GL::useProgram(_program);
}

void GLProgram::updateUniforms() {
  if (!ensureBuilt()) return;
  GL::useProgram(_program);
  // A sampler uniform holds a texture unit number, not a texture name: u_texture0 reads unit 0 and
  // u_texture1 unit 1.
  if (_builtIn[UNIFORM_SAMPLER0] >= 0) glUniform1i(_builtIn[UNIFORM_SAMPLER0], 0);
  if (_builtIn[UNIFORM_SAMPLER1] >= 0) glUniform1i(_builtIn[UNIFORM_SAMPLER1], 1);
}

int GLProgram::getAttribLocation(const std::string& name) {
  if (!ensureBuilt()) return -1;
  return glGetAttribLocation(_program, name.c_str());
}

// Asks GL and not the _uniforms map, so an element name such as "u_colors[2]" works too, though
// the map has no entry for it.
int GLProgram::getUniformLocation(const std::string& name) {
  if (!ensureBuilt()) return -1;
  return glGetUniformLocation(_program, name.c_str());
}

int GLProgram::getUniformLocationForName(const char* name) {
  if (!name) {
    log("GLProgram::getUniformLocationForName: no name");
    return -1;
  }
  return getUniformLocation(name);
}

Uniform* GLProgram::getUniform(const std::string& name) {
  // The result can be ignored: compileAndLink empties the map before it builds, so a failed build
  // gives null below. The pointer returned belongs to the map and ends with the next rebuild, link
  // or reset.
  ensureBuilt();
  auto it = _uniforms.find(name);
  return it == _uniforms.end() ? nullptr : &it->second;
}

VertexAttrib* GLProgram::getVertexAttrib(const std::string& name) {
  ensureBuilt();
  auto it = _vertexAttribs.find(name);
  return it == _vertexAttribs.end() ? nullptr : &it->second;
}

// Reads the cached table and does not build, so after an init without a context it gives -1 until
// the first build.
int GLProgram::getBuiltInUniformLocation(int which) const {
  return which >= 0 && which < UNIFORM_MAX ? _builtIn[which] : -1;
}

// A location of -1 returns before any build or program switch. Locations belong to one link, so a
// caller that stores them must look them up again after a rebuild.
bool GLProgram::prepareUniform(int location) {
  if (location < 0 || !ensureBuilt()) return false;
  GL::useProgram(_program);
  return true;
}

// The parameter list must call the location l, since the macro body tests that name. Its
// parentheses let the commas pass as one macro argument. The value is dropped without a log line
// when prepareUniform refuses.
#define MX_UNIFORM(Name, Params, Call) \
  void GLProgram::Name Params {        \
    if (prepareUniform(l)) Call;       \
  }
MX_UNIFORM(setUniformLocationWith1i, (int l, int a), glUniform1i(l, a))
MX_UNIFORM(setUniformLocationWith2i, (int l, int a, int b), glUniform2i(l, a, b))
MX_UNIFORM(setUniformLocationWith3i, (int l, int a, int b, int c), glUniform3i(l, a, b, c))
MX_UNIFORM(setUniformLocationWith4i, (int l, int a, int b, int c, int d), glUniform4i(l, a, b, c, d))
MX_UNIFORM(setUniformLocationWith1f, (int l, float a), glUniform1f(l, a))
MX_UNIFORM(setUniformLocationWith2f, (int l, float a, float b), glUniform2f(l, a, b))
MX_UNIFORM(setUniformLocationWith3f, (int l, float a, float b, float c), glUniform3f(l, a, b, c))
MX_UNIFORM(setUniformLocationWith4f, (int l, float a, float b, float c, float d), glUniform4f(l, a, b, c, d))
#undef MX_UNIFORM

bool GLProgram::checkedArray(const char* caller, unsigned int count, unsigned int components, size_t available,
                             const void* values) {
  // The product is taken in 64 bits: a count of 2^30 with 4 components would wrap to 0 in 32 bits
  // and pass. The available figure counts single values, not bytes, so two 4 x 4 matrices need 32.
  if (!values || count == 0 || static_cast<unsigned long long>(count) * components > available) {
    log("GLProgram::%s: %u element(s) of %u need more than the %zu value(s) given", caller, count, components,
        available);
    return false;
  }
  return true;
}

// False means bad arguments only. With a location of -1 or a program that cannot be built, nothing
// is uploaded and the result is still true.
#define MX_UNIFORM_ARRAY(Name, Type, n, Call)                                        \
  bool GLProgram::Name(int l, const Type* v, unsigned int count, size_t available) { \
    if (!checkedArray(#Name, count, n, available, v)) return false;                  \
    if (prepareUniform(l)) Call;                                                     \
    return true;                                                                     \
  }
// The number is how many values make up one element: 4, 9 and 16 for the matrices. Those pass
// GL_FALSE for transpose, so their values must be laid out column by column.
MX_UNIFORM_ARRAY(setUniformLocationWith1fv, float, 1, glUniform1fv(l, static_cast<GLsizei>(count), v))
MX_UNIFORM_ARRAY(setUniformLocationWith2fv, float, 2, glUniform2fv(l, static_cast<GLsizei>(count), v))
MX_UNIFORM_ARRAY(setUniformLocationWith3fv, float, 3, glUniform3fv(l, static_cast<GLsizei>(count), v))
MX_UNIFORM_ARRAY(setUniformLocationWith4fv, float, 4, glUniform4fv(l, static_cast<GLsizei>(count), v))
MX_UNIFORM_ARRAY(setUniformLocationWith2iv, int, 2, glUniform2iv(l, static_cast<GLsizei>(count), v))
MX_UNIFORM_ARRAY(setUniformLocationWith3iv, int, 3, glUniform3iv(l, static_cast<GLsizei>(count), v))
MX_UNIFORM_ARRAY(setUniformLocationWith4iv, int, 4, glUniform4iv(l, static_cast<GLsizei>(count), v))
MX_UNIFORM_ARRAY(setUniformLocationWithMatrix2fv, float, 4,
                 glUniformMatrix2fv(l, static_cast<GLsizei>(count), GL_FALSE, v))
MX_UNIFORM_ARRAY(setUniformLocationWithMatrix3fv, float, 9,
                 glUniformMatrix3fv(l, static_cast<GLsizei>(count), GL_FALSE, v))
MX_UNIFORM_ARRAY(setUniformLocationWithMatrix4fv, float, 16,
                 glUniformMatrix4fv(l, static_cast<GLsizei>(count), GL_FALSE, v))
#undef MX_UNIFORM_ARRAY

void GLProgram::setUniformsForBuiltins() { setUniformsForBuiltins(Mat4::IDENTITY); }

// Uploads only the matrices the shader uses. The alpha test value is left alone even when the
// shader reads it, so the caller sets that one itself.
void GLProgram::setUniformsForBuiltins(const Mat4& modelView) {
  if (!ensureBuilt()) return;
  Director* director = Director::peekInstance();
  // Without a director there is no matrix stack to read, and the identity leaves positions in clip
  // space.
  const Mat4 projection = director ? director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) : Mat4::IDENTITY;
  GL::useProgram(_program);
  if (_flags.usesP) glUniformMatrix4fv(_builtIn[UNIFORM_P_MATRIX], 1, GL_FALSE, projection.m);
  if (_flags.usesMV) glUniformMatrix4fv(_builtIn[UNIFORM_MV_MATRIX], 1, GL_FALSE, modelView.m);
  if (_flags.usesMVP) {
    // Projection stands on the left, so a vertex goes through the model-view matrix first;
    // swapping the factors would give a different transform.
    const Mat4 mvp = projection * modelView;
    glUniformMatrix4fv(_builtIn[UNIFORM_MVP_MATRIX], 1, GL_FALSE, mvp.m);
  }
}

}  // namespace mirel2d
