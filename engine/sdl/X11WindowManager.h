#pragma once
// Whether an X server the game shows on has a window manager. SDL's fullscreen is a request to
// the window manager: without one, SDL takes the desktop's size as the window's while the window
// itself never changes, so the window has to be made to cover the desktop by hand.

namespace eng {

class X11WindowManager {
public:
    /// True only when SDL's video runs on X11 and no window manager answers there.
    static bool IsMissing();
};

} // namespace eng
