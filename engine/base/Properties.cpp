/*
 * Parses a text format of nested namespaces into a tree and reads typed values out of it. The text
 * loses its comments, becomes nodes line by line, and then has inheritance merged in, so lookups
 * see a finished tree. A node owns its children through raw pointers, so deleting the root frees
 * the rest. Values stay text: the typed getters fetch them through getString, which fills in
 * variables, and then convert. A null name given to getString means the property getNextProperty
 * last returned, so iterating and reading share one cursor.
 */
#include "base/Properties.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "base/ClampTo.h"
#include "base/Log.h"
#include "math/Mat4.h"
#include "math/Quaternion.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"
#include "platform/FileUtils.h"

namespace mirel2d {

namespace {

// Blank text gives an empty string, as the two ends meet. The casts are needed because isspace is
// undefined for negative values, which non-ASCII bytes give where char is signed.
std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Text without comments; line breaks kept so that lines stay lines.
std::string stripComments(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The scan takes no notice of values, so a value holding two slashes in a row ends there.
    if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      if (i < text.size()) out += '\n';
    } else if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      // Both opening characters are skipped first, so that their star cannot also begin the
      // closing pair.
      i += 2;
      while (i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/')) {
        if (text[i] == '\n') out += '\n';
        ++i;
      }
      // Leaves i on the closing slash, which the for loop then steps past. A comment that is never
      // closed drops the rest of the text.
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Exactly `count` comma-separated numbers and nothing else.
bool parseFloats(const char* str, float* out, int count) {
  if (!str) return false;
  const char* p = str;
  for (int i = 0; i < count; ++i) {
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    // strtod leaves end at p when it finds no number, so the empty item in 1,,2 fails here.
    // Earlier numbers may already be in out by then, which is why the callers parse into local
    // variables.
    if (end == p || !float_from(v, &out[i])) return false;
    p = end;
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    // A comma is required between numbers and refused after the last one: for a count of 2, "1, 2"
    // passes, while "1, 2," fails at the final check.
    if (i + 1 < count) {
      if (*p != ',') return false;
      ++p;
    }
  }
  return *p == '\0';
}

// parseFloats accepts only an exact count, so each one is tried in turn: 1,2,3 fails for 1 and 2
// and gives 3, while five numbers match no count and give 0.
int countFloats(const char* str) {
  for (int n : {1, 2, 3, 4, 16}) {
    float v[16];
    if (parseFloats(str, v, n)) return n;
  }
  return 0;
}

bool parseHexColor(const char* str, float* out, int channels) {
  // The length must fit exactly: 7 characters for three channels, 9 for four.
  if (!str || str[0] != '#' || std::strlen(str) != static_cast<size_t>(1 + 2 * channels)) return false;
  for (int c = 0; c < channels; ++c) {
    int v = 0;
    for (int k = 0; k < 2; ++k) {
      char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(str[1 + 2 * c + k])));
      int d = (ch >= '0' && ch <= '9') ? ch - '0' : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10 : -1;
      if (d < 0) return false;
      v = v * 16 + d;
    }
    // Two digits give 0 to 255, scaled to 0 to 1: the middle pair of #ff8000 is 8 * 16 + 0 = 128,
    // so about 0.502.
    out[c] = static_cast<float>(v) / 255.0f;
  }
  return true;
}

}  // namespace

