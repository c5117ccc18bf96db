#pragma once
// The template of the page registry: the registry with the radius raycast handler on its root and
// every menu page of the game as a direct child. The game loader instantiates it once per run.

namespace eng {
class Prefab;
}

namespace Brevant {

class BrevantGUIPrefab {
public:
    /// The template (built on first use, kept for the whole process).
    static const eng::Prefab& Get();
};

} // namespace Brevant
