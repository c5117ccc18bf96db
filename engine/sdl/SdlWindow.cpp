#include "engine/sdl/SdlWindow.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_opengl.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/X11WindowManager.h"

namespace eng {
namespace {

// BASTION_WINDOW_RENDER: "software" or "gpu" forces a path (to compare them, or for a driver
// that draws better one way); unset or "auto" leaves the choice to Open.
WindowDrawing DrawingFromEnvironment() {
    const char* value = std::getenv("BASTION_WINDOW_RENDER");
    if (!value || !*value) return WindowDrawing::Auto;
    const std::string text = value;
    if (text == "software") return WindowDrawing::Software;
    if (text == "gpu") return WindowDrawing::Gpu;
    if (text != "auto")
        Log::Warning("SdlWindow: BASTION_WINDOW_RENDER='" + text +
                     "' is not software, gpu or auto; the drawing path is chosen as usual");
    return WindowDrawing::Auto;
}

// The GL renderer's name when `renderer` draws through OpenGL that a CPU rasterises (Mesa's
// llvmpipe, softpipe or swrast); empty otherwise.
std::string CpuRasteriser(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    (void)renderer;
    return {};
#else
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    if (std::string(info.name).rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr;
    if (!text) return {};
    const std::string name = reinterpret_cast<const char*>(text);
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(cpu) != std::string::npos) return name;
    return {};
#endif
}

} // namespace

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> frameRenderer; // draws through `renderer`: released before it
    bool fullscreen = false;
    bool videoInit = false;
    bool software = false;
    // Where and how big the window was before going fullscreen: some video drivers (and X
    // without a window manager) leave SDL's size at the desktop's when fullscreen ends.
    int windowedWidth = 0;
    int windowedHeight = 0;
    int windowedX = 0;
    int windowedY = 0;
    // Fullscreen made by covering the desktop, not through SDL (no window manager to ask).
    bool coversDesktop = false;

    // Lays out for the drawable the renderer really has now.
    void FollowDrawableSize() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w < 1 || h < 1) {
            Log::Warning(std::string("SdlWindow: could not read the drawable size: ") + SDL_GetError());
            return;
        }
        Screen::SetSize(w, h);
    }
};

SdlWindow::SdlWindow() : m_impl(std::make_unique<Impl>()) {}

SdlWindow::~SdlWindow() {
    m_impl->frameRenderer.reset();
    if (m_impl->renderer) SDL_DestroyRenderer(m_impl->renderer);
    if (m_impl->window) SDL_DestroyWindow(m_impl->window);
    if (m_impl->videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::DisplayAvailable() {
#ifdef __EMSCRIPTEN__
    return true; // the page's canvas
#endif
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool SdlWindow::Open(const std::string& title, int width, int height, std::string& error,
                     WindowDrawing drawing) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("could not start SDL video: ") + SDL_GetError();
        return false;
    }
    m_impl->videoInit = true;
    if (drawing == WindowDrawing::Auto) drawing = DrawingFromEnvironment();
#ifdef __EMSCRIPTEN__
    drawing = WindowDrawing::Gpu; // the page's canvas draws through WebGL
#endif
    // The software renderer draws into the window surface: let that be the video driver's own
    // pixels (X11's shared memory), not a texture SDL would draw through GL every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    auto openWindow = [&](Uint32 extra) {
        m_impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, flags | extra);
        if (!m_impl->window) error = std::string("could not open a window: ") + SDL_GetError();
        return m_impl->window != nullptr;
    };
    if (drawing != WindowDrawing::Software) {
        // Hidden until the renderer is settled: a CPU rasteriser's window is swapped for a plain one.
        if (!openWindow(drawing == WindowDrawing::Auto ? SDL_WINDOW_HIDDEN : 0)) return false;
        m_impl->renderer = SDL_CreateRenderer(m_impl->window, -1, SDL_RENDERER_PRESENTVSYNC);
        const std::string cpu = m_impl->renderer && drawing == WindowDrawing::Auto
                                    ? CpuRasteriser(m_impl->renderer)
                                    : std::string();
        if (!cpu.empty()) {
            Log::Info("SdlWindow: the GL renderer '" + cpu + "' rasterises on the CPU; drawing in software");
            SDL_DestroyRenderer(m_impl->renderer);
            m_impl->renderer = nullptr;
            SDL_DestroyWindow(m_impl->window);
            m_impl->window = nullptr;
        }
    }
    if (!m_impl->renderer) {
        if (!m_impl->window && !openWindow(0)) return false;
        m_impl->renderer = SDL_CreateRenderer(m_impl->window, -1, SDL_RENDERER_SOFTWARE);
        // Without a window surface (a video driver with no pixels of its own) the GPU it is.
        if (!m_impl->renderer) {
            Log::Warning(std::string("SdlWindow: no software renderer for this window (") + SDL_GetError() +
                         "); drawing through the GPU renderer");
            m_impl->renderer = SDL_CreateRenderer(m_impl->window, -1, SDL_RENDERER_PRESENTVSYNC);
        }
    }
    if (!m_impl->renderer) {
        error = std::string("could not create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    m_impl->software =
        SDL_GetRendererInfo(m_impl->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    Log::Info(std::string("SdlWindow: drawing with SDL's ") + (info.name ? info.name : "unknown") +
              " renderer");
    SDL_ShowWindow(m_impl->window);
    int w = width, h = height;
    SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    Screen::SetSize(w, h);
    m_impl->frameRenderer = std::make_unique<SdlRenderer>(m_impl->renderer);
    // BASTION_CHECK_DAMAGE=1 compares every damage-drawn frame with the whole frame (slow).
    const char* check = std::getenv("BASTION_CHECK_DAMAGE");
    if (check && std::string(check) == "1") m_impl->frameRenderer->SetCheckDamage(true);
    return true;
}

bool SdlWindow::DrawsInSoftware() const { return m_impl->software; }

bool SdlWindow::PumpEvents() {
    bool open = true;
    SDL_Event event;
    SdlInput::PointMapping mapping = SdlInput::MappingFor(m_impl->window, m_impl->renderer);
    while (SDL_PollEvent(&event)) {
        if (SdlInput::HandleEvent(event, mapping)) continue;
        switch (event.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                m_impl->FollowDrawableSize();
                mapping = SdlInput::MappingFor(m_impl->window, m_impl->renderer);
                if (m_impl->frameRenderer) m_impl->frameRenderer->Invalidate();
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                if (m_impl->frameRenderer) m_impl->frameRenderer->Invalidate();
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                open = false;
            }
            break;
        case SDL_KEYDOWN:
            // Held down, F11 would flip back and forth with the key repeat.
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
                ToggleFullscreen();
                mapping = SdlInput::MappingFor(m_impl->window, m_impl->renderer);
            }
            break;
        default: break;
        }
    }
    return open;
}

