#pragma once
// The top marker's notch variant. Desktop builds have no notched phone, so it never applies and
// its start leaves the marker alone.

#include "engine/core/Component.h"

namespace Brevant::TAVIK {

class BrevantTAVIKTopMarkerIphoneX : public eng::Component {
public:
    /// Shift for a notched screen (screen units).
    float m_offset = -40.0f;

    /// Whether the device has a notch that needs the shift: never on our platforms.
    bool IsIphoneX() const { return false; }

protected:
    void Start() override {}
};

} // namespace Brevant::TAVIK
