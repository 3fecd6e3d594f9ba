#pragma once
// Components of the armature module: attributes (typed values by key, read
// from an attribute file, docs/attribute-format.md), audio (forwarded to an
// audio backend, the simple audio engine unless replaced), a controller
// that also takes input settings, extension data and a render holder.

#include <string>
#include <unordered_map>

#include "2d/Component.h"
#include "base/Value.h"

namespace mirel2d {
class Node;

// Something that can be started and stopped.
class PlayableProtocol {
 public:
  virtual ~PlayableProtocol() = default;
  virtual void start() = 0;
  virtual void stop() = 0;
};
}  // namespace mirel2d

namespace mireltessaly {

class ComAttribute : public mirel2d::Component {
 public:
  static ComAttribute* create();
  bool init() override;

  void setInt(const std::string& key, int value) { _dict[key] = mirel2d::Value(value); }
  void setFloat(const std::string& key, float value) { _dict[key] = mirel2d::Value(value); }
  void setBool(const std::string& key, bool value) { _dict[key] = mirel2d::Value(value); }
  void setString(const std::string& key, const std::string& value) { _dict[key] = mirel2d::Value(value); }
  // The default when the key has no value.
  int getInt(const std::string& key, int def = 0) const;
  float getFloat(const std::string& key, float def = 0) const;
  bool getBool(const std::string& key, bool def = false) const;
  std::string getString(const std::string& key, const std::string& def = "") const;
  // Adds the values of an attribute file; a malformed file adds nothing
  // (one log line) and gives false.
  bool parse(const std::string& jsonFile);

 private:
  const mirel2d::Value* find(const std::string& key) const;
  std::unordered_map<std::string, mirel2d::Value> _dict;
};

// Where ComAudio sends its calls.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void end() = 0;
  virtual void preloadBackgroundMusic(const char* file) = 0;
  virtual void playBackgroundMusic(const char* file, bool loop) = 0;
  virtual void stopBackgroundMusic(bool releaseData) = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual void rewindBackgroundMusic() = 0;
  virtual bool willPlayBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() = 0;
  virtual float getBackgroundMusicVolume() = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;
  virtual float getEffectsVolume() = 0;
  virtual void setEffectsVolume(float volume) = 0;
  virtual unsigned int playEffect(const char* file, bool loop) = 0;
  virtual void pauseEffect(unsigned int soundId) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeEffect(unsigned int soundId) = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopEffect(unsigned int soundId) = 0;
  virtual void stopAllEffects() = 0;
  virtual void preloadEffect(const char* file) = 0;
  virtual void unloadEffect(const char* file) = 0;
};

class ComAudio : public mirel2d::Component, public mirel2d::PlayableProtocol {
 public:
  static ComAudio* create();
  // Null restores the simple audio engine; the caller keeps ownership.
  static void setBackend(AudioBackend* backend);
  bool init() override;
  void onExit() override;

  void end();
  void preloadBackgroundMusic(const char* file);
  void playBackgroundMusic(const char* file, bool loop);
  void playBackgroundMusic(const char* file);
  void playBackgroundMusic();
  void stopBackgroundMusic(bool releaseData);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void rewindBackgroundMusic();
  bool willPlayBackgroundMusic();
  bool isBackgroundMusicPlaying();
  float getBackgroundMusicVolume();
  void setBackgroundMusicVolume(float volume);
  float getEffectsVolume();
  void setEffectsVolume(float volume);
  unsigned int playEffect(const char* file, bool loop);
  unsigned int playEffect(const char* file);
  unsigned int playEffect();
  void pauseEffect(unsigned int soundId);
  void pauseAllEffects();
  void resumeEffect(unsigned int soundId);
  void resumeAllEffects();
  void stopEffect(unsigned int soundId);
  void stopAllEffects();
  void preloadEffect(const char* file);
  void unloadEffect(const char* file);
  void setFile(const char* file) { _filePath = file ? file : ""; }
  const char* getFile() const { return _filePath.c_str(); }
  void setLoop(bool loop) { _loop = loop; }
  bool isLoop() const { return _loop; }
  // The file as background music, with the loop flag.
  void start() override;
  void stop() override;

 private:
  std::string _filePath;
  bool _loop = false;
};

// Input settings a controller keeps for its owner.
class InputDelegate {
 public:
  virtual ~InputDelegate() = default;
  virtual bool isTouchEnabled() const { return _touchEnabled; }
  virtual void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
  virtual bool isAccelerometerEnabled() const { return _accelerometerEnabled; }
  virtual void setAccelerometerEnabled(bool enabled) { _accelerometerEnabled = enabled; }
  virtual bool isKeypadEnabled() const { return _keypadEnabled; }
  virtual void setKeypadEnabled(bool enabled) { _keypadEnabled = enabled; }
  // 0: all at once, 1: one by one.
  virtual void setTouchMode(int mode) { _touchMode = mode; }
  virtual int getTouchMode() const { return _touchMode; }
  virtual void setTouchPriority(int priority) { _touchPriority = priority; }
  virtual int getTouchPriority() const { return _touchPriority; }

 private:
  bool _touchEnabled = false;
  bool _accelerometerEnabled = false;
  bool _keypadEnabled = false;
  int _touchMode = 0;
  int _touchPriority = 0;
};

class ComController : public mirel2d::Component, public InputDelegate {
 public:
  static ComController* create();
  bool init() override;
};

class ComExtensionData : public mirel2d::Component {
 public:
  static ComExtensionData* create();
  bool init() override;
  void setCustomProperty(const std::string& value) { _customProperty = value; }
  const std::string& getCustomProperty() const { return _customProperty; }
  void setActionTag(int tag) { _actionTag = tag; }
  int getActionTag() const { return _actionTag; }

 private:
  std::string _customProperty;
  int _actionTag = 0;
};

// Holds a node for an owner that draws it (retained).
class ComRender : public mirel2d::Component {
 public:
  static ComRender* create();
  static ComRender* create(mirel2d::Node* node, const char* name);
  ComRender();
  ComRender(mirel2d::Node* node, const char* name);
  ~ComRender() override;
  void setNode(mirel2d::Node* node);
  mirel2d::Node* getNode() const { return _render; }

 private:
  mirel2d::Node* _render = nullptr;
};

}  // namespace mireltessaly
