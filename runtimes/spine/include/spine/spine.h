// Skeletal animation runtime: atlas and skeleton readers, posing, animation
// state. Plain records and free functions; every record is made and freed by
// its own create/dispose pair. No engine, no script engine.
#pragma once

#include <cstddef>

struct spColor {
  float r, g, b, a;
};

// ---------------------------------------------------------------- logging
// One line per skipped or refused piece of input. Defaults to stderr.
typedef void (*spLogFunction)(const char* line);
void spSetLogFunction(spLogFunction fn);
void spLog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// ---------------------------------------------------------------- atlas
enum spAtlasFormat {
  SP_ATLAS_UNKNOWN_FORMAT,
  SP_ATLAS_ALPHA,
  SP_ATLAS_INTENSITY,
  SP_ATLAS_LUMINANCE_ALPHA,
  SP_ATLAS_RGB565,
  SP_ATLAS_RGBA4444,
  SP_ATLAS_RGB888,
  SP_ATLAS_RGBA8888
};
enum spAtlasFilter {
  SP_ATLAS_UNKNOWN_FILTER,
  SP_ATLAS_NEAREST,
  SP_ATLAS_LINEAR,
  SP_ATLAS_MIPMAP,
  SP_ATLAS_MIPMAP_NEAREST_NEAREST,
  SP_ATLAS_MIPMAP_LINEAR_NEAREST,
  SP_ATLAS_MIPMAP_NEAREST_LINEAR,
  SP_ATLAS_MIPMAP_LINEAR_LINEAR
};
enum spAtlasWrap { SP_ATLAS_MIRRORED_REPEAT, SP_ATLAS_CLAMP_TO_EDGE, SP_ATLAS_REPEAT };

struct spAtlas;
struct spAtlasPage {
  const spAtlas* atlas;
  char* name;
  spAtlasFormat format;
  spAtlasFilter minFilter, magFilter;
  spAtlasWrap uWrap, vWrap;
  void* rendererObject;
  int width, height;
  spAtlasPage* next;
};

struct spAtlasRegion {
  char* name;
  int x, y, width, height;
  float u, v, u2, v2;
  int offsetX, offsetY;
  int originalWidth, originalHeight;
  int index;
  int rotate;
  int degrees;
  spAtlasPage* page;
  spAtlasRegion* next;
};

struct spAtlas {
  spAtlasPage* pages;
  spAtlasRegion* regions;
  void* rendererObject;
};

// dir is prepended to page image names. Null and one log line on bad input.
spAtlas* spAtlas_create(const char* data, int length, const char* dir, void* rendererObject);
spAtlas* spAtlas_createFromFile(const char* path, void* rendererObject);
void spAtlas_dispose(spAtlas* self);
spAtlasRegion* spAtlas_findRegion(const spAtlas* self, const char* name);

// The three functions the host supplies. The library has weak stand-ins
// (plain file read, no textures) so it is usable on its own.
void spHost_createPageTexture(spAtlasPage* page, const char* path);
void spHost_disposePageTexture(spAtlasPage* page);
// A malloc'ed buffer the runtime frees with free(), or null.
char* spHost_readFile(const char* path, int* length);

// ---------------------------------------------------------------- attachments
enum spAttachmentType {
  SP_ATTACHMENT_REGION,
  SP_ATTACHMENT_BOUNDING_BOX,
  SP_ATTACHMENT_MESH,
  SP_ATTACHMENT_LINKED_MESH,
  SP_ATTACHMENT_PATH,
  SP_ATTACHMENT_POINT,
  SP_ATTACHMENT_CLIPPING
};

struct spAttachmentLoader;
struct spSkin;
struct spSlot;
struct spBone;

struct spAttachment {
  char* name;
  spAttachmentType type;
  // Set when the attachment is configured by a loader with a disposeAttachment
  // callback; disposal then goes through it, so that loader outlives the data.
  spAttachmentLoader* attachmentLoader;
};

struct spVertexAttachment {
  spAttachment super;
  int bonesCount;  // length of bones; 0 for an unweighted attachment
  int* bones;      // per vertex: n, then n bone indices
  int verticesCount;
  float* vertices;  // unweighted: x,y pairs; weighted: x,y,weight per bone
  int worldVerticesLength;
};

