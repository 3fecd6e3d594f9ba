#pragma once
// The skeleton runtime's records as script values: TrackEntry objects (one
// per live entry) and plain snapshots of everything else; and the result
// traits that let the list-bound natives and listener callbacks return them.

#include <spine/spine.h>

#include "bindings/runtime/jsb_arg_conversions.h"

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

namespace jsb_native {

// A runtime record by its converter; a null record is null.
template <auto Converter>
struct SpineResult {
  template <class T>
  static JS::Value to(JSContext* cx, T* v) {
    return v ? Converter(cx, v) : JS::NullValue();
  }
};
#define MX_SPINE_RESULT(Record, Converter) \
  template <>                              \
  struct Result<Record*> : SpineResult<Converter> {};
MX_SPINE_RESULT(spTrackEntry, SpineTrackEntry_to_jsval)
MX_SPINE_RESULT(spBone, SpineBone_to_jsval)
MX_SPINE_RESULT(spSlot, SpineSlot_to_jsval)
MX_SPINE_RESULT(spAttachment, SpineAttachmentByKind_to_jsval)
MX_SPINE_RESULT(spEvent, SpineEvent_to_jsval)
MX_SPINE_RESULT(spSkeleton, SpineSkeleton_to_jsval)
MX_SPINE_RESULT(spAnimation, SpineAnimation_to_jsval)
MX_SPINE_RESULT(spAnimationState, SpineAnimationState_to_jsval)
#undef MX_SPINE_RESULT

}  // namespace jsb_native
