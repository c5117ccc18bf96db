#pragma once
// Draws a RenderList with SDL2's renderer: straight into a window (a frame like the last one is
// not drawn again, a software window draws only where the frame changed; the last one is drawn
// into an off-screen target when it is read), or entirely off-screen
// with SDL's software renderer on a memory surface, which needs no display and no video driver.
// Screen points are bottom-left y-up; SDL is top-left y-down, so every position is flipped here.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/RenderList.h"

struct SDL_Renderer;

namespace eng {

class SdlRenderer : public Renderer {
public:
    /// Draws through a renderer someone else owns (a window's) and presents every frame; the
    /// SDL renderer must outlive this object.
    explicit SdlRenderer(SDL_Renderer* windowRenderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// A software renderer drawing into memory at width × height pixels; null (with `error`
    /// set) when SDL cannot make one. Does not touch eng::Screen.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height, std::string& error);

    /// Draws the list at the size of eng::Screen (the frame follows a resize) and keeps it. A
    /// window's frame is drawn and presented at once; an off-screen one is drawn when it is
    /// read (see SetDrawEveryFrame), which gives the same pixels.
    void Render(const RenderList& list) override;
    /// The last frame as straight RGBA, top row first; false before the first frame or when
    /// the SDL renderer cannot read back.
    bool ReadPixels(PixelImage& out) override;
    /// Off-screen only: draw in Render rather than on the next read (to measure drawing).
    void SetDrawEveryFrame(bool everyFrame);
    /// Window only: the window lost what it showed (uncovered, resized), so the next frame is
    /// drawn even when it is like the last one.
    void Invalidate();

    /// Window only: true when the window keeps its pixels (SDL's software renderer drawing into
    /// the window surface), so a frame draws and shows only where it differs from the last.
    bool DrawsDamageOnly() const;
    /// Damage drawing only: draw every frame whole as well and log an error where the two differ.
    void SetCheckDamage(bool check);
    /// True for the memory-only renderer.
    bool IsOffscreen() const;
    /// Size in pixels of the last frame (0 before the first one).
    int FrameWidth() const;
    int FrameHeight() const;
    /// Images that currently hold an uploaded texture (released once their image is gone;
    /// uploads happen when a frame is drawn).
    std::size_t CachedTextureCount() const;

private:
    SdlRenderer();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

/// The off-screen renderer for `--render offscreen`: sets eng::Screen to width × height and
/// returns a renderer of that size; null (with `error` set) when it cannot be made.
std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height, std::string& error);

} // namespace eng
