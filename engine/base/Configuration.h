#pragma once
// Settings and GL capabilities in one key/value store. Values come from the
// GL context (gatherGPUInfo), from a configuration file (a property list
// whose "data" dictionary is merged in), or from setValue.

#include <string>

#include "base/Ref.h"
#include "base/Value.h"

namespace mirel2d {

class Configuration : public Ref {
 public:
  static Configuration* getInstance();
  // Gives back the engine's reference: whoever else holds one keeps a live object.
  static void destroyInstance();

  bool init();
  // Reads the capabilities of the current GL context (nothing without one).
  void gatherGPUInfo();
  std::string getInfo() const;

  // The largest texture side the GPU takes (asked of the current GL context
  // when first needed; 0 without one), or the smaller one set below.
  int getMaxTextureSize() const;
  // Lowers the largest side the engine makes textures with (a game fitting
  // smaller GPUs, a test); 0 goes back to the context's.
  void setMaxTextureSize(int size);
  int getMaxModelviewStackDepth() const { return _maxModelviewStackDepth; }
  int getMaxTextureUnits() const { return _maxTextureUnits; }
  int getMaxSupportDirLightInShader() const;
  int getMaxSupportPointLightInShader() const;
  int getMaxSupportSpotLightInShader() const;
  bool supportsNPOT() const { return _supportsNPOT; }
  bool supportsPVRTC() const { return checkForGLExtension("GL_IMG_texture_compression_pvrtc"); }
  bool supportsETC() const { return checkForGLExtension("GL_OES_compressed_ETC1_RGB8_texture"); }
  bool supportsBGRA8888() const { return _supportsBGRA8888; }
  bool supportsDiscardFramebuffer() const { return checkForGLExtension("GL_EXT_discard_framebuffer"); }
  bool supportsShareableVAO() const { return _supportsShareableVAO; }
  bool supportsOESDepth24() const { return checkForGLExtension("GL_OES_depth24"); }
  bool supportsOESPackedDepthStencil() const { return _supportsPackedDepthStencil; }
  bool supportsMapBuffer() const { return _supportsMapBuffer; }
  // Whether the context's extension list has this name as a whole word.
  bool checkForGLExtension(const std::string& name) const;

  Value getValue(const std::string& key, const Value& defaultValue = Value::Null) const;
  void setValue(const std::string& key, const Value& value);
  // Merges the "data" dictionary of a property list; a file of another
  // format version, or one that does not read, changes nothing.
  void loadConfigFile(const std::string& filename);

 private:
  Configuration() = default;
  ValueMap _values;
  std::string _extensions;
  mutable int _maxTextureSize = 0;
  int _maxModelviewStackDepth = 0;
  int _maxTextureUnits = 0;
  bool _supportsNPOT = false;
  bool _supportsBGRA8888 = false;
  bool _supportsShareableVAO = false;
  bool _supportsPackedDepthStencil = false;
  bool _supportsMapBuffer = false;
};

}  // namespace mirel2d
