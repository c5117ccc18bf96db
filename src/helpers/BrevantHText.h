#pragma once
// The helper set's text wrapper: the same as the framework's, for the helper set's own prefabs.

#include "framework/ui/BrevantTAVIKTextWrapper.h"

namespace Brevant {

class BrevantHText : public TAVIK::BrevantTAVIKTextWrapper {};

} // namespace Brevant