// Reads the text line by line: "name [id] [: parent]" followed by "{" opens a
// namespace, "}" closes one, "name = value" is a property ("$name" a variable).
class PropertiesReader {
 public:
  // The caller must delete the returned tree. An error is logged and gives null, and the nodes
  // built so far are freed with the root.
  static Properties* read(const std::string& text, const std::string& directory) {
    Properties* root = new Properties();
    root->_directory = directory;
    // The namespaces still open, innermost last. The root at the bottom is not popped, so back()
    // is valid throughout.
    std::vector<Properties*> open{root};
    std::string pending;  // a namespace header waiting for its "{"
    bool ok = true;
    std::string clean = stripComments(text);
    size_t pos = 0;
    int lineNo = 0;
    while (ok && pos <= clean.size()) {
      size_t eol = clean.find('\n', pos);
      if (eol == std::string::npos) eol = clean.size();
      std::string line = trim(clean.substr(pos, eol - pos));
      pos = eol + 1;
      ++lineNo;
      // One line can hold several pieces; each pass takes one and leaves the rest. foo { a = 1 }
      // opens foo, then sets a, then closes foo.
      while (ok && !line.empty()) {
        size_t eq = line.find('=');
        size_t brace = line.find_first_of("{}");
        // An = makes a property only when it stands before any brace; otherwise the header in foo
        // { a = 1 } would become part of a name. While a header waits for its brace, no property
        // is accepted.
        if (eq != std::string::npos && (brace == std::string::npos || eq < brace) && pending.empty()) {
          // A value runs to the end of the line, or to a "}" closing its namespace there.
          size_t close = eq;
          // In "a = ${x} }" the search meets the $ at index 4, jumps to the brace at 7 that ends
          // the variable, and stops at 9. The value is then ${x}, and the last brace is left for
          // the next pass. A ${ that is not closed makes the value run to the end of the line.
          while ((close = line.find_first_of("$}", close + 1)) != std::string::npos && line[close] == '$') {
            if (close + 1 < line.size() && line[close + 1] == '{') close = line.find('}', close);  // a ${variable}
            if (close == std::string::npos) break;
          }
          std::string name = trim(line.substr(0, eq));
          std::string value =
              trim(line.substr(eq + 1, close == std::string::npos ? std::string::npos : close - eq - 1));
          if (name.empty()) {
            ok = false;
            break;
          }
          Properties* ns = open.back();
          if (name[0] == '$') {
            ns->setVariable(name.c_str() + 1, value.c_str());
          } else {
            ns->_properties.push_back({name, value, {}});
          }
          line = close == std::string::npos ? std::string() : line.substr(close);
        } else if (brace != std::string::npos) {
          std::string head = trim(line.substr(0, brace));
          // A header may be split by a line break before its last part: "material" and then "red
          // {" join to "material red".
          if (!head.empty()) pending += (pending.empty() ? "" : " ") + head;
          if (line[brace] == '{') {
            if (pending.empty()) {
              ok = false;
              break;
            }
            Properties* ns = openNamespace(pending, open.back());
            if (!ns) {
              ok = false;
              break;
            }
            open.push_back(ns);
            pending.clear();
          } else {
            // A closing brace needs an open namespace besides the root, and no header still
            // waiting.
            if (!pending.empty() || open.size() < 2) {
              ok = false;
              break;
            }
            open.pop_back();
          }
          line = trim(line.substr(brace + 1));
        } else {
          if (!pending.empty()) {
            ok = false;  // two headers without a "{"
            break;
          }
          pending = line;
          line.clear();
        }
      }
    }
    // At the end of the text only the root may be open; an unclosed namespace or a header without
    // its brace is an error.
    if (ok && (open.size() != 1 || !pending.empty())) ok = false;
    if (!ok) {
      log("Properties: parse error near line %d", lineNo);
      delete root;
      return nullptr;
    }
    // Done after the whole text is read, so a namespace may name a base that appears later.
    if (!resolveInheritance(root, root)) {
      delete root;
      return nullptr;
    }
    return root;
  }

 private:
  // Splits "material red : base" into the name material, the id red and the base id base. Both ids
  // must be single words. A colon with nothing after it, or a header without a name, gives null.
  static Properties* openNamespace(const std::string& header, Properties* parent) {
    std::string head = header;
    std::string parentId;
    size_t colon = head.find(':');
    if (colon != std::string::npos) {
      parentId = trim(head.substr(colon + 1));
      head = trim(head.substr(0, colon));
      if (parentId.empty() || parentId.find_first_of(" \t") != std::string::npos) return nullptr;
    }
    std::string name, id;
    size_t space = head.find_first_of(" \t");
    if (space == std::string::npos) {
      name = head;
    } else {
      name = head.substr(0, space);
      id = trim(head.substr(space + 1));
      if (id.find_first_of(" \t") != std::string::npos) return nullptr;
    }
    if (name.empty()) return nullptr;
    Properties* ns = new Properties();
    ns->_namespace = name;
    ns->_id = id;
    ns->_parentId = parentId;
    ns->_directory = parent->_directory;
    ns->_parent = parent;
    // From here the parent owns the node, so deleting the root after a later error frees it too.
    parent->_namespaces.push_back(ns);
    return ns;
  }

