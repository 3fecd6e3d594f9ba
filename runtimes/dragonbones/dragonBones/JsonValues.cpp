/*
 * Converts single JSON values to booleans, numbers and strings, accepting other scalar types where
 * a script would. The boolean, number and string readers find their key through member, settle
 * missing and null values, then branch on the JSON type and throw through fail for objects and
 * lists. integer builds on number, number passes text to textNumber, and string passes numbers to
 * numberText. No state is kept between calls.
 */
#include "JsonValues.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace dragonBones {
namespace json {

namespace {

using Value = rapidjson::Value;

// Never returns, which is why readers can end in a call to it without a return value.
[[noreturn]] void fail(const char* key, const char* problem) {
  throw JsonValueError{std::string("\"") + key + "\" " + problem};
}

// A fixed set, so the result doesn't depend on the locale as isspace does.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  // Larger than any base used, so the caller's d >= base test also rejects characters that are no
  // digit at all.
  return 99;
}

// Text read as a number the way a script's Number() reads it; NaN when it is none.
double textNumber(std::string text) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::size_t begin = 0, end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  text = text.substr(begin, end - begin);
  if (text.empty()) return 0.0;
  if (text == "Infinity" || text == "+Infinity") return HUGE_VAL;
  if (text == "-Infinity") return -HUGE_VAL;
  // A bare "0x" is too short for this branch and fails as a decimal at the "x". So does "-0x10",
  // because a prefix is recognised only at the start.
  if (text.size() > 2 && text[0] == '0') {
    // Setting this bit lower-cases a letter, so "0X1F" takes base 16 and gives 1 * 16 + 15 = 31.
    const char kind = static_cast<char>(text[1] | 0x20);
    const int base = kind == 'x' ? 16 : kind == 'o' ? 8 : kind == 'b' ? 2 : 0;
    if (base) {
      double value = 0.0;
      for (std::size_t i = 2; i < text.size(); ++i) {
        const int d = digitValue(text[i]);
        if (d >= base) return nan;
        value = value * base + d;
      }
      return value;
    }
  }
  // Decimal: sign, digits with at most one point (at least one digit), then an optional exponent.
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') ++i;
  // The point isn't counted, so "5." and ".5" pass while "." and "+" are refused.
  std::size_t digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return nan;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponentDigits;
    if (exponentDigits == 0) return nan;
  }
  // The whole text must fit the grammar before strtod sees it, since strtod alone would read
  // "12px" as 12.
  if (i != text.size()) return nan;
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

// The value must be a JSON object, as RapidJSON asserts this. The pointer refers into the document
// and lasts no longer than it.
const Value* member(const Value& object, const char* key) {
  auto it = object.FindMember(key);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

bool boolean(const Value& object, const char* key, bool fallback) {
  const Value* v = member(object, key);
  if (!v) return fallback;
  if (v->IsBool()) return v->GetBool();
  if (v->IsNull()) return false;
  if (v->IsNumber()) {
    const double d = v->GetDouble();
    return d != 0.0 && !std::isnan(d);
  }
  if (v->IsString()) {
    const std::string s(v->GetString(), v->GetStringLength());
    // The comparison is with the exact text, so "0.0" and " false" both count as true.
    return !(s == "0" || s == "NaN" || s.empty() || s == "false" || s == "null" || s == "undefined");
  }
  fail(key, "is not a boolean");
}

float number(const Value& object, const char* key, float fallback) {
  const Value* v = member(object, key);
  if (!v || v->IsNull()) return fallback;
  double d = 0.0;
  if (v->IsNumber()) {
    d = v->GetDouble();
  } else if (v->IsBool()) {
    d = v->GetBool() ? 1.0 : 0.0;
  } else if (v->IsString()) {
    const std::string s(v->GetString(), v->GetStringLength());
    // Only this exact spelling gives the fallback. "NaN" with blanks around it goes through
    // textNumber and ends as 0.
    if (s == "NaN") return fallback;
    d = textNumber(s);
    if (std::isnan(d)) d = 0.0;
  } else {
    fail(key, "is not a number");
  }
  // Checked as a double, before the narrowing to float. Text such as "Infinity" is stopped here.
  if (!std::isfinite(d) || std::fabs(d) > 1e9) fail(key, "is out of range");
  return static_cast<float>(d);
}

int integer(const Value& object, const char* key, int fallback) {
  const float f = number(object, key, static_cast<float>(fallback));
  // The fallback passes through this check as well. The limit of 1e8 keeps the cast within a
  // 32-bit int.
  if (f != std::floor(f) || std::fabs(f) > 1e8f) fail(key, "is not a whole number");
  return static_cast<int>(f);
}

std::string string(const Value& object, const char* key, const char* fallback) {
  const Value* v = member(object, key);
  if (!v || v->IsNull()) return fallback;
  if (v->IsString()) return std::string(v->GetString(), v->GetStringLength());
  if (v->IsBool()) return v->GetBool() ? "true" : "false";
  if (v->IsNumber()) return numberText(v->GetDouble());
  fail(key, "is not a string");
}

std::string numberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Catches minus zero too, which would otherwise reach the digit code.
  if (value == 0.0) return "0";
  const std::string sign = value < 0 ? "-" : "";
  value = std::fabs(value);
  // The fewest significant digits that read back as the same double.
  char buffer[40];
  // Seventeen significant digits identify any double, so the loop ends with a text that reads back
  // exactly.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  std::string digits;
  const char* at = buffer;
  for (; *at && *at != 'e'; ++at) {
    if (*at != '.') digits += *at;
  }
  // For 12.5 the buffer holds "1.25e+01", giving digits "125" and n = 2.
  const int n = std::atoi(at + 1) + 1;  // the point sits after n digits
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int k = static_cast<int>(digits.size());
  // Whole numbers are padded with zeros: 1200 has digits "12" and n = 4, so two are added. 1e20
  // has n = 21 and is still written out, while 1e21 gets an exponent.
  if (k <= n && n <= 21) return sign + digits + std::string(static_cast<std::size_t>(n - k), '0');
  if (0 < n && n <= 21) return sign + digits.substr(0, n) + "." + digits.substr(n);
  // For 0.05, n is -1, so one zero goes between the point and the 5. The smallest power of ten
  // written this way is 0.000001, and 1e-7 falls through to the exponent form.
  if (-6 < n && n <= 0) return sign + "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
  const int e = n - 1;
  const std::string exponent = std::string("e") + (e < 0 ? "-" : "+") + std::to_string(std::abs(e));
  return sign + digits.substr(0, 1) + (k > 1 ? "." + digits.substr(1) : "") + exponent;
}

}  // namespace json
}  // namespace dragonBones
