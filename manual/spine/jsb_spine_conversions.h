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

#define SP_RESULT(Type, Converter)                                                                 \
  template <>                                                                                      \
  struct Result<Type*> {                                                                           \
    static JS::Value to(JSContext* cx, Type* v) { return v ? Converter(cx, v) : JS::NullValue(); } \
  };
SP_RESULT(spTrackEntry, SpineTrackEntry_to_jsval)
SP_RESULT(spEvent, SpineEvent_to_jsval)
SP_RESULT(spSkeleton, SpineSkeleton_to_jsval)
SP_RESULT(spAnimation, SpineAnimation_to_jsval)
SP_RESULT(spAnimationState, SpineAnimationState_to_jsval)
#undef SP_RESULT

}  // namespace jsb_shape
