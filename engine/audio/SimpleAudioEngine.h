#pragma once
// Engine classes that scripts can name; each gains behaviour when its
// feature lands. The class tree is the one scripts see.

namespace MirelAudrel {

class SimpleAudioEngine {
 public:
  SimpleAudioEngine() = default;
  virtual ~SimpleAudioEngine() = default;
};

}  // namespace MirelAudrel
