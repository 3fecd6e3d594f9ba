/*
 * Collects settings in _values and mirrors the GL capabilities in typed members for quick getters.
 * getInstance() stores the built-in entries through init(); gatherGPUInfo() needs a current GL
 * context and first builds the _extensions string, on which the later capability checks depend.
 * loadConfigFile() and setValue() write to the same map, so the latest write to a key wins.
 */
#include "base/Configuration.h"

#include <GL/glew.h>

#include <sstream>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/PropertyList.h"
#include "renderer/GLStateCache.h"

namespace mirel2d {

namespace {
Configuration* s_instance = nullptr;

const char* glString(GLenum name) {
  const GLubyte* s = glGetString(name);
  // glGetString() returns null on failure, and building a std::string from null is undefined, so
  // callers get an empty string instead.
  return s ? reinterpret_cast<const char*>(s) : "";
}
}  // namespace

Configuration* Configuration::getInstance() {
  if (!s_instance) {
    s_instance = new Configuration();
    s_instance->init();
  }
  return s_instance;
}

void Configuration::destroyInstance() {
  if (s_instance) s_instance->release();
  s_instance = nullptr;
}

bool Configuration::init() {
  _values["version"] = Value("1.0");
  _values["compiled_with_profiler"] = Value(false);
  _values["compiled_with_gl_state_cache"] = Value(true);
  return true;
}

void Configuration::gatherGPUInfo() {
  if (!GL::hasContext()) return;
  _values["gl.vendor"] = Value(glString(GL_VENDOR));
  _values["gl.renderer"] = Value(glString(GL_RENDERER));
  _values["gl.version"] = Value(glString(GL_VERSION));
  _extensions.clear();
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  // The indexed extension query arrived with GL 3.0. On an older context the count query raises an
  // error, which glGetError() also clears, and the single extension string is read instead. GLEW
  // leaves glGetStringi null when the entry point was not loaded.
  if (glGetError() == GL_NO_ERROR && count > 0 && glGetStringi) {
    for (GLint i = 0; i < count; ++i) {
      const GLubyte* e = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
      // The trailing space keeps names apart, as checkForGLExtension() recognises a name by the
      // spaces or string ends around it.
      if (e) _extensions += std::string(reinterpret_cast<const char*>(e)) + " ";
    }
  } else {
    _extensions = glString(GL_EXTENSIONS);
  }
  GLint v = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &v);
  _maxTextureSize = v;
  _values["gl.max_texture_size"] = Value(v);
  // Reset so that a failed query stores 0 and not the texture size left from the query above.
  v = 0;
  glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &v);
  _maxTextureUnits = v;
  _values["gl.max_texture_units"] = Value(v);
  // The engine keeps its own matrix stacks; this is their depth.
  _maxModelviewStackDepth = 256;
  // Desktop GL 2.0 and later sample any size.
  _supportsNPOT = true;
  _values["gl.supports_NPOT"] = Value(_supportsNPOT);
  // From here on the checks search _extensions, so it must be filled before this point.
  _supportsBGRA8888 = checkForGLExtension("GL_EXT_bgra") || checkForGLExtension("GL_EXT_texture_format_BGRA8888");
  _values["gl.supports_BGRA8888"] = Value(_supportsBGRA8888);
  _supportsShareableVAO =
      checkForGLExtension("GL_ARB_vertex_array_object") || checkForGLExtension("GL_APPLE_vertex_array_object");
  _values["gl.supports_vertex_array_object"] = Value(_supportsShareableVAO);
  _supportsPackedDepthStencil =
      checkForGLExtension("GL_EXT_packed_depth_stencil") || checkForGLExtension("GL_OES_packed_depth_stencil");
  _values["gl.supports_OES_packed_depth_stencil"] = Value(_supportsPackedDepthStencil);
  _supportsMapBuffer = true;  // core since GL 1.5
  _values["gl.supports_OES_map_buffer"] = Value(_supportsMapBuffer);
  _values["gl.supports_PVRTC"] = Value(supportsPVRTC());
  _values["gl.supports_ETC1"] = Value(supportsETC());
  _values["gl.supports_discard_framebuffer"] = Value(supportsDiscardFramebuffer());
  _values["gl.supports_OES_depth24"] = Value(supportsOESDepth24());
}

