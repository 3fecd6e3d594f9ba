// Damaged files through the readers: each format's fixtures of this
// repository are mutated (a fixed seed, so every run sees the same files) and
// loaded through the engine's public entry points. A reader may refuse any of
// them; it must not crash, hang or touch memory it does not own (the test runs
// under AddressSanitizer in CI, and CTest's timeout catches a hang).
//
//   fuzz_readers <format> <mutants> <seed> <source-root>
//
// Prints one line per format: how many mutants were loaded and how many of
// them the readers still accepted (a mutant may well stay valid).

#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "2d/Label.h"
#include "2d/ParticleSystemQuad.h"
#include "2d/SpriteFrameCache.h"
#include "2d/TMXTiledMap.h"
#include "audio/AudioDecoder.h"
#include "audio_test_support.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "bmfont_fixture.h"
#include "dragonBones/Data.h"
#include "extension/Manifest.h"
#include "glue/dragonbones/MXArmatureDisplay.h"
#include "glue/dragonbones/MXFactory.h"
#include "glue/spine/SkeletonAnimation.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "quarto/QRTReader.h"
#include "renderer/TextureCache.h"
#include "tessaly/armature/ArmatureDataManager.h"
#include "tessaly/armature/Components.h"

namespace fs = std::filesystem;

namespace {

using audio_test::read_file;
using audio_test::write_file;

// xorshift64*: the same mutants on every machine.
struct Random {
  uint64_t state;
  uint64_t next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 2685821657736338717ull;
  }
  size_t below(size_t n) { return n ? static_cast<size_t>(next() % n) : 0; }
};

// Numbers a reader may take at the wrong width or sign.
const char* const kNumbers[] = {
    "0",   "-1",   "4294967296", "2147483648", "-2147483649", "1e309", "99999999999999999999", "65536", "16384",
    "NaN", "-0.0", "0.0000001",  "255",        "256",         "-32769"};
// Bytes at the edges of what a field holds.
const unsigned char kBytes[] = {0x00, 0xff, 0x7f, 0x80, 0x01, 0xfe, '9', '"', '<', '{', '['};

// One to three damages: bits flipped, bytes set to edge values, a cut, a slice
// deleted or repeated, a number replaced, deep nesting spliced in.
std::string mutate(std::string bytes, Random& rng) {
  const int damages = 1 + static_cast<int>(rng.below(3));
  for (int d = 0; d < damages && !bytes.empty(); ++d) {
    const size_t at = rng.below(bytes.size());
    switch (rng.below(8)) {
      case 0:
        for (size_t k = 0, n = 1 + rng.below(8); k < n; ++k)
          bytes[rng.below(bytes.size())] ^= static_cast<char>(1u << rng.below(8));
        break;
      case 1:
        for (size_t k = 0, n = 1 + rng.below(4); k < n; ++k)
          bytes[rng.below(bytes.size())] = static_cast<char>(kBytes[rng.below(sizeof kBytes)]);
        break;
      case 2:
        bytes.resize(at);
        break;
      case 3:
        bytes.erase(at, 1 + rng.below(64));
        break;
      case 4: {
        const std::string slice = bytes.substr(at, 1 + rng.below(256));
        bytes.insert(rng.below(bytes.size()), slice);
        break;
      }
      case 5: {  // the next run of digits becomes an edge number
        size_t start = bytes.find_first_of("0123456789", at);
        if (start == std::string::npos) start = bytes.find_first_of("0123456789");
        if (start == std::string::npos) break;
        size_t end = bytes.find_first_not_of("0123456789.", start);
        if (end == std::string::npos) end = bytes.size();
        bytes.replace(start, end - start, kNumbers[rng.below(sizeof kNumbers / sizeof *kNumbers)]);
        break;
      }
      case 6: {  // 32-bit little- or big-endian edge values, for the binary forms
        const uint32_t values[] = {0xffffffffu, 0x80000000u, 0x7fffffffu, 0x10000u, 0};
        const uint32_t v = values[rng.below(5)];
        const bool big = rng.below(2) != 0;
        for (size_t k = 0; k < 4 && at + k < bytes.size(); ++k)
          bytes[at + k] = static_cast<char>(big ? v >> (24 - 8 * k) : v >> (8 * k));
        break;
      }
      default: {  // nesting deeper than any reader needs
        const size_t depth = 200 + rng.below(3000);
        const char open = "[{<"[rng.below(3)];
        bytes.insert(at, std::string(depth, open));
        break;
      }
    }
  }
  return bytes;
}

