#include "engine/sdl/SdlWindow.h"

#include <cstdlib>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/sdl/SdlInput.h"

namespace eng {

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> frameRenderer; // draws through `renderer`: released before it
    bool fullscreen = false;
    bool videoInit = false;
};

SdlWindow::SdlWindow() : m_impl(std::make_unique<Impl>()) {}

SdlWindow::~SdlWindow() {
    m_impl->frameRenderer.reset();
    if (m_impl->renderer) SDL_DestroyRenderer(m_impl->renderer);
    if (m_impl->window) SDL_DestroyWindow(m_impl->window);
    if (m_impl->videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool SdlWindow::Open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("could not start SDL video: ") + SDL_GetError();
        return false;
    }
    m_impl->videoInit = true;
    m_impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_impl->window) {
        error = std::string("could not open a window: ") + SDL_GetError();
        return false;
    }
    m_impl->renderer = SDL_CreateRenderer(m_impl->window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!m_impl->renderer) m_impl->renderer = SDL_CreateRenderer(m_impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_impl->renderer) {
        error = std::string("could not create a renderer: ") + SDL_GetError();
        return false;
    }
    int w = width, h = height;
    SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    Screen::SetSize(w, h);
    m_impl->frameRenderer = std::make_unique<SdlRenderer>(m_impl->renderer);
    return true;
}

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
                int w = 0, h = 0;
                SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
                Screen::SetSize(w, h);
                mapping = SdlInput::MappingFor(m_impl->window, m_impl->renderer);
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                open = false;
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11) ToggleFullscreen();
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
    m_impl->fullscreen = !m_impl->fullscreen;
    SDL_SetWindowFullscreen(m_impl->window, m_impl->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

} // namespace eng
