// Materials in a real GL context: a pass binds its program and the state its
// levels ask for (read back with glGet), and unbinding puts it back.

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "base/Director.h"
#include "math/Geometry.h"
#include "platform/GLViewImpl.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Material.h"
#include "window_test.h"

using namespace mirel2d;

namespace {

// The program adds the built-in matrices (u_MVPMatrix) itself.
const char* kVertex = R"(attribute vec4 a_position;
void main() { gl_Position = u_MVPMatrix * a_position; })";
const char* kFragment = R"(uniform vec4 u_color;
void main() { gl_FragColor = u_color; })";

// State is set at three levels. blendDst appears in both the material and the pass, so the test
// can tell which one wins, while depth state comes only from the technique and culling only from
// the pass. The plain technique sets neither state nor u_color.
const char* kMaterial = R"(
material tinted
{
    renderState
    {
        blend = true
        blendSrc = SRC_ALPHA
        blendDst = ONE_MINUS_SRC_ALPHA
    }
    technique opaque
    {
        renderState
        {
            depthTest = true
            depthFunc = LEQUAL
        }
        pass
        {
            shader
            {
                vertexShader = flat.vert
                fragmentShader = flat.frag
                u_color = 0.25, 0.5, 0.75, 1
            }
            renderState
            {
                cullFace = true
                cullFaceSide = FRONT
                blendDst = ONE
            }
        }
    }
    technique plain
    {
        pass
        {
            shader
            {
                vertexShader = flat.vert
                fragmentShader = flat.frag
            }
        }
    }
}
)";

// Starts from -1 so that a query GL rejects, which leaves v untouched, is not mistaken for a real
// 0.
GLint geti(GLenum name) {
  GLint v = -1;
  glGetIntegerv(name, &v);
  return v;
}

class MaterialGL : public mirel2d_test::WindowTest<> {
 protected:
  MaterialGL() : WindowTest(false, Size(64, 64)) {}
  void SetUp() override {
    WindowTest::SetUp();
    // Without a usable window nothing is written and dir stays empty, which TearDown checks before
    // removing the directory.
    if (unready()) return;
    char tmpl[] = "/tmp/mxmatXXXXXX";
    // mkdtemp writes the chosen name over the X characters, so tmpl has to be a writable array and
    // not a pointer to a literal.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    // Each stream is a temporary that flushes and closes at the end of its statement, so the files
    // are complete before a test loads them.
    std::ofstream(dir + "/flat.vert") << kVertex;
    std::ofstream(dir + "/flat.frag") << kFragment;
    std::ofstream(dir + "/tinted.material") << kMaterial;
    // Well-formed text whose fragment shader is never written, so it parses but its pass cannot be
    // built.
    std::ofstream(dir + "/broken.material") << "material broken { technique { pass { shader {\n"
                                               "vertexShader = flat.vert\nfragmentShader = missing.frag\n} } } }";
  }
  void TearDown() override {
    for (const char* f : {"/flat.vert", "/flat.frag", "/tinted.material", "/broken.material"})
      std::remove((dir + f).c_str());
    // rmdir only removes an empty directory, so the files have to go first.
    if (!dir.empty()) rmdir(dir.c_str());
    WindowTest::TearDown();
  }
  std::string dir;
};

TEST_F(MaterialGL, PassBindsProgramAndTheStateOfEveryLevel) {
  Material* material = Material::createWithFilename(dir + "/tinted.material");
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->getName(), "tinted");
  EXPECT_EQ(material->getTechniqueCount(), 2);
  // No technique has been selected yet, so this is the first one in the text.
  Technique* technique = material->getTechnique();
  ASSERT_NE(technique, nullptr);
  EXPECT_EQ(technique->getName(), "opaque");
  Pass* pass = technique->getPassByIndex(0);
  ASSERT_NE(pass, nullptr);
  ASSERT_NE(pass->getGLProgramState(), nullptr);
  // These four values are exact in binary, so comparing the floats with == is sound.
  EXPECT_EQ(pass->getGLProgramState()->getUniformNumbers("u_color"), (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));

  pass->bind(Mat4::IDENTITY);
  EXPECT_EQ(geti(GL_CURRENT_PROGRAM), static_cast<GLint>(pass->getGLProgramState()->getGLProgram()->getProgram()));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(geti(GL_BLEND_SRC_RGB), GL_SRC_ALPHA) << "from the material";
  // Levels merge property by property. The pass replaces ONE_MINUS_SRC_ALPHA with ONE but names no
  // blendSrc, so the pair in force is SRC_ALPHA, ONE.
  EXPECT_EQ(geti(GL_BLEND_DST_RGB), GL_ONE) << "the pass overrides the material";
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << "from the technique";
  EXPECT_EQ(geti(GL_DEPTH_FUNC), GL_LEQUAL);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << "from the pass";
  EXPECT_EQ(geti(GL_CULL_FACE_MODE), GL_FRONT);

  // The values expected below are GL's own defaults: both tests off, back faces culled, depth
  // function LESS.
  pass->unbind();
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  EXPECT_EQ(geti(GL_CULL_FACE_MODE), GL_BACK);
  EXPECT_EQ(geti(GL_DEPTH_FUNC), GL_LESS);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MaterialGL, TechniquesCloneAndSwitch) {
  Material* material = Material::createWithFilename(dir + "/tinted.material");
  ASSERT_NE(material, nullptr);
  material->setTechnique("plain");
  EXPECT_EQ(material->getTechnique()->getName(), "plain");
  material->setTechnique("nothing");
  EXPECT_EQ(material->getTechnique()->getName(), "plain") << "an unknown name changes nothing";
  Material* copy = material->clone();
  EXPECT_EQ(copy->getTechnique()->getName(), "plain");
  // The selection is carried over by name, but the copy has technique objects of its own.
  EXPECT_NE(copy->getTechnique(), material->getTechnique());
  Pass* original = material->getTechniqueByName("opaque")->getPassByIndex(0);
  Pass* cloned = copy->getTechniqueByName("opaque")->getPassByIndex(0);
  EXPECT_NE(cloned->getGLProgramState(), original->getGLProgramState()) << "uniforms are not shared";
  // Separate program states still hash alike, so the hash cannot depend on which state object a
  // pass holds.
  EXPECT_EQ(cloned->getHash(), original->getHash());
  // The climb goes from pass to technique to material. With null it runs to the root; given an
  // ancestor it stops just below it, so passing the material yields the technique.
  EXPECT_EQ(cloned->getTopmost(nullptr), copy);
  EXPECT_EQ(cloned->getTopmost(copy), copy->getTechniqueByName("opaque"));
}

TEST_F(MaterialGL, MaterialsThatCannotBuildAreNull) {
  EXPECT_EQ(Material::createWithFilename(dir + "/broken.material"), nullptr);
  EXPECT_EQ(Material::createWithFilename(dir + "/absent.material"), nullptr);
  EXPECT_EQ(Material::createWithProperties(nullptr), nullptr);
  GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR);
  Material* simple = Material::createWithGLStateProgram(state);
  ASSERT_NE(simple, nullptr);
  // The state is compared by address: the material wraps the one it was given and does not clone
  // it.
  EXPECT_EQ(simple->getTechnique()->getPassByIndex(0)->getGLProgramState(), state);
}

}  // namespace
