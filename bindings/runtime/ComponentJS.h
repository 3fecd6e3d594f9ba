#pragma once
// A component whose behaviour is a script class: the script file's completion
// value is a constructor; the component makes one object of it (with `new`),
// pairs itself with that object and forwards update, onEnter and onExit to
// the object's methods of the same names. A file that does not run, or that
// gives no constructor, leaves the component inert.

#include <memory>
#include <string>

#include "2d/Component.h"
#include "js/TypeDecls.h"

namespace mirel2d {

class ComponentJS : public Component {
 public:
  static ComponentJS* create(const std::string& scriptFile);
  explicit ComponentJS(const std::string& scriptFile);
  ~ComponentJS() override;

  // The script object, or null when the script did not load.
  JSObject* getScriptObject() const;
  bool isLoaded() const { return _loaded; }

  void update(float delta) override;
  void onEnter() override;
  void onExit() override;

 private:
  class Holder;
  void callScript(const char* name, const JS::Value& arg);

  std::string _scriptFile;
  std::unique_ptr<Holder> _holder;
  bool _loaded = false;
};

}  // namespace mirel2d