  // Searches depth first and gives the first match. Leaving out one node lets a namespace inherit
  // from another that has the same id, instead of finding itself.
  static Properties* findById(Properties* tree, const std::string& id, const Properties* except) {
    for (Properties* ns : tree->_namespaces) {
      if (ns != except && ns->_id == id) return ns;
      if (Properties* found = findById(ns, id, except)) return found;
    }
    return nullptr;
  }

  // Merges each namespace's base into it, bases first; a cycle is an error.
  static bool resolveInheritance(Properties* root, Properties* tree) {
    std::vector<Properties*> visiting;
    // A base is completed before it is merged: with a : b and b : c, c goes into b first, and then
    // b into a, so a receives what c has.
    std::function<bool(Properties*)> resolve = [&](Properties* ns) -> bool {
      if (!ns->_parentId.empty()) {
        // The list holds the chain of namespaces waiting for their bases. Meeting one again, as
        // with a : b and b : a, would otherwise recurse without end.
        for (Properties* v : visiting) {
          if (v == ns) {
            log("Properties: inheritance cycle through '%s'", ns->_id.c_str());
            return false;
          }
        }
        Properties* base = findById(root, ns->_parentId, ns);
        if (!base) {
          log("Properties: '%s' inherits unknown '%s'", ns->_id.c_str(), ns->_parentId.c_str());
          return false;
        }
        visiting.push_back(ns);
        if (!resolve(base)) return false;
        visiting.pop_back();
        ns->mergeFrom(*base);
        // The cleared base id marks the namespace as done, so reaching it again, as a base or in
        // the walk over the tree, does not merge a second time.
        ns->_parentId.clear();
      }
      for (size_t i = 0; i < ns->_namespaces.size(); ++i) {
        if (!resolve(ns->_namespaces[i])) return false;
      }
      return true;
    };
    return resolve(tree);
  }
};

Properties* Properties::createFromText(const std::string& text, const std::string& directory) {
  return PropertiesReader::read(text, directory);
}

// Loads a file, or just the namespace that a path after # names, as in file#a/b. The caller owns
// the result and must delete it. An unreadable file, a parse error or a path that leads nowhere
// gives null.
Properties* Properties::createNonRefCounted(const std::string& url) {
  if (url.empty()) return nullptr;
  std::string file = url;
  std::string fragment;
  size_t hash = url.find('#');
  if (hash != std::string::npos) {
    file = url.substr(0, hash);
    fragment = url.substr(hash + 1);
  }
  FileUtils* fu = FileUtils::getInstance();
  if (!fu->isFileExist(file)) {
    log("Properties: cannot read '%s'", file.c_str());
    return nullptr;
  }
  std::string full = fu->fullPathForFilename(file);
  size_t slash = full.find_last_of('/');
  // Keeps the final slash, since getPath appends a file name to it directly.
  std::string dir = slash == std::string::npos ? "" : full.substr(0, slash + 1);
  Properties* root = PropertiesReader::read(fu->getStringFromFile(file), dir);
  if (!root || fragment.empty()) return root;
  // Walk the fragment, then detach the namespace it names from the tree.
  Properties* at = root;
  size_t start = 0;
  while (at && start <= fragment.size()) {
    size_t end = fragment.find('/', start);
    if (end == std::string::npos) end = fragment.size();
    std::string step = fragment.substr(start, end - start);
    if (!step.empty()) {
      // Each step looks at direct children only, and an id is preferred over a name. Empty steps
      // are skipped, so a path of slashes alone stays at the root.
      Properties* byId = at->getNamespace(step.c_str(), false, false);
      at = byId ? byId : at->getNamespace(step.c_str(), true, false);
    }
    start = end + 1;
  }
  if (!at || at == root) {
    if (!at) log("Properties: '%s' names no namespace", url.c_str());
    if (!at) delete root;
    return at;
  }
  // The namespace leaves its parent's list first, since deleting the root below would otherwise
  // delete it as well.
  auto& siblings = at->_parent->_namespaces;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i] == at) {
      siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  // Variables of the ancestors stay visible to the detached namespace.
  std::vector<Property> inherited;
  // Goes outward from the parent, so the nearest definition wins, as it does in getVariable: with
  // c = 2 in the parent and c = 1 at the root, 2 is copied.
  for (Properties* p = at->_parent; p; p = p->_parent) {
    for (const Property& v : p->_variables) {
      bool shadowed = false;
      for (const Property& w : at->_variables) shadowed = shadowed || w.name == v.name;
      for (const Property& w : inherited) shadowed = shadowed || w.name == v.name;
      if (!shadowed) inherited.push_back(v);
    }
  }
  at->_variables.insert(at->_variables.end(), inherited.begin(), inherited.end());
  // Cut before the ancestors are deleted, or later variable lookups would follow a dangling
  // pointer.
  at->_parent = nullptr;
  delete root;
  return at;
}