struct spRegionAttachment {
  spAttachment super;
  char* path;
  float x, y, scaleX, scaleY, rotation, width, height;
  spColor color;
  void* rendererObject;  // the atlas region until the loader replaces it
  int regionOffsetX, regionOffsetY, regionWidth, regionHeight;
  int regionOriginalWidth, regionOriginalHeight;
  float offset[8];  // corners BL, UL, UR, BR in the bone's space
  float uvs[8];
};

struct spMeshAttachment {
  spVertexAttachment super;
  void* rendererObject;  // the atlas region until the loader replaces it
  int regionOffsetX, regionOffsetY, regionWidth, regionHeight;
  int regionOriginalWidth, regionOriginalHeight;
  float regionU, regionV, regionU2, regionV2;
  int regionRotate;
  char* path;
  float* regionUVs;
  float* uvs;
  int trianglesCount;
  unsigned short* triangles;
  spColor color;
  int hullLength;
  int edgesCount;
  int* edges;
  float width, height;
  spMeshAttachment* parentMesh;  // linked meshes share the parent's arrays
  int inheritDeform;
};

struct spBoundingBoxAttachment {
  spVertexAttachment super;
};

struct spPathAttachment {
  spVertexAttachment super;
  int lengthsLength;
  float* lengths;
  int closed, constantSpeed;
};

// A position and direction on a bone (a muzzle, a hand's grip).
struct spPointAttachment {
  spAttachment super;
  float x, y, rotation;
  spColor color;
};

struct spSlotData;
// Clips every region and mesh drawn after its slot, up to and including
// the end slot (to the end of the draw order when there is none).
struct spClippingAttachment {
  spVertexAttachment super;
  spSlotData* endSlot;
  spColor color;
};

void spRegionAttachment_updateOffset(spRegionAttachment* self);
void spRegionAttachment_setUVs(spRegionAttachment* self, float u, float v, float u2, float v2, int rotate);
void spMeshAttachment_updateUVs(spMeshAttachment* self);
// 8 floats: BL, UL, UR, BR.
void spRegionAttachment_computeWorldVertices(const spRegionAttachment* self, const spBone* bone, float* worldVertices);
// worldVerticesLength floats.
void spVertexAttachment_computeWorldVertices(const spVertexAttachment* self, const spSlot* slot, float* worldVertices);
void spMeshAttachment_computeWorldVertices(const spMeshAttachment* self, const spSlot* slot, float* worldVertices);
// count floats of the attachment's world vertices from float start, written
// at out[offset], out[offset + stride], ...
void spVertexAttachment_computeWorldVerticesRange(const spVertexAttachment* self, const spSlot* slot, int start,
                                                  int count, float* out, int offset, int stride);
void spPointAttachment_computeWorldPosition(const spPointAttachment* self, const spBone* bone, float* x, float* y);
// Degrees, in world space.
float spPointAttachment_computeWorldRotation(const spPointAttachment* self, const spBone* bone);

// ---------------------------------------------------------------- loader
struct spAttachmentLoaderVtable {
  spAttachment* (*createAttachment)(spAttachmentLoader* self, spSkin* skin, spAttachmentType type, const char* name,
                                    const char* path);
  void (*configureAttachment)(spAttachmentLoader* self, spAttachment* attachment);
  void (*disposeAttachment)(spAttachmentLoader* self, spAttachment* attachment);
  void (*dispose)(spAttachmentLoader* self);
};

struct spAttachmentLoader {
  char* error1;
  char* error2;
  const spAttachmentLoaderVtable* vtable;
};

// Any callback but createAttachment and dispose may be null.
void spAttachmentLoader_init(spAttachmentLoader* self, const spAttachmentLoaderVtable* vtable);
void spAttachmentLoader_deinit(spAttachmentLoader* self);
void spAttachmentLoader_setError(spAttachmentLoader* self, const char* error1, const char* error2);
spAttachment* spAttachmentLoader_createAttachment(spAttachmentLoader* self, spSkin* skin, spAttachmentType type,
                                                  const char* name, const char* path);
// Records the loader on the attachment, then calls the configure callback.
void spAttachmentLoader_configureAttachment(spAttachmentLoader* self, spAttachment* attachment);
void spAttachmentLoader_dispose(spAttachmentLoader* self);

// Makes every attachment kind; regions and meshes
// take their atlas region ("Region not found: <path>" when it is missing).
struct spAtlasAttachmentLoader {
  spAttachmentLoader super;
  spAtlas* atlas;
};
spAtlasAttachmentLoader* spAtlasAttachmentLoader_create(spAtlas* atlas);

