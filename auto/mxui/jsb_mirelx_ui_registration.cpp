// Registration of the widget classes under `mxui`, in an order that puts
// parents first.

#include "mxui/jsb_mirelx_ui_auto.h"

#include "2d/Component.h"
#include "2d/ProtectedNode.h"
#include "2d/TextFieldTTF.h"
#include "base/Log.h"
#include "core/ScriptingCore.h"
#include "js/PropertyAndElement.h"
#include "jsapi.h"
#include "jsb_class_registration.h"
#include "jsb_native_shape.h"
#include "ui/UIAll.h"

// Puts the widget classes on the script namespace mxui from one table.
// js_mirelx_ui_register_module first obtains the namespace object, then walks kUiClasses from top
// to bottom, looks up each parent's prototype in the native type registry and passes a
// CoreClassSpec to register_core_class. The registry is the state that links the rows: a class can
// only be attached once its parent has a record there. The engine classes used as parents, namely
// Node, ProtectedNode, Component and TextFieldTTF, therefore have to be registered before this
// runs. Failures are logged and do not reach the caller.
#define MX_SOURCE_PATH "auto/jsb_mirelx_ui_auto"

using namespace mirel2d;

// `new mxui.X()` and the ctor of script subclasses: the engine object is
// made without arguments (they go to the script's _ctor).
#define UI_CONSTRUCTORS(Cls)                                                                             \
  MX_BIND(js_mirelx_ui_##Cls##_constructor, default_constructor<mirel2d::ui::Cls>("mirel2d::ui::" #Cls)) \
  MX_BIND(js_mirelx_ui_##Cls##_ctor, ctor<mirel2d::ui::Cls>("mirel2d::ui::" #Cls))

namespace {

// One class: its parent is found through the type registry (null: a root class).
struct UiClassRow {
  // Fills both leading name fields of the CoreClassSpec and also appears in the log line when the
  // class is skipped.
  const char* name;
  // Native behind `new mxui.X()`. Classes that script cannot create this way still need an entry:
  // AbstractCheckButton and Helper use abstract_class_constructor, TabControl and TabHeader use
  // unavailable_constructor.
  JSNative constructor;
  // Null for Helper, which offers statics only.
  const JSFunctionSpec* methods;
  // Null for AbstractCheckButton and RichElement, which have no static functions to offer.
  const JSFunctionSpec* statics;
  // False for Helper alone, the one row without instance methods.
  bool isRef;
  // False in six rows: AbstractCheckButton, Helper, UIMXTextField and the three layout parameters.
  // None of them gets a ctor from UI_CONSTRUCTORS, so keep this flag in step with the ctor row in
  // the method table when a class is changed.
  bool extend;
  // Address of the global pointer, not its value: the table is constant, while the prototype only
  // comes into being at registration. The loop also writes null through it when the class is
  // skipped.
  JSObject** prototype;
  // A function instead of a string, so the key is asked for when the loop runs. It must name the
  // direct parent: PageView names ListView, and reaches Layout and Widget only through the chain
  // of prototypes.
  const char* (*parentKey)();
  // One instantiation of register_native_type per class. It carries the C++ type inside an
  // ordinary function pointer, which lets classes of different types share this one row type.
  NativeTypeRecord* (*registerType)(JSContext*, JSClass*, JS::HandleObject, JS::HandleObject);
};

}  // namespace

// One pointer per row of kUiClasses, kept in the same order and visible to other source files.
// They start as null, so a null value means the class has not been registered or was skipped. The
// registration loop does not read parents from them but from the type registry.
JSObject* js_mirelx_ui_Widget_prototype = nullptr;
JSObject* js_mirelx_ui_Layout_prototype = nullptr;
JSObject* js_mirelx_ui_RelativeBox_prototype = nullptr;
JSObject* js_mirelx_ui_AbstractCheckButton_prototype = nullptr;
JSObject* js_mirelx_ui_CheckBox_prototype = nullptr;
JSObject* js_mirelx_ui_TextAtlas_prototype = nullptr;
JSObject* js_mirelx_ui_TextBMFont_prototype = nullptr;
JSObject* js_mirelx_ui_LoadingBar_prototype = nullptr;
JSObject* js_mirelx_ui_TextField_prototype = nullptr;
JSObject* js_mirelx_ui_RichText_prototype = nullptr;
JSObject* js_mirelx_ui_Scale9Sprite_prototype = nullptr;
// RichElement is a root class, so the other RichElement classes depend on this row alone and not
// on Widget.
JSObject* js_mirelx_ui_RichElement_prototype = nullptr;
JSObject* js_mirelx_ui_RichElementCustomNode_prototype = nullptr;
JSObject* js_mirelx_ui_VBox_prototype = nullptr;
JSObject* js_mirelx_ui_Slider_prototype = nullptr;
JSObject* js_mirelx_ui_RadioButtonGroup_prototype = nullptr;
JSObject* js_mirelx_ui_TabControl_prototype = nullptr;
JSObject* js_mirelx_ui_ScrollView_prototype = nullptr;
JSObject* js_mirelx_ui_ListView_prototype = nullptr;
JSObject* js_mirelx_ui_TabHeader_prototype = nullptr;
JSObject* js_mirelx_ui_RichElementNewLine_prototype = nullptr;
JSObject* js_mirelx_ui_LayoutComponent_prototype = nullptr;
JSObject* js_mirelx_ui_Button_prototype = nullptr;
JSObject* js_mirelx_ui_LayoutParameter_prototype = nullptr;
JSObject* js_mirelx_ui_LinearLayoutParameter_prototype = nullptr;
JSObject* js_mirelx_ui_RadioButton_prototype = nullptr;
JSObject* js_mirelx_ui_ImageView_prototype = nullptr;
JSObject* js_mirelx_ui_ScrollViewBar_prototype = nullptr;
JSObject* js_mirelx_ui_HBox_prototype = nullptr;
JSObject* js_mirelx_ui_RichElementText_prototype = nullptr;
JSObject* js_mirelx_ui_PageView_prototype = nullptr;
// Helper has no instance methods, yet it needs a pointer as well, because the loop and the
// CoreClassSpec take one for every row.
JSObject* js_mirelx_ui_Helper_prototype = nullptr;
JSObject* js_mirelx_ui_EditBox_prototype = nullptr;
JSObject* js_mirelx_ui_Text_prototype = nullptr;
JSObject* js_mirelx_ui_RichElementImage_prototype = nullptr;
JSObject* js_mirelx_ui_RelativeLayoutParameter_prototype = nullptr;
JSObject* js_mirelx_ui_UIMXTextField_prototype = nullptr;

// The class name is pasted into the identifiers and turned into text, so Widget yields
// js_mirelx_ui_Widget_constructor, js_mirelx_ui_Widget_ctor and the type name
// "mirel2d::ui::Widget". The name must match the C++ class in mirel2d::ui exactly. Both natives
// create the object without arguments, so a class listed here has to be constructible that way.
UI_CONSTRUCTORS(Widget)
UI_CONSTRUCTORS(Layout)
UI_CONSTRUCTORS(RelativeBox)
UI_CONSTRUCTORS(CheckBox)
UI_CONSTRUCTORS(TextAtlas)
UI_CONSTRUCTORS(TextBMFont)
UI_CONSTRUCTORS(LoadingBar)
UI_CONSTRUCTORS(TextField)
UI_CONSTRUCTORS(RichText)
UI_CONSTRUCTORS(Scale9Sprite)
UI_CONSTRUCTORS(RichElement)
UI_CONSTRUCTORS(RichElementCustomNode)
UI_CONSTRUCTORS(VBox)
UI_CONSTRUCTORS(Slider)
UI_CONSTRUCTORS(RadioButtonGroup)
UI_CONSTRUCTORS(ScrollView)
UI_CONSTRUCTORS(ListView)
UI_CONSTRUCTORS(RichElementNewLine)
UI_CONSTRUCTORS(LayoutComponent)
UI_CONSTRUCTORS(Button)
UI_CONSTRUCTORS(RadioButton)
UI_CONSTRUCTORS(ImageView)
UI_CONSTRUCTORS(HBox)
UI_CONSTRUCTORS(RichElementText)
UI_CONSTRUCTORS(PageView)
UI_CONSTRUCTORS(EditBox)
UI_CONSTRUCTORS(Text)
UI_CONSTRUCTORS(RichElementImage)
// Classes without a script ctor.
MX_BIND(js_mirelx_ui_LayoutParameter_constructor,
        default_constructor<ui::LayoutParameter>("mirel2d::ui::LayoutParameter"))
MX_BIND(js_mirelx_ui_LinearLayoutParameter_constructor,
        default_constructor<ui::LinearLayoutParameter>("mirel2d::ui::LinearLayoutParameter"))
MX_BIND(js_mirelx_ui_RelativeLayoutParameter_constructor,
        default_constructor<ui::RelativeLayoutParameter>("mirel2d::ui::RelativeLayoutParameter"))
MX_BIND(js_mirelx_ui_UIMXTextField_constructor, default_constructor<ui::UIMXTextField>("mirel2d::ui::UIMXTextField"))

namespace {

// The order is a rule, not a matter of taste: a row must come after the row of its parent.
// PageView needs ListView, which needs ScrollView, then Layout, then Widget. If PageView stood
// above ListView, the first registration would find no parent record and leave PageView out with a
// log line. Rows without a parent key, which are RichElement, LayoutParameter and Helper, can
// stand anywhere before their children.
const UiClassRow kUiClasses[] = {
    {"Widget", js_mirelx_ui_Widget_constructor, js_mirelx_ui_Widget_methods, js_mirelx_ui_Widget_statics, true, true,
     &js_mirelx_ui_Widget_prototype, &native_type_name<mirel2d::ProtectedNode>, &register_native_type<ui::Widget>},
    {"Layout", js_mirelx_ui_Layout_constructor, js_mirelx_ui_Layout_methods, js_mirelx_ui_Layout_statics, true, true,
     &js_mirelx_ui_Layout_prototype, &native_type_name<ui::Widget>, &register_native_type<ui::Layout>},
    {"RelativeBox", js_mirelx_ui_RelativeBox_constructor, js_mirelx_ui_RelativeBox_methods,
     js_mirelx_ui_RelativeBox_statics, true, true, &js_mirelx_ui_RelativeBox_prototype, &native_type_name<ui::Layout>,
     &register_native_type<ui::RelativeBox>},
    {"AbstractCheckButton", abstract_class_constructor, js_mirelx_ui_AbstractCheckButton_methods, nullptr, true, false,
     &js_mirelx_ui_AbstractCheckButton_prototype, &native_type_name<ui::Widget>,
     &register_native_type<ui::AbstractCheckButton>},
    {"CheckBox", js_mirelx_ui_CheckBox_constructor, js_mirelx_ui_CheckBox_methods, js_mirelx_ui_CheckBox_statics, true,
     true, &js_mirelx_ui_CheckBox_prototype, &native_type_name<ui::AbstractCheckButton>,
     &register_native_type<ui::CheckBox>},
    {"TextAtlas", js_mirelx_ui_TextAtlas_constructor, js_mirelx_ui_TextAtlas_methods, js_mirelx_ui_TextAtlas_statics,
     true, true, &js_mirelx_ui_TextAtlas_prototype, &native_type_name<ui::Widget>,
     &register_native_type<ui::TextAtlas>},
    {"TextBMFont", js_mirelx_ui_TextBMFont_constructor, js_mirelx_ui_TextBMFont_methods,
     js_mirelx_ui_TextBMFont_statics, true, true, &js_mirelx_ui_TextBMFont_prototype, &native_type_name<ui::Widget>,
     &register_native_type<ui::TextBMFont>},
    {"LoadingBar", js_mirelx_ui_LoadingBar_constructor, js_mirelx_ui_LoadingBar_methods,
     js_mirelx_ui_LoadingBar_statics, true, true, &js_mirelx_ui_LoadingBar_prototype, &native_type_name<ui::Widget>,
     &register_native_type<ui::LoadingBar>},
    {"TextField", js_mirelx_ui_TextField_constructor, js_mirelx_ui_TextField_methods, js_mirelx_ui_TextField_statics,
     true, true, &js_mirelx_ui_TextField_prototype, &native_type_name<ui::Widget>,
     &register_native_type<ui::TextField>},
    {"RichText", js_mirelx_ui_RichText_constructor, js_mirelx_ui_RichText_methods, js_mirelx_ui_RichText_statics, true,
     true, &js_mirelx_ui_RichText_prototype, &native_type_name<ui::Widget>, &register_native_type<ui::RichText>},
    {"Scale9Sprite", js_mirelx_ui_Scale9Sprite_constructor, js_mirelx_ui_Scale9Sprite_methods,
     js_mirelx_ui_Scale9Sprite_statics, true, true, &js_mirelx_ui_Scale9Sprite_prototype,
     &native_type_name<mirel2d::Node>, &register_native_type<ui::Scale9Sprite>},
    {"RichElement", js_mirelx_ui_RichElement_constructor, js_mirelx_ui_RichElement_methods, nullptr, true, true,
     &js_mirelx_ui_RichElement_prototype, nullptr, &register_native_type<ui::RichElement>},
    {"RichElementCustomNode", js_mirelx_ui_RichElementCustomNode_constructor,
     js_mirelx_ui_RichElementCustomNode_methods, js_mirelx_ui_RichElementCustomNode_statics, true, true,
     &js_mirelx_ui_RichElementCustomNode_prototype, &native_type_name<ui::RichElement>,
     &register_native_type<ui::RichElementCustomNode>},
    {"VBox", js_mirelx_ui_VBox_constructor, js_mirelx_ui_VBox_methods, js_mirelx_ui_VBox_statics, true, true,
     &js_mirelx_ui_VBox_prototype, &native_type_name<ui::Layout>, &register_native_type<ui::VBox>},
    {"Slider", js_mirelx_ui_Slider_constructor, js_mirelx_ui_Slider_methods, js_mirelx_ui_Slider_statics, true, true,
     &js_mirelx_ui_Slider_prototype, &native_type_name<ui::Widget>, &register_native_type<ui::Slider>},
    {"RadioButtonGroup", js_mirelx_ui_RadioButtonGroup_constructor, js_mirelx_ui_RadioButtonGroup_methods,
     js_mirelx_ui_RadioButtonGroup_statics, true, true, &js_mirelx_ui_RadioButtonGroup_prototype,
     &native_type_name<ui::Widget>, &register_native_type<ui::RadioButtonGroup>},
    {"TabControl", unavailable_constructor<ui::TabControl>, js_mirelx_ui_TabControl_methods,
     js_mirelx_ui_TabControl_statics, true, true, &js_mirelx_ui_TabControl_prototype, &native_type_name<ui::Widget>,
     &register_native_type<ui::TabControl>},
    {"ScrollView", js_mirelx_ui_ScrollView_constructor, js_mirelx_ui_ScrollView_methods,
     js_mirelx_ui_ScrollView_statics, true, true, &js_mirelx_ui_ScrollView_prototype, &native_type_name<ui::Layout>,
     &register_native_type<ui::ScrollView>},
    {"ListView", js_mirelx_ui_ListView_constructor, js_mirelx_ui_ListView_methods, js_mirelx_ui_ListView_statics, true,
     true, &js_mirelx_ui_ListView_prototype, &native_type_name<ui::ScrollView>, &register_native_type<ui::ListView>},
    {"TabHeader", unavailable_constructor<ui::TabHeader>, js_mirelx_ui_TabHeader_methods,
     js_mirelx_ui_TabHeader_statics, true, true, &js_mirelx_ui_TabHeader_prototype,
     &native_type_name<ui::AbstractCheckButton>, &register_native_type<ui::TabHeader>},
    {"RichElementNewLine", js_mirelx_ui_RichElementNewLine_constructor, js_mirelx_ui_RichElementNewLine_methods,
     js_mirelx_ui_RichElementNewLine_statics, true, true, &js_mirelx_ui_RichElementNewLine_prototype,
     &native_type_name<ui::RichElement>, &register_native_type<ui::RichElementNewLine>},
    {"LayoutComponent", js_mirelx_ui_LayoutComponent_constructor, js_mirelx_ui_LayoutComponent_methods,
     js_mirelx_ui_LayoutComponent_statics, true, true, &js_mirelx_ui_LayoutComponent_prototype,
     &native_type_name<mirel2d::Component>, &register_native_type<ui::LayoutComponent>},
    {"Button", js_mirelx_ui_Button_constructor, js_mirelx_ui_Button_methods, js_mirelx_ui_Button_statics, true, true,
     &js_mirelx_ui_Button_prototype, &native_type_name<ui::Widget>, &register_native_type<ui::Button>},
    {"LayoutParameter", js_mirelx_ui_LayoutParameter_constructor, js_mirelx_ui_LayoutParameter_methods,
     js_mirelx_ui_LayoutParameter_statics, true, false, &js_mirelx_ui_LayoutParameter_prototype, nullptr,
     &register_native_type<ui::LayoutParameter>},
    {"LinearLayoutParameter", js_mirelx_ui_LinearLayoutParameter_constructor,
     js_mirelx_ui_LinearLayoutParameter_methods, js_mirelx_ui_LinearLayoutParameter_statics, true, false,
     &js_mirelx_ui_LinearLayoutParameter_prototype, &native_type_name<ui::LayoutParameter>,
     &register_native_type<ui::LinearLayoutParameter>},
    {"RadioButton", js_mirelx_ui_RadioButton_constructor, js_mirelx_ui_RadioButton_methods,
     js_mirelx_ui_RadioButton_statics, true, true, &js_mirelx_ui_RadioButton_prototype,
     &native_type_name<ui::AbstractCheckButton>, &register_native_type<ui::RadioButton>},
    {"ImageView", js_mirelx_ui_ImageView_constructor, js_mirelx_ui_ImageView_methods, js_mirelx_ui_ImageView_statics,
     true, true, &js_mirelx_ui_ImageView_prototype, &native_type_name<ui::Widget>,
     &register_native_type<ui::ImageView>},
    {"ScrollViewBar", js_mirelx_ui_ScrollViewBar_constructor, js_mirelx_ui_ScrollViewBar_methods,
     js_mirelx_ui_ScrollViewBar_statics, true, true, &js_mirelx_ui_ScrollViewBar_prototype,
     &native_type_name<mirel2d::ProtectedNode>, &register_native_type<ui::ScrollViewBar>},
    {"HBox", js_mirelx_ui_HBox_constructor, js_mirelx_ui_HBox_methods, js_mirelx_ui_HBox_statics, true, true,
     &js_mirelx_ui_HBox_prototype, &native_type_name<ui::Layout>, &register_native_type<ui::HBox>},
    {"RichElementText", js_mirelx_ui_RichElementText_constructor, js_mirelx_ui_RichElementText_methods,
     js_mirelx_ui_RichElementText_statics, true, true, &js_mirelx_ui_RichElementText_prototype,
     &native_type_name<ui::RichElement>, &register_native_type<ui::RichElementText>},
    {"PageView", js_mirelx_ui_PageView_constructor, js_mirelx_ui_PageView_methods, js_mirelx_ui_PageView_statics, true,
     true, &js_mirelx_ui_PageView_prototype, &native_type_name<ui::ListView>, &register_native_type<ui::PageView>},
    {"Helper", abstract_class_constructor, nullptr, js_mirelx_ui_Helper_statics, false, false,
     &js_mirelx_ui_Helper_prototype, nullptr, &register_native_type<ui::Helper>},
    {"EditBox", js_mirelx_ui_EditBox_constructor, js_mirelx_ui_EditBox_methods, js_mirelx_ui_EditBox_statics, true,
     true, &js_mirelx_ui_EditBox_prototype, &native_type_name<ui::Widget>, &register_native_type<ui::EditBox>},
    {"Text", js_mirelx_ui_Text_constructor, js_mirelx_ui_Text_methods, js_mirelx_ui_Text_statics, true, true,
     &js_mirelx_ui_Text_prototype, &native_type_name<ui::Widget>, &register_native_type<ui::Text>},
    {"RichElementImage", js_mirelx_ui_RichElementImage_constructor, js_mirelx_ui_RichElementImage_methods,
     js_mirelx_ui_RichElementImage_statics, true, true, &js_mirelx_ui_RichElementImage_prototype,
     &native_type_name<ui::RichElement>, &register_native_type<ui::RichElementImage>},
    {"RelativeLayoutParameter", js_mirelx_ui_RelativeLayoutParameter_constructor,
     js_mirelx_ui_RelativeLayoutParameter_methods, js_mirelx_ui_RelativeLayoutParameter_statics, true, false,
     &js_mirelx_ui_RelativeLayoutParameter_prototype, &native_type_name<ui::LayoutParameter>,
     &register_native_type<ui::RelativeLayoutParameter>},
    {"UIMXTextField", js_mirelx_ui_UIMXTextField_constructor, js_mirelx_ui_UIMXTextField_methods,
     js_mirelx_ui_UIMXTextField_statics, true, false, &js_mirelx_ui_UIMXTextField_prototype,
     &native_type_name<mirel2d::TextFieldTTF>, &register_native_type<ui::UIMXTextField>},
};

// The namespace object: the one already there, or a new plain object, also
// in place of a value that is no object.
JSObject* ui_namespace(JSContext* cx, JS::HandleObject global) {
  // Rooted because reading the property can run script or allocate, and the collector may then
  // move the object that the value refers to.
  JS::RootedValue existing(cx);
  // Only a successful read of something that is neither an object nor undefined enters this
  // branch. Null, a number or a string are replaced; undefined counts as absent and is left to the
  // normal creation below, without a log line.
  if (JS_GetProperty(cx, global, "mxui", &existing) && !existing.isObject() && !existing.isUndefined()) {
    mirel2d::log("mxui: the global 'mxui' is no object; it is replaced");
    JS::RootedObject fresh(cx, JS_NewPlainObject(cx));
    // ObjectOrNullValue accepts the null pointer of a failed allocation, so the value can be built
    // before fresh is tested on the next line.
    JS::RootedValue value(cx, JS::ObjectOrNullValue(fresh));
    // The test of fresh comes first, so a failed allocation never stores null under mxui. A null
    // return may leave an exception pending, which js_mirelx_ui_register_module clears.
    if (!fresh || !JS_SetProperty(cx, global, "mxui", value)) return nullptr;
    // The root ends with this function and a bare pointer goes back, so the caller has to root it
    // before anything else can allocate.
    return fresh;
  }
  // Reached with an object, with undefined, or after a failed read. In the last case an exception
  // is pending, for example from a throwing getter, and it has to go before more engine calls are
  // made on this context.
  JS_ClearPendingException(cx);
  return get_or_create_child_object(cx, global, "mxui");
}

}  // namespace

// Entry point for the whole module. It returns nothing, so a caller learns of skipped classes only
// from the log or from prototype pointers that are still null.
void js_mirelx_ui_register_module(JSContext* cx, JS::HandleObject global) {
  // Stays rooted through the whole loop, since each registration creates objects and may start a
  // collection.
  JS::RootedObject ns(cx, ui_namespace(cx, global));
  if (!ns) {
    // The failure ends here. An exception left pending would surface later in script that has
    // nothing to do with this module.
    JS_ClearPendingException(cx);
    mirel2d::log("mxui: no namespace object; the widget classes are not registered");
    return;
  }
  for (const UiClassRow& row : kUiClasses) {
    // The parent's prototype is read from its rooted record, so a moving
    // collection between two registrations cannot leave it stale.
    JS::RootedObject parent(cx);
    // Without a key the parent handle stays null and the class becomes a root.
    if (row.parentKey) {
      // The lookup goes by the name of the parent's C++ type, so parents registered by other
      // modules, such as ProtectedNode for Widget, are found in the same way as those from this
      // table.
      NativeTypeRecord* record = native_type_find(row.parentKey());
      // Three states count as not registered: no record, a record without a holder for the
      // prototype, and a holder that is empty. The tests must keep this order, as each one makes
      // the next dereference valid.
      if (!record || !record->proto || !record->proto->get()) {
        mirel2d::log("mxui: class %s skipped: its parent class is not registered", row.name);
        *row.prototype = nullptr;
        // Skipping passes down the tree, because a skipped class adds no record for its children
        // to find. If ProtectedNode were missing on a first run, Widget and then Layout, ListView
        // and the rest below them would drop out, while RichElement and its subclasses would still
        // be registered.
        continue;
      }
      // Copied into the local root at once, so the pointer stays valid while register_core_class
      // allocates.
      parent = record->proto->get();
    }
    // parent.address() passes the location of the root and not the pointer in it, so a collection
    // that moves the prototype during registration is seen through the spec. The spec must
    // therefore not outlive parent; both end with this pass of the loop. The fields are
    // positional, so their order has to follow CoreClassSpec.
    const CoreClassSpec spec{row.name,  row.name,   row.constructor, row.methods,      row.statics,
                             row.isRef, row.extend, row.prototype,   parent.address(), row.registerType};
    register_core_class(cx, ns, spec, nullptr, "mxui");
  }
}