// Frees the whole subtree. It does not remove itself from its parent's list, so a child must be
// taken out of there before it is deleted alone.
Properties::~Properties() {
  for (Properties* ns : _namespaces) delete ns;
}

// Copies the whole subtree. The copy points to the given parent but is not put in its list; the
// caller does that to give it an owner. The base id is not copied, and neither are the positions
// of the getNext calls.
Properties* Properties::clone(Properties* parent) const {
  Properties* copy = new Properties();
  copy->_namespace = _namespace;
  copy->_id = _id;
  copy->_directory = _directory;
  copy->_properties = _properties;
  copy->_variables = _variables;
  copy->_parent = parent;
  for (Properties* ns : _namespaces) copy->_namespaces.push_back(ns->clone(copy));
  return copy;
}

// Properties of the base come first and keep their order, with values from here put over them:
// base a = 1, b = 2 and own b = 3, c = 4 give a = 1, b = 3, c = 4.
void Properties::mergeFrom(const Properties& base) {
  std::vector<Property> merged = base._properties;
  for (const Property& own : _properties) {
    bool replaced = false;
    for (Property& p : merged) {
      if (p.name == own.name) {
        p.value = own.value;
        replaced = true;
      }
    }
    if (!replaced) merged.push_back(own);
  }
  _properties = std::move(merged);
  // A variable set here keeps its value; the base only supplies those that are absent.
  for (const Property& v : base._variables) {
    bool own = false;
    for (const Property& mine : _variables) own = own || mine.name == v.name;
    if (!own) _variables.push_back(v);
  }
  // Child namespaces of the base come first; one of the same name and id here
  // takes what the base's has and overrides it.
  std::vector<Properties*> children;
  for (Properties* b : base._namespaces) {
    Properties* own = nullptr;
    for (Properties* ns : _namespaces) {
      if (ns->_namespace == b->_namespace && ns->_id == b->_id) own = ns;
    }
    if (own) {
      // The existing node is reused, so pointers to it stay valid, and the same override rules
      // apply one level down.
      own->mergeFrom(*b);
      children.push_back(own);
    } else {
      children.push_back(b->clone(this));
    }
  }
  // Own namespaces without a counterpart follow. Leaving them out would leak them, as the list is
  // replaced below.
  for (Properties* ns : _namespaces) {
    bool taken = false;
    for (Properties* c : children) taken = taken || c == ns;
    if (!taken) children.push_back(ns);
  }
  _namespaces = std::move(children);
}

Properties* Properties::getRoot() {
  Properties* p = this;
  while (p->_parent) p = p->_parent;
  return p;
}

// Moves the cursor that find uses for a null name. At the end it returns null but leaves the
// cursor, so a null name still means the last property.
const char* Properties::getNextProperty() {
  if (_nextProperty >= _properties.size()) return nullptr;
  return _properties[_nextProperty++].name.c_str();
}

Properties* Properties::getNextNamespace() {
  if (_nextNamespace >= _namespaces.size()) return nullptr;
  return _namespaces[_nextNamespace++];
}

