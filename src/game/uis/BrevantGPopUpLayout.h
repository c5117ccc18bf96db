#pragma once
// The look of the pop-up notice: registers the "PopUpMenu" template the framework's notice is
// created from. Call Register() once at start-up, before anything shows a notice.

namespace Brevant {

class BrevantGPopUpLayout {
public:
    /// Slide of the message box: it comes down from this far above its place.
    static constexpr float SLIDE_OFFSET = 70.0f;
    /// Draw layer of the notice: above every page.
    static constexpr int SORTING_ORDER = 32767;

    /// Registers (or replaces) the "PopUpMenu" template; safe to call again.
    static void Register();
};

} // namespace Brevant