// Frees the attachment, through its loader when it was configured.
void spAttachment_dispose(spAttachment* self);
// Records made for a loader's createAttachment (zero-filled, name/path copied).
spAttachment* spAttachment_create(spAttachmentType type, const char* name, const char* path);

// ---------------------------------------------------------------- data
enum spTransformMode {
  SP_TRANSFORMMODE_NORMAL,
  SP_TRANSFORMMODE_ONLYTRANSLATION,
  SP_TRANSFORMMODE_NOROTATIONORREFLECTION,
  SP_TRANSFORMMODE_NOSCALE,
  SP_TRANSFORMMODE_NOSCALEORREFLECTION
};
enum spBlendMode { SP_BLEND_MODE_NORMAL, SP_BLEND_MODE_ADDITIVE, SP_BLEND_MODE_MULTIPLY, SP_BLEND_MODE_SCREEN };

struct spBoneData {
  int index;
  char* name;
  spBoneData* parent;
  float length;
  float x, y, rotation, scaleX, scaleY, shearX, shearY;
  spTransformMode transformMode;
  int skinRequired;  // only active when the skeleton's skin lists it
};

struct spSlotData {
  int index;
  char* name;
  spBoneData* boneData;
  char* attachmentName;
  spColor color;
  spBlendMode blendMode;
  int hasDarkColor;  // two-colour tint: darkColor's rgb tints the dark texels
  spColor darkColor;
};

enum spPositionMode { SP_POSITION_MODE_FIXED, SP_POSITION_MODE_PERCENT };
enum spSpacingMode { SP_SPACING_MODE_LENGTH, SP_SPACING_MODE_FIXED, SP_SPACING_MODE_PERCENT };
enum spRotateMode { SP_ROTATE_MODE_TANGENT, SP_ROTATE_MODE_CHAIN, SP_ROTATE_MODE_CHAIN_SCALE };

// Constraints run in ascending order, bones posed before what depends on them.
struct spIkConstraintData {
  char* name;
  int order;
  int skinRequired;
  int bonesCount;  // 1 or 2
  spBoneData** bones;
  spBoneData* target;
  int bendDirection;  // 1 or -1
  int compress, stretch, uniform;
  float mix, softness;
};

struct spTransformConstraintData {
  char* name;
  int order;
  int skinRequired;
  int bonesCount;
  spBoneData** bones;
  spBoneData* target;
  float rotateMix, translateMix, scaleMix, shearMix;
  float offsetRotation, offsetX, offsetY, offsetScaleX, offsetScaleY, offsetShearY;
  int relative, local;
};

struct spPathConstraintData {
  char* name;
  int order;
  int skinRequired;
  int bonesCount;
  spBoneData** bones;
  spSlotData* target;
  spPositionMode positionMode;
  spSpacingMode spacingMode;
  spRotateMode rotateMode;
  float offsetRotation;
  float position, spacing, rotateMix, translateMix;
};

struct spEventData {
  char* name;
  int intValue;
  float floatValue;
  char* stringValue;
};

struct spEvent {
  spEventData* data;
  float time;
  int intValue;
  float floatValue;
  char* stringValue;
};

struct spSkinEntry {
  int slotIndex;
  char* name;
  spAttachment* attachment;
};

struct spSkin {
  char* name;
  int entriesCount;
  spSkinEntry* entries;
  // What the skin switches on (bones and constraints marked skin-required).
  int bonesCount;
  spBoneData** bones;
  int ikConstraintsCount;
  spIkConstraintData** ikConstraints;
  int transformConstraintsCount;
  spTransformConstraintData** transformConstraints;
  int pathConstraintsCount;
  spPathConstraintData** pathConstraints;
  // The runtime's table of the entries by slot and name (null until a
  // lookup in a large skin makes it); entries are only ever appended.
  void* entryIndex;
};

// The first entry of the slot and name.
spAttachment* spSkin_getAttachment(const spSkin* self, int slotIndex, const char* name);

struct spTimeline;
struct spAnimation {
  char* name;
  float duration;
  int timelinesCount;
  spTimeline** timelines;
};