// A file a format reads: its name in the game folder, its bytes, and whether
// mutants of it are made (the others stay intact around it).
struct Seed {
  std::string name;
  std::string bytes;
  bool damaged = true;
};

struct Format {
  std::string name;
  std::vector<Seed> seeds;
  // Loads the files of `dir` (ending in '/') through the engine; true when accepted.
  std::function<bool(const std::string& dir)> load;
};

// Every PNG chunk gets the checksum of its bytes, so that damage reaches the
// decoder instead of stopping at the first checksum.
void mendPngChecksums(std::string& bytes) {
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    const size_t length = (size_t(p[0]) << 24) | (size_t(p[1]) << 16) | (size_t(p[2]) << 8) | size_t(p[3]);
    if (length > bytes.size() - at - 12) return;
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + at + 4), static_cast<uInt>(length + 4)));
    for (int k = 0; k < 4; ++k) bytes[at + 8 + length + k] = static_cast<char>(crc >> (24 - 8 * k));
    at += 12 + length;
  }
}

// A w x h image of varied pixels in the file form its extension names (".png" or ".jpg").
std::string imageOf(int w, int h, const std::string& extension) {
  std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>((i * 131) ^ (i / 64));
  auto* image = new mirel2d::Image();
  std::string path = fs::temp_directory_path() / ("mxfuzz_" + std::to_string(getpid()) + extension);
  image->initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), w, h, 8);
  image->saveToFile(path, extension == ".jpg");
  image->release();
  std::string bytes = read_file(path);
  fs::remove(path);
  return bytes;
}

std::string pngOf(int w, int h) { return imageOf(w, h, ".png"); }
std::string jpegOf(int w, int h) { return imageOf(w, h, ".jpg"); }

// Ogg Vorbis and MP3 seeds come from sox, as the decoder tests make theirs.
std::string soxOf(const std::string& extension) {
  const std::string path = fs::temp_directory_path() / ("mxfuzz_" + std::to_string(getpid()) + "." + extension);
  const std::string command = "sox -q -n -r 22050 -c 1 '" + path + "' synth 0.2 sine 440 vol 0.5";
  if (std::system(command.c_str()) != 0) return std::string();
  std::string bytes = read_file(path);
  fs::remove(path);
  return bytes;
}

template <class T>
bool accepted(T* made) {
  return made != nullptr;
}

