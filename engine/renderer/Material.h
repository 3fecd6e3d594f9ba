#pragma once
// Materials: a material holds techniques, a technique holds passes, and a pass
// draws with a program state. Each level is a render state whose state block
// (blending, culling, depth) applies on top of its parent's when a pass binds.
// Materials load from the properties format:
//
//   material name { technique { pass {
//       shader { vertexShader = a.vert  fragmentShader = a.frag  u_color = 1,0,0,1
//                sampler u_texture0 { path = image.png } }
//       renderState { blend = true  blendSrc = SRC_ALPHA  blendDst = ONE_MINUS_SRC_ALPHA }
//   } } }

#include <cstdint>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Vector.h"
#include "math/Mat4.h"

namespace mirel2d {

class GLProgramState;
class Pass;
class Properties;
class Texture2D;

class RenderState : public Ref {
 public:
  // The GL state a level asks for; only what was set applies.
  class StateBlock : public Ref {
   public:
    static StateBlock* create();
    // Applies what this block sets.
    void bind();
    // Puts what this block sets back to the GL defaults.
    void restore() const;
    // A state by its properties name (blend, blendSrc, blendDst, cullFace,
    // cullFaceSide, frontFace, depthTest, depthWrite, depthFunc); false for
    // an unknown name or value.
    bool setState(const std::string& name, const std::string& value);
    void setBlend(bool enabled);
    void setBlendSrc(uint32_t factor);
    void setBlendDst(uint32_t factor);
    void setCullFace(bool enabled);
    void setCullFaceSide(uint32_t side);
    void setFrontFace(uint32_t winding);
    void setDepthTest(bool enabled);
    void setDepthWrite(bool enabled);
    void setDepthFunction(uint32_t func);
    uint32_t getHash() const;
    bool isDirty() const { return _bits != 0; }
    void copyFrom(const StateBlock& other);
    // Takes over what `other` sets, keeping the rest.
    void mergeFrom(const StateBlock& other);

   private:
    enum Bit : uint32_t {
      BLEND = 1,
      BLEND_SRC = 2,
      CULL_FACE = 4,
      CULL_FACE_SIDE = 8,
      FRONT_FACE = 16,
      DEPTH_TEST = 32,
      DEPTH_WRITE = 64,
      DEPTH_FUNC = 128,
      BLEND_DST = 256
    };
    uint32_t _bits = 0;
    bool _blend = false;
    uint32_t _blendSrc = 1;  // GL_ONE
    uint32_t _blendDst = 0;  // GL_ZERO
    bool _cullFace = false;
    uint32_t _cullFaceSide = 0x0405;  // GL_BACK
    uint32_t _frontFace = 0x0901;     // GL_CCW
    bool _depthTest = false;
    bool _depthWrite = true;
    uint32_t _depthFunc = 0x0201;  // GL_LESS
  };

  // Class-wide set-up and tear-down (the default block).
  static void initialize();
  static void finalize();

  ~RenderState() override;
  std::string getName() const { return _name; }
  // Applies the state blocks from the topmost level down to the pass.
  void bind(Pass* pass);
  // The highest ancestor of this state below `below` (the root for null).
  RenderState* getTopmost(RenderState* below);
  StateBlock* getStateBlock() const { return _state; }
  Texture2D* getTexture() const { return _texture.get(); }
  void setTexture(Texture2D* texture);
  // Not retained: a level lives inside its parent. A parent that goes away
  // first leaves its children without one. The level itself or one below it
  // is refused (logged).
  void setParent(RenderState* parent);
  RenderState* getParent() const { return _parent; }

 protected:
  RenderState();
  bool readRenderState(Properties* ns);
  void copyInto(RenderState* other) const;

  std::string _name;
  StateBlock* _state = nullptr;  // retained
  RefPtr<Texture2D> _texture;
  RenderState* _parent = nullptr;
  std::vector<RenderState*> _children;  // the states whose parent this is (not owned)
};

// Vertex attribute layout of a pass (no script class; kept for the pass).
class VertexAttribBinding : public Ref {};

class Material;

class Technique : public RenderState {
 public:
  static Technique* create(Material* parent);
  static Technique* createWithGLProgramState(Material* parent, GLProgramState* state);
  void setName(const std::string& name) { _name = name; }
  void addPass(Pass* pass);
  Pass* getPassByIndex(ssize_t index) const;
  ssize_t getPassCount() const { return _passes.size(); }
  const Vector<Pass*>& getPasses() const { return _passes; }
  Technique* clone(Material* parent) const;

 private:
  friend class Material;
  Vector<Pass*> _passes;
};

class Pass : public RenderState {
 public:
  static Pass* create(Technique* parent);
  static Pass* createWithGLProgramState(Technique* parent, GLProgramState* state);
  // Applies the program with this matrix as model-view, then the state blocks.
  void bind(const Mat4& modelView);
  void bind(const Mat4& modelView, bool bindAttributes);
  // Puts the states the levels set back to the GL defaults.
  void unbind();
  Pass* clone() const;
  GLProgramState* getGLProgramState() const { return _programState.get(); }
  void setGLProgramState(GLProgramState* state);
  uint32_t getHash() const;
  VertexAttribBinding* getVertexAttributeBinding() const { return _binding.get(); }
  void setVertexAttribBinding(VertexAttribBinding* binding);
  ~Pass() override;

 private:
  friend class Material;
  bool readPass(Properties* ns);
  RefPtr<GLProgramState> _programState;
  RefPtr<VertexAttribBinding> _binding;
};

class Material : public RenderState {
 public:
  // Null when the file does not read or holds no valid material.
  static Material* createWithFilename(const std::string& path);
  static Material* createWithGLStateProgram(GLProgramState* state);
  static Material* createWithProperties(Properties* properties);

  Material* clone() const;
  std::string getName() const { return _name; }
  void setName(const std::string& name) { _name = name; }
  void addTechnique(Technique* technique);
  // The current technique (the first until setTechnique picks another).
  Technique* getTechnique() const { return _current; }
  Technique* getTechniqueByIndex(ssize_t index) const;
  Technique* getTechniqueByName(const std::string& name) const;
  ssize_t getTechniqueCount() const { return _techniques.size(); }
  const Vector<Technique*>& getTechniques() const { return _techniques; }
  void setTechnique(const std::string& name);

 private:
  bool initWithProperties(Properties* properties);
  Vector<Technique*> _techniques;
  Technique* _current = nullptr;
};

}  // namespace mirel2d
