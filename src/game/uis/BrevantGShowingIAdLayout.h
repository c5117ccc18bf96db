#pragma once
// The look of the notice before an interstitial: registers the "ShowingIAdMenu" template the
// framework's notice page is created from. A dark screen over everything, the title and a
// round 3-2-1 countdown in front of soft rays.

namespace Brevant {

class BrevantGShowingIAdLayout {
public:
    /// Registers (or replaces) the template; safe to call again.
    static void Register();
};

} // namespace Brevant