std::vector<Format> formats(const std::string& root) {
  auto repo = [&](const std::string& path, const std::string& name = "", bool damaged = true) {
    return Seed{name.empty() ? fs::path(path).filename().string() : name, read_file(root + "/" + path), damaged};
  };
  auto made = [](const std::string& name, std::string bytes, bool damaged = true) {
    return Seed{name, std::move(bytes), damaged};
  };
  using namespace mirel2d;
  std::vector<Format> all;

  all.push_back({"tilemap",
                 {repo("tests/scripts/new_with_arguments/map.tmx"), repo("tests/fuzz/seeds/external.tmx"),
                  repo("tests/fuzz/seeds/set.tsx"), repo("tests/scripts/new_with_arguments/tex.png", "", false)},
                 [](const std::string& dir) {
                   const bool a = accepted(TMXTiledMap::create(dir + "map.tmx"));
                   const bool b = accepted(TMXTiledMap::create(dir + "external.tmx"));
                   return a && b;
                 }});

  auto spineSeeds = [&](bool json, bool skel, bool atlas) {
    return std::vector<Seed>{repo("tests/data/spine/hero.json", "", json), repo("tests/data/spine/hero.skel", "", skel),
                             repo("tests/data/spine/hero.atlas", "", atlas), made("hero.png", pngOf(64, 64), false)};
  };
  auto spineLoad = [](bool binary) {
    return [binary](const std::string& dir) {
      spine::SkeletonAnimation* node =
          binary ? spine::SkeletonAnimation::createWithBinaryFile(dir + "hero.skel", dir + "hero.atlas")
                 : spine::SkeletonAnimation::createWithJsonFile(dir + "hero.json", dir + "hero.atlas");
      if (node) node->update(0.25f);
      return node && node->getSkeleton();  // a file refused gives an inert node
    };
  };
  all.push_back({"spine_json", spineSeeds(true, false, false), spineLoad(false)});
  all.push_back({"spine_binary", spineSeeds(false, true, false), spineLoad(true)});
  all.push_back({"spine_atlas", spineSeeds(false, false, true), spineLoad(false)});

  all.push_back({"dragonbones",
                 {repo("tests/data/dragonbones_glue/glue.json"), repo("tests/data/dragonbones_glue/glue_atlas.json"),
                  repo("tests/data/dragonbones/hero.json"), repo("tests/data/dragonbones/hero_atlas.json"),
                  repo("tests/data/dragonbones_glue/glue.png", "", false), made("hero.png", pngOf(64, 64), false)},
                 [](const std::string& dir) {
                   auto* factory = dragonBones::MXFactory::getFactory();
                   bool ok = true;
                   for (const char* name : {"glue", "hero"}) {
                     auto* data = factory->readDragonBonesFile(dir + name + ".json", name);
                     auto* atlas = factory->readTextureAtlasFile(dir + name + "_atlas.json", name);
                     ok = ok && data && atlas;
                     if (data && !data->armatureNames.empty()) {
                       auto* display = factory->buildArmatureDisplay(data->armatureNames.front(), name);
                       ok = ok && display;
                       if (display) display->update(0.25f);
                     }
                   }
                   factory->clear();
                   return ok;
                 }});

  all.push_back({"bmfont",
                 {repo("tests/data/bmfont/open-sans-32-white.fnt", "xml.fnt"),
                  repo("tests/data/bmfont/open-sans-32-white.txt.fnt", "text.fnt"),
                  made("binary.fnt", bmfont_fixture::fntFile(2, bmfont_fixture::Form::Binary)),
                  repo("tests/data/bmfont/open-sans-32-white.png", "", false), made("page0.png", pngOf(16, 16), false),
                  made("page1.png", pngOf(16, 16), false)},
                 [](const std::string& dir) {
                   // The XML form is not read (refused as it is); its mutants go through the
                   // same entry point all the same.
                   bool ok = true;
                   for (const char* name : {"xml.fnt", "text.fnt", "binary.fnt"}) {
                     Label* label = Label::createWithBMFont(dir + name, "BAHello, world", nullptr);
                     if (label) label->getContentSize();
                     ok = ok && (label || std::string(name) == "xml.fnt");
                   }
                   return ok;
                 }});

  all.push_back({"truetype",
                 {Seed{"font.ttf", read_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf")}},
                 [](const std::string& dir) {
                   Label* label = Label::createWithTTF("Hello, ÅÉ world 123", dir + "font.ttf", 18);
                   if (label) label->getContentSize();
                   return accepted(label);
                 }});

  all.push_back({"particles",
                 {repo("tests/data/particles/embedded.plist"), repo("tests/data/particles/radius.plist"),
                  repo("tests/data/particles/with_file.plist"), repo("tests/scripts/new_with_arguments/fire.plist"),
                  repo("tests/data/particles/dot_2x2.png", "", false)},
                 [](const std::string& dir) {
                   bool ok = true;
                   for (const char* name : {"embedded.plist", "radius.plist", "with_file.plist", "fire.plist"}) {
                     ParticleSystemQuad* system = ParticleSystemQuad::create(dir + name);
                     if (system) system->update(0.1f);
                     ok = ok && system;
                   }
                   return ok;
                 }});

  all.push_back(
      {"sprite_sheet",
       {repo("tests/scripts/files_sprites/sheet.plist"), repo("samples/res/sheet.plist", "sample.plist"),
        repo("tests/scripts/files_sprites/sheet.png", "", false), repo("samples/res/sheet.png", "sample.png", false)},
       [](const std::string& dir) {
         SpriteFrameCache* cache = SpriteFrameCache::getInstance();
         cache->addSpriteFramesWithFile(dir + "sheet.plist");
         cache->addSpriteFramesWithFile(dir + "sample.plist", dir + "sample.png");
         const bool ok = cache->getSpriteFrameByName("hero") && cache->getSpriteFrameByName("star.png");
         cache->removeSpriteFrames();
         return ok;
       }});

  {
    Format scene{"scene", {}, [](const std::string& dir) {
                   // Refused as they are: cycle.json (its sequences chain in a circle) and
                   // tree.json (it needs the script layer's loader).
                   bool ok = true;
                   for (const char* name : {"anim.json", "autoplay.json", "cycle.json", "scaled.json", "tree.json"}) {
                     mirelquarto::QRTReader reader;
                     const bool read = reader.readNodeGraphFromFile((dir + name).c_str()) != nullptr;
                     ok = ok && (read || std::string(name) == "cycle.json" || std::string(name) == "tree.json");
                   }
                   return ok;
                 }};
    for (const char* name : {"anim.json", "autoplay.json", "cycle.json", "scaled.json", "tree.json"})
      scene.seeds.push_back(repo(std::string("tests/scripts/quarto_reader/scenes/") + name));
    all.push_back(scene);
  }

  all.push_back({"armature",
                 {repo("tests/scripts/mxt_armature/hero.json"), repo("tests/scripts/mxt_armature/small.json"),
                  repo("tests/scripts/mxt_armature/attrs.json")},
                 [](const std::string& dir) {
                   auto* manager = mireltessaly::ArmatureDataManager::getInstance();
                   bool ok = true;
                   for (const char* name : {"hero.json", "small.json"}) {
                     ok = manager->addArmatureFileInfo(dir + name) && ok;
                     manager->removeArmatureFileInfo(dir + name);
                   }
                   auto* attributes = mireltessaly::ComAttribute::create();
                   return attributes->parse(dir + "attrs.json") && ok;
                 }});

  all.push_back({"manifest", {repo("tests/fuzz/seeds/project.manifest")}, [](const std::string& dir) {
                   auto* manifest = new extension::Manifest();
                   const bool ok = manifest->parseFile(dir + "project.manifest");
                   manifest->release();
                   return ok;
                 }});

  {
    Format png{"png", {}, [](const std::string& dir) {
                 bool ok = true;
                 for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"}) {
                   ok = accepted(TextureCache::getInstance()->addImage(dir + name)) && ok;
                 }
                 return ok;
               }};
    const char* const suite[] = {"basn6a08.png", "basi0g01.png", "basn3p04.png",
                                 "tbrn2c08.png", "basi6a16.png", "ccwn3p08.png"};
    for (int k = 0; k < 6; ++k)
      png.seeds.push_back(repo(std::string("tests/data/pngsuite/") + suite[k], std::string(1, char('a' + k)) + ".png"));
    all.push_back(png);
  }

  all.push_back({"jpeg", {made("a.jpg", jpegOf(40, 24)), made("b.jpg", jpegOf(8, 8))}, [](const std::string& dir) {
                   const bool a = accepted(TextureCache::getInstance()->addImage(dir + "a.jpg"));
                   const bool b = accepted(TextureCache::getInstance()->addImage(dir + "b.jpg"));
                   return a && b;
                 }});

  auto sound = [](const std::string& file) {
    return [file](const std::string& dir) {
      audio::PcmAudio pcm;
      std::string error;
      return audio::decodeAudioFile(dir + file, pcm, error);
    };
  };
  // 400 frames of 16-bit stereo at 8 kHz.
  const std::string wav = audio_test::wav_image(audio_test::sine(440, 0.1, 8000), 2, 8000, 1, 16);
  all.push_back({"wav", {made("a.wav", wav)}, sound("a.wav")});
  all.push_back({"ogg", {made("a.ogg", soxOf("ogg"))}, sound("a.ogg")});
  all.push_back({"mp3", {made("a.mp3", soxOf("mp3"))}, sound("a.mp3")});
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <format> <mutants> <seed> <source-root>\n", argv[0]);
    return 2;
  }
  const std::string wanted = argv[1];
  const int mutants = std::atoi(argv[2]);
  Random rng{std::strtoull(argv[3], nullptr, 10) | 1};
  long logLines = 0;
  bool intact = true;  // the intact set's log is shown: why it was refused, if it was
  mirel2d::setLogSink([&](const std::string& line) {
    ++logLines;
    if (intact) std::fprintf(stderr, "%s\n", line.c_str());
  });

  for (Format& format : formats(argv[4])) {
    if (format.name != wanted) continue;
    for (const Seed& seed : format.seeds) {
      if (seed.bytes.empty()) {
        std::fprintf(stderr, "%s: the seed %s is empty or missing\n", format.name.c_str(), seed.name.c_str());
        return 1;
      }
    }
    std::vector<size_t> targets;
    for (size_t k = 0; k < format.seeds.size(); ++k)
      if (format.seeds[k].damaged) targets.push_back(k);
    const fs::path base = fs::temp_directory_path() / ("mxfuzz_" + format.name + "_" + std::to_string(getpid()));
    int kept = 0;
    // Mutant -1 is the intact set: the loader must accept it, or it tests nothing.
    for (int m = -1; m < mutants; ++m) {
      // A folder per mutant: the caches keyed by path never hand back an earlier one.
      const std::string dir = (base / std::to_string(m + 1)).string() + "/";
      fs::create_directories(dir);
      const size_t target = m < 0 ? format.seeds.size() : targets[static_cast<size_t>(m) % targets.size()];
      for (size_t k = 0; k < format.seeds.size(); ++k) {
        if (k != target) {
          write_file(dir + format.seeds[k].name, format.seeds[k].bytes);
          continue;
        }
        std::string mutant = mutate(format.seeds[k].bytes, rng);
        // Checksums are mended, so that the damage reaches the reader proper.
        if (format.name == "png") mendPngChecksums(mutant);
        write_file(dir + format.seeds[k].name, mutant);
      }
      mirel2d::FileUtils::getInstance()->purgeCachedEntries();
      intact = m < 0;
      const bool ok = format.load(dir);
      mirel2d::PoolManager::getInstance()->getCurrentPool()->clear();
      mirel2d::TextureCache::getInstance()->removeAllTextures();
      std::error_code ec;
      fs::remove_all(dir, ec);
      if (m < 0 && !ok) {
        std::fprintf(stderr, "%s: the intact files are refused\n", format.name.c_str());
        return 1;
      }
      if (m >= 0 && ok) ++kept;
    }
    fs::remove_all(base);
    std::printf("%s: %d mutants loaded, %d still accepted, %ld log lines\n", format.name.c_str(), mutants, kept,
                logLines);
    return 0;
  }
  std::fprintf(stderr, "unknown format %s\n", wanted.c_str());
  return 2;
}
