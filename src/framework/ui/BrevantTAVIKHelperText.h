#pragma once
// The framework's text wrapper: menus set texts and colours through it without caring which
// label kind the element carries.

#include "framework/ui/BrevantTAVIKTextWrapper.h"

namespace Brevant::TAVIK {

class BrevantTAVIKHelperText : public BrevantTAVIKTextWrapper {};

} // namespace Brevant::TAVIK
