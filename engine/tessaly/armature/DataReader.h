#pragma once
// Reads the armature file format (docs/armature-format.md) into records.
// All or nothing: a file with any fault gives no record and one message.

#include <string>

#include "base/Vector.h"
#include "rapidjson/document.h"
#include "tessaly/armature/ArmatureData.h"

namespace mireltessaly {

struct ArmatureFileData {
  float version = 1;
  mirel2d::Vector<ArmatureData*> armatures;
  mirel2d::Vector<AnimationData*> animations;
  mirel2d::Vector<TextureData*> textures;
};

// False with *error set when the document breaks a rule of the format.
bool buildArmatureFile(const rapidjson::Value& doc, ArmatureFileData* out, std::string* error);
// Parses the text first; a syntax error is a fault like any other.
bool readArmatureFile(const std::string& text, ArmatureFileData* out, std::string* error);

}  // namespace mireltessaly
