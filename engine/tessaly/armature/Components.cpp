/*
 * Provides components for a typed key-value store, audio playback, a controller, extension data
 * and a held render node. Attribute files are read into a temporary map and merged once each value
 * has been accepted. Audio calls pass through audio(), which picks the replaced backend or the
 * simple engine at each call; the backend is shared by all ComAudio objects, while the file path
 * and loop flag belong to each one. The create methods give autoreleased objects, so a caller that
 * wants to keep one must retain it.
 */
#include "tessaly/armature/Components.h"

#include "2d/Node.h"
#include "audio/SimpleAudioEngine.h"
#include "base/ClampTo.h"
#include "base/Create.h"
#include "base/Log.h"
#include "mxjson/SafeParse.h"
#include "platform/FileUtils.h"
#include "rapidjson/document.h"

namespace mireltessaly {

namespace {

template <class T>
T* makeComponent() {
  return mirel2d::createAutoreleased<T>([](T* c) { return c->init(); });
}

// The simple audio engine, call for call.
class SimpleAudioBackend : public AudioBackend {
  using Engine = MirelAudrel::SimpleAudioEngine;
  // Fetched anew for each call, so no engine pointer is held across end().
  Engine* e() { return Engine::getInstance(); }

 public:
  void end() override { Engine::end(); }
  void preloadBackgroundMusic(const char* file) override { e()->preloadBackgroundMusic(file); }
  void playBackgroundMusic(const char* file, bool loop) override { e()->playBackgroundMusic(file, loop); }
  void stopBackgroundMusic(bool releaseData) override { e()->stopBackgroundMusic(releaseData); }
  void pauseBackgroundMusic() override { e()->pauseBackgroundMusic(); }
  void resumeBackgroundMusic() override { e()->resumeBackgroundMusic(); }
  void rewindBackgroundMusic() override { e()->rewindBackgroundMusic(); }
  bool willPlayBackgroundMusic() override { return e()->willPlayBackgroundMusic(); }
  bool isBackgroundMusicPlaying() override { return e()->isBackgroundMusicPlaying(); }
  float getBackgroundMusicVolume() override { return e()->getBackgroundMusicVolume(); }
  void setBackgroundMusicVolume(float volume) override { e()->setBackgroundMusicVolume(volume); }
  float getEffectsVolume() override { return e()->getEffectsVolume(); }
  void setEffectsVolume(float volume) override { e()->setEffectsVolume(volume); }
  unsigned int playEffect(const char* file, bool loop) override { return e()->playEffect(file, loop); }
  void pauseEffect(unsigned int id) override { e()->pauseEffect(id); }
  void pauseAllEffects() override { e()->pauseAllEffects(); }
  void resumeEffect(unsigned int id) override { e()->resumeEffect(id); }
  void resumeAllEffects() override { e()->resumeAllEffects(); }
  void stopEffect(unsigned int id) override { e()->stopEffect(id); }
  void stopAllEffects() override { e()->stopAllEffects(); }
  void preloadEffect(const char* file) override { e()->preloadEffect(file); }
  void unloadEffect(const char* file) override { e()->unloadEffect(file); }
};

// Shared by every ComAudio and not owned. A replacement must stay alive until setBackend is given
// another one or null, because even onExit may call it.
AudioBackend* s_backend = nullptr;

AudioBackend* audio() {
  // Built on the first call, whichever backend is chosen; it has no state of its own, so switching
  // back and forth loses nothing here.
  static SimpleAudioBackend simple;
  return s_backend ? s_backend : &simple;
}

}  // namespace

// ---- ComAttribute

ComAttribute* ComAttribute::create() { return makeComponent<ComAttribute>(); }

bool ComAttribute::init() {
  setName("ComAttribute");
  return true;
}

// A key holding a null Value counts as absent. The pointer leads into _dict, so the getters use it
// at once and do not keep it.
const mirel2d::Value* ComAttribute::find(const std::string& key) const {
  auto it = _dict.find(key);
  return it == _dict.end() || it->second.isNull() ? nullptr : &it->second;
}

// The default serves only a missing or null key. A value of another type is handed to Value's own
// conversion, and the other getters work the same way.
int ComAttribute::getInt(const std::string& key, int def) const {
  const mirel2d::Value* v = find(key);
  return v ? v->asInt() : def;
}

float ComAttribute::getFloat(const std::string& key, float def) const {
  const mirel2d::Value* v = find(key);
  return v ? v->asFloat() : def;
}

bool ComAttribute::getBool(const std::string& key, bool def) const {
  const mirel2d::Value* v = find(key);
  return v ? v->asBool() : def;
}

std::string ComAttribute::getString(const std::string& key, const std::string& def) const {
  const mirel2d::Value* v = find(key);
  return v ? v->asString() : def;
}

// Finds the first fault of the file, collects the members, then merges. Keys the file does not
// mention keep their values, and keys it does mention are overwritten.
bool ComAttribute::parse(const std::string& jsonFile) {
  auto* files = mirel2d::FileUtils::getInstance();
  std::string text = jsonFile.empty() ? std::string() : files->getStringFromFile(jsonFile);
  rapidjson::Document doc;
  std::string problem;
  // An empty text skips the parser, so problem stays empty and the log line ends after the fault;
  // only a parse error adds its detail.
  const bool json = !text.empty() && mxjson::parse(doc, text, &problem);
  const char* fault = nullptr;
  if (text.empty())
    fault = "cannot be read";
  else if (!json)
    fault = "is not JSON";
  else if (!doc.IsObject())
    fault = "is not an object";
  // Collected apart from _dict, because a fault in the last member must also undo the members
  // before it.
  std::unordered_map<std::string, mirel2d::Value> read;
  if (!fault) {
    for (auto& member : doc.GetObject()) {
      const rapidjson::Value& v = member.value;
      // Taken as a C string, so a key ends at an embedded zero character; string values keep
      // theirs through the explicit length below.
      std::string key = member.name.GetString();
      float number = 0;
      // The integer test has to come before the general number test. 3 is stored as an int, 3.5 as
      // a float, 3000000000 does not fit an int and becomes a float, and 1e300 refuses the file.
      // Null, arrays and nested objects are faults.
      if (v.IsBool())
        read[key] = mirel2d::Value(v.GetBool());
      else if (v.IsInt())
        read[key] = mirel2d::Value(v.GetInt());
      else if (v.IsNumber() && mirel2d::float_from(v.GetDouble(), &number))
        read[key] = mirel2d::Value(number);
      else if (v.IsNumber())
        fault = "holds a number beyond a float";
      else if (v.IsString())
        read[key] = mirel2d::Value(std::string(v.GetString(), v.GetStringLength()));
      else
        fault = "holds a value that is not a number, boolean or string";
      if (fault) break;
    }
  }
  if (fault) {
    mirel2d::log("attributes: \"%s\" %s%s%s", jsonFile.c_str(), fault, problem.empty() ? "" : ": ", problem.c_str());
    return false;
  }
  for (auto& entry : read) _dict[entry.first] = entry.second;
  return true;
}

// ---- ComAudio

ComAudio* ComAudio::create() { return makeComponent<ComAudio>(); }

void ComAudio::setBackend(AudioBackend* backend) { s_backend = backend; }

bool ComAudio::init() {
  setName("Audio");
  return true;
}

void ComAudio::onExit() {
  // The call names no owner, so it also stops music that another ComAudio started. A disabled
  // component leaves the music running, and effects are not stopped in either case.
  if (isEnabled()) stopBackgroundMusic(true);
  Component::onExit();
}

void ComAudio::end() { audio()->end(); }
// Also makes the file this component's own, which the overload without arguments and start() play
// later. Playing a named file does not change the stored one.
void ComAudio::preloadBackgroundMusic(const char* file) {
  setFile(file);
  audio()->preloadBackgroundMusic(file);
}
void ComAudio::playBackgroundMusic(const char* file, bool loop) { audio()->playBackgroundMusic(file, loop); }
// Loops only on request: the stored loop flag is ignored when a file is named, here and in
// playEffect(file).
void ComAudio::playBackgroundMusic(const char* file) { audio()->playBackgroundMusic(file, false); }
void ComAudio::playBackgroundMusic() { audio()->playBackgroundMusic(_filePath.c_str(), _loop); }
void ComAudio::stopBackgroundMusic(bool releaseData) { audio()->stopBackgroundMusic(releaseData); }
// Keeps the music data loaded, unlike onExit, so stop() followed by start() need not release it in
// between.
void ComAudio::stopBackgroundMusic() { audio()->stopBackgroundMusic(false); }
void ComAudio::pauseBackgroundMusic() { audio()->pauseBackgroundMusic(); }
void ComAudio::resumeBackgroundMusic() { audio()->resumeBackgroundMusic(); }
void ComAudio::rewindBackgroundMusic() { audio()->rewindBackgroundMusic(); }
bool ComAudio::willPlayBackgroundMusic() { return audio()->willPlayBackgroundMusic(); }
bool ComAudio::isBackgroundMusicPlaying() { return audio()->isBackgroundMusicPlaying(); }
float ComAudio::getBackgroundMusicVolume() { return audio()->getBackgroundMusicVolume(); }
void ComAudio::setBackgroundMusicVolume(float volume) { audio()->setBackgroundMusicVolume(volume); }
float ComAudio::getEffectsVolume() { return audio()->getEffectsVolume(); }
void ComAudio::setEffectsVolume(float volume) { audio()->setEffectsVolume(volume); }
unsigned int ComAudio::playEffect(const char* file, bool loop) { return audio()->playEffect(file, loop); }
unsigned int ComAudio::playEffect(const char* file) { return audio()->playEffect(file, false); }
// Plays the same stored path and loop flag as the music overload, so setFile or a preload has to
// come first; otherwise the path is empty.
unsigned int ComAudio::playEffect() { return audio()->playEffect(_filePath.c_str(), _loop); }
void ComAudio::pauseEffect(unsigned int soundId) { audio()->pauseEffect(soundId); }
void ComAudio::pauseAllEffects() { audio()->pauseAllEffects(); }
void ComAudio::resumeEffect(unsigned int soundId) { audio()->resumeEffect(soundId); }
void ComAudio::resumeAllEffects() { audio()->resumeAllEffects(); }
void ComAudio::stopEffect(unsigned int soundId) { audio()->stopEffect(soundId); }
void ComAudio::stopAllEffects() { audio()->stopAllEffects(); }
// Music and effects share one stored path and the last preload wins: preloading music and then an
// effect makes start() play the effect's file as music.
void ComAudio::preloadEffect(const char* file) {
  setFile(file);
  audio()->preloadEffect(file);
}
void ComAudio::unloadEffect(const char* file) { audio()->unloadEffect(file); }
void ComAudio::start() { playBackgroundMusic(); }
void ComAudio::stop() { stopBackgroundMusic(); }

// ---- ComController, ComExtensionData, ComRender

ComController* ComController::create() { return makeComponent<ComController>(); }

bool ComController::init() {
  setName("ComController");
  return true;
}

ComExtensionData* ComExtensionData::create() { return makeComponent<ComExtensionData>(); }

bool ComExtensionData::init() {
  setName("ComExtensionData");
  return true;
}

ComRender* ComRender::create() { return makeComponent<ComRender>(); }

// Goes round makeComponent and init(), since the constructor already sets the name and node.
ComRender* ComRender::create(mirel2d::Node* node, const char* name) {
  auto* render = new ComRender(node, name);
  render->autorelease();
  return render;
}

// The name is set here because ComRender has no init() of its own to do it.
ComRender::ComRender() { setName("ComRender"); }

ComRender::ComRender(mirel2d::Node* node, const char* name) {
  setName(name ? name : "");
  // Relies on _render starting as null, so that setNode has no earlier node to release.
  setNode(node);
}

ComRender::~ComRender() {
  if (_render) _render->release();
}

void ComRender::setNode(mirel2d::Node* node) {
  // Retained before the old node is released: if the same node is set again and this holds its
  // last reference, the other order would destroy it. Null just empties the holder.
  if (node) node->retain();
  if (_render) _render->release();
  _render = node;
}

}  // namespace mireltessaly
