// Helpers shared by the runtime's sources.
#pragma once

#include <spine/spine.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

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

// std::fmod(x, d), without the call for x >= 0 and d > 0 up to 2^28
// periods: below d it is x, below 2d it is x - d, which is exact there.
// Further on, x - n d for the whole number n of periods is the remainder,
// which a float holds exactly; with n below 2^28 the product n d (at most 52
// significant bits) and then the difference are exact in double, so the
// result is fmod's bit for bit. x / d in double is off by at most one from
// n, which the remainder's sign shows.
inline float fmodPeriod(float x, float d) {
  if (d > 0 && x >= 0) {
    if (x < d) return x;
    if (x < d + d) return x - d;
    const double xd = x, dd = d;
    if (xd < dd * 268435456.0) {
      double n = std::floor(xd / dd), r = xd - n * dd;
      if (r < 0)
        r = xd - (n - 1) * dd;
      else if (r >= dd)
        r = xd - (n + 1) * dd;
      return static_cast<float>(r);
    }
  }
  return std::fmod(x, d);
}

// d degrees less the whole turns nearest it, d - floor(d / 360 + 0.5) * 360,
// bit for bit. Short of half a turn by a degree, d / 360 + 0.5 lies well
// inside (0, 1) whatever the rounding, so the turns are +0 and d - 0 is d
// (a -0 included): most rotations between keys and mixes take no division
// and no floor. NaN fails the test and takes the long way.
inline float wrapTurns(float d) { return std::fabs(d) < 179 ? d : d - std::floor(d / 360 + 0.5f) * 360; }

// d degrees into [-180, 180), as the editor's local mixes wrap them: the
// whole turns go through an int, which holds them up to 16384 turns. Beyond
// (and for infinities and NaN, which no int holds) the remainder is found in
// double, where it is exact.
inline float wrapDegrees(float d) {
  if (std::fabs(d) < 360.f * 16384) return d - (16384 - static_cast<int>(16384.499999999996 - d / 360)) * 360;
  double r = std::fmod(static_cast<double>(d), 360.0);
  if (r >= 180)
    r -= 360;
  else if (r < -180)
    r += 360;
  return static_cast<float>(r);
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

// The same for n floats in a row, without a call to memcmp: the differences
// of the 8-byte words (and a last 4-byte one) are or'ed, so there is one
// branch whatever n is.
namespace detail {
template <typename Word>
inline Word word(const float* p, size_t i) {
  Word w;
  std::memcpy(&w, reinterpret_cast<const char*>(p) + i * sizeof(Word), sizeof w);
  return w;
}
template <size_t... I>
inline std::uint64_t wordsDiffer([[maybe_unused]] const float* a, [[maybe_unused]] const float* b,
                                 std::index_sequence<I...>) {
  return (std::uint64_t{0} | ... | (word<std::uint64_t>(a, I) ^ word<std::uint64_t>(b, I)));
}
}  // namespace detail
template <size_t n>
bool sameBits(const float* a, const float* b) {
  std::uint64_t diff = detail::wordsDiffer(a, b, std::make_index_sequence<n / 2>());
  if constexpr (n % 2 != 0) diff |= detail::word<std::uint32_t>(a, n - 1) ^ detail::word<std::uint32_t>(b, n - 1);
  return diff == 0;
}

constexpr float kDegRad = 3.14159265358979323846f / 180.f;

// The attachment kinds a slot can show for drawing or hit tests.
inline bool isMesh(const spAttachment* a) {
  return a && (a->type == SP_ATTACHMENT_MESH || a->type == SP_ATTACHMENT_LINKED_MESH);
}
inline bool isVertexAttachment(const spAttachment* a) {
  return a && (isMesh(a) || a->type == SP_ATTACHMENT_BOUNDING_BOX || a->type == SP_ATTACHMENT_PATH ||
               a->type == SP_ATTACHMENT_CLIPPING);
}

// Frees the table spSkin_getAttachment keeps for a large skin.
void disposeSkinIndex(spSkin* skin);

// Timelines and their frames, defined in animation.cpp.
void disposeTimeline(spTimeline* timeline);
void disposeAnimation(spAnimation* animation);

}  // namespace spinternal
