// Natives of mx.ScrollView, mx.TableView and mx.TableViewCell, their class
// registration, and the script delegates and data sources of the views.

#include <string>

#include "base/Log.h"
#include "bindings/mx/extension/jsb_mirelx_assets_manager.h"
#include "bindings/mx/jsb_mirelx_auto.h"
#include "bindings/runtime/ScriptingCore.h"
#include "bindings/runtime/js_manual_conversions_values.h"
#include "bindings/runtime/jsb_class_registration.h"
#include "bindings/runtime/jsb_errors.h"
#include "bindings/runtime/jsb_holders.h"
#include "bindings/runtime/jsb_invokers.h"
#include "bindings/runtime/jsb_table_rows.h"
#include "extension/TableView.h"
#include "js/PropertySpec.h"

#define MX_SOURCE_PATH "auto/jsb_mirelx_extension_auto"
#undef MX_BIND_PREFIX
#undef MX_BIND_NAMESPACE
#define MX_BIND_PREFIX js_mirelx_extension_
#define MX_BIND_NAMESPACE mirel2d::extension

using mirel2d::Node;
using mirel2d::Size;
using mirel2d::extension::ScrollView;
using mirel2d::extension::ScrollViewDelegate;
using mirel2d::extension::TableView;
using mirel2d::extension::TableViewCell;
using mirel2d::extension::TableViewDataSource;
using mirel2d::extension::TableViewDelegate;

// clang-format off
#define SCROLL_VIEW_METHODS(M, B, R) \
  B(ScrollView, ctor, ctor<ScrollView>("mirel2d::extension::ScrollView")) \
  M(ScrollView, getContainer) \
  M(ScrollView, getContentOffset) \
  M(ScrollView, getDirection) \
  M(ScrollView, getViewSize) \
  M(ScrollView, getZoomScale) \
  M(ScrollView, hasVisibleParents) \
  B(ScrollView, initWithViewSize, method<MX_MEMBER(ScrollView, initWithViewSize, bool(const Size&, Node*))>()) \
  M(ScrollView, isBounceable) \
  M(ScrollView, isClippingToBounds) \
  M(ScrollView, isDragging) \
  M(ScrollView, isTouchEnabled) \
  M(ScrollView, isTouchMoved) \
  M(ScrollView, isNodeVisible) \
  M(ScrollView, maxContainerOffset) \
  M(ScrollView, minContainerOffset) \
  M(ScrollView, pause) \
  M(ScrollView, resume) \
  M(ScrollView, setBounceable) \
  M(ScrollView, setClippingToBounds) \
  M(ScrollView, setTouchEnabled) \
  M(ScrollView, setContainer) \
  B(ScrollView, setContentOffset, counted<1>(method_defaults<&ScrollView::setContentOffset, 1>(false))) \
  M(ScrollView, setContentOffsetInDuration) \
  M(ScrollView, setDirection) \
  M(ScrollView, setMaxScale) \
  M(ScrollView, setMinScale) \
  M(ScrollView, setViewSize) \
  B(ScrollView, setZoomScale, counted<1>(method_overloads<MX_MEMBER(ScrollView, setZoomScale, void(float)), MX_MEMBER(ScrollView, setZoomScale, void(float, bool))>())) \
  M(ScrollView, setZoomScaleInDuration) \
  M(ScrollView, stopAnimatedContentOffset) \
  M(ScrollView, updateInset) \
  M(ScrollView, updateTweenAction) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("setDelegate", js_scroll_view_set_delegate, 1))
// clang-format on
// The second argument is optional: false when absent.
MX_BIND(js_mirelx_extension_ScrollView_create,
        static_overloads<MX_STATIC_MEMBER(ScrollView, create, ScrollView*()),
                         MX_STATIC_MEMBER(ScrollView, create, ScrollView*(const Size&, Node*))>())
MX_BIND(js_mirelx_extension_ScrollView_constructor, default_constructor<ScrollView>("mirel2d::extension::ScrollView"))

