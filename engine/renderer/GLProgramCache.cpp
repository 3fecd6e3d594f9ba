/*
 * Holds the GLSL text of the engine's default programs and a table of programs by name, each kept
 * alive by one reference. The first getInstance() makes the shared cache and runs
 * loadDefaultGLPrograms(), which pairs the shader strings row by row from kDefaults. Lookups hand
 * out the stored pointer without a reference, so a caller that keeps it must retain it. Loading
 * puts new objects in the table, while reloading refills the existing ones, so that whoever holds
 * them keeps working. Both go through addGLProgram() for a name not yet in the table.
 */
#include "renderer/GLProgramCache.h"

#include "base/Log.h"
#include "renderer/GLProgram.h"

namespace mirel2d {

// Turns shader code into a string literal. The variadic form is needed because commas in the GLSL,
// as in vec3(a, b, c), would otherwise split it into several arguments. Line breaks collapse to
// spaces, so a line-based directive such as #define cannot be written inside. The built-in
// uniforms are used here without a declaration, so one has to be supplied before the compile;
// others, such as u_color, are declared in the text.
#define MX_GLSL(...) #__VA_ARGS__

// Vertices already in world space (batched on the CPU): projection only.
const char* const kVertPositionTextureColorNoMVP =
    MX_GLSL(attribute vec4 a_position; attribute vec4 a_color; attribute vec2 a_texCoord; varying vec4 v_color;
            varying vec2 v_texCoord; void main() {
              gl_Position = u_PMatrix * a_position;
              v_color = a_color;
              v_texCoord = a_texCoord;
            });

namespace {

GLProgramCache* s_cache = nullptr;

const char* kVertPositionTextureColor =
    MX_GLSL(attribute vec4 a_position; attribute vec4 a_color; attribute vec2 a_texCoord; varying vec4 v_color;
            varying vec2 v_texCoord; void main() {
              gl_Position = u_MVPMatrix * a_position;
              v_color = a_color;
              v_texCoord = a_texCoord;
            });
const char* kFragPositionTextureColor = MX_GLSL(varying vec4 v_color; varying vec2 v_texCoord; void main() {
  gl_FragColor = v_color * texture2D(u_texture0, v_texCoord);
});
const char* kFragGrayscale = MX_GLSL(varying vec4 v_color; varying vec2 v_texCoord; void main() {
  vec4 c = texture2D(u_texture0, v_texCoord);
  // The weights add up to 1, so white stays 1 and pure red becomes 0.299. The texture's own alpha
  // is kept, and the vertex colour still tints and fades the result.
  float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = v_color * vec4(g, g, g, c.a);
});
const char* kFragAlphaTest = MX_GLSL(varying vec4 v_color; varying vec2 v_texCoord; void main() {
  vec4 texColor = texture2D(u_texture0, v_texCoord);
  // The texture's alpha is tested before the vertex colour is applied, so fading by vertex colour
  // does not move the cut. The threshold itself is discarded: with 0.5, a texel of alpha 0.5 goes
  // and one of 0.51 stays.
  if (texColor.a <= u_alphaValue) discard;
  gl_FragColor = texColor * v_color;
});
const char* kVertPositionColor =
    MX_GLSL(attribute vec4 a_position; attribute vec4 a_color; varying vec4 v_color; void main() {
      gl_Position = u_MVPMatrix * a_position;
      v_color = a_color;
    });
const char* kVertPositionColorNoMVP =
    MX_GLSL(attribute vec4 a_position; attribute vec4 a_color; varying vec4 v_color; void main() {
      gl_Position = u_PMatrix * a_position;
      v_color = a_color;
    });
const char* kFragPositionColor = MX_GLSL(varying vec4 v_color; void main() { gl_FragColor = v_color; });
// The point size rides in the texture coordinate's first component.
const char* kVertPointSize = MX_GLSL(attribute vec4 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;
                                     varying vec4 v_color; void main() {
                                       gl_Position = u_MVPMatrix * a_position;
                                       gl_PointSize = a_texCoord.x;
                                       v_color = a_color;
                                     });
const char* kVertPositionTexture =
    MX_GLSL(attribute vec4 a_position; attribute vec2 a_texCoord; varying vec2 v_texCoord; void main() {
      gl_Position = u_MVPMatrix * a_position;
      v_texCoord = a_texCoord;
    });
const char* kFragPositionTexture =
    MX_GLSL(varying vec2 v_texCoord; void main() { gl_FragColor = texture2D(u_texture0, v_texCoord); });
// u_color is not one of the built-in uniforms, so the user of the program must set it. GL starts
// uniforms at 0 after a link, which makes the output fully transparent black until then.
const char* kFragPositionTextureUColor = MX_GLSL(uniform vec4 u_color; varying vec2 v_texCoord; void main() {
  gl_FragColor = texture2D(u_texture0, v_texCoord) * u_color;
});
const char* kFragA8Color = MX_GLSL(varying vec4 v_color; varying vec2 v_texCoord; void main() {
  // Only the texture's alpha is read, as a coverage mask: a vertex alpha of 0.5 over a texel alpha
  // of 0.5 gives 0.25, with the colour taken from the vertex alone.
  gl_FragColor = vec4(v_color.rgb, v_color.a * texture2D(u_texture0, v_texCoord).a);
});
const char* kVertPositionUColor = MX_GLSL(attribute vec4 a_position; uniform vec4 u_color; uniform float u_pointSize;
                                          varying vec4 v_color; void main() {
                                            gl_Position = u_MVPMatrix * a_position;
                                            gl_PointSize = u_pointSize;
                                            v_color = u_color;
                                          });
// Round dots and segments: the texture coordinate is the offset from the
// centre line in radii, so the length cuts the shape off at 1.
const char* kVertLengthTextureColor =
    MX_GLSL(attribute vec4 a_position; attribute vec2 a_texCoord; attribute vec4 a_color; varying vec4 v_color;
            varying vec2 v_texCoord; void main() {
              // Multiplies the colour by its alpha here, so callers pass it unmultiplied: (1, 0.5,
              // 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
              v_color = vec4(a_color.rgb * a_color.a, a_color.a);
              v_texCoord = a_texCoord;
              gl_Position = u_MVPMatrix * a_position;
            });
const char* kFragLengthTextureColor = MX_GLSL(varying vec4 v_color; varying vec2 v_texCoord; void main() {
  // step() gives 1 from its edge upward, so a length of exactly 1 is still drawn, while 1.2 gives
  // step(0.0, -0.2) = 0 and clears all four channels.
  gl_FragColor = v_color * step(0.0, 1.0 - length(v_texCoord));
});

#undef MX_GLSL

struct DefaultProgram {
  const char* name;
  const char* vertex;
  const char* fragment;
};

const DefaultProgram kDefaults[] = {
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, kVertPositionTextureColor, kFragPositionTextureColor},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, kVertPositionTextureColorNoMVP, kFragPositionTextureColor},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST, kVertPositionTextureColor, kFragAlphaTest},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV, kVertPositionTextureColorNoMVP, kFragAlphaTest},
    {GLProgram::SHADER_NAME_POSITION_COLOR, kVertPositionColor, kFragPositionColor},
    {GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP, kVertPositionColorNoMVP, kFragPositionColor},
    {GLProgram::SHADER_NAME_POSITION_COLOR_TEXASPOINTSIZE, kVertPointSize, kFragPositionColor},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE, kVertPositionTexture, kFragPositionTexture},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_U_COLOR, kVertPositionTexture, kFragPositionTextureUColor},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_A8_COLOR, kVertPositionTextureColor, kFragA8Color},
    {GLProgram::SHADER_NAME_POSITION_U_COLOR, kVertPositionUColor, kFragPositionColor},
    {GLProgram::SHADER_NAME_POSITION_LENGTH_TEXTURE_COLOR, kVertLengthTextureColor, kFragLengthTextureColor},
    {GLProgram::SHADER_NAME_POSITION_GRAYSCALE, kVertPositionTextureColorNoMVP, kFragGrayscale},
};

}  // namespace

