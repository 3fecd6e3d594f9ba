#pragma once
// Packed data found inside text formats: base64 text (both ways) and zlib or
// gzip streams. Decoding refuses malformed input and bounds what it makes.

#include <cstddef>
#include <string>
#include <vector>

namespace mirel2d {

// The 6-bit value of a base64 character, -1 for any other character.
int base64Value(unsigned char c);

// Standard base64, padded, on one line.
std::string base64Encode(const void* data, size_t size);

// Standard base64; whitespace is skipped. False on any other stray character
// or a broken end.
bool base64Decode(const std::string& text, std::vector<unsigned char>* out);

// Inflates a zlib or gzip stream (told apart by its header). False when the
// stream is broken, truncated, or would inflate past maxSize bytes.
bool inflateMemory(const unsigned char* data, size_t size, std::vector<unsigned char>* out,
                   size_t maxSize = size_t(256) << 20);

// True when the bytes start like a gzip or zlib stream.
bool isGzip(const unsigned char* data, size_t size);
bool isZlib(const unsigned char* data, size_t size);

}  // namespace mirel2d