int Configuration::getMaxTextureSize() const {
  // Zero means not known yet: the answer is cached once a context gives one, and without a context
  // the next call asks again. setMaxTextureSize(0) returns to this state.
  if (_maxTextureSize == 0 && GL::hasContext()) {
    GLint v = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &v);
    _maxTextureSize = v > 0 ? v : 0;
  }
  return _maxTextureSize;
}

void Configuration::setMaxTextureSize(int size) { _maxTextureSize = size > 0 ? size : 0; }

int Configuration::getMaxSupportDirLightInShader() const {
  // gatherGPUInfo() does not set the light limits; they come from a configuration file or
  // setValue(), and are 1 otherwise.
  return getValue("max_dir_light_in_shader", Value(1)).asInt();
}
int Configuration::getMaxSupportPointLightInShader() const {
  return getValue("max_point_light_in_shader", Value(1)).asInt();
}
int Configuration::getMaxSupportSpotLightInShader() const {
  return getValue("max_spot_light_in_shader", Value(1)).asInt();
}

bool Configuration::checkForGLExtension(const std::string& name) const {
  if (name.empty()) return false;
  size_t pos = 0;
  // A hit counts only as a whole word. Looking for "GL_EXT_bgra" in "GL_EXT_bgra8 GL_EXT_bgra",
  // the hit at 0 ends at 11, where '8' follows, so the search resumes at 11 and accepts the hit at
  // 13, which ends the string.
  while ((pos = _extensions.find(name, pos)) != std::string::npos) {
    bool startOk = pos == 0 || _extensions[pos - 1] == ' ';
    size_t end = pos + name.size();
    bool endOk = end == _extensions.size() || _extensions[end] == ' ';
    if (startOk && endOk) return true;
    pos = end;
  }
  return false;
}

std::string Configuration::getInfo() const {
  std::ostringstream out;
  out << "{\n";
  for (const auto& [key, value] : _values) {
    out << "\t\"" << key << "\" = ";
    // Containers are only summarised, which keeps each entry on one line unless a string itself
    // holds line breaks.
    switch (value.getType()) {
      case Value::Type::VECTOR:
        out << "[" << value.asValueVector().size() << " values]";
        break;
      case Value::Type::MAP:
      case Value::Type::INT_KEY_MAP:
        out << "{...}";
        break;
      case Value::Type::STRING:
        out << "\"" << value.asString() << "\"";
        break;
      default:
        out << value.asString();
        break;
    }
    out << "\n";
  }
  out << "}";
  return out.str();
}

Value Configuration::getValue(const std::string& key, const Value& defaultValue) const {
  auto it = _values.find(key);
  // The default is used only when the key is absent; a stored value is returned whatever its type.
  return it == _values.end() ? defaultValue : it->second;
}

void Configuration::setValue(const std::string& key, const Value& value) { _values[key] = value; }

void Configuration::loadConfigFile(const std::string& filename) {
  FileUtils* fu = FileUtils::getInstance();
  if (!fu->isFileExist(filename)) {
    log("Configuration: cannot read '%s'", filename.c_str());
    return;
  }
  std::string text = fu->getStringFromFile(filename);
  Value root;
  if (!parsePropertyList(text.data(), text.size(), &root) || root.getType() != Value::Type::MAP) {
    log("Configuration: '%s' is not a property list dictionary", filename.c_str());
    return;
  }
  const ValueMap& dict = root.asValueMap();
  auto meta = dict.find("metadata");
  // Stays 0 when the metadata or its format entry is missing, so such a file is refused below just
  // like one with another format.
  int format = 0;
  if (meta != dict.end() && meta->second.getType() == Value::Type::MAP) {
    auto f = meta->second.asValueMap().find("format");
    if (f != meta->second.asValueMap().end()) format = f->second.asInt();
  }
  if (format != 1) {
    log("Configuration: '%s' has an unsupported format (%d)", filename.c_str(), format);
    return;
  }
  auto data = dict.find("data");
  if (data == dict.end() || data->second.getType() != Value::Type::MAP) {
    log("Configuration: '%s' has no data dictionary", filename.c_str());
    return;
  }
  // Reached only after every check has passed, so a refused file leaves no partial merge. Keys the
  // file does not name keep their values, and a container is replaced whole, not merged.
  for (const auto& [key, value] : data->second.asValueMap()) {
    if (_values.count(key)) log("Configuration: '%s' overrides key %s", filename.c_str(), key.c_str());
    _values[key] = value;
  }
}

}  // namespace mirel2d
