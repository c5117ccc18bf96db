#pragma once
// Base of components that look their references up once, when they are created. An authoring
// tool (or a test) can force every reference to be looked up again with SetUp(true).

#include "engine/core/Component.h"

namespace eng {
class Entity;
}

namespace Brevant::TAVIK {

class BrevantTAVIKPreSet : public eng::Component {
public:
    /// Fills the cached references; `editor` forces every one to be looked up again. Empty here.
    virtual void SetUp(bool editor);

    /// SetUp(true) on every BrevantTAVIKPreSet under `obj` (inactive ones included), or on every
    /// one in the scene when `obj` is null.
    static void SetUpS(eng::Entity* obj);

protected:
    /// Collects the references once the component exists.
    void Awake() override;
};

} // namespace Brevant::TAVIK