GLProgramCache* GLProgramCache::getInstance() {
  if (!s_cache) {
    // The pointer is set before the defaults load, so a getInstance() reached during loading gets
    // this cache and does not start another. The reference from new belongs to s_cache.
    s_cache = new GLProgramCache();
    s_cache->loadDefaultGLPrograms();
  }
  return s_cache;
}

GLProgramCache* GLProgramCache::peekInstance() { return s_cache; }

void GLProgramCache::destroyInstance() {
  GLProgramCache* cache = s_cache;
  // Cleared before the release, so nothing that runs during the teardown can get the dying cache
  // through s_cache. If someone else retained the cache, it lives on but is no longer the shared
  // one.
  s_cache = nullptr;
  if (cache) cache->release();
}

GLProgramCache::~GLProgramCache() {
  // Covers a shared cache whose last reference is dropped directly. A cache made with new does not
  // match and leaves the shared pointer alone.
  if (s_cache == this) s_cache = nullptr;
  for (auto& entry : _programs) entry.second->release();
}

void GLProgramCache::loadDefaultGLPrograms() {
  for (const DefaultProgram& d : kDefaults) {
    auto* program = new GLProgram();
    program->initWithByteArrays(d.vertex, d.fragment);
    addGLProgram(program, d.name);
    // The table took its own reference in addGLProgram(), so the one from new is given back and
    // the table's is left.
    program->release();
  }
}

void GLProgramCache::reloadDefaultGLPrograms() {
  for (const DefaultProgram& d : kDefaults) {
    auto it = _programs.find(d.name);
    if (it == _programs.end()) {
      auto* program = new GLProgram();
      program->initWithByteArrays(d.vertex, d.fragment);
      addGLProgram(program, d.name);
      program->release();
    } else {
      // Same object, so states and nodes holding it see the rebuilt program.
      it->second->reset();
      // reset() dropped the sources too, so they must be given again. This applies to whatever
      // program is stored under a default name, even one put there by addGLProgram(); programs
      // under other keys are left as they are.
      it->second->initWithByteArrays(d.vertex, d.fragment);
    }
  }
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
  if (!program || key.empty()) {
    log("GLProgramCache::addGLProgram: %s", program ? "the key is empty" : "the program is null");
    return;
  }
  // Retained before the old entry is released: adding the program already stored under this key
  // could otherwise free it in between.
  program->retain();
  auto it = _programs.find(key);
  if (it != _programs.end()) {
    it->second->release();
    it->second = program;
  } else {
    _programs.emplace(key, program);
  }
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) const {
  auto it = _programs.find(key);
  return it == _programs.end() ? nullptr : it->second;
}

}  // namespace mirel2d