// After this a null name finds nothing until getNextProperty is called again.
void Properties::rewind() {
  _nextProperty = 0;
  _nextNamespace = 0;
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child comes before a direct match further on. The result stays owned by the tree.
Properties* Properties::getNamespace(const char* id, bool searchNames, bool recurse) const {
  if (!id) return nullptr;
  for (Properties* ns : _namespaces) {
    if ((searchNames ? ns->_namespace : ns->_id) == id) return ns;
    if (recurse) {
      if (Properties* found = ns->getNamespace(id, searchNames, true)) return found;
    }
  }
  return nullptr;
}

const Properties::Property* Properties::find(const char* name) const {
  if (!name)
    return _nextProperty > 0 && _nextProperty <= _properties.size() ? &_properties[_nextProperty - 1] : nullptr;
  // When a name occurs twice, the first one is read.
  for (const Property& p : _properties) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

Properties::Property* Properties::find(const char* name) {
  return const_cast<Property*>(static_cast<const Properties*>(this)->find(name));
}

// With n set to sky, img/${n}.png becomes img/sky.png. An unknown variable leaves nothing in its
// place, and a ${ without a closing brace is kept as written.
std::string Properties::resolve(const std::string& value) const {
  std::string out;
  size_t pos = 0;
  while (pos < value.size()) {
    size_t start = value.find("${", pos);
    size_t end = start == std::string::npos ? std::string::npos : value.find('}', start);
    if (end == std::string::npos) {
      out += value.substr(pos);
      break;
    }
    out += value.substr(pos, start - pos);
    std::string var = value.substr(start + 2, end - start - 2);
    const char* v = getVariable(var.c_str());
    // A variable's value is taken as written: no further expansion, so that
    // variables naming each other cannot loop.
    out += v ? v : "";
    pos = end + 1;
  }
  return out;
}

// Null is refused first, because find would take it as the current property.
bool Properties::exists(const char* name) const { return name && find(name) != nullptr; }

// Goes by the form of the expanded value: 1,2,3 is a VECTOR3, while five numbers or #ff0000 are a
// STRING. A missing property is NONE.
Properties::Type Properties::getType(const char* name) const {
  const char* value = getString(name);
  if (!value) return NONE;
  switch (countFloats(value)) {
    case 1:
      return NUMBER;
    case 2:
      return VECTOR2;
    case 3:
      return VECTOR3;
    case 4:
      return VECTOR4;
    case 16:
      return MATRIX;
    default:
      return STRING;
  }
}

const char* Properties::getString(const char* name, const char* defaultValue) const {
  const Property* p = find(name);
  if (!p) return defaultValue;
  // The expanded text is kept in the property so that the pointer outlives this call. It holds
  // until the property is read again or the list of properties changes. Expanding on each read
  // lets later variable changes show.
  p->resolved = p->value.find("${") == std::string::npos ? p->value : resolve(p->value);
  return p->resolved.c_str();
}

// Changes the named property, or the current one for a null name, and appends a name it does not
// find. Null without a current property gives false.
bool Properties::setString(const char* name, const char* value) {
  if (!value) value = "";
  if (Property* p = find(name)) {
    p->value = value;
    return true;
  }
  if (!name) return false;
  _properties.push_back({name, value, {}});
  return true;
}

// Only these exact spellings count; TRUE or yes gives the default, just as a missing property
// does.
bool Properties::getBool(const char* name, bool defaultValue) const {
  const char* v = getString(name);
  if (!v) return defaultValue;
  if (std::strcmp(v, "true") == 0 || std::strcmp(v, "1") == 0) return true;
  if (std::strcmp(v, "false") == 0 || std::strcmp(v, "0") == 0) return false;
  return defaultValue;
}

// Clamps where long is wider than int, instead of cutting off bits: 3000000000 gives 2147483647.
int Properties::getInt(const char* name) const {
  long v = getLong(name);
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int>(v);
}

// A missing property gives 0 silently, while text such as 12px or 1.5 gives 0 with a log line. The
// result alone does not tell these from a real 0.
long Properties::getLong(const char* name) const {
  const char* v = getString(name);
  if (!v) return 0;
  char* end = nullptr;
  long n = std::strtol(v, &end, 10);
  if (end == v || *end != '\0') {
    log("Properties: '%s' is not an integer: %s", name ? name : "", v);
    return 0;
  }
  return n;
}

// Missing and malformed values both give 0 without a log line; parseFloats accepts the null that
// getString returns for a missing one.
float Properties::getFloat(const char* name) const {
  float v = 0;
  if (!parseFloats(getString(name), &v, 1)) return 0;
  return v;
}

bool Properties::getMat4(const char* name, Mat4* out) const {
  float m[16];
  if (!out || !parseFloats(getString(name), m, 16)) return false;
  // The sixteen numbers are stored in the order they are written, with no transposing.
  std::memcpy(out->m, m, sizeof m);
  return true;
}

// A missing or malformed value gives false and leaves out as it was, so a caller can put a default
// there first. The getters below follow the same rule.
bool Properties::getVec2(const char* name, Vec2* out) const { return parseVec2(getString(name), out); }
bool Properties::getVec3(const char* name, Vec3* out) const { return parseVec3(getString(name), out); }
bool Properties::getVec4(const char* name, Vec4* out) const { return parseVec4(getString(name), out); }
bool Properties::getQuaternionFromAxisAngle(const char* name, Quaternion* out) const {
  return parseAxisAngle(getString(name), out);
}
bool Properties::getColor(const char* name, Vec3* out) const { return parseColor(getString(name), out); }
bool Properties::getColor(const char* name, Vec4* out) const { return parseColor(getString(name), out); }

// Tries the value as written and then below the directory the properties came from: textures/ and
// a.png give textures/a.png. The path is set only when that file exists.
bool Properties::getPath(const char* name, std::string* path) const {
  const char* v = getString(name);
  if (!v || !path) return false;
  FileUtils* fu = FileUtils::getInstance();
  if (fu->isFileExist(v)) {
    *path = v;
    return true;
  }
  std::string relative = _directory + v;
  if (!_directory.empty() && fu->isFileExist(relative)) {
    *path = relative;
    return true;
  }
  return false;
}

// Looks here and then outward through the parents, so an inner variable hides an outer one of the
// same name. The pointer leads into the stored variable and may not survive a later setVariable.
const char* Properties::getVariable(const char* name, const char* defaultValue) const {
  if (!name) return defaultValue;
  for (const Properties* p = this; p; p = p->_parent) {
    for (const Property& v : p->_variables) {
      if (v.name == name) return v.value.c_str();
    }
  }
  return defaultValue;
}

// Writes at this level only: an ancestor's variable of the same name is hidden from here down, not
// changed.
void Properties::setVariable(const char* name, const char* value) {
  if (!name) return;
  if (!value) value = "";
  for (Property& v : _variables) {
    if (v.name == name) {
      v.value = value;
      return;
    }
  }
  _variables.push_back({name, value, {}});
}

bool Properties::parseVec2(const char* str, Vec2* out) {
  float v[2];
  if (!out || !parseFloats(str, v, 2)) return false;
  *out = Vec2(v[0], v[1]);
  return true;
}

bool Properties::parseVec3(const char* str, Vec3* out) {
  float v[3];
  if (!out || !parseFloats(str, v, 3)) return false;
  *out = Vec3(v[0], v[1], v[2]);
  return true;
}

bool Properties::parseVec4(const char* str, Vec4* out) {
  float v[4];
  if (!out || !parseFloats(str, v, 4)) return false;
  *out = Vec4(v[0], v[1], v[2], v[3]);
  return true;
}

// Reads an axis and an angle in degrees: 0,1,0,90 turns by about 1.571 radians around y. An axis
// of length zero is refused, since it gives no direction to turn around.
bool Properties::parseAxisAngle(const char* str, Quaternion* out) {
  float v[4];
  if (!out || !parseFloats(str, v, 4)) return false;
  Vec3 axis(v[0], v[1], v[2]);
  if (axis.lengthSquared() == 0) return false;
  *out = Quaternion(axis, v[3] * static_cast<float>(M_PI) / 180.0f);
  return true;
}

// Takes exactly six hex digits, so a colour with a fourth channel fails here.
bool Properties::parseColor(const char* str, Vec3* out) {
  float v[3];
  if (!out || !parseHexColor(str, v, 3)) return false;
  *out = Vec3(v[0], v[1], v[2]);
  return true;
}

// Takes exactly eight hex digits; #ff0000 fails here, as no value is assumed for the fourth
// channel.
bool Properties::parseColor(const char* str, Vec4* out) {
  float v[4];
  if (!out || !parseHexColor(str, v, 4)) return false;
  *out = Vec4(v[0], v[1], v[2], v[3]);
  return true;
}

}  // namespace mirel2d
