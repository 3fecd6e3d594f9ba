/*
 * Loads a skeleton from data or a file, advances its clock and turns its slots into triangles
 * queued through SkeletonBatch. Loading first releases what the node held, then adopts the new
 * data and calls initialize, which sizes the scratch buffer that drawing writes world vertices
 * into. draw walks the slots in draw order; drawAttachment computes positions and colour, picks
 * the program, clips if needed and queues the result. update moves only the time, so after a pose
 * change updateWorldTransform has to run before draw or getBoundingBox can show it. Without a
 * skeleton these calls do nothing or return null, false or an empty box.
 */
#include "glue/spine/SkeletonRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "2d/DrawNode.h"
#include "base/Director.h"
#include "base/Log.h"
#include "glue/spine/AttachmentVertices.h"
#include "glue/spine/Mirel2dAttachmentLoader.h"
#include "glue/spine/SkeletonBatch.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLProgramState.h"
#include "renderer/Texture2D.h"

using mirel2d::BlendFunc;
using mirel2d::Color4F;
using mirel2d::Mat4;
using mirel2d::Rect;
using mirel2d::Vec2;

namespace spine {

namespace {

// A region is a quad: four corners of x and y.
constexpr size_t kRegionVertexFloats = 8;

// Truncated toward zero, the low 8 bits kept (out-of-range floats wrap like integers).
uint8_t colour_byte(float value) {
  // The common case: 127.5 gives 127. Outside it 300 wraps to 44 and -1 to 255, while NaN gives 0.
  if (value >= 0.0f && value < 256.0f) return static_cast<uint8_t>(static_cast<int>(value));
  if (!(value == value)) return 0;
  // Converting a float beyond the integer's range is undefined in C++, so the value is clamped
  // before the cast.
  const double clamped = std::max(-2147483648.0, std::min(2147483647.0, static_cast<double>(value)));
  return static_cast<uint8_t>(static_cast<int64_t>(clamped) & 0xff);
}

// Premultiplied colours already carry their alpha, so the source factor is one for them and the
// source alpha otherwise. Multiply and screen use the same factors in both cases.
BlendFunc blend_for(spBlendMode mode, bool premultiplied) {
  switch (mode) {
    case SP_BLEND_MODE_ADDITIVE:
      return {static_cast<uint32_t>(premultiplied ? GL_ONE : GL_SRC_ALPHA), GL_ONE};
    case SP_BLEND_MODE_MULTIPLY:
      return {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
    case SP_BLEND_MODE_SCREEN:
      return {GL_ONE, GL_ONE_MINUS_SRC_COLOR};
    default:
      return {static_cast<uint32_t>(premultiplied ? GL_ONE : GL_SRC_ALPHA), GL_ONE_MINUS_SRC_ALPHA};
  }
}

// Turns the shader's tokens into a string; it is variadic because the shader text contains commas.
#define MX_GLSL(...) #__VA_ARGS__
// Over the engine's projection-only vertex shader (the batch gives world-space
// vertices): the dark colour tints what the texture leaves dark (its alpha 1
// for premultiplied alpha).
const char* kTwoColorFragment =
    MX_GLSL(uniform vec4 u_darkColor; varying vec4 v_color; varying vec2 v_texCoord; void main() {
      vec4 t = texture2D(u_texture0, v_texCoord);
      gl_FragColor.a = t.a * v_color.a;
      // With u_darkColor.a at 1 the dark factor is t.a - t.rgb, at 0 it is 1 - t.rgb. For an
      // opaque texel of 0.25, light 0.8 and dark 0.4 the result is 0.75 * 0.4 + 0.25 * 0.8 = 0.5.
      gl_FragColor.rgb = ((t.a - 1.0) * u_darkColor.a + 1.0 - t.rgb) * u_darkColor.rgb + t.rgb * v_color.rgb;
    });
#undef MX_GLSL

mirel2d::GLProgram* two_color_program() {
  mirel2d::GLProgramCache* cache = mirel2d::GLProgramCache::getInstance();
  mirel2d::GLProgram* program = cache->getGLProgram(SkeletonRenderer::kTwoColorProgram);
  if (program) return program;
  program = new mirel2d::GLProgram();
  program->initWithByteArrays(mirel2d::kVertPositionTextureColorNoMVP, kTwoColorFragment);
  cache->addGLProgram(program, SkeletonRenderer::kTwoColorProgram);
  // The creating reference is given up once the cache has the program; the caller gets the cache's
  // pointer and does not own it.
  program->release();
  return cache->getGLProgram(SkeletonRenderer::kTwoColorProgram);
}

bool is_mesh(const spAttachment* a) { return a->type == SP_ATTACHMENT_MESH || a->type == SP_ATTACHMENT_LINKED_MESH; }

// The longest world-vertex run any attachment of the data needs.
size_t largest_world_vertices(const spSkeletonData* data) {
  // Starts at a region's size, so data with regions only, or with no skins, still gets room for
  // one quad.
  size_t largest = kRegionVertexFloats;
  for (int s = 0; s < data->skinsCount; ++s) {
    const spSkin* skin = data->skins[s];
    if (!skin) continue;
    for (int e = 0; e < skin->entriesCount; ++e) {
      const spAttachment* a = skin->entries[e].attachment;
      if (a && (is_mesh(a) || a->type == SP_ATTACHMENT_BOUNDING_BOX || a->type == SP_ATTACHMENT_PATH)) {
        // The length counts floats, not vertices: a mesh of 25 vertices needs 50. The cast holds
        // because the types tested above all begin with an spVertexAttachment.
        const int length = reinterpret_cast<const spVertexAttachment*>(a)->worldVerticesLength;
        if (length > 0) largest = std::max(largest, static_cast<size_t>(length));
      }
    }
  }
  return largest;
}

}  // namespace

// ---- construction

SkeletonRenderer* SkeletonRenderer::createFromData(spSkeletonData* data, bool ownsData) {
  auto* node = new SkeletonRenderer(data, ownsData);
  node->autorelease();
  return node;
}

SkeletonRenderer* SkeletonRenderer::createWithFile(const std::string& file, spAtlas* atlas, float scale) {
  auto* node = new SkeletonRenderer(file, atlas, scale);
  node->autorelease();
  return node;
}

SkeletonRenderer* SkeletonRenderer::createWithFile(const std::string& file, const std::string& atlasFile, float scale) {
  auto* node = new SkeletonRenderer(file, atlasFile, scale);
  node->autorelease();
  return node;
}

SkeletonRenderer* SkeletonRenderer::create() {
  auto* node = new SkeletonRenderer();
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

SkeletonRenderer::SkeletonRenderer() = default;

// Virtual calls made during construction stay in this class, so a subclass's initialize or
// releaseSkeleton is not reached from here.
SkeletonRenderer::SkeletonRenderer(spSkeletonData* data, bool ownsData) { initFromData(data, ownsData); }

SkeletonRenderer::SkeletonRenderer(const std::string& file, spAtlas* atlas, float scale) {
  initWithJsonFile(file, atlas, scale);
}

SkeletonRenderer::SkeletonRenderer(const std::string& file, const std::string& atlasFile, float scale) {
  initWithJsonFile(file, atlasFile, scale);
}

// Named with its class because a subclass's part is already gone here; an override of
// releaseSkeleton has to be run by the subclass's own destructor.
SkeletonRenderer::~SkeletonRenderer() { SkeletonRenderer::releaseSkeleton(); }

void SkeletonRenderer::releaseSkeleton() {
  // The data's attachments free their render data through the loader, so
  // the loader goes last.
  spSkeletonData* data = _skeleton ? _skeleton->data : nullptr;
  // The data is reached through the skeleton, the node keeping no other pointer to it. Data that
  // is not owned is left to the caller and must outlive the skeleton.
  if (_ownsSkeletonData && data) spSkeletonData_dispose(data);
  if (_skeleton) spSkeleton_dispose(_skeleton);
  _skeleton = nullptr;
  _ownsSkeletonData = false;
  // The atlas is disposed whoever created it: passing one to a create or init call hands it over
  // to the node.
  if (_atlas) spAtlas_dispose(_atlas);
  _atlas = nullptr;
  if (_attachmentLoader) spAttachmentLoader_dispose(&_attachmentLoader->super);
  _attachmentLoader = nullptr;
  _worldVertices.clear();
  for (mirel2d::GLProgramState* state : _twoColorStates)
    if (state) state->release();
  _twoColorStates.clear();
  spSkeletonClipping_dispose(_clipper);
  _clipper = nullptr;
}

// ---- initialisation

void SkeletonRenderer::initFromData(spSkeletonData* data, bool ownsData) {
  // The release comes first, so data that this node already owns must not be passed in again.
  releaseSkeleton();
  adoptSkeletonData(data, ownsData);
  if (_skeleton) initialize();
}

// Takes over the data if ownsData is set, even on failure: when no skeleton can be made from it,
// it is disposed here and the caller must not free it. _ownsSkeletonData is therefore true only
// while there is a skeleton to reach the data through.
void SkeletonRenderer::adoptSkeletonData(spSkeletonData* data, bool ownsData) {
  _skeleton = data ? spSkeleton_create(data) : nullptr;
  _ownsSkeletonData = ownsData && _skeleton;
  if (data && !_skeleton && ownsData) spSkeletonData_dispose(data);
}

void SkeletonRenderer::initWithFile(Format format, const std::string& path, spAtlas* atlas, float scale) {
  // As in initFromData, the release comes first, so the atlas must not be the one the node already
  // holds.
  releaseSkeleton();
  _atlas = atlas;
  if (!_atlas) {
    mirel2d::log("Spine: no atlas for skeleton file %s", path.c_str());
    return;
  }
  // Kept as a member and not freed after reading, because the attachments still need the loader
  // when they are disposed.
  _attachmentLoader = Mirel2dAttachmentLoader_create(_atlas);
  spSkeletonData* data = nullptr;
  if (format == Format::Json) {
    spSkeletonJson* json = spSkeletonJson_create(&_attachmentLoader->super);
    // The scale has to be set before reading, since the reader applies it to the positions and
    // lengths it loads.
    json->scale = scale;
    data = spSkeletonJson_readSkeletonDataFile(json, path.c_str());
    // The reader's error goes with it.
    if (!data) mirel2d::log("Spine: %s", json->error ? json->error : "no skeleton data");
    spSkeletonJson_dispose(json);
  } else {
    spSkeletonBinary* binary = spSkeletonBinary_create(&_attachmentLoader->super);
    binary->scale = scale;
    data = spSkeletonBinary_readSkeletonDataFile(binary, path.c_str());
    if (!data) mirel2d::log("Spine: %s", binary->error ? binary->error : "no skeleton data");
    spSkeletonBinary_dispose(binary);
  }
  // The atlas and the loader stay with the node after a failed read, until the next load or the
  // destructor releases them.
  if (!data) return;
  // Nothing else refers to data read here, so the node always owns it.
  adoptSkeletonData(data, true);
  if (_skeleton) initialize();
}

void SkeletonRenderer::initWithJsonFile(const std::string& file, spAtlas* atlas, float scale) {
  initWithFile(Format::Json, file, atlas, scale);
}

void SkeletonRenderer::initWithJsonFile(const std::string& file, const std::string& atlasFile, float scale) {
  spAtlas* atlas = spAtlas_createFromFile(atlasFile.c_str(), nullptr);
  // The call below still runs with a null atlas: it releases the earlier skeleton, logs a second
  // line and returns.
  if (!atlas) mirel2d::log("Spine: atlas %s could not be read", atlasFile.c_str());
  initWithFile(Format::Json, file, atlas, scale);
}

void SkeletonRenderer::initWithBinaryFile(const std::string& file, spAtlas* atlas, float scale) {
  initWithFile(Format::Binary, file, atlas, scale);
}

void SkeletonRenderer::initWithBinaryFile(const std::string& file, const std::string& atlasFile, float scale) {
  spAtlas* atlas = spAtlas_createFromFile(atlasFile.c_str(), nullptr);
  if (!atlas) mirel2d::log("Spine: atlas %s could not be read", atlasFile.c_str());
  initWithFile(Format::Binary, file, atlas, scale);
}

void SkeletonRenderer::initialize() {
  // Sized for the data's largest attachment, not a fixed count.
  _worldVertices.assign(_skeleton ? largest_world_vertices(_skeleton->data) : kRegionVertexFloats, 0.0f);
  _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
  setOpacityModifyRGB(true);
  // Like the two-colour program, this one applies no model-view matrix, so slots with and without
  // a dark colour can take their vertices in the same space.
  setGLProgramState(mirel2d::GLProgramState::getOrCreateWithGLProgramName(
      mirel2d::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
}

// ---- per frame

void SkeletonRenderer::setTimeScale(float scale) {
  // Written as a negated range test so that NaN, which fails every comparison, is refused too.
  // Zero is accepted and freezes the clock.
  if (!(scale >= 0 && scale <= kMaxTimeScale)) {
    mirel2d::log("Spine: time scale %g refused (0 to %g)", scale, kMaxTimeScale);
    return;
  }
  _timeScale = scale;
}

bool SkeletonRenderer::scaledStep(float deltaTime, float* step) const {
  // A NaN or infinite step would leave the clocks so for good.
  const float scaled = deltaTime * _timeScale;
  // The product is tested as well as the frame time, because two finite values can overflow: 1e35
  // times a scale of 1e6 is beyond a float and becomes infinite.
  if (!(deltaTime >= 0) || !std::isfinite(scaled)) {
    mirel2d::log("Spine: frame time %g refused", deltaTime);
    return false;
  }
  *step = scaled;
  return true;
}

void SkeletonRenderer::update(float deltaTime) {
  float step;
  // step is set only when scaledStep returns true, so the order of this condition matters.
  if (_skeleton && scaledStep(deltaTime, &step)) spSkeleton_update(_skeleton, step);
}

void SkeletonRenderer::onEnter() {
  // When a script handles the event, neither Node's own handling nor the scheduling below takes
  // place, and update is not called through this path.
  if (scriptHandlesLifeEvent(kLifeEnter)) return;
  Node::onEnter();
  scheduleUpdate();
}

void SkeletonRenderer::onExit() {
  if (scriptHandlesLifeEvent(kLifeExit)) return;
  Node::onExit();
  unscheduleUpdate();
}

// The cast is unchecked: whatever fills rendererObject must store an AttachmentVertices. A
// subclass may override this to supply other vertices, and a null result makes drawAttachment skip
// the attachment.
AttachmentVertices* SkeletonRenderer::meshRenderData(spMeshAttachment* attachment) const {
  return static_cast<AttachmentVertices*>(attachment->rendererObject);
}

AttachmentVertices* SkeletonRenderer::regionRenderData(spRegionAttachment* attachment) const {
  return static_cast<AttachmentVertices*>(attachment->rendererObject);
}

const char* const SkeletonRenderer::kTwoColorProgram = "SpineTwoColor_noMVP";

// Only looks up and never creates: null for an index out of range or a slot that has not yet been
// drawn with a dark colour.
mirel2d::GLProgramState* SkeletonRenderer::twoColorState(int slotIndex) const {
  if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= _twoColorStates.size()) return nullptr;
  return _twoColorStates[static_cast<size_t>(slotIndex)];
}

mirel2d::GLProgramState* SkeletonRenderer::twoColorStateFor(const spSlot* slot) {
  const size_t index = static_cast<size_t>(slot->data->index);
  // Grows on demand: index 5 in a list of two makes it six long, with nulls in between. The
  // reference below is taken after this, since a resize may move the elements.
  if (_twoColorStates.size() <= index) _twoColorStates.resize(index + 1, nullptr);
  mirel2d::GLProgramState*& state = _twoColorStates[index];
  if (!state) {
    mirel2d::GLProgram* program = two_color_program();
    if (!program) return nullptr;
    state = mirel2d::GLProgramState::create(program);
    // create returns an autoreleased state, so a reference is held to keep it for later frames;
    // releaseSkeleton gives it back.
    if (state) state->retain();
  }
  return state;
}

void SkeletonRenderer::draw(mirel2d::Renderer* renderer, const Mat4& transform, uint32_t transformFlags) {
  if (!_skeleton) return;
  const mirel2d::Color3B& colour = getColor();
  // The node's colour and displayed opacity replace the skeleton's own colour on every draw, so a
  // value written straight to _skeleton->color does not last. An opacity of 51 becomes 0.2.
  _skeleton->color = {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, getDisplayedOpacity() / 255.0f};
  if (!_clipper) _clipper = spSkeletonClipping_create();

  // Clipping runs in draw order: a clipping slot clips what follows up to its end slot.
  for (int i = 0; i < _skeleton->slotsCount; ++i) {
    spSlot* slot = _skeleton->drawOrder[i];
    if (!slot) continue;
    spAttachment* attachment = slot->attachment;
    if (attachment && attachment->type == SP_ATTACHMENT_CLIPPING)
      spSkeletonClipping_clipStart(_clipper, slot, reinterpret_cast<spClippingAttachment*>(attachment));
    else if (attachment)
      drawAttachment(renderer, transform, transformFlags, slot);
    // Runs after the slot has been drawn, so the end slot itself is still clipped, and also for
    // slots without an attachment, so that an empty end slot still ends the clipping.
    spSkeletonClipping_clipEnd(_clipper, slot);
  }
  // Ends a clip whose end slot never came up, which would otherwise carry over into the next draw.
  spSkeletonClipping_clipEnd2(_clipper);

  if (_debugSlots || _debugBones) drawDebug(renderer, transform, transformFlags);
}

// Works in a fixed order: world positions, colour, program, clipping, queueing. Attachments other
// than regions and meshes, and those without render data, are skipped.
void SkeletonRenderer::drawAttachment(mirel2d::Renderer* renderer, const Mat4& transform, uint32_t transformFlags,
                                      spSlot* slot) {
  AttachmentVertices* data = nullptr;
  spColor c;
  if (slot->attachment->type == SP_ATTACHMENT_REGION) {
    auto* region = reinterpret_cast<spRegionAttachment*>(slot->attachment);
    data = regionRenderData(region);
    if (!data) return;
    spRegionAttachment_computeWorldVertices(region, slot->bone, _worldVertices.data());
    c = region->color;
  } else if (is_mesh(slot->attachment)) {
    auto* mesh = reinterpret_cast<spMeshAttachment*>(slot->attachment);
    data = meshRenderData(mesh);
    const int length = mesh->super.worldVerticesLength;
    // The loop below reads two floats for each vertex, so ten vertices need a length of at least
    // 20; a shorter mesh is skipped.
    if (!data || length <= 0 || data->_triangles->vertCount * 2 > length) return;
    // initialize measured only attachments found in the data's skins; one set on a slot from
    // elsewhere may be longer.
    if (static_cast<size_t>(length) > _worldVertices.size()) _worldVertices.resize(length);
    spMeshAttachment_computeWorldVertices(mesh, slot, _worldVertices.data());
    c = mesh->color;
  } else {
    return;
  }
  // Alpha is worked out first because the premultiplied colours are scaled by it. With full
  // attachment and slot colours and a skeleton alpha of 0.5, c.a is 127.5; a red of 1 then becomes
  // 127.5, byte 127, or stays 255 when not premultiplied.
  c.a = c.a * _skeleton->color.a * slot->color.a * 255;
  const float m = _premultipliedAlpha ? c.a : 255;
  c.r = c.r * _skeleton->color.r * slot->color.r * m;
  c.g = c.g * _skeleton->color.g * slot->color.g * m;
  c.b = c.b * _skeleton->color.b * slot->color.b * m;
  const mirel2d::Color4B bytes{colour_byte(c.r), colour_byte(c.g), colour_byte(c.b), colour_byte(c.a)};
  mirel2d::TrianglesCommand::Triangles& triangles = *data->_triangles;
  // Writes into the attachment's own render data and leaves the texture coordinates alone. Another
  // draw of the same attachment overwrites these values, so they hold only until this one is
  // queued.
  for (ssize_t v = 0; v < triangles.vertCount; ++v) {
    data->_vertices[v].vertices.x = _worldVertices[2 * v];
    data->_vertices[v].vertices.y = _worldVertices[2 * v + 1];
    data->_vertices[v].colors = bytes;
  }

  mirel2d::GLProgramState* programState = getGLProgramState();
  if (slot->hasDarkColor) {
    // If no state can be made, the slot is still drawn, with the node's ordinary program and
    // without its dark tint.
    if (mirel2d::GLProgramState* state = twoColorStateFor(slot)) {
      // Premultiplied: the dark colour scales with the alpha like the light one.
      const float alpha = _premultipliedAlpha ? c.a / 255 : 1;
      // The fourth component is the switch the fragment shader reads as u_darkColor.a. With c.a at
      // 127.5 and premultiplied alpha, a dark red of 0.4 is sent as 0.2.
      state->setUniformVec4("u_darkColor", mirel2d::Vec4(slot->darkColor.r * alpha, slot->darkColor.g * alpha,
                                                         slot->darkColor.b * alpha, _premultipliedAlpha ? 1.f : 0.f));
      programState = state;
    }
  }

  const mirel2d::TrianglesCommand::Triangles* drawn = &triangles;
  // Declared outside the branch because drawn may point to it until the queueing call at the end.
  mirel2d::TrianglesCommand::Triangles clipped;
  if (spSkeletonClipping_isClipping(_clipper)) {
    const ssize_t count = triangles.vertCount;
    // The clipper takes texture coordinates as a flat run of u and v pairs, while the vertices
    // hold them interleaved with position and colour.
    _uvs.resize(static_cast<size_t>(count) * 2);
    for (ssize_t v = 0; v < count; ++v) {
      _uvs[2 * v] = data->_vertices[v].texCoords.u;
      _uvs[2 * v + 1] = data->_vertices[v].texCoords.v;
    }
    spSkeletonClipping_clipTriangles(_clipper, _worldVertices.data(), static_cast<int>(count * 2), triangles.indices,
                                     static_cast<int>(triangles.indexCount), _uvs.data());
    // The clipper counts floats, so 24 of them are 12 vertices. Clipping can add vertices as well
    // as remove them, so n may exceed the attachment's own count.
    const int n = _clipper->clippedVerticesCount / 2;
    if (n == 0 || _clipper->clippedTrianglesCount == 0) return;  // wholly clipped away
    _clippedVertices.resize(static_cast<size_t>(n));
    for (int v = 0; v < n; ++v) {
      mirel2d::V3F_C4B_T2F& out = _clippedVertices[static_cast<size_t>(v)];
      out.vertices = mirel2d::Vec3(_clipper->clippedVertices[2 * v], _clipper->clippedVertices[2 * v + 1], 0);
      // One colour covers the whole attachment, so vertices created by clipping need no
      // interpolation of it.
      out.colors = bytes;
      out.texCoords.u = _clipper->clippedUVs[2 * v];
      out.texCoords.v = _clipper->clippedUVs[2 * v + 1];
    }
    // The batch copies the vertices and the renderer the indices as they are queued.
    clipped.verts = _clippedVertices.data();
    clipped.vertCount = n;
    // These arrays belong to the clipper and are overwritten by the next clipped attachment.
    clipped.indices = _clipper->clippedTriangles;
    clipped.indexCount = _clipper->clippedTrianglesCount;
    drawn = &clipped;
  }
  const unsigned int textureId = data->_texture ? data->_texture->getName() : 0;
  // The blend mode comes from the slot's data, so neighbouring slots may blend differently.
  SkeletonBatch::sharedBatch()->queueTriangles(renderer, getGlobalZOrder(), textureId, programState,
                                               blend_for(slot->data->blendMode, _premultipliedAlpha), *drawn, transform,
                                               transformFlags);
}

// Draws region outlines in blue, bones as red lines and joints as points, all in one temporary
// draw node.
void SkeletonRenderer::drawDebug(mirel2d::Renderer* renderer, const Mat4& transform, uint32_t transformFlags) {
  if (!_skeleton) return;
  static const Color4F kBlue(0, 0, 1, 1), kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1);
  mirel2d::Director* director = mirel2d::Director::getInstance();
  // The matching pop is at the end of the method; a return in between would leave the stack one
  // matrix too deep for the nodes drawn after this one.
  director->pushMatrix(mirel2d::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
  director->loadMatrix(mirel2d::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, transform);
  mirel2d::DrawNode* drawNode = mirel2d::DrawNode::create(2);
  if (_debugSlots) {
    // A local buffer suffices, since only regions are outlined and each has eight floats.
    float corners[kRegionVertexFloats];
    for (int i = 0; i < _skeleton->slotsCount; ++i) {
      spSlot* slot = _skeleton->drawOrder[i];
      if (!slot || !slot->attachment || slot->attachment->type != SP_ATTACHMENT_REGION) continue;
      spRegionAttachment_computeWorldVertices(reinterpret_cast<spRegionAttachment*>(slot->attachment), slot->bone,
                                              corners);
      drawNode->drawRect(Vec2(corners[0], corners[1]), Vec2(corners[2], corners[3]), Vec2(corners[4], corners[5]),
                         Vec2(corners[6], corners[7]), kBlue);
    }
  }
  if (_debugBones) {
    for (int i = 0; i < _skeleton->bonesCount; ++i) {
      const spBone* bone = _skeleton->bones[i];
      const float length = bone->data->length;
      // The tip lies length units along the bone's own x axis, whose world direction is (a, c).
      // With length 10, a 0, c 1 and the bone at (5, 5), the line ends at (5, 15).
      drawNode->drawLine(Vec2(bone->worldX, bone->worldY),
                         Vec2(length * bone->a + bone->worldX, length * bone->c + bone->worldY), kRed);
    }
    // A second pass, so that the points are added after all the lines. The first bone, the root,
    // is blue and the others green.
    for (int i = 0; i < _skeleton->bonesCount; ++i) {
      const spBone* bone = _skeleton->bones[i];
      drawNode->drawPoint(Vec2(bone->worldX, bone->worldY), 4, i == 0 ? kBlue : kGreen);
    }
  }
  drawNode->draw(renderer, transform, transformFlags);
  director->popMatrix(mirel2d::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

// Covers every region and mesh in the current pose, including parts that clipping or a zero alpha
// hides. The node's position and scale are applied, its rotation is not.
Rect SkeletonRenderer::getBoundingBox() const {
  const Vec2& position = getPosition();
  if (!_skeleton) return Rect(position.x, position.y, 0, 0);
  float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
  const float scaleX = getScaleX(), scaleY = getScaleY();
  // A local buffer, because this method is const and must not write to _worldVertices.
  std::vector<float> vertices(std::max(_worldVertices.size(), kRegionVertexFloats));
  for (int i = 0; i < _skeleton->slotsCount; ++i) {
    const spSlot* slot = _skeleton->slots[i];
    if (!slot->attachment) continue;
    int count = 0;
    if (slot->attachment->type == SP_ATTACHMENT_REGION) {
      spRegionAttachment_computeWorldVertices(reinterpret_cast<spRegionAttachment*>(slot->attachment), slot->bone,
                                              vertices.data());
      count = kRegionVertexFloats;
    } else if (is_mesh(slot->attachment)) {
      auto* mesh = reinterpret_cast<spMeshAttachment*>(slot->attachment);
      count = mesh->super.worldVerticesLength;
      if (count <= 0) continue;
      if (static_cast<size_t>(count) > vertices.size()) vertices.resize(count);
      spMeshAttachment_computeWorldVertices(mesh, slot, vertices.data());
    } else {
      continue;
    }
    for (int v = 0; v + 1 < count; v += 2) {
      // Scaled before the comparison, so a negative scale still gives ordered bounds: x from 2 to
      // 4 at scale -1 becomes -4 to -2.
      const float x = vertices[v] * scaleX, y = vertices[v + 1] * scaleY;
      minX = std::min(minX, x);
      minY = std::min(minY, y);
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
    }
  }
  // No vertex was seen, so the box shrinks to zero size at the node's position instead of spanning
  // the starting extremes.
  if (minX == FLT_MAX) minX = minY = maxX = maxY = 0;
  // With the node at x 100 and vertices from -10 to 30, the box starts at 90 and is 40 wide.
  return Rect(position.x + minX, position.y + minY, maxX - minX, maxY - minY);
}

// ---- queries and changes

void SkeletonRenderer::updateWorldTransform() {
  // Recomputes the bones' world values from their local pose; the setup-pose calls below change
  // only the local pose, so this has to follow them.
  if (_skeleton) spSkeleton_updateWorldTransform(_skeleton);
}
void SkeletonRenderer::setToSetupPose() {
  if (_skeleton) spSkeleton_setToSetupPose(_skeleton);
}
void SkeletonRenderer::setBonesToSetupPose() {
  if (_skeleton) spSkeleton_setBonesToSetupPose(_skeleton);
}
void SkeletonRenderer::setSlotsToSetupPose() {
  if (_skeleton) spSkeleton_setSlotsToSetupPose(_skeleton);
}
spBone* SkeletonRenderer::findBone(const std::string& name) const {
  return _skeleton ? spSkeleton_findBone(_skeleton, name.c_str()) : nullptr;
}
spSlot* SkeletonRenderer::findSlot(const std::string& name) const {
  return _skeleton ? spSkeleton_findSlot(_skeleton, name.c_str()) : nullptr;
}
bool SkeletonRenderer::setSkin(const std::string& skinName) {
  // Only this overload turns an empty name into null. A string literal selects the const char*
  // overload, which passes the name on as it is.
  return setSkin(skinName.empty() ? nullptr : skinName.c_str());
}
bool SkeletonRenderer::setSkin(const char* skinName) {
  // Also false when the node has no skeleton, so a false result does not prove that the skin is
  // missing.
  return _skeleton && spSkeleton_setSkinByName(_skeleton, skinName) != 0;
}
spAttachment* SkeletonRenderer::getAttachment(const std::string& slotName, const std::string& attachmentName) const {
  return _skeleton ? spSkeleton_getAttachmentForSlotName(_skeleton, slotName.c_str(), attachmentName.c_str()) : nullptr;
}
bool SkeletonRenderer::setAttachment(const std::string& slotName, const std::string& attachmentName) {
  // Null is what tells the runtime to clear the slot; as with setSkin, the conversion happens only
  // in this overload.
  return setAttachment(slotName, attachmentName.empty() ? nullptr : attachmentName.c_str());
}
bool SkeletonRenderer::setAttachment(const std::string& slotName, const char* attachmentName) {
  return _skeleton && spSkeleton_setAttachment(_skeleton, slotName.c_str(), attachmentName) != 0;
}

}  // namespace spine
