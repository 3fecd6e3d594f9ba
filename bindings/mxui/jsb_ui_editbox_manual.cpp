// The script delegate of mxui.EditBox: setDelegate and the object that
// forwards the box's four events to the delegate's methods. The delegate
// value is held weakly (the box's "_delegate" property keeps it alive) and
// followed when the collector moves it; a method that throws is reported and
// the next event still arrives.

#include "bindings/mxui/jsb_ui_manual.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/jsb_holders.h"
#include "bindings/runtime/jsb_invokers.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "ui/UIEditBox.h"

#define MX_SOURCE_PATH "manual/jsb_ui_manual"

using mirel2d::ui::EditBox;

namespace {

class JSB_EditBoxDelegate : public mirel2d::Ref, public mirel2d::ui::EditBoxDelegate, public TracedHolder {
 public:
  explicit JSB_EditBoxDelegate(const JS::Value& delegate) { _delegate.set(delegate); }

  void editBoxEditingDidBegin(EditBox* box) override { call(box, "editBoxEditingDidBegin", nullptr); }
  void editBoxEditingDidEnd(EditBox* box) override { call(box, "editBoxEditingDidEnd", nullptr); }
  void editBoxTextChanged(EditBox* box, const std::string& text) override { call(box, "editBoxTextChanged", &text); }
  void editBoxReturn(EditBox* box) override { call(box, "editBoxEditingReturn", nullptr); }

  void trace(JSTracer* trc) override { _delegate.trace(trc, false, "edit box delegate"); }
  void sweep(JSTracer* trc) override { _delegate.sweep(trc); }
  void forgetWorld() override {
    _delegate.set(JS::UndefinedValue());
    _world = 0;
  }

 private:
  // delegate[method](box script object[, text]); skipped when the box has no
  // script object or the delegate is not an object.
  void call(EditBox* box, const char* method, const std::string* text) {
    // The method may give the box another delegate, which lets this one go.
    const mirel2d::RefPtr<JSB_EditBoxDelegate> hold(this);
    ScriptingCore* core = ScriptingCore::peekInstance();
    JSContext* cx = core ? core->scriptContext() : nullptr;
    if (!cx || !live() || !core->mainGlobalObject() || !_delegate.get().isObject()) return;
    JSProxy* proxy = proxy_for_native(box);
    if (!proxy || !proxy->obj) return;
    JS::RootedObject global(cx, core->mainGlobalObject());
    JSAutoRealm ar(cx, global);
    JS::RootedValue delegate(cx, _delegate.get());
    JS::RootedValueArray<2> args(cx);
    args[0].setObject(*proxy->obj);
    if (text) args[1].set(std_string_to_jsval(cx, *text));
    JS::RootedValue rval(cx);
    bool ok = core->callFunctionByName(delegate, method, JS::HandleValueArray::subarray(args, 0, text ? 2 : 1), &rval);
    if (!ok) report_callback_failure(cx);
  }

  HeldValue _delegate;
};

bool set_delegate(JSContext* cx, const JS::CallArgs& args, EditBox* box, const NativeSite&) {
  auto* delegate = new JSB_EditBoxDelegate(args[0]);
  JS::RootedObject self(cx, &args.thisv().toObject());
  JS_SetProperty(cx, self, "_delegate", args[0]);
  box->setUserObject(delegate);
  box->setDelegate(delegate);
  delegate->release();
  args.rval().setUndefined();
  return true;
}

}  // namespace

MX_BIND(js_mirelx_MXEditBox_setDelegate, unnamed(on_this<set_delegate, 1>()))
