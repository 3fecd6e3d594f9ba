#pragma once
// Named GL programs. The shared cache starts with the default programs
// (GLProgram::SHADER_NAME_*); a cache made with new starts empty.

#include <string>
#include <unordered_map>

#include "base/Ref.h"

namespace mirel2d {

class GLProgram;

// The vertex shader of GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP
// (world-space vertices, projection only), for programs that pair it with a
// fragment shader of their own.
extern const char* const kVertPositionTextureColorNoMVP;

class GLProgramCache : public Ref {
 public:
  static GLProgramCache* getInstance();
  // Null when there is none; never creates one.
  static GLProgramCache* peekInstance();
  static void destroyInstance();

  GLProgramCache() = default;
  ~GLProgramCache() override;

  // Adds (or replaces) the default programs under their names.
  void loadDefaultGLPrograms();
  // Rebuilds the default programs from their sources (after a context loss).
  void reloadDefaultGLPrograms();
  // No lights in this engine: the same as reloadDefaultGLPrograms.
  void reloadDefaultGLProgramsRelativeToLights() { reloadDefaultGLPrograms(); }
  // Retained; a null program or an empty key is refused.
  void addGLProgram(GLProgram* program, const std::string& key);
  // Null for an unknown key.
  GLProgram* getGLProgram(const std::string& key) const;
  size_t size() const { return _programs.size(); }

 private:
  std::unordered_map<std::string, GLProgram*> _programs;
};

}  // namespace mirel2d
