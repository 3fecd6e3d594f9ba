// A binding file's natives are <MX_BIND_PREFIX><Cls>_<name> and bind members
// of MX_BIND_NAMESPACE: js_mirelx_ and mirel2d unless the file says otherwise
// after its includes (as the widget module's header does: js_mirelx_ui_ and
// mirel2d::ui).
// No include guard: the unity build of the bindings includes it again after
// each file of a batch, so that the next file starts from these defaults.
#undef MX_BIND_PREFIX
#undef MX_BIND_NAMESPACE
#undef MX_BIND_MEMBER
#define MX_BIND_PREFIX js_mirelx_
#define MX_BIND_NAMESPACE mirel2d
// What an M row binds for the member F: F itself, unless the module adapts
// its members (the armature module's take strict object parameters).
#define MX_BIND_MEMBER(F) F