enum spTimelineType {
  SP_TIMELINE_ROTATE,
  SP_TIMELINE_TRANSLATE,
  SP_TIMELINE_SCALE,
  SP_TIMELINE_SHEAR,
  SP_TIMELINE_ATTACHMENT,
  SP_TIMELINE_COLOR,
  SP_TIMELINE_DEFORM,
  SP_TIMELINE_EVENT,
  SP_TIMELINE_DRAWORDER,
  SP_TIMELINE_IKCONSTRAINT,
  SP_TIMELINE_TRANSFORMCONSTRAINT,
  SP_TIMELINE_PATHCONSTRAINTPOSITION,
  SP_TIMELINE_PATHCONSTRAINTSPACING,
  SP_TIMELINE_PATHCONSTRAINTMIX,
  SP_TIMELINE_TWOCOLOR
};
struct spTimeline {
  spTimelineType type;
};

struct spSkeletonData {
  char* version;
  char* hash;
  float width, height;
  int bonesCount;
  spBoneData** bones;
  int slotsCount;
  spSlotData** slots;
  int skinsCount;
  spSkin** skins;
  spSkin* defaultSkin;
  int eventsCount;
  spEventData** events;
  int animationsCount;
  spAnimation** animations;
  int ikConstraintsCount;
  spIkConstraintData** ikConstraints;
  int transformConstraintsCount;
  spTransformConstraintData** transformConstraints;
  int pathConstraintsCount;
  spPathConstraintData** pathConstraints;
};

spBoneData* spSkeletonData_findBone(const spSkeletonData* self, const char* name);
int spSkeletonData_findBoneIndex(const spSkeletonData* self, const char* name);
spSlotData* spSkeletonData_findSlot(const spSkeletonData* self, const char* name);
int spSkeletonData_findSlotIndex(const spSkeletonData* self, const char* name);
spSkin* spSkeletonData_findSkin(const spSkeletonData* self, const char* name);
spEventData* spSkeletonData_findEvent(const spSkeletonData* self, const char* name);
spAnimation* spSkeletonData_findAnimation(const spSkeletonData* self, const char* name);
spIkConstraintData* spSkeletonData_findIkConstraint(const spSkeletonData* self, const char* name);
spTransformConstraintData* spSkeletonData_findTransformConstraint(const spSkeletonData* self, const char* name);
spPathConstraintData* spSkeletonData_findPathConstraint(const spSkeletonData* self, const char* name);
// Disposes every attachment through its loader.
void spSkeletonData_dispose(spSkeletonData* self);

// ---------------------------------------------------------------- readers
struct spSkeletonJson {
  float scale;
  spAttachmentLoader* attachmentLoader;
  const char* error;
};
spSkeletonJson* spSkeletonJson_create(spAttachmentLoader* loader);
// Owns its loader; the data it reads may outlive it. Without an atlas the
// first attachment fails the read (the error names it).
spSkeletonJson* spSkeletonJson_createWithAtlas(spAtlas* atlas);
void spSkeletonJson_dispose(spSkeletonJson* self);
spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson* self, const char* json);
spSkeletonData* spSkeletonJson_readSkeletonDataFile(spSkeletonJson* self, const char* path);

// The binary twin of the JSON export (3.5 to 3.8 layouts).
struct spSkeletonBinary {
  float scale;
  spAttachmentLoader* attachmentLoader;
  const char* error;
};
spSkeletonBinary* spSkeletonBinary_create(spAttachmentLoader* loader);
spSkeletonBinary* spSkeletonBinary_createWithAtlas(spAtlas* atlas);  // as the JSON reader's
void spSkeletonBinary_dispose(spSkeletonBinary* self);
spSkeletonData* spSkeletonBinary_readSkeletonData(spSkeletonBinary* self, const unsigned char* data, int length);
spSkeletonData* spSkeletonBinary_readSkeletonDataFile(spSkeletonBinary* self, const char* path);

// ---------------------------------------------------------------- skeleton
struct spSkeleton;
struct spBone {
  spBoneData* data;
  spSkeleton* skeleton;
  spBone* parent;
  float x, y, rotation, scaleX, scaleY, shearX, shearY;
  float a, b, worldX;
  float c, d, worldY;
  // The local transform the world matrix was last made from; constraints
  // that change the world matrix mark it stale.
  float ax, ay, arotation, ascaleX, ascaleY, ashearX, ashearY;
  int appliedValid;
  int active;  // 0 for a skin-required bone the skin leaves out
};

struct spSlot {
  spSlotData* data;
  spBone* bone;
  spColor color;
  int hasDarkColor;
  spColor darkColor;
  spAttachment* attachment;
  int attachmentVerticesCount;  // deform offsets in use, 0 for none
  int attachmentVerticesCapacity;
  float* attachmentVertices;
};

