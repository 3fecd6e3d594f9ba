// Helpers shared by the runtime's sources.
#pragma once

#include <spine/spine.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace spinternal {

inline char* dupString(const char* s) {
  if (!s) return nullptr;
  size_t n = std::strlen(s) + 1;
  char* out = static_cast<char*>(std::malloc(n));
  if (out) std::memcpy(out, s, n);
  return out;
}

inline char* dupString(const std::string& s) {
  char* out = static_cast<char*>(std::malloc(s.size() + 1));
  if (out) std::memcpy(out, s.c_str(), s.size() + 1);
  return out;
}

// Zero-filled array of n elements; null for n <= 0.
template <typename T>
T* newArray(int n) {
  if (n <= 0) return nullptr;
  return static_cast<T*>(std::calloc(static_cast<size_t>(n), sizeof(T)));
}

// Appends to a malloc'ed array that only push grows (from null and 0). Its
// capacity follows from the count, 4, 8, 16, ..., so that n pushes cost
// log n reallocations.
template <typename T>
void push(T*& array, int& count, const T& value) {
  if (count == 0 || (count >= 4 && (count & (count - 1)) == 0)) {
    const size_t capacity = count == 0 ? 4 : static_cast<size_t>(count) * 2;
    T* grown = static_cast<T*>(std::realloc(array, sizeof(T) * capacity));
    if (!grown) std::abort();
    array = grown;
  }
  array[count++] = value;
}

// std::fmod(x, d), without the call where x is within two periods of 0:
// below d it is x, below 2d it is x - d, which is exact there.
inline float fmodPeriod(float x, float d) {
  if (d > 0 && x >= 0) {
    if (x < d) return x;
    if (x < d + d) return x - d;
  }
  return std::fmod(x, d);
}

// The capacity push gives an array of count items.
inline size_t pushCapacity(int count) {
  size_t capacity = count > 0 ? 4 : 0;
  while (capacity < static_cast<size_t>(count)) capacity *= 2;
  return capacity;
}

// Grows the array at once for extra more items (a reader that knows how many
// follow), keeping push's capacity rule so that later pushes stay in bounds;
// the items then go in with append.
template <typename T>
void reserveForPush(T*& array, int count, int extra) {
  const size_t want = pushCapacity(count + std::max(extra, 0));
  if (want <= pushCapacity(count)) return;
  T* grown = static_cast<T*>(std::realloc(array, sizeof(T) * want));
  if (!grown) std::abort();
  array = grown;
}
template <typename T>
void append(T* array, int& count, const T& value) {
  array[count++] = value;
}

// Bit for bit: a pose made of the same bits comes out the same.
inline bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

constexpr float kDegRad = 3.14159265358979323846f / 180.f;

// The attachment kinds a slot can show for drawing or hit tests.
inline bool isMesh(const spAttachment* a) {
  return a && (a->type == SP_ATTACHMENT_MESH || a->type == SP_ATTACHMENT_LINKED_MESH);
}
inline bool isVertexAttachment(const spAttachment* a) {
  return a && (isMesh(a) || a->type == SP_ATTACHMENT_BOUNDING_BOX || a->type == SP_ATTACHMENT_PATH ||
               a->type == SP_ATTACHMENT_CLIPPING);
}

// Timelines and their frames, defined in animation.cpp.
void disposeTimeline(spTimeline* timeline);
void disposeAnimation(spAnimation* animation);

}  // namespace spinternal
