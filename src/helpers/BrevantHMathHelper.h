#pragma once
// The helper set's name for the motion math (eased curves, capped steps, wobble pops).

#include "framework/common/MotionMath.h"

namespace Brevant {

class BrevantHMathHelper final : public MotionMath {};

} // namespace Brevant
