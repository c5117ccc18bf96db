#pragma once
// The desktop window: SDL2 video, the window's events, and presenting a frame. The only place
// (with the rest of engine/sdl) that includes SDL.

#include <memory>
#include <string>

#include "engine/sdl/SdlRenderer.h"

namespace eng {

/// How a window draws: on the CPU with SDL's software renderer into the window's own pixels, or
/// through SDL's GPU renderer. Auto takes the GPU unless the GL behind it rasterises on the CPU
/// (Mesa's llvmpipe, softpipe, swrast), where the software renderer costs a fraction of it.
enum class WindowDrawing { Auto, Software, Gpu };

class SdlWindow {
public:
    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// True when some display server can be reached (SDL would otherwise silently fall back to
    /// an invisible off-screen driver).
    static bool DisplayAvailable();

    /// Opens a resizable window; false (with `error` set) when it cannot. With Auto the
    /// environment's BASTION_WINDOW_RENDER ("software", "gpu") picks when set.
    bool Open(const std::string& title, int width, int height, std::string& error,
              WindowDrawing drawing = WindowDrawing::Auto);
    /// True once the window draws with the software renderer.
    bool DrawsInSoftware() const;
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
