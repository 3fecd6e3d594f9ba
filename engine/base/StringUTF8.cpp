/*
 * Converts between UTF-8 bytes and code points, and finds where a byte buffer can be cut without
 * splitting a character. Decoding never fails: a bad byte becomes U+FFFD and reading goes on.
 */
#include "base/StringUTF8.h"

namespace mirel2d {

std::u32string utf8_to_utf32(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t i = 0, n = text.size();
  while (i < n) {
    unsigned char c = s[i];
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that can't
    // start a sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= n) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips only the lead byte, so a valid character after it still decodes: E2 41 gives U+FFFD,
      // then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

std::string utf32_to_utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // U+20AC splits into 2, 02 and 2C, giving E2 82 AC.
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

size_t utf8_whole_prefix(const char* text, size_t len) {
  if (!text) return 0;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  // The start of the last sequence: at most three continuation bytes back.
  size_t start = len;
  for (int back = 0; start > 0 && back < 4; ++back) {
    --start;
    if ((s[start] & 0xC0) != 0x80) break;
  }
  if (start == len) return len;
  unsigned char c = s[start];
  size_t need = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  // For 41 E2 82, start is 1 and need is 3, but two bytes remain, so the result is 1. A stray byte
  // needs 1 and stays in.
  return len - start < need ? start : len;
}

}  // namespace mirel2d
