#pragma once
// Bytecode twins (".jsc"): a small container around a script-engine stencil.
// The container's length and checksum let a truncated or damaged file be
// rejected before the script engine ever sees it; the engine itself checks
// the build id inside the stencil.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct JSContext;

// Wraps encoded stencil bytes into the file layout.
std::vector<uint8_t> bytecode_wrap(const uint8_t* payload, size_t size);
// Finds the stencil bytes inside a file's contents; false when the header,
// length or checksum does not match.
bool bytecode_unwrap(const uint8_t* data, size_t size, const uint8_t** payload, size_t* payloadSize);

// Compiles UTF-8 source in the context's current realm and encodes it as a
// bytecode file's contents. The error text is set on failure.
bool compile_source_to_bytecode(JSContext* cx, const std::string& source, const std::string& filename,
                                std::vector<uint8_t>* out, std::string* error);