struct spIkConstraint {
  spIkConstraintData* data;
  int bonesCount;
  spBone** bones;
  spBone* target;
  int bendDirection, compress, stretch;
  float mix, softness;
  int active;
};

struct spTransformConstraint {
  spTransformConstraintData* data;
  int bonesCount;
  spBone** bones;
  spBone* target;
  float rotateMix, translateMix, scaleMix, shearMix;
  int active;
};

struct spPathConstraint {
  spPathConstraintData* data;
  int bonesCount;
  spBone** bones;
  spSlot* target;
  float position, spacing, rotateMix, translateMix;
  int active;
};

struct spSkeleton {
  spSkeletonData* data;
  int bonesCount;
  spBone** bones;
  spBone* root;
  int slotsCount;
  spSlot** slots;
  spSlot** drawOrder;
  spSkin* skin;
  spColor color;
  float time;
  int flipX, flipY;
  float x, y;
  int ikConstraintsCount;
  spIkConstraint** ikConstraints;
  int transformConstraintsCount;
  spTransformConstraint** transformConstraints;
  int pathConstraintsCount;
  spPathConstraint** pathConstraints;
};

spSkeleton* spSkeleton_create(spSkeletonData* data);
void spSkeleton_dispose(spSkeleton* self);
void spSkeleton_update(spSkeleton* self, float delta);
// Poses bones and applies constraints in the skeleton's update order.
void spSkeleton_updateWorldTransform(const spSkeleton* self);
// Orders bones and constraints again (after a skin or a constraint changes).
void spSkeleton_updateCache(spSkeleton* self);
void spSkeleton_setToSetupPose(const spSkeleton* self);
void spSkeleton_setBonesToSetupPose(const spSkeleton* self);
void spSkeleton_setSlotsToSetupPose(const spSkeleton* self);
spBone* spSkeleton_findBone(const spSkeleton* self, const char* name);
spIkConstraint* spSkeleton_findIkConstraint(const spSkeleton* self, const char* name);
spTransformConstraint* spSkeleton_findTransformConstraint(const spSkeleton* self, const char* name);
spPathConstraint* spSkeleton_findPathConstraint(const spSkeleton* self, const char* name);
spSlot* spSkeleton_findSlot(const spSkeleton* self, const char* name);
int spSkeleton_findSlotIndex(const spSkeleton* self, const char* name);
// The skin's attachment, else the default skin's.
spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* self, int slotIndex, const char* name);
spAttachment* spSkeleton_getAttachmentForSlotName(const spSkeleton* self, const char* slotName, const char* name);
// 1 when set (or cleared by a null name), 0 when the slot or attachment is missing.
int spSkeleton_setAttachment(spSkeleton* self, const char* slotName, const char* name);
// Null removes the skin. 0 when no skin has that name.
int spSkeleton_setSkinByName(spSkeleton* self, const char* name);
void spSkeleton_setSkin(spSkeleton* self, spSkin* skin);

void spSlot_setAttachment(spSlot* self, spAttachment* attachment);

// Bone space from and to world space.
void spBone_worldToLocal(const spBone* self, float worldX, float worldY, float* localX, float* localY);
void spBone_localToWorld(const spBone* self, float localX, float localY, float* worldX, float* worldY);
// Poses one bone from the given local transform (its parent already posed).
void spBone_updateWorldTransformWith(spBone* self, float x, float y, float rotation, float scaleX, float scaleY,
                                     float shearX, float shearY);
// The local transform that gives the bone's current world matrix.
void spBone_updateAppliedTransform(spBone* self);

// ---------------------------------------------------------------- clipping
// Clips triangles against a clipping attachment's polygon (split into convex
// parts), walked in draw order: start at a clipping slot, clip what follows,
// end after its end slot (clipEnd per slot) or at the end (clipEnd2).
struct spSkeletonClipping {
  float* clippedVertices;  // x, y pairs
  int clippedVerticesCount;
  float* clippedUVs;  // u, v pairs beside them
  unsigned short* clippedTriangles;
  int clippedTrianglesCount;
  void* impl;
};
spSkeletonClipping* spSkeletonClipping_create();
void spSkeletonClipping_dispose(spSkeletonClipping* self);
// The number of convex parts, 0 when the polygon cannot clip (fewer than 3 points).
int spSkeletonClipping_clipStart(spSkeletonClipping* self, spSlot* slot, spClippingAttachment* clip);
void spSkeletonClipping_clipEnd(spSkeletonClipping* self, const spSlot* slot);
void spSkeletonClipping_clipEnd2(spSkeletonClipping* self);
int spSkeletonClipping_isClipping(const spSkeletonClipping* self);
// Fills the clipped arrays; uvs may be null.
void spSkeletonClipping_clipTriangles(spSkeletonClipping* self, const float* vertices, int verticesLength,
                                      const unsigned short* triangles, int trianglesLength, const float* uvs);

