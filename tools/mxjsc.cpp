// Compiles a script to its bytecode twin: mxjsc input.js [output.jsc]
// The host prefers the twin and falls back to the source when the twin was
// made by another build. Exits 0 only once the twin is whole on disk; the
// twin is written through a temporary file, so a failed write leaves the old
// one as it was.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/script_bytecode.h"
#include "js/Initialization.h"
#include "js/Realm.h"
#include "jsapi.h"
#include "platform/FileReplacement.h"

namespace {

// The whole file, or false with the reason (a folder, a missing file, a read error).
bool readSource(const std::string& path, std::string* text, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return *error = std::strerror(errno), false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  if (ok && S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    ok = false;
  }
  char buffer[64 * 1024];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    text->append(buffer, static_cast<size_t>(n));
  }
  if (!ok) *error = std::strerror(errno);
  ::close(fd);
  return ok;
}

int compile(const std::string& input, const std::string& output) {
  std::string source, error;
  if (!readSource(input, &source, &error)) {
    std::fprintf(stderr, "mxjsc: cannot read %s: %s\n", input.c_str(), error.c_str());
    return 1;
  }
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
        if (!compile_source_to_bytecode(cx, source, input, &bytes, &error)) {
          std::fprintf(stderr, "mxjsc: %s\n", error.c_str());
        } else if (!mirel2d::replaceFileContents(output, bytes.data(), bytes.size(), &error)) {
          std::fprintf(stderr, "mxjsc: cannot write %s: %s\n", output.c_str(), error.c_str());
        } else {
          code = 0;
        }
      }
    }
    JS_DestroyContext(cx);
  }
  JS_ShutDown();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: mxjsc input.js [output.jsc]\n");
    return 2;
  }
  // A file size limit fails the write (reported) instead of ending the tool.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::string input = argv[1];
  const std::string output = argc == 3 ? argv[2] : bytecode_path_for(input);
  try {
    return compile(input, output);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mxjsc: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "mxjsc: failed\n");
  }
  return 1;
}
