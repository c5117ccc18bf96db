#include "engine/core/Screen.h"

#include <algorithm>

namespace eng {

void Screen::SetSize(int width, int height) {
    s_width = std::max(1, width);
    s_height = std::max(1, height);
}

ScreenRect Screen::SafeArea() {
    if (s_hasSafeArea) return s_safeArea;
    return {0.0f, 0.0f, static_cast<float>(s_width), static_cast<float>(s_height)};
}

void Screen::SetSafeArea(const ScreenRect& area) {
    s_safeArea = area;
    s_hasSafeArea = true;
}

void Screen::ClearSafeArea() { s_hasSafeArea = false; }

} // namespace eng
