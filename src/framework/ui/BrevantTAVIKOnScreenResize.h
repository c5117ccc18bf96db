#pragma once
// Watches the screen size once per frame and calls OnResize() when it changed since the size last
// handled. Components that must follow the screen's shape derive from it.

#include "engine/core/Component.h"

namespace Brevant::TAVIK {

class BrevantTAVIKOnScreenResize : public eng::Component {
public:
    /// The per-frame check: OnResize() when the screen size differs from the one last handled.
    virtual void CheckScreenSize();
    /// Reacts to a new screen size; the base records it as handled.
    virtual void OnResize();
    /// Forgets the handled size, so the next check reacts again.
    virtual void ResetMe();

protected:
    /// After the frame's updates, so layout changes made this frame are seen.
    void LateUpdate() override;

    // -1 until a size was handled, so the first check always reacts.
    int m_nLastScreenWith = -1;
    int m_nLastScreenHeight = -1;
};

} // namespace Brevant::TAVIK