// clang-format off
#define TABLE_VIEW_METHODS(M, B, R) \
  B(TableView, ctor, ctor<TableView>("mirel2d::extension::TableView")) \
  M(TableView, _updateContentSize) \
  M(TableView, cellAtIndex) \
  M(TableView, dequeueCell) \
  M(TableView, getVerticalFillOrder) \
  M(TableView, setVerticalFillOrder) \
  B(TableView, initWithViewSize, method<MX_MEMBER(TableView, initWithViewSize, bool(const Size&, Node*))>()) \
  M(TableView, insertCellAtIndex) \
  M(TableView, removeCellAtIndex) \
  M(TableView, updateCellAtIndex) \
  M(TableView, reloadData) \
  M(TableView, scrollViewDidScroll) \
  M(TableView, scrollViewDidZoom) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS("_init", js_table_view_init, 1)) \
  R(MX_FN_AS("setDataSource", js_table_view_set_data_source, 1)) \
  R(MX_FN_AS("setDelegate", js_table_view_set_delegate, 1))
// clang-format on
MX_BIND(js_mirelx_extension_TableView_constructor, default_constructor<TableView>("mirel2d::extension::TableView"))

// clang-format off
#define CELL_METHODS(M, B, R) \
  B(TableViewCell, ctor, ctor<TableViewCell>("mirel2d::extension::TableViewCell")) \
  M(TableViewCell, getIdx) \
  M(TableViewCell, setIdx) \
  M(TableViewCell, reset)
// clang-format on
// clang-format off
#define CELL_STATICS(S, F, B, R) \
  F(TableViewCell, create)
// clang-format on
MX_BIND(js_mirelx_extension_TableViewCell_constructor,
        default_constructor<TableViewCell>("mirel2d::extension::TableViewCell"))

// ---------------------------------------------------------------------------
// Script delegates and data sources. Each stands for one script object,
// watched weakly: the view's script object keeps it (a native reference and
// its "_delegate" / "_dataSource" property), and once it is gone the calls
// do nothing. A view keeps its parts in one record, its user object.

namespace {

// The script objects of engine objects, for the arguments of a call.
bool script_object_of(void* native, JS::MutableHandleValue out) {
  JSProxy* proxy = native ? proxy_for_native(native) : nullptr;
  if (!proxy) return false;
  out.setObject(*proxy->obj.get());
  return true;
}

class ScriptPart : public JSCallbackWrapper {
 public:
  ScriptPart(JS::HandleValue owner, JS::HandleValue object) : JSCallbackWrapper(owner) { setCallbackThis(object); }

 protected:
  // Calls the method of that name when the object has one; false when it has
  // none, is gone, or the call failed (reported).
  bool call(const char* name, const JS::HandleValueArray& args, JS::MutableHandleValue rval) {
    ScriptingCore* core = ScriptingCore::peekInstance();
    JSContext* cx = core ? core->scriptContext() : nullptr;
    if (!cx || !live()) return false;
    JS::RootedValue self(cx, callbackThis());
    if (!self.isObject()) return false;
    return core->callFunctionByName(self, name, args, rval);
  }
  JSContext* context() const {
    ScriptingCore* core = ScriptingCore::peekInstance();
    return core ? core->scriptContext() : nullptr;
  }
  void tell(const char* name, void* a, void* b = nullptr) {
    // The script may replace this part from its own method: it stays alive for the call.
    const mirel2d::RefPtr<ScriptPart> hold(this);
    JSContext* cx = context();
    if (!cx || !live()) return;
    JS::RootedValueArray<2> argv(cx);
    if (!script_object_of(a, argv[0]) || (b && !script_object_of(b, argv[1]))) return;
    JS::RootedValue rval(cx);
    call(name, JS::HandleValueArray::subarray(argv, 0, b ? 2 : 1), &rval);
  }
};

class ScriptScrollDelegate : public ScriptPart, public ScrollViewDelegate {
 public:
  using ScriptPart::ScriptPart;
  void scrollViewDidScroll(ScrollView* view) override { tell("scrollViewDidScroll", view); }
  void scrollViewDidZoom(ScrollView* view) override { tell("scrollViewDidZoom", view); }
};

class ScriptTableDelegate : public ScriptPart, public TableViewDelegate {
 public:
  using ScriptPart::ScriptPart;
  void scrollViewDidScroll(ScrollView* view) override { tell("scrollViewDidScroll", view); }
  void scrollViewDidZoom(ScrollView* view) override { tell("scrollViewDidZoom", view); }
  void tableCellTouched(TableView* t, TableViewCell* c) override { tell("tableCellTouched", t, c); }
  void tableCellHighlight(TableView* t, TableViewCell* c) override { tell("tableCellHighlight", t, c); }
  void tableCellUnhighlight(TableView* t, TableViewCell* c) override { tell("tableCellUnhighlight", t, c); }
  void tableCellWillRecycle(TableView* t, TableViewCell* c) override { tell("tableCellWillRecycle", t, c); }
};

class ScriptDataSource : public ScriptPart, public TableViewDataSource {
 public:
  using ScriptPart::ScriptPart;

