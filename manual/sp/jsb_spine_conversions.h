#pragma once
// The skeleton runtime's records as script values: TrackEntry objects (one
// per live entry) and plain snapshots of everything else; and the result
// traits that let generated natives and listener callbacks return them.

#include <spine/spine.h>

#include "jsb_native_shape.h"

JS::Value SpineTrackEntry_to_jsval(JSContext* cx, spTrackEntry* entry);
JS::Value SpineBone_to_jsval(JSContext* cx, const spBone* bone);
JS::Value SpineBoneData_to_jsval(JSContext* cx, const spBoneData* data);
JS::Value SpineSlot_to_jsval(JSContext* cx, const spSlot* slot);
JS::Value SpineSlotData_to_jsval(JSContext* cx, const spSlotData* data);
// By kind: region, bounding box, mesh (linked too), or name and type alone.
JS::Value SpineAttachmentByKind_to_jsval(JSContext* cx, const spAttachment* attachment);
JS::Value SpineSkeleton_to_jsval(JSContext* cx, const spSkeleton* skeleton);
JS::Value SpineEvent_to_jsval(JSContext* cx, const spEvent* event);
JS::Value SpineEventData_to_jsval(JSContext* cx, const spEventData* data);
JS::Value SpineAnimation_to_jsval(JSContext* cx, const spAnimation* animation);
JS::Value SpineTimeline_to_jsval(JSContext* cx, const spTimeline* timeline);
JS::Value SpineAnimationState_to_jsval(JSContext* cx, const spAnimationState* state);

namespace jsb_shape {

// A runtime record by its converter; a null record is null.
template <class T, JS::Value (*Converter)(JSContext*, T*)>
struct SpineResult {
  static JS::Value to(JSContext* cx, T* v) { return v ? Converter(cx, v) : JS::NullValue(); }
};
template <>
struct Result<spTrackEntry*> : SpineResult<spTrackEntry, SpineTrackEntry_to_jsval> {};
template <>
struct Result<spEvent*> : SpineResult<const spEvent, SpineEvent_to_jsval> {};
template <>
struct Result<spSkeleton*> : SpineResult<const spSkeleton, SpineSkeleton_to_jsval> {};
template <>
struct Result<spAnimation*> : SpineResult<const spAnimation, SpineAnimation_to_jsval> {};
template <>
struct Result<spAnimationState*> : SpineResult<const spAnimationState, SpineAnimationState_to_jsval> {};

}  // namespace jsb_shape
