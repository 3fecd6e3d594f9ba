/*
 * Compiles script source to a stencil, encodes it and puts it behind a header of magic bytes,
 * payload length and hash. Unwrapping checks these in that order and hands back a view of the
 * payload. Both directions share the header layout and the byte-order helpers, so a change to one
 * side has to be made to the other.
 */
#include "bindings/runtime/script_bytecode.h"

#include <cstring>

#include "js/CompilationAndEvaluation.h"
#include "js/ErrorReport.h"
#include "js/Exception.h"
#include "js/SourceText.h"
#include "js/Transcoding.h"
#include "js/experimental/JSStencil.h"
#include "jsapi.h"

namespace {

const char kMagic[8] = {'M', 'X', 'J', 'S', 'C', 1, 0, 0};
// 8 magic bytes, 8 of length and 8 of hash make 24, so a 100-byte payload gives a 124-byte file.
const size_t kHeaderSize = sizeof(kMagic) + 8 + 8;

uint64_t fnv1a64(const uint8_t* data, size_t size) {
  uint64_t hash = 14695981039346656037ull;
  for (size_t i = 0; i < size; ++i) {
    hash ^= data[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

// Least significant byte first whatever the host's order: 258 is written as 2, 1 and six zeros,
// and get_u64 reads it back from the top byte down.
void put_u64(std::vector<uint8_t>& out, uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t get_u64(const uint8_t* p) {
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

}  // namespace

std::vector<uint8_t> bytecode_wrap(const uint8_t* payload, size_t size) {
  std::vector<uint8_t> out(kMagic, kMagic + sizeof(kMagic));
  out.reserve(kHeaderSize + size);
  put_u64(out, size);
  put_u64(out, fnv1a64(payload, size));
  out.insert(out.end(), payload, payload + size);
  return out;
}

// On success payload points into data, so the caller must keep that buffer alive; on failure
// neither output is written.
bool bytecode_unwrap(const uint8_t* data, size_t size, const uint8_t** payload, size_t* payloadSize) {
  if (!data || size < kHeaderSize || std::memcmp(data, kMagic, sizeof(kMagic)) != 0) return false;
  uint64_t length = get_u64(data + sizeof(kMagic));
  uint64_t hash = get_u64(data + sizeof(kMagic) + 8);
  // The size check above keeps this subtraction from wrapping. Equality also refuses extra bytes
  // at the end, and it bounds the hash loop to the buffer.
  if (length != size - kHeaderSize) return false;
  const uint8_t* body = data + kHeaderSize;
  if (fnv1a64(body, static_cast<size_t>(length)) != hash) return false;
  *payload = body;
  *payloadSize = static_cast<size_t>(length);
  return true;
}

bool compile_source_to_bytecode(JSContext* cx, const std::string& source, const std::string& filename,
                                std::vector<uint8_t>* out, std::string* error) {
  JS::CompileOptions options(cx);
  options.setFileAndLine(filename.c_str(), 1);
  JS::SourceText<mozilla::Utf8Unit> text;
  ::RefPtr<JS::Stencil> stencil;
  // A failed init leaves stencil null, so both kinds of failure share the error path below.
  if (text.init(cx, source.data(), source.size(), JS::SourceOwnership::Borrowed))
    stencil = JS::CompileGlobalScriptToStencil(cx, options, text);
  if (!stencil) {
    std::string message = "compilation failed";
    JS::ExceptionStack exn(cx);
    if (JS_IsExceptionPending(cx) && JS::StealPendingExceptionStack(cx, &exn)) {
      JS::ErrorReportBuilder builder(cx);
      if (builder.init(cx, exn, JS::ErrorReportBuilder::WithSideEffects) && builder.report()) {
        message = std::string(builder.report()->filename ? builder.report()->filename : filename.c_str()) + ":" +
                  std::to_string(builder.report()->lineno) + ":" + builder.toStringResult().c_str();
      }
    }
    // Failure is told through the result and the error text, so no exception is left pending on
    // the context.
    JS_ClearPendingException(cx);
    if (error) *error = message;
    return false;
  }
  JS::TranscodeBuffer buffer;
  if (JS::EncodeStencil(cx, stencil, buffer) != JS::TranscodeResult::Ok) {
    JS_ClearPendingException(cx);
    if (error) *error = "encoding failed";
    return false;
  }
  *out = bytecode_wrap(buffer.begin(), buffer.length());
  return true;
}
