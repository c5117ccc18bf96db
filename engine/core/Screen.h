#pragma once
// The drawable surface: size in pixels and the safe area. Screen points are pixels with the
// origin at the bottom-left corner and y up (the automation driver converts its top-left points).

#include <glm/glm.hpp>

namespace eng {

/// A rectangle in screen pixels: x, y of the bottom-left corner, width, height.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Screen {
public:
    static int Width() { return s_width; }
    static int Height() { return s_height; }
    /// Sets the size (the window backend calls it on every resize); the safe area follows
    /// unless one was set explicitly.
    static void SetSize(int width, int height);
    /// The part of the screen not covered by notches or rounded corners.
    static ScreenRect SafeArea();
    static void SetSafeArea(const ScreenRect& area);
    static void ClearSafeArea();

private:
    static inline int s_width = 540;
    static inline int s_height = 960;
    static inline bool s_hasSafeArea = false;
    static inline ScreenRect s_safeArea{};
};

} // namespace eng
