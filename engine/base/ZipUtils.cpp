/*
 * Converts between bytes and base64 text, and unpacks zlib or gzip data. The decoders replace what
 * the output vector held and report failure through their result. Inflation works through a fixed
 * stack buffer, so the size limit is checked before each piece is appended.
 */
#include "base/ZipUtils.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace mirel2d {

int base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

std::string base64Encode(const void* data, size_t size) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::string out;
  // Every started group of 3 bytes becomes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((size + 2) / 3 * 4);
  for (size_t i = 0; i < size; i += 3) {
    const size_t n = std::min<size_t>(3, size - i);
    uint32_t bits = uint32_t(bytes[i]) << 16;
    if (n > 1) bits |= uint32_t(bytes[i + 1]) << 8;
    if (n > 2) bits |= bytes[i + 2];
    // n bytes fill n + 1 digits and the rest is padding. The single byte "M" (77) gives digits 19
    // and 16, hence "TQ==".
    for (size_t k = 0; k < 4; ++k) out.push_back(k <= n ? kDigits[(bits >> (18 - 6 * k)) & 63] : '=');
  }
  return out;
}

bool base64Decode(const std::string& text, std::vector<unsigned char>* out) {
  if (!out) return false;
  out->clear();
  out->reserve(text.size() / 4 * 3);
  uint32_t bits = 0;
  int count = 0;
  int padding = 0;
  for (unsigned char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    int v = base64Value(c);
    if (v < 0 || padding > 0) return false;  // data after padding
    bits = (bits << 6) | static_cast<uint32_t>(v);
    if (++count == 4) {
      out->push_back(static_cast<unsigned char>(bits >> 16));
      out->push_back(static_cast<unsigned char>(bits >> 8));
      out->push_back(static_cast<unsigned char>(bits));
      bits = 0;
      count = 0;
    }
  }
  // A lone leftover digit carries only 6 bits, too few for a byte. Padding may be absent: "TQ"
  // decodes like "TQ==".
  if (padding > 2 || count == 1) return false;
  if (count == 2) {
    // Two digits hold 12 bits, of which the low 4 are filler: 19 and 16 make 1232, and 1232 >> 4
    // is 77.
    out->push_back(static_cast<unsigned char>(bits >> 4));
  } else if (count == 3) {
    out->push_back(static_cast<unsigned char>(bits >> 10));
    out->push_back(static_cast<unsigned char>(bits >> 2));
  }
  return true;
}

bool isGzip(const unsigned char* data, size_t size) { return data && size >= 2 && data[0] == 0x1f && data[1] == 0x8b; }

bool isZlib(const unsigned char* data, size_t size) {
  // The low four bits name the deflate method, and the first two bytes read as one big-endian
  // number must divide by 31: 0x78 0x9c is 30876, or 31 * 996.
  return data && size >= 2 && (data[0] & 0x0f) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
}

bool inflateMemory(const unsigned char* data, size_t size, std::vector<unsigned char>* out, size_t maxSize) {
  // zlib counts its input in a 32-bit field, so a larger size would be cut short by the cast
  // below.
  if (!out || !data || size == 0 || size > UINT32_MAX) return false;
  out->clear();
  z_stream stream{};
  // 15 + 32: accept zlib and gzip headers alike.
  if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = static_cast<uInt>(size);
  unsigned char chunk[16384];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = chunk;
    stream.avail_out = sizeof(chunk);
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
    const size_t produced = sizeof(chunk) - stream.avail_out;
    if (out->size() + produced > maxSize) {
      status = Z_MEM_ERROR;
      break;
    }
    out->insert(out->end(), chunk, chunk + produced);
    if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
      status = Z_BUF_ERROR;  // truncated stream
      break;
    }
  }
  inflateEnd(&stream);
  // Only a stream that reached its end counts; partial output is discarded.
  if (status != Z_STREAM_END) {
    out->clear();
    return false;
  }
  return true;
}

}  // namespace mirel2d
