// Compiles a script to its bytecode twin: mxjsc input.js [output.jsc]
// The host prefers the twin and falls back to the source when the twin was
// made by another build.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/script_bytecode.h"
#include "js/Initialization.h"
#include "js/Realm.h"
#include "jsapi.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: mxjsc input.js [output.jsc]\n");
    return 2;
  }
  std::string input = argv[1];
  std::string output = argc == 3 ? argv[2] : bytecode_path_for(input);
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "mxjsc: cannot read %s\n", input.c_str());
    return 1;
  }
  std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  if (!JS_Init()) {
    std::fprintf(stderr, "mxjsc: the script engine could not be initialised\n");
    return 1;
  }
  install_bytecode_build_id();
  int code = 1;
  if (JSContext* cx = JS_NewContext(33554432)) {
    if (JS::InitSelfHostedCode(cx)) {
      JS::RootedObject global(cx, new_global_object(cx, false));
      if (global) {
        JSAutoRealm ar(cx, global);
        std::vector<uint8_t> bytes;
        std::string error;
        if (compile_source_to_bytecode(cx, source, input, &bytes, &error)) {
          std::ofstream out(output, std::ios::binary | std::ios::trunc);
          out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
          if (out.good()) {
            code = 0;
          } else {
            std::fprintf(stderr, "mxjsc: cannot write %s\n", output.c_str());
          }
        } else {
          std::fprintf(stderr, "mxjsc: %s\n", error.c_str());
        }
      }
    }
    JS_DestroyContext(cx);
  }
  JS_ShutDown();
  return code;
}
