// Placeholder function tables of the widget classes whose natives have not
// landed: only the `ctor` of classes scripts may extend. They are weak: a
// class's binding file defines its full tables under the same names, and
// those win.

#include "jsb_mirelx_tables.h"
#include "jsb_mirelx_ui_auto.h"

// Gives the linker a fallback definition of each listed table, so code that names one still links
// while no full table is present. Every table is a separate symbol, so replacement goes table by
// table: a binding file that defines only `_methods` leaves the weak `_statics` in force. Nothing
// runs here, as the arrays are plain constant data. A const at C++ namespace scope has internal
// linkage by default, so extern is needed to let other object files see these, and weak lets an
// ordinary definition of the same name exist beside them without a duplicate-symbol error.
#define MX_PLACEHOLDER extern __attribute__((weak))

// Until a full table is linked, `ctor` is the one method this class offers from here, which is
// enough for a script class to extend it. JS_FS_END has to stay last: a JSFunctionSpec array
// carries no length and is walked up to its terminator, so without it the reader would run past
// the end.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_Layout_methods[] = {MX_CTOR_ENTRY(ui_Layout), JS_FS_END};
// An array with nothing but the terminator is a valid empty list, so the class gets no static
// functions from it, not even `create`. Removing the line is not the same thing, because a
// reference to the symbol would then fail to link unless another file defines it.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_Layout_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RelativeBox_methods[] = {MX_CTOR_ENTRY(ui_RelativeBox), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RelativeBox_statics[] = {JS_FS_END};
// There is no ctor entry here, so this fallback adds no functions at all. The class has no
// `_statics` fallback in this list either, so code that refers to one needs its definition from
// elsewhere.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_AbstractCheckButton_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_CheckBox_methods[] = {MX_CTOR_ENTRY(ui_CheckBox), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_CheckBox_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_TextAtlas_methods[] = {MX_CTOR_ENTRY(ui_TextAtlas), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_TextAtlas_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_TextBMFont_methods[] = {MX_CTOR_ENTRY(ui_TextBMFont), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_TextBMFont_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_LoadingBar_methods[] = {MX_CTOR_ENTRY(ui_LoadingBar), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_LoadingBar_statics[] = {JS_FS_END};
// The TextField binding file defines a table of this name, which replaces this one whole. Entries
// are not merged, so the full table has to repeat the ctor entry, as it does in its last row
// before the terminator, or scripts would lose it.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_TextField_methods[] = {MX_CTOR_ENTRY(ui_TextField), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_TextField_statics[] = {JS_FS_END};
// Both RichText tables have ordinary definitions in the rich text binding file, the methods
// through UI_CLASS_TABLE and the statics through RT_STATICS. A linker does not pull an object out
// of a static archive just to replace a weak definition it already holds, so that object must be
// linked directly or be needed for another symbol.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RichText_methods[] = {MX_CTOR_ENTRY(ui_RichText), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RichText_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_Scale9Sprite_methods[] = {MX_CTOR_ENTRY(ui_Scale9Sprite), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_Scale9Sprite_statics[] = {JS_FS_END};
// RichElement has a methods fallback but no statics one, which matches its binding: the base class
// gets no `create` there, while its four kinds each do.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RichElement_methods[] = {MX_CTOR_ENTRY(ui_RichElement), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RichElementCustomNode_methods[] = {
    MX_CTOR_ENTRY(ui_RichElementCustomNode), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RichElementCustomNode_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_VBox_methods[] = {MX_CTOR_ENTRY(ui_VBox), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_VBox_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_Slider_methods[] = {MX_CTOR_ENTRY(ui_Slider), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_Slider_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RadioButtonGroup_methods[] = {MX_CTOR_ENTRY(ui_RadioButtonGroup),
                                                                               JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RadioButtonGroup_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_TabControl_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_TabControl_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_ScrollView_methods[] = {MX_CTOR_ENTRY(ui_ScrollView), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_ScrollView_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_ListView_methods[] = {MX_CTOR_ENTRY(ui_ListView), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_ListView_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_TabHeader_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_TabHeader_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RichElementNewLine_methods[] = {MX_CTOR_ENTRY(ui_RichElementNewLine),
                                                                                 JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RichElementNewLine_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_LayoutComponent_methods[] = {MX_CTOR_ENTRY(ui_LayoutComponent),
                                                                              JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_LayoutComponent_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_Button_methods[] = {MX_CTOR_ENTRY(ui_Button), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_Button_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_LayoutParameter_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_LayoutParameter_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_LinearLayoutParameter_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_LinearLayoutParameter_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RadioButton_methods[] = {MX_CTOR_ENTRY(ui_RadioButton), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RadioButton_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_ImageView_methods[] = {MX_CTOR_ENTRY(ui_ImageView), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_ImageView_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_ScrollViewBar_methods[] = {MX_CTOR_ENTRY(ui_ScrollViewBar), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_ScrollViewBar_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_HBox_methods[] = {MX_CTOR_ENTRY(ui_HBox), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_HBox_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RichElementText_methods[] = {MX_CTOR_ENTRY(ui_RichElementText),
                                                                              JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RichElementText_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_PageView_methods[] = {MX_CTOR_ENTRY(ui_PageView), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_PageView_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_Helper_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_Helper_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_EditBox_methods[] = {MX_CTOR_ENTRY(ui_EditBox), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_EditBox_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_Text_methods[] = {MX_CTOR_ENTRY(ui_Text), JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_Text_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RichElementImage_methods[] = {MX_CTOR_ENTRY(ui_RichElementImage),
                                                                               JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RichElementImage_statics[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RelativeLayoutParameter_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_RelativeLayoutParameter_statics[] = {JS_FS_END};
// This class has no ctor in its full table either, so what scripts may extend does not change when
// the binding file is linked. Keep the two in step for the other classes too.
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_UIMXTextField_methods[] = {JS_FS_END};
MX_PLACEHOLDER const JSFunctionSpec js_mirelx_ui_UIMXTextField_statics[] = {JS_FS_END};