// ---------------------------------------------------------------- animation
// Poses the skeleton at time, blended over its current pose by alpha (no events).
void spAnimation_apply(const spAnimation* self, spSkeleton* skeleton, float time, int loop, float alpha);

struct spAnimationStateData {
  spSkeletonData* skeletonData;
  float defaultMix;
};
spAnimationStateData* spAnimationStateData_create(spSkeletonData* skeletonData);
void spAnimationStateData_dispose(spAnimationStateData* self);
// Ignored when a name is missing or the duration is not finite.
void spAnimationStateData_setMixByName(spAnimationStateData* self, const char* fromName, const char* toName,
                                       float duration);
void spAnimationStateData_setMix(spAnimationStateData* self, spAnimation* from, spAnimation* to, float duration);
float spAnimationStateData_getMix(const spAnimationStateData* self, const spAnimation* from, const spAnimation* to);

enum spEventType {
  SP_ANIMATION_START,
  SP_ANIMATION_INTERRUPT,
  SP_ANIMATION_END,
  SP_ANIMATION_COMPLETE,
  SP_ANIMATION_DISPOSE,
  SP_ANIMATION_EVENT
};

struct spAnimationState;
struct spTrackEntry;
typedef void (*spAnimationStateListener)(spAnimationState* state, spEventType type, spTrackEntry* entry,
                                         spEvent* event);
// Called right before an entry's memory is freed: after its dispose event,
// and also (without any event) for every entry the state's disposal frees.
typedef void (*spTrackEntryDisposeHook)(spAnimationState* state, spTrackEntry* entry);

struct spTrackEntry {
  spAnimation* animation;
  spTrackEntry* next;
  spTrackEntry* mixingFrom;
  spAnimationStateListener listener;
  int trackIndex;
  int loop;
  float eventThreshold, attachmentThreshold, drawOrderThreshold;
  float animationStart, animationEnd, animationLast, nextAnimationLast;
  float delay, trackTime, trackLast, nextTrackLast, trackEnd, timeScale;
  float alpha, mixTime, mixDuration;
  void* rendererObject;
  void* userData;
};

struct spAnimationState {
  spAnimationStateData* data;
  int tracksCount;
  spTrackEntry** tracks;
  spAnimationStateListener listener;
  spTrackEntryDisposeHook entryDisposeHook;
  float timeScale;
  void* rendererObject;
  void* userData;
};

// Track indices from 0 below this; others give null or do nothing.
enum { SP_MAX_TRACKS = 1024 };

spAnimationState* spAnimationState_create(spAnimationStateData* data);
// Frees every entry without events (the dispose hook still runs).
// Called from one of the state's listeners, it delivers nothing more and goes
// once that listener returned.
void spAnimationState_dispose(spAnimationState* self);
// A delta (times the state's time scale) that is not finite is ignored.
void spAnimationState_update(spAnimationState* self, float delta);
void spAnimationState_apply(spAnimationState* self, spSkeleton* skeleton);
// A track fades out at most 64 entries at once: a new entry past that ends the oldest.
spTrackEntry* spAnimationState_setAnimation(spAnimationState* self, int trackIndex, spAnimation* animation, int loop);
spTrackEntry* spAnimationState_setAnimationByName(spAnimationState* self, int trackIndex, const char* name, int loop);
spTrackEntry* spAnimationState_addAnimation(spAnimationState* self, int trackIndex, spAnimation* animation, int loop,
                                            float delay);
spTrackEntry* spAnimationState_addAnimationByName(spAnimationState* self, int trackIndex, const char* name, int loop,
                                                  float delay);
spTrackEntry* spAnimationState_getCurrent(const spAnimationState* self, int trackIndex);
void spAnimationState_clearTrack(spAnimationState* self, int trackIndex);
void spAnimationState_clearTracks(spAnimationState* self);
