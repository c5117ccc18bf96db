#pragma once
// The desktop window: SDL2 video, the window's events, and presenting a frame. The only place
// (with the rest of engine/sdl) that includes SDL.

#include <memory>
#include <string>

#include "engine/sdl/SdlRenderer.h"

namespace eng {

class SdlWindow {
public:
    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// True when some display server can be reached (SDL would otherwise silently fall back to
    /// an invisible off-screen driver).
    static bool DisplayAvailable();

    /// Opens a resizable window; false (with `error` set) when it cannot.
    bool Open(const std::string& title, int width, int height, std::string& error);
    /// Handles pending window events (pointer and back-key input go to eng::Input); false once
    /// the window was asked to close.
    bool PumpEvents();
    /// Clears to the colour and shows the frame (for a window with nothing to draw yet).
    void Present(float r, float g, float b);
    /// Desktop fullscreen and back (F11); eng::Screen follows the drawable size after each
    /// switch, and switching back restores the windowed size.
    void ToggleFullscreen();
    /// The renderer's drawable size in pixels (what eng::Screen should be); false before Open.
    bool DrawableSize(int& width, int& height) const;
    /// Draws render lists into this window and presents them; null until Open succeeded.
    SdlRenderer* Renderer();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace eng
