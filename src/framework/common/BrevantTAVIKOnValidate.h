#pragma once
// Base of components with an authoring-time refresh: OnValidate() answers true exactly once,
// and the subclass refreshes its cached references then.

#include "engine/core/Component.h"

namespace Brevant::TAVIK {

class BrevantTAVIKOnValidate : public eng::Component {
public:
    /// Pending refresh request; set when constructed.
    bool m_validate = true;

    /// True exactly once per request (the request is cleared).
    bool OnValidate() {
        if (!m_validate) return false;
        m_validate = false;
        return true;
    }
};

} // namespace Brevant::TAVIK
