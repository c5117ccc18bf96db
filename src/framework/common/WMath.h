#pragma once
// The framework's name for the motion math (eased curves, capped steps, wobble pops).

#include "framework/common/MotionMath.h"

namespace Brevant {

class WMath final : public MotionMath {};

} // namespace Brevant
