#pragma once
// A tree of namespaces read from the engine's properties text format:
//
//   material box : base        // namespace "material", id "box", inherits "base"
//   {
//       $tint = 1, 0, 0, 1      // a variable, used below as ${tint}
//       u_color = ${tint}
//       technique { pass { ... } }
//   }
//
// A namespace with a parent id starts as a copy of that namespace (found
// anywhere in the file) and overrides what it names itself. Child namespaces
// belong to their root: deleting the root deletes the whole tree.

#include <string>
#include <vector>

namespace mirel2d {

struct Vec2;
struct Vec3;
struct Vec4;
struct Mat4;
struct Quaternion;

class Properties {
 public:
  enum Type { NONE, STRING, NUMBER, VECTOR2, VECTOR3, VECTOR4, MATRIX };

  // Reads "file[#ns/ns...]": the whole file, or the namespace the fragment
  // names (each step a child's id, else its namespace name). Null when the file does
  // not read or parse, or the fragment names nothing. The caller owns it.
  static Properties* createNonRefCounted(const std::string& url);
  // The same from text (paths are then relative to `directory`).
  static Properties* createFromText(const std::string& text, const std::string& directory = "");

  Properties(const Properties&) = delete;
  Properties& operator=(const Properties&) = delete;
  ~Properties();

  // Iteration over this namespace's properties and child namespaces.
  const char* getNextProperty();
  Properties* getNextNamespace();
  void rewind();

  // The child with that id (or namespace name when searchNames), looked for
  // depth-first through the whole subtree when recurse.
  Properties* getNamespace(const char* id, bool searchNames = false, bool recurse = true) const;
  const char* getNamespace() const { return _namespace.c_str(); }
  const char* getId() const { return _id.c_str(); }
  Properties* getParent() const { return _parent; }
  Properties* getRoot();

  bool exists(const char* name) const;
  // A null name means the property the iteration stands on.
  Type getType(const char* name = nullptr) const;
  // Values with ${variables} replaced; defaultValue when there is no such property.
  const char* getString(const char* name = nullptr, const char* defaultValue = nullptr) const;
  bool setString(const char* name, const char* value);
  bool getBool(const char* name = nullptr, bool defaultValue = false) const;
  int getInt(const char* name = nullptr) const;
  long getLong(const char* name = nullptr) const;
  float getFloat(const char* name = nullptr) const;
  bool getMat4(const char* name, Mat4* out) const;
  bool getVec2(const char* name, Vec2* out) const;
  bool getVec3(const char* name, Vec3* out) const;
  bool getVec4(const char* name, Vec4* out) const;
  bool getQuaternionFromAxisAngle(const char* name, Quaternion* out) const;
  bool getColor(const char* name, Vec3* out) const;
  bool getColor(const char* name, Vec4* out) const;
  // The value as a path: kept when it names a file as written, else
  // resolved against the directory of the file the tree came from.
  bool getPath(const char* name, std::string* path) const;

  // Variables are looked up in this namespace, then its ancestors.
  const char* getVariable(const char* name, const char* defaultValue = nullptr) const;
  void setVariable(const char* name, const char* value);

  // "x, y[, z[, w]]", "x, y, z, angleDegrees", "#rrggbb" / "#rrggbbaa".
  static bool parseVec2(const char* str, Vec2* out);
  static bool parseVec3(const char* str, Vec3* out);
  static bool parseVec4(const char* str, Vec4* out);
  static bool parseAxisAngle(const char* str, Quaternion* out);
  static bool parseColor(const char* str, Vec3* out);
  static bool parseColor(const char* str, Vec4* out);

 private:
  struct Property {
    std::string name;
    std::string value;
    mutable std::string resolved;  // what getString last handed out for it
  };

  Properties() = default;
  Properties* clone(Properties* parent) const;
  void mergeFrom(const Properties& base);
  const Property* find(const char* name) const;
  Property* find(const char* name);
  std::string resolve(const std::string& value) const;
  friend class PropertiesReader;

  std::string _namespace;
  std::string _id;
  std::string _parentId;
  std::string _directory;
  std::vector<Property> _properties;
  std::vector<Property> _variables;
  std::vector<Properties*> _namespaces;  // owned
  Properties* _parent = nullptr;
  size_t _nextProperty = 0;
  size_t _nextNamespace = 0;
};

}  // namespace mirel2d
