#pragma once
// The framework's video-offer shake: the same second of dying swings as the helper's, without
// the failure pulse.

#include "helpers/BrevantHVideoAdButtonBehavior.h"

namespace Brevant::TAVIK {

class BrevantTAVIKVideoAdButtonBehavior : public BrevantHVideoAdButtonBehavior {
protected:
    void OnStarted() override {}
};

} // namespace Brevant::TAVIK
