/*
 * Defines the shared colour and blend constants, and gives the accelerometer record an out-of-line
 * virtual destructor. Byte colours run to 255 and float colours to 1, so both whites mean full
 * intensity, and both blacks are opaque.
 */
#include "base/Types.h"

namespace mirel2d {

const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const Color4F Color4F::WHITE(1, 1, 1, 1);
const Color4F Color4F::BLACK(0, 0, 0, 1);

// GL_ZERO 0, GL_ONE 1, GL_SRC_ALPHA 0x302, GL_ONE_MINUS_SRC_ALPHA 0x303.
const BlendFunc BlendFunc::DISABLE = {1, 0};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED = {1, 0x303};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED = {0x302, 0x303};
const BlendFunc BlendFunc::ADDITIVE = {0x302, 1};

Acceleration::~Acceleration() = default;

}  // namespace mirel2d