  Size tableCellSizeForIndex(TableView* table, long idx) override {
    const mirel2d::RefPtr<ScriptPart> hold(this);
    JSContext* cx = context();
    JS::RootedValue rval(cx);
    if (!cx ||
        !(askWithIndex("tableCellSizeForIndex", table, idx, &rval) || askWithTable("cellSizeForTable", table, &rval)))
      return Size::ZERO;
    Size size;
    if (!jsval_to_Size(cx, rval, &size)) {
      JS_ClearPendingException(cx);
      return Size::ZERO;
    }
    return size;
  }

  // The answer must stand for a table cell.
  TableViewCell* tableCellAtIndex(TableView* table, long idx) override {
    const mirel2d::RefPtr<ScriptPart> hold(this);
    JSContext* cx = context();
    JS::RootedValue rval(cx);
    if (!cx || !askWithIndex("tableCellAtIndex", table, idx, &rval)) return nullptr;
    TableViewCell* cell = rval.isObject() ? object_native_as<TableViewCell>(&rval.toObject()) : nullptr;
    if (!cell) {
      mirel2d::log("JSB_TableViewDataSource::tableCellAtIndex: Invalid Native Object");
      native_fail_invalid_this_plain(cx);
      report_callback_failure(cx);
      return nullptr;
    }
    // The table keeps the script's cell object (and what the script stored on
    // it) as long as it keeps the cell, in view or in its reuse queue.
    JS::RootedValue tableObject(cx);
    if (script_object_of(table, &tableObject)) add_native_ref(tableObject, rval);
    return cell;
  }

  long numberOfCellsInTableView(TableView* table) override {
    const mirel2d::RefPtr<ScriptPart> hold(this);
    JSContext* cx = context();
    JS::RootedValue rval(cx);
    long count = 0;
    if (!cx || !askWithTable("numberOfCellsInTableView", table, &rval)) return 0;
    if (!jsval_to_ssize(cx, rval, &count)) {
      JS_ClearPendingException(cx);
      return 0;
    }
    return count < 0 ? 0 : count;
  }

 private:
  bool askWithIndex(const char* name, TableView* table, long idx, JS::MutableHandleValue rval) {
    JSContext* cx = context();
    JS::RootedValueArray<2> argv(cx);
    if (!script_object_of(table, argv[0])) return false;
    argv[1].setInt32(static_cast<int32_t>(idx));
    return call(name, argv, rval);
  }
  bool askWithTable(const char* name, TableView* table, JS::MutableHandleValue rval) {
    JSContext* cx = context();
    JS::RootedValueArray<1> argv(cx);
    if (!script_object_of(table, argv[0])) return false;
    return call(name, argv, rval);
  }
};

// A view's script parts: kept as its user object, found again by dynamic_cast.
// When they go (the view goes, or a script replaces its user object), the
// view stops pointing at them.
class ViewScriptParts : public mirel2d::Ref {
 public:
  explicit ViewScriptParts(ScrollView* view) : _view(view) {}
  ~ViewScriptParts() override {
    if (auto* table = dynamic_cast<TableView*>(_view)) {
      if (tableDelegate && table->getDelegate() == tableDelegate.get()) table->setDelegate(nullptr);
      if (dataSource && table->getDataSource() == dataSource.get()) table->setDataSource(nullptr);
    } else if (_view && scrollDelegate && _view->getDelegate() == scrollDelegate.get()) {
      _view->setDelegate(nullptr);
    }
  }
  mirel2d::RefPtr<ScriptScrollDelegate> scrollDelegate;
  mirel2d::RefPtr<ScriptTableDelegate> tableDelegate;
  mirel2d::RefPtr<ScriptDataSource> dataSource;

