// Text atlas reader: pages (image, size, format, filter, repeat) followed by
// their regions (xy, size, orig, offset, rotate, index, split, pad).
#include "internal.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

using namespace spinternal;

namespace {

// While this is null, messages go to stderr.
spLogFunction gLog = nullptr;

// Atlases larger than this are not real texture pages.
constexpr long kMaxAtlasSide = 1 << 16;

// The atlas with its regions by name (the first of a name), so that a
// skeleton's attachments find theirs without walking the list.
struct AtlasImpl : spAtlas {
  // Open addressing over a power-of-two table at most half full.
  std::vector<spAtlasRegion*> table;

  // Mixes in one byte at a time, so the order of characters counts. The cast to unsigned char
  // keeps bytes above 127 from being sign-extended.
  static size_t hash(const char* s) {
    size_t h = 1469598103934665603ull;
    for (; *s; ++s) h = (h ^ static_cast<unsigned char>(*s)) * 1099511628211ull;
    return h;
  }
  // count must be at least the number of regions in the list. Nine regions need 18 places and get
  // a table of 32. The places left empty are what ends a probe, here and in find.
  void index(int count) {
    size_t size = 16;
    while (size < static_cast<size_t>(count) * 2) size *= 2;
    table.assign(size, nullptr);
    for (spAtlasRegion* r = regions; r; r = r->next) {
      size_t i = hash(r->name) & (size - 1);
      while (table[i] && std::strcmp(table[i]->name, r->name) != 0) i = (i + 1) & (size - 1);
      // A name already in the table is left alone, so the first region of that name wins.
      if (!table[i]) table[i] = r;
    }
  }
  spAtlasRegion* find(const char* name) const {
    // Without this test an atlas not yet indexed would give a mask of all ones and a read outside
    // the empty table.
    if (table.empty()) return nullptr;
    const size_t mask = table.size() - 1;
    for (size_t i = hash(name) & mask; table[i]; i = (i + 1) & mask)
      if (std::strcmp(table[i]->name, name) == 0) return table[i];
    return nullptr;
  }
};

// A piece of the atlas text: the reader makes one pass over the buffer and
// copies nothing but the names it keeps.
struct Span {
  // The range is half-open, has no terminator and belongs to the caller's buffer, so a Span is
  // valid only as long as that buffer.
  const char* b;
  const char* e;
  size_t size() const { return static_cast<size_t>(e - b); }
  bool empty() const { return b == e; }
  bool operator==(const char* s) const {
    size_t n = std::strlen(s);
    return size() == n && std::memcmp(b, s, n) == 0;
  }
  bool operator!=(const char* s) const { return !(*this == s); }
  bool contains(char c) const;
  std::string str() const { return std::string(b, e); }
};

// Atlas lines and fields are short: a plain loop beats a library call.
const char* find(const char* b, const char* e, char c) {
  for (; b < e; ++b)
    if (*b == c) return b;
  return nullptr;
}

// The newline is missing because lines are already split at it; the carriage return is there for
// files with CRLF line ends.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool Span::contains(char c) const { return find(b, e, c) != nullptr; }

// Text made only of blanks ends as an empty span, which is how read recognises a blank line.
Span trim(Span s) {
  while (s.b < s.e && blank(*s.b)) ++s.b;
  while (s.e > s.b && blank(s.e[-1])) --s.e;
  return s;
}

// Uses malloc because spAtlas_dispose releases names with free.
char* dupSpan(Span s) {
  char* out = static_cast<char*>(std::malloc(s.size() + 1));
  if (!out) std::abort();
  std::memcpy(out, s.b, s.size());
  out[s.size()] = 0;
  return out;
}

// "a, b, c" into up to four trimmed fields (more are ignored); the count.
int fields(Span value, Span (&out)[4]) {
  // An empty value still counts as one empty field, and "1,2," as three, the last of them empty.
  // Entries of out past the returned count are not set.
  int n = 0;
  const char* start = value.b;
  while (n < 4) {
    const char* comma = find(start, value.e, ',');
    out[n++] = trim(Span{start, comma ? comma : value.e});
    if (!comma) break;
    start = comma + 1;
  }
  return n;
}

// A whole field as a base-10 integer in [min, max], as strtol reads it
// (leading white space, a sign), and nothing after it.
bool toInt(Span s, long min, long max, int* out) {
  const char* p = s.b;
  while (p < s.e && (blank(*p) || *p == '\n' || *p == '\v' || *p == '\f')) ++p;
  bool negative = false;
  if (p < s.e && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Refuses an empty field and a lone sign.
  if (p == s.e) return false;
  long v = 0;
  for (; p < s.e; ++p) {
    if (*p < '0' || *p > '9') return false;
    // Stops adding digits once v reaches 2^40, so a long run of digits can't overflow, while the
    // remaining characters are still checked. This works only as long as min and max lie well
    // inside that bound.
    if (v < (1L << 40)) v = v * 10 + (*p - '0');  // past any range asked for
  }
  if (negative) v = -v;
  if (v < min || v > max) return false;
  *out = static_cast<int>(v);
  return true;
}

// Demands exactly two fields. When the second one is bad, a has already been written, so callers
// must treat a failure as final.
bool intPair(Span value, long min, long max, int* a, int* b) {
  Span f[4];
  return fields(value, f) == 2 && toInt(f[0], min, max, a) && toInt(f[1], min, max, b);
}

template <size_t N>
int indexOf(Span s, const char* const (&names)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (s == names[i]) return static_cast<int>(i);
  return -1;
}

// Order matters in both lists: the readers store the position plus one as the enum value, so
// "Alpha" becomes 1 and "RGBA8888" 7. A new name has to keep step with the enum.
const char* const kFormats[] = {"Alpha", "Intensity", "LuminanceAlpha", "RGB565", "RGBA4444", "RGB888", "RGBA8888"};
const char* const kFilters[] = {
    "Nearest",           "Linear", "MipMap", "MipMapNearestNearest", "MipMapLinearNearest", "MipMapNearestLinear",
    "MipMapLinearLinear"};

// Reads line by line. The first text after a blank line names a page; after that, a line with a
// colon is a field of the current region or, before any region, of the page, and a line without
// one starts a region. Pages and regions are linked into the atlas at once, so after a failure the
// caller can dispose of the whole.
struct AtlasReader {
  AtlasImpl* atlas;
  std::string dir;
  std::string error;
  spAtlasPage* lastPage = nullptr;
  spAtlasRegion* lastRegion = nullptr;  // the region whose fields are read
  // End of the region list across all pages; unlike lastRegion it is not cleared at a blank line.
  spAtlasRegion* tail = nullptr;
  bool pageOpen = false;  // page fields may still follow
  int declaredW = 0, declaredH = 0;
  int regionCount = 0;

  // Returns false so that callers can record the error and leave in one statement.
  bool fail(const std::string& what, int line) {
    error = what + " (line " + std::to_string(line) + ")";
    return false;
  }

  // calloc leaves rendererObject null, which spAtlas_dispose reads as no texture to release. The
  // filter and wrap set here apply when the page has no such fields.
  void addPage(Span name) {
    spAtlasPage* page = static_cast<spAtlasPage*>(std::calloc(1, sizeof(spAtlasPage)));
    page->atlas = atlas;
    page->name = dupSpan(name);
    page->minFilter = page->magFilter = SP_ATLAS_NEAREST;
    page->uWrap = page->vWrap = SP_ATLAS_CLAMP_TO_EDGE;
    if (lastPage)
      lastPage->next = page;
    else
      atlas->pages = page;
    lastPage = page;
    pageOpen = true;
    declaredW = declaredH = 0;
  }

  // The texture is made once the page's fields are known; its size wins
  // over the declared one.
  bool closePage(int line) {
    // read calls this at every region name, blank line and at the end; the flag lets only the
    // first call for a page do the work.
    if (!pageOpen) return true;
    pageOpen = false;
    // Stored before the host is called, so a host that sets no size leaves the declared one
    // standing.
    lastPage->width = declaredW;
    lastPage->height = declaredH;
    std::string path = dir.empty() ? std::string(lastPage->name) : dir + "/" + lastPage->name;
    spHost_createPageTexture(lastPage, path.c_str());
    // Checked after the host call, because either source may have supplied the size. finishRegion
    // later divides by these numbers, so zero must not get through.
    if (lastPage->width <= 0 || lastPage->height <= 0 || lastPage->width > kMaxAtlasSide ||
        lastPage->height > kMaxAtlasSide)
      return fail(std::string("page without a usable size: ") + lastPage->name, line);
    return true;
  }

  bool pageField(Span key, Span value, int line) {
    if (key == "size") {
      if (!intPair(value, 1, kMaxAtlasSide, &declaredW, &declaredH)) return fail("bad page size", line);
    } else if (key == "format") {
      int i = indexOf(value, kFormats);
      if (i < 0) return fail("unknown page format: " + value.str(), line);
      lastPage->format = static_cast<spAtlasFormat>(i + 1);
    } else if (key == "filter") {
      Span f[4];
      bool two = fields(value, f) == 2;
      int mi = two ? indexOf(f[0], kFilters) : -1;
      int ma = two ? indexOf(f[1], kFilters) : -1;
      if (mi < 0 || ma < 0) return fail("unknown page filter: " + value.str(), line);
      lastPage->minFilter = static_cast<spAtlasFilter>(mi + 1);
      lastPage->magFilter = static_cast<spAtlasFilter>(ma + 1);
    } else if (key == "repeat") {
      if (value != "none" && value != "x" && value != "y" && value != "xy")
        return fail("unknown page repeat: " + value.str(), line);
      // Works by letters: "xy" sets both directions, while "none" contains neither x nor y and
      // leaves the clamping from addPage.
      if (value.contains('x')) lastPage->uWrap = SP_ATLAS_REPEAT;
      if (value.contains('y')) lastPage->vWrap = SP_ATLAS_REPEAT;
    } else {
      // Unknown fields are logged and skipped; only a known field with a bad value stops the
      // reading.
      spLog("Atlas: page field skipped: %s", key.str().c_str());
    }
    return true;
  }

  void addRegion(Span name) {
    spAtlasRegion* region = static_cast<spAtlasRegion*>(std::calloc(1, sizeof(spAtlasRegion)));
    region->name = dupSpan(name);
    region->page = lastPage;
    // The -1 in index stays if the region has no such field. In the original sizes below it marks
    // a value not given, which finishRegion replaces.
    region->index = -1;
    region->originalWidth = region->originalHeight = -1;
    if (tail)
      tail->next = region;
    else
      atlas->regions = region;
    tail = lastRegion = region;
    ++regionCount;
  }

  bool regionField(Span key, Span value, int line) {
    spAtlasRegion* r = lastRegion;
    bool ok = true;
    if (key == "xy") {
      ok = intPair(value, 0, kMaxAtlasSide, &r->x, &r->y);
    } else if (key == "size") {
      ok = intPair(value, 0, kMaxAtlasSide, &r->width, &r->height);
    } else if (key == "orig") {
      ok = intPair(value, 0, kMaxAtlasSide, &r->originalWidth, &r->originalHeight);
    } else if (key == "offset") {
      ok = intPair(value, -kMaxAtlasSide, kMaxAtlasSide, &r->offsetX, &r->offsetY);
    } else if (key == "rotate") {
      if (value == "true")
        r->degrees = 90;
      else if (value == "false")
        r->degrees = 0;
      else
        ok = toInt(value, 0, 270, &r->degrees) && r->degrees % 90 == 0;
      // Only 90 degrees sets the flag. 180 and 270 are accepted but logged and put back to 0,
      // while a value such as 45 fails the test above.
      r->rotate = r->degrees == 90;
      if (ok && r->degrees != 0 && r->degrees != 90) {
        spLog("Atlas: rotation %d of region %s is drawn unrotated", r->degrees, r->name);
        r->degrees = 0;
      }
    } else if (key == "index") {
      ok = toInt(value, -1, 1 << 30, &r->index);
    } else if (key == "split" || key == "pad") {
      Span f[4];
      int v = 0;
      // Split and pad values are only checked; each number is parsed into v and then dropped.
      for (int i = 0, n = fields(value, f); i < n; ++i) ok = ok && toInt(f[i], -kMaxAtlasSide, kMaxAtlasSide, &v);
    } else {
      spLog("Atlas: region field skipped: %s", key.str().c_str());
    }
    if (!ok) return fail("bad region " + key.str() + ": " + value.str(), line);
    return true;
  }

  // Runs when the next region, a blank line or the end of the text shows that no more fields
  // follow. The page must be closed by then, because its final size is used here.
  bool finishRegion(int line) {
    spAtlasRegion* r = lastRegion;
    if (!r) return true;
    if (r->originalWidth < 0) r->originalWidth = r->width;
    if (r->originalHeight < 0) r->originalHeight = r->height;
    const spAtlasPage* p = r->page;
    // A rotated region lies on its side in the page: a size of 30 by 50 covers 50 by 30 pixels
    // there.
    int packedW = r->rotate ? r->height : r->width;
    int packedH = r->rotate ? r->width : r->height;
    if (static_cast<long>(r->x) + packedW > p->width || static_cast<long>(r->y) + packedH > p->height)
      return fail(std::string("region outside its page: ") + r->name, line);
    // Texture coordinates are fractions of the page: on a page 256 wide, x = 64 with a packed
    // width of 32 gives u = 0.25 and u2 = 0.375.
    r->u = r->x / static_cast<float>(p->width);
    r->v = r->y / static_cast<float>(p->height);
    r->u2 = (r->x + packedW) / static_cast<float>(p->width);
    r->v2 = (r->y + packedH) / static_cast<float>(p->height);
    return true;
  }

  bool read(const char* data, int length) {
    int line = 0;
    // Starts as true so that the first text of the file is taken as a page name, with or without
    // blank lines before it.
    bool afterBlank = true;
    const char* pos = data;
    const char* const end = data + length;
    // Binary data is refused on the line that holds it.
    const char* nul = static_cast<const char*>(std::memchr(data, 0, static_cast<size_t>(length)));
    while (pos < end) {
      const char* eol = find(pos, end, '\n');
      // The last line needs no newline.
      if (!eol) eol = end;
      Span raw{pos, eol};
      pos = eol + 1;
      ++line;
      if (nul && nul >= raw.b && nul < raw.e) return fail("binary data in atlas", line);
      Span text = trim(raw);
      if (text.empty()) {
        // The page is closed first because finishRegion needs its size. A page with no regions
        // gets its texture here as well.
        if (!closePage(line) || !finishRegion(line)) return false;
        lastRegion = nullptr;
        afterBlank = true;
        continue;
      }
      // Splits at the first colon, so a value may contain more of them, but a page or region name
      // may not contain any.
      const char* colon = find(text.b, text.e, ':');
      if (afterBlank) {
        if (colon) return fail("page name expected", line);
        addPage(text);
        afterBlank = false;
        continue;
      }
      if (!colon) {
        if (!closePage(line) || !finishRegion(line)) return false;
        addRegion(text);
        continue;
      }
      Span key = trim(Span{text.b, colon});
      Span value = trim(Span{colon + 1, text.e});
      if (lastRegion) {
        if (!regionField(key, value, line)) return false;
      } else if (pageOpen) {
        if (!pageField(key, value, line)) return false;
      } else {
        return fail("field outside page or region", line);
      }
    }
    // The text may end without a blank line, so the last page and region are still pending here.
    if (!closePage(line) || !finishRegion(line)) return false;
    if (!atlas->pages) return fail("no page", line);
    // Done once the list is complete, as the table is sized from the final count.
    atlas->index(regionCount);
    return true;
  }
};

}  // namespace

void spSetLogFunction(spLogFunction fn) { gLog = fn; }

// Takes a printf format. Messages longer than 1023 characters are cut off, and the log function
// gets the text without a newline.
void spLog(const char* fmt, ...) {
  char line[1024];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(line, sizeof line, fmt, args);
  va_end(args);
  if (gLog)
    gLog(line);
  else
    std::fprintf(stderr, "spine: %s\n", line);
}

spAtlas* spAtlas_create(const char* data, int length, const char* dir, void* rendererObject) {
  if (!data || length < 0) return nullptr;
  // The parentheses zero the inherited fields, so the page and region lists start out empty.
  AtlasImpl* atlas = new AtlasImpl();
  atlas->rendererObject = rendererObject;
  AtlasReader reader{atlas, dir ? dir : "", std::string()};
  // On failure the partly built atlas is disposed of, along with any page textures already made.
  // The text is needed only during this call, since names are copied.
  if (!reader.read(data, length)) {
    spLog("Unable to read atlas: %s", reader.error.c_str());
    spAtlas_dispose(atlas);
    return nullptr;
  }
  return atlas;
}

spAtlas* spAtlas_createFromFile(const char* path, void* rendererObject) {
  if (!path) return nullptr;
  int length = 0;
  char* data = spHost_readFile(path, &length);
  if (!data) {
    spLog("Unable to read atlas file: %s", path);
    return nullptr;
  }
  std::string dir(path);
  size_t slash = dir.find_last_of('/');
  // "a/b.atlas" gives "a", and a bare file name gives an empty dir, in which case page names are
  // used as paths unchanged.
  dir = slash == std::string::npos ? std::string() : dir.substr(0, slash);
  spAtlas* atlas = spAtlas_create(data, length, dir.c_str(), rendererObject);
  // The buffer is released with free, so a host's own spHost_readFile must return memory from
  // malloc.
  std::free(data);
  if (!atlas) spLog("Unable to read atlas file: %s", path);
  return atlas;
}

// Accepts atlases from spAtlas_create only, as the cast at the end assumes an AtlasImpl. Each next
// pointer is read before its node is freed.
void spAtlas_dispose(spAtlas* self) {
  if (!self) return;
  for (spAtlasPage* page = self->pages; page;) {
    spAtlasPage* next = page->next;
    // Pages whose texture was never asked for have nothing to release.
    if (page->rendererObject) spHost_disposePageTexture(page);
    std::free(page->name);
    std::free(page);
    page = next;
  }
  for (spAtlasRegion* region = self->regions; region;) {
    spAtlasRegion* next = region->next;
    std::free(region->name);
    std::free(region);
    region = next;
  }
  delete static_cast<AtlasImpl*>(self);
}

// Tries the table first and walks the list only on a miss, so looking up an absent name costs a
// full walk. The region returned still belongs to the atlas.
spAtlasRegion* spAtlas_findRegion(const spAtlas* self, const char* name) {
  if (!self || !name) return nullptr;
  if (spAtlasRegion* r = static_cast<const AtlasImpl*>(self)->find(name)) return r;
  // A region renamed or added after reading.
  for (spAtlasRegion* r = self->regions; r; r = r->next)
    if (std::strcmp(r->name, name) == 0) return r;
  return nullptr;
}

// Stand-ins for hosts that supply none: plain file reads, no textures.
__attribute__((weak)) void spHost_createPageTexture(spAtlasPage*, const char*) {}
__attribute__((weak)) void spHost_disposePageTexture(spAtlasPage*) {}
// Being weak, these definitions give way to a host's own at link time. This one returns a malloc
// buffer that the caller frees, or null with length left unchanged.
__attribute__((weak)) char* spHost_readFile(const char* path, int* length) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return nullptr;
  std::fseek(f, 0, SEEK_END);
  long size = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  // The limit keeps the size within an int, which is what length holds.
  if (size < 0 || size > (1L << 30)) {
    std::fclose(f);
    return nullptr;
  }
  char* data = static_cast<char*>(std::malloc(static_cast<size_t>(size) + 1));
  size_t got = data ? std::fread(data, 1, static_cast<size_t>(size), f) : 0;
  std::fclose(f);
  if (!data || got != static_cast<size_t>(size)) {
    std::free(data);
    return nullptr;
  }
  // The extra byte terminates the text and is not counted in length. It also means an empty file
  // still asks malloc for one byte.
  data[size] = 0;
  *length = static_cast<int>(size);
  return data;
}