void SdlWindow::Present(float r, float g, float b) {
    auto to8 = [](float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f); };
    SDL_SetRenderDrawColor(m_impl->renderer, to8(r), to8(g), to8(b), 255);
    SDL_RenderClear(m_impl->renderer);
    SDL_RenderPresent(m_impl->renderer);
}

SdlRenderer* SdlWindow::Renderer() { return m_impl->frameRenderer.get(); }

void SdlWindow::ToggleFullscreen() {
    Impl& impl = *m_impl;
    if (!impl.window) return;
    const bool entering = !impl.fullscreen;
    if (entering) {
        SDL_GetWindowSize(impl.window, &impl.windowedWidth, &impl.windowedHeight);
        SDL_GetWindowPosition(impl.window, &impl.windowedX, &impl.windowedY);
    }
    if (entering && X11WindowManager::IsMissing()) {
        SDL_Rect desktop{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(impl.window), &desktop) != 0) {
            Log::Warning(std::string("SdlWindow: could not read the desktop's size: ") + SDL_GetError());
            return;
        }
        SDL_SetWindowBordered(impl.window, SDL_FALSE);
        SDL_SetWindowPosition(impl.window, desktop.x, desktop.y);
        SDL_SetWindowSize(impl.window, desktop.w, desktop.h);
        impl.coversDesktop = true;
    } else if (!entering && impl.coversDesktop) {
        SDL_SetWindowBordered(impl.window, SDL_TRUE);
        impl.coversDesktop = false;
    } else if (SDL_SetWindowFullscreen(impl.window, entering ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("SdlWindow: could not switch fullscreen: ") + SDL_GetError());
        impl.FollowDrawableSize();
        return;
    }
    impl.fullscreen = entering;
    // Leaving does not always give the old size back by itself; ask for it, so two toggles
    // end in exactly the first layout.
    if (!entering && impl.windowedWidth > 0 && impl.windowedHeight > 0) {
        SDL_SetWindowSize(impl.window, impl.windowedWidth, impl.windowedHeight);
        SDL_SetWindowPosition(impl.window, impl.windowedX, impl.windowedY);
    }
    // Size events may lag or never come: lay out for what the renderer has now.
    impl.FollowDrawableSize();
}

bool SdlWindow::DrawableSize(int& width, int& height) const {
    return m_impl->renderer && SDL_GetRendererOutputSize(m_impl->renderer, &width, &height) == 0;
}

} // namespace eng
