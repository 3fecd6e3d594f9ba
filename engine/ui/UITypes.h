#pragma once
// The enumerations of the widget library, in one place. Scripts see them as
// plain ints (the framework mirrors them as constants on the class constructors).

namespace mirel2d {
namespace ui {

enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
enum class TextureResType { LOCAL = 0, PLIST = 1 };
enum class BrightStyle { NONE = -1, NORMAL = 0, HIGHLIGHT = 1 };
enum class SizeType { ABSOLUTE = 0, PERCENT = 1 };
enum class PositionType { ABSOLUTE = 0, PERCENT = 1 };
enum class FocusDirection { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };
enum class LayoutType { ABSOLUTE = 0, VERTICAL = 1, HORIZONTAL = 2, RELATIVE = 3 };

}  // namespace ui
}  // namespace mirel2d