 private:
  ScrollView* _view;
};

// The view's parts record, made when it has none; null (after reporting)
// when its user object is something else.
ViewScriptParts* parts_of(JSContext* cx, ScrollView* view, const NativeSite& site) {
  mirel2d::Ref* user = view->getUserObject();
  if (auto* parts = dynamic_cast<ViewScriptParts*>(user)) return parts;
  if (user) {
    jsb_fail_logged(cx, site.file, site.line, site.name, "%s : the view's user object is in use", site.name);
    return nullptr;
  }
  auto* parts = new ViewScriptParts(view);
  view->setUserObject(parts);
  parts->release();
  return parts;
}

// A delegate argument: an object, or null to clear; anything else fails.
bool delegate_arg(JSContext* cx, JS::HandleValue v, const NativeSite& site) {
  if (v.isObject() || v.isNull()) return true;
  return native_fail_args(cx, site);
}

template <class Part>
mirel2d::RefPtr<Part> make_part(JS::HandleValue owner, JS::HandleValue object) {
  if (!object.isObject()) return nullptr;
  auto* part = new Part(owner, object);
  mirel2d::RefPtr<Part> held(part);
  part->release();
  return held;
}

bool keep_property(JSContext* cx, JS::HandleValue self, const char* name, JS::HandleValue value) {
  JS::RootedObject obj(cx, &self.toObject());
  return JS_SetProperty(cx, obj, name, value);
}

// setDelegate, setDataSource and a table's init: the object (or null)
// kept as the script property `name` of the view's object `self`, then
// install(parts) makes the view's part of it. Keeping the property may run a
// setter the game defined, which may let go of the view or replace its user
// object: the view and its parts are held, the parts looked up after.
template <class View, class Install>
bool set_view_part(JSContext* cx, const JS::CallArgs& args, JS::HandleValue self, View* view, const NativeSite& site,
                   const char* name, Install install) {
  auto hold = jsb_native::held(view);
  if (!parts_of(cx, view, site) || !keep_property(cx, self, name, args[0])) return false;
  mirel2d::RefPtr<ViewScriptParts> parts(parts_of(cx, view, site));
  if (!parts) return false;
  install(parts.get());
  return true;
}

bool js_scroll_view_set_delegate(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  MX_SITE_UNNAMED("js_mirelx_MXScrollView_setDelegate");
  auto* view = jsb_native::this_native<ScrollView>(cx, args);
  if (!view) return native_fail_invalid_this(cx, site);
  if (argc != 1) return native_fail_count(cx, site, argc, 1);
  if (!delegate_arg(cx, args[0], site)) return false;
  args.rval().setUndefined();
  return set_view_part(cx, args, args.thisv(), view, site, "_delegate", [&](ViewScriptParts* parts) {
    parts->scrollDelegate = make_part<ScriptScrollDelegate>(args.thisv(), args[0]);
    view->setDelegate(parts->scrollDelegate.get());
  });
}

bool js_table_view_set_delegate(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  MX_SITE_UNNAMED("js_mirelx_MXTableView_setDelegate");
  auto* table = jsb_native::this_native<TableView>(cx, args);
  if (!table) return native_fail_invalid_this(cx, site);
  if (argc != 1) return native_fail_count(cx, site, argc, 1);
  if (!delegate_arg(cx, args[0], site)) return false;
  args.rval().setUndefined();
  return set_view_part(cx, args, args.thisv(), table, site, "_delegate", [&](ViewScriptParts* parts) {
    parts->tableDelegate = make_part<ScriptTableDelegate>(args.thisv(), args[0]);
    table->setDelegate(parts->tableDelegate.get());
  });
}

bool js_table_view_set_data_source(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  MX_SITE_UNNAMED("js_mirelx_MXTableView_setDataSource");
  auto* table = jsb_native::this_native<TableView>(cx, args);
  if (!table) return native_fail_invalid_this(cx, site);
  if (argc != 1) return native_fail_count_plain(cx, site);
  if (!delegate_arg(cx, args[0], site)) return false;
  args.rval().setUndefined();
  return set_view_part(cx, args, args.thisv(), table, site, "_dataSource", [&](ViewScriptParts* parts) {
    parts->dataSource = make_part<ScriptDataSource>(args.thisv(), args[0]);
    table->setDataSource(parts->dataSource.get());
  });
}

// The shared steps of create and _init: the data source, the size, the
// optional node, then the first load. Parts set earlier on the view stay.
bool init_table(JSContext* cx, const JS::CallArgs& args, JS::HandleValue self, TableView* table,
                const NativeSite& site) {
  // The size's getters may run script that lets go of the table.
  auto hold = jsb_native::held(table);
  if (!delegate_arg(cx, args[0], site)) return false;
  Size size;
  const bool sizeOk = jsval_to_Size(cx, args[1], &size);
  if (!sizeOk) JS_ClearPendingException(cx);
  Node* container = nullptr;
  if (args.length() == 3 && !args[2].isNullOrUndefined()) {
    container = args[2].isObject() ? object_native_as<Node>(&args[2].toObject()) : nullptr;
    if (!container) return native_fail_invalid_arg(cx, site);
  }
  if (!sizeOk) return native_fail_args(cx, site);
  auto holdContainer = jsb_native::held(container);
  return set_view_part(cx, args, self, table, site, "_dataSource", [&](ViewScriptParts* parts) {
    parts->dataSource = make_part<ScriptDataSource>(self, args[0]);
    table->setDataSource(parts->dataSource.get());
    table->initWithViewSize(size, container);
    if (parts->tableDelegate) table->setDelegate(parts->tableDelegate.get());
    table->reloadData();
  });
}

bool js_table_view_create(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  MX_SITE_UNNAMED("js_mirelx_MXTableView_create");
  if (argc < 2 || argc > 3) return native_fail_count_plain(cx, site);
  auto* table = new TableView();
  table->autorelease();
  // The script object exists before the first load, which passes it to the data source.
  JS::RootedObject obj(cx, wrap_native_object<TableView>(cx, table));
  if (!obj) return native_fail_args(cx, site);
  JS::RootedValue self(cx, JS::ObjectValue(*obj));
  if (!init_table(cx, args, self, table, site)) return false;
  args.rval().setObject(*obj);
  return true;
}

bool js_table_view_init(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  MX_SITE_UNNAMED("js_mirelx_MXTableView_init");
  auto* table = jsb_native::this_native<TableView>(cx, args);
  if (!table) return native_fail_invalid_this(cx, site);
  if (argc < 2 || argc > 3) return native_fail_count_plain(cx, site);
  if (!init_table(cx, args, args.thisv(), table, site)) return false;
  args.rval().setUndefined();
  return true;
}

}  // namespace

// The views' tables (their list is in mx/extension/jsb_mirelx_assets_manager.h).
// clang-format off
#define SCROLL_VIEW_STATICS(S, F, B, R) \
  R(MX_FN(ScrollView, create, 0))
#define TABLE_VIEW_STATICS(S, F, B, R) \
  R(MX_LATER_STAGE) \
  R(MX_FN_AS_FLAGS_N("create", js_table_view_create, kStaticFlags, 3))
// clang-format on
MX_METHOD_TABLE(ScrollView, SCROLL_VIEW_METHODS)
MX_STATIC_TABLE(ScrollView, SCROLL_VIEW_STATICS)
MX_METHOD_TABLE(TableView, TABLE_VIEW_METHODS)
MX_STATIC_TABLE(TableView, TABLE_VIEW_STATICS)
MX_METHOD_TABLE(TableViewCell, CELL_METHODS)
MX_STATIC_TABLE(TableViewCell, CELL_STATICS)
